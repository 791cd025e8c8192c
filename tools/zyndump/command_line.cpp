/*
 * Reads the arguments, loads one finished game and hands it to the writer of the chosen form. The
 * options are gathered first and the game is read only after they have all been accepted, so a
 * usage error touches no file. Output goes to `out`, complaints go to `errors`, and the return
 * value is the exit code.
 */
#include "command_line.h"

#include <string_view>

#include "command_listing.h"
#include "dot_output.h"
#include "dump_error.h"
#include "game_files.h"
#include "html_output.h"
#include "json_output.h"
#include "label_names.h"
#include "language_tables.h"
#include "platform/version.h"
#include "text_output.h"

namespace zyndump {
namespace {

constexpr std::string_view kUsage =
    "Usage: zyndump [--summary | --json | --map | --html] [--labels FILE] [--no-standard] GameName\n"
    "       zyndump --tables\n"
    "       zyndump --help | --version\n"
    "\n"
    "Reads the finished game GameName.DA1 to .DA6 and GameName.D$$ and prints it:\n"
    "  (no option)    everything, for a person: settings, rooms, nouns, creatures, texts, commands\n"
    "  --summary      the counts and settings only\n"
    "  --json         everything as one JSON document\n"
    "  --map          the rooms and exits as a Graphviz DOT graph\n"
    "  --html         everything as one self-contained HTML page, the room map drawn by Graphviz\n"
    "  --labels FILE  the labels of `zynforge --labels=FILE` beside the numbers they name\n"
    "  --no-standard  the text view without the standard messages\n"
    "  --tables       the token and verb tables of the language reference (Markdown)\n"
    "  --help, -h     this text\n"
    "  --version      the version of zyndump\n";

enum class Mode { Report, Summary, Json, Map, Html, Tables };

// Returns the code it is given, so a caller can print the text and leave in one statement: help
// goes to `out` with 0, a mistake to `errors` with kUsageExitCode.
int usage(std::ostream& out, int code) {
  out << kUsage;
  return code;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors) {
  // Each mode option overwrites this, so the last one given wins.
  Mode mode = Mode::Report;
  // The views point into `args`, which outlives them.
  std::vector<std::string_view> names;
  std::string labelFile;
  bool withStandardMessages = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Help and version return at once, so arguments after them are not looked at.
    if (arg == "--help" || arg == "-h") return usage(out, 0);
    if (arg == "--version") {
      out << "zyndump " << platform::kVersion << "\n";
      return 0;
    }
    if (arg == "--summary") {
      mode = Mode::Summary;
    } else if (arg == "--json") {
      mode = Mode::Json;
    } else if (arg == "--map") {
      mode = Mode::Map;
    } else if (arg == "--html") {
      mode = Mode::Html;
    } else if (arg == "--tables") {
      mode = Mode::Tables;
    } else if (arg == "--no-standard") {
      withStandardMessages = false;
    } else if (arg == "--labels" || arg.starts_with("--labels=")) {
      if (arg == "--labels" && i + 1 == args.size()) {
        errors << "zyndump: --labels needs the name of a label file\n";
        return usage(errors, kUsageExitCode);
      }
      // The separate form takes the next argument whatever it looks like and steps over it: in
      // `--labels x.txt GAME`, `x.txt` is the file and the loop goes on with `GAME`.
      labelFile = arg == "--labels" ? args[++i] : arg.substr(std::string_view("--labels=").size());
    } else if (arg.starts_with("--")) {
      errors << "zyndump: unknown option " << arg << "\n";
      return usage(errors, kUsageExitCode);
    } else {
      names.push_back(arg);
    }
  }
  // The tables need no game, so this has to come before the check for exactly one name.
  if (mode == Mode::Tables) {
    if (!names.empty()) return usage(errors, kUsageExitCode);
    writeLanguageTables(out);
    return 0;
  }
  if (names.size() != 1) return usage(errors, kUsageExitCode);

  try {
    std::unique_ptr<GameImage> game = readGame(names.front());
    // The labels are stored in the game, so it has to be read first, and before the writers that
    // get it.
    if (!labelFile.empty()) game->labels = readLabelNames(labelFile);
    // Decompiled before anything is printed, so a bad data pool never leaves half a report.
    std::vector<CommandListing> commands = listCommands(*game);
    switch (mode) {
      case Mode::Summary:
        writeSummary(out, *game, commands);
        break;
      case Mode::Json:
        writeJson(out, *game, commands);
        break;
      case Mode::Map:
        writeDot(out, *game);
        break;
      case Mode::Html:
        writeHtml(out, *game, commands);
        break;
      case Mode::Report:
      // Tables has already returned above; the label only keeps the switch complete.
      case Mode::Tables:
        writeReport(out, *game, commands, withStandardMessages);
        break;
    }
  } catch (const DumpError& error) {
    errors << "zyndump: " << error.file << ": " << error.problem << "\n";
    return kBadGameExitCode;
  }
  // Flushing first brings out a failed write, such as on a full disk, so that the stream's state
  // can decide the exit code.
  out.flush();
  return out ? 0 : kBadGameExitCode;
}

}  // namespace zyndump
