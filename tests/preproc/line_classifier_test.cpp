/*
 * Tests how a source line is sorted by its first word into a LineKind, and what is built on that:
 * notes kept for later passes, the passing over of noted lines, label and option handling, and the
 * fatal errors for constructs left open. The simple tests put text straight into the reader's
 * currentLine and call one function on it, with no file open. The note tests open the same file
 * several times through one reader, since its notes outlast the closing of the file and help only
 * from the second pass on. The last test runs the first stage on a small game and checks the
 * report at the end of the console output.
 */
#include "preproc/line_classifier.h"

#include <gtest/gtest.h>

#include "first_stage_run.h"
#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"

namespace preproc {
namespace {

// Pins the numeric values at points along the enum, so an insertion or a reordering before one of
// them stops the build. The values matter beyond their names: a kind serves as a bit number in the
// 64-bit masks given to passOverNotedLines, and 48 still fits there.
static_assert(static_cast<int>(LineKind::kCommand) == 0 && static_cast<int>(LineKind::kBlockEnd) == 10 &&
              static_cast<int>(LineKind::kLabelEntry) == 29 &&
              static_cast<int>(LineKind::kPrintMessage) == 46 && static_cast<int>(LineKind::kEmpty) == 48);

// A reader with no source file open, which is why warnings raised through it show an empty file
// name and line number 0. The console must stay declared before the source, because members are
// built in that order and the reader is built from the console.
struct Fixture {
  platform::ScriptedConsole console;
  SourceReader source{console};

  LineKind classify(std::string_view line) {
    source.currentLine = std::string(line);
    return classifyLine(source);
  }
};

// Plain keywords must match the whole first word in any letter case, so ROOMS and TEXTS are
// ordinary. END_ works as a prefix instead: END_X; ends a block, but ENDROOM lacks the underscore.
// Leading blanks are passed over before a label entry, while a remark has to start in the first
// column.
TEST(ClassifyLine, FirstWordDecidesInKeywordOrder) {
  struct Case {
    std::string_view line;
    LineKind want;
  };
  for (auto [line, want] : {
           Case{"", LineKind::kEmpty},
           {"; a remark", LineKind::kCommentLine},
           {"!ROOM [X]", LineKind::kCommentLine},
           {"   ; a remark", LineKind::kOrdinary},  // only the first column makes a comment line
           {"   ", LineKind::kOrdinary},
           {"ROOM [Hall]", LineKind::kRoom},
           {"room [hall]", LineKind::kRoom},
           {"ROOMS", LineKind::kOrdinary},
           {"PICTURE", LineKind::kPictures},
           {"pictures ; the list", LineKind::kPictures},
           {"ROOM_PICS", LineKind::kRoomPix},
           {"ROOM_PIX", LineKind::kRoomPix},
           {"SOUND", LineKind::kSounds},
           {"FONT", LineKind::kFonts},
           {"STRING", LineKind::kStrings},
           {"SUBROUTINE", LineKind::kSubroutines},
           {"GLOBAL_NOUN", LineKind::kGlobalNouns},
           {"FLAG_NOUNS", LineKind::kFlagNouns},
           {"  [Lamp] lamp1", LineKind::kLabelEntry},
           {"CREATURE [C]", LineKind::kCreature},
           {"CREATURE_DESCR [C]", LineKind::kCreatureDescr},
           {"MESSAGE [M]", LineKind::kMessage},
           {"VARIABLE [V]", LineKind::kVariable},
           {"COUNTER [C]", LineKind::kCounter},
           {"FLAG [F]", LineKind::kFlag},
           {"QUESTION [Q]", LineKind::kQuestion},
           {"ANSWER [Q]", LineKind::kAnswer},
           {"#include more.zyi", LineKind::kInclude},
           {"#DEFINE [D] 1", LineKind::kDefine},
           {"#UNDEF [D]", LineKind::kUndef},
           {"#IFDEF [D]", LineKind::kIfdef},
           {"#IFNDEF [D]", LineKind::kIfndef},
           {"#ELSE [D]", LineKind::kElse},
           {"#ENDIF [D]", LineKind::kEndif},
           {"#COMMENT", LineKind::kComment},
           {"#OPTIONS LABELS<>", LineKind::kOptions},
           {"#END_COMMENT", LineKind::kCommentEnd},
           {"#END_", LineKind::kCommentEnd},
           {"#END", LineKind::kOrdinary},
           {"END_ROOM", LineKind::kBlockEnd},
           {"end_room", LineKind::kBlockEnd},
           {"END_", LineKind::kBlockEnd},
           {"END_X;", LineKind::kBlockEnd},
           {"ENDROOM", LineKind::kOrdinary},
           {"END_ABCDEFGHIJKLMNOPQRSTU", LineKind::kBlockEnd},  // 25 characters, cut to 20
           {"TITLE", LineKind::kTitle},
           {"INSTRUCTIONS", LineKind::kInstructions},
           {"INTRODUCTION", LineKind::kIntroduction},
           {"INITIAL \"Hi\"", LineKind::kInitial},
           {"VOCABULARY", LineKind::kVocabulary},
           {"ROOM_DESCR [R]", LineKind::kRoomDescr},
           {"COMMAND GET LAMP", LineKind::kCommand},
           {"NOUN_DESCR [N]", LineKind::kNounDescr},
           {"PUSH_DESCR [N]", LineKind::kPushDescr},
           {"PLAY_DESCR [N]", LineKind::kPlayDescr},
           {"TURN_DESCR [N]", LineKind::kTurnDescr},
           {"PULL_DESCR [N]", LineKind::kPullDescr},
           {"SPECIAL [N]", LineKind::kSpecial},
           {"PrintMessage \"x\"", LineKind::kPrintMessage},
           {"NOUN [N]", LineKind::kNoun},
           {"TEXT [N]", LineKind::kText},
           {"TEXTS", LineKind::kOrdinary},
           {"MAXIMUM_SCORE 100", LineKind::kOrdinary},
       }) {
    SCOPED_TRACE(line);
    // A new reader for each line, so that no scan state left by one case can help or spoil the
    // next.
    Fixture f;
    EXPECT_EQ(want, f.classify(line));
  }
}

// Callers go on reading from scanPos, so it must point just past the word. In the first line two
// blanks and eight letters put it at 10, on the semicolon; the text from there makes restIsBlank
// false. Blanks and tabs alone after the word make it true.
TEST(ClassifyLine, LeavesScanPositionAfterFirstWord) {
  Fixture f;
  EXPECT_EQ(LineKind::kPictures, f.classify("  PICTURES;list"));
  EXPECT_EQ(10u, f.source.scanPos);
  EXPECT_FALSE(f.source.restIsBlank);
  EXPECT_EQ(LineKind::kPrintMessage, f.classify("PRINTMESSAGE  \t "));
  EXPECT_TRUE(f.source.restIsBlank);
}

// The order of the checks shows only when the opening delimiter is also the first character of a
// keyword. With '#' the label check comes before the directives, so #DEFINE turns into a label
// entry.
TEST(ClassifyLine, LabelEntryFollowsChangedDelimiterButNotBeforeListHeaders) {
  Fixture f;
  f.source.delimiters.labelOpen = '#';
  f.source.delimiters.labelClose = '#';
  EXPECT_EQ(LineKind::kLabelEntry, f.classify("#DEFINE [D]"));
  // With 'P' as the delimiter, PICTURES is still a list header because those are tried before the
  // label check, whereas PRINTMESSAGE is tried after it and becomes a label entry.
  f.source.delimiters.labelOpen = 'P';
  EXPECT_EQ(LineKind::kPictures, f.classify("PICTURES"));
  EXPECT_EQ(LineKind::kLabelEntry, f.classify("PRINTMESSAGE"));
}

// A later pass takes what the first found for a line, but looks again at a line changed since it was read,
// and at every line once #OPTIONS has changed the label delimiter.
TEST(ClassifyLine, LaterPassesReuseWhatTheFirstFoundWhileItHolds) {
  testing_support::TempDir dir;
  dir.write("G.ZYN", "<P> pic.pcx\r\nPRINTMESSAGE\r\n  ; remark\r\n");
  testing_support::CurrentDir here(dir.path());
  platform::ScriptedConsole console;
  SourceReader source(console);
  // One full pass over the file: each call opens it anew on the same reader, so what the reader
  // noted in earlier calls is there to be used.
  auto pass = [&source](auto&& eachLine) {
    openSourceFile(source, "G.ZYN");
    while (!atEndOfSourceFile(source)) {
      readSourceLine(source);
      eachLine();
    }
    closeSourceFile(source);
  };
  std::vector<LineKind> first;
  // The kind alone is not enough: a reused note must also restore the scan position and the blank
  // flag, as code after the classifier reads both.
  std::vector<std::pair<std::size_t, bool>> scans;
  pass([&] {
    first.push_back(classifyLine(source));
    scans.emplace_back(source.scanPos, source.restIsBlank);
  });
  EXPECT_EQ((std::vector<LineKind>{LineKind::kOrdinary, LineKind::kPrintMessage, LineKind::kOrdinary}),
            first);
  std::vector<std::pair<std::size_t, bool>> again;
  // Clears the value the first pass ended with, so that a stale flag cannot make this pass agree
  // by chance.
  source.restIsBlank = false;
  pass([&] {
    // One pair is added per line, so the size of the list is the index of the line now being
    // classified.
    EXPECT_EQ(first[again.size()], classifyLine(source));
    again.emplace_back(source.scanPos, source.restIsBlank);
  });
  // The remark has no first word and leaves restIsBlank as the line before left it.
  EXPECT_EQ(scans, again);
  // A line changed since it was read, as a label replacement changes it, is looked at again.
  std::vector<LineKind> changed;
  pass([&] {
    // A size of 1 means the second line, PRINTMESSAGE, is current. Clearing lineAsRead goes with
    // changing the text: it marks the line as no longer the one the note was taken for, and
    // without it the old kind could be returned.
    if (changed.size() == 1) {
      source.currentLine = "END_MESSAGE";
      source.lineAsRead = false;
    }
    changed.push_back(classifyLine(source));
  });
  EXPECT_EQ((std::vector<LineKind>{LineKind::kOrdinary, LineKind::kBlockEnd, LineKind::kOrdinary}), changed);
  // The options are applied between passes and the delimiters stay in the reader when the file is
  // reopened. The first line, noted as ordinary under [], must now come out as a label entry, so
  // its old note may not be used.
  source.currentLine = "#OPTIONS LABELS<>";
  applyOptions(source);
  std::vector<LineKind> delimited;
  pass([&] { delimited.push_back(classifyLine(source)); });
  EXPECT_EQ((std::vector<LineKind>{LineKind::kLabelEntry, LineKind::kPrintMessage, LineKind::kOrdinary}),
            delimited);
}

// Notes take room by the file's size; a file of lines shorter than that allows outgrows it, and every line
// keeps its note all the same.
TEST(ClassifyLine, NotesHoldForAFileOfManyShortLines) {
  testing_support::TempDir dir;
  const std::vector<std::pair<std::string, LineKind>> kinds = {
      {"X", LineKind::kOrdinary}, {"", LineKind::kEmpty}, {";", LineKind::kCommentLine}};
  std::string text;
  constexpr int kLines = 6000;
  // The three kinds take turns, so a note stored for the wrong line shows up as a wrong kind
  // unless it is off by a multiple of three. With LF ends the lines average under two bytes: 6000
  // lines make 10000 bytes.
  for (int i = 0; i < kLines; ++i) text += kinds[i % 3].first + "\n";
  dir.write("G.ZYN", text);
  testing_support::CurrentDir here(dir.path());
  platform::ScriptedConsole console;
  SourceReader source(console);
  // The first round takes the notes and the second finds them already there; both must give the
  // same kinds.
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    openSourceFile(source, "G.ZYN");
    int line = 0;
    while (!atEndOfSourceFile(source)) {
      readSourceLine(source);
      // An assertion that ends the test at the first wrong line, instead of reporting thousands of
      // them.
      ASSERT_EQ(kinds[line % 3].second, classifyLine(source)) << "line " << line + 1;
      ASSERT_TRUE(currentLineNote(source)->known);
      ++line;
    }
    // The line end that closes the text does not count as the start of one more, empty line.
    EXPECT_EQ(kLines, line);
    closeSourceFile(source);
  }
}

// A later pass passes over the lines an earlier one found to be of kinds it does nothing with, or passed over
// itself, up to the first line of another kind; the last line of the file is always read.
TEST(PassOverNotedLines, StopsAtALineOfAnotherKind) {
  testing_support::TempDir dir;
  std::string text = "COMMAND LOOK\r\n";
  for (int i = 2; i <= 39; ++i)
    text += (i == 20   ? std::string("ROOM [R]")
             : i >= 30 ? "GOTOROOM " + std::to_string(i)
                       : "line " + std::to_string(i)) +
            "\r\n";
  text += "last\r\n";
  dir.write("G.ZYN", text);
  testing_support::CurrentDir here(dir.path());
  platform::ScriptedConsole console;
  SourceReader source(console);
  openSourceFile(source, "G.ZYN");
  for (int line = 1; line < 30; ++line) {
    readSourceLine(source);
    classifyLine(source);
  }
  // Lines 30 to 39 begin with no keyword that the first passes act on: passed over, unclassified.
  passOverLines(source, mayActInFirstPasses, kEveryFirstByte, /*markPassedOver=*/true);
  EXPECT_EQ(39, source.levels[0].lineNumber);
  while (!atEndOfSourceFile(source)) readSourceLine(source);
  closeSourceFile(source);
  const std::uint64_t ordinary = std::uint64_t{1} << static_cast<unsigned>(LineKind::kOrdinary) |
                                 std::uint64_t{1} << static_cast<unsigned>(LineKind::kCommand);
  // The next pass: lines 1 to 19 go by unread, line 20 is read; then every line up to the last.
  console.output.clear();
  openSourceFile(source, "G.ZYN");
  passOverNotedLines(source, ordinary);
  EXPECT_EQ(19, source.levels[0].lineNumber);
  readSourceLine(source);
  EXPECT_EQ(20, source.levels[0].lineNumber);
  EXPECT_EQ(LineKind::kRoom, classifyLine(source));
  passOverNotedLines(source, ordinary);
  EXPECT_EQ(39, source.levels[0].lineNumber);
  readSourceLine(source);
  EXPECT_EQ("last", source.currentLine);
  EXPECT_EQ(40, source.levels[0].lineNumber);
  // Lines passed over unread still move the progress display: 16 falls in the first skip and 32 in
  // the second. The output was cleared before this pass, so both counts come from it, with nothing
  // printed between them.
  EXPECT_NE(std::string::npos, console.output.find("\b\b\b\b\b   16\b\b\b\b\b   32"));
}

// Several spellings share one kind, so a report gives one fixed name and not the word in the
// source: a block opened with PICTURE is reported as PICTURES, and ROOM_PICS as ROOM_PIX.
TEST(KindName, NamesHeadersAsTheyAreReported) {
  EXPECT_EQ("PICTURES", kindName(LineKind::kPictures));
  EXPECT_EQ("ROOM_PIX", kindName(LineKind::kRoomPix));
  EXPECT_EQ("PRINTMESSAGE", kindName(LineKind::kPrintMessage));
  EXPECT_EQ("INITIAL", kindName(LineKind::kInitial));
  EXPECT_EQ("CREATURE_DESCR", kindName(LineKind::kCreatureDescr));
  EXPECT_EQ("SUBROUTINES", kindName(LineKind::kSubroutines));
}

// The keyword is searched for as plain text and the next two characters are taken as they stand.
// For LABELS {} these are the blank and the opening brace, and the closing brace is ignored. Cases
// that leave a pair alone show the defaults, [] for labels and double quotes for messages.
TEST(ApplyOptions, TakesTheTwoCharactersAfterEachKeyword) {
  struct Case {
    std::string_view line;
    std::string_view want;  // label open, label close, message open, message close
  };
  for (auto [line, want] : {
           Case{"#OPTIONS LABELS<> MESSAGES''", "<>''"},
           {"#options messages{} labels()", "(){}"},
           {"#OPTIONS LABELS {}", " {\"\""},  // the blank after the keyword counts
           {"#OPTIONS XLABELSab", "AB\"\""},  // found inside a longer word; the line is upper-cased
           {"#OPTIONS LABELS<", "[]\"\""},    // fewer than two characters: left as it was
           {"#OPTIONS MESSAGES", "[]\"\""},
       }) {
    SCOPED_TRACE(line);
    // Starts each case from the default delimiters, which the expected text relies on wherever a
    // pair is not set.
    Fixture f;
    f.source.currentLine = std::string(line);
    applyOptions(f.source);
    const Delimiters& d = f.source.delimiters;
    EXPECT_EQ(want, std::string({d.labelOpen, d.labelClose, d.messageOpen, d.messageClose}));
  }
}

TEST(CheckLabel, WarnsAboutMissingAndOverlongLabels) {
  struct Case {
    std::string line;
    std::string warning;  // empty: none
  };
  // The longest label accepted: the limit of 60 counts both delimiters, so 58 letters fit, and the
  // 59 letters used below make 61 characters and bring the warning.
  std::string sixty = "[" + std::string(58, 'A') + "]";
  for (const auto& [line, warning] : {
           Case{"ROOM [Hall]", ""},
           {"ROOM", "Missing [] definition"},
           {"ROOM " + sixty, ""},
           {"ROOM [" + std::string(59, 'A') + "]", "[] definition is too long"},
       }) {
    SCOPED_TRACE(line);
    Fixture f;
    f.source.currentLine = line;
    checkLabel(f.source);
    if (warning.empty()) {
      EXPECT_EQ("", f.console.output);
    } else {
      EXPECT_EQ("\n\n\rWARNING: " + warning + "\nFile: \nLine number: 0\n" + line +
                    "\nPress any key to continue, <Esc> to quit\r",
                f.console.output);
    }
  }
  Fixture f;
  // The warning names the delimiters in force, and a label written in the old ones no longer
  // counts as a label.
  f.source.delimiters = {'<', '>', '"', '"'};
  f.source.currentLine = "FLAG [F]";
  checkLabel(f.source);
  EXPECT_NE(std::string::npos, f.console.output.find("WARNING: Missing <> definition\n"));
}

// The report names the innermost construct still open and the last line read from its file. A
// PRINTMESSAGE with its text on the same line needs no END_ line, so there the missing one is
// COMMAND's. An END_ROOM in the including file does not close a ROOM begun in PART.ZYI: the search
// ends with the included file, and the error is placed there.
TEST(ReadLineWithin, ConstructsThatReachTheEndOfTheirFileStopTheCompile) {
  struct Case {
    std::string source, message, file;
    int line;
    std::string text;
  };
  for (const auto& [source, message, file, line, text] : {
           Case{"ROOM [A]\nHall\n", "Missing END_ line for ROOM", "GAME.ZYN", 2, "Hall"},
           {"MESSAGE [M]\n", "Missing END_ line for MESSAGE", "GAME.ZYN", 1, "MESSAGE [M]"},
           {"picture\n[P] x\n", "Missing END_ line for PICTURES", "GAME.ZYN", 2, "[P] x"},
           {"ROOM_PICS\n", "Missing END_ line for ROOM_PIX", "GAME.ZYN", 1, "ROOM_PICS"},
           {"GLOBAL_NOUNS\nKEY\n", "Missing END_ line for GLOBAL_NOUNS", "GAME.ZYN", 2, "KEY"},
           {"TITLE\nMy game\n", "Missing END_ line for TITLE", "GAME.ZYN", 2, "My game"},
           {"#COMMENT\nsome text\n", "Missing #END_ line", "GAME.ZYN", 2, "some text"},
           {"COMMAND LOOK\nPRINTMESSAGE\nText\n", "Missing END_ line for PRINTMESSAGE", "GAME.ZYN", 3,
            "Text"},
           {"COMMAND LOOK\nPRINTMESSAGE \"Hi\"\n", "Missing END_ line for COMMAND", "GAME.ZYN", 2,
            "PRINTMESSAGE \"Hi\""},
           {"INTRODUCTION\nWelcome\n", "Missing END_ line for INTRODUCTION", "GAME.ZYN", 2, "Welcome"},
           {"INTRODUCTION\nINITIAL\nWelcome\n", "Missing END_ line for INITIAL", "GAME.ZYN", 3, "Welcome"},
           {"#DEFINE [X]\n#IFNDEF [X]\nA\n", "Missing #ELSE or #ENDIF", "GAME.ZYN", 3, "A"},
           {"#ELSE [X]\nA\n#IFDEF [X]\n", "Missing #ELSE or #ENDIF", "GAME.ZYN", 3, "#IFDEF [X]"},
           {"#INCLUDE PART.ZYI\nEND_ROOM\n", "Missing END_ line for ROOM", "PART.ZYI", 2, "Hall"},
       }) {
    SCOPED_TRACE(source);
    testing_support::FirstStageRun r;
    r.dir.write("GAME.ZYN", source);
    // Written for every case, though only the one with #INCLUDE reads it.
    r.dir.write("PART.ZYI", "ROOM [B]\nHall\n");
    // 1 is the exit code of the fatal error; a stage that ran to its end would give -1.
    EXPECT_EQ(1, r.run());
    EXPECT_TRUE(r.endsWithFatal(message, file, line, text)) << r.passOutput();
  }
}

}  // namespace
}  // namespace preproc
