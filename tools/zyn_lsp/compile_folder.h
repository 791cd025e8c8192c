// The private folder the compiles of one server run in, kept from one compile to the next: a change
// rewrites only the game's files whose text has changed, where a new folder each time would write every
// file, and erase it, again. Before each compile the folder is made to hold exactly the files the compile
// is given, as a new folder would: whatever the last compile left there is removed first.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace lsp {

class CompileFolder {
 public:
  // The folder is made in `root` (see compileRoot) when a compile first needs it; the folders that servers
  // stopped by a signal left there are removed then.
  explicit CompileFolder(std::string root) : root_(std::move(root)) {}
  ~CompileFolder();  // removes the folder with everything in it
  CompileFolder(const CompileFolder&) = delete;
  CompileFolder& operator=(const CompileFolder&) = delete;

  // Makes the folder hold exactly `files` (paths relative to the folder, normal and not climbing out of
  // it, with their texts) and nothing else. False when the folder cannot be made; path() is then empty.
  bool holdOnly(const std::map<std::string, std::string_view>& files);
  const std::string& root() const { return root_; }
  const std::string& path() const { return path_; }

 private:
  // A file as it was written, to tell it from a file the compile has since written over it.
  struct Written {
    std::string text;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
  };

  bool make();
  // Removes from `directory` all but the folders on the way to `files` and those of them that are as they
  // were written, which go into `kept`.
  void removeOthers(const std::string& directory, const std::map<std::string, std::string_view>& files,
                    std::set<std::string>& kept);
  bool unchanged(const std::string& path, const Written& written) const;

  std::string root_;
  std::string path_;
  bool swept_ = false;                      // the folders of ended servers removed from root_
  std::map<std::string, Written> written_;  // by path
};

// Where the server makes its compile folder: TMPDIR when it is set; else the first writable folder of
// `runtimeDirectory` (XDG_RUNTIME_DIR) and /dev/shm, which hold their files in memory, so a change's
// intermediate files are not written through a disk's file system; else /tmp.
std::string compileRoot(const char* tmpdir, const char* runtimeDirectory);
// The same for this process's environment.
std::string compileRoot();

}  // namespace lsp
