// Pass 1 over small games: what it counts, what it passes over, and its warnings.
#include <gtest/gtest.h>

#include <string>

#include "first_stage_run.h"

namespace preproc {
namespace {

using testing_support::FirstStageRun;

// Builds the lines of a list section, numbered from 1: entries(2, "X") gives "[X1] file" and "[X2]
// file". The count is chosen to fill a section up to its limit or past it.
std::string entries(int count, std::string_view prefix) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += '[';  // appended: a "literal" + temporary sum draws a false GCC 12 -Wrestrict when optimising
    text += prefix;
    text += std::to_string(i) + "] file\n";
  }
  return text;
}

TEST(DefinitionCounting, CountsDefinitionsInEveryBranchButNotInsideSkippedBlocks) {
  FirstStageRun r;
  // Pass 1 counts without deciding conditions, so the lower-case Cellar counts although it stands
  // under #IFDEF. With Hall and the included Attic that makes three rooms. Text inside room,
  // description, title and comment blocks is passed over, but a COMMAND block is not, so its
  // MESSAGE counts. ROOMS is no ROOM header, as a keyword must match as a whole word.
  r.dir.write("GAME.ZYN",
              "ROOM [Hall]\n"
              "ROOM [not counted, inside a block]\n"
              "END_ROOM\n"
              "#IFDEF [NEVER]\n"
              "room [Cellar]\n"
              "end_room\n"
              "#ENDIF [NEVER]\n"
              "NOUN [Lamp]\nEND_NOUN\n"
              "CREATURE [Cat]\nEND_CREATURE\n"
              "ROOM_DESCR [Hall]\nMESSAGE [not counted]\nEND_ROOM_DESCR\n"
              "TITLE\nNOUN [not counted]\nEND_TITLE\n"
              "#COMMENT\nROOM [not counted]\n#END_COMMENT\n"
              "#COMMENT ROOM [a one-line comment]\n"
              "COMMAND GO NORTH\n"
              "MESSAGE [counted: command blocks are read line by line]\nEND_MESSAGE\n"
              "END_COMMAND\n"
              "#INCLUDE MORE.ZYI\n"
              "ROOMS [an ordinary line]\n");
  r.dir.write("MORE.ZYI", "ROOM [Attic]\nEND_ROOM\nCREATURE [Dog]\nEND_\n");
  ASSERT_EQ(-1, r.countOnly());
  EXPECT_EQ(3, r.counts.rooms);
  EXPECT_EQ(1, r.counts.nouns);
  EXPECT_EQ(2, r.counts.creatures);
  EXPECT_EQ(1, r.counts.messages);
  EXPECT_EQ(0, r.warnings("Missing [] definition"));
}

TEST(DefinitionCounting, CountsListEntriesAndGlobalNounLines) {
  FirstStageRun r;
  // Sections of the same kind add up: P1 and P2 from the first and P3 from the second make three
  // pictures. A plain END_ closes a section as well as the full end word does.
  r.dir.write("GAME.ZYN",
              "PICTURE\n[P1] a\n; a remark\n\nnot an entry\n[P2] b\nEND_PICTURES\n"
              "PICTURES\n[P3] c\nEND_\n"
              "SOUNDS\n[S1] s\nEND_\n"
              "FONT\n[F1] f\n[F2] g\nEND_\n"
              "FLAG_NOUNS\n[FN1]\nEND_\n"
              "STRINGS\n[T1] x\nEND_\n"
              "SUBROUTINES\n[SUB1]\n[SUB2]\nEND_\n"
              "GLOBAL_NOUNS\nKEY\nDOOR\nWALL\n\n; a remark\nEND_GLOBAL_NOUNS\n"
              "ROOM_PIX\n" +
                  entries(15, "X") + "END_\n");
  ASSERT_EQ(-1, r.countOnly());
  EXPECT_EQ(3, r.counts.pictures);
  EXPECT_EQ(1, r.counts.sounds);
  EXPECT_EQ(2, r.counts.fonts);
  EXPECT_EQ(1, r.counts.flagNouns);
  EXPECT_EQ(1, r.counts.strings);
  EXPECT_EQ(2, r.counts.subroutines);
  // Unlike the bracketed lists, this section counts every line before its end: three nouns, the
  // blank line and the remark make five.
  EXPECT_EQ(5, r.counts.globalNouns);
  // Fifteen entries are the most for which the counter still equals the number of entries, since
  // 16 is skipped.
  EXPECT_EQ(15, r.counts.pix);
  EXPECT_EQ(std::string::npos, r.console.output.find("WARNING"));
}

// The pix counter holds the last number given, not the number of entries. The sixteenth entry
// takes 17, so 29 entries end at 30 without a warning and 30 entries end at 31 with one. The other
// lists count plainly, and entries past the limit are still counted: 52 sounds give 52 and two
// warnings.
TEST(DefinitionCounting, PixNumberSixteenIsNeverGivenAndListsWarnPastTheirLimits) {
  struct Case {
    std::string section;
    // A pointer to member lets each case name the counter it checks, so one loop serves all the
    // sections.
    std::int16_t world::SourceCounts::*counter;
    std::int16_t want;
    std::string warning;
    int warningsWanted;
  };
  for (const auto& [section, counter, want, warning, warningsWanted] : {
           Case{"ROOM_PIX\n" + entries(16, "X"), &world::SourceCounts::pix, 17, "Too many PIX definitions",
                0},
           {"ROOM_PICS\n" + entries(29, "X"), &world::SourceCounts::pix, 30, "Too many PIX definitions", 0},
           {"ROOM_PIX\n" + entries(30, "X"), &world::SourceCounts::pix, 31, "Too many PIX definitions", 1},
           {"PICTURES\n" + entries(251, "P"), &world::SourceCounts::pictures, 251,
            "Too many PICTURE definitions", 1},
           {"SOUNDS\n" + entries(52, "S"), &world::SourceCounts::sounds, 52, "Too many SOUND definitions", 2},
           {"FONTS\n" + entries(31, "F"), &world::SourceCounts::fonts, 31, "Too many FONT definitions", 1},
           {"FLAG_NOUN\n" + entries(31, "F"), &world::SourceCounts::flagNouns, 31,
            "Too many FLAG_NOUN definitions", 1},
           {"STRING\n" + entries(26, "T"), &world::SourceCounts::strings, 26, "Too many STRINGS", 1},
           {"SUBROUTINE\n" + entries(16, "R"), &world::SourceCounts::subroutines, 16, "Too many SUBROUTINES",
            1},
       }) {
    SCOPED_TRACE(section.substr(0, section.find('\n')) + " " + std::to_string(want));
    FirstStageRun r;
    // Some headers here are singular where the test above has the plural, such as STRING and
    // STRINGS; both open the same section.
    r.dir.write("GAME.ZYN", section + "END_\n");
    ASSERT_EQ(-1, r.countOnly());
    EXPECT_EQ(want, r.counts.*counter);
    EXPECT_EQ(warningsWanted, r.warnings(warning));
  }
}

TEST(DefinitionCounting, GlobalNounsPastOneHundredWarnEachLine) {
  std::string nouns;
  for (int i = 0; i < 102; ++i) nouns += "THING\n";
  FirstStageRun r;
  r.dir.write("GAME.ZYN", "GLOBAL_NOUN\n" + nouns + "END_\n");
  ASSERT_EQ(-1, r.countOnly());
  EXPECT_EQ(102, r.counts.globalNouns);
  EXPECT_EQ(2, r.warnings("Too many GLOBAL_NOUN definitions"));
  EXPECT_NE(std::string::npos,
            r.console.output.find("GLOBAL_NOUN definitions\nFile: GAME.ZYN\nLine number: 102\n"));
}

TEST(DefinitionCounting, CountsShortCutsAndWarnsAboutMissingDelimiters) {
  FirstStageRun r;
  r.dir.write("GAME.ZYN",
              "COMMAND LOOK\n"
              "PRINTMESSAGE \"Hello there\"\n"                  // 1: one-line
              "PRINTMESSAGE [HELLO]\n"                          // a message by its label
              "PRINTMESSAGE 5\n"                                // warning
              "PRINTMESSAGE \"only one quote\n"                 // warning
              "PRINTMESSAGE\nROOM [inside the text]\nEND_PM\n"  // 2: block form, its text passed over
              "END_COMMAND\n"
              "MESSAGE [HELLO]\nHi.\nEND_MESSAGE\n");
  ASSERT_EQ(-1, r.countOnly());
  // The form with a label refers to a message defined elsewhere and is no short-cut. The two
  // faulty lines are not counted either; they only give the two warnings below.
  EXPECT_EQ(2, r.counts.shortCuts);
  // The text of a block short-cut is passed over even inside a COMMAND block, whose other lines
  // are read for definitions.
  EXPECT_EQ(0, r.counts.rooms);
  EXPECT_EQ(1, r.counts.messages);
  EXPECT_EQ(2, r.warnings("Missing message delimiter"));
  // The warning quotes the faulty line itself with its own number, here the fourth line of the
  // game.
  EXPECT_NE(std::string::npos, r.console.output.find("Line number: 4\nPRINTMESSAGE 5\n"));
}

TEST(DefinitionCounting, ChecksLabelsOfDefinitionsAndDirectives) {
  FirstStageRun r;
  r.dir.write("GAME.ZYN",
              "ROOM\nEND_ROOM\n"
              "ROOM [Second]\nEND_ROOM\n"
              "NOUN_DESCR\nEND_\n"
              "FLAG\n#DEFINE\n#ENDIF\nANSWER\n"
              "COUNTER [" +
                  std::string(60, 'C') + "]\n");
  ASSERT_EQ(-1, r.countOnly());
  EXPECT_EQ(2, r.counts.rooms);  // the header without a label is counted all the same
  // One each for ROOM, NOUN_DESCR, FLAG, #DEFINE, #ENDIF and ANSWER. The COUNTER line has a label,
  // so its 60 characters bring the other warning instead.
  EXPECT_EQ(6, r.warnings("Missing [] definition"));
  EXPECT_EQ(1, r.warnings("[] definition is too long"));
  EXPECT_NE(std::string::npos, r.console.output.find("Line number: 1\nROOM\n"));
}

}  // namespace
}  // namespace preproc
