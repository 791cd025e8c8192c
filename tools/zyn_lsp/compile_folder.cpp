#include "compile_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

namespace lsp {
namespace {

namespace fs = std::filesystem;

std::int64_t nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + static_cast<std::int64_t>(t.tv_nsec);
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The folders above `path` that lie inside `folder`, outermost first.
std::vector<std::string> foldersInside(const std::string& folder, const std::string& path) {
  std::vector<std::string> found;
  for (std::size_t slash = path.find('/', folder.size() + 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    found.push_back(path.substr(0, slash));
  }
  return found;
}

// The folders of this program's servers are named "zyn-lsp-<process id>-<six characters>".
constexpr std::string_view kFolderPrefix = "zyn-lsp-";

// The process id in a folder name of a server, or 0 when the name is not one.
pid_t serverOf(std::string_view name) {
  if (!name.starts_with(kFolderPrefix)) return 0;
  name.remove_prefix(kFolderPrefix.size());
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != 6) return 0;
  pid_t pid = 0;
  for (char c : name.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 99999999) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// A server stopped by a signal leaves its folder behind (a handler cannot remove a tree of files safely):
// the next server removes the folders of servers that have ended. A folder whose server still runs, or
// may (its process cannot be asked), stays.
void removeFoldersOfEndedServers(const std::string& root) {
  std::vector<std::string> ended;
  if (DIR* listing = opendir(root.c_str())) {
    while (const dirent* entry = readdir(listing)) {
      const pid_t pid = serverOf(entry->d_name);
      if (pid != 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH)
        ended.emplace_back(entry->d_name);
    }
    closedir(listing);
  }
  std::error_code ignored;
  for (const std::string& name : ended) fs::remove_all(root + "/" + name, ignored);
}

// A root may be reached by a link (/dev/shm is one on some systems).
bool isWritableDirectory(const char* path) {
  struct stat info {};
  return path != nullptr && *path != '\0' && stat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
         access(path, W_OK | X_OK) == 0;
}

}  // namespace

std::string compileRoot(const char* tmpdir, const char* runtimeDirectory) {
  if (tmpdir != nullptr && *tmpdir != '\0') return tmpdir;
  for (const char* inMemory : {runtimeDirectory, "/dev/shm"}) {
    if (isWritableDirectory(inMemory)) return inMemory;
  }
  return "/tmp";
}

std::string compileRoot() { return compileRoot(std::getenv("TMPDIR"), std::getenv("XDG_RUNTIME_DIR")); }

CompileFolder::~CompileFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

bool CompileFolder::make() {
  written_.clear();
  if (!swept_) {
    removeFoldersOfEndedServers(root_);
    swept_ = true;
  }
  std::string pattern = root_ + "/" + std::string(kFolderPrefix) + std::to_string(getpid()) + "-XXXXXX";
  path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  // As the current folder names it when a compile runs inside (the root may be reached by a link).
  if (char* real = path_.empty() ? nullptr : realpath(path_.c_str(), nullptr)) {
    path_ = real;
    std::free(real);
  }
  return !path_.empty();
}

bool CompileFolder::unchanged(const std::string& path, const Written& written) const {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == written.device &&
         info.st_ino == written.inode && info.st_size == written.size &&
         nanoseconds(info.st_mtim) == written.modified;
}

// Everything below `directory` that is not one of `files` as it was written, and no folder on the way to
// one, is removed.
void CompileFolder::removeOthers(const std::string& directory,
                                 const std::map<std::string, std::string_view>& files,
                                 std::set<std::string>& kept) {
  std::vector<std::string> names;
  if (DIR* listing = opendir(directory.c_str())) {
    while (const dirent* entry = readdir(listing)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(listing);
  }
  std::error_code ignored;
  for (const std::string& name : names) {
    const std::string path = directory + "/" + name;
    auto written = written_.find(path);
    if (written != written_.end()) {
      if (files.count(path) != 0 && unchanged(path, written->second)) {
        kept.insert(path);
        continue;
      }
      written_.erase(written);
    } else if (isDirectory(path)) {
      const std::string inside = path + "/";
      auto next = files.lower_bound(inside);
      if (next != files.end() && next->first.compare(0, inside.size(), inside) == 0) {
        removeOthers(path, files, kept);
        continue;
      }
    }
    fs::remove_all(path, ignored);
  }
}

bool CompileFolder::holdOnly(const std::map<std::string, std::string_view>& files) {
  if (path_.empty() || !isDirectory(path_)) {
    if (!make()) return false;
  }
  std::map<std::string, std::string_view> placed;
  for (const auto& [name, text] : files) placed.emplace(path_ + "/" + name, text);
  std::set<std::string> kept;
  removeOthers(path_, placed, kept);
  for (const auto& [path, text] : placed) {
    if (kept.count(path) != 0 && written_[path].text == text) continue;
    for (const std::string& folder : foldersInside(path_, path)) {
      if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) break;
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) continue;
    const bool complete = writeAll(fd, text);
    struct stat info {};
    const bool known = fstat(fd, &info) == 0;
    close(fd);
    if (!complete || !known) {
      written_.erase(path);
      continue;
    }
    Written& entry = written_[path];
    entry.text.assign(text);
    entry.device = info.st_dev;
    entry.inode = info.st_ino;
    entry.size = info.st_size;
    entry.modified = nanoseconds(info.st_mtim);
  }
  return true;
}

}  // namespace lsp
