/*
 * Runs the pauses, warnings and fatal errors against a scripted console and compares the exact
 * text they print. A report that ends the program does so by throwing ProgramExit, so the tests
 * can catch the ending and go on to check the output.
 */
#include "platform/reports.h"

#include <gtest/gtest.h>

#include "platform/program_exit.h"
#include "platform/scripted_console.h"

namespace platform {
namespace {

// Gives the code of the ProgramExit thrown by the step, or -1 when the step returns normally, so a
// report that carries on by mistake cannot pass for one that ended with 1.
int exitCodeOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return -1;
}

TEST(Reports, WarningShowsPositionThenPauses) {
  ScriptedConsole console;
  // No key is queued here, yet one read is counted and the report returns instead of ending.
  sourceWarning(console, {"rooms.inc", 12, "NW [NOWHERE]"}, "Unknown [] - [NOWHERE]", {"unknown-label"});
  EXPECT_EQ(
      "\n\n\rWARNING: Unknown [] - [NOWHERE]\nFile: rooms.inc\nLine number: 12\nNW [NOWHERE]\n"
      "Press any key to continue, <Esc> to quit\r",
      console.output);
  EXPECT_EQ(1, console.keysRead);
}

TEST(Reports, EscapeAtAnyPauseEndsWithCodeOne) {
  struct Case {
    const char* name;
    std::function<void(Console&)> report;
    std::string output;
  };
  // What follows the prompt depends on the key: Escape ends the line with \n before the exit,
  // while another key gives \r after a warning and \r\n after commandPause.
  const std::string prompt = "Press any key to continue, <Esc> to quit";
  std::vector<Case> cases = {
      {"pause", [](Console& c) { pausePrompt(c); }, prompt + "\n"},
      {"command", [](Console& c) { commandPause(c); }, prompt + "\n"},
      {"check", [](Console& c) { checkWarning(c, "FLAGS have only been defined for 1 to 255"); },
       "\n\rWARNING: FLAGS have only been defined for 1 to 255\n" + prompt + "\n"},
      {"source",
       [](Console& c) {
         sourceWarning(c, {"G.ZYN", 0, ""}, "x", {});
       },
       "\n\n\rWARNING: x\nFile: G.ZYN\nLine number: 0\n\n" + prompt + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole console;
    console.keys = {Key::Escape};
    EXPECT_EQ(1, exitCodeOf([&] { c.report(console); }));
    EXPECT_EQ(c.output, console.output);
  }
}

TEST(Reports, OtherKeysContinueAndCommandPauseEndsTheLine) {
  ScriptedConsole console;
  console.keys = {Key::Other};
  commandPause(console);
  EXPECT_EQ("Press any key to continue, <Esc> to quit\r\n", console.output);
}

TEST(Reports, FatalFormsEndWithCodeOne) {
  ScriptedConsole console;
  EXPECT_EQ(1, exitCodeOf([&] { fatalError(console, "Too many nested files", "too-many-nested-files"); }));
  EXPECT_EQ(1, exitCodeOf([&] { sourceFatal(console, {"A.ZYN", 3, "FLAG [A"}, "No closing bracket", {}); }));
  // Both reports wrote to the same console, one after the other, and neither shows the pause
  // prompt.
  EXPECT_EQ(
      "\rERROR: Too many nested files\n\rERROR: No closing bracket\nFile: A.ZYN\nLine number: 3\nFLAG [A\n",
      console.output);
}

TEST(Reports, HitReturnReadsAndDiscardsOneLine) {
  ScriptedConsole console;
  console.lines = {"anything typed", "next"};
  hitReturnPrompt(console);
  EXPECT_EQ("\n                    -- Hit <RETURN> to continue --\n", console.output);
  ASSERT_EQ(1u, console.lines.size());
  EXPECT_EQ("next", console.lines.front());
}

}  // namespace
}  // namespace platform
