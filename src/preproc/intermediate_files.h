// The files that pass 3 sorts the source into, named after the main source file: .DAT, .MSG and .CMD for
// the second stage, and the raw .TTL, .INS and .VOC sections for the run-time.
#pragma once

#include <string>
#include <string_view>

#include "platform/output_file.h"
#include "platform/staged_files.h"

namespace preproc {

// .DAT, .MSG and .CMD are written under temporary names and take their own names only when pass 3 ends:
// a stop in the first stage leaves the intermediate files of an earlier compile as they were, so /O never
// compiles a cut-off first stage.
struct IntermediateFiles {
  IntermediateFiles() = default;
  explicit IntermediateFiles(platform::FileLookup& lookup) : staged(lookup) {}

  platform::StagedFiles staged;
  platform::OutputFile* dat = nullptr;
  platform::OutputFile* msg = nullptr;
  platform::OutputFile* cmd = nullptr;
};

// The source file name with its extension replaced (or added): GAMES/MYGAME.ZYN gives GAMES/MYGAME.DAT.
std::string withExtension(std::string_view sourceFileName, std::string_view extension);

void createIntermediateFiles(IntermediateFiles& files, std::string_view sourceFileName);
// Closes the three files and gives them their names.
void commitIntermediateFiles(IntermediateFiles& files);

}  // namespace preproc
