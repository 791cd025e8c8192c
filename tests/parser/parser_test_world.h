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
    world::NounRecord& n = tables->noun(number);
    n.name = name;
    n.adjective = adjective;
    n.location = location;
    n.synonyms = " " + name + " ";
    if (!synonyms.empty()) {
      n.synonyms += "  " + synonyms + "  ";
      n.hasSynonyms = true;
    }
    if (number > tables->maxNoun) tables->maxNoun = static_cast<std::int16_t>(number);
    return n;
  }

  world::CreatureRecord& creature(int number, const std::string& name, const std::string& adjective = "",
                                  std::int16_t location = 0, const std::string& synonyms = "") {
    world::CreatureRecord& c = tables->creature(number);
    c.name = name;
    c.adjective = adjective;
    c.location = location;
    c.synonyms = " " + name + " ";
    if (!synonyms.empty()) {
      c.synonyms += "  " + synonyms + "  ";
      c.hasSynonyms = true;
    }
    if (number > tables->maxCreature) tables->maxCreature = static_cast<std::int16_t>(number);
    return c;
  }

  // As a verb block declares them: the words after the verb word.
  void verbSynonyms(int verb, const std::string& words) {
    tables->verbSynonyms[static_cast<std::size_t>(verb)] = " " + words + "  * ";
  }

  parser::ParserWorld in() const { return {*tables, lists}; }

  std::unique_ptr<world::WorldTables> tables = std::make_unique<world::WorldTables>();
  world::SourceLists lists;
};

}  // namespace testing_support
