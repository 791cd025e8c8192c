/*
 * Takes the options that begin with two hyphens out of the argument list and records them in an
 * OwnOptions, leaving the other arguments in their order for the game's own command line. Nothing
 * is printed here: an option that cannot be read is kept in refused for the caller to answer. What
 * one option implies for others is settled after all have been read, so their order does not
 * matter.
 */
#include "driver/own_options.h"

#include <filesystem>

#include "platform/version.h"

namespace driver {
namespace {

// Nothing ties this text to readOption, so an option added or changed there must be changed here
// by hand.
constexpr std::string_view kUsage =
    "Usage: zynforge [options] GameName [Other] [/O]\n"
    "       zynforge ? | HELP\n"
    "\n"
    "Compiles GameName.ZYN and its include files into the files of a ready-to-play game. /O compiles the\n"
    "existing GameName.DAT, .MSG and .CMD instead. Options may stand before or after the game name.\n"
    "\n"
    "Options:\n"
    "  --help               this text\n"
    "  --version            the program's name and version\n"
    "  --batch              never wait for a key or a line, and never pause for the beep\n"
    "  --diagnostics=gcc    also write every warning and error to standard error as FILE:LINE:COLUMN lines\n"
    "  --diagnostics=json   the same as JSON Lines, one object a line\n"
    "  --quiet              only one closing line on standard output; implies --batch and --diagnostics=gcc\n"
    "  --strict             any warning, dropped command or lint fails the compile; the game is not written\n"
    "  --lint               checks of our own for mistakes the language accepts silently\n"
    "  --labels=FILE        write every label with its kind, number, file and line to FILE (TSV)\n";

// Sets value only when it returns true. For "--labels", "--labels=out.tsv" gives "out.tsv", while
// "--labels" alone and "--labelsfile=x" give false. "--labels=" gives true with an empty value,
// which the caller must judge. The length test comes before the index, so the character read
// exists.
bool takeValue(std::string_view argument, std::string_view name, std::string_view& value) {
  if (!argument.starts_with(name) || argument.size() <= name.size() || argument[name.size()] != '=') {
    return false;
  }
  value = argument.substr(name.size() + 1);
  return true;
}

void readOption(OwnOptions& options, std::string_view argument) {
  std::string_view value;
  if (argument == "--help") {
    options.help = true;
  } else if (argument == "--version") {
    options.version = true;
  } else if (argument == "--batch") {
    options.batch = true;
  } else if (argument == "--quiet") {
    options.quiet = true;
  } else if (argument == "--strict") {
    options.strict = true;
  } else if (argument == "--lint") {
    // The value is part of the condition, so "--diagnostics=xml" falls through to the last branch
    // and is refused like an unknown option. When the option is repeated, the last valid value
    // holds.
    options.lint = true;
  } else if (takeValue(argument, "--diagnostics", value) && (value == "gcc" || value == "json")) {
    options.format = value == "gcc" ? DiagnosticsFormat::Gcc : DiagnosticsFormat::Json;
  } else if (takeValue(argument, "--labels", value) && !value.empty()) {
    // Made absolute at once, so a later change of working directory cannot move the file.
    options.labelsFile = std::filesystem::absolute(std::filesystem::path(value)).string();
  } else if (options.refused.empty()) {
    // Only the first refused option is kept; later ones do not replace it.
    options.refused = argument;
  }
}

}  // namespace

OwnOptions takeOwnOptions(std::vector<std::string>& args) {
  OwnOptions options;
  std::vector<std::string> rest;
  for (std::string& argument : args) {
    // Arguments with a single hyphen or a slash, such as /O, are not touched here and stay in the
    // list.
    if (argument.starts_with("--")) {
      readOption(options, argument);
    } else {
      rest.push_back(std::move(argument));
    }
  }
  // The strings were moved from one by one, so the old list must be replaced before anyone reads
  // it.
  args = std::move(rest);
  if (options.quiet) {
    options.batch = true;
    // Fills in a format only when none was chosen: --quiet with --diagnostics=json keeps JSON,
    // whichever comes first.
    if (options.format == DiagnosticsFormat::None) options.format = DiagnosticsFormat::Gcc;
  }
  return options;
}

std::string versionLine() { return "zynforge " + std::string(platform::kVersion); }

std::string_view usageText() { return kUsage; }

}  // namespace driver
