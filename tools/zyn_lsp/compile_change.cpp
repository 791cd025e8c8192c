#include "compile_change.h"

#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace lsp {
namespace {

// Only a game named from the root is compiled ahead: the compile changes the current folder, which the
// reading on the other thread would feel.
bool namedFromTheRoot(const GameIndex& index) {
  for (const SourceFile& file : index.files) {
    if (!file.path.starts_with('/')) return false;
  }
  return !index.files.empty();
}

bool sameFiles(const GameIndex& index, const std::vector<GameText>& files) {
  if (index.files.size() != files.size()) return false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (index.files[i].path != files[i].path || index.files[i].text != files[i].text) return false;
  }
  return true;
}

// As without a reading beside the compile: the reading first, then the compile of what it found.
std::optional<CompileOutcome> readThenCompile(const std::function<const GameIndex*()>& readNow,
                                              CompileFolder& folder) {
  const GameIndex* now = readNow();
  if (now == nullptr) return std::nullopt;
  return compileGame(*now, folder);
}

}  // namespace

std::optional<CompileOutcome> compileChange(const GameIndex* before, const Documents& documents,
                                            CompileFolder& folder,
                                            const std::function<const GameIndex*()>& readNow) {
  if (before == nullptr || !namedFromTheRoot(*before)) return readThenCompile(readNow, folder);
  std::vector<GameText> files = textsOf(*before);
  for (GameText& file : files) {
    if (const std::string* open = documents.openText(file.path)) file.text = *open;
  }
  const GameIndex* now = nullptr;
  std::exception_ptr readingFailed;
  std::thread reading;
  try {
    reading = std::thread([&] {
      try {
        now = readNow();
      } catch (...) {
        readingFailed = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    return readThenCompile(readNow, folder);  // no thread to be had
  }
  CompileRun run;
  try {
    run = runCompile(files, folder);
  } catch (...) {
    reading.join();
    throw;
  }
  reading.join();
  if (readingFailed) std::rethrow_exception(readingFailed);
  if (now == nullptr) return std::nullopt;
  if (sameFiles(*now, files)) return placeReports(*now, run);
  return compileGame(*now, folder);
}

}  // namespace lsp
