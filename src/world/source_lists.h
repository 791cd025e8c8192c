// What the first stage counts, and the lists it collects for the second stage: picture, PIX, sound and font
// files and the string values. The four list counts and the six tables reach the final writer in memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace world {

struct SourceCounts {
  std::int16_t rooms = 0;
  std::int16_t nouns = 0;
  std::int16_t creatures = 0;
  std::int16_t messages = 0;
  std::int16_t shortCuts = 0;
  std::int16_t commands = 0;
  std::int16_t flags = 0;
  std::int16_t counters = 0;
  std::int16_t variables = 0;
  std::int16_t questions = 0;
  std::int16_t defines = 0;
  std::int16_t labels = 0;
  std::int16_t pictures = 0;
  std::int16_t pix = 0;  // the number of the last ROOM_PIX entry (16 is never given)
  std::int16_t sounds = 0;
  std::int16_t fonts = 0;
  std::int16_t globalNouns = 0;
  std::int16_t flagNouns = 0;
  std::int16_t strings = 0;
  std::int16_t subroutines = 0;
};

inline constexpr int kPictureSlots = 250;
inline constexpr int kPixSlots = 32;
inline constexpr int kSoundSlots = 50;
inline constexpr int kFontSlots = 30;
inline constexpr int kStringSlots = 25;

// Index 0 of every table is unused, so an entry's index is its number.
struct SourceLists {
  std::array<std::string, kPictureSlots + 1> pictureFiles;  // at most 8 characters, as written
  std::array<std::string, kPixSlots + 1> pixFiles;          // at most 8 characters, upper case
  std::array<std::string, kPixSlots + 1> pixWords;          // at most 15, upper case; "NONE" until set
  std::array<std::string, kSoundSlots + 1> soundFiles;      // at most 8, as written
  std::array<std::string, kFontSlots + 1> fontFiles;        // at most 8, as written
  std::array<std::string, kStringSlots + 1> stringValues;   // at most 15, as written; "NONE" until set

  SourceLists() { resetNames(); }
  // pixWords and stringValues back to "NONE" (the other tables keep what they hold).
  void resetNames() {
    pixWords.fill("NONE");
    stringValues.fill("NONE");
  }
};

}  // namespace world
