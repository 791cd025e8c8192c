/*
 * Checks a ModeConsole set in front of a scripted console, in three of the four combinations of
 * its two modes. Each case sends the same writes and reads through it and then looks at what
 * reached the inner console: batch leaves the queued key and line unread, silent leaves the output
 * empty.
 */
#include "platform/mode_console.h"

#include <gtest/gtest.h>

#include "platform/scripted_console.h"

namespace {

TEST(ModeConsole, BatchReadsNothingAndSilentShowsNothing) {
  struct Case {
    bool batch;
    bool silent;
  };
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::to_string(c.batch) + std::to_string(c.silent));
    platform::ScriptedConsole inner;
    inner.fromTerminal = true;
    inner.keys.push_back(platform::Key::Escape);
    inner.lines.push_back("typed");
    platform::ModeConsole console(inner, c.batch, c.silent);
    console.write("text\n");
    console.write("more");
    console.writeAndFlush("\b\b 7");
    // The banner's line about the keyboard and the line before a wait for another compile depend on these.
    EXPECT_EQ(!c.batch, console.keysFromTerminal());
    console.writeOut();
    EXPECT_EQ(c.silent ? 0 : 1, inner.writtenOut);
    EXPECT_EQ(c.batch ? platform::Key::Other : platform::Key::Escape, console.readKey());
    EXPECT_EQ(c.batch ? "" : "typed", console.readLine());
    EXPECT_EQ(c.batch ? 0 : 1, inner.keysRead);
    EXPECT_EQ(c.batch ? 0 : 1, inner.linesRead);
    EXPECT_EQ(c.silent ? "" : "text\nmore\b\b 7", inner.output);
    // Holds in the silent case too, where none of the text was passed on to the inner console.
    EXPECT_FALSE(console.atLineStart());
  }
}

}  // namespace
