#include "platform/staged_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos_files.h"
#include "platform/program_exit.h"

namespace platform {

StagedFiles::~StagedFiles() { discardAll(); }

OutputFile& StagedFiles::create(std::string_view finalName) {
  std::string finalPath = pathForCreate(finalName);
  auto file = std::make_unique<OutputFile>(finalPath + std::string(kTemporarySuffix));
  entries_.push_back(Entry{finalPath, std::move(file)});
  return *entries_.back().file;
}

void StagedFiles::commitAll() {
  for (Entry& entry : entries_) entry.file->close();
  // A rename refused halfway would leave the new game's first files beside the old game's last ones. A
  // directory of a final file's name is the refusal that can be foreseen, so it stops the commit before
  // anything is replaced.
  for (const Entry& entry : entries_) {
    struct stat info {};
    if (::stat(entry.finalPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      throwIoFailure("rename", entry.finalPath, EISDIR);
    }
  }
  for (Entry& entry : entries_) {
    if (std::rename(entry.file->path().c_str(), entry.finalPath.c_str()) != 0) {
      throwIoFailure("rename", entry.finalPath, errno);
    }
  }
  entries_.clear();
}

void StagedFiles::discardAll() {
  for (Entry& entry : entries_) {
    std::string path = entry.file->path();
    entry.file.reset();
    ::unlink(path.c_str());
  }
  entries_.clear();
}

}  // namespace platform
