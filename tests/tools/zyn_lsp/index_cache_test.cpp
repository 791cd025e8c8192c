// The index kept from one change to the next: after each change, of an include file on disk, of a file two
// levels down, or of what the main file defines before its includes, the index read with the cache is the
// index read afresh.
#include "index_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "documents.h"
#include "game_index.h"
#include "support/temp_dir.h"

namespace {

// Writes an item and then its children, depth first, so a change at any depth of the outline
// alters the text.
void describe(std::ostringstream& out, const lsp::OutlineItem& item) {
  out << "item " << item.name << " | " << item.detail << " " << item.firstLine << "-" << item.lastLine << " "
      << item.selection.file << ":" << item.selection.line << ":" << item.selection.start << "\n";
  for (const lsp::OutlineItem& child : item.children) describe(out, child);
}

// Everything the server's answers are made of.
std::string describe(const lsp::GameIndex& index) {
  // Lists are written in the order the index holds them, so two readings that find the same things
  // in another order do not compare equal.
  std::ostringstream out;
  for (const lsp::SourceFile& file : index.files) {
    out << "file " << file.path << " walked " << file.walked << "\n";
    // The roles run parallel to the lines, and this relies on there being one role for each line.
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

// R_GATE is defined before the include and used inside it, and R_YARD is defined inside it and
// used after it. What the included files mean thus depends on the text around them, and their own
// text being unchanged is not enough to reuse them blindly.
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

// R_YARD is used here before world.zyi defines it, as the include stands above the room.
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
  // The files on disk are taken again from the cache while their stamps hold, however recent.
  cache.timestampLag = 0;
  // One fixed time serves each of the backdated writes, so files written in different steps carry
  // exactly the same modified time.
  const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  // Setting the modified time back does not set back the change time, which the system stamps
  // itself. With a text of equal size, that is what can still give the rewrite away.
  auto writeLongAgo = [&](const std::string& name, const std::string& text) {
    dir.write(name, text);
    std::filesystem::last_write_time(dir.file(name), anHourAgo);
  };
  // Written a second time so that the first reading already meets the old time, which the later
  // rewrites then repeat.
  writeLongAgo("world.zyi", kWorld);
  writeLongAgo("things.zyi", kThings);
  struct Step {
    std::string what;
    std::function<void()> change;
  };
  // The steps share one cache and one folder, and each starts from what the one before left. An
  // open document's text stands in for the file on disk until it is closed, so closing the main
  // file brings back kMain, which was not rewritten on disk.
  const Step steps[] = {
      {"the first reading", [] {}},
      {"nothing changed", [] {}},
      {"a file rewritten with a text of the same size and given back its time",
       [&] {
         // "pmal" is as long as "lamp", so the size stays the same. The search is case-sensitive
         // and passes over N_LAMP to the noun's second line.
         std::string same = kThings;
         same.replace(same.find("lamp"), 4, "pmal");
         writeLongAgo("things.zyi", same);
       }},
      {"and rewritten again", [&] { writeLongAgo("things.zyi", kThings); }},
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
         // The text on disk becomes the one the open document held, so closing it changes where
         // the text comes from and not what it says.
         dir.write("world.zyi", "VERBS\n" + kWorld);
         documents.close(dir.file("world.zyi"));
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // The reading without the cache is the measure for both readings below.
    const std::string fresh = describe(lsp::indexGame(documents, main));
    EXPECT_EQ(fresh, describe(lsp::indexGame(documents, main, &cache)));
    // The first cached reading may have had to read files anew and store them; this one meets the
    // entries it stored.
    EXPECT_EQ(fresh, describe(lsp::indexGame(documents, main, &cache))) << "read again from the cache";
  }
}

// A file is taken as unchanged only when it is the same file with the same size and times, and those times
// were older than the reading by more than the clock's lag: a file written twice within one tick would
// otherwise keep its times.
TEST(IndexCache, TrustsAFileOnDiskOnlyWhenItsStampHoldsAndIsOldEnough) {
  // The times in a stamp are counted in nanoseconds.
  constexpr std::int64_t kSecond = 1'000'000'000;
  // Last written and changed at 50 s and read at 60 s, so the file was ten seconds old when read,
  // which is more than the lag.
  const lsp::DiskStamp read{1, 2, 100, 50 * kSecond, 50 * kSecond, 60 * kSecond};
  struct Case {
    std::string what;
    std::function<void(lsp::DiskStamp&, lsp::DiskStamp&)> change;
    bool unchanged;
  };
  // In the last two cases both stamps change alike, so they agree and age alone decides. A change
  // at 58 s and 1 ns lies 1,999,999,999 ns before the reading at 60 s, which still falls within
  // the lag.
  const Case cases[] = {
      {"the same stamp", [](lsp::DiskStamp&, lsp::DiskStamp&) {}, true},
      {"another file in its place", [](lsp::DiskStamp&, lsp::DiskStamp& now) { now.inode = 3; }, false},
      {"another device", [](lsp::DiskStamp&, lsp::DiskStamp& now) { now.device = 7; }, false},
      {"another size", [](lsp::DiskStamp&, lsp::DiskStamp& now) { now.size = 101; }, false},
      {"written since", [](lsp::DiskStamp&, lsp::DiskStamp& now) { now.modified += 1; }, false},
      {"its time given back after a write", [](lsp::DiskStamp&, lsp::DiskStamp& now) { now.changed += 1; },
       false},
      {"written within the lag before the reading",
       [](lsp::DiskStamp& then, lsp::DiskStamp& now) { then.modified = now.modified = 59 * kSecond; }, false},
      {"changed within the lag before the reading",
       [](lsp::DiskStamp& then, lsp::DiskStamp& now) { then.changed = now.changed = 58 * kSecond + 1; },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both stamps start as copies of the same one, so whatever a case alters is the sole cause of
    // its answer.
    lsp::DiskStamp then = read;
    lsp::DiskStamp now = read;
    // The later look comes 30 s after the first, and the unaltered stamp still holds, so the two
    // reading times need not agree. Age is measured from the earlier reading: in the last case the
    // change is almost 32 s old at the later look, and the file is still not taken as unchanged.
    now.read = 90 * kSecond;
    c.change(then, now);
    EXPECT_EQ(c.unchanged, lsp::unchangedSince(then, now));
  }
}

}  // namespace
