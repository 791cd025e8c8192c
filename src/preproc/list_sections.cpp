/*
 * Gives each list header one table row with its counter, limits and message, so that the same code
 * can number the entries of all seven lists; the running counts stay in the caller's SourceCounts.
 */
#include "preproc/list_sections.h"

#include <array>

namespace preproc {
namespace {

using world::SourceCounts;

constexpr std::array<ListSection, 7> kListSections = {{
    {LineKind::kPictures, &SourceCounts::pictures, 250, world::kPictureSlots, "Too many PICTURE definitions"},
    {LineKind::kRoomPix, &SourceCounts::pix, 30, world::kPixSlots, "Too many PIX definitions"},
    {LineKind::kSounds, &SourceCounts::sounds, 50, world::kSoundSlots, "Too many SOUND definitions"},
    {LineKind::kFonts, &SourceCounts::fonts, 30, world::kFontSlots, "Too many FONT definitions"},
    {LineKind::kFlagNouns, &SourceCounts::flagNouns, 30, 0, "Too many FLAG_NOUN definitions"},
    {LineKind::kStrings, &SourceCounts::strings, 25, world::kStringSlots, "Too many STRINGS"},
    {LineKind::kSubroutines, &SourceCounts::subroutines, 15, 0, "Too many SUBROUTINES"},
}};

constexpr std::int16_t kSkippedPixNumber = 16;

}  // namespace

const ListSection& listSection(LineKind header) {
  for (const ListSection& section : kListSections) {
    if (section.header == header) return section;
  }
  // A kind without a row gets the PICTURES row instead of an error, so test it with isListSection
  // first.
  return kListSections.front();
}

std::int16_t countListEntry(const ListSection& section, world::SourceCounts& counts) {
  std::int16_t& counter = counts.*section.counter;
  ++counter;
  // The counter steps from 15 to 17, so after 20 ROOM_PIX entries it stands at 21.
  if (section.header == LineKind::kRoomPix && counter == kSkippedPixNumber) ++counter;
  return counter;
}

void countGlobalNouns(SourceReader& source, world::SourceCounts& counts) {
  while (readLineWithin(source, LineKind::kGlobalNouns) != LineKind::kBlockEnd) {
    // Blank and comment lines count too.
    if (++counts.globalNouns > kMaxGlobalNouns) {
      sourceWarning(source, "Too many GLOBAL_NOUN definitions", {"too-many-global-nouns", 1});
    }
  }
}

}  // namespace preproc
