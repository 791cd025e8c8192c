// The state of the first stage: its settings, the source reader, the counters and lists it fills, the
// label and symbol tables and the intermediate files of pass 3.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/game_lock.h"
#include "preproc/intermediate_files.h"
#include "preproc/label_list.h"
#include "preproc/label_table.h"
#include "preproc/source_reader.h"
#include "world/source_lists.h"

namespace preproc {

struct FrontEndSettings {
  std::string sourceFileName;  // e.g. GAMES/MYGAME.ZYN: directory as written, name normalised
  std::string secondFileName;  // accepted and kept; nothing uses it
  bool preprocessorEnabled = true;
};

struct FrontEnd {
  FrontEnd(platform::Console& console, world::SourceCounts& counts, world::SourceLists& lists,
           platform::StagedFiles& gameFiles, platform::FileLookup& lookup)
      : console(console), source(console), counts(counts), lists(lists), files(lookup), gameFiles(gameFiles) {
    source.fileLookup = &lookup;
  }

  platform::Console& console;
  FrontEndSettings settings;
  SourceReader source;
  world::SourceCounts& counts;
  world::SourceLists& lists;
  std::int16_t messageBase = 0;
  LabelTable labels;        // made by pass 2, used by pass 3, released when the first stage ends
  platform::GameLock lock;  // held from before pass 1 to the end of the compile
  std::vector<LabelDefinition> definedLabels;  // what the labels were, kept when the table is released
  bool labelsListed = false;                   // the first stage has run to its end
  IntermediateFiles files;                     // open during pass 3
  // The files of the finished game, committed by the final writer: .TTL, .INS and .VOC go there.
  platform::StagedFiles& gameFiles;
};

}  // namespace preproc
