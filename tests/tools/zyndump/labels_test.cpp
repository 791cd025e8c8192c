// zyndump --labels: a small game with one label of each kind, its label list as `zynforge --labels=FILE`
// writes it, and the names that every view shows beside the numbers. Also --no-standard, and the label
// lists zyndump refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/run_binary.h"
#include "support/temp_dir.h"
#include "tools/zyndump/example_game.h"

namespace {

using testing_support::linesOf;
using testing_support::runZyndump;

const char* const kGame = R"(ROOM [R_HALL]
Front Hall
NORTH [R_YARD]
SOUTH 100[MSG_LOCKED]
END_ROOM
ROOM [R_YARD]
Back Yard
SOUTH [R_HALL]
END_ROOM
NOUN [N_LAMP]
lamp
brass
A brass lamp stands here.
LOCATION [R_HALL]
END_NOUN
CREATURE [C_CAT]
cat
tabby
A tabby cat dozes here.
LOCATION [R_YARD]
END_CREATURE
MESSAGE [MSG_LOCKED]
The door is locked.
END_MESSAGE
MESSAGE [MSG_MOSS]
Moss grows between the flagstones.
END_MESSAGE
FLAG [F_LIT]
COUNTER [CNT_TURNS]
VARIABLE [V_STEPS]
COMMAND LOOK
TURNFLAGON [F_LIT]
COUNTEREQUALS [CNT_TURNS] 5
SETVARIABLETO [V_STEPS] 300
SENDTOROOM [N_LAMP] [R_YARD]
PRINTMESSAGE [MSG_MOSS]
END_COMMAND
)";

// Numbers in the order of definition: rooms from 2, nouns from 300, creatures from 500, the rest from 1.
const char* const kLabels =
    "label\tkind\tnumber\tfile\tline\n"
    "R_HALL\troom\t2\tHOUSE.ZYN\t1\n"
    "R_YARD\troom\t3\tHOUSE.ZYN\t6\n"
    "N_LAMP\tnoun\t300\tHOUSE.ZYN\t10\n"
    "C_CAT\tcreature\t500\tHOUSE.ZYN\t16\n"
    "MSG_LOCKED\tmessage\t1\tHOUSE.ZYN\t22\n"
    "MSG_MOSS\tmessage\t2\tHOUSE.ZYN\t25\n"
    "F_LIT\tflag\t1\tHOUSE.ZYN\t28\n"
    "CNT_TURNS\tcounter\t1\tHOUSE.ZYN\t29\n"
    "V_STEPS\tvariable\t1\tHOUSE.ZYN\t30\n";

// Each test gets a new fixture object, and so its own folder with a freshly compiled game. Tests
// can add files to it without disturbing one another.
class ZyndumpLabels : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::string(ZYN_SOURCE_DIR) + "/examples/ZYN.STD", dir_.file("ZYN.STD"));
    dir_.write("HOUSE.ZYN", kGame);
    // This list is written by hand, as the compile below is not asked for one. Its numbers must
    // therefore agree with those the compiler gives out, or the views would show names beside the
    // wrong things.
    dir_.write("house.tsv", kLabels);
    auto compile = testing_support::runZynforge({"HOUSE"}, dir_.path().string());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads a game that
    // was not compiled.
    ASSERT_EQ(0, compile.exitCode) << compile.output;
  }

  // Runs in the game's folder, so tests name the game and their label lists without a path.
  testing_support::RunResult dump(const std::vector<std::string>& args) const {
    return runZyndump(args, dir_.path().string());
  }

  testing_support::TempDir dir_;
};

TEST_F(ZyndumpLabels, TextViewNamesRoomsNounsCreaturesMessagesAndTokenArguments) {
  auto report = dump({"--labels", "house.tsv", "HOUSE"});
  ASSERT_EQ(0, report.exitCode) << report.output;
  std::vector<std::string> lines = linesOf(report.output);
  // The order of these lines in the report is not checked, only that each occurs.
  for (const char* line : {
           "Room 2 [R_HALL]: Front Hall",
           "  north     -> room 3 [R_YARD] (Back Yard)",
           "  south     -> message 1 [MSG_LOCKED]: The door is locked.",
           "Noun 300 [N_LAMP]: BRASS LAMP",
           "  location: room 2 [R_HALL] (Front Hall)",
           "Creature 500 [C_CAT]: TABBY CAT",
           "  location: room 3 [R_YARD] (Back Yard)",
           "      [MSG_MOSS]",
           "    TURNFLAGON 1 [F_LIT]",
           "    COUNTEREQUALS 1 [CNT_TURNS] 5",
           // The value 300 is not the lamp: only the variable is named.
           "    SETVARIABLETO 1 [V_STEPS] 300",
           "    SENDTOROOM 300 [N_LAMP] 3 [R_YARD]",
           "    PRINTMESSAGE 2 [MSG_MOSS]",
       }) {
    SCOPED_TRACE(line);
    // The whole line has to be equal, so a label too many fails as surely as one missing:
    // SETVARIABLETO with [N_LAMP] after its 300 would not match.
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), line));
  }
  // Message 1 of the game is labelled; standard message 1 is not.
  EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "      [MSG_LOCKED]"));

  // The same game without the label list reads as before, with no label anywhere.
  auto plain = dump({"HOUSE"});
  ASSERT_EQ(0, plain.exitCode);
  EXPECT_EQ(std::string::npos, plain.output.find("[R_HALL]"));
  // Without a list the colon follows the number directly, where the labelled view has [R_HALL]
  // between them.
  EXPECT_NE(std::string::npos, plain.output.find("Room 2: Front Hall\n"));
}

TEST_F(ZyndumpLabels, JsonMapAndHtmlCarryTheLabels) {
  // The list is given as one argument with an equals sign here and as two arguments in the other
  // calls, so both spellings are covered.
  auto json = dump({"--json", "--labels=house.tsv", "HOUSE"});
  ASSERT_EQ(0, json.exitCode) << json.output;
  dir_.write("house.json", json.output);
  // The validate call raises an exception at a document that breaks the schema. Nothing is printed
  // then, and the comparison below fails.
  dir_.write("read.py", R"(
import json, sys, jsonschema
g = json.load(open(sys.argv[1]))
jsonschema.validate(g, json.load(open(sys.argv[2])), cls=jsonschema.Draft202012Validator)
print(g["rooms"][0]["label"], g["rooms"][0]["exits"]["south"]["label"], g["nouns"][0]["location"]["label"])
print(g["creatures"][0]["label"], [m.get("label") for m in g["messages"]], "label" in g["standardMessages"][0])
print([t["argLabels"] for t in g["commands"][0]["tokens"]])
)");
  auto fields = testing_support::runProgram(
      "/usr/bin/python3",
      {"read.py", "house.json", std::string(ZYN_SOURCE_DIR) + "/docs/zyndump.schema.json"},
      dir_.path().string(), "");
  // argLabels runs parallel to a token's arguments, with null, read as None, where a number has no
  // name: COUNTEREQUALS 1 5 gives CNT_TURNS and None. A standard message has no label member at
  // all, not an empty one.
  EXPECT_EQ(
      "R_HALL MSG_LOCKED R_HALL\n"
      "C_CAT ['MSG_LOCKED', 'MSG_MOSS'] False\n"
      "[['F_LIT'], ['CNT_TURNS', None], ['V_STEPS', None], ['N_LAMP', 'R_YARD'], ['MSG_MOSS']]\n",
      fields.output);

  auto map = dump({"--map", "--labels", "house.tsv", "HOUSE"});
  ASSERT_EQ(0, map.exitCode) << map.output;
  // The doubled backslash puts a backslash and an n into the expected text, which is how Graphviz
  // writes a line break inside a label; it is not a real newline.
  EXPECT_NE(std::string::npos, map.output.find("label=\"Front Hall\\n(2) [R_HALL]\""));

  auto html = dump({"--html", "--labels", "house.tsv", "HOUSE"});
  ASSERT_EQ(0, html.exitCode) << html.output;
  // The label has a span of its own after the number's, so the match includes the markup of both.
  EXPECT_NE(std::string::npos,
            html.output.find("<span class=\"number\">Room 2</span> <span class=\"label\">[R_HALL]</span>"));
  EXPECT_NE(std::string::npos, html.output.find("TURNFLAGON 1 <span class=\"label\">[F_LIT]</span>"));
}

TEST_F(ZyndumpLabels, NoStandardLeavesOnlyTheStandardMessagesOut) {
  auto full = dump({"HOUSE"});
  auto brief = dump({"--no-standard", "HOUSE"});
  ASSERT_EQ(0, brief.exitCode) << brief.output;
  // The newlines on both sides make the match a whole heading line and not words inside some text.
  EXPECT_NE(std::string::npos, full.output.find("\nStandard messages\n"));
  EXPECT_EQ(std::string::npos, brief.output.find("\nStandard messages\n"));
  // Everything else is as in the full report: the standard messages' section is cut out whole.
  std::size_t start = full.output.find("\nStandard messages\n");
  std::size_t end = full.output.find("\nMessages\n");
  // If the first heading is missing, its position is npos, the largest value there is, so this
  // check fails for that as well as for sections in the wrong order.
  ASSERT_LT(start, end);
  // Both positions are at the newline before a heading. The cut thus takes one such newline along
  // with the section and leaves the other in front of Messages.
  EXPECT_EQ(full.output.substr(0, start) + full.output.substr(end), brief.output);
}

TEST_F(ZyndumpLabels, BadLabelListsAreRefusedByName) {
  dir_.write("game.tsv", "R_HALL\troom\t2\tHOUSE.ZYN\t1\n");
  dir_.write("row.tsv",
             std::string("label\tkind\tnumber\tfile\tline\n") + "R_HALL\troom\ttwo\tHOUSE.ZYN\t1\n");
  // The heading is right and the row stops after three of its five fields. It gets the same
  // message as the row above with a word for its number.
  dir_.write("short.tsv", std::string("label\tkind\tnumber\tfile\tline\n") + "R_HALL\troom\t2\n");
  dir_.write("empty.tsv", "");
  std::filesystem::create_directory(dir_.file("folder.tsv"));
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string output;
  };
  for (const Case& c : std::vector<Case>{
           {{"--labels", "missing.tsv", "HOUSE"}, 2, "zyndump: missing.tsv: cannot be read\n"},
           {{"--labels", "folder.tsv", "HOUSE"},
            2,
            "zyndump: folder.tsv: is a directory, not a label list\n"},
           {{"--labels", "game.tsv", "HOUSE"},
            2,
            "zyndump: game.tsv: is not a label list of zynforge --labels (line 1)\n"},
           {{"--labels", "empty.tsv", "HOUSE"},
            2,
            "zyndump: empty.tsv: is empty, not a label list of zynforge --labels\n"},
           {{"--labels", "row.tsv", "HOUSE"},
            2,
            "zyndump: row.tsv: line 2 is not a label, its kind, number, file and line separated by tabs\n"},
           {{"--labels", "short.tsv", "HOUSE"},
            2,
            "zyndump: short.tsv: line 2 is not a label, its kind, number, file and line separated by tabs\n"},
       }) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto result = dump(c.args);
    EXPECT_EQ(c.exitCode, result.exitCode);
    // The output is compared whole, so a refused list must give its one line and no part of the
    // report.
    EXPECT_EQ(c.output, result.output);
  }
  // As the last argument, --labels has nothing after it to take as its file. That is a mistake in
  // the command line, with exit code 1 and the usage, where an unusable list gives 2.
  auto noFile = dump({"HOUSE", "--labels"});
  EXPECT_EQ(1, noFile.exitCode);
  EXPECT_EQ(0u, noFile.output.find("zyndump: --labels needs the name of a label file\nUsage: zyndump"));
}

}  // namespace
