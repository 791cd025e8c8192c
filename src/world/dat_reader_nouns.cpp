// The NOUN block of the .DAT file:
//   NOUN number / name line / adjective line / description line / { property line } / END_NOUN
#include <algorithm>

#include "world/dat_reader_blocks.h"

namespace world {
namespace {

constexpr std::size_t kPositionLength = 30;

constexpr NumberProperty<NounRecord> kNumberProperties[] = {
    {"WEIGHT", &NounRecord::weight},   {"SIZE", &NounRecord::size},       {"POINTS", &NounRecord::points},
    {"SCORE", &NounRecord::points},    {"BULLETS", &NounRecord::shots},   {"NUM_SHOTS", &NounRecord::shots},
    {"INITIAL", &NounRecord::initial}, {"PICTURE", &NounRecord::picture},
};

// Pushable, pullable, turnable, playable, plural, light, gun and winning object can only be set.
constexpr FlagProperty<NounRecord> kFlagProperties[] = {
    {"CAN_SHOOT", &NounRecord::canShoot, true},
    {"IS_GUN", &NounRecord::canShoot, true},
    {"READABLE", &NounRecord::readable, true},
    {"UNREADABLE", &NounRecord::readable, false},
    {"PUSHABLE", &NounRecord::pushable, true},
    {"TOUCHABLE", &NounRecord::pushable, true},
    {"TURNABLE", &NounRecord::turnable, true},
    {"PLAYABLE", &NounRecord::playable, true},
    {"PULLABLE", &NounRecord::pullable, true},
    {"PLURAL", &NounRecord::plural, true},
    {"ON", &NounRecord::isOn, true},
    {"OFF", &NounRecord::isOn, false},
    {"CLOSABLE", &NounRecord::closable, true},
    {"CLOSEABLE", &NounRecord::closable, true},
    {"UNCLOSABLE", &NounRecord::closable, false},
    {"UNCLOSEABLE", &NounRecord::closable, false},
    {"WEARABLE", &NounRecord::wearable, true},
    {"UNWEARABLE", &NounRecord::wearable, false},
    {"OPEN", &NounRecord::isOpen, true},
    {"CLOSED", &NounRecord::isOpen, false},
    {"LOCKABLE", &NounRecord::lockable, true},
    {"UNLOCKABLE", &NounRecord::lockable, false},
    {"LOCKED", &NounRecord::locked, true},
    {"UNLOCKED", &NounRecord::locked, false},
    {"EDIBLE", &NounRecord::edible, true},
    {"INEDIBLE", &NounRecord::edible, false},
    {"DRINKABLE", &NounRecord::drinkable, true},
    {"UNDRINKABLE", &NounRecord::drinkable, false},
    {"POISONOUS", &NounRecord::poisonous, true},
    {"NON-POISONOUS", &NounRecord::poisonous, false},
    {"NONPOISONOUS", &NounRecord::poisonous, false},
    {"MOVABLE", &NounRecord::movable, true},
    {"MOVEABLE", &NounRecord::movable, true},
    {"UNMOVABLE", &NounRecord::movable, false},
    {"UNMOVEABLE", &NounRecord::movable, false},
    {"LIGHT", &NounRecord::light, true},
    {"IS_LIGHT", &NounRecord::light, true},
    {"GAME_WIN", &NounRecord::gameWin, true},
};

// The number fields and the flags in the order applyNounProperty tries them, then LOCATION and KEY, which
// it tries next, checked as it checks them, and END_NOUN.
constexpr auto kFastProperties = [] {
  constexpr std::size_t kCount = std::size(kNumberProperties) + std::size(kFlagProperties) + 3;
  std::array<FastProperty<NounRecord>, kCount> rows{};
  std::size_t n = 0;
  for (const auto& row : kNumberProperties) rows[n++] = {row.keyword, FastKind::Number, 0, row.field};
  for (const auto& row : kFlagProperties) {
    rows[n++] = {row.keyword, FastKind::Flag, 0, nullptr, row.field, row.value};
  }
  FastProperty<NounRecord> location{"LOCATION", FastKind::Checked, 0, &NounRecord::location};
  location.check = CheckKind::Location;
  location.showsAsRead = true;
  location.noted = true;  // the reference checks look for the lines of the location and the key
  rows[n++] = location;
  FastProperty<NounRecord> key{"KEY", FastKind::Checked, 0, &NounRecord::key};
  key.check = CheckKind::KeyNoun;
  key.showsAsRead = true;
  key.noted = true;
  rows[n++] = key;
  rows[n++] = {"END_NOUN", FastKind::End};
  return fastProperties(rows);
}();

// `line` is the property line, trimmed and upper case, and `asRead` the same line as it was read, which a
// noun's check shows; `keyword` is its first word.
bool applyNounProperty(DatReading& reading, NounRecord& noun, std::string_view keyword, std::string_view line,
                       std::string_view asRead) {
  if (setNumberProperty<kNumberProperties>(noun, keyword, line)) return true;
  if (setFlagProperty<kFlagProperties>(noun, keyword)) return true;
  // Locations and keys are checked against the capacities here, so a noun further down the file may be
  // named; the reference checks test them again against what the game defines.
  if (keyword == "LOCATION") {
    noun.location = text::firstNumber(line);
    checkNumber(reading.console, reading.limits, noun.location, reading.header, asRead, CheckKind::Location);
  } else if (keyword == "KEY") {
    noun.key = text::firstNumber(line);
    checkNumber(reading.console, reading.limits, noun.key, reading.header, asRead, CheckKind::KeyNoun);
  } else if (keyword == "NOUN_SYNONYMS") {
    appendSynonyms(noun.synonyms, line);
    noun.hasSynonyms = true;
  } else if (keyword == "POSITION") {
    std::string position = text::restAfterFirstWord(line);
    text::lowerCase(position);
    noun.position = text::cut(position, kPositionLength);
  } else if (keyword == "RELATED_NAME") {
    noun.relatedName = text::secondWord(line);
  } else {
    return keyword == "END_NOUN";
  }
  return true;
}

}  // namespace

void readNounBlock(DatReading& reading) {
  std::int16_t number = lineNumber(reading);
  checkNumber(reading.console, reading.limits, number, "", reading.header, CheckKind::Noun);
  noteProperty(reading, number, {});  // the header, for a property the block leaves unset
  if (number < kFirstNoun || number > kLastNoun) objectNumberFatal(reading.console);
  reading.world.maxNoun = std::max(reading.world.maxNoun, number);
  NounRecord& noun = reading.world.noun(number);

  if (!readNameLines(reading, noun, "NOUN")) return;
  const auto buffered = [&](std::string_view bytes) {
    return readBufferedProperties(bytes, kFastProperties, reading, noun, number);
  };
  readPropertyLines(reading, buffered, [&](std::string_view line, std::string_view asRead) {
    const text::FoundKeyword found = kFastProperties.table.findLeading(line);
    const std::string_view keyword = found.word;
    if (isNoted(kFastProperties, found)) noteProperty(reading, number, keyword);
    if (!applyFastProperty(kFastProperties, reading, noun, number, found, line, asRead) &&
        !applyNounProperty(reading, noun, keyword, line, asRead)) {
      lintUnknownLine(reading, line, "NOUN");
    }
    return keyword == "END_NOUN";
  });
}

}  // namespace world
