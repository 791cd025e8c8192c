// zyndump --html: the example game's page opened in headless Chromium, which must render it to a picture,
// and the DOM the browser built read back for the entries, the map's links and every link's target.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/run_binary.h"
#include "support/temp_dir.h"
#include "tools/zyndump/example_game.h"

namespace {

using testing_support::compiledExample;

// Prints the counts of entries, the links of the map and of one room, and every link that leads nowhere
// or off the page.
const char* const kReadDom = R"(
import sys
from html.parser import HTMLParser

class Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.targets, self.outside, self.entries, self.map_links = set(), set(), [], {}, []
        self.in_svg = 0
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a: self.ids.add(a["id"])
        if tag == "svg": self.in_svg += 1
        if tag == "article": self.entries[a["class"]] = self.entries.get(a["class"], 0) + 1
        for name in ("href", "xlink:href", "src"):
            if name not in a: continue
            if a[name].startswith("#"): self.targets.add(a[name][1:])
            else: self.outside.append(a[name])
            if self.in_svg and tag == "a": self.map_links.append(a[name])
    def handle_endtag(self, tag):
        if tag == "svg": self.in_svg -= 1

page = Page()
page.feed(open(sys.argv[1], encoding="utf-8").read())
print("entries", sorted(page.entries.items()))
print("map links", len(page.map_links), sorted(page.map_links)[:3])
print("broken", sorted(page.targets - page.ids))
print("outside", page.outside)
)";

TEST(ZyndumpHtml, RendersInHeadlessChromiumWithEveryEntryAndLink) {
  const auto& example = compiledExample();
  ASSERT_EQ(0, example.compile.exitCode);
  testing_support::TempDir scratch;
  testing_support::RunOptions options;
  options.program = std::string(ZYN_BINARY_DIR) + "/zyndump";
  auto page = testing_support::runZynforgeWith({"--html", "BRACKEN"}, example.dir.path().string(), options);
  ASSERT_EQ(0, page.exitCode) << page.errors;
  EXPECT_EQ("", page.errors);
  scratch.write("BRACKEN.html", page.output);
  scratch.write("read_dom.py", kReadDom);
  scratch.write("profile/.keep", "");

  // One browser run renders the picture and prints the DOM. As root Chromium needs --no-sandbox; the other
  // switches keep it from reaching out to the network or starting services it does not need here.
  options.program = "/usr/bin/chromium";
  options.timeoutSeconds = 120;
  auto browser = testing_support::runZynforgeWith(
      {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
       "--disable-background-networking", "--disable-component-update", "--disable-sync",
       "--user-data-dir=" + scratch.file("profile"), "--window-size=1200,1600",
       "--screenshot=" + scratch.file("page.png"), "--dump-dom", "file://" + scratch.file("BRACKEN.html")},
      scratch.path().string(), options);
  ASSERT_EQ(0, browser.exitCode) << browser.errors;
  std::string png = scratch.read("page.png");
  EXPECT_EQ(0u, png.find("\x89PNG\r\n\x1a\n"));
  EXPECT_GT(png.size(), 20000u) << "the picture is nearly empty";

  scratch.write("dom.html", browser.output);
  auto dom = testing_support::runProgram("/usr/bin/python3", {"read_dom.py", "dom.html"},
                                         scratch.path().string(), "");
  ASSERT_EQ(0, dom.exitCode) << dom.output;
  EXPECT_EQ(
      "entries [('command', 55), ('creature', 5), ('message', 232), ('noun', 23), ('question', 1), ('room', "
      "18)]\n"
      "map links 18 ['#room-10', '#room-11', '#room-12']\n"
      "broken []\n"
      "outside []\n",
      dom.output);
}

}  // namespace

TEST(ZyndumpHtml, WithoutGraphvizThePageSaysSoAndKeepsEverythingElse) {
  const auto& example = compiledExample();
  ASSERT_EQ(0, example.compile.exitCode);
  auto withMap = testing_support::runZyndump({"--html", "BRACKEN"}, example.dir.path().string());
  testing_support::RunOptions noGraphviz;
  noGraphviz.program = std::string(ZYN_BINARY_DIR) + "/zyndump";
  noGraphviz.errorsToOutput = true;
  noGraphviz.environment["PATH"] = "/nonexistent";
  auto withoutMap =
      testing_support::runProgramWith({"--html", "BRACKEN"}, example.dir.path().string(), noGraphviz);
  ASSERT_EQ(0, withoutMap.exitCode) << withoutMap.output;
  const std::string note = "<p>No map: Graphviz's <code>dot</code> could not be run.</p>\n";
  EXPECT_NE(std::string::npos, withoutMap.output.find(note));
  // The same page but for the map: the picture's place holds the note.
  std::size_t svgStart = withMap.output.find("<svg");
  std::size_t svgEnd = withMap.output.find("</svg>\n");
  ASSERT_NE(std::string::npos, svgStart);
  ASSERT_NE(std::string::npos, svgEnd);
  // Compared whole but not printed whole: the page is long.
  std::string expected = withMap.output.substr(0, svgStart) + note + withMap.output.substr(svgEnd + 7);
  EXPECT_TRUE(expected == withoutMap.output)
      << "the pages differ from byte "
      << std::mismatch(expected.begin(), expected.end(), withoutMap.output.begin(), withoutMap.output.end())
                 .first -
             expected.begin();
}
