#include "parser/object_word_index.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "platform/fnv_hash.h"

namespace parser {
namespace {

// The line the object's words are taken from.
std::string_view nameLine(const world::WorldTables& world, int object) {
  if (object >= world::kFirstCreature) {
    const world::CreatureRecord& c = world.creature(object);
    return c.hasSynonyms ? c.synonyms : c.name;
  }
  const world::NounRecord& n = world.noun(object);
  return n.hasSynonyms ? n.synonyms : n.name;
}

bool hasSynonyms(const world::WorldTables& world, int object) {
  return object >= world::kFirstCreature ? world.creature(object).hasSynonyms
                                         : world.noun(object).hasSynonyms;
}

std::string_view wordOf(const world::WorldTables& world, const ObjectWordEntry& e) {
  return nameLine(world, e.object).substr(e.offset, e.length);
}

void add(ObjectWordIndex& index, int object, std::size_t offset, std::size_t length) {
  if (index.count == index.entries.size() || offset > 255 || length > 255) return;  // lines hold 80
  index.entries[index.count++] = {static_cast<std::int16_t>(object), static_cast<std::uint8_t>(offset),
                                  static_cast<std::uint8_t>(length)};
}

// Every word of a synonym line with a blank on either side: "contains blank, word, blank" for a word
// without blanks is exactly this.
void addSynonyms(ObjectWordIndex& index, int object, std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    std::size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) break;  // the last word has no blank after it
    if (start > 0) add(index, object, start, end - start);
    pos = end;
  }
}

std::size_t hashWord(std::string_view word) { return platform::fnvHash(word); }

void indexRuns(ObjectWordIndex& index, const world::WorldTables& world) {
  std::size_t words = 0;
  for (std::size_t i = 0; i < index.count; ++i) {
    if (i == 0 || wordOf(world, index.entries[i]) != wordOf(world, index.entries[i - 1])) ++words;
  }
  std::size_t slots = 16;
  while (slots < 2 * words) slots *= 2;
  index.runs.assign(slots, {});
  const std::size_t mask = slots - 1;
  for (std::size_t first = 0; first < index.count;) {
    const std::string_view word = wordOf(world, index.entries[first]);
    std::size_t end = first + 1;
    while (end < index.count && wordOf(world, index.entries[end]) == word) ++end;
    std::size_t slot = hashWord(word) & mask;
    while (index.runs[slot].count != 0) slot = (slot + 1) & mask;
    index.runs[slot] = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(end - first)};
    first = end;
  }
}

void addObject(ObjectWordIndex& index, const world::WorldTables& world, int object) {
  std::string_view line = nameLine(world, object);
  if (hasSynonyms(world, object)) {
    addSynonyms(index, object, line);
  } else {
    add(index, object, 0, line.size());
  }
}

}  // namespace

void buildObjectWordIndex(ObjectWordIndex& index, const world::WorldTables& world) {
  index.world = &world;
  index.count = 0;
  for (int i = world::kFirstNoun; i <= world.maxNoun; ++i) addObject(index, world, i);
  for (int i = world::kFirstCreature; i <= world.maxCreature; ++i) addObject(index, world, i);
  auto begin = index.entries.begin();
  auto end = begin + static_cast<std::ptrdiff_t>(index.count);
  auto key = [&world](const ObjectWordEntry& e) { return std::make_tuple(wordOf(world, e), e.object); };
  std::sort(begin, end,
            [&key](const ObjectWordEntry& a, const ObjectWordEntry& b) { return key(a) < key(b); });
  // A word given twice in one line names its object once.
  end = std::unique(begin, end,
                    [&key](const ObjectWordEntry& a, const ObjectWordEntry& b) { return key(a) == key(b); });
  index.count = static_cast<std::size_t>(end - begin);
  indexRuns(index, world);
}

std::span<const ObjectWordEntry> objectsNamedBy(const ObjectWordIndex& index, std::string_view word) {
  const world::WorldTables& world = *index.world;
  const std::size_t mask = index.runs.size() - 1;
  for (std::size_t slot = hashWord(word) & mask;; slot = (slot + 1) & mask) {
    const ObjectWordIndex::Run run = index.runs[slot];
    if (run.count == 0) return {};
    if (wordOf(world, index.entries[run.first]) == word) return {&index.entries[run.first], run.count};
  }
}

}  // namespace parser
