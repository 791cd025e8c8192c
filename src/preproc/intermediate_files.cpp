/*
 * Names the intermediate files after the source file, creates them as staged files and commits
 * them together.
 */
#include "preproc/intermediate_files.h"

#include "platform/dos_files.h"

namespace preproc {

std::string withExtension(std::string_view sourceFileName, std::string_view extension) {
  std::size_t leaf = platform::lastComponentStart(sourceFileName);
  // A dot before the last path component belongs to a directory: GAMES.V1/MYGAME keeps its whole
  // name and gives GAMES.V1/MYGAME.DAT.
  std::size_t dot = sourceFileName.find_last_of('.');
  std::string name(
      sourceFileName.substr(0, dot == std::string_view::npos || dot < leaf ? sourceFileName.size() : dot));
  name += '.';
  name += extension;
  return name;
}

void createIntermediateFiles(IntermediateFiles& files, std::string_view sourceFileName) {
  files.dat = &files.staged.create(withExtension(sourceFileName, "DAT"));
  files.msg = &files.staged.create(withExtension(sourceFileName, "MSG"));
  files.cmd = &files.staged.create(withExtension(sourceFileName, "CMD"));
}

void commitIntermediateFiles(IntermediateFiles& files) {
  // The pointers refer to files that the staged set handed out, so they are dropped before the
  // commit.
  files.dat = files.msg = files.cmd = nullptr;
  files.staged.commitAll();
}

}  // namespace preproc
