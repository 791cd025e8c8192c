// The conditional directives of pass 3, seen through the lines that reach .DAT.
#include "preproc/directives.h"

#include <gtest/gtest.h>

#include <string>

#include "first_stage_run.h"

namespace preproc {
namespace {

using testing_support::crlf;
using testing_support::FirstStageRun;

// Checks which source lines survive conditional blocks by writing a tiny game, running the whole
// first stage and comparing .DAT, the warnings and the report of unreferenced symbols. The place
// of the #DEFINE matters: a symbol defined further down is known but not yet defined, while one
// defined nowhere is unknown, which brings a warning and keeps the branch. Each run has its own
// temporary directory and console, so no symbol carries over to the next.
TEST(Directives, KeepOrSkipBranchesAsTheSymbolsStandWhenPass3MeetsThem) {
  struct Case {
    std::string name, source, dat;
  };
  // The text starts at the label so that a case can put #IFDEF or #IFNDEF in front of it; .DAT
  // then shows A for a kept first branch and B for the #ELSE branch.
  const std::string branches = "[DEBUG]\nA\n#ELSE [DEBUG]\nB\n#ENDIF [DEBUG]\n";
  for (const auto& [name, source, dat] : {
           Case{"defined: #IFDEF keeps", "#DEFINE [DEBUG]\n#IFDEF " + branches, "A\n"},
           {"not defined: #IFDEF skips", "#IFDEF " + branches + "#DEFINE [DEBUG]\n", "B\n"},
           {"defined: #IFNDEF skips", "#DEFINE [DEBUG]\n#IFNDEF " + branches, "B\n"},
           {"not defined: #IFNDEF keeps", "#IFNDEF " + branches + "#DEFINE [DEBUG]\n", "A\n"},
           {"#UNDEF ends the definition", "#DEFINE [DEBUG]\n#UNDEF [DEBUG]\n#IFDEF " + branches, "B\n"},
           {"a nested pair inside a kept branch",
            "#DEFINE [X]\n#IFDEF [X]\nA\n#IFNDEF [X]\nB\n#ELSE [X]\nC\n#ENDIF [X]\nD\n#ELSE [X]\nE\n#ENDIF "
            "[X]\nF\n",
            "A\nC\nD\nF\n"},
           {"a skip ends at the first #ELSE or #ENDIF, whatever its label",
            "#IFDEF [X]\nA\n#IFDEF [Y]\nB\n#ENDIF [Y]\nC\n#ENDIF [X]\nD\n#DEFINE [X]\n#DEFINE [Y]\n",
            "C\nD\n"},
           {"a skip runs through blocks as plain lines",
            "#IFDEF [X]\nROOM [R]\n#ELSE [X]\nIN BLOCK\nEND_ROOM\nSTART [R]\n#DEFINE [X]\n",
            "IN BLOCK\nEND_ROOM\nSTART 2\n"},
           {"a #DEFINE in a dropped branch is not carried out",
            "#IFDEF [X]\n#DEFINE [Y]\n#ENDIF [X]\n#IFDEF [Y]\nA\n#ENDIF [Y]\nB\n#DEFINE [X]\n", "B\n"},
       }) {
    SCOPED_TRACE(name);
    FirstStageRun r;
    r.dir.write("GAME.ZYN", source);
    ASSERT_EQ(-1, r.run());
    EXPECT_EQ(crlf(dat), r.dir.read("GAME.DAT"));
    // The cases for an undefined symbol put its #DEFINE after the test: without one the symbol
    // would be unknown, giving a warning here and a kept branch.
    EXPECT_EQ(0, r.warnings(""));
  }
}

TEST(Directives, UnknownSymbolsAreWarnedAboutAndTheirBranchesKept) {
  FirstStageRun r;
  r.dir.write("GAME.ZYN",
              "#OPTIONS LABELS{}\n"
              "#IFDEF {NOSUCH}\nA\n#ENDIF {NOSUCH}\n"
              "#IFNDEF {NOSUCH}\nB\n#ENDIF {NOSUCH}\n"
              "#UNDEF {NOSUCH}\n"
              "#DEFINE {" +
                  std::string(70, 'L') + "}\n");
  ASSERT_EQ(-1, r.run());
  EXPECT_EQ(crlf("A\nB\n"), r.dir.read("GAME.DAT"));
  // The message quotes the delimiters set by #OPTIONS, hence {} and not [].
  EXPECT_EQ(1, r.warnings("{} in #IFDEF has not been previously #DEFINED"));
  EXPECT_EQ(1, r.warnings("{} in #IFNDEF has not been previously #DEFINED"));
  EXPECT_EQ(1, r.warnings("{} in #UNDEF has not been previously #DEFINED"));
  // The symbol was stored under its name cut to 60 characters, which the whole label no longer matches.
  EXPECT_EQ(1, r.warnings("{} in #DEFINE has not been previously #DEFINED"));
  EXPECT_NE(std::string::npos, r.console.output.find("File: GAME.ZYN\nLine number: 5\n#IFNDEF {NOSUCH}\n"));
}

TEST(Directives, SymbolsTestedAreReferencedButDefiningIsNot) {
  FirstStageRun r;
  // [TESTED] is defined, so its #IFNDEF skips, yet the test alone counts as a reference.
  r.dir.write("GAME.ZYN", "#DEFINE [TESTED]\n#DEFINE [ONLY DEFINED]\n#IFNDEF [TESTED]\n#ENDIF [TESTED]\n");
  ASSERT_EQ(-1, r.run());
  EXPECT_TRUE(r.console.output.ends_with("\n[ONLY DEFINED] was never referenced\n"));
  EXPECT_EQ(std::string::npos, r.console.output.find("[TESTED] was never"));
}

}  // namespace
}  // namespace preproc
