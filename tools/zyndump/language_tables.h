// The reference tables of the source language's documentation, printed from the compiler's own token and
// verb tables, so the documentation cannot drift from what the compiler accepts.
#pragma once

#include <ostream>

namespace zyndump {

// Markdown: the tokens by number with their argument counts, then the built-in verbs by number.
void writeLanguageTables(std::ostream& out);

}  // namespace zyndump
