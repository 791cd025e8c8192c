// The framing of the language server protocol: each message is a header block ("Content-Length: N", other
// header lines ignored, an empty line) and N bytes of JSON. Editors talk to the server through it on
// standard input and output.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lsp {

// A byte source: fills up to `size` bytes and returns how many, 0 at the end of the input.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t read(char* into, std::size_t size) = 0;
};

// Reads framed messages from a byte source, buffering what has been read ahead.
class MessageReader {
 public:
  explicit MessageReader(ByteSource& source) : source_(source) {}

  enum class Status { kMessage, kEnd, kBadHeader };
  struct Result {
    Status status;
    std::string body;  // the JSON text of a message; for a bad header, the header lines read
  };

  // The next message. A header block without a usable Content-Length is skipped whole and reported as
  // kBadHeader, so one broken message does not end the conversation. A body cut off by the end of the
  // input is kEnd.
  Result next();

  // Messages larger than this are refused as bad headers: the server would otherwise allocate whatever
  // a stray header asks for.
  static constexpr std::size_t kMaxBody = 64u << 20;

 private:
  bool fill();
  std::optional<std::string> headerLine();

  ByteSource& source_;
  std::string buffer_;
  std::size_t pos_ = 0;
};

// The framed form of a JSON text, ready to be written.
std::string frameMessage(std::string_view json);

}  // namespace lsp
