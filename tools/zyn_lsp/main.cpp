// zyn-lsp: the language server for ZYN game sources, spoken to over standard input and output.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compile_folder.h"
#include "driver/compilation.h"
#include "message_transport.h"
#include "platform/heap_reuse.h"
#include "server.h"

namespace {

class DescriptorSource : public lsp::ByteSource {
 public:
  explicit DescriptorSource(int fd) : fd_(fd) {}
  std::size_t read(char* into, std::size_t size) override {
    for (;;) {
      ssize_t got = ::read(fd_, into, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) return 0;
    }
  }

 private:
  int fd_;
};

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

void printUsage() {
  std::printf(
      "Usage: zyn-lsp [--stdio]\n"
      "The language server for ZYN game sources: an editor starts it and speaks the Language Server\n"
      "Protocol with it over standard input and output.\n"
      "  --stdio     speak over standard input and output (the only way; editors pass it)\n"
      "  --help      this text\n"
      "  --version   the version\n");
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      printUsage();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("zyn-lsp %s\n", std::string(driver::kVersionText).c_str());
      return 0;
    }
    if (std::strcmp(argv[i], "--stdio") == 0) continue;  // what some clients pass; it is the only way
    std::fprintf(stderr, "zyn-lsp: unknown option %s\n", argv[i]);
    printUsage();
    return 1;
  }
  std::signal(SIGPIPE, SIG_IGN);
  platform::keepFreedMemoryForReuse();
  // The protocol owns standard output: it gets a descriptor of its own, and descriptor 1 goes to standard
  // error, so nothing else can ever write into the conversation.
  int protocol = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (protocol < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    std::perror("zyn-lsp: standard output");
    return 2;
  }
  bool wroteAll = true;
  lsp::Server server(
      [&](const std::string& json) { wroteAll = wroteAll && writeAll(protocol, lsp::frameMessage(json)); },
      lsp::compileRoot());
  DescriptorSource input(STDIN_FILENO);
  lsp::MessageReader reader(input);
  if (!server.serve(reader, [&] { return wroteAll; })) return 1;  // the editor has gone
  return server.exitCode();
}
