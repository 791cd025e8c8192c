#include "preproc/label_replacement.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/scripted_console.h"

namespace preproc {
namespace {

struct Fixture {
  Fixture() {
    addSymbol(*table, "[MAXSCORE]", " 100");
    addSymbol(*table, "[HOME]", " [town]");
    addSymbol(*table, "[LOOP]", "x[LOOP]");
    addLabel(*table, "[TOWN]", 2);
    addLabel(*table, "[LAMP]", 300);
    addLabel(*table, "[MAXSCORE]", 7);  // a label of a symbol's name: the symbol wins
    addLabel(*table, "[LAMP]", 301);    // defined twice: the first entry wins
  }

  std::string replace(std::string line) {
    source.currentLine = std::move(line);
    replaceLabels(source, *table);
    return source.currentLine;
  }

  platform::ScriptedConsole console;
  SourceReader source{console};
  std::unique_ptr<LabelTable> table = std::make_unique<LabelTable>();
};

TEST(ReplaceLabels, ReplacesSymbolsFirstThenLabelsAndRescans) {
  struct Case {
    std::string line, want;
  };
  for (const auto& [line, want] : {
           Case{"MAXIMUM_SCORE [MAXSCORE]", "MAXIMUM_SCORE  100"},  // the text keeps its leading blank
           {"EXIT [town],[Lamp];[TOWN]", "EXIT 2,300;2"},
           {"GO [HOME] now", "GO  2 now"},  // the symbol's text holds a label, replaced in turn
           {"no labels here", "no labels here"},
           {"", ""},
       }) {
    SCOPED_TRACE(line);
    Fixture f;
    EXPECT_EQ(want, f.replace(line));
    EXPECT_EQ("", f.console.output);
  }
}

TEST(ReplaceLabels, MarksWhatItUsed) {
  Fixture f;
  f.replace("[HOME] [lamp]");
  EXPECT_TRUE(f.table->symbols[2].referenced);
  EXPECT_TRUE(f.table->labels[1].referenced);   // [TOWN], through [HOME]
  EXPECT_TRUE(f.table->labels[2].referenced);   // the first [LAMP]
  EXPECT_FALSE(f.table->labels[4].referenced);  // the second [LAMP]
  EXPECT_FALSE(f.table->symbols[1].referenced);
  EXPECT_FALSE(f.table->labels[3].referenced);
}

TEST(ReplaceLabels, UnknownLabelStopsReplacingAndWarnsWithTheLineSoFar) {
  Fixture f;
  EXPECT_EQ("2 300 [Towne] [LAMP]", f.replace("[TOWN] [LAMP] [Towne] [LAMP]"));
  EXPECT_EQ(
      "\n\n\rWARNING: Unknown [] - [TOWNE]\nFile: \nLine number: 0\n2 300 [Towne] [LAMP]\n"
      "Press any key to continue, <Esc> to quit\r",
      f.console.output);
}

TEST(ReplaceLabels, UsesTheCurrentDelimiters) {
  Fixture f;
  addLabel(*f.table, "<CAVE>", 5);
  f.source.delimiters = {'<', '>', '\'', '\''};
  EXPECT_EQ("EXIT 5 [TOWN]", f.replace("EXIT <cave> [TOWN]"));
  f.replace("<NOPE>");
  EXPECT_NE(std::string::npos, f.console.output.find("WARNING: Unknown <> - <NOPE>\n"));
}

TEST(ReplaceLabels, CutsTheRebuiltLineTo255) {
  Fixture f;
  addSymbol(*f.table, "[WIDE]", std::string(80, 'w'));
  std::string line = "[WIDE][WIDE][WIDE][WIDE]";
  EXPECT_EQ(std::string(255, 'w'), f.replace(line));
}

TEST(ReplaceLabels, StopsAfter100ReplacementsInOneLine) {
  // [A] becomes [TOWN], which becomes 2: two replacements per [A].
  Fixture f;
  addSymbol(*f.table, "[A]", "[TOWN]");
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += "[A]";
  EXPECT_EQ(std::string(50, '2'), f.replace(fifty));

  for (std::string line : {fifty + "[A]", std::string("[LOOP]")}) {
    SCOPED_TRACE(line);
    Fixture g;
    addSymbol(*g.table, "[A]", "[TOWN]");
    try {
      g.replace(line);
      FAIL() << "no fatal report";
    } catch (const platform::ProgramExit& exit) {
      EXPECT_EQ(1, exit.code);
    }
    EXPECT_EQ(0u, g.console.output.find("\rERROR: Too many replacements in line (recursive #DEFINE?)\n"));
  }
}

TEST(ReplaceLabels, OpeningDelimiterWithoutClosingOneIsFatal) {
  Fixture f;
  EXPECT_THROW(f.replace("PRINT [TOWN] and [more"), platform::ProgramExit);
  EXPECT_THROW(f.replace("PRINT [nothing closes"), platform::ProgramExit);
  EXPECT_NE(std::string::npos, f.console.output.find("ERROR: No closing bracket \"]\" in definition \n"));
}

// prepareReplacement takes a line as pass 3 has it, with sixteen readable bytes past its end.
struct PaddedLine {
  explicit PaddedLine(std::string_view line)
      : bytes(std::string(line) + std::string(16, '\0')), size(line.size()) {}
  std::string_view view() const { return std::string_view(bytes).substr(0, size); }
  std::string bytes;
  std::size_t size;
};

// Pass 3 copies most lines without reading them, their labels replaced by prepareReplacement: where it
// takes a line, it must write what replaceLabels writes and mark what it marks; anything else it leaves to
// replaceLabels.
TEST(PrepareReplacement, WritesWhatReplaceLabelsWritesOrLeavesTheLineToIt) {
  std::string seventeen;
  for (int i = 0; i < 17; ++i) seventeen += "[TOWN]";
  struct Case {
    std::string line;
    bool prepared;
  };
  for (const auto& [line, prepared] : {
           Case{"no labels here", true},
           {"", true},
           {"EXIT [town],[Lamp];[TOWN] done", true},
           {"[LAMP]", true},
           {"before ] after [TOWN] ]", false},       // a closing delimiter astray before a label
           {"[TOWN] ] and [LAMP]", false},           // ... or between two
           {"[TOWN] stray ] after the last", true},  // after the last one it changes nothing
           {"[TO[WN] [LAMP]", true},                 // an opening one inside a label is its name's
           {"[TOWN] and [more", false},              // no closing delimiter: the fatal error's
           {"MAXIMUM_SCORE [MAXSCORE]", false},      // a symbol's text may hold labels
           {"[TOWN] [Towne]", false},                // an unknown label is warned of
           {"[TO\tWN]", false},                      // a control character ends a label's name
           {seventeen, false},                       // more labels than a prepared line holds
           {std::string(252, 'x') + "[A]", false},   // longer than a line may be once replaced
           {std::string(251, 'x') + "[A]", true},
       }) {
    SCOPED_TRACE(line);
    Fixture viaReplace;
    Fixture viaPrepare;
    for (Fixture* f : {&viaReplace, &viaPrepare}) {
      addLabel(*f->table, "[A]", 1234);
      addLabel(*f->table, "[TO[WN]", 55);
    }
    PreparedLine prepare;
    const PaddedLine padded(line);
    ASSERT_EQ(prepared,
              prepareReplacement(*viaPrepare.table, padded.view(), viaPrepare.source.delimiters, prepare));
    if (!prepared) continue;
    markReplaced(viaPrepare.source, *viaPrepare.table, prepare);
    EXPECT_EQ(viaReplace.replace(line), prepare.written(padded.view()));
    for (std::size_t i = 1; i < viaReplace.table->labels.size(); ++i) {
      EXPECT_EQ(viaReplace.table->labels[i].referenced, viaPrepare.table->labels[i].referenced) << i;
      EXPECT_EQ(viaReplace.table->labels[i].usedElsewhere, viaPrepare.table->labels[i].usedElsewhere) << i;
    }
  }
}

// A label is read eight bytes at a time: every length of name, at every place in lines of every length up
// to a few words, is found in any letter case, by both ways of replacing.
TEST(PrepareReplacement, FindsLabelsWhereverTheyStand) {
  for (std::size_t nameLength = 1; nameLength <= 18; ++nameLength) {
    const std::string name = std::string("abcdefghijklmnopqr").substr(0, nameLength);
    for (std::size_t before = 0; before <= 17; ++before) {
      for (std::size_t after = 0; after <= 9; ++after) {
        const std::string line = std::string(before, '.') + "[" + name + "]" + std::string(after, '~');
        SCOPED_TRACE(line);
        Fixture f;
        addLabel(*f.table, platform::asciiUpper("[" + name + "]"), 42);
        const std::string want = std::string(before, '.') + "42" + std::string(after, '~');
        PreparedLine prepared;
        const PaddedLine padded(line);
        ASSERT_TRUE(prepareReplacement(*f.table, padded.view(), f.source.delimiters, prepared));
        EXPECT_EQ(want, prepared.written(padded.view()));
        EXPECT_EQ(want, f.replace(line));
      }
    }
  }
}

TEST(PrepareReplacement, LeavesLinesToReplaceLabelsWhenNumbersCouldHoldADelimiter) {
  Fixture f;
  addLabel(*f.table, "1TOWN2", 12);
  PreparedLine prepared;
  for (Delimiters d :
       {Delimiters{'1', '2', '"', '"'}, Delimiters{'<', '-', '"', '"'}, Delimiters{'|', '|', '"', '"'}}) {
    EXPECT_FALSE(prepareReplacement(*f.table, PaddedLine("x 1TOWN2 <a- |b|").view(), d, prepared));
  }
  EXPECT_TRUE(
      prepareReplacement(*f.table, PaddedLine("no label").view(), Delimiters{'1', '2', '"', '"'}, prepared));
}

// A control character ends a label, the opening delimiter too: with one below 32 replaceLabels warns of a
// label that is that delimiter alone, even where a label of the whole text between the two is defined.
TEST(PrepareReplacement, LeavesLinesToReplaceLabelsWhenTheOpeningDelimiterIsAControlCharacter) {
  for (Delimiters d : {Delimiters{'\x01', '\0', '"', '"'}, Delimiters{'\x01', ']', '"', '"'}}) {
    const std::string label = std::string("\x01TOWN") + d.labelClose;
    const std::string line = "NORTH " + label + " now";
    SCOPED_TRACE(static_cast<int>(d.labelClose));
    Fixture f;
    addLabel(*f.table, label, 12);
    f.source.delimiters = d;
    PreparedLine prepared;
    EXPECT_FALSE(prepareReplacement(*f.table, PaddedLine(line).view(), d, prepared));
    EXPECT_EQ(line, f.replace(line));
    EXPECT_NE(std::string::npos, f.console.output.find(" - \x01\n"));
  }
}

}  // namespace
}  // namespace preproc
