// The files of the finished game are written under temporary names and renamed into place together, so a
// compile that stops anywhere leaves the previous game's files exactly as they were and no temporary file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_lookup.h"
#include "platform/output_file.h"

namespace platform {

class StagedFiles {
 public:
  StagedFiles() = default;  // looks every name up afresh
  // Looks the names up in the compile's listings, which follow every file it creates, renames and removes.
  explicit StagedFiles(FileLookup& files) : files_(&files) {}
  ~StagedFiles();  // discards what was not committed
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  // Creates the temporary file that will become the file of this (DOS-style) name; a file staged before
  // under the same name is dropped. The commit finds the files also after the current directory changed.
  OutputFile& create(std::string_view finalName);
  // Closes every staged file, then renames each into place, in the order they were created. A final name
  // taken by a directory fails the commit before any file is replaced.
  void commitAll();
  // Removes every temporary file not yet committed.
  void discardAll();

  static constexpr std::string_view kTemporarySuffix = ".zyn-partial";

 private:
  struct Entry {
    std::string finalPath;  // as the reports name it, relative to the directory current at creation
    std::string absoluteFinal;
    std::string absoluteTemporary;
    std::unique_ptr<OutputFile> file;
  };
  void discard(Entry& entry);
  FileLookup* files_ = nullptr;
  std::vector<Entry> entries_;
};

}  // namespace platform
