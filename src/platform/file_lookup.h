// The DOS-style look-ups of dos_files.h, made from one listing of each folder instead of a search of the
// folder every time. A compile looks for some thirty names in its game's folder (each file it creates is
// first looked for in any letter case, most files it reads are tested before they are opened), and a search
// costs a stat, an open, two reads of the folder and a close. The listing follows the compiler's own
// creations, renames and removals.
//
// A change that another program makes is seen as if it came when the listing was taken: a listing is taken
// again once it is older than kFreshness, so a compile that waits for its author at a prompt, for another
// compile's lock or while it is stopped sees what was done meanwhile, and one that runs through lists its
// folder once. A file the listing names that has gone when it is opened or tested is looked for again in a
// new listing, so a file removed meanwhile is never worse than one that was never there.
//
// The current directory is taken once too: the staged files, the game's lock and the source map need
// absolute paths, and the compiler changes directory only through changeDirectory.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A name in a folder's listing.
struct ListedEntry {
  std::string name;
  unsigned char type = 0;  // DT_REG, DT_DIR, ... as the listing gives it; DT_UNKNOWN where it does not say
};

class FileLookup {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kFreshness{50};

  FileLookup() = default;
  // With another clock, for the tests of kFreshness.
  explicit FileLookup(std::function<Clock::time_point()> now) : now_(std::move(now)) {}

  // The absolute current directory, asked of the system once; empty when it cannot be known, and then
  // every look-up searches its folder afresh, as the functions of dos_files.h do.
  const std::string& currentDirectory();
  // The path made absolute against the current directory; as given when it is absolute or the directory
  // cannot be known.
  std::string absolute(std::string_view path);
  // chdir; true when it succeeded, and the current directory is then asked again when next needed.
  bool changeDirectory(const std::string& path);
  // Every listing and the current directory are forgotten: a compile begins.
  void reset();

  // As findExisting, pathForCreate, fileExists and eraseIfPresent of dos_files.h.
  std::optional<std::string> findExisting(std::string_view name);
  std::string pathForCreate(std::string_view name);
  bool fileExists(std::string_view name);
  void eraseIfPresent(std::string_view name);

  // Calls open(path) with the path of the file of this name (findExisting) and returns what it gives; when
  // that is nothing (a null pointer) for a path that a listing named, the folder is listed again and the
  // file looked for once more. Nothing when no file of that name exists.
  template <typename Open>
  auto openExisting(std::string_view name, Open open) -> decltype(open(std::string())) {
    std::optional<std::string> path = findExisting(name);
    if (!path) return nullptr;
    auto opened = open(*path);
    if (!opened && forgetFolderOf(name)) {
      path = findExisting(name);
      if (path) opened = open(*path);
    }
    return opened;
  }

  // The index of the first of these paths that a directory, or a link to one, has now; nothing when none
  // has. Asked of the system, never of a kept listing: a stat for each path, or, for more paths than that
  // costs, a listing of their folder taken for this question.
  std::optional<std::size_t> firstDirectory(const std::vector<std::string_view>& paths);
  static constexpr std::size_t kStatsBeforeListing = 4;

  // The compiler's own changes, so that the listings follow them: a regular file now has the path (created
  // or renamed there), or the path names nothing any more.
  void noteCreated(std::string_view path);
  void noteRemoved(std::string_view path);
  void noteRenamed(std::string_view from, std::string_view to);
  // The folder of this name is listed afresh at the next look; false when no listing of it was kept.
  bool forgetFolderOf(std::string_view name);

 private:
  struct Listing {
    std::string folder;  // absolute, without "." parts, doubled or last "/"
    std::vector<ListedEntry> entries;
    Clock::time_point taken;
  };

  // The folder key of a name's directory part ("" or "games/"); empty when the directory is unknown.
  std::string folderKey(std::string_view directory);
  // The listing of the folder, taken anew when there is none or the one kept is older than kFreshness;
  // nothing when the folder cannot be listed (the caller then asks as dos_files.h does).
  Listing* listingOf(std::string_view directory);
  Listing* keptListing(const std::string& key);
  // A change in the folder of the path: its listing follows it, every other is dropped (it may be the same
  // folder under another spelling).
  Listing* changedFolder(std::string_view path);
  // The path of the existing regular file that the name denotes; `listed` tells whether a listing said so.
  std::optional<std::string> findListed(std::string_view name, bool& listed);
  std::optional<std::string> readableFile(std::string_view name);
  bool directoryNamed(std::string_view path);

  std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
  bool directoryAsked_ = false;
  std::string directory_;
  std::vector<Listing> listings_;
};

}  // namespace platform
