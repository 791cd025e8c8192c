/*
 * Stores and looks up views of texts under lexically normal paths, so different spellings of one
 * path share a key.
 */
#include "copied_texts.h"

#include <filesystem>
#include <system_error>

namespace lsp {

namespace fs = std::filesystem;

void CopiedTexts::add(const std::string& path, std::string_view text) {
  texts_[fs::path(path).lexically_normal().string()] = text;
}

std::optional<std::string_view> CopiedTexts::textOf(const std::string& path) const {
  fs::path full(path);
  if (full.is_relative()) {
    std::error_code error;
    full = fs::current_path(error) / full;
    if (error) return std::nullopt;
  }
  // With current folder /g, "a/../B" is sought as "/g/B"; links are not resolved, so a path
  // through one misses.
  auto found = texts_.find(full.lexically_normal().string());
  if (found == texts_.end()) return std::nullopt;
  return found->second;
}

}  // namespace lsp
