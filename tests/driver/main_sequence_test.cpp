/*
 * Checks the beep as a sequence of sound events, then through TerminalSound, where tones become
 * bell characters.
 */
#include "driver/main_sequence.h"

#include <gtest/gtest.h>

#include "platform/scripted_console.h"
#include "platform/sound.h"

namespace driver {
namespace {

TEST(Beep, TwoTonesOfTwoSecondsEach) {
  platform::RecordingSound sound;
  beep(sound);
  EXPECT_EQ((std::vector<std::string>{"tone 220", "wait 2000", "tone 1220", "wait 2000", "stop"}),
            sound.events);
}

TEST(Beep, ATerminalRingsItsBellAndWaitsOnlyWithAPersonAtIt) {
  struct Case {
    bool outputIsTerminal, waitsWanted;
    std::string bells;
    int waited;
  };
  // Two tones give two bells and 2 x 2000 = 4000 ms of waiting, if waits are wanted.
  for (const Case& c :
       std::vector<Case>{{true, true, "\a\a", 4000}, {true, false, "\a\a", 0}, {false, false, "", 0}}) {
    SCOPED_TRACE(testing::Message() << c.outputIsTerminal << c.waitsWanted);
    platform::ScriptedConsole console;
    int waited = 0;
    // The callback only adds up the milliseconds, so the test itself never sleeps.
    platform::TerminalSound sound(console, c.outputIsTerminal, c.waitsWanted, [&](int ms) { waited += ms; });
    beep(sound);
    EXPECT_EQ(c.bells, console.output);
    EXPECT_EQ(c.waited, waited);
  }
}

}  // namespace
}  // namespace driver
