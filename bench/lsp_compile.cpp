// The compile of a game as the language server runs it on every change of a text: the game compiled in
// process in its private folder from the files its index found before the change, with the open texts,
// while a second thread indexes it anew from them; the server keeps the folder and what the index found
// from one change to the next. Prints the median milliseconds of both together over the runs, wall time
// then the CPU time of both threads (on a busy machine the wall time is mostly waiting).
//
//   lsp_compile GAME.ZYN [RUNS]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "compile_change.h"
#include "documents.h"
#include "game_compile.h"
#include "game_index.h"
#include "index_cache.h"
#include "platform/heap_reuse.h"

namespace {

double cpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lsp_compile GAME.ZYN [RUNS]\n");
    return 2;
  }
  platform::keepFreedMemoryForReuse();  // as the server does
  const std::string main = std::filesystem::absolute(argv[1]).lexically_normal().string();
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  std::ifstream in(main, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Each run follows a change of the main file, as the author's typing makes one: a comment line at its end
  // that differs from run to run, which the compile passes over.
  const std::string original = text.str();
  const std::string_view lineEnd = original.empty() || original.back() == '\n' ? "" : "\r\n";
  lsp::Documents documents;
  lsp::CompileFolder folder(lsp::compileRoot());  // where the server makes it
  lsp::IndexCache cache;
  std::vector<double> wall;
  std::vector<double> cpu;
  std::optional<lsp::GameIndex> before;  // the game's index before the change, as the server keeps it
  for (int i = 0; i < runs; ++i) {
    std::string edited = original;
    edited += lineEnd;
    edited += "; change " + std::to_string(i) + "\r\n";
    documents.change(main, std::move(edited));  // as the editor holds it
    auto start = std::chrono::steady_clock::now();
    double cpuStart = cpuMilliseconds();
    lsp::GameIndex index;
    const std::optional<lsp::CompileOutcome> outcome =
        lsp::compileChange(before ? &*before : nullptr, documents, folder, [&]() -> const lsp::GameIndex* {
          index = lsp::indexGame(documents, main, &cache);
          return &index;
        });
    auto end = std::chrono::steady_clock::now();
    if (!outcome || outcome->exitCode != 0 || !outcome->diagnostics.empty()) {
      std::fprintf(stderr, "lsp_compile: the game does not compile cleanly (exit code %d)\n",
                   outcome ? outcome->exitCode : -1);
      return 1;
    }
    cpu.push_back(cpuMilliseconds() - cpuStart);
    wall.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    before = std::move(index);
  }
  std::printf("%.2f %.2f\n", median(wall), median(cpu));
  return 0;
}
