// The lines of a text as the server splits every file of a game: at LF, a CR before it dropped, the last
// line with or without its LF, lines across the sixteen-byte blocks the line ends are looked for in.
#include "documents.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(SplitLines, SplitsAtEachLineFeedAsTheCompilerReads) {
  const std::string longLine(40, 'x');
  struct Case {
    std::string text;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\n\ntwo", {"one", "", "two"}},
      {"a\rb\r\r\n\r", {"a\rb\r", ""}},
      {"0123456789abcde\n0123456789abcdef\n", {"0123456789abcde", "0123456789abcdef"}},
      {longLine + "\n" + longLine + "\r\n\n" + longLine, {longLine, longLine, "", longLine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string_view> lines = lsp::splitLines(c.text);
    EXPECT_EQ(c.lines, lines);
    for (std::string_view line : lines) {
      EXPECT_TRUE(line.data() >= c.text.data() && line.data() + line.size() <= c.text.data() + c.text.size())
          << "a line is a view into the text";
    }
  }
}

TEST(SplitLines, FindsEveryLineFeedWhereverItFallsInABlock) {
  // Lines of every length from 0 to 40, so that line ends fall at each place of the blocks.
  std::string text;
  std::vector<std::string> expected;
  for (std::size_t n = 0; n <= 40; ++n) {
    expected.push_back(std::string(n, static_cast<char>('a' + n % 26)));
    text += expected.back() + (n % 3 == 0 ? "\r\n" : "\n");
  }
  std::vector<std::string_view> lines = lsp::splitLines(text);
  ASSERT_EQ(expected.size(), lines.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], lines[i]) << i;
}

}  // namespace
