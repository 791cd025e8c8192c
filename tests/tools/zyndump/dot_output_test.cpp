// The inspector's room map of the example game: Graphviz DOT that Graphviz itself accepts.
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/zyndump/example_game.h"

namespace {

using testing_support::compiledExample;
using testing_support::linesOf;

TEST(ZyndumpMap, DrawsRoomsExitsAndMessageExitsAsDot) {
  const auto& example = compiledExample();
  ASSERT_EQ(0, example.compile.exitCode);
  auto map = testing_support::runZyndump({"--map", "BRACKEN"}, example.dir.path().string());
  ASSERT_EQ(0, map.exitCode) << map.output;
  std::vector<std::string> lines = linesOf(map.output);
  EXPECT_EQ("digraph \"BRACKEN\" {", lines.front());
  EXPECT_EQ("}", lines.back());
  for (std::string line : {
           // The starting room stands out; exits both ways between two rooms are one edge.
           "  room2 [label=\"Village Green\\n(2)\", penwidth=2.5];",
           "  room19 [label=\"Bottom of the Well\\n(19)\"];",
           "  room2 -> room3 [dir=both, taillabel=\"north\", headlabel=\"south\"];",
           "  room8 -> room10 [label=\"down\"];",
           // Two exits of the orchard print the same message: one note, two dashed edges.
           "  room17 -> message5 [style=dashed, label=\"west\"];",
           "  room17 -> message5 [style=dashed, label=\"south\"];",
           "  message5 [shape=note, style=\"\", fontsize=10, label=\"A thick hawthorn hedge closes "
           "the\\norchard on "
           "that side.\"];",
       }) {
    SCOPED_TRACE(line);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), line));
  }

  if (!std::filesystem::exists("/usr/bin/dot")) GTEST_SKIP() << "Graphviz is not installed";
  example.dir.write("map.dot", map.output);
  auto svg =
      testing_support::runProgram("/usr/bin/dot", {"-Tsvg", "map.dot"}, example.dir.path().string(), "");
  EXPECT_EQ(0, svg.exitCode);
  EXPECT_NE(std::string::npos, svg.output.find("<svg"));
  EXPECT_NE(std::string::npos, svg.output.find("Clock Face Ledge"));
}

}  // namespace
