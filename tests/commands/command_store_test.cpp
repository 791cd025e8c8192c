/*
 * Compiles command body lines into a shared pool of 16-bit cells and checks what lands there. A
 * command begins with reserveCommandStart, which moves nextCell on by two; a token then stores its
 * number and arguments from nextCell, and computeVerbRanges indexes the finished records by verb.
 * The steps share nextCell, commandCount and commandFailed, and once commandFailed is set, later
 * appends store and report nothing.
 */
#include "commands/command_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "commands/token_table.h"
#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "text/text_utils.h"

namespace commands {
namespace {

const std::string kPause = "Press any key to continue, <Esc> to quit\r\n";

// The store is large; one fresh, cleared store per test.
struct CommandStoreTest : ::testing::Test {
  CommandStoreTest() : holder(std::make_unique<CommandStore>()), store(*holder) { clearCommandStore(store); }

  // Compiles one body line the way the reader hands it over: the token found from the line's first word,
  // the arguments read from the rest.
  void append(std::string line) {
    const text::WordSplit split = text::splitFirstWord(line);
    // The lookup result is dereferenced unchecked, so a line passed here must begin with a token
    // name in capitals; findToken does not fold case.
    appendToken(console, store, *findToken(split.word), split.rest, header);
  }
  std::vector<std::int16_t> cells(int from, int to) const {
    return {store.data.begin() + from, store.data.begin() + to + 1};
  }

  platform::ScriptedConsole console;
  // Must stay declared before store, because members are initialised in declaration order and
  // store binds to *holder.
  std::unique_ptr<CommandStore> holder;
  CommandStore& store;
  HeaderWords header{"GET", "LAMP", "ANY"};
};

TEST_F(CommandStoreTest, ClearedStoreHoldsQuitThisCmdAndEmptyRecords) {
  store.records[900] = {33, "GET", "LAMP", "IN", "BOX", 40};
  store.data[20000] = 5;
  clearCommandStore(store);
  EXPECT_EQ(0, store.records[900].verbNumber);
  EXPECT_EQ("", store.records[900].verbWord);
  EXPECT_EQ("", store.records[900].objectWord);
  EXPECT_EQ(0, store.records[900].dataStart);
  for (int k = 1; k <= kDataCells; ++k) ASSERT_EQ(217, store.data[static_cast<std::size_t>(k)]) << k;
}

TEST_F(CommandStoreTest, WorkedExampleOfTwoCommands) {
  store.records[1].dataStart = reserveCommandStart(console, store, header);
  append("ATLOCATION 5");
  std::string line = "NOT FLAGON 3";
  // NOT is stored as a token of its own without arguments, and the rest of the line is compiled as
  // a second token, giving 108 and then 66, 3.
  appendToken(console, store, kTokenNot, text::afterFirstWord(line), header);
  append(text::restAfterFirstWord(line));
  append("PRINTMESSAGE 12");
  store.records[2].dataStart = reserveCommandStart(console, store, header);
  append("QUITTHISCMD");

  EXPECT_EQ(2, store.records[1].dataStart);
  // The first command fills cells 2 to 8 and leaves nextCell at 9. The next start is 9 + 2 = 11,
  // so cells 9 and 10 keep the 217 they got from clearing.
  EXPECT_EQ((std::vector<std::int16_t>{0, 5, 108, 66, 3, 193, 12, 217, 217}), cells(2, 10));
  EXPECT_EQ(11, store.records[2].dataStart);
  EXPECT_EQ(217, store.data[11]);
  EXPECT_EQ(12, store.nextCell);
  EXPECT_FALSE(store.commandFailed);
  EXPECT_EQ("", console.output);
}

TEST_F(CommandStoreTest, ArgumentsAreTheFirstDigitRunAfterEachWord) {
  struct Case {
    std::string line;
    std::vector<std::int16_t> want;
  };
  // The first argument is searched for in the whole rest of the line, the second in what follows
  // that rest's first word. A missing number gives 0, and a minus sign is dropped, so -3 is stored
  // as 3.
  const std::vector<Case> cases = {
      {"GOTORANDOMROOM 5,9", {111, 5, 9}},
      {"GOTORANDOMROOM 5", {111, 5, 0}},
      {"SETVARIABLETO -3 7", {207, 3, 7}},
      {"TONE X7 9", {195, 7, 9}},
      {"TONE NOTE 7 9", {195, 7, 7}},  // the second argument follows the first word after the name
      {"SHOWSCORE 4", {183}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The rows reuse the same cells, so the 0 of the second row has to be written over the 9 left
    // by the first.
    store.nextCell = 100;
    append(c.line);
    EXPECT_EQ(c.want, cells(100, 100 + static_cast<int>(c.want.size()) - 1));
    EXPECT_EQ(100 + static_cast<int>(c.want.size()), store.nextCell);
  }
  EXPECT_EQ("", console.output);
}

TEST_F(CommandStoreTest, PrintMessageZeroFailsTheCommandButKeepsItsCells) {
  for (std::string line : {"PRINTMESSAGE", "PRINTMESSAGE NONE", "PRINTMESSAGE 0"}) {
    SCOPED_TRACE(line);
    console.output.clear();
    store.commandFailed = false;
    store.commandCount = 3;
    store.nextCell = 40;
    append(line);
    EXPECT_TRUE(store.commandFailed);
    EXPECT_EQ((std::vector<std::int16_t>{193, 0}), cells(40, 41));
    EXPECT_EQ(42, store.nextCell);
    EXPECT_EQ("For Command # 3  GET LAMP ANY\nPrintMessage 0\n" + kPause, console.output);
  }
}

TEST_F(CommandStoreTest, FailedCommandStoresAndPrintsNothing) {
  store.nextCell = 2;
  store.commandFailed = true;
  append("PRINTMESSAGE 0");
  append("GOTORANDOMROOM 5 9");
  EXPECT_EQ(2, store.nextCell);
  EXPECT_EQ((std::vector<std::int16_t>{217, 217, 217}), cells(2, 4));
  EXPECT_EQ("", console.output);
}

TEST_F(CommandStoreTest, TokenFitsOnlyWhenItsLastCellIsInThePool) {
  store.commandCount = 12;
  // Three cells from kDataCells - 2 end exactly on kDataCells, the last valid index. Starting one
  // cell later, the token is refused whole, with no part of it written.
  store.nextCell = kDataCells - 2;
  append("GOTORANDOMROOM 5 9");
  EXPECT_EQ((std::vector<std::int16_t>{111, 5, 9}), cells(kDataCells - 2, kDataCells));
  EXPECT_FALSE(store.commandFailed);
  EXPECT_EQ("", console.output);

  store.data.fill(kTokenQuitThisCmd);
  store.nextCell = kDataCells - 1;
  append("GOTORANDOMROOM 5 9");
  EXPECT_TRUE(store.commandFailed);
  EXPECT_EQ(kDataCells - 1, store.nextCell);
  EXPECT_EQ((std::vector<std::int16_t>{217, 217}), cells(kDataCells - 1, kDataCells));
  EXPECT_EQ("For Command # 12  GET LAMP ANY\nMaximum DATA size exceeded\n" + kPause, console.output);
}

TEST_F(CommandStoreTest, CommandStartPastThePoolIsRefused) {
  store.commandCount = 7;
  store.nextCell = kDataCells - 2;
  EXPECT_EQ(kDataCells, reserveCommandStart(console, store, header));
  EXPECT_FALSE(store.commandFailed);
  EXPECT_EQ("", console.output);

  // The first call left nextCell at kDataCells, so this start lies two past the pool. The number
  // is still returned, so a caller must look at commandFailed before using it.
  EXPECT_EQ(kDataCells + 2, reserveCommandStart(console, store, header));
  EXPECT_TRUE(store.commandFailed);
  EXPECT_EQ("For Command # 7  GET LAMP ANY\nMaximum DATA size exceeded\n" + kPause, console.output);

  // A command that failed already (its header was not understood) gets no second report.
  console.output.clear();
  reserveCommandStart(console, store, header);
  EXPECT_EQ("", console.output);
}

TEST_F(CommandStoreTest, EscapeAtTheReportEndsTheProgram) {
  console.keys = {platform::Key::Escape};
  store.nextCell = 10;
  int code = -1;
  try {
    append("PRINTMESSAGE 0");
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(1, code);
}

TEST_F(CommandStoreTest, VerbRangesSpanEachVerbsRecords) {
  const std::vector<std::int16_t> verbs = {0, 5, 33, 2033, 699, 33, 124, 5, 33};  // records 1 to 9
  for (std::size_t i = 0; i < verbs.size(); ++i) store.records[i + 1].verbNumber = verbs[i];
  store.records[10].verbNumber = 77;  // past commandCount
  store.commandCount = static_cast<std::int16_t>(verbs.size());
  computeVerbRanges(store);

  struct Case {
    int verb;
    std::int16_t first, last;
  };
  // A range runs from a verb's first record to its last and may hold other verbs' records between:
  // 5 spans 2 to 8. A verb without records has 910 and -1, so a loop from first to last does not
  // run. 77 counts as absent because record 10 lies past the commandCount of 9.
  for (auto [verb, first, last] : {Case{0, 1, 1},
                                   {5, 2, 8},
                                   {33, 3, 9},
                                   {699, 5, 5},
                                   {124, 7, 7},
                                   {77, 910, -1},
                                   {1, 910, -1},
                                   {698, 910, -1}}) {
    SCOPED_TRACE(verb);
    EXPECT_EQ(first, store.verbFirstCommand[static_cast<std::size_t>(verb)]);
    EXPECT_EQ(last, store.verbLastCommand[static_cast<std::size_t>(verb)]);
  }
}

}  // namespace
}  // namespace commands
