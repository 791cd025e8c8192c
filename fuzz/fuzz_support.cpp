/*
 * Gives a fuzz target its working cycle: cut the input into files, write them into a temporary
 * current directory, run the compiler there in-process, then check what is left on disk. The
 * compiler runs and the final check use relative GAME names, so a ScratchDir must be alive around
 * them. Both runners build their Compilation in the same static block, so one run must end before
 * the next begins.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "driver/compile_steps.h"
#include "driver/main_sequence.h"
#include "platform/disk_space.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "platform/sound.h"
#include "platform/staged_files.h"
#include "preproc/source_reader.h"

namespace fuzz_support {

// With parts = 2, "A\n%%%%\nB\n%%%%\nC" gives "A" and "B\n%%%%\nC": the loop stops one file short,
// and the remainder keeps later separators as plain text.
std::vector<std::string> splitFiles(const std::uint8_t* data, std::size_t size, std::size_t parts) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> files;
  while (files.size() + 1 < parts) {
    std::size_t at = rest.find(kFileSeparator);
    if (at == std::string_view::npos) break;
    files.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + kFileSeparator.size());
  }
  files.emplace_back(rest);
  files.resize(parts);
  return files;
}

ScratchDir::ScratchDir() : saved_(std::filesystem::current_path()) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/zynfuzz-XXXXXX";
  // mkdtemp fills in the X characters in place, so the pattern has to be a writable string.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();  // the harness itself cannot run
  path_ = pattern;
  std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
  // Step out before deleting, so that the process is not left in a removed directory. The error
  // code keeps a failed removal from throwing out of the destructor.
  std::filesystem::current_path(saved_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::write(const std::string& name, std::string_view bytes) const {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // a compile opens it.
  std::ofstream(path_ / name, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const std::string_view kStandardMessages =
    "STANDARD 1\r\nYou can't go that way.\r\nEND_STANDARD\r\n"
    "STANDARD 2\r\nI don't understand.\r\nEND_STANDARD\r\n"
    "STANDARD 185\r\nThe last of them.\r\nEND_STANDARD\r\n";

int compile(const std::vector<std::string>& args, std::size_t end) {
  platform::ScriptedConsole console;  // no queued key or line: every prompt goes on
  platform::RecordingSound sound;
  platform::FixedDiskSpace disk(1e9);
  ReusedStorage<driver::Compilation> compilation(console, sound, disk, args);
  return driver::runCompiler(*compilation, 0, std::min(end, driver::kCompileSteps.size()));
}

FirstStageOutcome firstStage(bool lineByLine) {
  platform::ScriptedConsole console;
  platform::RecordingSound sound;
  platform::FixedDiskSpace disk(1e9);
  ReusedStorage<driver::Compilation> compilation(console, sound, disk, std::vector<std::string>{"GAME"});
  (*compilation).front.source.takesRuns = !lineByLine;
  // Stays -1 unless one of the two exceptions below ends the steps early.
  int code = -1;
  try {
    driver::runSteps(*compilation, 0, driver::kFirstStageEnd);
  } catch (const platform::ProgramExit& exit) {
    code = exit.code;
  } catch (const platform::IoFailure&) {
    code = platform::kIoFailureExitCode;
  }
  std::string files;
  for (const char* name : {"GAME.DAT", "GAME.MSG", "GAME.CMD"}) {
    std::ifstream in(name, std::ios::binary);
    files += std::string(std::istreambuf_iterator<char>(in), {});
    // The terminator marks where each file ends: without it, "ab" and "" would compare equal to
    // "a" and "b".
    files += '\0';
  }
  return {code, console.output, files};
}

void requireWholeGameOrNone(int exitCode) {
  bool anyFinished = false;
  bool allFinished = true;
  for (std::string_view extension : {".D$$", ".DA1", ".DA2", ".DA3"}) {
    bool present = platform::findExisting("GAME" + std::string(extension)).has_value();
    anyFinished = anyFinished || present;
    allFinished = allFinished && present;
  }
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().string().ends_with(platform::StagedFiles::kTemporarySuffix)) std::abort();
  }
  // The intermediate .DAT file (every target writes one) goes only after a successful compile.
  const bool datLeft = platform::findExisting("GAME.DAT").has_value();
  // With only one of the four files present, anyFinished is true and allFinished false, so both
  // code 1 and code 0 abort. Other exit codes get only the temporary-file check above.
  if (exitCode == 1 && (anyFinished || !datLeft)) std::abort();
  if (exitCode == 0 && (!allFinished || datLeft)) std::abort();
}

}  // namespace fuzz_support
