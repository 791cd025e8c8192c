#include "parser/noun_name_index.h"

#include <gtest/gtest.h>

#include <memory>

#include "parser/object_word_index.h"
#include "parser/parser_test_world.h"

namespace parser {
namespace {

using testing_support::ParserTestWorld;

// The related and declared names as isNounWord scans them: slot 16 of the flag nouns and the global names
// past the count are no names, and the empty word is a name only while some name is empty.
TEST(NounNameIndex, HoldsTheRelatedAndDeclaredNamesTheScanFinds) {
  ParserTestWorld t;
  t.noun(300, "LANTERN", "", 0, "LAMP").relatedName = "OIL";
  t.noun(301, "ROPE").relatedName = "KNOT";
  t.noun(302, "WIRE").relatedName = "OIL";  // a name given twice
  t.creature(500, "GUARD", "", 0, "SENTRY");
  t.tables->globalNounNames[1] = "SKY";
  t.tables->globalNounNames[2] = "GRASS";
  t.tables->globalNounCount = 1;
  t.tables->flagNounNames[15] = "BELL";
  t.tables->flagNounNames[16] = "CURTAIN";
  t.tables->flagNounNames[31] = "MIST";
  t.lists.pixWords[1] = "";
  t.lists.pixWords[30] = "PAINTING";
  t.lists.pixWords[31] = "STATUE";
  NounNameIndex names;
  buildNounNameIndex(names, *t.tables, t.lists);
  auto objects = std::make_unique<ObjectWordIndex>();
  buildObjectWordIndex(*objects, *t.tables);
  const ParserWorld scanned{*t.tables, t.lists, objects.get()};
  const ParserWorld indexed{*t.tables, t.lists, objects.get(), nullptr, &names};

  struct Case {
    std::string_view word;
    bool held;
  };
  for (auto c :
       {Case{"OIL", true},  {"KNOT", true},  {"SKY", true},      {"GRASS", false},  {"BELL", true},
        {"CURTAIN", false}, {"MIST", true},  {"PAINTING", true}, {"STATUE", false}, {"NONE", true},
        {"", true},         {"oil", false},  {"OI", false},      {"LAMP", false},   {"GUARD", false},
        {"42", false},      {"ALL", false},  {" OIL ", false},   {"lamp", false},   {"SENTRY", false},
        {"guard", false},   {"XYZZY", false}}) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(c.held, holdsNounName(names, c.word));
    EXPECT_EQ(isNounWord(scanned, c.word), isNounWord(indexed, c.word));
    EXPECT_EQ(isObjectWord(scanned, c.word), isObjectWord(indexed, c.word));
  }
  t.lists.pixWords[1] = "NONE";  // no name is empty now
  buildNounNameIndex(names, *t.tables, t.lists);
  EXPECT_FALSE(holdsNounName(names, ""));
  EXPECT_FALSE(isNounWord(scanned, ""));
  EXPECT_FALSE(isNounWord(indexed, ""));
}

}  // namespace
}  // namespace parser
