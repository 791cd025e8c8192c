// The .CMD file is read in one pass. A command whose header or body fails is not taken out of the store
// at once; the next header (or the end of the file) takes back every record it made, its own and all its
// redirection records, so a dropped command leaves none behind. Cells already written for a dropped
// command stay in the pool, unreferenced.
//
//   file   = { comment | other line | header body } , the last line never a header
//   header = ( "COMMAND" | "C_" ) [ sentence ]
//   body   = { comment | [ "NOT" ] token arguments | "REDIRECTTO" sentence } , line beginning END_
#include "commands/cmd_reader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "commands/buffered_body.h"
#include "commands/token_table.h"
#include "parser/header_analysis.h"
#include "parser/header_vocabulary.h"
#include "platform/ascii.h"
#include "platform/dos_files.h"
#include "platform/line_progress.h"
#include "platform/line_reader.h"
#include "platform/program_exit.h"
#include "platform/reports.h"
#include "text/text_store.h"
#include "text/text_utils.h"
#include "text/verb_table.h"

namespace commands {
namespace {

// Everything the reader works with while it runs.
struct CmdReader {
  CmdReader(platform::Console& console, platform::LineReader& input, platform::LineProgress& progress,
            CommandStore& store, parser::ParserState& parser, const parser::HeaderVocabulary& vocabulary)
      : console(console),
        input(input),
        progress(progress),
        store(store),
        parser(parser),
        vocabulary(vocabulary) {}

  platform::Console& console;
  platform::LineReader& input;
  platform::LineProgress& progress;
  CommandStore& store;
  parser::ParserState& parser;
  const parser::HeaderVocabulary& vocabulary;
  parser::SentenceText sentence;  // the text of the header or target being analysed

  std::string line;
  bool lineIsComment = false;
  // The body's END_ line was taken where it lay in the buffer (it is the current line now).
  bool bodyEnded = false;
  // The current header: its verb number and words (ANY where the sentence gives none), also shown in the
  // body's messages.
  std::int16_t verbNumber = 0;
  parser::HeaderMeaning header;
  // The current command's token list would start past the last cell: nothing can make it stand.
  bool startsPastPool = false;
  // The record number of the current command's own record; its redirection records follow it.
  std::int16_t commandRecord = 0;
  // The input line of the current header, for the note that points a fault of the body at its command.
  std::int32_t headerInputLine = 0;

  // Views of the header's words, made anew whenever the header is set: every token passes them on.
  HeaderWords words;
  const HeaderWords& headerWords() const { return words; }
  void setHeader(const parser::HeaderMeaning& meaning) {
    static const text::ShortWord kAny("ANY");
    header = meaning;
    for (text::ShortWord* w : {&header.verb, &header.noun, &header.preposition, &header.object}) {
      if (w->empty()) *w = kAny;
    }
    verbNumber = header.verbNumber;
    words = {header.verb.view(), header.noun.view(), header.object.view()};
  }
};

void noteDroppedCommand(platform::Console& console) {
  if (platform::DiagnosticLog* log = console.diagnosticLog()) ++log->droppedCommands;
}

void readLine(CmdReader& r) {
  r.input.readLine(r.line, text::kLineLength);
  r.progress.countLine();
  if (r.input.lastLineLength() > text::kLineLength) text::lintCutLine(r.input, r.progress, text::kLineLength);
  r.lineIsComment = text::isCommentLine(r.line);
}

bool startsWithEnd(std::string_view word) { return word.substr(0, 4) == "END_"; }

// The sentence of a header or of a redirection (the text after its keyword): normalised, its addressee
// taken off, analysed. Leaves the words (ANY where the sentence gives none) and the verb number in the
// reader's current header, and the text as it then stands in r.sentence.
void analyseHeaderText(CmdReader& r, std::string_view text) {
  r.sentence.assign(text);
  r.setHeader(parser::analyseHeader(r.console, r.sentence, r.vocabulary, r.parser, r.store.commandFailed));
}

// Takes the next record number; the 901st record ends the compile.
void takeRecord(CmdReader& r) {
  ++r.store.commandCount;
  if (r.store.commandCount > kCommandSlots) {
    platform::logAtInput(r.console, platform::Severity::Error, "too-many-commands",
                         "Too many commands!  Processing halted", 0);
    r.console.write("Too many commands!  Processing halted\n");
    throw platform::ProgramExit{1};
  }
}

void storeHeader(CmdReader& r, std::int16_t verbNumber, std::int16_t dataStart) {
  CommandRecord& record = r.store.records[static_cast<std::size_t>(r.store.commandCount)];
  record.verbNumber = verbNumber;
  record.verbWord = r.header.verb;
  record.nounWord = r.header.noun;
  record.prepWord = r.header.preposition;
  record.objectWord = r.header.object;
  record.dataStart = dataStart;
}

// A failed command gives back its own record and every redirection record it made.
void dropFailedCommand(CmdReader& r) {
  if (!r.store.commandFailed) return;
  r.store.commandCount = static_cast<std::int16_t>(r.commandRecord - 1);
  noteDroppedCommand(r.console);
}

// `text` is the header text: what follows the keyword in the header line, trimmed and upper case. A text
// without a word is not analysed.
void compileHeader(CmdReader& r, std::string_view text) {
  dropFailedCommand(r);
  takeRecord(r);
  r.commandRecord = r.store.commandCount;
  if (platform::DiagnosticLog* log = r.console.diagnosticLog()) r.headerInputLine = log->inputLine();
  r.store.commandFailed = false;
  if (std::any_of(text.begin(), text.end(), text::isWordChar)) {
    analyseHeaderText(r, text);
    if (r.store.commandFailed) {
      r.console.write("in COMMAND ");
      r.console.write(r.sentence.view());
      r.console.write("\n\n");
    }
  } else {
    r.setHeader({});
  }
  const std::int16_t dataStart = reserveCommandStart(r.console, r.store, r.headerWords());
  r.startsPastPool = dataStart > kDataCells;
  storeHeader(r, r.verbNumber, dataStart);
}

// A REDIRECTTO line, given as its text after the token (a view of the reader's line): its token in the
// pool, and its target header as an extra record whose verb number is raised by 2000. The target's analysis
// decides whether the command stands, whatever happened before, except for a command whose list would start
// past the pool: its record could never be read back, so it stays failed and makes no redirection record.
void compileRedirection(CmdReader& r, std::string_view target) {
  appendToken(r.console, r.store, kTokenRedirectTo, target, r.headerWords());
  // The text after the token in the trimmed line.
  analyseHeaderText(r, target.substr(0, target.find_last_not_of(' ') + 1));
  if (r.startsPastPool) {
    r.store.commandFailed = true;
    return;
  }
  takeRecord(r);
  storeHeader(r, static_cast<std::int16_t>(r.verbNumber + kRedirectionOffset), 0);
}

// `shown` is the line as the message shows it: upper case, trimmed, or the text after NOT with a blank.
void reportIllegalToken(CmdReader& r, std::string_view word, std::string_view shown) {
  platform::Diagnostic* d =
      platform::logAtInput(r.console, platform::Severity::Warning, "illegal-token", "Illegal Token", 0, word);
  if (d != nullptr && r.headerInputLine > 0) {
    const platform::WrittenLine header = r.console.diagnosticLog()->inputLineAt(r.headerInputLine);
    d->related = platform::Location{header.file, header.line, 1};
    d->relatedMessage = "in this command";
  }
  r.console.write("Illegal Token: ");
  r.console.write(shown);
  r.console.write("\nFor Command: ");
  r.console.write(r.header.verb);
  r.console.write(" ");
  r.console.write(r.header.noun);
  r.console.write(" ");
  r.console.write(r.header.object);
  r.console.write("\n");
  platform::commandPause(r.console);
}

// The first word of `text`, a view of the reader's line, upper-cased where it stands, and the text after it.
text::WordSplit splitTokenWord(CmdReader& r, std::string_view text) {
  const text::WordSplit split = text::splitFirstWord(text);
  if (!split.word.empty()) {
    text::upperCase(r.line.data() + (split.word.data() - r.line.data()), split.word.size());
  }
  return split;
}

// One body line; false once the body has ended (its END_ line, or the end of the file). Most lines of the
// file are body lines, so the line is taken apart through views instead of copies, and only its token words
// are upper-cased: the arguments are digit runs after words of any case. The whole line is made as a
// trimmed, upper-case one only where it is shown or read on.
bool compileBodyLine(CmdReader& r) {
  if (r.input.atEnd()) return false;
  readLine(r);
  if (r.lineIsComment) return true;
  text::WordSplit split = splitTokenWord(r, r.line);
  bool afterNot = false;
  if (split.word == "NOT") {
    appendToken(r.console, r.store, kTokenNot, split.rest, r.headerWords());
    split = splitTokenWord(r, split.rest);
    afterNot = true;
  }
  const std::optional<std::int16_t> token = findToken(split.word);
  if (token == kTokenRedirectTo) {
    compileRedirection(r, split.rest);
  } else if (token) {
    appendToken(r.console, r.store, *token, split.rest, r.headerWords());
  } else if (startsWithEnd(split.word)) {
    text::trimUpper(r.line);  // the reader looks for END OF FILE in it
    return false;
  } else {
    const std::string line = text::trimmedUpper(r.line);
    reportIllegalToken(r, split.word,
                       afterNot ? std::string(text::afterFirstWord(line)) + " " : std::string(line));
  }
  return true;
}

// The token word a buffered line begins with, after the blanks before it; nothing (and no rest) when no
// word character follows them.
LeadingToken leadingTokenAfterBlanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  if (start == text.size() || !text::isWordChar(text[start])) return {};
  return findLeadingToken(text.substr(start));
}

// A body line compiled where it lies in the input buffer, when it is of the kinds nearly every body line
// is: a comment, a token other than REDIRECTTO, with NOT before it or not, or the body's END_ line (which
// becomes the current line, trimmed and upper case, as compileBodyLine leaves it). False, with nothing
// done, for any other line (REDIRECTTO, an illegal token, a line longer than 80 characters, a line whose
// first word does not start it, a line after the END_ line), which compileBodyLine reads and compiles.
bool compileBufferedBodyLine(CmdReader& r, std::string_view line) {
  static_assert(platform::LineReader::kReadablePast >= text::kWordScanReach);
  if (r.bodyEnded || line.size() > text::kLineLength) return false;
  if (text::isCommentLine(line)) {
    r.progress.countLine();
    return true;
  }
  if (line.empty() || !text::isWordChar(line[0])) return false;
  const LeadingToken first = findLeadingToken(line);
  if (!first.token) {
    // No token begins with END_, so a word that does, in any letter case, ends the body.
    if (line.size() < 4 || platform::upperAscii(line[0]) != 'E' || platform::upperAscii(line[1]) != 'N' ||
        platform::upperAscii(line[2]) != 'D' || line[3] != '_') {
      return false;
    }
    r.progress.countLine();
    r.line.assign(line);
    text::trimUpper(r.line);  // the reader looks for END OF FILE in it
    r.bodyEnded = true;
    return true;
  }
  LeadingToken split = first;
  const bool afterNot = first.token == kTokenNot;
  if (afterNot) split = leadingTokenAfterBlanks(first.rest);
  if (!split.token || *split.token == kTokenRedirectTo) return false;
  r.progress.countLine();
  if (afterNot) appendToken(r.console, r.store, kTokenNot, first.rest, r.headerWords());
  appendToken(r.console, r.store, *split.token, split.rest, r.headerWords());
  return true;
}

// The lines of a body up to its end. When the reader lets its lines be read past, the short lines are taken
// where they lie, many at a time, and a line the pass leaves is taken by compileBufferedBodyLine where it
// lies, or else read.
void compileBody(CmdReader& r) {
  r.bodyEnded = false;
  do {
    while (r.input.readablePast()) {
      const BufferedBody taken = compileBufferedBody(r.input.bufferedBytes(), r.store);
      r.input.consumeBuffered(taken.consumed);
      r.progress.countLines(taken.lines);
      if (taken.ended) {
        // The reader looks for END OF FILE in it; the line lies in the buffer, which may be read past it.
        char copy[text::kTrimmedCopySize];
        r.line.assign(text::trimUpperCopy(taken.endLine.data(), taken.endLine.size(), copy));
        return;
      }
      bool tried = false;
      const std::size_t passed =
          r.input.passOverLines(text::kLineLength + 1, [&r, &tried](std::string_view line) {
            if (tried) return true;
            tried = true;
            return !compileBufferedBodyLine(r, line);
          });
      if (r.bodyEnded) return;
      if (passed == 0) break;
    }
  } while (compileBodyLine(r));
}

bool isHeaderWord(std::string_view word) { return word == "COMMAND" || word == "C_"; }

// One line outside a block, with the block it opens; false once reading stops.
bool compileOuterLine(CmdReader& r) {
  readLine(r);
  if (!r.lineIsComment) {
    text::trimUpper(r.line);
    const text::WordSplit split = text::splitFirstWord(r.line);
    if (!r.input.atEnd() && isHeaderWord(split.word)) {
      compileHeader(r, split.rest);
      compileBody(r);
    }
  }
  return !text::holdsEndOfFile(r.line) && !r.input.atEnd();
}

// The lines outside the blocks that lie in the buffer, each taken there as compileOuterLine would read it
// (a line taken so is never the file's last), the blank ones between the blocks counted as runs; the
// others are read. Returns when reading stops.
void compileOuterLines(CmdReader& r) {
  std::size_t blanks = 0;  // blank lines taken and not yet counted
  for (;;) {
    std::string_view line;
    if (!r.input.readablePast() || !r.input.takeBufferedLine(text::kLineLength, line)) {
      r.progress.countLines(blanks);
      blanks = 0;
      if (!compileOuterLine(r)) return;
      continue;
    }
    if (r.input.lastLineLength() <= text::kLineLength &&
        line.find_first_not_of(' ') == std::string_view::npos) {
      ++blanks;  // no word, no END OF FILE: the file goes on
      continue;
    }
    r.progress.countLines(blanks + 1);
    blanks = 0;
    if (r.input.lastLineLength() > text::kLineLength)
      text::lintCutLine(r.input, r.progress, text::kLineLength);
    if (text::isCommentLine(line)) {
      if (text::holdsEndOfFile(line)) return;
      continue;
    }
    char copy[text::kTrimmedCopySize];
    const std::string_view trimmed = text::trimUpperCopy(line.data(), line.size(), copy);
    // Nearly every such line is a header whose keyword begins it.
    constexpr std::string_view kHeader = "COMMAND";
    const text::WordSplit split =
        trimmed.starts_with(kHeader) &&
                (trimmed.size() == kHeader.size() || !text::isWordChar(trimmed[kHeader.size()]))
            ? text::WordSplit{trimmed.substr(0, kHeader.size()), trimmed.substr(kHeader.size())}
            : text::splitFirstWord(trimmed);
    if (isHeaderWord(split.word)) {
      compileHeader(r, split.rest);
      compileBody(r);
      // The body leaves its last line in r.line, trimmed and upper case, where END OF FILE is looked for;
      // a file that ends in the body ends here.
      if (text::holdsEndOfFile(r.line) || r.input.atEnd()) return;
    } else if (text::holdsEndOfFile(trimmed)) {
      return;
    }
  }
}

void printStatistics(platform::Console& console, const CommandStore& store) {
  console.write("\n\nNumber of MetaCommands = ");
  console.write(std::to_string(store.commandCount));
  console.write("\nTotal Number of Data Elements = ");
  console.write(std::to_string(store.nextCell));
  console.write("\n");
  if (store.commandCount > 0) {
    console.write("Average Number of Data Elements = ");
    console.write(std::to_string(store.nextCell / store.commandCount));
    console.write("\n");
  }
  console.write("\n");
}

}  // namespace

void compileCommandFile(platform::Console& console, platform::FileLookup& files,
                        const platform::GameFileNames& names, CommandStore& store,
                        parser::ParserState& parser, const world::WorldTables& world,
                        const world::SourceLists& lists) {
  store.commandCount = 0;
  store.commandFilePresent = false;
  std::unique_ptr<platform::LineReader> input = files.openExisting(
      names.cmdFileName, [](const std::string& path) { return platform::LineReader::open(path); });
  if (!input) return;

  store.commandFilePresent = true;
  console.write("\nReading the .CMD file of game\n");
  platform::LineProgress progress(console);
  progress.start(names.gameName + ".CMD");
  clearCommandCells(store);
  store.commandFailed = false;
  store.nextCell = 0;

  auto vocabulary = std::make_unique<parser::HeaderVocabulary>();
  parser::buildHeaderVocabulary(*vocabulary, world, lists);
  CmdReader reader(console, *input, progress, store, parser, *vocabulary);
  compileOuterLines(reader);
  input.reset();
  dropFailedCommand(reader);
  computeVerbRanges(store);
  printStatistics(console, store);
}

}  // namespace commands
