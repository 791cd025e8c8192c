// What the server knows of a game's source between compiles: its files in the order the compiler reads
// them, every label definition with its kind and number, every use of a label, the #INCLUDE lines, the
// outline of each file and what kind of line each line is. Lines are classified by the compiler's own
// line classifier, so the server and the compiler never disagree about what a line is.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "documents.h"
#include "text/verb_table.h"

namespace lsp {

// A piece of one line of one file: bytes [start, end) of line `line` (both 0-based).
struct Span {
  int file = 0;
  int line = 0;
  std::size_t start = 0;
  std::size_t end = 0;
};

enum class LabelKind : std::uint8_t {
  kRoom,
  kNoun,
  kCreature,
  kMessage,
  kFlag,
  kCounter,
  kVariable,
  kQuestion,
  kPicture,
  kPix,
  kSound,
  kFont,
  kString,
  kSubroutine,
  kFlagNoun,
  kSymbol,
};

// The kind as a word for people: "room", "flag noun", "#DEFINE symbol".
std::string_view labelKindName(LabelKind kind);

struct LabelDefinition {
  std::string name;  // upper case, delimiters included, as the compiler compares it
  LabelKind kind;
  std::int16_t number = 0;  // 0 for a symbol
  Span where;               // the label on its defining line
  std::string text;         // a room's, noun's or creature's name line; a symbol's text
};

struct LabelUse {
  std::string_view name;  // as written, delimiters included: compared ignoring case
  Span where;
};

// What a line is, for completion: where a token, a property or a block keyword may be typed.
enum class LineRole : std::uint8_t {
  kTopLevel,
  kComment,
  kCommandHeader,
  kCommandBody,
  kRoomBody,
  kNounBody,
  kCreatureBody,
  kText,
  kList,
};

// The protocol's symbol kinds that the outline uses.
enum class SymbolKind : int {
  kModule = 2,
  kNamespace = 3,
  kClass = 5,
  kField = 8,
  kEnum = 10,
  kFunction = 12,
  kVariable = 13,
  kConstant = 14,
  kString = 15,
  kArray = 18,
  kObject = 19,
  kEnumMember = 22,
  kStruct = 23,
  kEvent = 24,
};

struct OutlineItem {
  std::string name;
  std::string detail;
  SymbolKind kind;
  int firstLine = 0;
  int lastLine = 0;
  Span selection;
  std::vector<OutlineItem> children;
};

struct IncludeLine {
  Span where;       // the file name on the #INCLUDE line
  int target = -1;  // index of the file, -1 when it is not found
};

struct SourceFile {
  std::string path;
  std::string text;
  std::vector<std::string_view> lines;  // into text
  std::vector<LineRole> roles;          // one per line
  std::vector<OutlineItem> outline;
  bool walked = false;
};

struct GameIndex {
  GameIndex() = default;
  // Lines and label uses point into the files' texts, which stay where they are as files are added and
  // when the index is moved; a copy would point into the original.
  GameIndex(const GameIndex&) = delete;
  GameIndex& operator=(const GameIndex&) = delete;
  GameIndex(GameIndex&&) = default;
  GameIndex& operator=(GameIndex&&) = default;

  std::deque<SourceFile> files;  // files[0] is the main file
  std::vector<LabelDefinition> definitions;
  std::vector<LabelUse> uses;
  std::vector<IncludeLine> includes;
  text::VerbSynonyms verbSynonyms;  // the declared synonyms, as the compiler stores them

  // The file of that path, -1 when the game does not read it.
  int fileIndex(std::string_view path) const;
  // The definition a name finds, as the compiler replaces it: a symbol first, else the first label of the
  // name. Null when none.
  const LabelDefinition* find(std::string_view name) const;
};

struct IndexCache;

// Reads the game whose main file is `mainPath` through the open texts and the disk, following #INCLUDE
// lines as the compiler does (names relative to the main file's folder, found ignoring case, three levels).
// With a cache, what did not change since the reading that filled it is taken from there.
GameIndex indexGame(const Documents& documents, const std::string& mainPath, IndexCache* cache = nullptr);

}  // namespace lsp
