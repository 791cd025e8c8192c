#include "game_compile.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "copied_texts.h"
#include "driver/compilation.h"
#include "driver/compile_steps.h"
#include "driver/main_sequence.h"
#include "platform/diagnostic_log.h"
#include "platform/dos_files.h"
#include "platform/scripted_console.h"

namespace lsp {
namespace {

namespace fs = std::filesystem;

// The compile is for the editor: the closing tones are not played.
class SilentSound : public platform::Sound {
 public:
  void startTone(int) override {}
  void stopTone() override {}
  void wait(int) override {}
};

// The editor takes the reports from the compile's log; the console's text (mostly the progress counter,
// some 400 KB on a full-capacity game) is for a person at a terminal and is not kept.
class UnrecordedConsole : public platform::ScriptedConsole {
 public:
  void write(std::string_view text) override { noteWritten(text); }
};

// Goes back to the folder the server was started in, whatever the compile's second stage made current.
class KeepCurrentDirectory {
 public:
  KeepCurrentDirectory() : fd_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~KeepCurrentDirectory() {
    if (fd_ >= 0) {
      [[maybe_unused]] int ignored = fchdir(fd_);
      close(fd_);
    }
  }
  KeepCurrentDirectory(const KeepCurrentDirectory&) = delete;
  KeepCurrentDirectory& operator=(const KeepCurrentDirectory&) = delete;

 private:
  int fd_;
};

constexpr int kMaxClimb = 8;  // include names reaching further up than this are read where they are

// The text of a file on disk; nothing when it cannot be read.
std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

std::string lastComponent(std::string_view name) {
  return std::string(name.substr(platform::lastComponentStart(name)));
}

// The file of the game that a report names: the main file by its normalised name, an include
// file by the name it was included as.
int fileNamed(const GameIndex& index, std::string_view reported) {
  std::string wanted = lastComponent(reported);
  if (platform::equalsIgnoringCase(wanted, lastComponent(index.files[0].path))) return 0;
  for (const IncludeLine& include : index.includes) {
    if (include.target < 0) continue;
    const SourceFile& from = index.files[static_cast<std::size_t>(include.where.file)];
    std::string_view name = from.lines[static_cast<std::size_t>(include.where.line)].substr(
        include.where.start, include.where.end - include.where.start);
    if (platform::equalsIgnoringCase(lastComponent(platform::toOsPath(name)), wanted)) return include.target;
  }
  for (std::size_t i = 0; i < index.files.size(); ++i) {
    if (platform::equalsIgnoringCase(lastComponent(index.files[i].path), wanted)) return static_cast<int>(i);
  }
  return 0;
}

Severity severityOf(platform::Severity severity) {
  switch (severity) {
    case platform::Severity::Error:
      return Severity::kError;
    case platform::Severity::Warning:
      return Severity::kWarning;
    case platform::Severity::Lint:
      return Severity::kInformation;
    case platform::Severity::Note:
      break;
  }
  return Severity::kHint;
}

// The file of the game at a path the compiler reports from the copy's folder: the copy's own relative path
// first, else the name as the first stage or an include line gave it.
int fileAt(const GameIndex& index, const std::vector<std::string>& relative, const std::string& reported) {
  for (std::size_t i = 0; i < relative.size(); ++i) {
    if (!relative[i].empty() && platform::equalsIgnoringCase(relative[i], reported))
      return static_cast<int>(i);
  }
  return fileNamed(index, reported);
}

FileDiagnostic placed(const GameIndex& index, const std::vector<std::string>& relative,
                      const platform::Location& at) {
  FileDiagnostic d;
  if (at.file.empty()) return d;  // no file at fault: the main file's first line
  d.file = fileAt(index, relative, at.file);
  if (at.line < 1) return d;
  d.line = at.line - 1;
  const SourceFile& file = index.files[static_cast<std::size_t>(d.file)];
  if (static_cast<std::size_t>(d.line) < file.lines.size()) {
    // The word at the reported column; the whole line when there is none.
    std::string_view source = file.lines[static_cast<std::size_t>(d.line)];
    std::string_view word = platform::wordAtColumn(source, at.column);
    if (!word.empty()) {
      d.start = static_cast<std::size_t>(at.column - 1);
      d.end = d.start + word.size();
    }
  }
  return d;
}

// Every warning, stop and lint of the compile's log at the author's file, line and word, and the place a
// report names as its cause as a hint of its own.
std::vector<FileDiagnostic> reportsOf(const GameIndex& index, const std::vector<std::string>& relative,
                                      const std::vector<platform::Diagnostic>& log) {
  std::vector<FileDiagnostic> found;
  for (const platform::Diagnostic& entry : log) {
    FileDiagnostic d = placed(index, relative, entry.at);
    d.severity = severityOf(entry.severity);
    d.code = entry.code;
    d.message = entry.message;  // the range marks what is at fault
    found.push_back(std::move(d));
    if (entry.related) {
      FileDiagnostic note = placed(index, relative, *entry.related);
      note.severity = Severity::kHint;
      note.code = entry.code;
      note.message = entry.relatedMessage;
      found.push_back(std::move(note));
    }
  }
  return found;
}

}  // namespace

std::vector<GameText> textsOf(const GameIndex& index) {
  std::vector<GameText> texts;
  texts.reserve(index.files.size());
  for (const SourceFile& file : index.files) texts.push_back({file.path, file.text});
  return texts;
}

CompileRun runCompile(const std::vector<GameText>& texts, CompileFolder& folder) {
  CompileRun run;
  if (texts.empty()) return run;

  const fs::path gameDirectory = fs::path(texts[0].path).parent_path();
  // Files the main file reaches with "../" keep their places relative to it in the copy.
  int climb = 0;
  std::vector<fs::path> relative;
  for (const GameText& file : texts) {
    fs::path rel = fs::path(file.path).lexically_relative(gameDirectory);
    int up = 0;
    for (const fs::path& part : rel) {
      if (part != "..") break;
      ++up;
    }
    relative.push_back(up <= kMaxClimb ? rel : fs::path());
    run.relative.push_back(relative.back().generic_string());
    climb = std::max(climb, std::min(up, kMaxClimb));
  }
  // Inside the folder: where the game's folder is copied to, below one "up" for each level climbed.
  fs::path copyDirectory;
  for (int i = 0; i < climb; ++i) copyDirectory /= "up";
  copyDirectory /= "game";

  std::map<std::string, std::string_view> files;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (relative[i].empty()) continue;
    files.emplace((copyDirectory / relative[i]).lexically_normal().string(), texts[i].text);
  }
  // The standard messages: NAME.STD or ZYN.STD beside the main file.
  std::vector<std::pair<std::string, std::string>> standard;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(gameDirectory, error)) {
    std::string name = entry.path().filename().string();
    if (name.size() > 4 && platform::equalsIgnoringCase(name.substr(name.size() - 4), ".STD") &&
        entry.is_regular_file(error)) {
      if (std::optional<std::string> text = readFile(entry.path()))
        standard.emplace_back((copyDirectory / name).string(), std::move(*text));
    }
  }
  for (const auto& [name, text] : standard) files[name] = text;
  if (!folder.holdOnly(files)) {
    run.exitCode = -1;
    run.failure = "cannot make a temporary folder in " + folder.root();
    return run;
  }
  CopiedTexts copied;
  for (const auto& [name, text] : files) copied.add(folder.path() + "/" + name, text);
  copyDirectory = fs::path(folder.path()) / copyDirectory;

  std::string stem = fs::path(texts[0].path).stem().string();
  UnrecordedConsole console;  // every prompt goes on
  SilentSound sound;
  platform::StatvfsDiskSpace disk;
  {
    KeepCurrentDirectory keep;
    // Started inside the copy, as an author starts it in the game's folder.
    if (chdir(copyDirectory.c_str()) != 0) {
      run.exitCode = -1;
      run.failure = "cannot enter " + copyDirectory.string();
      return run;
    }
    auto compilation =
        std::make_unique<driver::Compilation>(console, sound, disk, std::vector<std::string>{stem});
    compilation->options.lint = true;  // the editor shows the checks of our own too
    compilation->front.source.texts = &copied;
    // The editor wants the reports, not the finished game: the steps end before the closing prompt, whose
    // beep and final files it would not use (the private folder goes with whatever is left in it).
    run.exitCode = driver::runCompiler(*compilation, 0, driver::stepIndex("closing prompt"));
    run.log = compilation->diagnostics.diagnostics();
  }
  return run;
}

CompileOutcome placeReports(const GameIndex& index, const CompileRun& run) {
  CompileOutcome outcome;
  outcome.exitCode = run.exitCode;
  outcome.failure = run.failure;
  if (!index.files.empty()) outcome.diagnostics = reportsOf(index, run.relative, run.log);
  return outcome;
}

CompileOutcome compileGame(const GameIndex& index, CompileFolder& folder) {
  return placeReports(index, runCompile(textsOf(index), folder));
}

}  // namespace lsp
