/*
 * Finds the game of a file by trial. The candidate main files of a folder are indexed one after
 * another, nearest folder first, and the first index that holds the wanted file is the answer.
 * When no candidate reads it, the file is indexed by itself.
 */
#include "main_finder.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/dos_files.h"

namespace lsp {
namespace {

namespace fs = std::filesystem;

constexpr int kFoldersUp = 2;

// More than four characters are needed, so `A.zyn` passes and a bare `.ZYN` does not.
bool isMainName(const std::string& name) {
  return name.size() > 4 && platform::equalsIgnoringCase(name.substr(name.size() - 4), ".ZYN");
}

// The .ZYN files of a folder, sorted by name, the open texts included.
std::vector<std::string> mainFilesIn(const Documents& documents, const fs::path& folder) {
  std::set<std::string> found;
  // With an error code, a folder that cannot be listed ends the loop instead of throwing.
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (isMainName(it->path().filename().string()) && it->is_regular_file(error))
      found.insert(it->path().lexically_normal().string());
  }
  for (const std::string& path : documents.openIn(folder.string())) {
    if (isMainName(fs::path(path).filename().string())) found.insert(path);
  }
  return {found.begin(), found.end()};
}

}  // namespace

GameOfFile findGame(const Documents& documents, const std::string& path, IndexCache* cache) {
  const std::string wanted = fs::path(path).lexically_normal().string();
  fs::path folder = fs::path(wanted).parent_path();
  for (int up = 0; up <= kFoldersUp && !folder.empty(); ++up) {
    for (const std::string& candidate : mainFilesIn(documents, folder)) {
      if (candidate == wanted) continue;  // a main file that another main file includes goes with that one
      GameIndex index = indexGame(documents, candidate, cache);
      if (index.fileIndex(wanted) >= 0) return {std::move(index), false};
    }
    // The parent of a root is the root itself, so going on would search it again.
    if (folder == folder.root_path()) break;
    folder = folder.parent_path();
  }
  GameIndex own = indexGame(documents, wanted, cache);
  return {std::move(own), !isMainName(fs::path(wanted).filename().string())};
}

}  // namespace lsp
