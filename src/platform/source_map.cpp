/*
 * Turns a line of an intermediate file back into the source file and line it stands for. fileIndex
 * gives each source path the number that runs store, and lookUp searches those runs by binary
 * search, so they must stay ordered by first line.
 */
#include "platform/source_map.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/dos_files.h"

namespace platform {
std::string absolutePath(const std::string& path) {
  // With a null buffer realpath allocates the result by malloc, hence std::free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

std::optional<IntermediateKind> intermediateKindOf(std::string_view fileName) {
  std::size_t dot = fileName.find_last_of('.');
  // A dot before the last path component belongs to a directory, not to an extension.
  if (dot == std::string_view::npos || dot < lastComponentStart(fileName)) return std::nullopt;
  std::string extension = asciiUpper(fileName.substr(dot + 1));
  if (extension == "DAT") return IntermediateKind::Dat;
  if (extension == "MSG") return IntermediateKind::Msg;
  if (extension == "CMD") return IntermediateKind::Cmd;
  return std::nullopt;
}

std::uint16_t SourceMap::fileIndex(std::string_view path) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].path == path) return static_cast<std::uint16_t>(i);
  }
  std::string osPath = lookup != nullptr ? lookup->absolute(path) : absolutePath(std::string(path));
  // Adding a file may move the vector's elements, so a SourceSpot obtained earlier must not be
  // used afterwards.
  files.push_back({std::string(path), std::move(osPath)});
  return static_cast<std::uint16_t>(files.size() - 1);
}

std::optional<SourceSpot> SourceMap::lookUp(IntermediateKind kind, std::int32_t line) const {
  const auto k = static_cast<std::size_t>(kind);
  // Without the upper bound, a line past the end would wrongly extend the last run.
  if (line < 1 || static_cast<std::uint32_t>(line) > linesMapped[k]) return std::nullopt;
  const std::vector<MappedRun>& kindRuns = runs[k];
  // The last run that starts at or before the line.
  auto after = std::upper_bound(kindRuns.begin(), kindRuns.end(), static_cast<std::uint32_t>(line),
                                [](std::uint32_t l, const MappedRun& run) { return l < run.firstLine; });
  if (after == kindRuns.begin()) return std::nullopt;
  const MappedRun& run = *(after - 1);
  if (run.at.file >= files.size()) return std::nullopt;
  return SourceSpot{&files[run.at.file], run.at.line + static_cast<std::int32_t>(
                                                           static_cast<std::uint32_t>(line) - run.firstLine)};
}

}  // namespace platform
