#include "documents.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "line_feeds.h"
#include "platform/dos_files.h"

namespace lsp {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string directoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string joinPath(const std::string& directory, std::string_view name) {
  if (!directory.empty() && directory.back() == '/') return directory + std::string(name);
  return directory + "/" + std::string(name);
}

// The length of the UTF-8 sequence starting at `i`, 0 when it is not a valid one.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return n;
}

bool validUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = sequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace

std::optional<std::string> pathFromUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  if (uri.substr(0, 9) == "localhost") uri.remove_prefix(9);
  if (uri.empty() || uri.front() != '/') return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] == '?' || uri[i] == '#') break;
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    if (i + 2 >= uri.size() || hexValue(uri[i + 1]) < 0 || hexValue(uri[i + 2]) < 0) return std::nullopt;
    path += static_cast<char>(hexValue(uri[i + 1]) * 16 + hexValue(uri[i + 2]));
    i += 2;
  }
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

std::string uriFromPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (char c : path) {
    auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[u >> 4];
      uri += kHex[u & 15];
    }
  }
  return uri;
}

std::optional<std::string> Documents::read(const std::string& path) const {
  if (auto it = open_.find(path); it != open_.end()) return it->second;
  if (!isRegularFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read at once by its size (every file of the game is read again on every change), then on to the end
  // in case it has grown meanwhile.
  std::string text;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error) {
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<std::size_t>(in.gcount()));
  }
  if (in) {
    std::ostringstream rest;
    rest << in.rdbuf();
    text += std::move(rest).str();
  }
  return text;
}

std::optional<std::string> Documents::findInDirectory(const std::string& directory,
                                                      std::string_view name) const {
  std::string exact = joinPath(directory, name);
  if (open_.count(exact) != 0 || isRegularFile(exact)) return exact;
  for (const auto& [path, text] : open_) {
    std::size_t slash = path.rfind('/');
    if (directoryOf(path) == directory && platform::equalsIgnoringCase(path.substr(slash + 1), name))
      return path;
  }
  // The compiler's own lookup, so the server finds the file the compile will read.
  if (auto found = platform::findExisting(exact)) return *found;
  return std::nullopt;
}

std::vector<std::string> Documents::openIn(const std::string& directory) const {
  std::vector<std::string> paths;
  for (const auto& [path, text] : open_) {
    if (directoryOf(path) == directory) paths.push_back(path);
  }
  return paths;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  // Every file of the game is split again on every change: the line ends are found sixteen bytes at a
  // time (lines are short), into a list made once with room for lines of sixteen bytes on average, which
  // the lines of a game exceed, rather than grown and copied.
  std::vector<std::string_view> lines;
  lines.reserve(text.size() / 16 + 16);
  std::size_t start = 0;
  forEachLineFeed(text, [&](std::size_t end) {
    lines.emplace_back(text.data() + start, end - start - (end > start && text[end - 1] == '\r' ? 1 : 0));
    start = end + 1;
  });
  if (start < text.size()) {
    const std::size_t end = text.size();
    lines.emplace_back(text.data() + start, end - start - (text[end - 1] == '\r' ? 1 : 0));
  }
  return lines;
}

std::size_t unitsBefore(std::string_view line, std::size_t byteOffset) {
  byteOffset = std::min(byteOffset, line.size());
  if (!validUtf8(line)) return byteOffset;
  std::size_t units = 0;
  for (std::size_t i = 0; i < byteOffset;) {
    std::size_t n = sequenceLength(line, i);
    units += n == 4 ? 2 : 1;
    i += n;
  }
  return units;
}

std::size_t byteOffsetAt(std::string_view line, std::size_t units) {
  if (!validUtf8(line)) return std::min(units, line.size());
  std::size_t i = 0;
  std::size_t counted = 0;
  while (i < line.size() && counted < units) {
    std::size_t n = sequenceLength(line, i);
    counted += n == 4 ? 2 : 1;
    i += n;
  }
  return i;
}

}  // namespace lsp
