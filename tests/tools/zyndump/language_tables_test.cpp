// The token and verb tables of the language reference are the ones the compiler uses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/zyndump/example_game.h"

namespace {

TEST(LanguageTables, TheReferenceShowsExactlyWhatZyndumpTablesPrints) {
  std::ifstream in(std::string(ZYN_SOURCE_DIR) + "/docs/language.md");
  std::ostringstream doc;
  doc << in.rdbuf();
  const std::string begin = "<!-- BEGIN zyndump --tables -->\n";
  const std::string end = "<!-- END zyndump --tables -->\n";
  std::size_t from = doc.str().find(begin);
  std::size_t to = doc.str().find(end);
  ASSERT_NE(std::string::npos, from);
  ASSERT_NE(std::string::npos, to);
  std::string generated = doc.str().substr(from + begin.size(), to - from - begin.size());

  testing_support::TempDir dir;
  auto tables = testing_support::runZyndump({"--tables"}, dir.path().string());
  ASSERT_EQ(0, tables.exitCode);
  EXPECT_EQ(tables.output, generated) << "docs/language.md is out of date: run scripts/update-docs";
  // The generator walks the compiler's own tables: every token and verb appears, in its row.
  for (std::string row :
       {"| 0 | `ATLOCATION` | 1 |", "| 108 | `NOT` | 0 |", "| 219 | `DONEWITHTURN` | 0 |",
        "| 21 | `CHANGE_LOCATION` |", "| 107 | `DUMMY_VERB1` |", "| 122 | `SUBROUTINE15` |"}) {
    SCOPED_TRACE(row);
    EXPECT_NE(std::string::npos, tables.output.find(row));
  }
}

}  // namespace
