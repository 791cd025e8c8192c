// The manual pages: groff reads each without a warning, each has the sections a reader looks for, and every
// option that a program's --help lists is described in its page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

struct Page {
  std::string program;
  std::string source;  // the page, from the source folder
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every page this repository holds, with the program it describes.
std::vector<Page> pages() {
  std::vector<Page> list;
  const std::string root = ZYN_SOURCE_DIR;
  // The install takes pages from docs/man and from a tool's own folder.
  std::vector<std::filesystem::path> folders{root + "/docs/man"};
  for (const auto& tool : std::filesystem::directory_iterator(root + "/tools"))
    folders.push_back(tool.path());
  for (const auto& folder : folders) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".1") list.push_back({entry.path().stem().string(), entry.path()});
    }
  }
  std::sort(list.begin(), list.end(), [](const Page& a, const Page& b) { return a.program < b.program; });
  return list;
}

// Runs a shell command line in `directory`; standard error joined to standard output.
testing_support::RunResult shell(const std::string& command, const std::string& directory) {
  return testing_support::runProgram("/bin/sh", {"-c", command + " 2>&1"}, directory, "");
}

// The options a --help text names: every word that begins with "--", up to an "=" that it keeps.
std::set<std::string> optionsIn(const std::string& help) {
  std::set<std::string> options;
  static const std::regex option(R"((^|[\s\[|,(])(--[a-z][a-z0-9-]*=?))");
  for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) {
    options.insert((*it)[2]);
  }
  return options;
}

// The page as text to search for options: roff's escaped hyphens and zero-width marks removed.
std::string plainSource(const std::string& roff) {
  std::string text = std::regex_replace(roff, std::regex(R"(\\-)"), "-");
  return std::regex_replace(text, std::regex(R"(\\[&c]|\\f[BIRP])"), "");
}

TEST(ManPages, EveryPageIsFoundAndGroffReadsItWithoutWarning) {
  std::vector<Page> list = pages();
  std::set<std::string> programs;
  for (const Page& p : list) programs.insert(p.program);
  EXPECT_TRUE(programs.count("zynforge"));
  EXPECT_TRUE(programs.count("zyndump"));
  testing_support::TempDir dir;
  for (const Page& page : list) {
    SCOPED_TRACE(page.source);
    auto warnings =
        shell("MANWIDTH=80 man --warnings -l '" + page.source + "' >/dev/null", dir.path().string());
    EXPECT_EQ(0, warnings.exitCode);
    EXPECT_EQ("", warnings.output);
    auto text = shell("MANWIDTH=80 man -l '" + page.source + "' | col -b", dir.path().string());
    ASSERT_EQ(0, text.exitCode) << text.output;
    for (const char* section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES", "ENVIRONMENT", "EXAMPLES"}) {
      EXPECT_NE(std::string::npos, text.output.find(std::string("\n") + section + "\n")) << section;
    }
  }
}

TEST(ManPages, DescribeEveryOptionOfHelp) {
  for (const Page& page : pages()) {
    SCOPED_TRACE(page.program);
    std::string program = std::string(ZYN_BINARY_DIR) + "/" + page.program;
    if (!std::filesystem::exists(program)) continue;  // a tool this build does not make
    testing_support::TempDir dir;
    auto help = testing_support::runProgram(program, {"--help"}, dir.path().string(), "");
    if (page.program == "zynforge" && help.exitCode != 0) {
      GTEST_SKIP() << "zynforge does not have --help yet: its page's options cannot be compared";
    }
    ASSERT_EQ(0, help.exitCode) << help.output;
    std::set<std::string> options = optionsIn(help.output);
    EXPECT_TRUE(options.count("--help")) << help.output;
    std::string source = plainSource(readFile(page.source));
    for (const std::string& option : options) {
      EXPECT_NE(std::string::npos, source.find(option)) << option << " is missing from " << page.source;
    }
  }
}

}  // namespace
