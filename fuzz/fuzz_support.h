// What the fuzz targets share: a fresh directory per input, the input cut into the files of a game, the
// compile run in-process against a scripted console that answers every prompt, and the promise that a stop
// never leaves a half-written game behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz_support {

// A line of four percent signs separates the files of one input.
inline constexpr std::string_view kFileSeparator = "\n%%%%\n";

// The input cut at the separators into exactly `parts` files; missing files are empty, the last one takes
// everything after the last separator it needs.
std::vector<std::string> splitFiles(const std::uint8_t* data, std::size_t size, std::size_t parts);

// A new temporary directory that is the current directory for the lifetime of the object, then removed
// with everything in it.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  void write(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path saved_;
  std::filesystem::path path_;
};

// An object built for one input in a block of memory kept for the whole run, one block per type. Under the
// sanitizers every large allocation maps fresh pages and unmaps them again, which costs the fuzzers several
// times what the compile itself costs; the objects inside it are allocated and checked as usual.
template <typename T>
class ReusedStorage {
 public:
  template <typename... Args>
  explicit ReusedStorage(Args&&... args) : object_(new (block()) T(std::forward<Args>(args)...)) {}
  ~ReusedStorage() { object_->~T(); }
  ReusedStorage(const ReusedStorage&) = delete;
  ReusedStorage& operator=(const ReusedStorage&) = delete;

  T& operator*() { return *object_; }

 private:
  static void* block() {
    alignas(T) static std::byte storage[sizeof(T)];
    return storage;
  }
  T* object_;
};

// A small standard message file, for the targets that do not fuzz it.
extern const std::string_view kStandardMessages;

// Runs the compiler as `zynforge <args>` in the current directory with every prompt answered, its steps up
// to position `end` (all of them unless told otherwise); returns its exit code (a stop is a normal outcome).
int compile(const std::vector<std::string>& args, std::size_t end = SIZE_MAX);

// What a run of the first stage ended with: its exit code (-1 when it ran to its end), everything the
// console showed and the intermediate files it left (.DAT, .MSG and .CMD, empty when absent).
struct FirstStageOutcome {
  int code;
  std::string output;
  std::string files;
};
// Runs the first stage of `zynforge GAME` in the current directory as compile() does; with lineByLine every
// pass reads every line one by one instead of taking runs of lines in one step.
FirstStageOutcome firstStage(bool lineByLine);

// Aborts (a finding for the fuzzer) unless the directory holds what the exit code promises for the game
// GAME, whose .DAT file the target wrote: after a stop (code 1) none of its finished files, which did not
// exist before, and the .DAT file still there; after a successful compile the game text file and the
// settings and record files, and the .DAT file erased; never a temporary file.
void requireWholeGameOrNone(int exitCode);

}  // namespace fuzz_support
