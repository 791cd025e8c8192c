#include "platform/source_map.h"

#include <cstdlib>
#include <memory>

#include "platform/dos_files.h"

namespace platform {
std::string absolutePath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

std::optional<IntermediateKind> intermediateKindOf(std::string_view fileName) {
  std::size_t dot = fileName.find_last_of('.');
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
  files.push_back({std::string(path), absolutePath(std::string(path))});
  return static_cast<std::uint16_t>(files.size() - 1);
}

std::optional<SourceSpot> SourceMap::lookUp(IntermediateKind kind, std::int32_t line) const {
  const std::vector<MappedLine>& mapped = lines[static_cast<std::size_t>(kind)];
  if (line < 1 || static_cast<std::size_t>(line) > mapped.size()) return std::nullopt;
  const MappedLine& at = mapped[static_cast<std::size_t>(line - 1)];
  if (at.file >= files.size()) return std::nullopt;
  return SourceSpot{&files[at.file], at.line};
}

}  // namespace platform
