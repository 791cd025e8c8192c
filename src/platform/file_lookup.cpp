/*
 * Answers file-name look-ups from kept folder listings and keeps those listings in step with
 * changes reported to it. A name goes through findListed to listingOf, which reuses a fresh
 * listing under the folder's absolute key or reads the folder again; where no listing can be had,
 * the search of dos_files.h answers instead. readableFile adds a trial open and one retry, and
 * serves both fileExists and eraseIfPresent. The note functions must be called after the change on
 * disk has been made. Listing pointers point into listings_, so adding or erasing a listing can
 * invalidate them.
 */
#include "platform/file_lookup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/dos_files.h"
#include "platform/program_exit.h"

namespace platform {
namespace {

constexpr std::size_t kListingBuffer = 32 * 1024;

// The separator stays on the directory part, so joining it to a leaf gives a path again:
// "games/HOUSE" gives "games/", and a plain name gives an empty part.
std::string_view directoryPart(std::string_view path) { return path.substr(0, lastComponentStart(path)); }

// A name the system would cut at a zero byte is left to the search of dos_files.h, which cuts it so too.
bool holdsZero(std::string_view name) { return name.find('\0') != std::string_view::npos; }

// The entries of the folder, or nothing when it cannot be read.
std::optional<std::vector<ListedEntry>> listFolder(std::string_view directory) {
  const std::string path = directory.empty() ? std::string(".") : std::string(directory);
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<ListedEntry> entries;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kListingBuffer);
  for (;;) {
    const ssize_t n = ::getdents64(fd, buffer.get(), kListingBuffer);
    if (n < 0 && errno == EINTR) continue;
    // A read that fails midway discards what was gathered, since a partial listing would make
    // existing files look absent.
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer.get() + at);
      // Records vary in length, so the step to the next one comes from the record itself. The name
      // lies in the buffer and is copied before the next read overwrites it.
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;  // never a regular file
      entries.push_back({std::string(name), entry->d_type});
    }
  }
  ::close(fd);
  return entries;
}

// As dos_files.h counts it: a regular file, or a link to one. A listing names the kind of most entries; a
// link, or an entry of a file system that does not say, is asked of the system.
bool isRegular(std::string_view directory, const ListedEntry& entry) {
  if (entry.type == DT_REG) return true;
  if (entry.type != DT_LNK && entry.type != DT_UNKNOWN) return false;
  struct stat info {};
  const std::string path = std::string(directory) + entry.name;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

const std::string& FileLookup::currentDirectory() {
  if (!directoryAsked_) {
    // Set before asking, so that a failure is remembered too and not repeated until
    // changeDirectory or reset clears the flag.
    directoryAsked_ = true;
    std::unique_ptr<char, decltype(&std::free)> found(::getcwd(nullptr, 0), &std::free);
    // On Linux getcwd can give a path that does not begin with "/" when the directory lies outside
    // the current root; that counts as unknown.
    directory_ = found && found.get()[0] == '/' ? std::string(found.get()) : std::string();
  }
  return directory_;
}

std::string FileLookup::absolute(std::string_view path) {
  if (path.starts_with('/')) return std::string(path);
  const std::string& current = currentDirectory();
  if (current.empty()) return std::string(path);
  std::string full = current;
  // In the root directory the current path already ends in "/", and a second one is not added.
  if (!full.ends_with('/')) full += '/';
  full += path;
  return full;
}

bool FileLookup::changeDirectory(const std::string& path) {
  if (::chdir(path.c_str()) != 0) return false;
  // The listings can stay, because their keys are absolute and do not depend on the current
  // directory.
  directoryAsked_ = false;  // asked again: the path as the system resolves it, as it was before the change
  return true;
}

void FileLookup::reset() {
  directoryAsked_ = false;
  directory_.clear();
  listings_.clear();
}

std::string FileLookup::folderKey(std::string_view directory) {
  const std::string full = absolute(toOsPath(directory));
  if (!full.starts_with('/')) return {};
  std::string key;
  for (std::size_t at = 0; at < full.size();) {
    std::size_t end = full.find('/', at);
    if (end == std::string::npos) end = full.size();
    const std::string_view part = std::string_view(full).substr(at, end - at);
    // Empty and "." parts are dropped, so from /home/me the part "./games//" gives
    // "/home/me/games". A ".." is kept, since after a symbolic link it need not lead back to the
    // part before it; one folder can therefore have several keys.
    if (!part.empty() && part != ".") {
      key += '/';
      key += part;
    }
    at = end + 1;
  }
  return key.empty() ? std::string("/") : key;
}

FileLookup::Listing* FileLookup::keptListing(const std::string& key) {
  for (Listing& listing : listings_) {
    if (listing.folder == key) return &listing;
  }
  return nullptr;
}

FileLookup::Listing* FileLookup::listingOf(std::string_view directory) {
  const std::string key = folderKey(directory);
  if (key.empty()) return nullptr;
  Listing* kept = keptListing(key);
  // The time is read before the folder is, so a slow listing counts as older, not younger, than
  // its contents.
  const Clock::time_point now = now_();
  if (kept != nullptr && now - kept->taken <= kFreshness) return kept;
  std::optional<std::vector<ListedEntry>> entries = listFolder(directory);
  if (!entries) {
    // A folder that can no longer be read loses its old listing as well, so outdated entries
    // cannot answer later.
    if (kept != nullptr) listings_.erase(listings_.begin() + (kept - listings_.data()));
    return nullptr;
  }
  if (kept == nullptr) {
    listings_.push_back(Listing{key, {}, {}});
    kept = &listings_.back();
  }
  kept->entries = std::move(*entries);
  kept->taken = now;
  return kept;
}

std::optional<std::string> FileLookup::findListed(std::string_view name, bool& listed) {
  listed = false;
  if (holdsZero(name)) return platform::findExisting(name);
  const std::string path = toOsPath(name);
  const std::size_t split = lastComponentStart(path);
  const std::string_view leaf = std::string_view(path).substr(split);
  if (leaf.empty()) return std::nullopt;
  const std::string_view directory = std::string_view(path).substr(0, split);
  Listing* listing = listingOf(directory);
  // listed stays false here, which tells readableFile that a new listing would not help.
  if (listing == nullptr) return platform::findExisting(name);
  listed = true;
  // The exact name first, else the first match in byte order.
  const ListedEntry* best = nullptr;
  for (const ListedEntry& entry : listing->entries) {
    if (!equalsIgnoringCase(entry.name, leaf)) continue;
    if (entry.name == leaf) {
      if (isRegular(directory, entry)) return path;
      // An exact name that is not a regular file, such as a directory, does not end the search:
      // another spelling may still match.
      continue;
    }
    // Names are compared before the kind is checked, which saves a stat for an entry that could
    // not win. For HOUSE.DAT, House.dat beats house.dat because "H" sorts before "h".
    if (best != nullptr && entry.name >= best->name) continue;
    if (isRegular(directory, entry)) best = &entry;
  }
  if (best == nullptr) return std::nullopt;
  return std::string(directory) + best->name;
}

std::optional<std::string> FileLookup::findExisting(std::string_view name) {
  bool listed = false;
  return findListed(name, listed);
}

std::string FileLookup::pathForCreate(std::string_view name) {
  if (auto existing = findExisting(name)) return *existing;
  return toOsPath(name);
}

// The path of the file of this name when it can be opened for reading: the test of fileExists. Opened
// without waiting, so that a pipe put in the place of a listed file cannot hold the compile.
std::optional<std::string> FileLookup::readableFile(std::string_view name) {
  for (int look = 0; look < 2; ++look) {
    bool listed = false;
    std::optional<std::string> path = findListed(name, listed);
    if (!path) return std::nullopt;
    const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    // Only a listed file that has vanished earns the second look; any other error, such as a
    // refused permission, counts as absent. forgetFolderOf stands last because it drops the
    // listing, and its false result ends the loop when there was none to drop.
    if (errno != ENOENT || !listed || !forgetFolderOf(name)) return std::nullopt;
  }
  return std::nullopt;
}

bool FileLookup::fileExists(std::string_view name) { return readableFile(name).has_value(); }

void FileLookup::eraseIfPresent(std::string_view name) {
  const std::optional<std::string> path = readableFile(name);
  if (!path) return;
  if (::unlink(path->c_str()) != 0) throwIoFailure("erase", *path, errno);
  noteRemoved(*path);
}

namespace {

bool statSaysDirectory(std::string_view path) {
  struct stat info {};
  // stat follows links, so a link to a directory counts as one. The view is copied because the
  // call needs a terminating zero.
  return ::stat(std::string(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool FileLookup::directoryNamed(std::string_view path) {
  const std::string_view directory = directoryPart(path);
  const std::string_view leaf = path.substr(directory.size());
  Listing* listing = listingOf(directory);
  if (listing == nullptr) return statSaysDirectory(path);
  for (const ListedEntry& entry : listing->entries) {
    // Names are compared byte for byte here, unlike the file look-ups, which ignore case.
    if (entry.name != leaf) continue;
    if (entry.type == DT_DIR) return true;
    return (entry.type == DT_LNK || entry.type == DT_UNKNOWN) && statSaysDirectory(path);
  }
  return false;
}

std::optional<std::size_t> FileLookup::firstDirectory(const std::vector<std::string_view>& paths) {
  // Up to four paths cost one stat each; from five on, the folders are listed.
  const bool listing = paths.size() > kStatsBeforeListing;
  std::vector<std::string> relisted;  // the folders listed for this question
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string_view path = paths[i];
    bool directory = false;
    if (!listing || holdsZero(path)) {
      directory = statSaysDirectory(path);
    } else {
      const std::string key = folderKey(directoryPart(path));
      // Each folder's earlier listing is dropped once per call, so the answer rests on a new one
      // that the other paths in that folder can share. Dropping it for every path would list the
      // folder each time.
      if (std::find(relisted.begin(), relisted.end(), key) == relisted.end()) {
        forgetFolderOf(path);
        relisted.push_back(key);
      }
      directory = directoryNamed(path);
    }
    if (directory) return i;
  }
  return std::nullopt;
}

FileLookup::Listing* FileLookup::changedFolder(std::string_view path) {
  const std::string key = folderKey(directoryPart(path));
  // An unknown folder has an empty key and drops every listing, since the change could concern any
  // of them. The wanted listing is looked up only afterwards, because erasing shifts the elements.
  std::erase_if(listings_, [&key](const Listing& listing) { return key.empty() || listing.folder != key; });
  return key.empty() ? nullptr : keptListing(key);
}

void FileLookup::noteCreated(std::string_view path) {
  Listing* listing = changedFolder(path);
  if (listing == nullptr) return;
  const std::string_view leaf = path.substr(lastComponentStart(path));
  for (ListedEntry& entry : listing->entries) {
    // The name may already be listed as another kind, for example a link that a rename has
    // replaced, so its type is overwritten and no second entry is added.
    if (entry.name == leaf) {
      entry.type = DT_REG;
      return;
    }
  }
  listing->entries.push_back({std::string(leaf), DT_REG});
}

void FileLookup::noteRemoved(std::string_view path) {
  Listing* listing = changedFolder(path);
  if (listing == nullptr) return;
  const std::string_view leaf = path.substr(lastComponentStart(path));
  std::erase_if(listing->entries, [leaf](const ListedEntry& entry) { return entry.name == leaf; });
}

void FileLookup::noteRenamed(std::string_view from, std::string_view to) {
  // Removal comes first, so that renaming a path to itself still leaves its entry. Between two
  // folders no listing survives: the first call keeps only the source folder's, and the second
  // drops that one.
  noteRemoved(from);
  noteCreated(to);
}

bool FileLookup::forgetFolderOf(std::string_view name) {
  // directoryPart returns a view into the temporary string from toOsPath, which lives only to the
  // end of this statement; splitting the expression would leave the view dangling.
  const std::string key = folderKey(directoryPart(toOsPath(name)));
  const auto before = listings_.size();
  std::erase_if(listings_, [&key](const Listing& listing) { return listing.folder == key; });
  return listings_.size() != before;
}

}  // namespace platform
