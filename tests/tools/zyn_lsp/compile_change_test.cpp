// The compile of a change, started from the files the game had before while the game is read anew: after
// every kind of change its reports are those of a compile of the new reading, and the reading runs beside
// the compile only for a game named from the root.
#include "compile_change.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "documents.h"
#include "game_index.h"
#include "index_cache.h"
#include "support/temp_dir.h"

namespace {

// Flattens an outcome into one string, so that a single comparison covers the exit code, the
// failure and the diagnostics. They are written in the order they come, so the same reports in
// another order count as a difference.
std::string describe(const lsp::CompileOutcome& outcome) {
  std::ostringstream out;
  out << "exit " << outcome.exitCode << " " << outcome.failure << "\n";
  for (const lsp::FileDiagnostic& d : outcome.diagnostics) {
    out << d.file << ":" << d.line << ":" << d.start << "-" << d.end << " " << static_cast<int>(d.severity)
        << " " << d.code << " " << d.message << "\n";
  }
  return out.str();
}

const std::string kMain =
    "#INCLUDE rooms.inc\n"
    "MESSAGE [M_HELLO]\n"
    "Hello.\n"
    "END_MESSAGE\n"
    "COMMAND LOOK\n"
    "ATLOCATION [R_HALL]\n"
    "PRINTMESSAGE [M_HELO]\n"  // misspelt: a report to place
    "END_COMMAND\n";

// The main file's ATLOCATION needs the room defined here, so its label resolves only through the
// include.
const std::string kRooms =
    "ROOM [R_HALL]\n"
    "Great Hall\n"
    "END_ROOM\n";

TEST(CompileChange, ReportsWhatACompileOfTheNewReadingReports) {
  testing_support::TempDir dir;
  dir.write("GAME.ZYN", kMain);
  dir.write("rooms.inc", kRooms);
  std::filesystem::copy_file(std::string(ZYN_SOURCE_DIR) + "/examples/ZYN.STD", dir.file("ZYN.STD"));
  const std::string main = dir.file("GAME.ZYN");
  lsp::Documents documents;
  lsp::IndexCache cache;
  // The compiles under test keep one folder from step to step, and the compiles they are measured
  // against use another, so neither finds files the other left.
  lsp::CompileFolder folder(dir.file("folders"));
  lsp::CompileFolder fresh(dir.file("fresh"));
  std::filesystem::create_directories(dir.file("folders"));
  std::filesystem::create_directories(dir.file("fresh"));
  std::optional<lsp::GameIndex> before;
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"first reading", [&] { documents.open(main, kMain); }},
      {"a line of the main file", [&] { documents.change(main, kMain + "; a remark\n"); }},
      {"the fault mended",
       [&] { documents.change(main, std::string(kMain).replace(kMain.find("HELO"), 4, "HELLO")); }},
      {"an include on disk", [&] { dir.write("rooms.inc", kRooms + "ROOM [R_YARD]\nYard\nEND_ROOM\n"); }},
      {"a new include",
       [&] {
         dir.write("more.inc", "MESSAGE [M_BYE]\nBye.\nEND_MESSAGE\n");
         documents.change(main, "#INCLUDE more.inc\n" + kMain);
       }},
      {"the include gone", [&] { documents.change(main, kMain); }},
      {"an include opened and changed", [&] { documents.open(dir.file("rooms.inc"), kRooms + "; open\n"); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // Declared outside the reading function because that function returns a pointer to it, which
    // has to stay valid after the function has returned.
    lsp::GameIndex index;
    std::thread::id readBy;
    // The first step has no earlier index and passes null; each later one passes the index its
    // predecessor read.
    const std::optional<lsp::CompileOutcome> outcome =
        lsp::compileChange(before ? &*before : nullptr, documents, folder, [&]() -> const lsp::GameIndex* {
          readBy = std::this_thread::get_id();
          index = lsp::indexGame(documents, main, &cache);
          return &index;
        });
    ASSERT_TRUE(outcome);
    // Without an earlier index the reading runs on the calling thread; with one it runs on another
    // thread while the compile is under way.
    EXPECT_EQ(before.has_value(), readBy != std::this_thread::get_id());
    // Read without the cache, so that a stale cache entry cannot appear on both sides of the
    // comparison.
    const lsp::GameIndex again = lsp::indexGame(documents, main);
    EXPECT_EQ(describe(lsp::compileGame(again, fresh)), describe(*outcome));
    before = std::move(index);
  }
  // The outcomes compared hold a report to place (the misspelt label is back in the last text).
  EXPECT_NE(std::string::npos, describe(lsp::compileGame(*before, fresh)).find("M_HELO"));
}

TEST(CompileChange, AFileOfNoGameIsNotCompiledAndAFailedReadingIsThrown) {
  testing_support::TempDir dir;
  dir.write("GAME.ZYN", kMain);
  dir.write("rooms.inc", kRooms);
  const std::string main = dir.file("GAME.ZYN");
  lsp::Documents documents;
  lsp::CompileFolder folder(dir.path().string());
  const lsp::GameIndex before = lsp::indexGame(documents, main);
  // A reading that returns null stands for a file of no game: no outcome comes back, whether or
  // not there was an earlier index to start from.
  EXPECT_FALSE(lsp::compileChange(&before, documents, folder, [] { return nullptr; }));
  EXPECT_FALSE(lsp::compileChange(nullptr, documents, folder, [] { return nullptr; }));
  // The exception has to reach the caller with its type kept, even when the reading that threw it
  // ran on another thread.
  EXPECT_THROW(lsp::compileChange(&before, documents, folder,
                                  []() -> const lsp::GameIndex* { throw std::runtime_error("unreadable"); }),
               std::runtime_error);
  // The folder serves the next compile as ever.
  const std::optional<lsp::CompileOutcome> next =
      lsp::compileChange(&before, documents, folder, [&] { return &before; });
  ASSERT_TRUE(next);
  EXPECT_EQ(describe(lsp::compileGame(before, folder)), describe(*next));
}

}  // namespace
