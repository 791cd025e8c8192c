// The editor files: the TextMate grammar through vscode-tmgrammar-test on its fixture of every scope, the
// token lists of both grammars against the compiler's token table, and Neovim as a real client of the
// server with the shipped configuration.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "commands/token_table.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Has to be an absolute path, since the commands below change folder before they use paths built
// from it.
const fs::path kSource = ZYN_SOURCE_DIR;

// A file that cannot be opened gives an empty text and no error here. It shows later, when the
// JSON parser throws or the set of Vim tokens comes out empty.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ShellRun {
  // Stays -1 when the shell could not be started, and is set to -1 when it was ended by a signal,
  // so neither passes for an exit code of 0.
  int code = -1;
  std::string output;
};

// Runs a shell command line, standard input closed, and collects its output and error output.
ShellRun runShell(const std::string& command) {
  ShellRun run;
  // The redirections go at the end of the line, so in a chain joined by && they apply to the last
  // command. A program that asks for input meets the end of the file and does not wait.
  FILE* pipe = popen((command + " </dev/null 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  // Closing waits for the command, so the pipe is read to its end first; a command with much
  // output would otherwise be cut off while still writing.
  int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool onPath(const std::string& program) { return runShell("command -v " + program).code == 0; }

std::set<std::string> tableTokens() {
  std::set<std::string> names;
  for (const commands::TokenInfo& token : commands::kTokens) names.insert(std::string(token.name));
  return names;
}

TEST(EditorGrammars, KnowEveryTokenOfTheCompilerAndNoOther) {
  nlohmann::json grammar =
      nlohmann::json::parse(readFile(kSource / "editors/vscode/syntaxes/zyn.tmLanguage.json"));
  // Parsing the JSON has already undone its escapes, so this is the pattern as the grammar uses
  // it. The search takes the names between "?(" and ")": from "?(AB|CD)" group 1 is "AB|CD", which
  // is then split at each bar.
  std::string match = grammar["repository"]["token"]["match"];
  std::smatch group;
  ASSERT_TRUE(std::regex_search(match, group, std::regex(R"(\?\(([A-Z_0-9|]+)\))")));
  std::set<std::string> inGrammar;
  std::stringstream words(group[1].str());
  for (std::string word; std::getline(words, word, '|');) inGrammar.insert(word);
  EXPECT_EQ(tableTokens(), inGrammar) << "the TextMate grammar";

  std::set<std::string> inVim;
  std::stringstream vim(readFile(kSource / "editors/vim/syntax/zyn.vim"));
  for (std::string line; std::getline(vim, line);) {
    const std::string prefix = "syntax keyword zynToken contained ";
    // rfind from position 0 can match only at the start of the line. Names from several such lines
    // gather in one set, so the list may be split over lines in any order.
    if (line.rfind(prefix, 0) != 0) continue;
    std::stringstream names(line.substr(prefix.size()));
    for (std::string name; names >> name;) inVim.insert(name);
  }
  EXPECT_EQ(tableTokens(), inVim) << "the Vim syntax";
}

TEST(EditorGrammars, TextMateScopesMatchTheirFixtures) {
  // scripts/ensure-deps installs the checker beside the build folders when npm can reach its registry.
  const fs::path checker = kSource / ".cache/npm/node_modules/.bin/vscode-tmgrammar-test";
  if (!fs::exists(checker))
    GTEST_SKIP() << "vscode-tmgrammar-test is not installed (npm or its registry unreachable when "
                    "scripts/ensure-deps ran): the TextMate grammar is not checked";
  ShellRun run = runShell("cd '" + (kSource / "editors/vscode").string() + "' && '" + checker.string() +
                          "' -g syntaxes/zyn.tmLanguage.json 'test/*.zyn'");
  EXPECT_EQ(0, run.code) << run.output;
}

TEST(NeovimClient, ShowsTheFaultAndJumpsToTheDefinition) {
  if (!onPath("nvim")) GTEST_SKIP() << "nvim is not installed: the Neovim client test is not run";
  testing_support::TempDir dir;
  // Line 7 uses a misspelt room; line 10 refers to the room of line 1.
  dir.write("BROKEN.ZYN",
            "ROOM [R_HALL]\n"
            "Great Hall\n"
            "END_ROOM\n"
            "NOUN [N_LAMP]\n"
            "lamp\n"
            "\n"
            "LOCATION [R_HAL]\n"
            "END_NOUN\n"
            "COMMAND LOOK\n"
            "ATLOCATION [R_HALL]\n"
            "END_COMMAND\n");
  for (const char* name : {"BRACKEN.ZYN", "world.inc", "people.inc", "ZYN.STD"})
    dir.write(name, readFile(kSource / "examples" / name));
  const std::string server = std::string(ZYN_BINARY_DIR) + "/zyn-lsp";
  // The script gets its paths through environment variables. The options keep the user's own
  // configuration, history and swap files out of the run, and timeout ends an editor that hangs,
  // which gives a code other than 0.
  ShellRun run =
      runShell("cd '" + dir.path().string() + "' && ZYN_VIM_DIR='" + (kSource / "editors/vim").string() +
               "' ZYN_LSP='" + server + "' ZYN_GAME='" + dir.path().string() +
               "' timeout 120 nvim --headless -n -i NONE -u NONE -c 'luafile " +
               (kSource / "tests/tools/zyn_lsp/nvim_client.lua").string() + "'");
  EXPECT_EQ(0, run.code) << run.output;
  // An exit code of 0 alone could come from an editor that quit before the checks ran, so the
  // script's closing words are required too.
  EXPECT_NE(std::string::npos, run.output.find("all passed")) << run.output;
}

}  // namespace
