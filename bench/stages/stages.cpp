// Time of each step of the compiler on one game, so that the next optimisation knows where to look.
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
#include <functional>
#include <string>

#include "compile_steps.h"
#include "driver/main_sequence.h"
#include "platform/program_exit.h"

namespace {

namespace fs = std::filesystem;
using Step = std::function<void(bench::CompileRun&)>;

void runFirstStage(bench::CompileRun& run) {
  bench::readCommandLine(run);
  bench::runPass1(run);
  bench::runPass2(run);
  bench::runPass3(run);
}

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

// Runs `prepare` untimed and `measure` timed, each iteration on a new compile in a fresh folder.
void timeStep(benchmark::State& state, const Folders& folders, const std::string& game, const Step& prepare,
              const Step& measure) {
  for (auto _ : state) {
    state.PauseTiming();
    layFresh(folders);
    auto run = std::make_unique<bench::CompileRun>(game);
    try {
      prepare(*run);
      state.ResumeTiming();
      measure(*run);
      state.PauseTiming();
    } catch (const platform::ProgramExit& exit) {
      state.SkipWithError(("the compile stopped with exit code " + std::to_string(exit.code)).c_str());
      break;
    }
    run.reset();
    state.ResumeTiming();
  }
}

void registerSteps(const Folders& folders, const std::string& game) {
  struct Entry {
    const char* name;
    Step prepare;
    Step measure;
  };
  const Step nothing = [](bench::CompileRun&) {};
  const Step firstStage = runFirstStage;
  const Step toMessages = [](bench::CompileRun& run) {
    runFirstStage(run);
    bench::startBackEnd(run);
  };
  const Step toDat = [toMessages](bench::CompileRun& run) {
    toMessages(run);
    bench::readMessageFiles(run);
  };
  const Step toChecks = [toDat](bench::CompileRun& run) {
    toDat(run);
    bench::readDatFile(run);
  };
  const Step toCommands = [toChecks](bench::CompileRun& run) {
    toChecks(run);
    bench::checkReferences(run);
  };
  const Step toFinal = [toCommands](bench::CompileRun& run) {
    toCommands(run);
    bench::compileCommands(run);
  };
  const Entry entries[] = {
      {"first stage: pass 1 (counting)", [](bench::CompileRun& run) { bench::readCommandLine(run); },
       bench::runPass1},
      {"first stage: pass 2 (labels)",
       [](bench::CompileRun& run) {
         bench::readCommandLine(run);
         bench::runPass1(run);
       },
       bench::runPass2},
      {"first stage: pass 3 (intermediate files)",
       [](bench::CompileRun& run) {
         bench::readCommandLine(run);
         bench::runPass1(run);
         bench::runPass2(run);
       },
       bench::runPass3},
      {"second stage: start and world tables", firstStage, bench::startBackEnd},
      {"second stage: message files", toMessages, bench::readMessageFiles},
      {"second stage: .DAT reader", toDat, bench::readDatFile},
      {"second stage: reference checks", toChecks, bench::checkReferences},
      {"second stage: command compiler", toCommands, bench::compileCommands},
      {"second stage: final writer", toFinal, bench::writeFinalFiles},
      {"whole compile, in-process", nothing,
       [](bench::CompileRun& run) { benchmark::DoNotOptimize(driver::runCompiler(*run.c)); }},
  };
  for (const Entry& e : entries) {
    benchmark::RegisterBenchmark(e.name, [folders, game, e](benchmark::State& state) {
      timeStep(state, folders, game, e.prepare, e.measure);
    })->Unit(benchmark::kMillisecond);
  }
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
