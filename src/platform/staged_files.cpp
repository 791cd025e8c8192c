#include "platform/staged_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/program_exit.h"
#include "platform/signal_cleanup.h"

namespace platform {

StagedFiles::~StagedFiles() { discardAll(); }

OutputFile& StagedFiles::create(std::string_view finalName) {
  FileLookup fresh;
  FileLookup& files = files_ != nullptr ? *files_ : fresh;
  std::string finalPath = files.pathForCreate(finalName);
  // The first stage stages files beside the source, and the second stage changes into the game's folder
  // before the commit, so every rename and removal goes by absolute path.
  std::string absoluteFinal = files.absolute(finalPath);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->absoluteFinal == absoluteFinal) {
      discard(*it);
      entries_.erase(it);
      break;
    }
  }
  std::string temporary = finalPath + std::string(kTemporarySuffix);
  std::string absoluteTemporary = files.absolute(temporary);
  registerTemporaryFile(absoluteTemporary);  // before it exists, so no signal can leave it behind
  std::unique_ptr<OutputFile> file;
  try {
    file = std::make_unique<OutputFile>(temporary);
  } catch (const IoFailure&) {
    unregisterTemporaryFile(absoluteTemporary);
    throw;
  }
  files.noteCreated(absoluteTemporary);
  entries_.push_back(Entry{finalPath, absoluteFinal, absoluteTemporary, std::move(file)});
  return *entries_.back().file;
}

void StagedFiles::commitAll() {
  for (Entry& entry : entries_) entry.file->close();
  // A rename refused halfway would leave the new game's first files beside the old game's last ones. A
  // directory of a final file's name is the refusal that can be foreseen, so it stops the commit before
  // anything is replaced. It is asked of the system, not of a kept listing: it must hold for the renames.
  FileLookup fresh;
  std::vector<std::string_view> finals;
  for (const Entry& entry : entries_) finals.push_back(entry.absoluteFinal);
  if (auto directory = (files_ != nullptr ? *files_ : fresh).firstDirectory(finals)) {
    throwIoFailure("rename", entries_[*directory].finalPath, EISDIR);
  }
  for (Entry& entry : entries_) {
    if (std::rename(entry.absoluteTemporary.c_str(), entry.absoluteFinal.c_str()) != 0) {
      throwIoFailure("rename", entry.finalPath, errno);
    }
    unregisterTemporaryFile(entry.absoluteTemporary);
    if (files_ != nullptr) files_->noteRenamed(entry.absoluteTemporary, entry.absoluteFinal);
  }
  entries_.clear();
}

void StagedFiles::discard(Entry& entry) {
  entry.file.reset();
  ::unlink(entry.absoluteTemporary.c_str());
  unregisterTemporaryFile(entry.absoluteTemporary);
  if (files_ != nullptr) files_->noteRemoved(entry.absoluteTemporary);
}

void StagedFiles::discardAll() {
  for (Entry& entry : entries_) discard(entry);
  entries_.clear();
}

}  // namespace platform
