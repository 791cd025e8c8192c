// The answers to the requests about a game's source, in the protocol's JSON shapes. Positions come in and
// go out as the protocol counts them (lines from 0, UTF-16 units); the index counts bytes.
#pragma once

#include <nlohmann/json.hpp>

#include "game_index.h"

namespace lsp {

// The protocol's Range of a span, and of a whole line.
nlohmann::json rangeOf(const GameIndex& index, const Span& span);

nlohmann::json definitionAt(const GameIndex& index, int file, int line, std::size_t byte);
nlohmann::json referencesAt(const GameIndex& index, int file, int line, std::size_t byte, bool declarations);
nlohmann::json hoverAt(const GameIndex& index, int file, int line, std::size_t byte);
nlohmann::json completionAt(const GameIndex& index, int file, int line, std::size_t byte);
nlohmann::json documentSymbols(const GameIndex& index, int file);

// A WorkspaceEdit renaming the label at the position in every file of the game; an error text when the
// position holds no label or the new name cannot be a label.
struct RenameResult {
  nlohmann::json edit;
  std::string error;
};
RenameResult renameAt(const GameIndex& index, int file, int line, std::size_t byte, std::string newName);

}  // namespace lsp
