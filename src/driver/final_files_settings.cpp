#include "driver/final_files_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace driver {
namespace {

constexpr auto kPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Builds the file line by line; the run-time reads it by position, so nothing but the lines goes in.
struct Lines {
  // Written in place: thousands of short lines, each appended with its line end by one copy into room
  // made ahead, so that no line pays the string's own growth test and bookkeeping.
  SettingsText text;
  // Bytes of text that hold real lines. The string is usually longer than this; the rest is spare
  // room that take() cuts off.
  std::size_t used = 0;

  void reserve(std::size_t size) {
    auto larger = std::make_unique_for_overwrite<char[]>(size);
    if (used > 0) std::memcpy(larger.get(), text.bytes.get(), used);
    text.bytes = std::move(larger);
    text.size = size;
  }
  char* room(std::size_t length) {
    if (text.size - used < length) reserve(std::max(2 * text.size, used + length + 4096));
    return text.bytes.get() + used;
  }
  void line(std::string_view value) {
    char* at = room(value.size() + 2);
    std::memcpy(at, value.data(), value.size());
    at[value.size()] = '\r';
    at[value.size() + 1] = '\n';
    used += value.size() + 2;
  }
  void number(int value) {
    constexpr std::size_t kDigits = 12;  // the sign and ten digits of an int
    char* at = room(kDigits + 2);
    char* end = at;
    // Nine thousand numbers, nearly all below 10000 or -1 (a verb without commands): those are written
    // from a table of the pairs 00 to 99, without a loop.
    if (value == -1) {
      std::memcpy(end, "-1\r\n", 4);
      used += 4;
      return;
    }
    if (value >= 0 && value < 10000) {
      const auto v = static_cast<unsigned>(value);
      const auto pair = [](unsigned n) { return &kPairs[2 * n]; };
      if (v < 10) {
        *end++ = static_cast<char>('0' + v);
      } else if (v < 100) {
        std::memcpy(end, pair(v), 2);
        end += 2;
      } else if (v < 1000) {
        *end = static_cast<char>('0' + v / 100);
        std::memcpy(end + 1, pair(v % 100), 2);
        end += 3;
      } else {
        std::memcpy(end, pair(v / 100), 2);
        std::memcpy(end + 2, pair(v % 100), 2);
        end += 4;
      }
    } else {
      end = std::to_chars(at, at + kDigits, value).ptr;
    }
    *end++ = '\r';
    *end++ = '\n';
    used = static_cast<std::size_t>(end - text.bytes.get());
  }
  void truth(bool value) { line(value ? "TRUE" : "FALSE"); }
  void ref(const text::TextRef& value) {
    // Most text references of a game are unset: the pair of lines in one copy.
    if (value.start == -1 && value.count == 0) {
      std::memcpy(room(7), "-1\r\n0\r\n", 7);
      used += 7;
      return;
    }
    number(value.start);
    number(value.count);
  }
  SettingsText take() {
    text.size = used;
    return std::move(text);
  }
};

// The counts bound the loops over fixed tables; a value past a table's end never reads beyond it.
int upTo(int count, int capacity) { return std::clamp(count, 0, capacity); }

void addSettings(Lines& out, const world::WorldTables& world, const commands::CommandStore& commands) {
  const world::GlobalSettings& s = world.settings;
  out.truth(s.debugEnabled);
  out.truth(s.freezeEnabled);
  for (std::int16_t value : {s.startingRoom, s.treasureRoom, s.resurrectionRoom, s.scoreOption,
                             s.statusOption, s.startingTime, s.deltaTime, s.maxLives, s.maximumScore}) {
    out.number(value);
  }
  for (std::int16_t value : {world.maxRoom, world.maxNoun, world.maxCreature, world.globalNounCount,
                             commands.commandCount, world.nounsAtLocation1, world.nounsAtLocation1000}) {
    out.number(value);
  }
  out.ref(world.introRef);
}

void addNames(Lines& out, const world::WorldTables& world) {
  // The whole flag noun table is written, whatever number are in use. The global nouns below are
  // written only up to their count, which addSettings has already put in the file.
  for (const std::string& name : world.flagNounNames) out.line(name);
  for (int i = 1; i <= upTo(world.globalNounCount, world::kGlobalNounSlots); ++i) {
    out.line(world.globalNounNames[static_cast<std::size_t>(i)]);
  }
  // Four lines a question, its own reference and then its answer's, for unused slots too.
  for (std::size_t q = 1; q <= world::kQuestionSlots; ++q) {
    out.ref(world.questionRefs[q]);
    out.ref(world.answerRefs[q]);
  }
}

void addVerbRanges(Lines& out, const commands::CommandStore& commands) {
  out.truth(commands.commandFilePresent);
  // Without a command file the section is the single line FALSE; with one, TRUE is followed by two
  // lines for each slot. Slots start at 0 here, unlike the tables numbered from 1.
  if (!commands.commandFilePresent) return;
  for (std::size_t v = 0; v < commands::kVerbRangeSlots; ++v) {
    out.number(commands.verbFirstCommand[v]);
    out.number(commands.verbLastCommand[v]);
  }
}

void addMessageRefs(Lines& out, const text::TextStore& text) {
  for (std::size_t i = 1; i <= text::kStandardMessageSlots; ++i) out.ref(text.standardMessageRefs[i]);
  for (std::size_t i = 1; i <= text::kMessageSlots; ++i) out.ref(text.messageRefs[i]);
}

void addObjectRefs(Lines& out, const world::WorldTables& world) {
  for (int r = world::kFirstRoom; r <= std::min<int>(world.maxRoom, world::kLastRoom); ++r) {
    // The reference tables start at index 0, so the first number is taken off: room kFirstRoom + 2
    // is at index 2.
    auto i = static_cast<std::size_t>(r - world::kFirstRoom);
    // The list holds addresses, so the tables are not copied for each room. The references are
    // grouped by room, not by table: six lines for one room, then the next.
    for (const auto* table : {&world.roomDescrRefs, &world.roomHelpRefs, &world.roomSpecialRefs}) {
      out.ref((*table)[i]);
    }
  }
  for (int n = world::kFirstNoun; n <= std::min<int>(world.maxNoun, world::kLastNoun); ++n) {
    auto i = static_cast<std::size_t>(n - world::kFirstNoun);
    // Twelve lines a noun, in this order of tables.
    for (const auto* table : {&world.nounDescrRefs, &world.nounPushRefs, &world.nounPullRefs,
                              &world.nounTextRefs, &world.nounTurnRefs, &world.nounPlayRefs}) {
      out.ref((*table)[i]);
    }
  }
  for (int c = world::kFirstCreature; c <= std::min<int>(world.maxCreature, world::kLastCreature); ++c) {
    auto i = static_cast<std::size_t>(c - world::kFirstCreature);
    for (const auto* table : {&world.creatureDescrRefs, &world.creatureTalkRefs, &world.creatureAskRefs}) {
      out.ref((*table)[i]);
    }
  }
}

// Element 0 is skipped, so an array of N holds N - 1 entries: with N = 6, a count of 9 writes
// elements 1 to 5.
template <std::size_t N>
void addList(Lines& out, const std::array<std::string, N>& list, int count) {
  for (int i = 1; i <= upTo(count, static_cast<int>(N) - 1); ++i) out.line(list[static_cast<std::size_t>(i)]);
}

void addFileLists(Lines& out, const world::SourceCounts& counts, const world::SourceLists& lists) {
  for (std::int16_t count : {counts.pictures, counts.pix, counts.sounds, counts.fonts}) out.number(count);
  addList(out, lists.pictureFiles, counts.pictures);
  // One count serves both PIX lists: all the words come first, then all the files, in the same
  // order of index.
  addList(out, lists.pixWords, counts.pix);
  addList(out, lists.pixFiles, counts.pix);
  addList(out, lists.soundFiles, counts.sounds);
  addList(out, lists.fontFiles, counts.fonts);
  // The bound is the fixed slot count, not the number of strings in use, so no count line is
  // needed and empty strings get a line too.
  addList(out, lists.stringValues, world::kStringSlots);
}

}  // namespace

SettingsText settingsFileText(const FinalFileInputs& inputs) {
  Lines out;
  // Room for nearly every file at once, estimated from its number lines at eight bytes each (names and a
  // longer file take room as they come): growing the text would copy it each time.
  const auto count = [](int highest, int first) {
    return static_cast<std::size_t>(std::max(0, highest - first + 1));
  };
  const std::size_t numbers = 6 * count(inputs.world.maxRoom, world::kFirstRoom) +
                              12 * count(inputs.world.maxNoun, world::kFirstNoun) +
                              6 * count(inputs.world.maxCreature, world::kFirstCreature) +
                              2 * commands::kVerbRangeSlots +
                              2 * (text::kStandardMessageSlots + text::kMessageSlots);
  out.reserve(8 * numbers + 4096);
  addSettings(out, inputs.world, inputs.commands);
  addNames(out, inputs.world);
  addVerbRanges(out, inputs.commands);
  for (const std::string& synonyms : inputs.world.verbSynonyms) out.line(synonyms);
  addMessageRefs(out, inputs.text);
  addObjectRefs(out, inputs.world);
  addFileLists(out, inputs.counts, inputs.lists);
  return out.take();
}

}  // namespace driver
