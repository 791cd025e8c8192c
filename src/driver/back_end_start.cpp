#include "driver/back_end_start.h"

#include "platform/dos_files.h"
#include "platform/output_file.h"
#include "platform/program_exit.h"
#include "platform/reports.h"
#include "platform/staged_files.h"
#include "text/text_utils.h"

namespace driver {
namespace {

constexpr std::size_t kGameNameLength = 8;  // the first stage cuts the name the DOS way; both must agree

// A parameter as the start-up compares it with "?", "HELP" and "/B".
std::string asParameter(const std::string& argument) {
  return text::trimmedUpper(text::cut(argument, text::kWordLength));
}

[[noreturn]] void printUsage(platform::Console& console, int exitCode) {
  if (exitCode != 0) platform::logWithoutPosition(console, "no-game-name", "Command format: FORGE filename");
  console.write(
      "\n"
      "Command format: FORGE filename\n"
      " (where \"filename\" is 1..8 characters; do not specify any file extension.)\n"
      "\n");
  throw platform::ProgramExit{exitCode};
}

[[noreturn]] void dataFileMissing(platform::Console& console) {
  platform::logWithoutPosition(console, "data-file-missing", "Data file not present on default drive.");
  console.write(
      "\n"
      "Data file not present on default drive.\n"
      "You must specify a data file name on the DOS command line.\n"
      " (i.e. \"FORGE VELMORA\")\n"
      "Program terminated.\n");
  throw platform::ProgramExit{1};
}

// The directory part as written (the separator that ends it dropped) becomes the current directory.
void enterDirectory(platform::Console& console, platform::FileLookup& files, std::string_view directoryPart) {
  std::string directory(directoryPart.substr(0, directoryPart.size() - 1));
  std::string path = directory.empty() ? "/" : platform::toOsPath(directory);  // "\GAME" is in the root
  if (!files.changeDirectory(path)) {
    platform::logWithoutPosition(console, "directory-not-found", "Cannot find directory: " + directory);
    console.write("Cannot find directory: ");
    console.write(directory);
    console.write("\n");
    throw platform::ProgramExit{1};
  }
}

// Written under a temporary name and renamed when whole: a batch file cut short by a full disk would
// otherwise stay, since no later compile rewrites an existing one.
void writeBatchFile(platform::FileLookup& files, const platform::GameFileNames& names) {
  platform::StagedFiles staged(files);
  platform::OutputFile& bat = staged.create(names.batFileName);
  bat.writeLine("ZYNPLAY " + names.gameName);
  bat.writeLine("MODE CO80");  // the run-time leaves the screen in another mode
  staged.commitAll();
}

void useGame(platform::Console& console, platform::FileLookup& files, const std::string& parameter,
             platform::GameFileNames& names) {
  // The front end takes a parameter beginning with "/" for an option, so it names no game or directory,
  // unless it is an absolute path.
  if (parameter.starts_with('/') && !platform::isAbsolutePath(parameter)) dataFileMissing(console);
  std::size_t split = platform::lastComponentStart(parameter);
  std::string game =
      text::trimmedUpper(text::cut(std::string_view(parameter).substr(split), text::kWordLength));
  game = text::cut(game, kGameNameLength);
  if (game.empty()) printUsage(console, 1);
  if (split > 0) enterDirectory(console, files, std::string_view(parameter).substr(0, split));

  names.directory = parameter.substr(0, split);
  names.gameName = game;
  names.batFileName = game + ".BAT";
  names.datFileName = game + ".DAT";
  names.msgFileName = game + ".MSG";
  names.stdFileName = game + ".STD";
  names.textFileName = game + ".D$$";
  names.cmdFileName = game + ".CMD";

  // an author's own batch file stays
  if (!text::cutFileNameExists(files, names.batFileName)) writeBatchFile(files, names);
  if (!text::cutFileNameExists(files, names.datFileName)) dataFileMissing(console);
}

}  // namespace

void startBackEnd(platform::Console& console, platform::FileLookup& files,
                  const std::vector<std::string>& args, platform::GameFileNames& names) {
  if (args.empty()) printUsage(console, 1);  // nothing compiled: a failure
  if (args.size() == 1) {
    std::string first = asParameter(args[0]);
    if (first == "?" || first == "HELP") printUsage(console, 0);
    useGame(console, files, args[0], names);
  } else if (args.size() == 2 && asParameter(args[0]) == "/B") {
    // "/B" asks for cursor positioning through the BIOS, which has no counterpart here.
    useGame(console, files, args[1], names);
  } else {
    useGame(console, files, args[0], names);  // any other parameters are the first stage's business
  }
}

}  // namespace driver
