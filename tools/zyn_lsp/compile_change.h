// The compile of a change. A change seldom changes which files make up the game: the files that the game's
// reading before the change found, with the texts the editor holds now, are nearly always what a new
// reading finds. So the game is compiled from them at once, while a second thread reads the game anew for
// the outline, the labels and the places of the reports; only when the new reading finds other files or
// other texts is the game compiled again, from it. On a machine of two processors the reading then costs
// the author no time.
#pragma once

#include <functional>
#include <optional>

#include "compile_folder.h"
#include "documents.h"
#include "game_compile.h"
#include "game_index.h"

namespace lsp {

// `readNow` reads the game anew and gives its index, or nullptr for a file that no game reads, which is
// not compiled (nothing is returned then). `before` is the game's index before the change, or nullptr.
// While `readNow` runs on its own thread, the open texts stay as they are and the calling thread compiles
// in `folder`, changing the current folder meanwhile: `readNow` must name every file from the root.
std::optional<CompileOutcome> compileChange(const GameIndex* before, const Documents& documents,
                                            CompileFolder& folder,
                                            const std::function<const GameIndex*()>& readNow);

}  // namespace lsp
