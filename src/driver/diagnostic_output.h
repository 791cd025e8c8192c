// The diagnostic log as text for other programs: lines in the form GCC writes (read by Vim's quickfix,
// Emacs's compilation mode, editors' problem matchers and CI annotations), or JSON Lines for tools.
#pragma once

#include <string>
#include <vector>

#include "platform/diagnostic_log.h"

namespace driver {

// One line "FILE:LINE:COLUMN: SEVERITY: MESSAGE [SUBJECT]" a diagnostic, a "note:" line after it for its
// related place. A lint is a warning there, its code after it: "[lint:CODE]". Without a line the position
// is "FILE:", without a file "zynforge:".
std::string asGccLines(const std::vector<platform::Diagnostic>& diagnostics);

// One JSON object a line: file, line, column, severity, code, message, subject, source (the line as
// written) and, when there is one, related {file, line, column, message}.
std::string asJsonLines(const std::vector<platform::Diagnostic>& diagnostics);

// "3 warnings", "1 warning, 2 commands dropped": what a compile found, for its closing lines.
std::string countedWords(std::size_t warnings, int dropped);

}  // namespace driver
