#include "preproc/intermediate_files.h"

#include "platform/dos_files.h"

namespace preproc {

std::string withExtension(std::string_view sourceFileName, std::string_view extension) {
  std::size_t leaf = platform::lastComponentStart(sourceFileName);
  std::size_t dot = sourceFileName.find_last_of('.');
  std::string name(
      sourceFileName.substr(0, dot == std::string_view::npos || dot < leaf ? sourceFileName.size() : dot));
  name += '.';
  name += extension;
  return name;
}

std::unique_ptr<platform::OutputFile> createTextFile(std::string_view name) {
  return std::make_unique<platform::OutputFile>(platform::pathForCreate(name));
}

void createIntermediateFiles(IntermediateFiles& files, std::string_view sourceFileName) {
  files.dat = createTextFile(withExtension(sourceFileName, "DAT"));
  files.msg = createTextFile(withExtension(sourceFileName, "MSG"));
  files.cmd = createTextFile(withExtension(sourceFileName, "CMD"));
}

void closeIntermediateFiles(IntermediateFiles& files) {
  for (auto* file : {&files.dat, &files.msg, &files.cmd}) {
    if (*file) (*file)->close();
    file->reset();
  }
}

}  // namespace preproc
