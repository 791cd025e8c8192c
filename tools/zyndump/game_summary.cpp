/*
 * Counts what a game defines, with one pass over each table and one over the listings that
 * listCommands has already made. Unused slots and entries without text are left out, so a count
 * can be lower than the highest number of its kind.
 */
#include "game_summary.h"

#include "world_view.h"

namespace zyndump {

GameSummary summarise(const GameImage& game, const std::vector<CommandListing>& commands) {
  GameSummary s;
  const world::WorldTables& w = game.world;
  for (int r = world::kFirstRoom; r <= w.maxRoom; ++r) s.rooms += isUnusedRoom(game, r) ? 0 : 1;
  for (int n = world::kFirstNoun; n <= w.maxNoun; ++n) s.nouns += isUnusedNoun(game, n) ? 0 : 1;
  for (int c = world::kFirstCreature; c <= w.maxCreature; ++c)
    s.creatures += isUnusedCreature(game, c) ? 0 : 1;
  for (std::size_t i = 1; i < game.standardMessageRefs.size(); ++i) {
    s.standardMessages += game.standardMessageRefs[i].count > 0 ? 1 : 0;
  }
  for (std::size_t i = 1; i < game.messageRefs.size(); ++i)
    s.messages += game.messageRefs[i].count > 0 ? 1 : 0;
  for (std::size_t q = 1; q <= world::kQuestionSlots; ++q) s.questions += w.questionRefs[q].count > 0 ? 1 : 0;
  for (const CommandListing& c : commands) {
    (c.redirection ? s.redirections : s.commands) += 1;
    s.tokens += static_cast<int>(c.tokens.size());
  }
  // The reader refuses a text file without both banner and trailer, so at least two records exist
  // and this cannot be negative: 10 records give 8.
  s.textRecords = static_cast<int>(game.textRecords.size()) - 2;
  return s;
}

}  // namespace zyndump
