// zyndump: shows a finished game as text, as JSON or as a map, and prints the language tables.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "command_listing.h"
#include "dot_output.h"
#include "dump_error.h"
#include "game_files.h"
#include "json_output.h"
#include "language_tables.h"
#include "text_output.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: zyndump [--summary | --json | --map] GameName\n"
    "       zyndump --tables\n"
    "\n"
    "Reads the finished game GameName.DA1 to .DA6 and GameName.D$$ and prints it:\n"
    "  (no option)  everything, for a person: settings, rooms, nouns, creatures, texts, commands\n"
    "  --summary    the counts and settings only\n"
    "  --json       everything as one JSON document\n"
    "  --map        the rooms and exits as a Graphviz DOT graph\n"
    "  --tables     the token and verb tables of the language reference (Markdown)\n";

enum class Mode { Report, Summary, Json, Map, Tables };

int usage(std::ostream& out, int code) {
  out << kUsage;
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  Mode mode = Mode::Report;
  std::vector<std::string_view> names;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return usage(std::cout, 0);
    if (arg == "--summary") {
      mode = Mode::Summary;
    } else if (arg == "--json") {
      mode = Mode::Json;
    } else if (arg == "--map") {
      mode = Mode::Map;
    } else if (arg == "--tables") {
      mode = Mode::Tables;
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
      case Mode::Report:
      case Mode::Tables:
        zyndump::writeReport(std::cout, *game, commands);
        break;
    }
  } catch (const zyndump::DumpError& error) {
    std::cerr << "zyndump: " << error.file << ": " << error.problem << "\n";
    return zyndump::kBadGameExitCode;
  }
  std::cout.flush();
  return std::cout ? 0 : zyndump::kBadGameExitCode;
}
