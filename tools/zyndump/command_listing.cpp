#include "command_listing.h"

#include <algorithm>

#include "commands/token_table.h"
#include "dump_error.h"
#include "parser/sentence_normaliser.h"
#include "text/verb_table.h"

namespace zyndump {
namespace {

using commands::kDataCells;
using commands::kRedirectionOffset;

constexpr int kGapCells = 2;  // every command's list starts two cells after the previous one ends

int cell(const GameImage& game, int k) { return game.commands.data[static_cast<std::size_t>(k)]; }

// The cell after the last one a token list may use: the gap before the next list, or after the last
// command the last cell that is not QUITTHISCMD.
int listEnd(const GameImage& game, const std::vector<int>& starts, int start) {
  // upper_bound skips the list's own start and finds the next higher one. With starts 1, 10 and
  // 25, a list at 10 ends at 25 - 2 = 23, so its cells are 10 to 22.
  auto next = std::upper_bound(starts.begin(), starts.end(), start);
  if (next != starts.end()) return *next - kGapCells;
  // Walking back stops at `start` at the latest, so a last command made up of QUITTHISCMD cells
  // alone gives an end equal to its start and an empty list.
  int last = kDataCells;
  while (last >= start && cell(game, last) == commands::kTokenQuitThisCmd) --last;
  return last + 1;
}

std::vector<TokenLine> decompile(const GameImage& game, int start, int end, int record) {
  std::vector<TokenLine> lines;
  std::string where = " (command record " + std::to_string(record) + ")";
  for (int k = start; k < end;) {
    int token = cell(game, k);
    if (token < 0 || token >= commands::kTokenCount) {
      throw DumpError{game.basePath + ".DA6", "cell " + std::to_string(k) + " holds " +
                                                  std::to_string(token) + ", not a token" + where};
    }
    int args = commands::argCount(static_cast<std::int16_t>(token));
    // The last argument lies in cell k + args, and cell() does not check its index, so this has to
    // come before the arguments are read.
    if (k + args > kDataCells) {
      throw DumpError{game.basePath + ".DA6", "the arguments of the token in cell " + std::to_string(k) +
                                                  " run past the end of the pool" + where};
    }
    TokenLine line{k, token, commands::kTokens[static_cast<std::size_t>(token)].name, {}, 0};
    for (int a = 1; a <= args; ++a) line.args.push_back(cell(game, k + a));
    lines.push_back(std::move(line));
    k += 1 + args;
  }
  return lines;
}

}  // namespace

std::vector<CommandListing> listCommands(const GameImage& game) {
  const commands::CommandStore& store = game.commands;
  std::vector<int> starts;
  for (int i = 1; i <= store.commandCount; ++i) {
    const commands::CommandRecord& r = store.records[static_cast<std::size_t>(i)];
    if (r.verbNumber < kRedirectionOffset) starts.push_back(r.dataStart);
  }
  // listEnd searches this list by halving, which needs ascending order; the record order does not
  // promise it.
  std::sort(starts.begin(), starts.end());

  std::vector<CommandListing> listings;
  int owner = 0;  // the last command record: redirection records follow the command they serve
  for (int i = 1; i <= store.commandCount; ++i) {
    const commands::CommandRecord& r = store.records[static_cast<std::size_t>(i)];
    CommandListing listing{i, r.verbNumber >= kRedirectionOffset, 0, {}};
    if (listing.redirection) {
      listing.redirectionOf = owner;
    } else {
      owner = i;
      listing.tokens = decompile(game, r.dataStart, listEnd(game, starts, r.dataStart), i);
      // The k-th REDIRECTTO of a command made the k-th record after it.
      int target = i;
      // If command 5 has two REDIRECTTO tokens, they get records 6 and 7. If record 7 is an
      // ordinary command, the second token gets 0.
      for (TokenLine& line : listing.tokens) {
        if (line.token != commands::kTokenRedirectTo) continue;
        ++target;
        bool follows = target <= store.commandCount &&
                       store.records[static_cast<std::size_t>(target)].verbNumber >= kRedirectionOffset;
        line.redirectRecord = follows ? target : 0;
      }
    }
    listings.push_back(std::move(listing));
  }
  return listings;
}

VerbMeaning verbMeaning(const GameImage& game, int verbNumber) {
  if (verbNumber >= kRedirectionOffset) verbNumber -= kRedirectionOffset;
  if (verbNumber == parser::kAddresseeAnyone) return {VerbMeaning::Kind::Anyone, verbNumber, "ANYONE"};
  if (verbNumber == parser::kAddresseeEveryone) return {VerbMeaning::Kind::Everyone, verbNumber, "EVERYONE"};
  if (verbNumber >= world::kFirstCreature) {
    return {VerbMeaning::Kind::Creature, verbNumber, game.world.creature(verbNumber).name};
  }
  // The table is indexed without a check. readCommands has refused numbers that are no verb,
  // addressee or creature, so what is left here lies below ANYONE.
  return {VerbMeaning::Kind::Verb, verbNumber, text::verbTable()[static_cast<std::size_t>(verbNumber)]};
}

}  // namespace zyndump
