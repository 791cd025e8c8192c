#include "world/message_files.h"

#include <algorithm>
#include <cerrno>

#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/reports.h"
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
template <std::size_t N>
void readMessageFile(platform::Console& console, text::TextStore& store, world::CheckLimits& limits,
                     platform::LineReader& input, platform::LineProgress& progress, std::string_view keyword,
                     std::array<text::TextRef, N>& refs, bool keepHighest) {
  std::string line;
  line.reserve(text::kLineLength + 1);
  // A line is read before the end of the file is tested, like the .CMD reader's loop: an empty file reads
  // one empty line and shows the counter 1.
  do {
    input.readLine(line, text::kLineLength);
    progress.countLine();
    if (!text::isCommentLine(line)) {
      text::trimUpper(line);
      if (!line.empty() && text::firstWordView(line) == keyword) {
        std::int16_t n = text::firstNumber(line);
        if (keepHighest) store.highestMessageNumber = std::max(store.highestMessageNumber, n);
        world::checkNumber(console, limits, n, "", line, world::CheckKind::Message);
        text::TextRef* ref =
            n >= 1 && static_cast<std::size_t>(n) < N ? &refs[static_cast<std::size_t>(n)] : nullptr;
        text::storeTextBlock(console, store, input, ref, progress, line);
      }
    }
  } while (line.find("END OF FILE") == std::string::npos && !input.atEnd());
}

}  // namespace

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
  readMessageFile(console, store, limits, *standard, progress, "STANDARD", store.standardMessageRefs, false);
  standard.reset();
  console.write("\n");

  if (auto unique = openIfPresent(files, testedName(names.msgFileName))) {
    console.write("\nReading \"unique\" message file\n");
    progress.start(names.gameName + ".MSG");
    readMessageFile(console, store, limits, *unique, progress, "MESSAGE", store.messageRefs, true);
    console.write("\n");
  }

  console.write("\nReading the .DAT file of game\n");
  auto dat = openText(files, names.datFileName);
  progress.start(names.gameName + ".DAT");
  return dat;
}

}  // namespace world
