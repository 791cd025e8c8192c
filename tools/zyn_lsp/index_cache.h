// What the index keeps of a game's files from one change to the next, so that a change reads again only
// what it touched: the lines of each file by its text, and what reading each include file found (its
// labels and their uses, its outline and the kinds of its lines, the files it includes in turn). A reading
// holds again while the file and every file it reaches have the same texts, its include lines find the
// same files, and the reading stands where it stood when it came to the file: the same files read before
// it, the same delimiters and the same counts of each kind of definition. One of each is kept per path.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game_index.h"
#include "preproc/source_reader.h"
#include "world/source_lists.h"

namespace lsp {

// The lines of a text, views into it.
struct CachedLines {
  std::string text;
  std::vector<std::string_view> lines;
};

// A use of a label by its place in the text of its file.
struct CachedUse {
  std::size_t offset = 0;
  std::size_t length = 0;
  Span where;
};

// An include line's look-up in a folder, and the file it found.
struct CachedLookUp {
  std::string directory;
  std::string name;
  std::optional<std::string> found;
};

struct CachedReading {
  // Where the reading stood when it came to the file.
  int fileIndex = 0;
  int level = 0;
  std::string gameDirectory;
  std::vector<std::pair<std::string, bool>> filesBefore;  // each file's path, and whether it was read
  preproc::Delimiters delimiters;
  world::SourceCounts counts;
  std::string text;

  // What it found, in the order it found it.
  std::vector<CachedLookUp> lookUps;
  std::vector<std::pair<std::size_t, std::string>> verbSynonyms;  // by verb number
  std::vector<LineRole> roles;
  std::vector<OutlineItem> outline;
  std::deque<SourceFile> added;  // the files it added, whose lines are views into their own texts
  std::vector<LabelDefinition> definitions;
  std::vector<CachedUse> uses;
  std::vector<IncludeLine> includes;
  preproc::Delimiters delimitersAfter;
  world::SourceCounts countsAfter;
};

// A file on disk as it was read: which file it was, its size and times, and when it was read.
struct DiskStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modified = 0;  // nanoseconds, as the file system gives them
  std::int64_t changed = 0;
  std::int64_t read = 0;  // nanoseconds of the real-time clock
};

struct CachedDiskText {
  DiskStamp stamp;
  std::string text;
};

// More than the coarsest tick of the clock that stamps the times of files, in nanoseconds.
inline constexpr std::int64_t kTimestampLag = 2'000'000'000;

struct IndexCache {
  std::map<std::string, CachedLines> lines;       // by path
  std::map<std::string, CachedReading> readings;  // by the path of the file read
  std::map<std::string, CachedDiskText> disk;     // the texts of files on disk, by path
  std::int64_t timestampLag = kTimestampLag;      // the tests' files are seconds old at most
  // How many definitions and uses the last reading found: the next one makes room for as many at once.
  std::size_t definitionsFound = 0;
  std::size_t usesFound = 0;
};

// The stamp of the file at `path` now, read at `now`; nothing when it is no regular file.
std::optional<DiskStamp> stampOf(const std::string& path, std::int64_t now);
// Whether a file whose stamp is `now` is the file read as `then`, unchanged since: the same file with the
// same size and times, and those times older than the reading by more than `lag` (a file changed twice
// within one tick of the clock that stamps it would otherwise keep its times).
bool unchangedSince(const DiskStamp& then, const DiskStamp& now, std::int64_t lag = kTimestampLag);
// Nanoseconds of the real-time clock, which stamps the times of files.
std::int64_t realTimeNow();

// The views `lines` into `from` as views into `to`, a text of the same bytes.
std::vector<std::string_view> rebasedLines(const std::vector<std::string_view>& lines, std::string_view from,
                                           std::string_view to);

bool sameCounts(const world::SourceCounts& a, const world::SourceCounts& b);

}  // namespace lsp
