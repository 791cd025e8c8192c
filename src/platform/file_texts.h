// Texts held in memory for files on disk, which a reader may take instead of reading the file again: the
// language server has the texts of the files it has just written for a compile.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FileTexts {
 public:
  // The text of the file at `path` as it is opened (relative to the current folder, or from the root);
  // nothing when it is not held. The text lives as long as this object.
  virtual std::optional<std::string_view> textOf(const std::string& path) const = 0;

 protected:
  ~FileTexts() = default;
};

}  // namespace platform
