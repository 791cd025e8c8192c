// Reading a finished game back: every game file that is missing, short or not what the compiler writes gives
// one clear line naming the file, and exit code 2, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tools/zyndump/example_game.h"

namespace {

using testing_support::compiledExample;
using testing_support::runZyndump;
using testing_support::TempDir;

const std::vector<std::string> kGameFiles = {"BRACKEN.DA1", "BRACKEN.DA2", "BRACKEN.DA3", "BRACKEN.DA4",
                                             "BRACKEN.DA5", "BRACKEN.DA6", "BRACKEN.D$$"};

// The lines of a text joined again after `keep` lines, each with its CR LF.
std::string firstLines(const std::string& text, std::size_t keep) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < keep; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaceLine(const std::string& text, std::size_t number, const std::string& line) {
  std::size_t start = firstLines(text, number - 1).size();
  std::size_t end = text.find('\n', start);
  return text.substr(0, start) + line + "\r" + text.substr(end);
}

TEST(ZyndumpGameFiles, BrokenFilesAreReportedByNameWithExitCode2) {
  ASSERT_EQ(0, compiledExample().compile.exitCode);
  struct Case {
    std::string what;
    std::function<void(TempDir&)> spoil;
    std::string message;
  };
  // The example has 18 rooms of 195 bytes; line 3 of the settings is the starting room; lines 60 to 459 hold
  // the question and answer references, four lines per question, so line 101 is the count of question 11.
  const std::vector<Case> cases = {
      {"a room file cut short",
       [](TempDir& d) { d.write("BRACKEN.DA2", d.read("BRACKEN.DA2").substr(0, 3500)); },
       "zyndump: BRACKEN.DA2: 3500 bytes, but 18 room records of 195 bytes make 3510 (the settings file "
       "counts "
       "them)\n"},
      {"no game text file", [](TempDir& d) { std::filesystem::remove(d.file("BRACKEN.D$$")); },
       "zyndump: BRACKEN.D$$: not found\n"},
      {"a word where the settings file has a number",
       [](TempDir& d) { d.write("BRACKEN.DA1", replaceLine(d.read("BRACKEN.DA1"), 3, "two")); },
       "zyndump: BRACKEN.DA1: line 3: the starting room should be a number, but the line is \"two\"\n"},
      {"a settings file cut short",
       [](TempDir& d) { d.write("BRACKEN.DA1", firstLines(d.read("BRACKEN.DA1"), 100)); },
       "zyndump: BRACKEN.DA1: ends after line 100, where a question's text reference is due\n"},
      {"a game text file without its last record",
       [](TempDir& d) {
         std::string text = d.read("BRACKEN.D$$");
         d.write("BRACKEN.D$$", text.substr(0, text.size() - 81));
       },
       "zyndump: BRACKEN.D$$: does not end with the END OF FILE record (cut short?)\n"},
      {"a game text file cut inside a record",
       [](TempDir& d) { d.write("BRACKEN.D$$", d.read("BRACKEN.D$$").substr(0, 100)); },
       "zyndump: BRACKEN.D$$: 100 bytes is not a whole number of 81-byte records\n"},
      {"a pool cell that holds no token",
       [](TempDir& d) {
         std::string pool = d.read("BRACKEN.DA6");
         pool[2] = 0x2c;  // cell 2, the first command's first token, becomes 300
         pool[3] = 0x01;
         d.write("BRACKEN.DA6", pool);
       },
       "zyndump: BRACKEN.DA6: cell 2 holds 300, not a token (command record 1)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const std::string& name : kGameFiles) dir.write(name, compiledExample().dir.read(name));
    c.spoil(dir);
    for (std::string mode : {"--summary", "--json", "--map"}) {
      SCOPED_TRACE(mode);
      auto result = runZyndump({mode, "BRACKEN"}, dir.path().string());
      EXPECT_EQ(2, result.exitCode);
      EXPECT_EQ(c.message, result.output);
    }
  }
}

TEST(ZyndumpGameFiles, NoGameNameOrAnUnknownOptionPrintsTheUsageWithExitCode1) {
  TempDir dir;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--colour", "GAME"}, {"A", "B"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    auto result = testing_support::runZyndumpProgram(args, dir.path().string());
    EXPECT_EQ(1, result.exitCode);
    EXPECT_NE(std::string::npos, result.output.find("Usage: zyndump"));
  }
}

// The finished games of the conformance set, written by a reference model of the compiler, all read back,
// and their JSON documents parse.
TEST(ZyndumpGameFiles, ReadsEveryFinishedConformanceGame) {
  std::filesystem::path cases =
      std::filesystem::path(ZYN_SOURCE_DIR) / ".." / "shared" / "conformance" / "cases";
  if (!std::filesystem::is_directory(cases)) GTEST_SKIP() << "no conformance set beside the repository";
  TempDir scratch;
  std::vector<std::string> documents;
  for (const auto& entry : std::filesystem::directory_iterator(cases)) {
    if (entry.path().filename().string().rfind("first-stage", 0) == 0) continue;  // these stop before pass 4
    SCOPED_TRACE(entry.path().filename().string());
    std::string name = readFile(entry.path() / "game-name.txt");
    name.erase(name.find_last_not_of(" \r\n") + 1);
    std::string expected = (entry.path() / "expected").string();
    for (std::string mode : {"--map", "--summary"}) EXPECT_EQ(0, runZyndump({mode, name}, expected).exitCode);
    auto json = runZyndump({"--json", name}, expected);
    EXPECT_EQ(0, json.exitCode) << json.output.substr(0, 200);
    documents.push_back(entry.path().filename().string() + ".json");
    scratch.write(documents.back(), json.output);
  }
  ASSERT_FALSE(documents.empty());
  std::vector<std::string> args{"-c", "import json, sys\nfor name in sys.argv[1:]: json.load(open(name))"};
  args.insert(args.end(), documents.begin(), documents.end());
  auto parsed = testing_support::runProgram("/usr/bin/python3", args, scratch.path().string(), "");
  EXPECT_EQ(0, parsed.exitCode) << parsed.errors;
}

}  // namespace
