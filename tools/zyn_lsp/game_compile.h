// One compile of a game for the editor: the game's files, with the texts the editor holds unsaved in
// place of the files on disk, are copied into the server's private folder and compiled there in process
// with a scripted console (no pause, no beep, nothing written in the game's folder). The compiler's
// warnings and stops come back at the author's files and lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compile_folder.h"
#include "documents.h"
#include "game_index.h"
#include "platform/diagnostic_log.h"

namespace lsp {

enum class Severity { kError = 1, kWarning = 2, kInformation = 3, kHint = 4 };

struct FileDiagnostic {
  int file = 0;  // index into the game's files
  int line = 0;  // 0-based
  std::size_t start = 0;
  std::size_t end = 0;  // bytes of the line; start == end marks the whole line
  Severity severity = Severity::kWarning;
  std::string code;
  std::string message;
};

struct CompileOutcome {
  int exitCode = 0;
  std::vector<FileDiagnostic> diagnostics;
  std::string failure;  // why the compile could not run, when it could not
};

// A file of the game as a compile takes it; the text must outlive the compile.
struct GameText {
  std::string path;
  std::string_view text;
};

// The files of the index, in its order (the main file first).
std::vector<GameText> textsOf(const GameIndex& index);

// What a compile found, before its reports are placed at the files and lines of an index.
struct CompileRun {
  int exitCode = 0;
  std::string failure;                // why the compile could not run, when it could not
  std::vector<std::string> relative;  // each file's path in the copy; empty for a file left out of it
  std::vector<platform::Diagnostic> log;
};

// Compiles `files` in `folder`, which keeps the copies for the next compile.
CompileRun runCompile(const std::vector<GameText>& files, CompileFolder& folder);
// The reports of `run` at the files and lines of `index`, which holds the files that were compiled.
CompileOutcome placeReports(const GameIndex& index, const CompileRun& run);
// Both: compiles the game of the index.
CompileOutcome compileGame(const GameIndex& index, CompileFolder& folder);

}  // namespace lsp
