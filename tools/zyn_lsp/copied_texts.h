// The texts of a game's files as they stand in the compile folder: the first stage reads each of them
// three times, and takes them from here rather than from the files just written there.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_texts.h"

namespace lsp {

class CopiedTexts : public platform::FileTexts {
 public:
  // The text of the file at `path`, a path from the root; the text must outlive this object.
  void add(const std::string& path, std::string_view text);
  // A relative path is taken from the current folder, as the compile opens it.
  std::optional<std::string_view> textOf(const std::string& path) const override;

 private:
  std::map<std::string, std::string_view> texts_;  // by their normal paths
};

}  // namespace lsp
