/*
 * Loads a game file by file, in an order where earlier steps supply the bounds for later ones. The
 * settings file comes first, because its counts decide how long the record files must be and
 * whether command files are expected; the text file comes last, because its number of records
 * limits the text references checked at the end. A file is read whole and its size compared before
 * it is decoded, so the decoding loops need no end-of-data tests. A failed check throws DumpError,
 * and readGame hands out the image only after the last check has passed.
 */
#include "game_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "commands/command_record_layout.h"
#include "dump_error.h"
#include "parser/sentence_normaliser.h"
#include "platform/dos_files.h"
#include "platform/le_reader.h"
#include "settings_file.h"
#include "text/text_store.h"
#include "world/record_layout.h"

namespace zyndump {
namespace {

using text::TextRef;

struct GameFile {
  std::string name;  // as reported: the game path with the extension
  std::string bytes;
};

// The whole file; a file that is not there is an error unless it may be absent.
std::optional<GameFile> readFile(const std::string& base, std::string_view extension, bool required) {
  GameFile file{base + std::string(extension), {}};
  // The file found may differ in letter case from the name asked for. file.name keeps the name as
  // formed, and that is the one errors report.
  std::optional<std::string> path = platform::findExisting(file.name);
  if (!path) {
    if (!required) return std::nullopt;
    throw DumpError{file.name, "not found"};
  }
  std::ifstream in(*path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A file that could not be opened has failbit set on `in` and is reported with the system's
  // message. An empty file sets failbit on `bytes` instead, so it passes here as an empty string
  // and is left to the caller to judge.
  if (!in && !in.eof()) throw DumpError{file.name, std::strerror(errno)};
  file.bytes = std::move(bytes).str();
  return file;
}

// A record file must hold exactly `count` records of `size` bytes.
void checkRecordCount(const GameFile& file, std::size_t count, std::size_t size, std::string_view what) {
  // The match must be exact, so a file that is too long is refused like one that is too short. A
  // count of 0 demands an empty file.
  if (file.bytes.size() == count * size) return;
  std::string problem = std::to_string(file.bytes.size()) + " bytes, but " + std::to_string(count) + " " +
                        std::string(what) + " of " + std::to_string(size) + " bytes make " +
                        std::to_string(count * size);
  throw DumpError{file.name, problem + " (the settings file counts them)"};
}

// A highest number of 0 means that the game has none of the kind. Otherwise both ends count: first
// 10 and highest 12 give 3 slots. Without the zero case the result would be 1 - first, which is no
// count once callers convert it to an unsigned size.
int slots(int highest, int first) { return highest == 0 ? 0 : highest - first + 1; }

void readWorldRecords(const std::string& base, GameImage& game) {
  world::WorldTables& w = game.world;
  // With `required` true, readFile throws rather than return an empty optional, so the dereference
  // here and in the other readers has a value.
  GameFile rooms = *readFile(base, ".DA2", true);
  checkRecordCount(rooms, static_cast<std::size_t>(slots(w.maxRoom, world::kFirstRoom)),
                   world::kRoomRecordSize, "room records");
  platform::LeReader roomBytes(rooms.bytes);
  // A record's place in the file decides its number: index i belongs to number kFirstRoom + i.
  // Records must therefore be read in sequence, and a slot the game leaves empty still takes up
  // its place. Nouns and creatures work the same way.
  for (int i = 0; i < slots(w.maxRoom, world::kFirstRoom); ++i) {
    w.rooms[static_cast<std::size_t>(i)] = world::readRoomRecord(roomBytes);
  }
  GameFile nouns = *readFile(base, ".DA3", true);
  checkRecordCount(nouns, static_cast<std::size_t>(slots(w.maxNoun, world::kFirstNoun)),
                   world::kNounRecordSize, "noun records");
  platform::LeReader nounBytes(nouns.bytes);
  for (int i = 0; i < slots(w.maxNoun, world::kFirstNoun); ++i) {
    w.nouns[static_cast<std::size_t>(i)] = world::readNounRecord(nounBytes);
  }
  // The compiler writes no creature file for a game without creatures.
  if (w.maxCreature == 0) return;
  GameFile creatures = *readFile(base, ".DA4", true);
  checkRecordCount(creatures, static_cast<std::size_t>(slots(w.maxCreature, world::kFirstCreature)),
                   world::kCreatureRecordSize, "creature records");
  platform::LeReader creatureBytes(creatures.bytes);
  for (int i = 0; i < slots(w.maxCreature, world::kFirstCreature); ++i) {
    w.creatures[static_cast<std::size_t>(i)] = world::readCreatureRecord(creatureBytes);
  }
}

// A built-in verb, ANYONE or EVERYONE, or a creature spoken to.
bool isCommandVerb(int verb) {
  return (verb >= 0 && verb <= parser::kAddresseeEveryone) ||
         (verb >= world::kFirstCreature && verb <= world::kLastCreature);
}

void readCommands(const std::string& base, GameImage& game) {
  commands::CommandStore& c = game.commands;
  // Without a command file neither .DA5 nor .DA6 is looked for.
  if (!c.commandFilePresent) return;
  GameFile records = *readFile(base, ".DA5", true);
  checkRecordCount(records, static_cast<std::size_t>(c.commandCount), commands::kCommandRecordSize,
                   "command records");
  platform::LeReader recordBytes(records.bytes);
  for (int i = 1; i <= c.commandCount; ++i) {
    commands::CommandRecord& r = c.records[static_cast<std::size_t>(i)];
    r = commands::readCommandRecord(recordBytes);
    std::string where = "record " + std::to_string(i) + ": ";
    bool redirection = r.verbNumber >= commands::kRedirectionOffset;
    // The offset is taken off before the test, as verbMeaning does before its lookup, so a
    // redirection must lead to a number that would also be valid in an ordinary record.
    if (!isCommandVerb(redirection ? r.verbNumber - commands::kRedirectionOffset : r.verbNumber)) {
      throw DumpError{records.name, where + "verb number " + std::to_string(r.verbNumber) +
                                        " is no verb, addressee or redirection"};
    }
    // A redirection record has no token list, so its start must be 0. Other records need a start
    // from 1 to kDataCells, because listCommands goes to that cell without testing it again.
    if (redirection ? r.dataStart != 0 : (r.dataStart < 1 || r.dataStart > commands::kDataCells)) {
      throw DumpError{records.name,
                      where + "data start " + std::to_string(r.dataStart) + " lies outside the pool"};
    }
  }
  GameFile pool = *readFile(base, ".DA6", true);
  // The pool has a fixed size however few cells the commands use, so its length is compared with a
  // constant and not with a count from the settings file. Cells are signed 16-bit values stored
  // from index 1.
  checkRecordCount(pool, commands::kDataCells, 2, "cells");
  platform::LeReader cellBytes(pool.bytes);
  for (int k = 1; k <= commands::kDataCells; ++k) c.data[static_cast<std::size_t>(k)] = cellBytes.i16();
}

void readGameText(const std::string& base, GameImage& game) {
  GameFile text = *readFile(base, ".D$$", true);
  // A whole number of records means that each substr below yields a full record, whose length byte
  // can be read.
  if (text.bytes.size() % text::kTextRecordSize != 0) {
    throw DumpError{text.name, std::to_string(text.bytes.size()) + " bytes is not a whole number of " +
                                   std::to_string(text::kTextRecordSize) + "-byte records"};
  }
  for (std::size_t at = 0; at < text.bytes.size(); at += text::kTextRecordSize) {
    std::string_view record = std::string_view(text.bytes).substr(at, text::kTextRecordSize);
    // The length byte takes one byte of the record itself, so the text can have at most
    // kTextRecordSize - 1 characters; textLines later relies on this. The cast matters where char
    // is signed: a length byte of 0x80 or more would be negative and pass the test.
    if (static_cast<unsigned char>(record[0]) >= text::kTextRecordSize) {
      throw DumpError{text.name, "record " + std::to_string(game.textRecords.size()) + " has a length of " +
                                     std::to_string(static_cast<unsigned char>(record[0]))};
    }
    game.textRecords.emplace_back(record);
  }
  // Compares the text of record k as it is stored, without the unscrambling that textLines applies
  // to game text.
  auto holds = [&](std::size_t k, std::string_view wanted) {
    std::string_view r = game.textRecords[k];
    return r.substr(1, static_cast<unsigned char>(r[0])) == wanted;
  };
  if (game.textRecords.empty() || !holds(0, text::kTextFileBanner)) {
    throw DumpError{text.name, "does not begin with the banner of a game text file"};
  }
  // With a single record, the last one would be the banner itself, so the count is tested before
  // the trailer is looked for.
  if (game.textRecords.size() < 2 || !holds(game.textRecords.size() - 1, text::kTextFileTrailer)) {
    throw DumpError{text.name, "does not end with the END OF FILE record (cut short?)"};
  }
}

// Every reference with text must lie between the banner and the trailer of the game text file.
class RefCheck {
 public:
  // Record 0 is the banner and record n - 1 the trailer, so a file of 10 records has text in
  // records 1 to 8 and last_ is 8.
  RefCheck(const std::string& fileName, const GameImage& game)
      : fileName_(fileName), last_(static_cast<int>(game.textRecords.size()) - 2) {}

  void check(const TextRef& ref, const std::string& what) const {
    // A reference without lines passes whatever its start is, since textLines reads nothing for
    // it. With last_ at 8, start 7 and count 2 end at record 8 and pass, while count 3 would reach
    // record 9 and throws.
    if (ref.count <= 0) return;
    if (ref.start < 1 || ref.start + ref.count - 1 > last_) {
      throw DumpError{fileName_, "holds text records 1 to " + std::to_string(last_) + ", but " + what +
                                     " refers to records " + std::to_string(ref.start) + " to " +
                                     std::to_string(ref.start + ref.count - 1)};
    }
  }

 private:
  std::string fileName_;
  int last_;
};

// Has to run after readGameText, since RefCheck takes its limit from the records read. Questions
// and messages are indexed by their number, leaving slot 0 out, while the room, noun and creature
// tables begin at index 0 with the first number of their kind.
void checkTextRefs(const std::string& base, const GameImage& game) {
  RefCheck in(base + ".D$$", game);
  const world::WorldTables& w = game.world;
  in.check(w.introRef, "the introduction");
  for (std::size_t q = 1; q <= world::kQuestionSlots; ++q) {
    in.check(w.questionRefs[q], "question " + std::to_string(q));
    in.check(w.answerRefs[q], "answer " + std::to_string(q));
  }
  for (std::size_t i = 1; i < game.standardMessageRefs.size(); ++i) {
    in.check(game.standardMessageRefs[i], "standard message " + std::to_string(i));
  }
  for (std::size_t i = 1; i < game.messageRefs.size(); ++i) {
    in.check(game.messageRefs[i], "message " + std::to_string(i));
  }
  for (int r = world::kFirstRoom; r <= w.maxRoom; ++r) {
    auto i = static_cast<std::size_t>(r - world::kFirstRoom);
    std::string room = "room " + std::to_string(r);
    in.check(w.roomDescrRefs[i], "the description of " + room);
    in.check(w.roomHelpRefs[i], "the help of " + room);
    in.check(w.roomSpecialRefs[i], "the special text of " + room);
  }
  for (int n = world::kFirstNoun; n <= w.maxNoun; ++n) {
    auto i = static_cast<std::size_t>(n - world::kFirstNoun);
    std::string noun = " of noun " + std::to_string(n);
    // The six tables run parallel to the noun records, so one index serves them all. They are
    // listed by pointer to avoid copying them, and the first pair is spelled out to fix the
    // element type of the list.
    for (auto [table, what] : {std::pair{&w.nounDescrRefs, "the description"},
                               {&w.nounPushRefs, "the push text"},
                               {&w.nounPullRefs, "the pull text"},
                               {&w.nounTextRefs, "the text"},
                               {&w.nounTurnRefs, "the turn text"},
                               {&w.nounPlayRefs, "the play text"}}) {
      in.check((*table)[i], what + noun);
    }
  }
  for (int c = world::kFirstCreature; c <= w.maxCreature; ++c) {
    auto i = static_cast<std::size_t>(c - world::kFirstCreature);
    std::string creature = " of creature " + std::to_string(c);
    in.check(w.creatureDescrRefs[i], "the description" + creature);
    in.check(w.creatureTalkRefs[i], "the talk text" + creature);
    in.check(w.creatureAskRefs[i], "the ask text" + creature);
  }
}

// The game name the way the compiler forms it: the last component without extension, cut to 8, upper case.
std::string gameBase(std::string_view gamePath) {
  std::string path(gamePath);
  std::size_t start = platform::lastComponentStart(path);
  std::string name = path.substr(start);
  // The extension goes before the cut to eight, and it begins at the first dot:
  // "games/adventure.old" gives "games/ADVENTUR", and "my.old.game" gives "MY". The directory
  // keeps its letter case.
  name = platform::asciiUpper(name.substr(0, name.find('.')).substr(0, 8));
  return path.substr(0, start) + name;
}

}  // namespace

std::unique_ptr<GameImage> readGame(std::string_view gamePath) {
  auto game = std::make_unique<GameImage>();
  std::string base = gameBase(gamePath);
  game->basePath = base;
  game->gameName = base.substr(platform::lastComponentStart(base));
  // A last component that begins with a dot, such as ".DA1", leaves an empty name once the
  // extension is dropped.
  if (game->gameName.empty()) throw DumpError{std::string(gamePath), "names no game"};
  GameFile settings = *readFile(base, ".DA1", true);
  readSettingsFile(settings.name, settings.bytes, *game);
  readWorldRecords(base, *game);
  readCommands(base, *game);
  readGameText(base, *game);
  checkTextRefs(base, *game);
  return game;
}

}  // namespace zyndump
