/*
 * Cuts a byte stream into messages and frames outgoing ones. next() collects header lines through
 * headerLine() until an empty one, then takes the body by its length; both call fill() when the
 * buffer runs short. buffer_ holds the bytes read ahead and pos_ the first one not yet used, so
 * what follows a body stays there for the next call.
 */
#include "message_transport.h"

#include <cctype>
#include <charconv>

namespace lsp {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kMaxHeaderLine = 8 * 1024;

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

// The value has to be a whole decimal number: `content-length: 42 ` gives 42, while `42x`, `-1`,
// an empty value or one too large for size_t gives nothing.
std::optional<std::size_t> contentLength(std::string_view line) {
  constexpr std::string_view kName = "Content-Length:";
  if (!startsWithIgnoringCase(line, kName)) return std::nullopt;
  std::string_view value = line.substr(kName.size());
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  std::size_t length = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
  if (error != std::errc() || end != value.data() + value.size() || value.empty()) return std::nullopt;
  return length;
}

}  // namespace

bool MessageReader::fill() {
  if (pos_ > 0 && pos_ == buffer_.size()) {
    buffer_.clear();
    pos_ = 0;
  }
  std::size_t old = buffer_.size();
  // The buffer grows by a full chunk for the read and is then cut back to the bytes that came, so
  // no filler is ever taken for input.
  buffer_.resize(old + kChunk);
  std::size_t got = source_.read(buffer_.data() + old, kChunk);
  buffer_.resize(old + got);
  return got > 0;
}

// One header line without its line end (CR LF, or a bare LF from a lenient client); nothing at the end of
// the input. An over-long line is returned cut, and then fails as a header.
std::optional<std::string> MessageReader::headerLine() {
  for (;;) {
    std::size_t end = buffer_.find('\n', pos_);
    if (end != std::string::npos) {
      std::string line = buffer_.substr(pos_, end - pos_);
      pos_ = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (buffer_.size() - pos_ > kMaxHeaderLine) {
      std::string line = buffer_.substr(pos_);
      pos_ = buffer_.size();
      return line;
    }
    if (!fill()) return std::nullopt;
  }
}

MessageReader::Result MessageReader::next() {
  std::optional<std::size_t> length;
  std::string headers;
  bool sawLine = false;
  for (;;) {
    std::optional<std::string> line = headerLine();
    if (!line) return {Status::kEnd, {}};
    if (line->empty()) {
      if (!sawLine) continue;  // blank lines between messages
      break;
    }
    sawLine = true;
    // The cap bounds the text kept for the report only; further lines are still read and checked
    // for a length.
    if (headers.size() < kMaxHeaderLine) headers += *line + "\n";
    // A later usable length replaces an earlier one; an unusable one leaves it standing.
    if (auto n = contentLength(*line)) length = n;
  }
  if (!length || *length > kMaxBody) return {Status::kBadHeader, headers};
  while (buffer_.size() - pos_ < *length) {
    if (!fill()) return {Status::kEnd, {}};
  }
  std::string body = buffer_.substr(pos_, *length);
  pos_ += *length;
  if (pos_ > kChunk) {  // keep the buffer from growing with every message read
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  return {Status::kMessage, std::move(body)};
}

std::string frameMessage(std::string_view json) {
  // size() counts bytes, as the header requires, not characters.
  std::string framed = "Content-Length: " + std::to_string(json.size()) + "\r\n\r\n";
  framed += json;
  return framed;
}

}  // namespace lsp
