#include "world/message_files.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/reports.h"
#include "text/line_bits.h"
#include "text/text_store.h"
#include "text/text_utils.h"
#include "world/number_checks.h"

namespace world {
namespace {

// The name as a test of a file's presence takes it: cut to 15 characters.
std::string_view testedName(std::string_view name) { return name.substr(0, text::kWordLength); }

// The reader of the file of that name, or nothing when there is none or it cannot be opened: the open is
// the test of whether a message file exists.
std::unique_ptr<platform::LineReader> openIfPresent(platform::FileLookup& files, std::string_view name) {
  return files.openExisting(name, [](const std::string& path) { return platform::LineReader::open(path); });
}

std::unique_ptr<platform::LineReader> openText(platform::FileLookup& files, const std::string& name) {
  auto reader = openIfPresent(files, name);
  if (!reader) platform::throwIoFailure("open", name, ENOENT);
  return reader;
}

// message-file = { comment | header block-lines end-line | other-line } ;
// A header is a line whose first word, after trimming and upper-casing, is the keyword.
// The first word of a trimmed, upper-case line is the keyword.
bool opensBlock(std::string_view line, std::string_view keyword) {
  static_assert(text::kWordLength > 8);  // longer than "STANDARD" and "MESSAGE"
  if (line.empty()) return false;
  // Where the line begins with a word character its first word begins the line, and no keyword is as long
  // as a word is cut.
  if (text::isWordChar(line[0])) {
    return line.starts_with(keyword) &&
           (line.size() == keyword.size() || !text::isWordChar(line[keyword.size()]));
  }
  return text::firstWordView(line) == keyword;
}

#if defined(__SSE2__)
// What a pass over the lines between the blocks that lie in the buffer took: its lines, and whether the
// last of them is a header (of that number), whose block follows.
struct BufferedHeader {
  std::size_t consumed = 0;  // bytes, with the line ends
  std::size_t lines = 0;
  bool header = false;
  std::int16_t number = 0;
};

// The blank lines, and a header after them, lying whole in the first 32 bytes from their start (the bytes
// may be read kReadablePast past their end), as the loop below takes them: a header here is the keyword as
// it stands, a blank and the rest, whose number passes its check. Stops after such a header, or before the
// first other line and before a line that may be the file's last.
BufferedHeader takeBufferedHeader(std::string_view bytes, std::string_view keyword,
                                  const CheckLimits& limits) {
  BufferedHeader taken;
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* line = begin;
  while (end - line >= static_cast<std::ptrdiff_t>(text::ShortLineBits::kReach)) {
    text::ShortLineBits bits(line);
    const auto [found, lineFeed, length] = bits.lineEnd(line, end);
    if (!found) break;
    bits.setLength(length);
    if (bits.allBlanks()) {
      ++taken.lines;
      line += lineFeed + 1;
      continue;
    }
    // No keyword holds a digit, so the header's first number stands after it.
    const std::size_t k = keyword.size();
    if (length <= k || line[k] != ' ' || std::memcmp(line, keyword.data(), k) != 0) break;
    const std::int16_t number = text::numberFrom(line, bits.digits(), k);
    if (!numberAccepted(limits, number, CheckKind::Message)) break;
    ++taken.lines;
    line += lineFeed + 1;
    taken.header = true;
    taken.number = number;
    break;
  }
  taken.consumed = static_cast<std::size_t>(line - begin);
  return taken;
}
#endif

}  // namespace

void readMessageBlocks(platform::Console& console, text::TextStore& store, world::CheckLimits& limits,
                       platform::LineReader& input, platform::LineProgress& progress,
                       std::string_view keyword, std::span<text::TextRef> refs, bool keepHighest) {
  std::string line;
  line.reserve(text::kLineLength + 1);
  // The block of header number n is stored, and `line` left holding its end line.
  const auto storeBlock = [&](std::int16_t n) {
    text::TextRef* ref =
        n >= 1 && static_cast<std::size_t>(n) < refs.size() ? &refs[static_cast<std::size_t>(n)] : nullptr;
    text::storeTextBlock(console, store, input, ref, progress, line);
  };
  // `line` is a header, trimmed and upper case.
  const auto readBlock = [&] {
    std::int16_t n = text::firstNumber(line);
    if (keepHighest) store.highestMessageNumber = std::max(store.highestMessageNumber, n);
    world::checkNumber(console, limits, n, "", line, world::CheckKind::Message);
    storeBlock(n);
  };
  // The blank lines between the blocks are passed over where they lie in the buffer: the file goes on
  // after each of them.
  const auto readInstead = [&progress](std::string_view blank) {
    if (blank.size() > text::kLineLength || blank.find_first_not_of(' ') != std::string_view::npos) {
      return true;
    }
    progress.countLine();
    return false;
  };
  // A line is read before the end of the file is tested, like the .CMD reader's loop: an empty file reads
  // one empty line and shows the counter 1. Reading stops at a line holding END OF FILE (as it stands
  // after trimming, or after its block).
  for (;;) {
#if defined(__SSE2__)
    // Most lines between the blocks are blank lines and headers, taken where they lie without a copy.
    if (input.readablePast()) {
      const BufferedHeader taken = takeBufferedHeader(input.bufferedBytes(), keyword, limits);
      input.consumeBuffered(taken.consumed);
      progress.countLines(taken.lines);
      if (taken.header) {
        if (keepHighest) store.highestMessageNumber = std::max(store.highestMessageNumber, taken.number);
        storeBlock(taken.number);
        if (text::holdsEndOfFile(line) || input.atEnd()) return;
        continue;
      }
    }
#endif
    input.passOverLines(text::kLineLength + 1, readInstead);
    bool stop = false;
    std::string_view taken;
    if (input.readablePast() && input.takeBufferedLine(text::kLineLength, taken)) {
      // A line lying in the buffer, trimmed into a copy on the stack: only a header is made a string.
      progress.countLine();
      if (text::isCommentLine(taken)) {
        stop = text::holdsEndOfFile(taken);
      } else {
        char copy[text::kTrimmedCopySize];
        const std::string_view trimmed = text::trimUpperCopy(taken.data(), taken.size(), copy);
        if (opensBlock(trimmed, keyword)) {
          line.assign(trimmed);
          readBlock();
          stop = text::holdsEndOfFile(line);
        } else {
          stop = text::holdsEndOfFile(trimmed);
        }
      }
    } else {
      input.readLine(line, text::kLineLength);
      progress.countLine();
      if (!text::isCommentLine(line)) {
        text::trimUpper(line);
        if (opensBlock(line, keyword)) readBlock();
      }
      stop = text::holdsEndOfFile(line);
    }
    if (stop || input.atEnd()) return;
  }
}

std::unique_ptr<platform::LineReader> readMessageFiles(platform::Console& console, text::TextStore& store,
                                                       platform::StagedFiles& staged,
                                                       platform::FileLookup& files,
                                                       const platform::GameFileNames& names,
                                                       world::CheckLimits& limits,
                                                       platform::LineProgress& progress) {
  store.standardMessageRefs.fill(text::TextRef{});
  store.messageRefs.fill(text::TextRef{});
  store.highestMessageNumber = 0;
  store.recordCount = 0;

  store.file = &staged.create(names.textFileName);
  text::appendTextRecord(console, store, text::kTextFileBanner);

  std::string stdName = names.stdFileName;
  auto standard = openIfPresent(files, testedName(stdName));
  if (!standard) {
    console.write(stdName);
    console.write(" does NOT exist -- using ZYN.STD instead!\n\n");
    stdName = "ZYN.STD";
    standard = openIfPresent(files, stdName);
  }
  if (!standard) {
    platform::logWithoutPosition(console, "no-standard-messages",
                                 "FATAL ERROR: You must have a STD message file on the current directory!");
    console.write("\nFATAL ERROR: You must have a STD message file on the current directory!\n");
    throw platform::ProgramExit{1};
  }

  console.write("Pass 4 ...........\n\nReading \"default\" message file\n");
  progress.start(stdName);
  readMessageBlocks(console, store, limits, *standard, progress, "STANDARD", store.standardMessageRefs,
                    false);
  standard.reset();
  console.write("\n");

  if (auto unique = openIfPresent(files, testedName(names.msgFileName))) {
    console.write("\nReading \"unique\" message file\n");
    progress.start(names.gameName + ".MSG");
    readMessageBlocks(console, store, limits, *unique, progress, "MESSAGE", store.messageRefs, true);
    console.write("\n");
  }

  console.write("\nReading the .DAT file of game\n");
  auto dat = openText(files, names.datFileName);
  progress.start(names.gameName + ".DAT");
  return dat;
}

}  // namespace world
