// Pass 3 over small games, comparing the intermediate files byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "first_stage_run.h"

namespace preproc {
namespace {

using testing_support::crlf;
using testing_support::FirstStageRun;

TEST(IntermediateWriting, SortsTheSourceIntoTheIntermediateFiles) {
  struct Case {
    std::string name, source, dat, msg, cmd;
    // Defaults to none, so a case names a count only when it expects warnings.
    int warnings = 0;
  };
  for (const auto& [name, source, dat, msg, cmd, warnings] : {
           // Rooms are numbered from 2, so [Hall] becomes 2 and [Kitchen] 3 in any letter case.
           // The #IFDEF stands inside a ROOM block, where it is plain text: it is copied with its
           // label replaced and skips nothing. The blank line before each block is written by pass
           // 3; the one in the source is dropped.
           Case{"descriptions and settings go to .DAT with labels replaced; FLAG lines are dropped",
                "; a remark\n"
                "ROOM [Hall]\nGrand hall\nEXIT NORTH [kitchen]\n#IFDEF [Kitchen]\nEND_ROOM\n"
                "\n"
                "ROOM [Kitchen]\nEND_ROOM\n"
                "ROOM_DESCR [HALL]\nIt is [Hall].\nEND_ROOM_DESCR\n"
                "FLAG [Hungry]\nCOUNTER [Steps]\nVARIABLE [Score]\n"
                "QUESTION [Q1] What?\nANSWER [q1] yes\n"
                "START [hall]\nSET [HUNGRY] [STEPS] [SCORE]\n"
                "END_\n#END_COMMENT stray\n",
                "\nROOM 2\nGrand hall\nEXIT NORTH 3\n#IFDEF 3\nEND_ROOM\n"
                "\nROOM 3\nEND_ROOM\n"
                "\nROOM_DESCR 2\nIt is 2.\nEND_ROOM_DESCR\n"
                "QUESTION 1 What?\nANSWER 1 yes\nSTART 2\nSET 1 1 1\nEND_\n#END_COMMENT stray\n",
                "", ""},
           Case{"#DEFINE text keeps its leading blank", "#DEFINE [MAXSCORE] 100\nMAXIMUM_SCORE [MAXSCORE]\n",
                "MAXIMUM_SCORE  100\n", "", ""},
           Case{"messages, and short-cuts numbered after them in the order met",
                "MESSAGE [HELLO]\nHello there.\nEND_MESSAGE\n"
                "message [bye]\nGoodbye, [HELLO].\nend_message\n"
                "COMMAND GET LAMP\n"
                "PRINTMESSAGE \"You take it.\"\n"
                "PrintMessage \"Twice.\"\n"
                "#COMMENT dropped\n"
                "PRINTMESSAGE [bye]\n"
                "printmessages [bye]\n"
                "  PRINTMESSAGE [bye] ; message 2\n"
                "PRINTMESSAGE\nA block of text\nMESSAGE for you\nEND_PRINTMESSAGE\n"
                "PRINTMESSAGE \"Last.\" \n"
                "END_COMMAND\n"
                "COMMAND DROP\n#UNDEF [HELLO]\nEND_\n",
                "",
                "\nMESSAGE 1\nHello there.\nEND_MESSAGE\n"
                "\nmessage 2\nGoodbye, 1.\nend_message\n"
                "\nMESSAGE 3\nYou take it.\nEND_MESSAGE\n"
                "\nMESSAGE 4\nTwice.\nEND_MESSAGE\n"
                "\nMESSAGE 5\nA block of text\nMESSAGE for you\nEND_PRINTMESSAGE\n"
                "\nMESSAGE 6\nLast.\"\nEND_MESSAGE\n",
                "\nCOMMAND GET LAMP\nPrintMessage 3\nPrintMessage 4\nPRINTMESSAGE 2\nprintmessages 2\n"
                "  PRINTMESSAGE 2 ; message 2\nPrintMessage 5\n"
                "PrintMessage 6\nEND_COMMAND\n"
                "\nCOMMAND DROP\n#UNDEF 1\nEND_\n"},
           Case{"INITIAL short-cuts inside a description only",
                "ROOM [R]\nINITIAL \"A draught.\"\nINITIAL 12\nINITIAL\nDust [R].\nEND_INITIAL\nEND_ROOM\n"
                "INITIAL \"outside\"\n"
                "INTRODUCTION\nINITIAL \"Welcome.\"\nPRINTMESSAGE \"not here\"\nEND_\n"
                "COMMAND WAIT\nINITIAL \"nor here\"\nEND_\n",
                "\nROOM 2\nINITIAL 1\nINITIAL 12\nINITIAL 2\nEND_ROOM\nINITIAL \"outside\"\n"
                "\nINTRODUCTION\nINITIAL 3\nPRINTMESSAGE \"not here\"\nEND_\n",
                "\nMESSAGE 1\nA draught.\nEND_MESSAGE\n\nMESSAGE 2\nDust 2.\nEND_INITIAL\n"
                "\nMESSAGE 3\nWelcome.\nEND_MESSAGE\n",
                "\nCOMMAND WAIT\nINITIAL \"nor here\"\nEND_\n"},
           Case{"#OPTIONS changes both delimiter pairs",
                "#OPTIONS LABELS<> MESSAGES''\n"
                "ROOM <Hall>\nHall [with brackets]\nEND_ROOM\n"
                "COMMAND LOOK\nPRINTMESSAGE 'It is \"quiet\" in <hall>.'\nPRINTMESSAGE \"not a short-cut\"\n"
                "END_COMMAND\n",
                "\nROOM 2\nHall [with brackets]\nEND_ROOM\n",
                "\nMESSAGE 1\nIt is \"quiet\" in 2.\nEND_MESSAGE\n",
                "\nCOMMAND LOOK\nPrintMessage 1\nPRINTMESSAGE \"not a short-cut\"\nEND_COMMAND\n",
                1},  // pass 1 misses the single quotes of the second PRINTMESSAGE
           Case{"lists are written line by line",
                "STRINGS\n[S1] Hello ; remark\n\n; dropped\n[s2]\nEND_STRINGS\n",
                "STRINGS\n1 Hello ; remark\n2\nEND_STRINGS\n", "", ""},
           Case{"include files are read in place", "ROOM [A]\nEND_\n#INCLUDE part.zyi\nSTART [B]\n",
                "\nROOM 2\nEND_\n\nROOM 3\nEND_\nEXIT 2\nSTART 3\n", "", ""},
       }) {
    SCOPED_TRACE(name);
    FirstStageRun r;
    r.dir.write("GAME.ZYN", source);
    // Written for every case, though only the last includes it. That case spells the name in lower
    // case, and its [B] gets number 3 because the included room follows [A], which has 2.
    r.dir.write("PART.ZYI", "ROOM [B]\nEND_\nEXIT [A]\n");
    ASSERT_EQ(-1, r.run());
    // Whole files are compared, so an empty expected text also proves that no line strayed into
    // that file.
    EXPECT_EQ(crlf(dat), r.dir.read("GAME.DAT"));
    EXPECT_EQ(crlf(msg), r.dir.read("GAME.MSG"));
    EXPECT_EQ(crlf(cmd), r.dir.read("GAME.CMD"));
    EXPECT_EQ(warnings, r.warnings(""));
  }
}

TEST(IntermediateWriting, CountsCommandsAndShortCutsForItsStatistics) {
  FirstStageRun r;
  // One short-cut comes from a PRINTMESSAGE in a command and one from an INITIAL in a room, so the
  // total of 2 needs both kinds.
  r.dir.write("GAME.ZYN",
              "MESSAGE [M]\nEND_\n"
              "COMMAND A\nPRINTMESSAGE \"one\"\nEND_\n"
              "COMMAND B\nEND_\n"
              "ROOM [R]\nINITIAL \"two\"\nEND_\n");
  ASSERT_EQ(-1, r.run());
  EXPECT_EQ(2, r.counts.commands);
  EXPECT_EQ(2, r.counts.shortCuts);
  // The leading line end keeps a longer number, such as 11 Messages, from matching.
  EXPECT_NE(std::string::npos, r.passOutput().find("\n1 Messages\n2 \"Short-Cut\" Messages\n2 Commands\n"));
  // The output holds a second tally, which lists one short-cut where the other lists two; both
  // texts are expected as they stand.
  EXPECT_NE(std::string::npos,
            r.passOutput().find("\n1 Messages\n1 \"Short-Cut\" Messages\n0 Picture files\n"));
}

TEST(IntermediateWriting, CopiesTitleInstructionsAndVocabularyRaw) {
  FirstStageRun r;
  // Inside these blocks brackets, remarks and directives are plain text, so the #IFDEF without an
  // #ENDIF skips nothing. The opening and closing lines of a block are not copied.
  r.dir.write("GAME.ZYN",
              "TITLE\n  The [Great] Adventure ; not a remark\n#IFDEF [X]\nEND_TITLE\n"
              "INSTRUCTIONS\nEND_INSTRUCTIONS\n"
              "VOCABULARY\nfirst\nEND_\n"
              "VOCABULARY\nsecond\nEND_\n");
  r.dir.write("game.ins", "left from before");
  ASSERT_EQ(-1, r.run());
  // They are files of the game: they take their names only with the finished game's files.
  EXPECT_FALSE(r.dir.exists("GAME.TTL"));
  // Until the commit the old file keeps its content, so a compile that stops early does not cost
  // the user the previous one.
  EXPECT_EQ("left from before", r.dir.read("game.ins"));
  r.gameFiles.commitAll();
  EXPECT_EQ(crlf("  The [Great] Adventure ; not a remark\n#IFDEF [X]\n"), r.dir.read("GAME.TTL"));
  EXPECT_EQ("", r.dir.read("game.ins"));  // the existing file of another letter case is reused
  EXPECT_FALSE(r.dir.exists("GAME.INS"));
  // The second VOCABULARY block replaces the first instead of adding to it.
  EXPECT_EQ(crlf("second\n"), r.dir.read("GAME.VOC"));
  // None of these blocks leaves a trace in .DAT, not even its heading.
  EXPECT_EQ("", r.dir.read("GAME.DAT"));
}

TEST(IntermediateWriting, WritesNextToTheSourceAndReusesExistingNames) {
  FirstStageRun r;
  r.dir.write("games/adv.zyn", "SCORE 1\n");
  // The mixed letter case matches neither the source name nor the upper-case form used for new
  // files, so the checks below can tell a reused name from a new one.
  r.dir.write("games/Adv.Dat", "old");
  ASSERT_EQ(-1, r.run({"games/adv"}));
  EXPECT_EQ(crlf("SCORE 1\n"), r.dir.read("games/Adv.Dat"));
  EXPECT_FALSE(r.dir.exists("games/ADV.DAT"));
  // The game has no messages or commands, but both files are still created, with upper-case names
  // in the directory of the source.
  EXPECT_TRUE(r.dir.exists("games/ADV.MSG"));
  EXPECT_TRUE(r.dir.exists("games/ADV.CMD"));
}

// The second stage's reports name the source line of each intermediate line. Every written line of this
// game says which line of which file it is; the map must say the same, however the line was copied.
TEST(IntermediateWriting, MapsEveryWrittenLineToTheLineItCameFrom) {
  FirstStageRun r;
  // The number after GAME or PART is that line's own position in its file, so adding or removing a
  // line means renumbering those after it. GAME 12 is the text of a short-cut and reaches .MSG,
  // not .CMD. GAME 4 is a remark and is never written.
  r.dir.write("GAME.ZYN",
              "ROOM [R]\nGAME 2\nGAME 3 [R]\n; GAME 4\nGAME 5 [R] [R]\nEND_ROOM\n#INCLUDE part.zyi\n"
              "COMMAND WAIT\nGAME 9\n#COMMENT dropped\nGAME 11 [M]\nPRINTMESSAGE \"GAME 12\"\nGAME 13\nEND_\n"
              "MESSAGE [M]\nGAME 16\nGAME 17 [r]\nEND_MESSAGE\nGAME 19\n");
  r.dir.write("PART.ZYI", "PART 1\nPART 2 [R]\nROOM_DESCR [R]\nPART 4\nEND_\n");
  ASSERT_EQ(-1, r.run());
  const platform::SourceMap& map = r.compilation->diagnostics.sourceMap();
  int checked = 0;
  for (const auto& [kind, file] : {std::pair{platform::IntermediateKind::Dat, "GAME.DAT"},
                                   std::pair{platform::IntermediateKind::Msg, "GAME.MSG"},
                                   std::pair{platform::IntermediateKind::Cmd, "GAME.CMD"}}) {
    const std::string text = r.dir.read(file);
    std::int32_t line = 0;
    // Steps from one CR LF to the next; a last line without that ending would not be visited.
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      // Lines count from 1, and the blank lines pass 3 adds before blocks count too.
      ++line;
      const std::string written = text.substr(start, end - start);
      SCOPED_TRACE(std::string(file) + ": " + written);
      const std::optional<platform::SourceSpot> spot = map.lookUp(kind, line);
      // Lines without a marker, such as the added blank ones and the MESSAGE heading made for a
      // short-cut, must have a source line as well.
      ASSERT_TRUE(spot.has_value());
      for (std::string_view source : {"GAME ", "PART "}) {
        if (!written.starts_with(source)) continue;
        // std::stoi stops at the first character that is not a digit, so "GAME 3 2", written from
        // "GAME 3 [R]", still gives 3.
        EXPECT_EQ(std::stoi(written.substr(source.size())), spot->line);
        EXPECT_TRUE(spot->file->path.ends_with(source == "GAME " ? "GAME.ZYN" : "PART.ZYI"))
            << spot->file->path;
        ++checked;
      }
    }
  }
  // Ten GAME lines and three PART lines are written. Without this count the test would pass even
  // if no marked line had been found.
  EXPECT_EQ(13, checked);
}

}  // namespace
}  // namespace preproc
