/*
 * Runs the first stage on small games in a temporary folder and checks what it says about names: a
 * warning for each repeated definition, then a closing list of names that nothing refers to. The
 * output is looked at only once run() has returned -1, so a stopped compile fails at once.
 */
#include "preproc/label_reports.h"

#include <gtest/gtest.h>

#include <string>

#include "first_stage_run.h"

namespace preproc {
namespace {

using testing_support::crlf;
using testing_support::FirstStageRun;

TEST(LabelReports, DuplicatesAreReportedOnceBeforePass3AndFirstEntriesWin) {
  FirstStageRun r;
  r.dir.write("GAME.ZYN",
              "#DEFINE [TWICE] 7\n#DEFINE [ONLY]\n#INCLUDE MORE.ZYI\n"
              "FLAG [F]\nFLAG [F]\nCOUNTER [UNUSED]\n"
              "SET [f] [TWICE]\n");
  r.dir.write("MORE.ZYI", "FLAG [TWICE]\nFLAG [F]\n");
  ASSERT_EQ(-1, r.run());
  // The include file comes first, so its [F] is entry 2; [TWICE] gives the symbol's text with its
  // leading blank, hence the two blanks before 7.
  EXPECT_EQ(crlf("SET 2  7\n"), r.dir.read("GAME.DAT"));

  // The symbol [TWICE] is also a label; [F] is defined three times. The warnings stand where pass 3 opens
  // the main file: line 0, with the last line pass 2 read.
  std::string pass3 = r.passOutput().substr(r.passOutput().find("Pass 3 ..."));
  std::string at =
      "\nFile: GAME.ZYN\nLine number: 0\nSET [f] [TWICE]\nPress any key to continue, <Esc> to quit\r";
  EXPECT_NE(std::string::npos, pass3.find("\n\n\rWARNING: [TWICE] -- defined multiple times" + at +
                                          "\n\n\rWARNING: [F] -- defined multiple times" + at +
                                          "\n\n\rWARNING: [F] -- defined multiple times" + at));
  EXPECT_EQ(3, r.warnings(""));

  // The use of [F] counts for its first entry alone, so both repeats are listed. [TWICE] here is
  // the label, since the SET line took the symbol.
  const std::string& out = r.console.output;
  EXPECT_EQ(
      "2 #DEFINEs\n\n"
      "[ONLY] was never referenced\n"
      "[TWICE] was never referenced\n"
      "[F] was never referenced\n"
      "[F] was never referenced\n"
      "[UNUSED] was never referenced\n",
      out.substr(out.rfind("\n2 #DEFINEs") + 1));
}

TEST(LabelReports, NothingToReportWhenEveryNameIsUsedOnce) {
  FirstStageRun r;
  r.dir.write("GAME.ZYN", "#DEFINE [D] x\nROOM [R]\nEND_\nSTART [R] [D]\n");
  ASSERT_EQ(-1, r.run());
  EXPECT_EQ(0, r.warnings(""));
  EXPECT_TRUE(r.console.output.ends_with("\n0 Commands\n1 #DEFINEs\n\n"));
}

}  // namespace
}  // namespace preproc
