// The files that pass 3 sorts the source into, named after the main source file: .DAT, .MSG and .CMD for
// the second stage, and the raw .TTL, .INS and .VOC sections for the run-time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/output_file.h"

namespace preproc {

struct IntermediateFiles {
  std::unique_ptr<platform::OutputFile> dat;
  std::unique_ptr<platform::OutputFile> msg;
  std::unique_ptr<platform::OutputFile> cmd;
};

// The source file name with its extension replaced (or added): GAMES/MYGAME.ZYN gives GAMES/MYGAME.DAT.
std::string withExtension(std::string_view sourceFileName, std::string_view extension);

// Creates (or empties) the file of that DOS-style name, reusing an existing name of another letter case.
std::unique_ptr<platform::OutputFile> createTextFile(std::string_view name);

void createIntermediateFiles(IntermediateFiles& files, std::string_view sourceFileName);
void closeIntermediateFiles(IntermediateFiles& files);

}  // namespace preproc
