#include "game_compile.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "driver/compilation.h"
#include "driver/main_sequence.h"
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

// A private folder, removed with everything in it when the compile is done.
class PrivateFolder {
 public:
  explicit PrivateFolder(const std::string& root) {
    std::string pattern = root + "/zyn-lsp-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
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

bool writeFile(const fs::path& path, std::string_view text) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

std::string lastComponent(std::string_view name) {
  return std::string(name.substr(platform::lastComponentStart(name)));
}

// The file of the game that a report's "File:" names: the main file by its normalised name, an include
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

std::string_view nextLine(std::string_view text, std::size_t& pos) {
  std::size_t end = text.find('\n', pos);
  if (end == std::string_view::npos) end = text.size();
  std::string_view line = text.substr(pos, end - pos);
  pos = end < text.size() ? end + 1 : end;
  return line;
}

// The compiler's reports in its console transcript: "WARNING: " or "ERROR: " and the message, then for the
// first stage "File: ", "Line number: " and the line. A report without a position is put on the main
// file's first line.
std::vector<FileDiagnostic> reportsOf(const GameIndex& index, std::string_view transcript) {
  std::vector<FileDiagnostic> found;
  std::size_t pos = 0;
  while (pos < transcript.size()) {
    std::string_view line = nextLine(transcript, pos);
    std::size_t cr = line.rfind('\r');
    if (cr != std::string_view::npos) line.remove_prefix(cr + 1);
    Severity severity;
    if (line.substr(0, 9) == "WARNING: ") {
      severity = Severity::kWarning;
      line.remove_prefix(9);
    } else if (line.substr(0, 7) == "ERROR: ") {
      severity = Severity::kError;
      line.remove_prefix(7);
    } else {
      continue;
    }
    FileDiagnostic d;
    d.severity = severity;
    d.message = std::string(line);
    std::size_t after = pos;
    std::string_view fileLine = nextLine(transcript, after);
    std::string_view numberLine = nextLine(transcript, after);
    if (fileLine.substr(0, 6) == "File: " && numberLine.substr(0, 13) == "Line number: ") {
      d.file = fileNamed(index, fileLine.substr(6));
      d.line = std::max(0, std::atoi(std::string(numberLine.substr(13)).c_str()) - 1);
      const SourceFile& file = index.files[static_cast<std::size_t>(d.file)];
      if (static_cast<std::size_t>(d.line) < file.lines.size()) {
        std::string_view source = file.lines[static_cast<std::size_t>(d.line)];
        // A message that names a label points at that label on the line.
        std::size_t open = d.message.rfind('[');
        std::size_t close = d.message.find(']', open);
        if (open != std::string::npos && close != std::string::npos) {
          std::string label = d.message.substr(open, close - open + 1);
          std::string upper = platform::asciiUpper(source);
          std::size_t at = upper.find(platform::asciiUpper(label));
          if (at != std::string::npos && label.size() > 2) {
            d.start = at;
            d.end = at + label.size();
          }
        }
      }
      pos = after;
    }
    found.push_back(std::move(d));
  }
  return found;
}

}  // namespace

CompileOutcome compileGame(const GameIndex& index, const std::string& temporaryRoot) {
  CompileOutcome outcome;
  if (index.files.empty()) return outcome;
  PrivateFolder folder(temporaryRoot);
  if (folder.path().empty()) {
    outcome.exitCode = -1;
    outcome.transcript = "cannot make a temporary folder in " + temporaryRoot;
    return outcome;
  }

  const fs::path gameDirectory = fs::path(index.files[0].path).parent_path();
  // Files the main file reaches with "../" keep their places relative to it in the copy.
  int climb = 0;
  std::vector<fs::path> relative;
  for (const SourceFile& file : index.files) {
    fs::path rel = fs::path(file.path).lexically_relative(gameDirectory);
    int up = 0;
    for (const fs::path& part : rel) {
      if (part != "..") break;
      ++up;
    }
    relative.push_back(up <= kMaxClimb ? rel : fs::path());
    climb = std::max(climb, std::min(up, kMaxClimb));
  }
  fs::path copyDirectory = folder.path();
  for (int i = 0; i < climb; ++i) copyDirectory /= "up";
  copyDirectory /= "game";

  for (std::size_t i = 0; i < index.files.size(); ++i) {
    if (relative[i].empty()) continue;
    writeFile((copyDirectory / relative[i]).lexically_normal(), index.files[i].text);
  }
  // The standard messages: NAME.STD or ZYN.STD beside the main file.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(gameDirectory, error)) {
    std::string name = entry.path().filename().string();
    if (name.size() > 4 && platform::equalsIgnoringCase(name.substr(name.size() - 4), ".STD") &&
        entry.is_regular_file(error)) {
      fs::copy_file(entry.path(), copyDirectory / name, fs::copy_options::overwrite_existing, error);
    }
  }

  std::string stem = fs::path(index.files[0].path).stem().string();
  platform::ScriptedConsole console;  // every prompt goes on
  SilentSound sound;
  platform::StatvfsDiskSpace disk;
  {
    KeepCurrentDirectory keep;
    // Started inside the copy, as an author starts it in the game's folder.
    if (chdir(copyDirectory.c_str()) != 0) {
      outcome.exitCode = -1;
      outcome.transcript = "cannot enter " + copyDirectory.string();
      return outcome;
    }
    auto compilation =
        std::make_unique<driver::Compilation>(console, sound, disk, std::vector<std::string>{stem});
    outcome.exitCode = driver::runCompiler(*compilation);
  }
  outcome.diagnostics = reportsOf(index, console.output);
  outcome.transcript = std::move(console.output);
  return outcome;
}

}  // namespace lsp
