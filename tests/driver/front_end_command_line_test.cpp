/*
 * Checks how the front end turns its arguments into a DOS-style source name, an optional second
 * name and the preprocessor switch. The name rule is tried by itself first, then the reader of the
 * whole command line, which puts its results into a FrontEnd.
 */
#include "driver/front_end_command_line.h"

#include <gtest/gtest.h>

#include "platform/program_exit.h"
#include "platform/scripted_console.h"

namespace driver {
namespace {

TEST(FrontEndCommandLine, NormalisesTheGameNameTheDosWay) {
  struct Case {
    std::string parameter, extension, want;
  };
  // Only the last path part is upper-cased and cut, to eight characters and a three-character
  // extension: other.text becomes OTHER.TEX.
  for (const Case& c : std::vector<Case>{{"mygame", ".ZYN", "MYGAME.ZYN"},
                                         {"VERYLONGNAME", ".ZYN", "VERYLONG.ZYN"},
                                         {"../games/Castle", ".ZYN", "../games/CASTLE.ZYN"},
                                         {"games\\sub\\castle", ".ZYN", "games\\sub\\CASTLE.ZYN"},
                                         {"other.text", "", "OTHER.TEX"},
                                         {"longername.x", "", "LONGERNA.X"}}) {
    SCOPED_TRACE(c.parameter);
    EXPECT_EQ(c.want, normaliseDosName(c.parameter, c.extension));
  }
}

TEST(FrontEndCommandLine, OptionsAndNames) {
  struct Case {
    std::vector<std::string> args;
    std::string source, second;
    bool preprocessor;
  };
  // An option may begin with a slash or a dash and stand before or after the name, and letters
  // after the O do not matter: /OLD works as /O. GAME.X keeps its own extension instead of gaining
  // .ZYN.
  for (const Case& c : std::vector<Case>{{{"game"}, "GAME.ZYN", "", true},
                                         {{"GAME", "/O"}, "GAME.ZYN", "", false},
                                         {{"-o", "GAME"}, "GAME.ZYN", "", false},
                                         {{"GAME", "/OLD"}, "GAME.ZYN", "", false},
                                         {{"GAME", "other"}, "GAME.ZYN", "OTHER", true},
                                         {{"/O", "GAME.X"}, "GAME.X", "", false}}) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    platform::ScriptedConsole console;
    world::SourceCounts counts;
    world::SourceLists lists;
    platform::StagedFiles gameFiles;
    platform::FileLookup files;
    preproc::FrontEnd front(console, counts, lists, gameFiles, files);
    // A value other than the expected one, so the check for [ below can pass only if reading the
    // command line sets it anew.
    front.source.delimiters.labelOpen = '{';
    readFrontEndCommandLine(console, c.args, front);
    EXPECT_EQ(c.source, front.settings.sourceFileName);
    EXPECT_EQ(c.second, front.settings.secondFileName);
    EXPECT_EQ(c.preprocessor, front.settings.preprocessorEnabled);
    EXPECT_EQ('[', front.source.delimiters.labelOpen);
    EXPECT_EQ("", console.output);
  }
}

}  // namespace
}  // namespace driver
