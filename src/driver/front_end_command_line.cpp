/*
 * Turns the arguments into the front end's settings: options are told from names, and names are
 * brought into DOS form by normaliseDosName. Refused input ends in an exception, so
 * readFrontEndCommandLine returns only with a source name set. That name also supplies the folder
 * of the game.
 */
#include "driver/front_end_command_line.h"

#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/reports.h"

namespace driver {
namespace {

constexpr std::size_t kParameterLength = 127;
constexpr std::size_t kFileNameLength = 80;

// Leaves by exception, not by exit, so that runCompiler can still discard the staged files and
// turn it into the exit code.
[[noreturn]] void invalidOptions(platform::Console& console) {
  console.write(
      "Fatal error: Invalid command line options\n\n"
      "Usage should be: ZYNFORGE InFile \n\n"
      "  An extension of .ZYN is assumed for InFile.\n\n");
  throw platform::ProgramExit{1};
}

[[noreturn]] void invalidFile(platform::Console& console) {
  console.write(
      "Fatal error: Invalid file specification\n\n"
      "Usage should be: ZYNFORGE GameName (Without any extension)\n\n"
      "An extension of .ZYN is assumed for the Input File.\n\n");
  throw platform::ProgramExit{1};
}

std::string_view lastComponent(std::string_view name) {
  return name.substr(platform::lastComponentStart(name));
}

}  // namespace

std::string normaliseDosName(std::string_view parameter, std::string_view defaultExtension) {
  std::size_t split = platform::lastComponentStart(parameter);
  std::string_view leaf = parameter.substr(split);
  std::size_t dot = leaf.find('.');
  // Split at the first dot of the last component; without one, the minimum is 8. With ".ZYN" as
  // default, "games/adventure.zynx" becomes "games/ADVENTUR.ZYN" and "castle" becomes
  // "CASTLE.ZYN". A name ending in its dot counts as having an extension, an empty one, and gets
  // no default.
  std::string name(leaf.substr(0, std::min<std::size_t>(dot, 8)));
  if (dot == std::string_view::npos) {
    name += defaultExtension;
  } else {
    name += ".";
    name += leaf.substr(dot + 1, 3);
  }
  // Name, dot and a typed extension come to 12 characters at most, so this cut can matter only for
  // a long default extension. The directory part is put back uncut and in its own case.
  name = platform::asciiUpper(name).substr(0, kFileNameLength);
  return std::string(parameter.substr(0, split)) + name;
}

void readFrontEndCommandLine(platform::Console& console, const std::vector<std::string>& args,
                             preproc::FrontEnd& front) {
  preproc::FrontEndSettings& settings = front.settings;
  // Both are reset first, so nothing from an earlier call survives into this one.
  settings = preproc::FrontEndSettings{};
  front.source.delimiters = preproc::Delimiters{};
  for (const std::string& fullParameter : args) {
    std::string parameter = fullParameter.substr(0, kParameterLength);
    // A slash may also begin a full path, so it marks an option only when the parameter is not an
    // absolute path.
    bool option =
        parameter.starts_with('-') || (parameter.starts_with('/') && !platform::isAbsolutePath(parameter));
    if (option) {
      // Only the letter after the sign is looked at, in either case.
      if (parameter.size() >= 2 && (parameter[1] == 'O' || parameter[1] == 'o')) {
        settings.preprocessorEnabled = false;
      } else {
        invalidOptions(console);
      }
    } else if (settings.sourceFileName.empty()) {
      if (lastComponent(args.front().substr(0, kParameterLength)).find('.') != std::string_view::npos) {
        invalidFile(console);
      }
      settings.sourceFileName = normaliseDosName(parameter, ".ZYN");
    } else if (settings.secondFileName.empty()) {
      settings.secondFileName = normaliseDosName(parameter, "");
    } else {
      platform::fatalError(console, "Too many filenames specified", "too-many-filenames");
    }
  }
  // Tested after the loop because options may stand before the name; no arguments at all, or
  // options alone, end here.
  if (settings.sourceFileName.empty()) invalidOptions(console);
  front.source.sourceFileName = settings.sourceFileName;
  // Everything before the last component, its separator included: "games/CASTLE.ZYN" gives
  // "games/", and a bare name gives an empty folder.
  front.source.gameFolder =
      settings.sourceFileName.substr(0, platform::lastComponentStart(settings.sourceFileName));
}

}  // namespace driver
