// The bash completion of zynforge and zyndump, run in a real bash on a folder of games: each case gives the
// words of the command line as bash splits them and the candidates the completion offers.
#include <gtest/gtest.h>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

struct Case {
  std::string script;              // zynforge or zyndump
  std::vector<std::string> words;  // COMP_WORDS; the last one is completed
  std::string expected;            // COMPREPLY, one candidate a line, and "nospace" when the cursor stays
};

// Sources the completion script, completes the last word and prints what it offers.
std::string complete(const testing_support::TempDir& dir, const Case& c) {
  std::string words;
  for (const std::string& w : c.words) words += " '" + w + "'";
  std::string script = "source '" + std::string(ZYN_SOURCE_DIR) + "/packaging/completion/" + c.script +
                       "'\n"
                       "compopt() { [[ $* == '-o nospace' ]] && nospace=1; }\n"
                       "COMP_WORDS=(" +
                       words + ")\nCOMP_CWORD=" + std::to_string(c.words.size() - 1) +
                       "\n"
                       "_" +
                       c.script +
                       "\n"
                       "printf '%s\\n' \"${COMPREPLY[@]}\" | sort\n"
                       "[[ -n $nospace ]] && echo nospace\n"
                       "exit 0\n";
  dir.write("complete.sh", script);
  return testing_support::runProgram("/bin/bash", {"complete.sh"}, dir.path().string(), "").output;
}

TEST(Completion, OffersGamesFoldersAndOptions) {
  testing_support::TempDir dir;
  dir.write("CASTLE.ZYN", "");
  dir.write("cellar.zyn", "");
  dir.write("CASTLE.DA1", "");
  dir.write("notes.txt", "");
  dir.write("labels.tsv", "");
  dir.write("games/HOUSE.ZYN", "");
  dir.write("games/HOUSE.DA1", "");
  dir.write("games/HOUSE.inc", "");
  const std::vector<Case> cases = {
      // Games are the .ZYN files in any letter case, without the extension, and the folders.
      {"zynforge", {"zynforge", ""}, "CASTLE\ncellar\ngames/\nnospace\n"},
      {"zynforge", {"zynforge", "C"}, "CASTLE\n"},
      {"zynforge", {"zynforge", "games/"}, "games/HOUSE\n"},
      {"zynforge", {"zynforge", "ga"}, "games/\nnospace\n"},
      {"zynforge", {"zynforge", "--batch", "c"}, "cellar\n"},
      // Options after "--"; those that take a value keep the cursor after their "=".
      {"zynforge",
       {"zynforge", "--"},
       "--batch\n--diagnostics=\n--help\n--labels=\n--lint\n--quiet\n--strict\n--version\nnospace\n"},
      {"zynforge", {"zynforge", "--q"}, "--quiet\n"},
      {"zynforge", {"zynforge", "--la"}, "--labels=\nnospace\n"},
      // bash splits "--diagnostics=j" into "--diagnostics", "=" and "j".
      {"zynforge", {"zynforge", "--diagnostics", "=", "j"}, "json\n"},
      {"zynforge", {"zynforge", "--diagnostics", "="}, "gcc\njson\n"},
      {"zynforge", {"zynforge", "--labels", "=", "la"}, "labels.tsv\n"},
      // Unless "=" is no word break: then the value comes with its option.
      {"zynforge", {"zynforge", "--diagnostics=g"}, "--diagnostics=gcc\n"},
      // zyndump names the finished games, by their .DA1 file, and takes the label file after --labels.
      {"zyndump", {"zyndump", ""}, "CASTLE\ngames/\nnospace\n"},
      {"zyndump", {"zyndump", "games/H"}, "games/HOUSE\n"},
      {"zyndump", {"zyndump", "--labels", "l"}, "labels.tsv\n"},
      {"zyndump", {"zyndump", "--h"}, "--help\n--html\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    EXPECT_EQ(c.expected, complete(dir, c));
  }
}

}  // namespace
