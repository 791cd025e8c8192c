// Time of each step of the compiler on one game, so that the next optimisation knows where to look. The
// steps are the compiler's own list, so a step added there is timed here too.
//
//   zyn_stages [benchmark flags] GAME_FOLDER
//
// The folder holds a game as bench/gen-game writes it (one .ZYN file, its includes and ZYN.STD). Every
// timed step runs on a fresh compile, in a fresh copy of the folder, that has already run the steps before
// it, untimed; the console throws its output away.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "discard_console.h"
#include "driver/compilation.h"
#include "driver/compile_steps.h"
#include "platform/disk_space.h"
#include "platform/program_exit.h"
#include "platform/sound.h"

namespace {

namespace fs = std::filesystem;

// One compile of the game in the current directory, `zynforge GAME`.
struct CompileRun {
  explicit CompileRun(const std::string& game)
      : c(std::make_unique<driver::Compilation>(console, sound, disk, std::vector<std::string>{game})) {}

  bench::DiscardConsole console;
  platform::RecordingSound sound;
  platform::FixedDiskSpace disk{1e9};
  std::unique_ptr<driver::Compilation> c;
};

// The folder the compiles run in, laid anew from the game before every iteration: a compile replacing the
// files of the one before would pay for the file system's flushes of replaced files, which a compile in a
// fresh folder (as `make bench` times it) does not.
struct Folders {
  fs::path game;
  fs::path work;
};

void layFresh(const Folders& folders) {
  fs::current_path(folders.work.parent_path());
  fs::remove_all(folders.work);
  fs::copy(folders.game, folders.work, fs::copy_options::recursive);
  fs::current_path(folders.work);
}

// Runs the steps before `first` untimed and those from `first` to `end` - 1 timed, each iteration on a new
// compile in a fresh folder.
void timeSteps(benchmark::State& state, const Folders& folders, const std::string& game, std::size_t first,
               std::size_t end) {
  for (auto _ : state) {
    state.PauseTiming();
    layFresh(folders);
    auto run = std::make_unique<CompileRun>(game);
    try {
      driver::runSteps(*run->c, 0, first);
      state.ResumeTiming();
      driver::runSteps(*run->c, first, end);
      state.PauseTiming();
    } catch (const platform::ProgramExit& exit) {
      state.SkipWithError(("the compile stopped with exit code " + std::to_string(exit.code)).c_str());
      break;
    }
    run.reset();
    state.ResumeTiming();
  }
}

// Each timed iteration needs a whole compile laid out before it, untimed: left to find its own count, a
// step of a microsecond would run for hours of set-up. A fixed count keeps the breakdown to seconds.
constexpr benchmark::IterationCount kRunsPerStep = 25;

void registerSteps(const Folders& folders, const std::string& game) {
  for (std::size_t i = 0; i < driver::kCompileSteps.size(); ++i) {
    std::string name = (i < driver::kFirstStageEnd ? "first stage: " : "second stage: ") +
                       std::string(driver::kCompileSteps[i].name);
    benchmark::RegisterBenchmark(
        name.c_str(),
        [folders, game, i](benchmark::State& state) { timeSteps(state, folders, game, i, i + 1); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kRunsPerStep);
  }
  benchmark::RegisterBenchmark("whole compile, in-process",
                               [folders, game](benchmark::State& state) {
                                 timeSteps(state, folders, game, 0, driver::kCompileSteps.size());
                               })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(kRunsPerStep);
}

// The game's name: its .ZYN file without the extension.
std::string gameIn(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string ext = entry.path().extension().string();
    if (ext == ".ZYN" || ext == ".zyn") return entry.path().stem().string();
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2 || gameIn(argv[1]).empty()) {
    std::fprintf(stderr, "usage: zyn_stages [benchmark flags] GAME_FOLDER (a folder with one .ZYN game)\n");
    return 2;
  }
  const std::string game = gameIn(argv[1]);
  std::string pattern = (fs::temp_directory_path() / "zyn-stages-XXXXXX").string();
  const fs::path scratch = mkdtemp(pattern.data());
  const Folders folders{fs::absolute(argv[1]), scratch / "game"};

  registerSteps(folders, game);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  fs::current_path(scratch.parent_path());
  fs::remove_all(scratch);
  return 0;
}
