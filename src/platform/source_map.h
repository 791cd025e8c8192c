// Where every line of the intermediate files came from. The first stage notes, as it writes .DAT, .MSG and
// .CMD, the source file and line each written line stands for; the second stage looks its positions up here,
// so that its reports name the line the author wrote. A few bytes per intermediate line, nothing per
// character.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_lookup.h"

namespace platform {

enum class IntermediateKind : std::uint8_t { Dat = 0, Msg = 1, Cmd = 2 };
inline constexpr std::size_t kIntermediateKinds = 3;

// The path made absolute through the file system; as given when it cannot be resolved.
std::string absolutePath(const std::string& path);

// The intermediate kind an extension names (DAT, MSG or CMD, any case), or nothing.
std::optional<IntermediateKind> intermediateKindOf(std::string_view fileName);

struct SourceFile {
  std::string path;    // as the author would open it from the directory the compiler was started in
  std::string osPath;  // absolute, so the line can be read back after the second stage changes directory
};

struct MappedLine {
  std::int32_t line = 0;
  std::uint16_t file = 0;
};

struct SourceSpot {
  const SourceFile* file = nullptr;
  std::int32_t line = 0;
};

// A block copied line for line maps each intermediate line to the source line after the one before, so
// the map keeps runs of such lines, not a position per line: a full game's map is a few thousand runs, a
// few pages of memory instead of a few hundred that every compile would touch for the first time.
struct MappedRun {
  std::uint32_t firstLine = 0;  // the 1-based intermediate line that starts the run
  MappedLine at;                // its source; each later line of the run one source line further
};

struct SourceMap {
  // Makes the files' paths absolute from the current directory it took once; without it each path is
  // resolved through the file system (absolutePath).
  FileLookup* lookup = nullptr;
  std::vector<SourceFile> files;
  std::array<std::vector<MappedRun>, kIntermediateKinds> runs;
  std::array<std::uint32_t, kIntermediateKinds> linesMapped{};

  // Forgets every file and line; the look-up stays.
  void clear() {
    FileLookup* kept = lookup;
    *this = SourceMap{};
    lookup = kept;
  }
  // The index of the file of that path, added when new.
  std::uint16_t fileIndex(std::string_view path);
  // Maps the next intermediate line of that kind to `at`: every line of pass 3 comes here as it is written.
  void mapNext(IntermediateKind kind, MappedLine at) {
    const auto k = static_cast<std::size_t>(kind);
    const std::uint32_t line = ++linesMapped[k];
    std::vector<MappedRun>& kindRuns = runs[k];
    if (!kindRuns.empty()) {
      const MappedRun& last = kindRuns.back();
      if (last.at.file == at.file &&
          static_cast<std::int64_t>(last.at.line) + (line - last.firstLine) == at.line)
        return;
    }
    kindRuns.push_back({line, at});
  }
  // Maps the next `count` intermediate lines of that kind to `at` and the source lines after it, line for
  // line: a run copied as it stands.
  void mapRun(IntermediateKind kind, MappedLine at, std::size_t count) {
    if (count == 0) return;
    mapNext(kind, at);  // the first line begins a run or continues the last one, and the rest follow it
    linesMapped[static_cast<std::size_t>(kind)] += static_cast<std::uint32_t>(count - 1);
  }
  // Maps every line written so far and not yet mapped to `at`.
  void mapUpTo(IntermediateKind kind, std::size_t linesWritten, MappedLine at) {
    while (linesMapped[static_cast<std::size_t>(kind)] < linesWritten) mapNext(kind, at);
  }
  // The source of a 1-based intermediate line; nothing for a line the map does not hold.
  std::optional<SourceSpot> lookUp(IntermediateKind kind, std::int32_t line) const;
  bool empty() const { return files.empty(); }
};

}  // namespace platform
