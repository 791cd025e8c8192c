// The words an author types, for completion and hovers: the keywords that open blocks and the settings
// between blocks, the property keywords of ROOM, NOUN and CREATURE blocks, and what the compiler's token
// and verb tables say about a token or a command header's verb.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "text/verb_table.h"

namespace lsp {

struct Keyword {
  std::string_view word;
  std::string_view meaning;
};

// The words that begin a line between blocks: block headers, settings and directives.
std::span<const Keyword> topLevelKeywords();
// The property words of a ROOM, NOUN or CREATURE block.
std::span<const Keyword> roomProperties();
std::span<const Keyword> nounProperties();
std::span<const Keyword> creatureProperties();

// "token 193, 1 argument" for a token name in any letter case; nothing for a word that is no token.
std::optional<std::string> describeToken(std::string_view word);

// The built-in verb the first word of a command header sentence becomes, as the compiler reduces it (short
// forms, two-word verbs, the declared synonyms); nothing when it becomes no verb. `sentence` is the header
// after COMMAND.
std::optional<std::string> headerVerb(std::string_view sentence, const text::VerbSynonyms& synonyms);

}  // namespace lsp
