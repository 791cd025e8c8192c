/*
 * Finds the text of a one-line short-cut by its delimiters, as a view into the caller's line.
 */
#include "preproc/short_cut.h"

namespace preproc {

bool hasMessageDelimiters(std::string_view line, const Delimiters& delimiters) {
  std::size_t open = line.find(delimiters.messageOpen);
  if (open == std::string_view::npos) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (i != open && line[i] == delimiters.messageClose) return true;
  }
  return false;
}

std::string_view oneLineMessageText(std::string_view line, const Delimiters& delimiters) {
  // Needs an opening delimiter in the line: with quotes, PRINTMESSAGE "Hi" gives start 14, end 16
  // and the text Hi.
  std::size_t start = line.find(delimiters.messageOpen) + 1;
  std::size_t end = line.size() - 1;
  return start < end ? line.substr(start, end - start) : std::string_view{};
}

}  // namespace preproc
