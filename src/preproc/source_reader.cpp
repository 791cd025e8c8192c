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
#include "preproc/label_scan.h"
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

// The text of the file found at `path`: read when first asked for, from the texts held in memory when they
// hold it, else from the file; nothing when it cannot be opened.
SourceText* sourceText(SourceReader& source, const std::string& path) {
  for (const auto& text : source.sources) {
    if (text->path() == path) return text.get();
  }
  std::optional<SourceText> text;
  if (source.texts != nullptr) {
    if (std::optional<std::string_view> held = source.texts->textOf(path))
      text = SourceText::over(path, *held);
  }
  if (!text) text = SourceText::read(path);
  if (!text) return nullptr;
  source.sources.push_back(std::make_unique<SourceText>(std::move(*text)));
  return source.sources.back().get();
}

// The file is open at the current level: its name and progress are shown, its line count begins.
void enterFile(SourceReader& source, std::string_view name, const std::string& path) {
  IncludeLevel& level = currentLevel(source);
  level.name = std::string(name);
  level.path = path;
  level.lineNumber = 0;
  source.lineAsRead = false;  // the line read last is of the file that names this one
  if (source.mapping.map) {
    level.mapFile = source.mapping.map->fileIndex(level.path);
    source.mapping.at = {0, level.mapFile};
  }
  source.console.write("\r" + std::string(64, ' ') + "\r");
  source.console.write(progressName(name) + platform::rightAligned(0, 5));
  source.console.flush();
}

// Opens the file found at `lookup` under the name the reports show.
void openNamedFile(SourceReader& source, std::string_view name, std::string_view lookup) {
  IncludeLevel& level = currentLevel(source);
  level.text = nullptr;
  std::optional<std::string> path;
  const auto found = std::find_if(source.filesFound.begin(), source.filesFound.end(),
                                  [lookup](const auto& entry) { return entry.first == lookup; });
  if (found != source.filesFound.end()) {
    path = found->second;
    level.text = sourceText(source, *path);
  }
  if (level.text == nullptr) {
    // Not found before, or gone before it was read: the folder is searched, in the compile's listing of it
    // when there is one (listed again when the file has gone).
    if (source.fileLookup == nullptr) {
      path = platform::findExisting(lookup);
      if (path) level.text = sourceText(source, *path);
    } else {
      if (found != source.filesFound.end()) source.fileLookup->forgetFolderOf(lookup);
      level.text = source.fileLookup->openExisting(lookup, [&](const std::string& at) {
        path = at;
        return sourceText(source, at);
      });
    }
    if (level.text != nullptr && found != source.filesFound.end()) {
      found->second = *path;
    } else if (level.text != nullptr) {
      source.filesFound.emplace_back(lookup, *path);
    }
  }
  if (level.text == nullptr) {
    // An include that is missing is the fault of the line that names it.
    std::optional<platform::SourcePosition> includeLine;
    if (source.includeLevel > 0) {
      const IncludeLevel& parent = source.levels[static_cast<std::size_t>(source.includeLevel - 1)];
      includeLine = platform::SourcePosition{parent.name, parent.lineNumber, source.currentLine, parent.path};
    }
    platform::fatalError(source.console, std::string(name) + " not found", "file-not-found",
                         includeLine ? &*includeLine : nullptr);
  }
  enterFile(source, name, *path);
}

[[noreturn]] void reportReadError(SourceReader& source) {
  sourceFatal(source, "Error reading from " + source.sourceFileName, {"read-error"});
}

void setCurrentLine(SourceReader& source, std::string_view line) {
  source.currentLine.assign(line.substr(0, kSourceLineLength));
  source.lineAsRead = true;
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
  if (static_cast<std::size_t>(level.lineNumber) < level.text->lineCount()) return false;
  if (!level.text->readFailed()) return true;
  // A tail before the failure is read first; the failure is the fault of the line it was read for.
  if (!level.text->tail().empty()) return false;
  ++level.lineNumber;
  reportReadError(source);
}

void countLinesTo(SourceReader& source, std::int32_t last) {
  IncludeLevel& level = currentLevel(source);
  if (last <= level.lineNumber) return;
  const std::int32_t first = level.lineNumber;
  level.lineNumber = last;
  for (std::int32_t shown = first / kProgressEvery * kProgressEvery + kProgressEvery; shown <= last;
       shown += kProgressEvery) {
    showProgress(source, shown);
  }
}

void passOverTo(SourceReader& source, std::int32_t last) {
  countLinesTo(source, last);
  source.lineAsRead = false;
}

void readSourceLine(SourceReader& source) {
  IncludeLevel& level = currentLevel(source);
  const auto at = static_cast<std::size_t>(level.lineNumber);
  ++level.lineNumber;
  source.mapping.at = {level.lineNumber, level.mapFile};
  if (at >= level.text->lineCount()) {
    // The bytes read before the reading failed, as far as they go.
    setCurrentLine(source, level.text->tail());
    reportReadError(source);
  }
  setCurrentLine(source, level.text->line(at));
  if (source.lints) lintSourceLine(source, *source.lints);
  if (level.lineNumber % kProgressEvery == 0) showProgress(source, level.lineNumber);
}

void forgetLineNotes(SourceReader& source) {
  for (const auto& text : source.sources) text->forgetNotes();
}

void passOverNotedLines(SourceReader& source, std::uint64_t kinds) {
  if (!takesRuns(source) || source.mapping.map != nullptr) return;
  IncludeLevel& level = currentLevel(source);
  SourceText& text = *level.text;
  if (text.lineCount() == 0) return;
  const std::size_t last = text.lineCount() - 1;
  const std::vector<LineNote>& notes = text.notes();
  const auto first = static_cast<std::size_t>(level.lineNumber);
  std::size_t at = first;
  for (; at < last; ++at) {
    const LineNote note = notes[at];
    if (note.passedOver == 0 && (note.known == 0 || (kinds >> note.kind & 1) == 0)) break;
  }
  if (at > first) passOverTo(source, static_cast<std::int32_t>(at));
}

void closeSourceFile(SourceReader& source) {
  IncludeLevel& level = currentLevel(source);
  source.console.write("\b\b\b\b\b" + platform::rightAligned(level.lineNumber, 5) + "\n");
  level.text = nullptr;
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
  std::size_t open = 0;
  std::size_t length = 0;
  if (source.lineAsRead) {
    // The same line where it stands in its file, which keeps readable bytes past it: sixteen at a time.
    const IncludeLevel& level = currentLevel(source);
    const std::string_view inText = level.text->line(static_cast<std::size_t>(level.lineNumber - 1));
    const std::string_view cut = inText.substr(0, line.size());
    open = findEither(cut, 0, d.labelOpen, d.labelOpen);
    if (open == cut.size()) return {};
    const std::size_t stop = findLabelStop(cut, open + 1, d.labelClose);
    length = stop == cut.size() ? cut.size() - open : stop + 1 - open;
  } else {
    open = line.find(d.labelOpen);
    if (open == std::string::npos) return {};
    length = labelLength(line, open, d.labelClose);
  }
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
