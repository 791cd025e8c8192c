#include "game_index.h"

#include <algorithm>
#include <filesystem>

#include "index_cache.h"
#include "platform/ascii.h"
#include "platform/dos_files.h"
#include "platform/scripted_console.h"
#include "preproc/definition_numbers.h"
#include "preproc/line_classifier.h"
#include "preproc/list_sections.h"
#include "preproc/source_reader.h"
#include "text/text_utils.h"
#include "world/source_lists.h"

namespace lsp {
namespace {

using preproc::LineKind;

constexpr int kIncludeLevels = preproc::kIncludeLevels;

std::string normalPath(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

std::string directoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

LabelKind listKind(LineKind header) {
  switch (header) {
    case LineKind::kPictures:
      return LabelKind::kPicture;
    case LineKind::kRoomPix:
      return LabelKind::kPix;
    case LineKind::kSounds:
      return LabelKind::kSound;
    case LineKind::kFonts:
      return LabelKind::kFont;
    case LineKind::kStrings:
      return LabelKind::kString;
    case LineKind::kSubroutines:
      return LabelKind::kSubroutine;
    default:
      return LabelKind::kFlagNoun;
  }
}

// The description blocks and INTRODUCTION: a header, then lines of text.
bool isTextBlock(LineKind kind) {
  return preproc::isDescriptionBlock(kind) || kind == LineKind::kIntroduction;
}

// Blocks copied to the run-time's files as written: their lines keep their brackets.
bool isCopiedBlock(LineKind kind) {
  return kind == LineKind::kTitle || kind == LineKind::kInstructions || kind == LineKind::kVocabulary;
}

bool isVerbBlockHeader(std::string_view word) {
  std::string upper = platform::asciiUpper(word);
  return upper == "VERB" || upper == "VERBS" || upper == "SYNONYM" || upper == "SYNONYMS";
}

// Inside a ROOM, NOUN, CREATURE or MESSAGE block only END_ lines and the short-cut headers INITIAL and
// PRINTMESSAGE count; inside a COMMAND only END_ and PRINTMESSAGE; in a list every line (its entries).
bool mayEndOrOpenShortCut(std::string_view line) {
  const char initial = preproc::firstWordInitial(line);
  return initial == 'E' || initial == 'I' || initial == 'P';
}

bool mayEndOrPrint(std::string_view line) {
  const char initial = preproc::firstWordInitial(line);
  return initial == 'E' || initial == 'P';
}

bool everyLine(std::string_view) { return true; }

// A reading of the whole game, file after file in the order the compiler reads them.
class Walker {
 public:
  Walker(const Documents& documents, GameIndex& index, IndexCache* cache)
      : documents_(documents), index_(index), cache_(cache), reader_(console_) {}

  int addFile(const std::string& path) {
    std::string normal = normalPath(path);
    int found = index_.fileIndex(normal);
    if (found >= 0) return found;
    std::optional<std::string> text = readFile(normal);
    if (!text) return -1;
    SourceFile& file = index_.files.emplace_back();
    files_.push_back(&file);
    file.path = normal;
    file.text = std::move(*text);
    file.lines = linesOf(file.path, file.text);
    file.roles.assign(file.lines.size(), LineRole::kTopLevel);
    return static_cast<int>(index_.files.size() - 1);
  }

  void walk(int fileIndex, int level) {
    // The main file is the one the author edits: its reading is not kept.
    const bool kept = cache_ != nullptr && level > 0;
    if (kept && replay(fileIndex, level)) return;
    if (kept) startRecording(fileIndex, level);
    file(fileIndex).walked = true;
    Cursor cursor{fileIndex, 0};
    std::vector<OutlineItem> outline;
    while (cursor.line < lineCount(cursor.file)) {
      OutlineItem item;
      if (topLevelLine(cursor, level, item)) outline.push_back(std::move(item));
    }
    file(fileIndex).outline = std::move(outline);
    if (kept) finishRecording(fileIndex);
  }

  std::string gameDirectory;

 private:
  struct Cursor {
    int file;
    int line;
  };

  // Through pointers of its own: a look-up in the index's deque costs more, on several look-ups a line.
  SourceFile& file(int i) { return *files_[static_cast<std::size_t>(i)]; }
  int lineCount(int i) { return static_cast<int>(file(i).lines.size()); }

  // Makes line `line` the reader's current line and classifies it.
  LineKind classify(const Cursor& at) {
    // Assigned in place: the reader's line keeps its memory from one line to the next.
    reader_.currentLine.assign(
        file(at.file).lines[static_cast<std::size_t>(at.line)].substr(0, preproc::kSourceLineLength));
    return preproc::classifyLine(reader_);
  }

  void setRole(const Cursor& at, LineRole role) {
    file(at.file).roles[static_cast<std::size_t>(at.line)] = role;
  }

  // The labels of the line, left to right, as [start, end) byte ranges; the list is reused by the next call.
  const std::vector<std::pair<std::size_t, std::size_t>>& labelsOf(std::string_view line) {
    std::vector<std::pair<std::size_t, std::size_t>>& found = labels_;
    found.clear();
    const preproc::Delimiters& d = reader_.delimiters;
    std::size_t pos = 0;
    while ((pos = line.find(d.labelOpen, pos)) != std::string_view::npos) {
      std::size_t close = line.find(d.labelClose, pos + 1);
      if (close == std::string_view::npos) break;
      found.emplace_back(pos, close + 1);
      pos = close + 1;
    }
    return found;
  }

  std::string nameAt(std::string_view line, std::pair<std::size_t, std::size_t> range) {
    return platform::asciiUpper(line.substr(range.first, range.second - range.first));
  }

  // Records the labels of the line as uses, from the `skip`-th on.
  void usesOf(const Cursor& at, std::size_t skip = 0) {
    std::string_view line = file(at.file).lines[static_cast<std::size_t>(at.line)];
    const auto& labels = labelsOf(line);
    for (std::size_t k = skip; k < labels.size(); ++k) {
      index_.uses.push_back({line.substr(labels[k].first, labels[k].second - labels[k].first),
                             {at.file, at.line, labels[k].first, labels[k].second}});
    }
  }

  // The first label of the line as a definition, the others as uses; false when it has none.
  bool define(const Cursor& at, LabelKind kind, std::int16_t number, std::string text = {}) {
    std::string_view line = file(at.file).lines[static_cast<std::size_t>(at.line)];
    const auto& labels = labelsOf(line);
    if (labels.empty()) return false;
    Span where{at.file, at.line, labels[0].first, labels[0].second};
    if (kind == LabelKind::kSymbol) text = std::string(line.substr(labels[0].second));
    index_.definitions.push_back({nameAt(line, labels[0]), kind, number, where, std::move(text)});
    usesOf(at, 1);
    return true;
  }

  Span wholeLine(const Cursor& at) {
    std::string_view line = file(at.file).lines[static_cast<std::size_t>(at.line)];
    std::size_t start = 0;
    while (start < line.size() && static_cast<unsigned char>(line[start]) <= 32) ++start;
    return {at.file, at.line, start, line.size()};
  }

  OutlineItem itemFor(const Cursor& at, SymbolKind kind, std::string detail) {
    OutlineItem item;
    std::string_view line = file(at.file).lines[static_cast<std::size_t>(at.line)];
    const auto& labels = labelsOf(line);
    if (!labels.empty()) {
      item.name = std::string(line.substr(labels[0].first, labels[0].second - labels[0].first));
      item.selection = {at.file, at.line, labels[0].first, labels[0].second};
    } else {
      item.name = std::string(trimmed(line));
      item.selection = wholeLine(at);
    }
    if (item.name.empty()) item.name = std::string(line.empty() ? "(empty)" : line);
    item.detail = std::move(detail);
    item.kind = kind;
    item.firstLine = item.lastLine = at.line;
    return item;
  }

  // Reads the lines after a block header up to its END_ line (or the end of the file), giving each the
  // role; `inner` handles each line and may itself read further. Leaves the cursor after the END_ line.
  // Only a line that `mayMatter` lets through is classified, the others read as ordinary: `inner` looks at
  // a few kinds only (none in blocks of text and lists of words), and most lines of a game are such text.
  template <class Inner>
  int readBlock(Cursor& at, LineRole role, Inner inner, bool (*mayMatter)(std::string_view line)) {
    ++at.line;
    while (at.line < lineCount(at.file)) {
      setRole(at, role);
      const bool classified = mayMatter(file(at.file).lines[static_cast<std::size_t>(at.line)]);
      LineKind kind = classified ? classify(at) : LineKind::kOrdinary;
      if (kind == LineKind::kBlockEnd) {
        int end = at.line;
        ++at.line;
        return end;
      }
      inner(at, kind);
    }
    return at.line - 1;
  }

  // The lines of a block of text, whose labels are uses.
  int readTextBlock(Cursor& at) {
    return readBlock(
        at, LineRole::kText,
        [this](Cursor& c, LineKind) {
          usesOf(c);
          ++c.line;
        },
        preproc::mayEndBlock);
  }

  // A short-cut block (INITIAL or PRINTMESSAGE with nothing after it) inside another block: its text lines.
  void shortCutBlock(Cursor& at, OutlineItem& parent, LineKind kind) {
    OutlineItem item = itemFor(at, SymbolKind::kString, "short-cut message");
    item.name = std::string(preproc::kindName(kind));
    item.lastLine = readTextBlock(at);
    parent.children.push_back(std::move(item));
  }

  // One line between blocks, with the block it opens. True when it makes an outline item.
  bool topLevelLine(Cursor& at, int level, OutlineItem& item) {
    LineKind kind = classify(at);
    setRole(at, LineRole::kTopLevel);
    switch (kind) {
      case LineKind::kCommentLine:
      case LineKind::kEmpty:
        setRole(at, LineRole::kComment);
        ++at.line;
        return false;
      case LineKind::kComment:
        setRole(at, LineRole::kComment);
        if (reader_.restIsBlank) {
          ++at.line;
          while (at.line < lineCount(at.file)) {
            setRole(at, LineRole::kComment);
            LineKind inner = classify(at);
            ++at.line;
            if (inner == LineKind::kCommentEnd) break;
          }
        } else {
          ++at.line;
        }
        return false;
      case LineKind::kOptions:
        preproc::applyOptions(reader_);
        ++at.line;
        return false;
      case LineKind::kInclude:
        include(at, level);
        ++at.line;
        return false;
      case LineKind::kDefine:
        define(at, LabelKind::kSymbol, 0);
        item = itemFor(at, SymbolKind::kConstant, "#DEFINE");
        ++at.line;
        return true;
      case LineKind::kFlag:
      case LineKind::kCounter:
      case LineKind::kVariable:
      case LineKind::kQuestion:
        return simpleDefinition(at, kind, item);
      case LineKind::kRoom:
      case LineKind::kNoun:
      case LineKind::kCreature:
      case LineKind::kMessage:
        objectBlock(at, kind, item);
        return true;
      case LineKind::kCommand:
        commandBlock(at, item);
        return true;
      case LineKind::kPrintMessage:
        if (!reader_.restIsBlank) break;
        item = itemFor(at, SymbolKind::kString, "short-cut message");
        item.lastLine = readTextBlock(at);
        return true;
      default:
        break;
    }
    if (preproc::isListSection(kind)) {
      listBlock(at, kind, item);
      return true;
    }
    if (kind == LineKind::kGlobalNouns || isCopiedBlock(kind)) {
      item = itemFor(at, kind == LineKind::kGlobalNouns ? SymbolKind::kArray : SymbolKind::kString, "");
      item.name = std::string(trimmed(file(at.file).lines[static_cast<std::size_t>(at.line)]));
      item.lastLine = readBlock(
          at, kind == LineKind::kGlobalNouns ? LineRole::kList : LineRole::kText,
          [](Cursor& c, LineKind) { ++c.line; }, preproc::mayEndBlock);
      return true;
    }
    if (isTextBlock(kind)) {
      usesOf(at);
      item = itemFor(at, SymbolKind::kString, std::string(trimmed(preproc::kindName(kind))));
      item.name = std::string(trimmed(file(at.file).lines[static_cast<std::size_t>(at.line)]));
      item.lastLine = readTextBlock(at);
      return true;
    }
    if (kind == LineKind::kOrdinary && isVerbBlockHeader(firstWordOf(at))) {
      item = itemFor(at, SymbolKind::kEnum, "verb synonyms");
      item.name = std::string(trimmed(file(at.file).lines[static_cast<std::size_t>(at.line)]));
      item.lastLine = readBlock(
          at, LineRole::kList,
          [this](Cursor& c, LineKind) {
            verbSynonymLine(c);
            ++c.line;
          },
          preproc::mayEndBlock);
      return true;
    }
    usesOf(at);
    ++at.line;
    return false;
  }

  std::string firstWordOf(const Cursor& at) {
    return text::firstWord(file(at.file).lines[static_cast<std::size_t>(at.line)]);
  }

  // As the second stage reads a verb block line: the verb's synonym line becomes " " + synonyms + " * ".
  void verbSynonymLine(const Cursor& at) {
    std::string line = text::trimmedUpper(file(at.file).lines[static_cast<std::size_t>(at.line)]);
    std::int16_t number = text::lookUpVerb(text::firstWord(line));
    if (number > 0) {
      std::string synonyms = " ";
      synonyms += text::restAfterFirstWord(line);
      synonyms += " * ";
      index_.verbSynonyms[static_cast<std::size_t>(number)] = text::cut(synonyms, text::kLineLength);
      for (Recording& r : recordings_)
        r.reading.verbSynonyms.emplace_back(number, index_.verbSynonyms[static_cast<std::size_t>(number)]);
    }
  }

  void include(const Cursor& at, int level) {
    std::string_view line = file(at.file).lines[static_cast<std::size_t>(at.line)];
    preproc::skipBlanks(reader_);
    const std::size_t start = std::min(reader_.scanPos, line.size());
    std::string name = preproc::nextWord(reader_, preproc::kIncludeNameLength);
    IncludeLine include{{at.file, at.line, start, std::min(start + name.size(), line.size())}, -1};
    if (!name.empty()) {
      std::string os = platform::toOsPath(name);
      std::string full = os.front() == '/' ? os : gameDirectory + "/" + os;
      std::size_t split = platform::lastComponentStart(full);
      std::string directory = split == 0 ? std::string(".") : full.substr(0, split - 1);
      if (directory.empty()) directory = "/";
      std::optional<std::string> found = documents_.findInDirectory(directory, full.substr(split));
      for (Recording& r : recordings_) r.reading.lookUps.push_back({directory, full.substr(split), found});
      if (found) include.target = addFile(*found);
    }
    index_.includes.push_back(include);
    // A file that includes itself, directly or not, is read again by the compiler until the levels run
    // out; the server reads each file once.
    if (include.target >= 0 && level + 1 < kIncludeLevels && !file(include.target).walked)
      walk(include.target, level + 1);
  }

  // Numbered as the first stage numbers them.
  std::int16_t nextNumber(LineKind kind) {
    ++preproc::definitionCounter(kind, counts_);
    return preproc::labelNumber(kind, counts_);
  }

  bool simpleDefinition(Cursor& at, LineKind kind, OutlineItem& item) {
    static constexpr struct {
      LineKind kind;
      LabelKind label;
      SymbolKind symbol;
      std::string_view word;
    } kRows[] = {{LineKind::kFlag, LabelKind::kFlag, SymbolKind::kVariable, "FLAG"},
                 {LineKind::kCounter, LabelKind::kCounter, SymbolKind::kVariable, "COUNTER"},
                 {LineKind::kVariable, LabelKind::kVariable, SymbolKind::kVariable, "VARIABLE"},
                 {LineKind::kQuestion, LabelKind::kQuestion, SymbolKind::kEvent, "QUESTION"}};
    for (const auto& row : kRows) {
      if (row.kind != kind) continue;
      define(at, row.label, nextNumber(kind));
      item = itemFor(at, row.symbol, std::string(row.word));
    }
    ++at.line;
    return true;
  }

  void objectBlock(Cursor& at, LineKind kind, OutlineItem& item) {
    static constexpr struct {
      LineKind kind;
      LabelKind label;
      SymbolKind symbol;
      LineRole role;
      std::string_view word;
    } kRows[] = {
        {LineKind::kRoom, LabelKind::kRoom, SymbolKind::kModule, LineRole::kRoomBody, "ROOM"},
        {LineKind::kNoun, LabelKind::kNoun, SymbolKind::kObject, LineRole::kNounBody, "NOUN"},
        {LineKind::kCreature, LabelKind::kCreature, SymbolKind::kClass, LineRole::kCreatureBody, "CREATURE"},
        {LineKind::kMessage, LabelKind::kMessage, SymbolKind::kString, LineRole::kText, "MESSAGE"}};
    for (const auto& row : kRows) {
      if (row.kind != kind) continue;
      std::int16_t number = nextNumber(kind);
      std::string name;
      if (kind != LineKind::kMessage && at.line + 1 < lineCount(at.file))
        name = std::string(trimmed(file(at.file).lines[static_cast<std::size_t>(at.line + 1)]));
      bool labelled = define(at, row.label, number, name);
      std::string title(row.word);
      if (labelled) {
        title += ' ';
        title += std::to_string(number);
      }
      item = itemFor(at, row.symbol, title);
      if (!name.empty()) item.detail += ": " + name;
      item.lastLine = readBlock(
          at, row.role,
          [this, &item](Cursor& c, LineKind inner) {
            if ((inner == LineKind::kInitial || inner == LineKind::kPrintMessage) && reader_.restIsBlank) {
              shortCutBlock(c, item, inner);
              return;
            }
            usesOf(c);
            ++c.line;
          },
          mayEndOrOpenShortCut);
    }
  }

  void commandBlock(Cursor& at, OutlineItem& item) {
    setRole(at, LineRole::kCommandHeader);
    item = itemFor(at, SymbolKind::kFunction, "COMMAND");
    item.name = std::string(trimmed(file(at.file).lines[static_cast<std::size_t>(at.line)]));
    item.selection = wholeLine(at);
    usesOf(at);
    item.lastLine = readBlock(
        at, LineRole::kCommandBody,
        [this, &item](Cursor& c, LineKind inner) {
          if (inner == LineKind::kPrintMessage && reader_.restIsBlank) {
            shortCutBlock(c, item, inner);
            return;
          }
          usesOf(c);
          ++c.line;
        },
        mayEndOrPrint);
  }

  void listBlock(Cursor& at, LineKind header, OutlineItem& item) {
    item = itemFor(at, SymbolKind::kArray, "list");
    item.name = std::string(trimmed(file(at.file).lines[static_cast<std::size_t>(at.line)]));
    item.selection = wholeLine(at);
    const preproc::ListSection& section = preproc::listSection(header);
    item.lastLine = readBlock(
        at, LineRole::kList,
        [&](Cursor& c, LineKind inner) {
          if (inner == LineKind::kLabelEntry) {
            std::int16_t number = preproc::countListEntry(section, counts_);
            std::string rest;
            std::string_view line = file(c.file).lines[static_cast<std::size_t>(c.line)];
            const auto& labels = labelsOf(line);
            if (!labels.empty()) rest = std::string(trimmed(line.substr(labels[0].second)));
            if (define(c, listKind(header), number, rest)) {
              OutlineItem entry = itemFor(c, SymbolKind::kEnumMember, std::to_string(number));
              item.children.push_back(std::move(entry));
            }
          }
          ++c.line;
        },
        everyLine);
  }

  // The text of a file as Documents::read gives it. A file on disk that is as it was when it was last read
  // is not read again: every file of the game is read on every change, and include files seldom change.
  std::optional<std::string> readFile(const std::string& path) {
    if (cache_ == nullptr || documents_.isOpen(path)) return documents_.read(path);
    std::optional<DiskStamp> stamp = stampOf(path, realTimeNow());
    if (!stamp) return documents_.read(path);
    auto kept = cache_->disk.find(path);
    if (kept != cache_->disk.end() && unchangedSince(kept->second.stamp, *stamp, cache_->timestampLag))
      return kept->second.text;
    std::optional<std::string> text = documents_.read(path);
    if (text) {
      // Stamped before the read: a change while it reads leaves a stamp that the file no longer has.
      CachedDiskText& entry = cache_->disk[path];
      entry.stamp = *stamp;
      entry.text = *text;
    } else {
      cache_->disk.erase(path);
    }
    return text;
  }

  // The lines of a file's text, kept for the next change. A Ctrl-Z ends a source file where it stands:
  // the lines up to the one that holds it, cut there.
  std::vector<std::string_view> linesOf(const std::string& path, std::string_view text) {
    if (cache_ != nullptr) {
      auto kept = cache_->lines.find(path);
      if (kept != cache_->lines.end() && kept->second.text == text)
        return rebasedLines(kept->second.lines, kept->second.text, text);
    }
    const std::size_t z = text.find('\x1a');
    std::vector<std::string_view> lines =
        splitLines(z == std::string_view::npos ? text : text.substr(0, text.find('\n', z)));
    if (z != std::string_view::npos) {
      std::string_view& last = lines.back();
      last = last.substr(0, last.find('\x1a'));
      if (last.empty()) lines.pop_back();
    }
    if (cache_ != nullptr) {
      CachedLines& kept = cache_->lines[path];
      kept.text.assign(text);
      kept.lines = rebasedLines(lines, text, kept.text);
    }
    return lines;
  }

  // A reading of an include file under way, with where the index's lists stood when it began.
  struct Recording {
    CachedReading reading;
    std::size_t files = 0;
    std::size_t definitions = 0;
    std::size_t uses = 0;
    std::size_t includes = 0;
  };

  void startRecording(int fileIndex, int level) {
    Recording& r = recordings_.emplace_back();
    r.reading.fileIndex = fileIndex;
    r.reading.level = level;
    r.reading.gameDirectory = gameDirectory;
    for (const SourceFile& f : index_.files) r.reading.filesBefore.emplace_back(f.path, f.walked);
    r.reading.delimiters = reader_.delimiters;
    r.reading.counts = counts_;
    r.files = index_.files.size();
    r.definitions = index_.definitions.size();
    r.uses = index_.uses.size();
    r.includes = index_.includes.size();
  }

  void finishRecording(int fileIndex) {
    Recording r = std::move(recordings_.back());
    recordings_.pop_back();
    CachedReading& reading = r.reading;
    // A file read before that this reading read too (one included first beyond the levels) would be
    // changed by it: such a reading is not kept.
    for (std::size_t i = 0; i < r.files; ++i) {
      if (static_cast<int>(i) != fileIndex && index_.files[i].walked != reading.filesBefore[i].second) return;
    }
    const SourceFile& read = file(fileIndex);
    reading.text = read.text;
    reading.roles = read.roles;
    reading.outline = read.outline;
    for (std::size_t i = r.files; i < index_.files.size(); ++i) {
      SourceFile& copy = reading.added.emplace_back(index_.files[i]);
      copy.lines = rebasedLines(copy.lines, index_.files[i].text, copy.text);
    }
    reading.definitions.assign(index_.definitions.begin() + static_cast<std::ptrdiff_t>(r.definitions),
                               index_.definitions.end());
    for (std::size_t i = r.uses; i < index_.uses.size(); ++i) {
      const LabelUse& use = index_.uses[i];
      const char* text = index_.files[static_cast<std::size_t>(use.where.file)].text.data();
      reading.uses.push_back({static_cast<std::size_t>(use.name.data() - text), use.name.size(), use.where});
    }
    reading.includes.assign(index_.includes.begin() + static_cast<std::ptrdiff_t>(r.includes),
                            index_.includes.end());
    reading.delimitersAfter = reader_.delimiters;
    reading.countsAfter = counts_;
    cache_->readings[read.path] = std::move(reading);
  }

  // Takes the file's reading from the cache when it holds again, as the walk would have made it. The
  // include lines' look-ups and the files they read are made again and compared.
  bool replay(int fileIndex, int level) {
    auto kept = cache_->readings.find(file(fileIndex).path);
    if (kept == cache_->readings.end()) return false;
    const CachedReading& r = kept->second;
    if (r.fileIndex != fileIndex || r.level != level || r.gameDirectory != gameDirectory ||
        r.delimiters != reader_.delimiters || !sameCounts(r.counts, counts_) ||
        r.filesBefore.size() != index_.files.size() || r.text != file(fileIndex).text) {
      return false;
    }
    std::vector<std::string> known;
    for (std::size_t i = 0; i < r.filesBefore.size(); ++i) {
      if (index_.files[i].path != r.filesBefore[i].first || index_.files[i].walked != r.filesBefore[i].second)
        return false;
      known.push_back(index_.files[i].path);
    }
    std::vector<std::string> texts;  // of the files added, as read now
    for (const CachedLookUp& lookUp : r.lookUps) {
      std::optional<std::string> found = documents_.findInDirectory(lookUp.directory, lookUp.name);
      if (found != lookUp.found) return false;
      if (!found) continue;
      std::string normal = normalPath(*found);
      if (std::find(known.begin(), known.end(), normal) != known.end()) continue;
      const bool added = texts.size() < r.added.size() && r.added[texts.size()].path == normal;
      std::optional<std::string> text = readFile(normal);
      if (!text) {
        if (added) return false;
        continue;
      }
      if (!added || r.added[texts.size()].text != *text) return false;
      known.push_back(normal);
      texts.push_back(std::move(*text));
    }
    if (texts.size() != r.added.size()) return false;

    for (std::size_t k = 0; k < texts.size(); ++k) {
      const SourceFile& cached = r.added[k];
      SourceFile& f = index_.files.emplace_back();
      files_.push_back(&f);
      f.path = cached.path;
      f.text = std::move(texts[k]);
      f.lines = rebasedLines(cached.lines, cached.text, f.text);
      f.roles = cached.roles;
      f.outline = cached.outline;
      f.walked = cached.walked;
    }
    SourceFile& read = file(fileIndex);
    read.walked = true;
    read.roles = r.roles;
    read.outline = r.outline;
    index_.definitions.insert(index_.definitions.end(), r.definitions.begin(), r.definitions.end());
    for (const CachedUse& use : r.uses) {
      const char* text = index_.files[static_cast<std::size_t>(use.where.file)].text.data();
      index_.uses.push_back({std::string_view(text + use.offset, use.length), use.where});
    }
    index_.includes.insert(index_.includes.end(), r.includes.begin(), r.includes.end());
    for (const auto& [number, synonyms] : r.verbSynonyms) index_.verbSynonyms[number] = synonyms;
    reader_.delimiters = r.delimitersAfter;
    counts_ = r.countsAfter;
    // The readings under way that include this one find what it found.
    for (Recording& outer : recordings_) {
      outer.reading.lookUps.insert(outer.reading.lookUps.end(), r.lookUps.begin(), r.lookUps.end());
      outer.reading.verbSynonyms.insert(outer.reading.verbSynonyms.end(), r.verbSynonyms.begin(),
                                        r.verbSynonyms.end());
    }
    return true;
  }

  const Documents& documents_;
  GameIndex& index_;
  IndexCache* cache_;
  std::vector<Recording> recordings_;  // outermost first
  platform::ScriptedConsole console_;  // the classifier's reader wants one; nothing is written to it
  preproc::SourceReader reader_;
  world::SourceCounts counts_;
  std::vector<std::pair<std::size_t, std::size_t>> labels_;
  std::vector<SourceFile*> files_;  // the index's files, which stay where they are
};

}  // namespace

std::string_view labelKindName(LabelKind kind) {
  static constexpr std::string_view kNames[] = {
      "room",    "noun",     "creature", "message", "flag",   "counter",    "variable",  "question",
      "picture", "PIX file", "sound",    "font",    "string", "subroutine", "flag noun", "#DEFINE symbol"};
  return kNames[static_cast<std::size_t>(kind)];
}

int GameIndex::fileIndex(std::string_view path) const {
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

const LabelDefinition* GameIndex::find(std::string_view name) const {
  const LabelDefinition* label = nullptr;
  for (const LabelDefinition& d : definitions) {
    if (d.name != name) continue;
    if (d.kind == LabelKind::kSymbol) return &d;
    if (label == nullptr) label = &d;
  }
  return label;
}

GameIndex indexGame(const Documents& documents, const std::string& mainPath, IndexCache* cache) {
  GameIndex index;
  text::buildVerbTable(index.verbSynonyms);
  if (cache != nullptr) {
    // A change seldom changes the game's size much: the lists are made once rather than grown and moved.
    index.definitions.reserve(cache->definitionsFound);
    index.uses.reserve(cache->usesFound);
  }
  Walker walker(documents, index, cache);
  walker.gameDirectory = directoryOf(normalPath(mainPath));
  int main = walker.addFile(mainPath);
  if (main >= 0) walker.walk(main, 0);
  if (cache != nullptr) {
    cache->definitionsFound = index.definitions.size();
    cache->usesFound = index.uses.size();
  }
  return index;
}

}  // namespace lsp
