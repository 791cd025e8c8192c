#include "parser/object_word_index.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

void addObject(ObjectWordIndex& index, const world::WorldTables& world, int object) {
  std::string_view line = nameLine(world, object);
  if (hasSynonyms(world, object)) {
    addSynonyms(index, object, line);
  } else {
    add(index, object, 0, line.size());
  }
}

// Groups the entries by word without sorting them: each word's run is found by its hash, counted, given
// its place, and filled in the order the entries were added, which is ascending object number.
void groupByWord(ObjectWordIndex& index, const world::WorldTables& world) {
  const std::size_t count = index.count;
  std::size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  const std::size_t mask = slots - 1;
  index.runs.assign(slots, {});
  constexpr std::uint32_t kRepeated = ~std::uint32_t{0};
  std::vector<std::uint32_t> slotOfEntry(count);
  std::vector<std::int16_t> lastObject(slots);
  for (std::size_t i = 0; i < count; ++i) {
    const ObjectWordEntry& e = index.entries[i];
    const std::string_view word = wordOf(world, e);
    std::size_t slot = hashWord(word) & mask;
    while (index.runs[slot].count != 0 && wordOf(world, index.entries[index.runs[slot].first]) != word) {
      slot = (slot + 1) & mask;
    }
    ObjectWordIndex::Run& run = index.runs[slot];
    if (run.count == 0) {
      run = {static_cast<std::uint16_t>(i), 1};  // for now the first entry of the word, to compare with
    } else if (lastObject[slot] == e.object) {
      slotOfEntry[i] = kRepeated;  // a word given twice in one line names its object once
      continue;
    } else {
      ++run.count;
    }
    lastObject[slot] = e.object;
    slotOfEntry[i] = static_cast<std::uint32_t>(slot);
  }
  // Each run's place among the grouped entries; the next free place of each run is kept in `next`.
  std::vector<std::uint16_t> next(slots);
  std::size_t placed = 0;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    ObjectWordIndex::Run& run = index.runs[slot];
    if (run.count == 0) continue;
    run.first = static_cast<std::uint16_t>(placed);
    next[slot] = static_cast<std::uint16_t>(placed);
    placed += run.count;
  }
  std::vector<ObjectWordEntry> grouped(placed);
  for (std::size_t i = 0; i < count; ++i) {
    if (slotOfEntry[i] != kRepeated) grouped[next[slotOfEntry[i]]++] = index.entries[i];
  }
  std::copy(grouped.begin(), grouped.end(), index.entries.begin());
  index.count = placed;
}

}  // namespace

void buildObjectWordIndex(ObjectWordIndex& index, const world::WorldTables& world) {
  index.world = &world;
  index.count = 0;
  for (int i = world::kFirstNoun; i <= world.maxNoun; ++i) addObject(index, world, i);
  for (int i = world::kFirstCreature; i <= world.maxCreature; ++i) addObject(index, world, i);
  groupByWord(index, world);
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
