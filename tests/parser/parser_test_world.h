// A small world for the header parser's tests, built by hand: nouns and creatures with the fields the .DAT
// reader would give them (a name line also opens the synonyms line), the verb table's synonym lines.
#pragma once

#include <memory>
#include <string>

#include "parser/word_lookup.h"
#include "text/verb_table.h"
#include "world/source_lists.h"
#include "world/world_tables.h"

namespace testing_support {

struct ParserTestWorld {
  ParserTestWorld() {
    world::allocateWorldTables(*tables);
    text::buildVerbTable(tables->verbSynonyms);
  }

  // synonyms: the words after NOUN_SYNONYMS, or empty for an object without synonyms.
  world::NounRecord& noun(int number, const std::string& name, const std::string& adjective = "",
                          std::int16_t location = 0, const std::string& synonyms = "") {
    return named(tables->noun(number), tables->maxNoun, number, name, adjective, location, synonyms);
  }

  // synonyms: the words after CREATURE_SYNONYMS.
  world::CreatureRecord& creature(int number, const std::string& name, const std::string& adjective = "",
                                  std::int16_t location = 0, const std::string& synonyms = "") {
    return named(tables->creature(number), tables->maxCreature, number, name, adjective, location, synonyms);
  }

  // As a verb block declares them: the words after the verb word.
  void verbSynonyms(int verb, const std::string& words) {
    tables->verbSynonyms[static_cast<std::size_t>(verb)] = " " + words + "  * ";
  }

  parser::ParserWorld in() const { return {*tables, lists}; }

  std::unique_ptr<world::WorldTables> tables = std::make_unique<world::WorldTables>();
  world::SourceLists lists;

 private:
  // Nouns and creatures take their words alike; `highest` is the table's highest number in use.
  template <class Record>
  static Record& named(Record& record, std::int16_t& highest, int number, const std::string& name,
                       const std::string& adjective, std::int16_t location, const std::string& synonyms) {
    record.name = name;
    record.adjective = adjective;
    record.location = location;
    record.synonyms = " " + name + " ";
    if (!synonyms.empty()) {
      record.synonyms += "  " + synonyms + "  ";
      record.hasSynonyms = true;
    }
    if (number > highest) highest = static_cast<std::int16_t>(number);
    return record;
  }
};

}  // namespace testing_support
