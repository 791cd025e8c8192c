/*
 * Checks a table that keeps labels and symbols as separate lists, each of a fixed capacity and
 * looked up by name. Entries count from 1 and a lookup answers with the entry's position, so 0
 * means not found; adding answers false once the list is full.
 */
#include "preproc/label_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace preproc {
namespace {

TEST(LabelTable, LookupFindsTheFirstEntryOfANameAmongAFullTable) {
  auto table = std::make_unique<LabelTable>();
  for (int i = 1; i <= kMaxLabels; ++i) {
    // Every tenth name repeats an earlier one, so duplicates sit among many names that share hash slots.
    std::string name = "[L" + std::to_string(i % 10 == 0 ? i / 10 : i) + "]";
    ASSERT_TRUE(addLabel(*table, name, static_cast<std::int16_t>(i)));
  }
  EXPECT_FALSE(addLabel(*table, "[ONE MORE]", 1));
  EXPECT_EQ(kMaxLabels, table->labelCount);
  EXPECT_EQ(7, findLabel(*table, "[L7]"));
  EXPECT_EQ(2499, findLabel(*table, "[L2499]"));
  EXPECT_EQ(25, findLabel(*table, "[L25]"));  // entry 250 is a second [L25]
  EXPECT_EQ(2500, findLabel(*table, "[L250]"));
  // Entry 2500 was named [L250], so this name was never added.
  EXPECT_EQ(0, findLabel(*table, "[L2500]"));
  EXPECT_EQ(0, findLabel(*table, "[ONE MORE]"));
  EXPECT_EQ(0, findSymbolNamed(*table, "[L7]"));
}

TEST(LabelTable, StoresNamesCutTo60AndSymbolTextCutTo80) {
  auto table = std::make_unique<LabelTable>();
  std::string longName = "[" + std::string(70, 'X') + "]";
  ASSERT_TRUE(addLabel(*table, longName, 2));
  EXPECT_EQ(longName.substr(0, 60), labelName(*table, 1));
  // The lookup does not cut the name it is given: 72 characters cannot match the stored 60.
  EXPECT_EQ(0, findLabel(*table, longName));
  EXPECT_EQ(1, findLabel(*table, longName.substr(0, 60)));

  ASSERT_TRUE(addSymbol(*table, "[S]", " " + std::string(90, 't')));
  EXPECT_EQ(" " + std::string(79, 't'), table->symbols[1].text);
  // [S] already holds entry 1, so the loop fills the rest and the next symbol is refused.
  for (int i = 2; i <= kMaxSymbols; ++i) ASSERT_TRUE(addSymbol(*table, "[S" + std::to_string(i) + "]", ""));
  EXPECT_FALSE(addSymbol(*table, "[T]", ""));
}

TEST(LabelTable, ClearLabelsEmptiesTablesAndIndexes) {
  auto table = std::make_unique<LabelTable>();
  addLabel(*table, "[A]", 2);
  addSymbol(*table, "[B]", " 1");
  clearLabels(*table);
  EXPECT_EQ(0, table->labelCount);
  EXPECT_EQ(0, table->symbolCount);
  EXPECT_EQ(0, findLabel(*table, "[A]"));
  EXPECT_EQ(0, findSymbolNamed(*table, "[B]"));
  // The count starts over, so [C] becomes entry 1, whatever number it is added with.
  addLabel(*table, "[C]", 3);
  EXPECT_EQ(1, findLabel(*table, "[C]"));
}

}  // namespace
}  // namespace preproc
