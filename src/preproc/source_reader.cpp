#include "preproc/source_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/ascii.h"
#include "platform/dos_files.h"
#include "platform/line_progress.h"
#include "platform/program_exit.h"
#include "preproc/source_lints.h"

namespace preproc {
namespace {

constexpr std::size_t kProgressNameWidth = 13;

IncludeLevel& currentLevel(SourceReader& source) {
  return source.levels[static_cast<std::size_t>(source.includeLevel)];
}

std::string progressName(std::string_view name) {
  std::string shown = platform::asciiUpper(name);
  if (shown.size() < kProgressNameWidth) shown.append(kProgressNameWidth - shown.size(), ' ');
  return shown;
}

// The notes of the lines of the file at `path`, made by the first pass that reads it.
FileNotes* notesOf(SourceReader& source, const std::string& path) {
  for (const auto& file : source.lineNotes) {
    if (file->path == path) return file.get();
  }
  source.lineNotes.push_back(std::make_unique<FileNotes>(FileNotes{path, {}}));
  return source.lineNotes.back().get();
}

std::unique_ptr<platform::LineReader> openReader(SourceReader& source, const std::string& path) {
  std::unique_ptr<platform::LineReader> reader;
  if (source.texts != nullptr) {
    if (std::optional<std::string_view> text = source.texts->textOf(path))
      reader = platform::LineReader::overText(path, *text, /*ctrlZEnds=*/true, source.readBuffer.get());
  }
  if (!reader) reader = platform::LineReader::open(path, /*ctrlZEnds=*/true, source.readBuffer.get());
  // The lints look for bytes above 127 only in a file that has any.
  if (reader && source.lints != nullptr) reader->watchHighBytes();
  return reader;
}

// The file is open at the current level: its name and progress are shown, its line count begins.
void enterFile(SourceReader& source, std::string_view name, const std::string& path) {
  IncludeLevel& level = currentLevel(source);
  level.name = std::string(name);
  level.path = path;
  level.lineNumber = 0;
  level.notes = notesOf(source, level.path);
  source.lineAsRead = false;  // the line read last is of the file that names this one
  if (source.mapping.map) {
    level.mapFile = source.mapping.map->fileIndex(level.path);
    source.mapping.at = {0, level.mapFile};
  }
  source.console.write("\r" + std::string(64, ' ') + "\r");
  source.console.write(progressName(name) + platform::rightAligned(0, 5));
  source.console.flush();
}

// Pass 2 opens the files in the order pass 1 opened them; false when it does not follow a plan, or when the
// file is not the one planned next (the plan is then left, and the files read from here on).
bool followPlannedFile(SourceReader& source, std::string_view name) {
  ReadingPlan& plan = source.plan;
  if (plan.mode != ReadingPlan::Mode::kFollow) return false;
  if (plan.followed < plan.files.size()) {
    const PlannedFile& file = *plan.files[plan.followed++];
    if (file.name == name && file.lineCount >= 0) {
      IncludeLevel& level = currentLevel(source);
      level.plan = &file;
      level.nextPlanned = 0;
      // A reader of nothing, which never has a line waiting: the line and end tests ask the plan.
      level.file = platform::LineReader::overText(file.path, {}, /*ctrlZEnds=*/true, source.readBuffer.get());
      enterFile(source, name, file.path);
      return true;
    }
  }
  plan.mode = ReadingPlan::Mode::kOff;
  return false;
}

// Opens the file found at `lookup` under the name the reports show.
void openNamedFile(SourceReader& source, std::string_view name, std::string_view lookup) {
  IncludeLevel& level = currentLevel(source);
  level.file.reset();
  level.planning = nullptr;
  level.plan = nullptr;
  if (followPlannedFile(source, name)) return;
  if (!source.readBuffer)
    source.readBuffer = std::make_unique_for_overwrite<char[]>(platform::LineReader::kBufferSize);
  std::optional<std::string> path;
  const auto found = std::find_if(source.filesFound.begin(), source.filesFound.end(),
                                  [lookup](const auto& entry) { return entry.first == lookup; });
  if (found != source.filesFound.end()) {
    path = found->second;
    level.file = openReader(source, *path);
  }
  if (!level.file) {
    // Not found before, or gone since: the folder is searched, in the compile's listing of it when there
    // is one (listed again when the file has gone).
    if (source.fileLookup == nullptr) {
      path = platform::findExisting(lookup);
      if (path) level.file = openReader(source, *path);
    } else {
      if (found != source.filesFound.end()) source.fileLookup->forgetFolderOf(lookup);
      level.file = source.fileLookup->openExisting(lookup, [&](const std::string& at) {
        path = at;
        return openReader(source, at);
      });
    }
    if (level.file && found != source.filesFound.end()) {
      found->second = *path;
    } else if (level.file) {
      source.filesFound.emplace_back(lookup, *path);
    }
  }
  if (!level.file) {
    // An include that is missing is the fault of the line that names it.
    std::optional<platform::SourcePosition> includeLine;
    if (source.includeLevel > 0) {
      const IncludeLevel& parent = source.levels[static_cast<std::size_t>(source.includeLevel - 1)];
      includeLine = platform::SourcePosition{parent.name, parent.lineNumber, source.currentLine, parent.path};
    }
    platform::fatalError(source.console, std::string(name) + " not found", "file-not-found",
                         includeLine ? &*includeLine : nullptr);
  }
  if (source.plan.mode == ReadingPlan::Mode::kMake) {
    source.plan.files.push_back(std::make_unique<PlannedFile>());
    level.planning = source.plan.files.back().get();
    level.planning->name = std::string(name);
    level.planning->path = *path;
    // About what pass 2 reads of a game's file: a line in sixty bytes, a quarter of the bytes.
    level.planning->lines.reserve(level.file->fileSize() / 60);
    level.planning->texts.reserve(level.file->fileSize() / 4);
  }
  enterFile(source, name, *path);
}

}  // namespace

// Formatted in place: this runs for one line in sixteen of all three passes.
void showProgress(SourceReader& source, std::int32_t lineNumber) {
  char shown[platform::kCounterTextSize];
  source.console.writeShortAndFlush(std::string_view(shown, platform::writeCounterText(shown, lineNumber)));
}

void openSourceFile(SourceReader& source, std::string_view name) { openNamedFile(source, name, name); }

bool atEndOfSourceFileRead(SourceReader& source) {
  IncludeLevel& level = currentLevel(source);
  try {
    return level.file->atEnd();
  } catch (const platform::IoFailure&) {
    // The end test is where the read happens; the line it was reading for is already counted.
    ++level.lineNumber;
    sourceFatal(source, "Error reading from " + source.sourceFileName, {"read-error"});
  }
}

namespace {

// Counts the lines up to `last` as passed over, their progress shown.
void passOverTo(SourceReader& source, IncludeLevel& level, std::int32_t last) {
  if (last <= level.lineNumber) return;
  const std::int32_t first = level.lineNumber;
  level.lineNumber = last;
  for (std::int32_t shown = first / kProgressEvery * kProgressEvery + kProgressEvery; shown <= last;
       shown += kProgressEvery) {
    showProgress(source, shown);
  }
}

// Passes over the lines before the next planned one, or to the end of the file when none is left.
void passOverUnplanned(SourceReader& source, IncludeLevel& level) {
  const PlannedFile& file = *level.plan;
  const std::int32_t last =
      level.nextPlanned < file.lines.size() ? file.lines[level.nextPlanned].number - 1 : file.lineCount;
  if (last <= level.lineNumber) return;
  passOverTo(source, level, last);
  source.lineAsRead = false;  // the current line is not the last line passed over
}

// A line the plan does not hold is wanted: the file is read from it on, as without a plan.
void leavePlan(SourceReader& source, IncludeLevel& level) {
  level.plan = nullptr;
  level.file = openReader(source, level.path);
  if (!level.file) platform::fatalError(source.console, level.name + " not found", "file-not-found", nullptr);
  try {
    std::string passed;
    for (std::int32_t n = 0; n < level.lineNumber && !level.file->atEnd(); ++n)
      level.file->readLine(passed, kSourceLineLength);
  } catch (const platform::IoFailure&) {
    sourceFatal(source, "Error reading from " + source.sourceFileName, {"read-error"});
  }
}

void readPlannedLine(SourceReader& source, IncludeLevel& level) {
  const PlannedFile& file = *level.plan;
  const PlannedFile::Line& line = file.lines[level.nextPlanned++];
  if (line.at == PlannedFile::kBlockEnd) {
    // Its text is not kept: the file is read from here on.
    --level.nextPlanned;
    leavePlan(source, level);
    readSourceLine(source);
    return;
  }
  passOverTo(source, level, line.number - 1);
  ++level.lineNumber;
  source.mapping.at = {level.lineNumber, level.mapFile};
  source.currentLine.assign(file.texts, line.at, line.length);
  source.lineAsRead = true;
  if (level.lineNumber % kProgressEvery == 0) showProgress(source, level.lineNumber);
}

}  // namespace

void makeReadingPlan(SourceReader& source) {
  dropReadingPlan(source);
  source.plan.mode = ReadingPlan::Mode::kMake;
  source.plan.delimiters = source.delimiters;
}

void planLine(SourceReader& source) {
  IncludeLevel& level = currentLevel(source);
  PlannedFile* file = level.planning;
  if (file == nullptr || !source.lineAsRead) return;
  if (!file->lines.empty() && file->lines.back().number >= level.lineNumber) return;
  if (file->texts.size() + source.currentLine.size() > UINT32_MAX) {
    file->lineCount = -2;  // too much to plan: pass 2 reads this file
    level.planning = nullptr;
    return;
  }
  file->lines.push_back({level.lineNumber, static_cast<std::uint32_t>(file->texts.size()),
                         static_cast<std::uint32_t>(source.currentLine.size())});
  file->texts += source.currentLine;
}

void planBlockEnd(SourceReader& source) {
  IncludeLevel& level = currentLevel(source);
  PlannedFile* file = level.planning;
  if (file == nullptr) return;
  if (!file->lines.empty() && file->lines.back().number >= level.lineNumber) return;
  file->lines.push_back({level.lineNumber, PlannedFile::kBlockEnd, 0});
}

bool passOverPlannedBlock(SourceReader& source) {
  IncludeLevel& level = currentLevel(source);
  if (level.plan == nullptr) return false;
  const std::vector<PlannedFile::Line>& lines = level.plan->lines;
  if (level.nextPlanned == lines.size() || lines[level.nextPlanned].at != PlannedFile::kBlockEnd)
    return false;
  passOverTo(source, level, lines[level.nextPlanned++].number);
  source.lineAsRead = false;  // the current line is not the END_ line
  return true;
}

void followReadingPlan(SourceReader& source) {
  ReadingPlan& plan = source.plan;
  if (plan.mode != ReadingPlan::Mode::kMake || plan.delimiters != source.delimiters) {
    dropReadingPlan(source);
    return;
  }
  plan.mode = ReadingPlan::Mode::kFollow;
  plan.followed = 0;
}

void dropReadingPlan(SourceReader& source) {
  for (IncludeLevel& level : source.levels) {
    level.planning = nullptr;
    level.plan = nullptr;
  }
  source.plan = ReadingPlan{};
}

void readSourceLine(SourceReader& source) {
  IncludeLevel& level = currentLevel(source);
  if (level.plan != nullptr) {
    if (level.nextPlanned < level.plan->lines.size()) {
      readPlannedLine(source, level);
      return;
    }
    leavePlan(source, level);
  }
  ++level.lineNumber;
  source.mapping.at = {level.lineNumber, level.mapFile};
  try {
    level.file->readLine(source.currentLine, kSourceLineLength);
    source.lineAsRead = true;
  } catch (const platform::IoFailure&) {
    sourceFatal(source, "Error reading from " + source.sourceFileName, {"read-error"});
  }
  if (source.lints) lintSourceLine(source, *source.lints);
  if (level.lineNumber % kProgressEvery == 0) showProgress(source, level.lineNumber);
}

// Notes are made a line at a time. Room for a whole file is taken at once, by its size, and filled a page
// at a time: no note moves and no page is touched before a line needs it, where doubling would touch
// about twice the memory the notes need. A file of shorter lines than this grows as usual. It is kept out of
// line: it runs once a page of notes, while the look-up that calls it runs for every line.
namespace {
constexpr std::size_t kFewestBytesPerLine = 8;
constexpr std::size_t kNotesPerPage = 4096 / sizeof(LineNote);
}  // namespace

[[gnu::noinline]] LineNote* makeRoomForNote(std::vector<LineNote>& notes, std::size_t at,
                                            const platform::LineReader& file) {
  if (notes.capacity() == 0) notes.reserve(file.fileSize() / kFewestBytesPerLine + kNotesPerPage);
  notes.resize(std::max(at + 1, notes.size() + kNotesPerPage));
  return &notes[at];
}

void forgetLineNotes(SourceReader& source) {
  for (const auto& file : source.lineNotes) file->notes.clear();
}

namespace {

// The lints must see every line, and the map every line that pass 3 writes.
bool mayPassOverLines(const SourceReader& source) {
  return source.lints == nullptr && source.mapping.map == nullptr;
}

void passNothing(std::string_view) {}

}  // namespace

void passOverLines(SourceReader& source, bool (*keep)(std::string_view line),
                   const std::array<bool, 256>& mayKeep) {
  IncludeLevel& level = currentLevel(source);
  if (level.plan != nullptr) {
    passOverUnplanned(source, level);
    return;
  }
  if (!mayPassOverLines(source)) return;
  std::string_view last;
  const auto passed =
      static_cast<std::int32_t>(level.file->passOverLines(kSourceLineLength, mayKeep, keep, last));
  if (passed == 0) return;
  passOverTo(source, level, level.lineNumber + passed);
  // The last line passed over is the line read last, as a report of the next read would show it.
  source.currentLine.assign(last);
  source.lineAsRead = true;
}

void passOverNotedLines(SourceReader& source, std::uint64_t kinds) {
  IncludeLevel& level = currentLevel(source);
  if (level.plan != nullptr) {
    passOverUnplanned(source, level);
    return;
  }
  if (level.notes == nullptr || !mayPassOverLines(source)) return;
  const std::vector<LineNote>& notes = level.notes->notes;
  passOverLinesWhile(
      source,
      [&notes, kinds](std::string_view line, std::int32_t lineNumber) {
        const auto at = static_cast<std::size_t>(lineNumber - 1);
        if (at >= notes.size()) return true;
        const LineNote note = notes[at];
        return !(note.known && note.length == line.size() && (kinds >> note.kind & 1) != 0);
      },
      passNothing);
}

void closeSourceFile(SourceReader& source) {
  IncludeLevel& level = currentLevel(source);
  source.console.write("\b\b\b\b\b" + platform::rightAligned(level.lineNumber, 5) + "\n");
  level.file.reset();
  if (level.planning != nullptr && level.planning->lineCount == -1) {
    level.planning->lineCount = level.lineNumber;
    level.planning->lastLine = source.currentLine;
  }
  if (level.plan != nullptr) source.currentLine = level.plan->lastLine;
  level.planning = nullptr;
  level.plan = nullptr;
  source.lineAsRead = false;  // the line read last is of the file just closed
  if (source.includeLevel > 0) {
    --source.includeLevel;
    IncludeLevel& resumed = currentLevel(source);
    source.mapping.at = {resumed.lineNumber, resumed.mapFile};
    source.console.write(progressName(resumed.name) + platform::rightAligned(resumed.lineNumber, 5));
    source.console.flush();
  }
}

void includeFile(SourceReader& source, const std::function<void()>& runPass) {
  if (source.includeLevel == kIncludeLevels - 1) {
    const platform::SourcePosition includeLine = sourcePosition(source);
    platform::fatalError(source.console, "Too many nested files", "too-many-nested-files", &includeLine);
  }
  std::string name = nextWord(source, kIncludeNameLength);
  try {
    currentLevel(source).file->releaseBuffer();
  } catch (const platform::IoFailure&) {
    sourceFatal(source, "Error reading from " + source.sourceFileName, {"read-error"});
  }
  ++source.includeLevel;
  source.console.write("\nInclude File: " + name + "\n\n");
  bool rooted = name.starts_with('/') || name.starts_with('\\');
  openNamedFile(source, name, rooted ? name : source.gameFolder + name);
  runPass();
}

void skipBlanks(SourceReader& source) { source.scanPos = skipBlanksFrom(source.currentLine, source.scanPos); }

std::string nextWord(SourceReader& source, std::size_t maxLength) {
  return std::string(scanWord(source).substr(0, maxLength));
}

std::size_t labelLength(std::string_view line, std::size_t open, char close) {
  // Eight bytes at a time.
  auto stopsIn = [close](std::uint64_t bytes) { return labelStops(bytes, close); };
  std::size_t pos = open;
  for (; pos + 8 <= line.size(); pos += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, line.data() + pos, 8);
    if (const std::uint64_t stops = stopsIn(bytes); stops != 0) {
      return pos - open + static_cast<std::size_t>(std::countr_zero(stops)) / 8 + 1;
    }
  }
  const std::size_t rest = line.size() - pos;
  if (rest == 0) return pos - open;
  if (line.size() >= 8) {
    // The line's last eight bytes, of which the first were looked at already: the rest, as a load of it
    // alone would give it on a little-endian machine, and only its bytes may stop the label.
    std::uint64_t bytes;
    std::memcpy(&bytes, line.data() + line.size() - 8, 8);
    const std::uint64_t stops = stopsIn(bytes >> 8 * (8 - rest)) & (~std::uint64_t{0} >> 8 * (8 - rest));
    if (stops == 0) return line.size() - open;
    return pos - open + static_cast<std::size_t>(std::countr_zero(stops)) / 8 + 1;
  }
  for (; pos < line.size(); ++pos) {
    if (static_cast<unsigned char>(line[pos]) < 32 || line[pos] == close) return pos - open + 1;
  }
  return pos - open;
}

std::string_view findLabelText(SourceReader& source) {
  const std::string_view line = source.currentLine;
  const Delimiters& d = source.delimiters;
  std::size_t open = line.find(d.labelOpen);
  if (open == std::string::npos) return {};
  const std::size_t length = labelLength(line, open, d.labelClose);
  // A label that ends at a closing delimiter shows the line has one; only another is searched for one.
  if (line[open + length - 1] != d.labelClose && line.find(d.labelClose) == std::string::npos) {
    sourceFatal(source, "No closing bracket \"]\" in definition ",
                {"no-closing-bracket", static_cast<std::int32_t>(line.find(d.labelOpen) + 1)});
  }
  source.scanPos = open + length;
  return line.substr(open, length);
}

std::string readLabel(SourceReader& source) { return platform::asciiUpper(findLabelText(source)); }

std::string_view readLabel(SourceReader& source, LabelBuffer& buffer) {
  const std::string_view text = findLabelText(source);
  upperInto(text, buffer);
  return {buffer.data(), text.size()};
}

void upperInto(std::string_view text, LabelBuffer& buffer) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, text.data() + i, 8);
    bytes = platform::upperAsciiEight(bytes);
    std::memcpy(buffer.data() + i, &bytes, 8);
  }
  if (i == text.size()) return;
  if (text.size() >= 8) {
    // The last eight bytes again, some of them upper-cased twice.
    std::uint64_t bytes;
    std::memcpy(&bytes, text.data() + text.size() - 8, 8);
    bytes = platform::upperAsciiEight(bytes);
    std::memcpy(buffer.data() + text.size() - 8, &bytes, 8);
    return;
  }
  for (; i < text.size(); ++i) buffer[i] = platform::upperAscii(text[i]);
}

platform::SourcePosition sourcePosition(const SourceReader& source) {
  const IncludeLevel& level = source.levels[static_cast<std::size_t>(source.includeLevel)];
  return {level.name, level.lineNumber, source.currentLine, level.path};
}

void sourceWarning(SourceReader& source, std::string_view message, const platform::Finding& finding) {
  platform::sourceWarning(source.console, sourcePosition(source), message, finding);
}

void sourceFatal(SourceReader& source, std::string_view message, const platform::Finding& finding) {
  platform::sourceFatal(source.console, sourcePosition(source), message, finding);
}

std::int32_t labelColumn(const SourceReader& source) {
  std::size_t open = source.currentLine.find(source.delimiters.labelOpen);
  return open == std::string::npos ? 0 : static_cast<std::int32_t>(open + 1);
}

}  // namespace preproc
