/*
 * Turns a definition's kind and its running count into the number its label stands for. The caller
 * raises the counter that definitionCounter returns, and labelNumber then reads that same counter
 * without changing it.
 */
#include "preproc/definition_numbers.h"

namespace preproc {
namespace {

// Counts start at 1, so the third noun gets 300 + 3 - 1 = 302. The ranges stay apart only up to
// 298 rooms and 200 nouns.
constexpr std::int16_t kFirstRoom = 2;
constexpr std::int16_t kFirstNoun = 300;
constexpr std::int16_t kFirstCreature = 500;

}  // namespace

std::int16_t& definitionCounter(LineKind kind, world::SourceCounts& counts) {
  switch (kind) {
    case LineKind::kRoom:
      return counts.rooms;
    case LineKind::kNoun:
      return counts.nouns;
    case LineKind::kCreature:
      return counts.creatures;
    case LineKind::kMessage:
      return counts.messages;
    case LineKind::kFlag:
      return counts.flags;
    case LineKind::kCounter:
      return counts.counters;
    case LineKind::kVariable:
      return counts.variables;
    default:  // LineKind::kQuestion
      return counts.questions;
  }
}

std::int16_t labelNumber(LineKind kind, world::SourceCounts& counts) {
  std::int16_t count = definitionCounter(kind, counts);
  switch (kind) {
    case LineKind::kRoom:
      return static_cast<std::int16_t>(kFirstRoom + count - 1);
    case LineKind::kNoun:
      return static_cast<std::int16_t>(kFirstNoun + count - 1);
    case LineKind::kCreature:
      return static_cast<std::int16_t>(kFirstCreature + count - 1);
    default:
      return count;
  }
}

}  // namespace preproc
