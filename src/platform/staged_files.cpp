#include "platform/staged_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/signal_cleanup.h"

namespace platform {

StagedFiles::~StagedFiles() { discardAll(); }

namespace {

// The first stage stages files beside the source, and the second stage changes into the game's folder
// before the commit, so every rename and removal goes by absolute path.
std::string absolute(const std::string& path) {
  if (path.starts_with('/')) return path;
  std::error_code ignored;
  return (std::filesystem::current_path(ignored) / path).string();
}

}  // namespace

OutputFile& StagedFiles::create(std::string_view finalName) {
  std::string finalPath = pathForCreate(finalName);
  std::string absoluteFinal = absolute(finalPath);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->absoluteFinal == absoluteFinal) {
      discard(*it);
      entries_.erase(it);
      break;
    }
  }
  std::string temporary = finalPath + std::string(kTemporarySuffix);
  std::string absoluteTemporary = absolute(temporary);
  registerTemporaryFile(absoluteTemporary);  // before it exists, so no signal can leave it behind
  std::unique_ptr<OutputFile> file;
  try {
    file = std::make_unique<OutputFile>(temporary);
  } catch (const IoFailure&) {
    unregisterTemporaryFile(absoluteTemporary);
    throw;
  }
  entries_.push_back(Entry{finalPath, absoluteFinal, absoluteTemporary, std::move(file)});
  return *entries_.back().file;
}

void StagedFiles::commitAll() {
  for (Entry& entry : entries_) entry.file->close();
  // A rename refused halfway would leave the new game's first files beside the old game's last ones. A
  // directory of a final file's name is the refusal that can be foreseen, so it stops the commit before
  // anything is replaced.
  for (const Entry& entry : entries_) {
    struct stat info {};
    if (::stat(entry.absoluteFinal.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      throwIoFailure("rename", entry.finalPath, EISDIR);
    }
  }
  for (Entry& entry : entries_) {
    if (std::rename(entry.absoluteTemporary.c_str(), entry.absoluteFinal.c_str()) != 0) {
      throwIoFailure("rename", entry.finalPath, errno);
    }
    unregisterTemporaryFile(entry.absoluteTemporary);
  }
  entries_.clear();
}

void StagedFiles::discard(Entry& entry) {
  entry.file.reset();
  ::unlink(entry.absoluteTemporary.c_str());
  unregisterTemporaryFile(entry.absoluteTemporary);
}

void StagedFiles::discardAll() {
  for (Entry& entry : entries_) discard(entry);
  entries_.clear();
}

}  // namespace platform
