#include "copied_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {

// The compile opens its files by the names it finds, relative to the copy of the game's folder or from
// the root: every such path of a held file finds its text, and no other path does.
TEST(CopiedTexts, FindsAHeldFileByEveryPathTheCompileMayOpenItBy) {
  testing_support::TempDir root;
  root.write("game/MAIN.ZYN", "on disk");
  root.write("other/MAIN.ZYN", "on disk");
  const std::string game = root.file("game");
  const std::string text = "held";
  lsp::CopiedTexts copied;
  copied.add(game + "/MAIN.ZYN", text);
  copied.add(root.file("up/PART.ZYI"), "part");
  {
    testing_support::CurrentDir here(game);
    for (const std::string& path : {std::string("MAIN.ZYN"), std::string("./MAIN.ZYN"),
                                    std::string("../game/MAIN.ZYN"), game + "/MAIN.ZYN"}) {
      EXPECT_EQ(text, copied.textOf(path).value_or("(none)")) << path;
    }
    EXPECT_EQ("part", copied.textOf("../up/PART.ZYI").value_or("(none)"));
    for (const char* path : {"main.zyn", "MAIN.ZY", "OTHER.ZYN"}) EXPECT_FALSE(copied.textOf(path)) << path;
  }
  testing_support::CurrentDir elsewhere(root.file("other"));
  EXPECT_FALSE(copied.textOf("MAIN.ZYN"));
}

}  // namespace
