// Everything one compile owns: the platform it talks to and the state of every subsystem. One object per
// run (large: allocate it on the heap); each step takes the parts it needs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/command_store.h"
#include "driver/own_options.h"
#include "parser/parser_state.h"
#include "platform/console.h"
#include "platform/diagnostic_log.h"
#include "platform/disk_space.h"
#include "platform/file_lookup.h"
#include "platform/game_files.h"
#include "platform/line_progress.h"
#include "platform/line_reader.h"
#include "platform/sound.h"
#include "platform/staged_files.h"
#include "platform/version.h"
#include "preproc/front_end.h"
#include "text/text_store.h"
#include "world/number_checks.h"
#include "world/source_lists.h"
#include "world/world_tables.h"

namespace driver {

inline constexpr std::string_view kVersionText = platform::kEdition;

struct Compilation {
  Compilation(platform::Console& console, platform::Sound& sound, platform::DiskSpace& disk,
              std::vector<std::string> args)
      : console(console),
        sound(sound),
        disk(disk),
        args(std::move(args)),
        staged(files),
        front(console, counts, lists, staged, files),
        progress(console) {
    console.setDiagnosticLog(&diagnostics);
    diagnostics.setFileLookup(&files);
  }
  ~Compilation() { console.setDiagnosticLog(nullptr); }
  Compilation(const Compilation&) = delete;
  Compilation& operator=(const Compilation&) = delete;

  platform::Console& console;
  platform::Sound& sound;
  platform::DiskSpace& disk;
  std::vector<std::string> args;  // the command-line parameters, without the program name
  OwnOptions options;
  // Every warning, stop and lint of the compile, whatever the console shows of them.
  platform::DiagnosticLog diagnostics;
  // What the options of our own write, apart from the console: standard output and standard error.
  std::string ownOutput;
  std::string ownErrors;
  bool gameWritten = false;  // the final files are in place

  world::SourceCounts counts;
  world::SourceLists lists;
  // Where every file of the compile is looked for and created: each folder listed once, the current
  // directory taken once. Before everything that looks for files.
  platform::FileLookup files;
  platform::StagedFiles staged;  // the files of the finished game until they are complete
  preproc::FrontEnd front;

  platform::GameFileNames names;
  world::CheckLimits checks;
  text::TextStore text;
  // The .DAT file is opened with the message files and read to its end by its own reader; the two count
  // their lines on one progress display.
  platform::LineProgress progress;
  std::unique_ptr<platform::LineReader> dat;
  // The second stage's tables, made when it starts: by then the first stage has given back memory that they
  // can reuse, and fresh memory is what a short run pays most for.
  std::unique_ptr<world::WorldTables> world;
  std::unique_ptr<commands::CommandStore> commands;
  parser::ParserState parser;
};

}  // namespace driver
