// The CREATURE block of the .DAT file, shaped like the NOUN block:
//   CREATURE number / name line / adjective line / description line / { property line } / END_CREATURE
#include <algorithm>

#include "world/dat_reader_blocks.h"

namespace world {
namespace {

// SCORE, which rooms and nouns accept, is not a creature's keyword.
constexpr NumberProperty<CreatureRecord> kNumberProperties[] = {
    {"WEAPON", &CreatureRecord::weapon},
    {"INITIAL", &CreatureRecord::initial},
    {"PICTURE", &CreatureRecord::picture},
    {"POINTS", &CreatureRecord::points},
};

constexpr FlagProperty<CreatureRecord> kFlagProperties[] = {
    {"GROUPMEMBER", &CreatureRecord::groupMember, true},
    {"HOSTILE", &CreatureRecord::hostile, true},
    {"FRIENDLY", &CreatureRecord::hostile, false},
};

struct GenderKeyword {
  std::string_view keyword;
  std::uint8_t gender;
};
constexpr GenderKeyword kGenders[] = {{"WOMAN", 1}, {"FEMALE", 1}, {"MAN", 2}, {"MALE", 2}};

// LOCATION, checked as applyCreatureProperty checks it, then the number fields, the flags and the genders
// in the order it tries them (between them it tries only CREATURE_SYNONYMS, none of these), and
// END_CREATURE.
constexpr auto kFastProperties = [] {
  constexpr std::size_t kCount =
      1 + std::size(kNumberProperties) + std::size(kFlagProperties) + std::size(kGenders) + 1;
  std::array<FastProperty<CreatureRecord>, kCount> rows{};
  std::size_t n = 0;
  FastProperty<CreatureRecord> location{"LOCATION", FastKind::Checked, 0, &CreatureRecord::location};
  location.check = CheckKind::Exit;
  location.noted = true;  // the reference checks look for the line of the location
  rows[n++] = location;
  for (const auto& row : kNumberProperties) rows[n++] = {row.keyword, FastKind::Number, 0, row.field};
  for (const auto& row : kFlagProperties) {
    rows[n++] = {row.keyword, FastKind::Flag, 0, nullptr, row.field, row.value};
  }
  for (const GenderKeyword& row : kGenders) {
    rows[n++] = {row.keyword, FastKind::Byte,          0,         nullptr, nullptr,
                 false,       &CreatureRecord::gender, row.gender};
  }
  rows[n++] = {"END_CREATURE", FastKind::End};
  return fastProperties(rows);
}();

// `line` is the property line, trimmed and upper case, which is also what a creature's check shows (unlike
// a noun's); `keyword` is its first word.
bool applyCreatureProperty(DatReading& reading, CreatureRecord& creature, std::string_view keyword,
                           std::string_view line) {
  if (keyword == "LOCATION") {
    creature.location = text::firstNumber(line);
    checkNumber(reading.console, reading.limits, creature.location, reading.header, line, CheckKind::Exit);
    return true;
  }
  if (setNumberProperty<kNumberProperties>(creature, keyword, line)) return true;
  if (keyword == asKeyword("CREATURE_SYNONYMS")) {
    appendSynonyms(creature.synonyms, line);
    creature.hasSynonyms = true;
    return true;
  }
  if (setFlagProperty<kFlagProperties>(creature, keyword)) return true;
  if (kKeywordsOf<kGenders>.mayHold(keyword)) {
    for (const GenderKeyword& row : kGenders) {
      if (row.keyword == keyword) {
        creature.gender = row.gender;
        return true;
      }
    }
  }
  // THRESHOLD, ATTACK_THRESHOLD, TIME_THRESHOLD and the like.
  if (keyword.find("THRESH") != std::string_view::npos) {
    bool time = keyword.find("TIME") != std::string_view::npos;
    (time ? creature.timeThreshold : creature.threshold) = text::firstNumber(line);
    return true;
  }
  return keyword == "END_CREATURE";
}

}  // namespace

void readCreatureBlock(DatReading& reading) {
  std::int16_t number = lineNumber(reading);
  checkNumber(reading.console, reading.limits, number, "", reading.header, CheckKind::Creature);
  noteProperty(reading, number, {});  // the header, for a property the block leaves unset
  if (number < kFirstCreature || number > kLastCreature) objectNumberFatal(reading.console);
  reading.world.maxCreature = std::max(reading.world.maxCreature, number);
  CreatureRecord& creature = reading.world.creature(number);

  if (!readNameLines(reading, creature, "CREATURE")) return;
  const auto buffered = [&](std::string_view bytes) {
    return readBufferedProperties(bytes, kFastProperties, reading, creature, number);
  };
  readPropertyLines(reading, buffered, [&](std::string_view line, std::string_view asRead) {
    const text::FoundKeyword found = kFastProperties.table.findLeading(line);
    const std::string_view keyword = found.word;
    if (isNoted(kFastProperties, found)) noteProperty(reading, number, keyword);
    if (!applyFastProperty(kFastProperties, reading, creature, number, found, line, asRead) &&
        !applyCreatureProperty(reading, creature, keyword, line)) {
      lintUnknownLine(reading, line, "CREATURE");
    }
    return keyword == "END_CREATURE";
  });
}

}  // namespace world
