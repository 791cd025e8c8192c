// A short-cut message is text written in place of a message number, after PRINTMESSAGE in a command or
// INITIAL in a description: either on the keyword's line between the message delimiters, or as a block of
// lines after the keyword alone.
#pragma once

#include <string_view>

#include "preproc/source_reader.h"

namespace preproc {

// True when the line holds the opening message delimiter and, somewhere else, the closing one (so with
// identical delimiters, two of them).
bool hasMessageDelimiters(std::string_view line, const Delimiters& delimiters);

// The text of a one-line short-cut: what follows the first opening delimiter, without the line's last
// character, where the closing delimiter is expected to stand.
std::string_view oneLineMessageText(std::string_view line, const Delimiters& delimiters);

}  // namespace preproc
