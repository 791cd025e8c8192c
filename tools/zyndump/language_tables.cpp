/*
 * Prints the token and verb tables as Markdown. The token numbers are cut into three adjoining
 * ranges, and those and the verbs are turned into rows of cells that one shared layout function
 * spreads over several columns. The numbers printed are the indexes into the compiler's tables, so
 * the order of those tables is what the reader sees.
 */
#include "language_tables.h"

#include <string>
#include <vector>

#include "commands/token_table.h"
#include "text/verb_table.h"

namespace zyndump {
namespace {

// This and the next constant are the borders between the ranges: conditions are 0 to 107,
// connectives 108 and 109, actions 110 up to the last token. They must move if tokens are inserted
// before them.
constexpr int kFirstConnective = 108;  // NOT and OR
constexpr int kFirstAction = 110;
constexpr std::size_t kColumns = 3;  // entries run down three columns to keep the page short

using Cells = std::vector<std::string>;

// A Markdown table whose entries (each `header.size()` cells) run down the columns, then across.
void columnTable(std::ostream& out, const Cells& header, const Cells& align,
                 const std::vector<Cells>& entries) {
  // Fewer entries than columns narrow the table, so no column is wholly blank. There must be at
  // least one entry, since the row count divides by this.
  std::size_t columns = entries.size() < kColumns ? entries.size() : kColumns;
  // Rounds up: 7 entries in 3 columns need (7 + 2) / 3 = 3 rows.
  std::size_t rows = (entries.size() + columns - 1) / columns;
  for (const Cells* line : {&header, &align}) {
    out << '|';
    for (std::size_t c = 0; c < columns; ++c) {
      for (const std::string& cell : *line) out << ' ' << cell << " |";
    }
    out << '\n';
  }
  for (std::size_t row = 0; row < rows; ++row) {
    out << '|';
    for (std::size_t c = 0; c < columns; ++c) {
      // Entries run downwards, so a step to the right skips a full column. With 7 entries in 3
      // rows, row 0 shows entries 0, 3 and 6, and row 1 shows 1, 4 and blank cells, which keep the
      // row as wide as the header.
      std::size_t i = c * rows + row;
      for (std::size_t k = 0; k < header.size(); ++k)
        out << ' ' << (i < entries.size() ? entries[i][k] : "") << " |";
    }
    out << '\n';
  }
  out << '\n';
}

// Both ends are included, so callers pass the start of the next range less one.
void tokenTable(std::ostream& out, std::string_view title, int first, int last) {
  out << "#### " << title << ", " << first << " to " << last << "\n\n";
  std::vector<Cells> entries;
  for (int t = first; t <= last; ++t) {
    const commands::TokenInfo& token = commands::kTokens[static_cast<std::size_t>(t)];
    std::string name = "`";  // appended: a "literal" + temporary sum draws a false GCC 12 -Wrestrict
    name += token.name;
    name += '`';
    entries.push_back({std::to_string(t), name, std::to_string(token.args)});
  }
  columnTable(out, {"No.", "Token", "Args"}, {"---:", "---", ":---:"}, entries);
}

void verbTable(std::ostream& out) {
  std::vector<Cells> entries;
  for (int v = 0; v < text::kVerbCount; ++v) {
    bool direction = text::isDirectionVerb(text::verbTable()[static_cast<std::size_t>(v)]);
    entries.push_back({std::to_string(v), "`" + text::verbTable()[static_cast<std::size_t>(v)] + "`" +
                                              (direction ? " (direction)" : "")});
  }
  columnTable(out, {"No.", "Verb"}, {"---:", "---"}, entries);
}

}  // namespace

void writeLanguageTables(std::ostream& out) {
  out << "### Tokens\n\n";
  out << "A token's number is what the compiler stores in the command data; the game run-time carries it "
         "out. "
         "Args is the number of arguments that follow the token's name on its line.\n\n";
  tokenTable(out, "Conditions", 0, kFirstConnective - 1);
  tokenTable(out, "Connectives", kFirstConnective, kFirstAction - 1);
  tokenTable(out, "Actions", kFirstAction, commands::kTokenCount - 1);
  out << "### Verbs\n\n";
  out << "A command's verb is stored as its number. Verb 0, `ANY`, matches every verb; the dummy verbs and "
         "the "
         "subroutine verbs get their meaning from a game's synonyms and commands. Words are kept to 15 "
         "characters, so verb 21 is written `CHANGE_LOCATIONS` or `CHANGE_LOCATION` alike.\n\n";
  verbTable(out);
}

}  // namespace zyndump
