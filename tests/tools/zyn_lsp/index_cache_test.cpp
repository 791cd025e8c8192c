// The index kept from one change to the next: after each change, of an include file on disk, of a file two
// levels down, or of what the main file defines before its includes, the index read with the cache is the
// index read afresh.
#include "index_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "documents.h"
#include "game_index.h"
#include "support/temp_dir.h"

namespace {

void describe(std::ostringstream& out, const lsp::OutlineItem& item) {
  out << "item " << item.name << " | " << item.detail << " " << item.firstLine << "-" << item.lastLine << " "
      << item.selection.file << ":" << item.selection.line << ":" << item.selection.start << "\n";
  for (const lsp::OutlineItem& child : item.children) describe(out, child);
}

// Everything the server's answers are made of.
std::string describe(const lsp::GameIndex& index) {
  std::ostringstream out;
  for (const lsp::SourceFile& file : index.files) {
    out << "file " << file.path << " walked " << file.walked << "\n";
    for (std::size_t i = 0; i < file.lines.size(); ++i)
      out << static_cast<int>(file.roles[i]) << " " << file.lines[i] << "\n";
    for (const lsp::OutlineItem& item : file.outline) describe(out, item);
  }
  for (const lsp::LabelDefinition& d : index.definitions) {
    out << "definition " << d.name << " " << static_cast<int>(d.kind) << " " << d.number << " "
        << d.where.file << ":" << d.where.line << ":" << d.where.start << " " << d.text << "\n";
  }
  for (const lsp::LabelUse& use : index.uses)
    out << "use " << use.name << " " << use.where.file << ":" << use.where.line << ":" << use.where.start
        << "\n";
  for (const lsp::IncludeLine& include : index.includes)
    out << "include " << include.where.file << ":" << include.where.line << " " << include.target << "\n";
  for (const std::string& synonyms : index.verbSynonyms) out << "verb " << synonyms << "\n";
  return out.str();
}

const std::string kMain =
    "ROOM [R_GATE]\n"
    "Gate\n"
    "END_ROOM\n"
    "#INCLUDE world.zyi\n"
    "COMMAND GO NORTH\n"
    "GOTO [R_YARD]\n"
    "END_COMMAND\n";

const std::string kWorld =
    "#INCLUDE things.zyi\n"
    "ROOM [R_YARD]\n"
    "Yard\n"
    "NORTH [R_GATE]\n"
    "END_ROOM\n"
    "VERB\n"
    "LOOK GAZE STARE\n"
    "END_VERB\n";

const std::string kThings =
    "NOUN [N_LAMP]\n"
    "lamp\n"
    "A lamp.\n"
    "LOCATION [R_YARD]\n"
    "END_NOUN\n"
    "FLAG [F_LIT]\n";

TEST(IndexCache, ReadsWhatChangedAsAFreshReadingWould) {
  testing_support::TempDir dir;
  dir.write("GAME.ZYN", kMain);
  dir.write("world.zyi", kWorld);
  dir.write("things.zyi", kThings);
  const std::string main = dir.file("GAME.ZYN");
  lsp::Documents documents;
  lsp::IndexCache cache;
  struct Step {
    std::string what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"the first reading", [] {}},
      {"nothing changed", [] {}},
      {"a file two levels down changed on disk",
       [&] { dir.write("things.zyi", "NOUN [N_TORCH]\ntorch\nA torch.\nEND_NOUN\n" + kThings); }},
      {"the main file defines one more room before its include",
       [&] { documents.open(main, "ROOM [R_MOAT]\nMoat\nEND_ROOM\n" + kMain); }},
      {"the main file changes the label delimiters before its include",
       [&] { documents.change(main, "#OPTIONS LABELS <> MESSAGES \"\"\n" + kMain); }},
      {"the main file as it was", [&] { documents.close(main); }},
      {"a file two levels down is gone", [&] { std::filesystem::remove(dir.file("things.zyi")); }},
      {"and back under another letter case", [&] { dir.write("THINGS.ZYI", kThings); }},
      {"the include file's unsaved text", [&] { documents.open(dir.file("world.zyi"), "VERBS\n" + kWorld); }},
      {"the include file saved with that text",
       [&] {
         dir.write("world.zyi", "VERBS\n" + kWorld);
         documents.close(dir.file("world.zyi"));
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const std::string fresh = describe(lsp::indexGame(documents, main));
    EXPECT_EQ(fresh, describe(lsp::indexGame(documents, main, &cache)));
    EXPECT_EQ(fresh, describe(lsp::indexGame(documents, main, &cache))) << "read again from the cache";
  }
}

}  // namespace
