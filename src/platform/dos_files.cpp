#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ascii.h"
#include "platform/program_exit.h"

namespace platform {
namespace {

// Only a regular file (or a link to one) is a game file: reading a pipe or a device such as /dev/zero could
// wait or go on for ever, so they count as absent, as directories do.
bool isRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string toOsPath(std::string_view name) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

bool isAbsolutePath(std::string_view parameter) {
  // The search starts after the leading slash: "/O" has no further separator, while "/home/me" has
  // one at offset 5.
  return parameter.starts_with('/') && parameter.find_first_of("/\\", 1) != std::string_view::npos;
}

std::size_t lastComponentStart(std::string_view name) {
  std::size_t pos = name.find_last_of("/\\");
  return pos == std::string_view::npos ? 0 : pos + 1;
}

std::string asciiUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upperAscii(c);
  return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  }
  return true;
}

std::optional<std::string> findExisting(std::string_view name) {
  std::string path = toOsPath(name);
  std::size_t split = lastComponentStart(path);
  std::string leaf = path.substr(split);
  // An empty name, or one ending in a separator, leaves no component to match.
  if (leaf.empty()) return std::nullopt;
  if (isRegularFile(path)) return path;
  std::string directory = path.substr(0, split);
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* entry = readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (!equalsIgnoringCase(candidate, leaf)) continue;
    // readdir gives entries in no set order, so the smallest name in byte order is kept:
    // "GAME.DAT" wins over "Game.dat". The directory prefix is cut off best before comparing,
    // since candidate is a bare name.
    if (best && candidate >= std::string_view(*best).substr(directory.size())) continue;
    std::string full = directory + std::string(candidate);
    if (isRegularFile(full)) best = full;
  }
  closedir(dir);
  return best;
}

std::string pathForCreate(std::string_view name) {
  if (auto existing = findExisting(name)) return *existing;
  return toOsPath(name);
}

bool fileExists(std::string_view name) {
  auto path = findExisting(name);
  if (!path) return false;
  // findExisting shows only that a regular file is there; opening it also tests that it may be
  // read.
  int fd = open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

void eraseIfPresent(std::string_view name) {
  auto path = findExisting(name);
  if (!path) return;
  int fd = open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;  // what cannot be opened for reading counts as absent, as for fileExists
  close(fd);
  if (unlink(path->c_str()) != 0) throwIoFailure("erase", *path, errno);
}

}  // namespace platform
