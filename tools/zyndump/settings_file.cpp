/*
 * Cuts the text of a settings file into lines and stores them, strictly in order, in a game image.
 * One cursor object is handed from reader to reader, and each call on it consumes lines, so the
 * order of the calls is the file format. Counts and highest numbers read early decide how many
 * lines the later readers take; a read that is moved, added or dropped shifts everything after it.
 * A mismatch throws at once, and the image then keeps whatever was stored before it.
 */
#include "settings_file.h"

#include <charconv>
#include <vector>

#include "dump_error.h"

namespace zyndump {
namespace {

using text::TextRef;

// The file's lines with a cursor; every read names what it expected, so an error says where the file and
// the format part ways.
class SettingsLines {
 public:
  // Splits without copying: the lines are views into the text, which must outlive this object. A
  // final newline adds no line, so "A\nB\n" gives two, while blank lines in between are kept
  // because a value may be empty.
  SettingsLines(std::string_view fileName, std::string_view text) : fileName_(fileName) {
    while (!text.empty()) {
      std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      // Accepts CRLF line ends as well.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines_.push_back(line);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
  }

  std::string_view text(std::string_view what) {
    if (next_ >= lines_.size()) {
      fail("ends after line " + std::to_string(lines_.size()) + ", where " + std::string(what) + " is due");
    }
    // The cursor moves before the value is checked, so an error raised afterwards names the line
    // just taken.
    return lines_[next_++];
  }

  // The default limits are those of a 16-bit integer, and the ranges passed by callers replace
  // them. This check is what lets the callers cast the result to int16_t without changing it.
  int number(std::string_view what, int low = -32768, int high = 32767) {
    std::string_view line = text(what);
    int value = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // The number must fill the line, so a blank around it is an error. A value too large even for
    // int is reported here as not a number, rather than as out of range.
    if (line.empty() || error != std::errc() || end != line.data() + line.size()) {
      fail(where() + std::string(what) + " should be a number, but the line is \"" + std::string(line) +
           "\"");
    }
    if (value < low || value > high) {
      fail(where() + std::string(what) + " is " + std::to_string(value) + ", outside " + std::to_string(low) +
           " to " + std::to_string(high));
    }
    return value;
  }

  // A highest object number: 0 when there is none of its kind, else within the kind's range.
  std::int16_t highest(std::string_view what, int first, int last) {
    // The call refuses values below 0 or above the last number; the test after it refuses the gap
    // between 0 and the first number of the kind.
    int value = number(what, 0, last);
    if (value != 0 && value < first) {
      fail(where() + std::string(what) + " is " + std::to_string(value) + ", neither 0 nor " +
           std::to_string(first) + " to " + std::to_string(last));
    }
    return static_cast<std::int16_t>(value);
  }

  bool truth(std::string_view what) {
    std::string_view line = text(what);
    // The words must match exactly, in capitals and without blanks.
    if (line == "TRUE") return true;
    if (line == "FALSE") return false;
    fail(where() + std::string(what) + " should be TRUE or FALSE, but the line is \"" + std::string(line) +
         "\"");
  }

  TextRef ref(std::string_view what) {
    TextRef r;
    // A reference takes two lines, the start and then the count. The start may be -1, but the
    // count may not be negative.
    r.start = static_cast<std::int16_t>(number(what, -1, 32767));
    r.count = static_cast<std::int16_t>(number(what, 0, 32767));
    return r;
  }

  void finish() {
    if (next_ < lines_.size()) {
      // Steps onto the surplus line so that where() gives its number and not that of the last good
      // line.
      ++next_;
      fail(where() + "a line follows the last string value, where the file should end");
    }
  }

  // Being noreturn, it lets truth() end in a call to it without returning a value.
  [[noreturn]] void fail(std::string problem) const {
    throw DumpError{std::string(fileName_), std::move(problem)};
  }
  // "line N: " for the line read last.
  std::string where() const { return "line " + std::to_string(next_) + ": "; }

 private:
  std::string_view fileName_;
  std::vector<std::string_view> lines_;
  // The index of the next line to read, which is also the number, counted from 1, of the line read
  // last; where() relies on this.
  std::size_t next_ = 0;
};

template <std::size_t N>
void readNames(SettingsLines& in, std::array<std::string, N>& list, int count, std::string_view what) {
  // Names go into slots 1 to count and slot 0 stays as it was, so the array needs more than count
  // slots. The callers limit the count to the slot constants when they read it.
  for (int i = 1; i <= count; ++i) list[static_cast<std::size_t>(i)] = std::string(in.text(what));
}

void readSettings(SettingsLines& in, GameImage& game) {
  world::WorldTables& w = game.world;
  world::GlobalSettings& s = w.settings;
  s.debugEnabled = in.truth("the debug setting");
  s.freezeEnabled = in.truth("the freeze setting");
  struct Setting {
    std::int16_t* field;
    std::string_view what;
  };
  // The rows are in file order, so swapping two would exchange their values without an error: they
  // share the same wide range.
  for (auto [field, what] : {Setting{&s.startingRoom, "the starting room"},
                             {&s.treasureRoom, "the treasure room"},
                             {&s.resurrectionRoom, "the resurrection room"},
                             {&s.scoreOption, "the score option"},
                             {&s.statusOption, "the status option"},
                             {&s.startingTime, "the starting time"},
                             {&s.deltaTime, "the time step"},
                             {&s.maxLives, "the number of lives"},
                             {&s.maximumScore, "the maximum score"}}) {
    *field = static_cast<std::int16_t>(in.number(what));
  }
  // The three highest numbers are kept because they set how many text references are read later.
  w.maxRoom = in.highest("the highest room number", world::kFirstRoom, world::kLastRoom);
  w.maxNoun = in.highest("the highest noun number", world::kFirstNoun, world::kLastNoun);
  w.maxCreature = in.highest("the highest creature number", world::kFirstCreature, world::kLastCreature);
  w.globalNounCount =
      static_cast<std::int16_t>(in.number("the global noun count", 0, world::kGlobalNounSlots));
  game.commands.commandCount =
      static_cast<std::int16_t>(in.number("the command count", 0, commands::kCommandSlots));
  w.nounsAtLocation1 = static_cast<std::int16_t>(in.number("the count of nouns at location 1"));
  w.nounsAtLocation1000 = static_cast<std::int16_t>(in.number("the count of nouns at location 1000"));
  w.introRef = in.ref("the introduction's text reference");
}

void readNameTables(SettingsLines& in, GameImage& game) {
  world::WorldTables& w = game.world;
  // These names fill the array from slot 0, unlike the lists read by readNames().
  for (std::string& name : w.flagNounNames) name = std::string(in.text("a flag noun name"));
  readNames(in, w.globalNounNames, w.globalNounCount, "a global noun name");
  for (std::size_t q = 1; q <= world::kQuestionSlots; ++q) {
    // Question and answer references alternate, and unused slots have their lines too.
    w.questionRefs[q] = in.ref("a question's text reference");
    w.answerRefs[q] = in.ref("an answer's text reference");
  }
}

void readVerbRanges(SettingsLines& in, GameImage& game) {
  commands::CommandStore& c = game.commands;
  c.commandFilePresent = in.truth("the mark of compiled commands");
  // Without compiled commands the file has no verb ranges, so returning here leaves the cursor on
  // the first synonym line.
  if (!c.commandFilePresent) {
    // The count was read earlier, among the settings; one that contradicts the mark shows that the
    // file does not fit together.
    if (c.commandCount != 0) {
      in.fail(in.where() + "the file counts " + std::to_string(c.commandCount) +
              " commands but marks none compiled");
    }
    return;
  }
  for (std::size_t v = 0; v < commands::kVerbRangeSlots; ++v) {
    c.verbFirstCommand[v] = static_cast<std::int16_t>(in.number("a verb's first command"));
    c.verbLastCommand[v] = static_cast<std::int16_t>(in.number("a verb's last command"));
  }
}

void readMessageAndObjectRefs(SettingsLines& in, GameImage& game) {
  world::WorldTables& w = game.world;
  for (std::string& line : w.verbSynonyms) line = std::string(in.text("a verb's synonym line"));
  for (std::size_t i = 1; i <= text::kStandardMessageSlots; ++i) {
    game.standardMessageRefs[i] = in.ref("a standard message's text reference");
  }
  for (std::size_t i = 1; i <= text::kMessageSlots; ++i)
    game.messageRefs[i] = in.ref("a message's text reference");
  // Turns the highest number into a count, both ends included: if the highest room is the first
  // one, that is 1 room. The test for 0 is needed because the subtraction would otherwise go
  // negative.
  int rooms = w.maxRoom == 0 ? 0 : w.maxRoom - world::kFirstRoom + 1;
  for (int i = 0; i < rooms; ++i) {
    // The file goes room by room, with the references of one room next to each other, not table by
    // table. The same holds for nouns and creatures below.
    for (auto* table : {&w.roomDescrRefs, &w.roomHelpRefs, &w.roomSpecialRefs}) {
      (*table)[static_cast<std::size_t>(i)] = in.ref("a room's text reference");
    }
  }
  int nouns = w.maxNoun == 0 ? 0 : w.maxNoun - world::kFirstNoun + 1;
  for (int i = 0; i < nouns; ++i) {
    for (auto* table : {&w.nounDescrRefs, &w.nounPushRefs, &w.nounPullRefs, &w.nounTextRefs, &w.nounTurnRefs,
                        &w.nounPlayRefs}) {
      (*table)[static_cast<std::size_t>(i)] = in.ref("a noun's text reference");
    }
  }
  int creatures = w.maxCreature == 0 ? 0 : w.maxCreature - world::kFirstCreature + 1;
  for (int i = 0; i < creatures; ++i) {
    for (auto* table : {&w.creatureDescrRefs, &w.creatureTalkRefs, &w.creatureAskRefs}) {
      (*table)[static_cast<std::size_t>(i)] = in.ref("a creature's text reference");
    }
  }
}

void readFileLists(SettingsLines& in, GameImage& game) {
  world::SourceCounts& n = game.listCounts;
  world::SourceLists& l = game.lists;
  n.pictures = static_cast<std::int16_t>(in.number("the picture count", 0, world::kPictureSlots));
  n.pix = static_cast<std::int16_t>(in.number("the PIX count", 0, world::kPixSlots));
  n.sounds = static_cast<std::int16_t>(in.number("the sound count", 0, world::kSoundSlots));
  n.fonts = static_cast<std::int16_t>(in.number("the font count", 0, world::kFontSlots));
  readNames(in, l.pictureFiles, n.pictures, "a picture file");
  // The PIX words come as a block before the PIX files, both as long as the one PIX count; entries
  // with the same number belong together.
  readNames(in, l.pixWords, n.pix, "a PIX word");
  readNames(in, l.pixFiles, n.pix, "a PIX file");
  readNames(in, l.soundFiles, n.sounds, "a sound file");
  readNames(in, l.fontFiles, n.fonts, "a font file");
  // String values have no count in the file, so a line is due for every slot.
  readNames(in, l.stringValues, world::kStringSlots, "a string value");
}

}  // namespace

void readSettingsFile(std::string_view fileName, std::string_view text, GameImage& game) {
  SettingsLines in(fileName, text);
  // This must come first: it supplies the global noun count, the command count and the highest
  // object numbers that the readers after it depend on.
  readSettings(in, game);
  readNameTables(in, game);
  readVerbRanges(in, game);
  readMessageAndObjectRefs(in, game);
  readFileLists(in, game);
  in.finish();
}

}  // namespace zyndump
