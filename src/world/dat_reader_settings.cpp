// The other top-level lines of the .DAT file: description blocks, questions and answers, the flag-noun and
// global-noun lists, the INTRO block, verb synonym blocks and the global settings. Descriptions are never
// kept in memory: their lines go straight into the game text file and the tables keep a TextRef.
#include <cstring>

#include "platform/reports.h"
#include "text/verb_table.h"
#include "world/dat_reader_blocks.h"

namespace world {
namespace {

using EntryFinder = TextRef* (*)(WorldTables&, int number);

// The entry of a TextRef table for an object number; none when the number lies outside the table.
template <auto Table, int First>
TextRef* entryOf(WorldTables& world, int number) {
  auto& table = world.*Table;
  int index = number - First;
  return index >= 0 && index < static_cast<int>(table.size()) ? &table[static_cast<std::size_t>(index)]
                                                              : nullptr;
}

struct DescriptionKeyword {
  std::string_view keyword;
  CheckKind kind;
  EntryFinder entry;
};

constexpr DescriptionKeyword kDescriptions[] = {
    {"TEXT", CheckKind::Noun, &entryOf<&WorldTables::nounTextRefs, kFirstNoun>},
    {"HELP", CheckKind::Room, &entryOf<&WorldTables::roomHelpRefs, kFirstRoom>},
    {"TALK_DESCR", CheckKind::Creature, &entryOf<&WorldTables::creatureTalkRefs, kFirstCreature>},
    {"ASK_DESCR", CheckKind::Creature, &entryOf<&WorldTables::creatureAskRefs, kFirstCreature>},
    {"PLAY_DESCR", CheckKind::Noun, &entryOf<&WorldTables::nounPlayRefs, kFirstNoun>},
    {"PUSH_DESCR", CheckKind::Noun, &entryOf<&WorldTables::nounPushRefs, kFirstNoun>},
    {"PULL_DESCR", CheckKind::Noun, &entryOf<&WorldTables::nounPullRefs, kFirstNoun>},
    {"TURN_DESCR", CheckKind::Noun, &entryOf<&WorldTables::nounTurnRefs, kFirstNoun>},
    {"CREATURE_DESCR", CheckKind::Creature, &entryOf<&WorldTables::creatureDescrRefs, kFirstCreature>},
    {"ROOM_DESCR", CheckKind::Room, &entryOf<&WorldTables::roomDescrRefs, kFirstRoom>},
    {"SPECIAL", CheckKind::Room, &entryOf<&WorldTables::roomSpecialRefs, kFirstRoom>},
    {"NOUN_DESCR", CheckKind::Noun, &entryOf<&WorldTables::nounDescrRefs, kFirstNoun>},
};

// Settings take the number of their line unchecked; the reference checks test the three rooms later.
constexpr NumberProperty<GlobalSettings> kSettings[] = {
    {asKeyword("RESURRECTION_ROOM"), &GlobalSettings::resurrectionRoom},
    {"MAX_LIVES", &GlobalSettings::maxLives},
    {"SCORE_OPTION", &GlobalSettings::scoreOption},
    {"STATUS_OPTION", &GlobalSettings::statusOption},
    {"STARTING_TIME", &GlobalSettings::startingTime},
    {"DELTA_TIME", &GlobalSettings::deltaTime},
    {"TREASURE_ROOM", &GlobalSettings::treasureRoom},
    {"MAXIMUM_SCORE", &GlobalSettings::maximumScore},
    {"STARTING_ROOM", &GlobalSettings::startingRoom},
};

void readDescription(DatReading& reading, const DescriptionKeyword& description) {
  std::int16_t number = lineNumber(reading);
  checkNumber(reading.console, reading.limits, number, "", reading.header, description.kind);
  text::storeTextBlock(reading.console, reading.text, reading.dat, description.entry(reading.world, number),
                       reading.progress, reading.line);
}

// QUESTION number text / ANSWER number text: one record, the text upper-case with the blank before it. The
// record is restAfterFirstWord of restAfterFirstWord of the line: the text after the number and two blanks
// (the number's own and the one after the text), or one blank when the line holds no word after its
// keyword.
void readQuestionLine(DatReading& reading, std::array<TextRef, kQuestionSlots + 1>& refs) {
  const std::string_view rest = text::afterFirstWord(reading.line);
  std::int16_t number = text::firstNumber(rest);
  checkNumber(reading.console, reading.limits, number, "", reading.header, CheckKind::Question);
  if (number < 0 || number > kQuestionSlots) return;  // no entry: nothing is written
  TextRef& ref = refs[static_cast<std::size_t>(number)];
  ref = TextRef{static_cast<std::int16_t>(reading.text.recordCount), 1};
  char record[text::kLineLength + 2 + platform::LineReader::kReadablePast];
  std::size_t length = 1;
  record[0] = ' ';
  if (!text::firstWordView(rest).empty()) {
    const std::string_view after = text::afterFirstWord(rest);
    std::memcpy(record, after.data(), after.size());
    record[after.size()] = ' ';
    record[after.size() + 1] = ' ';
    length = after.size() + 2;
  }
  text::appendBufferedTextLine(reading.console, reading.text, std::string_view(record, length));
}

// The list blocks read their lines up to a line that begins with END_ as written.
bool nextListLine(DatReading& reading) { return nextLine(reading) && !text::isBlockEnd(reading.line); }

// FLAG_NOUNS: lines 'number name'; numbers 1 to 15 fill slots 1 to 15, 16 to 30 fill slots 17 to 31.
void readFlagNouns(DatReading& reading) {
  while (nextListLine(reading)) {
    text::trimUpper(reading.line);
    std::int16_t number = lineNumber(reading);
    if (number < 1 || number > 30) continue;
    std::string name = text::trimmedUpper(text::restAfterFirstWord(reading.line));
    reading.world.flagNounNames[static_cast<std::size_t>(number <= 15 ? number : number + 1)] =
        text::cut(name, text::kWordLength);
  }
}

// GLOBAL_NOUNS: the first word of each line; the table holds 100 and further lines are passed over.
void readGlobalNouns(DatReading& reading) {
  while (nextListLine(reading)) {
    text::trimUpper(reading.line);
    std::string word = text::firstWord(reading.line);
    if (text::isBlockEnd(word) || reading.world.globalNounCount >= kGlobalNounSlots) continue;
    ++reading.world.globalNounCount;
    reading.world.globalNounNames[static_cast<std::size_t>(reading.world.globalNounCount)] = word;
  }
}

// A verb block line 'VERB SYNONYM...': the verb's synonym line becomes " " + the synonyms + " * ".
void readVerbSynonyms(DatReading& reading) {
  while (nextListLine(reading)) {
    text::trimUpper(reading.line);
    std::string verb = text::firstWord(reading.line);
    if (!text::isVerb(verb)) reportInvalidVerb(reading.console, verb);
    std::int16_t number = text::lookUpVerb(verb);  // 0 for ANY, VERB and unknown words
    if (number > 0) {
      // Appended rather than "literal" + temporary: GCC 12 warns falsely (-Wrestrict) on the insert
      // that such a sum makes when optimising.
      std::string synonyms = " ";
      synonyms += text::restAfterFirstWord(reading.line);
      synonyms += " * ";
      reading.world.verbSynonyms[static_cast<std::size_t>(number)] = text::cut(synonyms, text::kLineLength);
    } else {
      platform::logAtInput(reading.console, platform::Severity::Warning, "ignored-verb-line",
                           "Ignored: \"" + reading.line + "\"", 0);
      reading.console.write(" >>> Ignored: \"");
      reading.console.write(reading.line);
      reading.console.write("\"\n");
    }
  }
}

// Every keyword of the top level, each with what it opens. They are all told by their whole first word, so
// one table holds them (it refuses a keyword given twice).
enum class OtherLine : std::uint8_t {
  None,
  Description,
  Setting,
  Question,
  Answer,
  NoDebug,
  Freeze,
  FlagNouns,
  GlobalNouns,
  Intro,
  Verbs
};

struct TopLevelRow {
  std::string_view keyword;
  TopLevel kind = TopLevel::Other;
  OtherLine other = OtherLine::None;
  std::size_t index = 0;  // of the description or setting
  bool noted = false;     // the reference checks look for its line
};

// The list sections of the first stage (pictures, sounds, strings...) reach the .DAT file too; this reader
// has no use for them, by design rather than by a mistake of the author's.
constexpr std::string_view kFirstStageLists[] = {
    "PICTURE", "PICTURES", "ROOM_PIX", "ROOM_PICS",  "SOUND",       "SOUNDS",      "FONT",
    "FONTS",   "STRING",   "STRINGS",  "SUBROUTINE", "SUBROUTINES", "GLOBAL_NOUN", "FLAG_NOUN"};

constexpr TopLevelRow kOtherRows[] = {
    {"QUESTION", TopLevel::Other, OtherLine::Question},
    {"ANSWER", TopLevel::Other, OtherLine::Answer},
    {"NO_DEBUG", TopLevel::Other, OtherLine::NoDebug},
    {"FREEZE", TopLevel::Other, OtherLine::Freeze},
    {"FLAG_NOUNS", TopLevel::Other, OtherLine::FlagNouns},
    {"GLOBAL_NOUNS", TopLevel::Other, OtherLine::GlobalNouns},
    {"INTRO", TopLevel::Other, OtherLine::Intro},
    {"INTRODUCTION", TopLevel::Other, OtherLine::Intro},
    {"VERB", TopLevel::Other, OtherLine::Verbs},
    {"SYNONYM", TopLevel::Other, OtherLine::Verbs},
    {"VERBS", TopLevel::Other, OtherLine::Verbs},
    {"SYNONYMS", TopLevel::Other, OtherLine::Verbs},
};

constexpr std::size_t kTopLevelCount =
    3 + std::size(kFirstStageLists) + std::size(kDescriptions) + std::size(kSettings) + std::size(kOtherRows);

constexpr std::array<TopLevelRow, kTopLevelCount> kTopLevelRows = [] {
  std::array<TopLevelRow, kTopLevelCount> rows{};
  std::size_t n = 0;
  rows[n++] = {"ROOM", TopLevel::Room};
  rows[n++] = {"NOUN", TopLevel::Noun};
  rows[n++] = {"CREATURE", TopLevel::Creature};
  for (std::string_view list : kFirstStageLists) rows[n++] = {list, TopLevel::FirstStageList};
  for (std::size_t i = 0; i < std::size(kDescriptions); ++i) {
    rows[n++] = {kDescriptions[i].keyword, TopLevel::Other, OtherLine::Description, i};
  }
  for (std::size_t i = 0; i < std::size(kSettings); ++i) {
    const std::string_view keyword = kSettings[i].keyword;
    rows[n++] = {keyword, TopLevel::Other, OtherLine::Setting, i,
                 keyword == "STARTING_ROOM" || keyword == asKeyword("RESURRECTION_ROOM") ||
                     keyword == "TREASURE_ROOM"};
  }
  for (const TopLevelRow& row : kOtherRows) rows[n++] = row;
  return rows;
}();

constexpr text::KeywordTable<kTopLevelCount> kTopLevelKeywords = [] {
  std::array<std::string_view, kTopLevelCount> words{};
  for (std::size_t i = 0; i < kTopLevelCount; ++i) words[i] = kTopLevelRows[i].keyword;
  return text::KeywordTable<kTopLevelCount>(words);
}();

}  // namespace

TopLevelKeyword findTopLevelKeyword(std::string_view line) {
  const text::FoundKeyword found = kTopLevelKeywords.findLeading(line);
  if (found.index < 0) return {found.word, TopLevel::Unknown, -1};
  const TopLevelRow& row = kTopLevelRows[static_cast<std::size_t>(found.index)];
  return {found.word, row.kind, found.index, row.noted};
}

void readOtherTopLevelLine(DatReading& reading, int row) {
  const TopLevelRow& r = kTopLevelRows[static_cast<std::size_t>(row)];
  switch (r.other) {
    case OtherLine::Description:
      readDescription(reading, kDescriptions[r.index]);
      break;
    case OtherLine::Setting:
      reading.world.settings.*kSettings[r.index].field = text::firstNumber(reading.line);
      break;
    case OtherLine::Question:
      readQuestionLine(reading, reading.world.questionRefs);
      break;
    case OtherLine::Answer:
      readQuestionLine(reading, reading.world.answerRefs);
      break;
    case OtherLine::NoDebug:
      reading.world.settings.debugEnabled = false;
      break;
    case OtherLine::Freeze:
      reading.world.settings.freezeEnabled = true;
      break;
    case OtherLine::FlagNouns:
      readFlagNouns(reading);
      break;
    case OtherLine::GlobalNouns:
      readGlobalNouns(reading);
      break;
    case OtherLine::Intro:
      text::storeTextBlock(reading.console, reading.text, reading.dat, &reading.world.introRef,
                           reading.progress, reading.line);
      break;
    case OtherLine::Verbs:
      readVerbSynonyms(reading);
      break;
    case OtherLine::None:
      break;
  }
}

}  // namespace world
