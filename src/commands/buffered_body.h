// The body lines of a command as they lie in the .CMD reader's buffer, compiled in one pass over the bytes.
// Nearly every line of the file is a token with its numbers, shorter than 32 characters: such a line is
// looked at in two reads of sixteen bytes, which give its end, its token word and every digit and word
// character in it at once, and it is counted on the progress display with the others after the pass.
#pragma once

#include <cstddef>
#include <string_view>

#include "commands/command_store.h"

namespace commands {

struct BufferedBody {
  std::size_t consumed = 0;  // the bytes of the lines taken, with their line ends
  std::size_t lines = 0;     // the lines taken, the END_ line among them
  bool ended = false;        // the last line taken was the body's END_ line
  std::string_view endLine;  // that line as it lies in the bytes, without its line end
};

// Compiles the body lines at the start of `bytes` (of which platform::LineReader::kReadablePast bytes past
// the end may be read) as the .CMD reader compiles them one by one, and stops after the END_ line or before
// the first line it leaves to the reader: one that may be the file's last, one of 32 or more characters,
// one that begins with anything but a word character or a comment mark, REDIRECTTO, a word that is no
// token, NOT before anything but a token, and a token that would be refused (it does not fit the pool, or
// PRINTMESSAGE 0). So it never writes to the console.
BufferedBody compileBufferedBody(std::string_view bytes, CommandStore& store);

}  // namespace commands
