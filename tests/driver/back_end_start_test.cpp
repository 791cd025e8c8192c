/*
 * Runs the back end's start-up in a temporary directory against a scripted console and checks what
 * it leaves behind: the derived file names, the current directory, the batch file and the console
 * text. The start helper turns a thrown stop into its exit code, so runs that go on and runs that
 * stop are compared in the same way. A case lays out its files first, then makes that directory
 * the current one, and only then runs the start-up, which looks for the game from there.
 */
#include "driver/back_end_start.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"

namespace driver {
namespace {

namespace fs = std::filesystem;
using testing_support::CurrentDir;
using testing_support::TempDir;

const std::string kUsage =
    "\nCommand format: FORGE filename\n (where \"filename\" is 1..8 characters; do not specify any file "
    "extension.)\n\n";
const std::string kNoData =
    "\nData file not present on default drive.\nYou must specify a data file name on the DOS command line.\n"
    " (i.e. \"FORGE VELMORA\")\nProgram terminated.\n";

// Runs the start-up in the directory; gives the exit code of a stop, or -1 when it returned.
int start(const std::vector<std::string>& args, platform::ScriptedConsole& console,
          platform::GameFileNames& names) {
  try {
    platform::FileLookup files;
    startBackEnd(console, files, args, names);
  } catch (const platform::ProgramExit& exit) {
    return exit.code;
  }
  // No expected stop has this value: they end with 0 or 1.
  return -1;
}

TEST(BackEndStart, DerivesTheNamesEntersTheDirectoryAndWritesTheBatchFile) {
  struct Case {
    std::vector<std::string> args;
    std::string directory, game;
  };
  // The name is the first argument that is not an option, cut off after the last slash or
  // backslash, upper-cased and held to eight characters. VeryLongName gives VERYLONG, and
  // games/Sub\mygame gives MYGAME in games/Sub, whose letters keep their case.
  for (const auto& c : std::initializer_list<Case>{{{"mygame"}, "", "MYGAME"},
                                                   {{"MyGame", "/O"}, "", "MYGAME"},
                                                   {{"games/Sub\\mygame"}, "games/Sub", "MYGAME"},
                                                   {{"/b", "games/Sub/mygame"}, "games/Sub", "MYGAME"},
                                                   {{"games/Sub/mygame", "/B"}, "games/Sub", "MYGAME"},
                                                   {{"mygame", "other", "/O"}, "", "MYGAME"},
                                                   {{"VeryLongName"}, "", "VERYLONG"}}) {
    SCOPED_TRACE(c.args.front());
    TempDir dir;
    dir.write((fs::path(c.directory) / (c.game + ".DAT")).string(), "ROOM 2\r\n");
    CurrentDir current(dir.path());
    platform::ScriptedConsole console;
    platform::GameFileNames names;
    EXPECT_EQ(-1, start(c.args, console, names));
    EXPECT_EQ("", console.output);
    // Both sides must be resolved paths, because the temporary directory may be reached through a
    // symbolic link.
    EXPECT_EQ(fs::canonical(dir.path() / c.directory), fs::current_path());
    EXPECT_EQ(c.game, names.gameName);
    EXPECT_EQ(c.game + ".BAT", names.batFileName);
    EXPECT_EQ(c.game + ".DAT", names.datFileName);
    EXPECT_EQ(c.game + ".MSG", names.msgFileName);
    EXPECT_EQ(c.game + ".STD", names.stdFileName);
    EXPECT_EQ(c.game + ".D$$", names.textFileName);
    EXPECT_EQ(c.game + ".CMD", names.cmdFileName);
    EXPECT_EQ("ZYNPLAY " + c.game + "\r\nMODE CO80\r\n",
              dir.read((fs::path(c.directory) / (c.game + ".BAT")).string()));
  }
}

TEST(BackEndStart, AnExistingBatchFileIsNeverChanged) {
  TempDir dir;
  dir.write("MYGAME.DAT", "");
  dir.write("mygame.bat", "ZYNPLAY MYGAME /FAST\r\n");
  CurrentDir current(dir.path());
  platform::ScriptedConsole console;
  platform::GameFileNames names;
  EXPECT_EQ(-1, start({"MYGAME"}, console, names));
  EXPECT_EQ("ZYNPLAY MYGAME /FAST\r\n", dir.read("mygame.bat"));
  // A file under the lower-case name has to count as the batch file; the check above would still
  // pass if a second one were written beside it.
  EXPECT_FALSE(dir.exists("MYGAME.BAT"));
}

TEST(BackEndStart, Stops) {
  struct Case {
    std::vector<std::string> args;
    std::string output;
    int code;
    std::string batchFile;  // the batch file written before the stop, if any
  };
  // The batch file comes before the search for the data file, so a name without data still leaves
  // one. A dash does not mark an option here: -O is itself taken as the game name.
  for (const auto& c : std::initializer_list<Case>{
           {{}, kUsage, 1, ""},
           {{"?"}, kUsage, 0, ""},
           {{"help"}, kUsage, 0, ""},
           {{"games/"}, kUsage, 1, ""},
           {{"nodata"}, kNoData, 1, "NODATA.BAT"},
           {{"-O", "MYGAME"}, kNoData, 1, "-O.BAT"},
           {{"/xMYGAME"}, kNoData, 1, ""},  // an option: no further separator
           {{"/no-such-zyn-folder/MYGAME"}, "Cannot find directory: /no-such-zyn-folder\n", 1, ""},
           {{"/B"}, kNoData, 1, ""},
           {{"missing/MYGAME"}, "Cannot find directory: missing\n", 1, ""},
           {{"games\\missing\\MYGAME"}, "Cannot find directory: games\\missing\n", 1, ""}}) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
    TempDir dir;
    dir.write("games/MYGAME.DAT", "");
    // With this data file present, dropping a missing directory from the name would let the
    // start-up go on instead of stopping.
    dir.write("MYGAME.DAT", "");
    CurrentDir current(dir.path());
    platform::ScriptedConsole console;
    platform::GameFileNames names;
    EXPECT_EQ(c.code, start(c.args, console, names));
    EXPECT_EQ(c.output, console.output);
    EXPECT_EQ(fs::canonical(dir.path()), fs::current_path());
    // The two data files are the base; counting below games as well catches a batch file written
    // in the wrong place.
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) files += entry.is_regular_file();
    EXPECT_EQ(c.batchFile.empty() ? 2u : 3u, files);
    if (!c.batchFile.empty()) {
      EXPECT_TRUE(dir.exists(c.batchFile));
    }
  }
}

}  // namespace
}  // namespace driver
