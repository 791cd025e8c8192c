// The options of our own through the real binary: --help and --version, a refused option, --quiet,
// --strict, --labels, and the diagnostics as other programs read them (Vim's quickfix list, JSON Lines in
// python3).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunOptions;
using testing_support::runZynforgeWith;

const std::string kStandard = "STANDARD 1\r\nYou cannot go that way.\r\nEND_STANDARD\r\n";
const std::string kGame =
    "ROOM [HALL]\n"
    "The hall\n"
    "EAST [CELLAR]\n"
    "END_ROOM\n"
    "#INCLUDE WORLD.INC\n";
const std::string kWorld =
    "ROOM [CELLAR]\n"
    "The cellar\n"
    "WEST [HALL]\n"
    "END_ROOM\n";
// The same game with one fault in each stage: an unknown label, and an exit to a room that is not there.
const std::string kFaultyWorld =
    "ROOM [CELLAR]\n"
    "The cellar\n"
    "WEST [HAL]\n"
    "  UP 99\n"
    "END_ROOM\n";

// Binary mode keeps CR LF and non-ASCII bytes as they are on disk. A file that cannot be opened
// reads as an empty string, so a comparison with expected text fails instead of throwing.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A small game in its own temporary folder: HOUSE.ZYN includes WORLD.INC, and a test chooses the
// text of the latter to get a clean or a faulty game.
struct Game {
  explicit Game(const std::string& world = kWorld) {
    dir.write("ZYN.STD", kStandard);
    dir.write("HOUSE.ZYN", kGame);
    dir.write("WORLD.INC", world);
  }
  // Starts the binary in the game's folder, so plain names such as HOUSE and labels.tsv refer to
  // files there. The input is what the compile would find waiting at a prompt.
  testing_support::RunResult run(std::vector<std::string> args, std::string input = "") const {
    RunOptions options;
    options.input = std::move(input);
    return runZynforgeWith(args, dir.path().string(), options);
  }
  testing_support::TempDir dir;
};

TEST(OwnOptions, HelpAndVersionAnswerAtOnce) {
  Game game;
  // Esc waiting on standard input would end a compile at its first prompt with exit code 1.
  auto help = game.run({"--help"}, "\x1b");
  EXPECT_EQ(0, help.exitCode);
  EXPECT_EQ("", help.errors);
  EXPECT_TRUE(help.output.starts_with("Usage: zynforge [options] GameName [Other] [/O]\n"));
  for (const char* option : {"--help", "--version", "--batch", "--diagnostics=gcc", "--diagnostics=json",
                             "--quiet", "--strict", "--lint", "--labels=FILE"}) {
    SCOPED_TRACE(option);
    // The line break and indent before the option ask for an entry in the list, not a mention in
    // the usage line, and the space after it keeps a longer option name from matching.
    EXPECT_NE(std::string::npos, help.output.find(std::string("\n  ") + option + " "));
  }
  EXPECT_EQ(std::string::npos, help.output.find("ZYNFORGE game compiler"));

  // The game name comes first here, yet --version must still answer in place of a compile.
  auto version = game.run({"HOUSE", "--version"}, "\x1b");
  EXPECT_EQ(0, version.exitCode);
  EXPECT_EQ(std::string("zynforge ") + ZYN_VERSION + "\n", version.output);
  EXPECT_FALSE(std::filesystem::exists(game.dir.path() / "HOUSE.DAT"));

  // The same runner starts another binary when the program is set; zyndump must report the same
  // version string.
  RunOptions dump;
  dump.program = std::string(ZYN_BINARY_DIR) + "/zyndump";
  auto dumpVersion = runZynforgeWith({"--version"}, game.dir.path().string(), dump);
  EXPECT_EQ(0, dumpVersion.exitCode);
  EXPECT_EQ(std::string("zyndump ") + ZYN_VERSION + "\n", dumpVersion.output);
}

TEST(OwnOptions, AnUnknownOptionIsRefused) {
  Game game;
  // Besides an unknown name, these are a known option with a value it does not take, one with an
  // empty value, and bare dashes.
  for (const char* option : {"--frobnicate", "--diagnostics=xml", "--labels=", "--"}) {
    SCOPED_TRACE(option);
    auto result = game.run({"HOUSE", option});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("", result.output);
    EXPECT_TRUE(result.errors.starts_with(std::string("zynforge: unknown option '") + option + "'\nUsage: "));
    EXPECT_FALSE(std::filesystem::exists(game.dir.path() / "HOUSE.DAT"));
  }
}

TEST(OwnOptions, QuietPrintsOneClosingLine) {
  struct Case {
    std::string world;
    std::string output;
    std::string errors;
    int exitCode;
  };
  // In the faulty world both columns are 6: "WEST [HAL]" has its bracket there, and "  UP 99" its
  // number, counting the two leading spaces. The two rooms get numbers 2 and 3, so 99 is out of
  // range. In the last case the missing include follows the four lines of kWorld, hence 5:1.
  for (const Case& c : std::vector<Case>{
           {kWorld, "HOUSE: game written (0 warnings)\n", "", 0},
           {kFaultyWorld, "HOUSE: game written (2 warnings)\n",
            "WORLD.INC:3:6: warning: Unknown [] - [HAL] [[HAL]]\n"
            "WORLD.INC:4:6: warning: Valid locations have only been defined for 0 and 2 to 3 [UP 99]\n",
            0},
           {kWorld + "#INCLUDE GONE.INC\n", "HOUSE: stopped: GONE.INC not found\n",
            "WORLD.INC:5:1: error: GONE.INC not found\n", 1},
       }) {
    SCOPED_TRACE(c.output);
    Game game(c.world);
    // Esc at any prompt would stop the compile: --quiet never reads one.
    auto result = game.run({"--quiet", "HOUSE"}, "\x1b\x1b\x1b\x1b");
    EXPECT_EQ(c.exitCode, result.exitCode);
    EXPECT_EQ(c.output, result.output);
    EXPECT_EQ(c.errors, result.errors);
  }
}

TEST(OwnOptions, StrictLeavesThePreviousGameAsItWas) {
  Game game(kFaultyWorld);
  const std::vector<std::string> files = {"HOUSE.D$$", "HOUSE.DA1", "HOUSE.DA2", "HOUSE.DA3",
                                          "HOUSE.DA4", "HOUSE.DA5", "HOUSE.DA6"};
  // Each file gets its own text, so a file that was rewritten, emptied or swapped with another
  // shows up in the comparison below.
  for (const std::string& name : files) game.dir.write(name, "previous " + name);
  auto result = game.run({"--strict", "--quiet", "HOUSE"});
  EXPECT_EQ(1, result.exitCode);
  EXPECT_EQ("HOUSE: stopped: 2 warnings with --strict: the game is not written\n", result.output);
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    EXPECT_EQ("previous " + name, readFile(game.dir.path() / name));
  }
  // Counting all entries also catches a leftover file whose name the test does not know; the total
  // must be exactly 14.
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(game.dir.path())) {
    (void)entry;
    ++entries;
  }
  // The sources, the standard messages, the seven game files, the batch file and the intermediate files.
  EXPECT_EQ(3u + 7u + 1u + 3u, entries);

  // The counterpart: without warnings --strict must let the game be written.
  Game clean;
  auto passed = clean.run({"--strict", "--quiet", "HOUSE"});
  EXPECT_EQ(0, passed.exitCode);
  EXPECT_EQ("HOUSE: game written (0 warnings)\n", passed.output);
}

TEST(OwnOptions, LabelsAreWrittenAsTsv) {
  Game game;
  game.dir.write("HOUSE.ZYN", kGame + "FLAG [lit]\nMESSAGE [HELLO]\nHi\nEND_MESSAGE\n");
  auto result = game.run({"--batch", "HOUSE", "--labels=labels.tsv"});
  EXPECT_EQ(0, result.exitCode);
  EXPECT_EQ(
      "label\tkind\tnumber\tfile\tline\n"
      "HALL\troom\t2\tHOUSE.ZYN\t1\n"
      "CELLAR\troom\t3\tWORLD.INC\t1\n"
      "LIT\tflag\t1\tHOUSE.ZYN\t6\n"
      "HELLO\tmessage\t1\tHOUSE.ZYN\t7\n",
      readFile(game.dir.path() / "labels.tsv"));
}

// The game is named games/HOUSE while the file on disk is house.zyn: the warning must give the
// real spelling with the folder in front, so that a program in the starting folder can open it.
// The single room has number 2, which makes EAST 7 fall outside "2 to 2".
TEST(OwnOptions, GamesInAFolderNameTheirFilesFromWhereTheCompileStarted) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir.path() / "games");
  dir.write("games/ZYN.STD", kStandard);
  dir.write("games/house.zyn", "ROOM [HALL]\nThe hall\nEAST 7\nEND_ROOM\n");
  auto result = runZynforgeWith({"--quiet", "games/HOUSE"}, dir.path().string(), RunOptions{});
  EXPECT_EQ(0, result.exitCode);
  EXPECT_EQ(
      "games/house.zyn:3:6: warning: Valid locations have only been defined for 0 and 2 to 2 [EAST 7]\n",
      result.errors);
}

// Runs a shell command in the directory and returns its standard output.
std::string shell(const std::filesystem::path& directory, const std::string& command) {
  std::string full = "cd '" + directory.string() + "' && " + command;
  std::string output;
  // If the shell cannot be started the output stays empty, and the caller's comparison fails.
  if (FILE* pipe = popen(full.c_str(), "r")) {
    char buffer[512];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    // Waits for the command to end, so files it writes, such as quickfix.txt, are complete when
    // the caller reads them.
    pclose(pipe);
  }
  return output;
}

TEST(OwnOptions, VimReadsTheGccLinesAsAQuickfixList) {
  Game game(kFaultyWorld);
  auto result = game.run({"--quiet", "HOUSE"});
  game.dir.write("errors.txt", result.errors);
  // Vim runs without a screen and without the user's settings, which could change how errors are
  // parsed. Its output is discarded, so the parsed list comes back through quickfix.txt; if Vim
  // does not run, that file is missing and the comparison fails.
  shell(game.dir.path(),
        "vim -es -u NONE -i NONE -N -c 'cfile errors.txt' "
        "-c 'call writefile(map(getqflist(), {_, e -> bufname(e.bufnr) . \":\" . e.lnum . \":\" . e.col . "
        "\":\" . "
        "e.type . \":\" . e.valid}), \"quickfix.txt\")' -c 'qa!' </dev/null >/dev/null 2>&1");
  // Vim's own form for GCC's lines takes file, line and column (the severity word stays in the text).
  EXPECT_EQ("WORLD.INC:3:6::1\nWORLD.INC:4:6::1\n", readFile(game.dir.path() / "quickfix.txt"));
}

TEST(OwnOptions, JsonLinesParseInPython) {
  Game game(kFaultyWorld);
  game.dir.write("HOUSE.ZYN", kGame +
                                  "MESSAGE [CAFE]\nCaf\xe9 au lait \"\\ \t\nEND_MESSAGE\nCOMMAND "
                                  "LOOK\nPRINTMESSAGE 9\nEND_COMMAND\n");
  auto result = game.run({"--batch", "--diagnostics=json", "--lint", "HOUSE"});
  game.dir.write("errors.jsonl", result.errors);
  // The order is that in which the lines were reported, not sorted by file or line. HALL counts as
  // unused because the faulty world writes [HAL] instead.
  EXPECT_EQ(
      "HOUSE.ZYN 7 4 lint non-ascii Caf\xc3\xa9 au lait \"\\ \t\n"
      "HOUSE.ZYN 10 14 lint numbered-message PRINTMESSAGE 9\n"
      "HOUSE.ZYN 10 14 warning missing-message-delimiter PRINTMESSAGE 9\n"
      "WORLD.INC 3 6 warning unknown-label WEST [HAL]\n"
      "HOUSE.ZYN 1 6 lint unused-label ROOM [HALL]\n"
      "HOUSE.ZYN 6 9 lint unused-label MESSAGE [CAFE]\n"
      "WORLD.INC 4 6 warning exit-out-of-range   UP 99\n",
      shell(
          game.dir.path(),
          "python3 -c 'import json,sys\n"
          "for line in open(\"errors.jsonl\", encoding=\"utf-8\"):\n"
          "  d = json.loads(line)\n"
          "  print(d[\"file\"], d[\"line\"], d[\"column\"], d[\"severity\"], d[\"code\"], d[\"source\"])'"));
}

}  // namespace
