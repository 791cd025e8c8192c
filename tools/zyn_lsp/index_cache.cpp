#include "index_cache.h"

#include <cstring>
#include <type_traits>

namespace lsp {

std::vector<std::string_view> rebasedLines(const std::vector<std::string_view>& lines, std::string_view from,
                                           std::string_view to) {
  std::vector<std::string_view> rebased;
  rebased.reserve(lines.size());
  for (std::string_view line : lines) {
    rebased.emplace_back(to.data() + (line.data() - from.data()), line.size());
  }
  return rebased;
}

bool sameCounts(const world::SourceCounts& a, const world::SourceCounts& b) {
  static_assert(std::has_unique_object_representations_v<world::SourceCounts>);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameDelimiters(const preproc::Delimiters& a, const preproc::Delimiters& b) {
  return a.labelOpen == b.labelOpen && a.labelClose == b.labelClose && a.messageOpen == b.messageOpen &&
         a.messageClose == b.messageClose;
}

}  // namespace lsp
