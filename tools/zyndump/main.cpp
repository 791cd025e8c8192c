// zyndump: shows a finished game as text, as JSON or as a map, and prints the language tables.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "command_listing.h"
#include "dot_output.h"
#include "dump_error.h"
#include "game_files.h"
#include "html_output.h"
#include "json_output.h"
#include "label_names.h"
#include "language_tables.h"
#include "text_output.h"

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

int usage(std::ostream& out, int code) {
  out << kUsage;
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  Mode mode = Mode::Report;
  std::vector<std::string_view> names;
  std::string labelFile;
  bool withStandardMessages = true;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return usage(std::cout, 0);
    if (arg == "--version") {
      std::cout << "zyndump " << ZYN_VERSION << "\n";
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
      if (arg == "--labels" && i + 1 == argc) {
        std::cerr << "zyndump: --labels needs the name of a label file\n";
        return usage(std::cerr, zyndump::kUsageExitCode);
      }
      labelFile = arg == "--labels" ? argv[++i] : arg.substr(std::string_view("--labels=").size());
    } else if (arg.starts_with("--")) {
      std::cerr << "zyndump: unknown option " << arg << "\n";
      return usage(std::cerr, zyndump::kUsageExitCode);
    } else {
      names.push_back(arg);
    }
  }
  if (mode == Mode::Tables) {
    if (!names.empty()) return usage(std::cerr, zyndump::kUsageExitCode);
    zyndump::writeLanguageTables(std::cout);
    return 0;
  }
  if (names.size() != 1) return usage(std::cerr, zyndump::kUsageExitCode);

  try {
    std::unique_ptr<zyndump::GameImage> game = zyndump::readGame(names.front());
    if (!labelFile.empty()) game->labels = zyndump::readLabelNames(labelFile);
    // Decompiled before anything is printed, so a bad data pool never leaves half a report.
    std::vector<zyndump::CommandListing> commands = zyndump::listCommands(*game);
    switch (mode) {
      case Mode::Summary:
        zyndump::writeSummary(std::cout, *game, commands);
        break;
      case Mode::Json:
        zyndump::writeJson(std::cout, *game, commands);
        break;
      case Mode::Map:
        zyndump::writeDot(std::cout, *game);
        break;
      case Mode::Html:
        zyndump::writeHtml(std::cout, *game, commands);
        break;
      case Mode::Report:
      case Mode::Tables:
        zyndump::writeReport(std::cout, *game, commands, withStandardMessages);
        break;
    }
  } catch (const zyndump::DumpError& error) {
    std::cerr << "zyndump: " << error.file << ": " << error.problem << "\n";
    return zyndump::kBadGameExitCode;
  }
  std::cout.flush();
  return std::cout ? 0 : zyndump::kBadGameExitCode;
}
