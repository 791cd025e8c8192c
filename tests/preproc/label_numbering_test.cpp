// Pass 2 over small games: the numbers labels get (seen through pass 3's output), the list tables, and the
// fatal reports of tables that overflow.
#include <gtest/gtest.h>

#include <string>

#include "first_stage_run.h"

namespace preproc {
namespace {

using testing_support::crlf;
using testing_support::FirstStageRun;

// Runs the first stage on games that define many labels and checks the number each one gets, the
// tables filled from the lists, and what happens when a table is full. The numbers are read back
// from a SHOW line, whose labels pass 3 replaces in .DAT. Numbering ignores conditional
// directives, so a definition in a dropped branch still uses up a number. An overflow either ends
// the run with a fatal report or, for lists that have no table, only warns.
TEST(LabelNumbering, NumbersLabelsInOrderOfAppearance) {
  FirstStageRun r;
  // Rooms start at 2, nouns at 300, creatures at 500 and the other kinds here at 1. [Dropped] is
  // room 4 although its block never reaches .DAT, which is why [kitchen] is 5.
  r.dir.write(
      "GAME.ZYN",
      "ROOM [Hall]\nEND_ROOM\n"
      "ROOM\nEND_ROOM\n"  // loses the number 3
      "#IFDEF [NEVER]\nROOM [Dropped]\nEND_ROOM\n#ENDIF [NEVER]\n"
      "#DEFINE [NEVER]\n"
      "ROOM [kitchen]\nEND_ROOM\n"
      "NOUN [Lamp]\nEND_NOUN\nNOUN [Key]\nEND_NOUN\n"
      "CREATURE [Cat]\nEND_CREATURE\nCREATURE [Dog]\nEND_CREATURE\n"
      "MESSAGE [M1]\nEND_MESSAGE\nMESSAGE [M2]\nEND_MESSAGE\n"
      "FLAG [F1]\nFLAG [F2]\nCOUNTER [C1]\nVARIABLE [V1]\nVARIABLE [V2]\nVARIABLE [V3]\nQUESTION [Q1]\n"
      "SHOW [HALL] [Dropped] [KITCHEN] [lamp] [KEY] [cat] [DOG]\n"
      "SHOW [M1] [M2] [F1] [F2] [C1] [V3] [Q1]\n");
  ASSERT_EQ(-1, r.run());
  EXPECT_EQ(crlf("\nROOM 2\nEND_ROOM\n\nROOM\nEND_ROOM\n\nROOM 5\nEND_ROOM\n"
                 "\nNOUN 300\nEND_NOUN\n\nNOUN 301\nEND_NOUN\n"
                 "\nCREATURE 500\nEND_CREATURE\n\nCREATURE 501\nEND_CREATURE\n"
                 "QUESTION 1\nSHOW 2 4 5 300 301 500 501\nSHOW 1 2 1 2 1 3 1\n"),
            r.dir.read("GAME.DAT"));
  // Counts the room without a label and the dropped one too.
  EXPECT_EQ(4, r.counts.rooms);
  EXPECT_EQ(2, r.counts.messages);
  EXPECT_EQ(3, r.counts.variables);
  EXPECT_EQ(1, r.counts.defines);
  // Three rooms, two nouns, two creatures, two messages, two flags, one counter, three variables
  // and one question. The unlabelled room adds none, and the #DEFINE is counted apart.
  EXPECT_EQ(16, r.counts.labels);
  EXPECT_EQ(2, r.warnings("Missing [] definition"));  // once in pass 1, once in pass 2
}

TEST(LabelNumbering, FillsTheListTables) {
  std::string pix;
  // Sixteen more entries after [P1] and [P2] carry the numbering past 16, which is skipped: [X13]
  // gets 15 and [X14] gets 17.
  for (int i = 1; i <= 16; ++i) pix += "[X" + std::to_string(i) + "] pf" + std::to_string(i) + " word\n";
  FirstStageRun r;
  r.dir.write("GAME.ZYN",
              "PICTURES\n[A] Hall.pcx extra\n[B]\nEND_\n"
              "SOUND\n[S1] Chime.VOC\nEND_\n"
              "FONTS\n[F1] thin\nEND_\n"
              "STRINGS\n[T1] Open_Sesame_Door_Now\n[T2]\nEND_\n"
              "ROOM_PIX\n[P1] Dawn_file dawn_light_over_hills\n[P2] onlyfile\n" +
                  pix +
                  "END_\n"
                  "SHOW [B] [S1] [F1] [T2] [P2] [X13] [X14]\n");
  ASSERT_EQ(-1, r.run());
  const world::SourceLists& l = r.lists;
  EXPECT_EQ("Hall.pcx", l.pictureFiles[1]);
  EXPECT_EQ("", l.pictureFiles[2]);
  // File names are cut to 8 characters with the extension included, and string values to 15.
  EXPECT_EQ("Chime.VO", l.soundFiles[1]);
  EXPECT_EQ("thin", l.fontFiles[1]);
  EXPECT_EQ("Open_Sesame_Doo", l.stringValues[1]);
  EXPECT_EQ("", l.stringValues[2]);
  // A slot no entry has filled reads NONE, while an entry without a value, like [T2], leaves an
  // empty text.
  EXPECT_EQ("NONE", l.stringValues[3]);
  // Unlike the other lists, ROOM_PIX stores its names and words in upper case.
  EXPECT_EQ("DAWN_FIL", l.pixFiles[1]);
  EXPECT_EQ("DAWN_LIGHT_OVER", l.pixWords[1]);
  EXPECT_EQ("ONLYFILE", l.pixFiles[2]);
  EXPECT_EQ("", l.pixWords[2]);
  EXPECT_EQ("PF1", l.pixFiles[3]);
  EXPECT_EQ("WORD", l.pixWords[3]);
  EXPECT_EQ("PF13", l.pixFiles[15]);
  EXPECT_EQ("", l.pixFiles[16]);
  EXPECT_EQ("NONE", l.pixWords[16]);
  EXPECT_EQ("PF14", l.pixFiles[17]);
  EXPECT_EQ("PF16", l.pixFiles[19]);
  // This is the highest number given, not the 18 entries, because the skipped 16 is included.
  EXPECT_EQ(19, r.counts.pix);
  EXPECT_EQ(2, r.counts.pictures);
  // Only the tables hold cut values; .DAT keeps the full text of each line.
  EXPECT_TRUE(
      r.dir.read("GAME.DAT")
          .starts_with(
              crlf("PICTURES\n1 Hall.pcx extra\n2\nEND_\nSOUND\n1 Chime.VOC\nEND_\nFONTS\n1 thin\nEND_\n")));
  EXPECT_TRUE(r.dir.read("GAME.DAT").ends_with(crlf("SHOW 2 1 1 2 2 15 17\n")));
}

// Builds numbered lines from 1 to count: lines(2, "[P", "] p") gives "[P1] p" and "[P2] p".
std::string lines(int count, std::string_view before, std::string_view after = "") {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += std::string(before) + std::to_string(i) + std::string(after) + "\n";
  }
  return text;
}

TEST(LabelNumbering, TablesThatOverflowStopTheCompile) {
  struct Case {
    std::string source, message;
    int line;
    std::string text;
  };
  for (const auto& [source, message, line, text] : {
           Case{lines(2501, "FLAG [F", "]"), "Too many labels", 2501, "FLAG [F2501]"},
           {lines(501, "#DEFINE [D", "] x"), "Too many #DEFINEs", 501, "#DEFINE [D501] x"},
           {"PICTURES\n" + lines(251, "[P", "] p") + "END_\n", "Too many PICTURE definitions", 252,
            "[P251] p"},
           // 31 entries are numbered up to 32, the last slot; the 32nd is number 33
           {"ROOM_PIX\n" + lines(32, "[X", "] x") + "END_\n", "Too many PIX definitions", 33, "[X32] x"},
           {"SOUNDS\n" + lines(51, "[S", "]") + "END_\n", "Too many SOUND definitions", 52, "[S51]"},
           {"FONTS\n" + lines(31, "[F", "]") + "END_\n", "Too many FONT definitions", 32, "[F31]"},
           {"STRINGS\n" + lines(26, "[T", "]") + "END_\n", "Too many STRINGS", 27, "[T26]"},
       }) {
    SCOPED_TRACE(message);
    FirstStageRun r;
    r.dir.write("GAME.ZYN", source);
    EXPECT_EQ(1, r.run());
    EXPECT_TRUE(r.endsWithFatal(message, "GAME.ZYN", line, text)) << r.console.output.substr(
        r.console.output.size() - std::min<std::size_t>(r.console.output.size(), 200));
    // The pass 2 heading shows that pass 1 let the oversized list through.
    EXPECT_NE(std::string::npos, r.console.output.find("Pass 2 ..."));
  }
}

TEST(LabelNumbering, ListsWithoutATableOnlyWarn) {
  FirstStageRun r;
  r.dir.write("GAME.ZYN", "FLAG_NOUNS\n" + lines(31, "[N", "]") + "END_\nSUBROUTINES\n" +
                              lines(16, "[R", "]") + "END_\nSHOW [N31] [R16]\n");
  ASSERT_EQ(-1, r.run());
  EXPECT_EQ(1, r.warnings("Too many FLAG_NOUN definitions"));
  EXPECT_EQ(1, r.warnings("Too many SUBROUTINES"));
  // The last label of each list still gets its number, 31 and 16, despite the warning.
  EXPECT_TRUE(r.dir.read("GAME.DAT").ends_with(crlf("SHOW 31 16\n")));
}

}  // namespace
}  // namespace preproc
