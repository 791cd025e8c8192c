// The texts the editor holds open: each file's latest text as the author typed it, saved or not, keyed by
// its path on disk. Everything the server reads about a game goes through here first, then to the disk.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lsp {

// The path of a file: URI ("file:///home/a%20b/X.ZYN"); nothing for other schemes or a malformed URI.
std::optional<std::string> pathFromUri(std::string_view uri);
// The file: URI of an absolute path, with the bytes a URI may not hold percent-encoded.
std::string uriFromPath(std::string_view path);

class Documents {
 public:
  void open(const std::string& path, std::string text) { open_[path] = std::move(text); }
  void change(const std::string& path, std::string text) { open_[path] = std::move(text); }
  void close(const std::string& path) { open_.erase(path); }
  bool isOpen(const std::string& path) const { return open_.count(path) != 0; }
  // The open text of the file, which stays as it is until the file changes or closes; nullptr when the file
  // is not open.
  const std::string* openText(const std::string& path) const {
    auto found = open_.find(path);
    return found == open_.end() ? nullptr : &found->second;
  }

  // The text of the file: the open text when the editor holds it, else the file on disk; nothing when
  // neither exists or the path is no regular file.
  std::optional<std::string> read(const std::string& path) const;
  // The path of a file in `directory` whose name equals `name` ignoring ASCII case, among the open texts
  // and on disk (as the compiler finds game files); an exact match first.
  std::optional<std::string> findInDirectory(const std::string& directory, std::string_view name) const;
  // The open texts whose directory is `directory`.
  std::vector<std::string> openIn(const std::string& directory) const;

 private:
  std::map<std::string, std::string> open_;
};

// The lines of a text: split at LF, a CR before it dropped, as the compiler reads them.
std::vector<std::string_view> splitLines(std::string_view text);

// Columns: the protocol counts UTF-16 code units; the compiler counts bytes. Text that is not valid UTF-8
// (a DOS code page) is counted a byte a unit.
std::size_t unitsBefore(std::string_view line, std::size_t byteOffset);
std::size_t byteOffsetAt(std::string_view line, std::size_t units);

}  // namespace lsp
