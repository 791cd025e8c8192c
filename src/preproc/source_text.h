// A game source file as the first stage holds it: read whole by the first pass that opens it and kept for
// the passes after, which take their lines from here instead of reading the file again, with the place of
// every line found once. A Ctrl-Z ends the file where it stands; lines end with CR LF or LF. Sixteen bytes
// past the end of every line can be read, whatever they hold, so that a scan may go sixteen at a time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/whole_file.h"

namespace preproc {

// What the classifier found for a line, so that a later pass need not look at the line again. Four
// bytes, as every line of the game has one; all zero until a pass notes the line.
struct LineNote {
  std::uint8_t kind : 6;
  std::uint8_t known : 1;
  std::uint8_t setsRestIsBlank : 1;  // the line has a first word, and restIsBlank tells what follows it
  std::uint8_t scanPos;              // lines are at most 255 characters
  // The line's first word is no keyword that pass 1 or pass 2 acts on: both pass over it (it need not be
  // known).
  std::uint16_t passedOver : 1;
  std::uint16_t restIsBlank : 1;
  // For a block's header, how many lines on its END_ line stands, once a pass has found it (0 before, or
  // for a block too long to note): a later pass passes over the block to it in one step.
  std::uint16_t blockLines : 14;
};
inline constexpr std::int32_t kMostNotedBlockLines = (1 << 14) - 1;

class SourceText {
 public:
  // The file at an operating-system path; nothing when it cannot be opened or is a directory.
  static std::optional<SourceText> read(const std::string& path);
  // A text held in memory for that file, read as the file would be.
  static SourceText over(const std::string& path, std::string_view text);

  const std::string& path() const { return path_; }
  std::size_t lineCount() const { return lineStartCount_ - 1; }
  // Line i (from 0) as it stands, without its line end: a CR before its LF is not part of it, and a last
  // line without an LF keeps every byte up to the end (or the Ctrl-Z).
  std::string_view line(std::size_t i) const {
    const std::uint32_t begin = lineStarts_[i];
    std::uint32_t end = lineStarts_[i + 1];
    if (end > begin && bytes_[end - 1] == '\n') {
      --end;
      if (end > begin && bytes_[end - 1] == '\r') --end;
    }
    return bytes_.substr(begin, end - begin);
  }
  // line(i) cut to at most `most` characters, for a line before the last, which ends with its LF.
  std::string_view lineBeforeLast(std::size_t i, std::size_t most) const {
    const std::uint32_t begin = lineStarts_[i];
    std::uint32_t end = lineStarts_[i + 1] - 1;
    if (end > begin && bytes_[end - 1] == '\r') --end;
    return {bytes_.data() + begin, std::min<std::size_t>(end - begin, most)};
  }
  // The byte line i begins with: its CR or LF when it is empty.
  unsigned char firstByte(std::size_t i) const {
    const std::uint32_t begin = lineStarts_[i];
    return begin < lineStarts_[i + 1] ? static_cast<unsigned char>(bytes_[begin]) : 0;
  }
  // Where line i begins in bytes(), and where the next one does (its line end included).
  std::uint32_t lineStart(std::size_t i) const { return lineStarts_[i]; }
  const std::uint32_t* lineStarts() const { return lineStarts_.get(); }
  std::string_view bytes() const { return bytes_; }

  // Reading stopped with an error after the text: its lines end at the last LF read, and the bytes after
  // that (the tail, maybe empty) are where the read failed.
  bool readFailed() const { return readFailed_; }
  std::string_view tail() const { return bytes_.substr(lineStarts_[lineStartCount_ - 1]); }

  // A byte above 127 stands in the text; looked for once, when first asked.
  bool holdsHighBytes() const;

  std::vector<LineNote>& notes() { return notes_; }
  void forgetNotes();

 private:
  SourceText(std::string path, std::string_view bytes, bool readFailed);

  std::string path_;
  platform::WholeFile file_;  // the bytes
  std::string_view bytes_;
  bool readFailed_ = false;
  // lineCount() + 1 entries: where each line begins, then where the last one ends.
  std::unique_ptr<std::uint32_t[]> lineStarts_;
  std::size_t lineStartCount_ = 0;
  std::vector<LineNote> notes_;  // one per line
  mutable std::int8_t highBytes_ = -1;
};

}  // namespace preproc
