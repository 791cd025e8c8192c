/*
 * Checks how a diagnostic gets its position: finding the column of a word or text in a line,
 * carrying a line of an intermediate file back to its source line, and reading that source line
 * again for display.
 */
#include "platform/diagnostic_log.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// Columns are counted from 1 but words from 0. In the second line two blanks, EAST and a tab fill
// columns 1 to 7, so word 1 begins at 8. A word that does not exist gives column 1, while a text
// that is not found gives 0.
TEST(DiagnosticLog, ColumnsOfWords) {
  EXPECT_EQ(1, platform::columnOfWord("ROOM 2", 0));
  EXPECT_EQ(8, platform::columnOfWord("  EAST\t999", 1));
  EXPECT_EQ(1, platform::columnOfWord("EAST", 3));
  EXPECT_EQ(13, platform::columnOfText("COMMAND GET Lampx", "LAMPX"));
  EXPECT_EQ(0, platform::columnOfText("COMMAND GET", "LAMPX"));
  // A word of its own before the same letters inside a longer word; those when there is nothing else.
  EXPECT_EQ(26, platform::columnOfText("COMMAND LOOK AT THE LAMP and THE LAMP", "AND"));
  EXPECT_EQ(5, platform::columnOfText("COMMAND LOOK", "AND"));
  EXPECT_EQ(7, platform::columnOfText("EAST x[HALL]", "[HALL]"));
  EXPECT_EQ("[Hall]", platform::wordAtColumn("WEST [Hall] x", 6));
  EXPECT_EQ("", platform::wordAtColumn("WEST", 9));
}

// The second stage reads the intermediate files; its positions are those of the source lines they came from.
TEST(DiagnosticLog, InputLinesThroughTheSourceMap) {
  testing_support::TempDir dir;
  dir.write("HOUSE.ZYN", "ROOM [HALL]\r\nThe hall\r\n  EAST 999\r\n");
  const std::string source = dir.file("HOUSE.ZYN");
  platform::DiagnosticLog log;
  const auto file = log.sourceMap().fileIndex(source);
  log.sourceMap().mapUpTo(platform::IntermediateKind::Dat, 3, {1, file});
  log.sourceMap().mapUpTo(platform::IntermediateKind::Dat, 4, {3, file});
  log.startInput("HOUSE.DAT");
  for (int i = 0; i < 4; ++i) log.countInputLine();
  log.addAtInput(platform::Severity::Warning, "exit-out-of-range", "Valid locations", 1);
  ASSERT_EQ(1u, log.diagnostics().size());
  const platform::Diagnostic& d = log.diagnostics()[0];
  EXPECT_EQ(source, d.at.file);
  EXPECT_EQ(3, d.at.line);
  EXPECT_EQ(8, d.at.column);
  EXPECT_EQ("EAST 999", d.subject);
  EXPECT_EQ("  EAST 999", d.sourceLine);
  EXPECT_EQ(1u, log.count(platform::Severity::Warning));
  EXPECT_EQ(0u, log.count(platform::Severity::Error));
}

// A reported file's lines are read back as the compiler reads them.
TEST(DiagnosticLog, FileLinesReadBackAsTheCompilerReadsThem) {
  testing_support::TempDir dir;
  dir.write("A.ZYN", "one\r\ntwo\n\r\nlast");
  dir.write("B.ZYN",
            "kept\r\ncut\x1a"
            "after\r\nnever\r\n");
  platform::DiagnosticLog log;
  struct Case {
    const char* file;
    std::int32_t line;
    std::string_view text;
  };
  // An empty answer has several causes: a line that is empty, a number outside the file, a line
  // behind the Ctrl-Z, or a missing file.
  for (const Case& c : std::vector<Case>{{"A.ZYN", 1, "one"},
                                         {"A.ZYN", 2, "two"},
                                         {"A.ZYN", 3, ""},
                                         {"A.ZYN", 4, "last"},
                                         {"A.ZYN", 5, ""},
                                         {"A.ZYN", 0, ""},
                                         {"B.ZYN", 1, "kept"},
                                         {"B.ZYN", 2, "cut"},
                                         {"B.ZYN", 3, ""},
                                         {"MISSING.ZYN", 1, ""}}) {
    SCOPED_TRACE(std::string(c.file) + " line " + std::to_string(c.line));
    EXPECT_EQ(c.text, log.fileLine(dir.file(c.file), c.line));
  }
}

}  // namespace
