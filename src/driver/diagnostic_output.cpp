/*
 * Turns diagnostics into text in two forms, lines in the manner of gcc and one JSON object to a
 * line, and words the counts for a summary. The functions return strings and keep no state between
 * calls. Both forms follow the order of the list, and a related place stays with its diagnostic,
 * as a note line in the first form and a nested object in the second.
 */
#include "driver/diagnostic_output.h"

#include <cstdint>

namespace driver {
namespace {

std::string position(const platform::Location& at) {
  if (at.file.empty()) return "zynforge:";
  if (at.line < 1) return at.file + ":";
  return at.file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ":";
}

// Lints pass as warnings here; asGccLines adds the [lint:code] tag that tells them apart, while
// the JSON form keeps their own severity name.
std::string_view gccSeverity(platform::Severity severity) {
  return severity == platform::Severity::Lint ? "warning" : platform::severityName(severity);
}

// The length of the UTF-8 sequence at `i`, or 0 when the bytes there are not one.
std::size_t utf8Length(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                       : lead >= 0xE0                ? 3
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                                                     : 0;
  // A sequence cut off by the end of the text counts as none, which also keeps the loop below
  // within the text.
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// A JSON string. Game text is often not UTF-8 (the run-time's code page): a byte that starts no UTF-8
// sequence stands for the character of that number, so the line stays valid and readable.
void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed: without the cast a byte such as 0x82 could be negative, pass for a
    // control character and index kHex out of range.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (std::size_t length = utf8Length(text, i)) {
      out += text.substr(i, length);
      // The loop's own step adds the last byte: for a two-byte sequence i moves by 1 here and by 1
      // there.
      i += length - 1;
    } else {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  out += '"';
}

// Begins with a comma, so an object's first field is written by hand. The name goes in as it is
// and must need no escaping.
void appendField(std::string& out, std::string_view name, std::string_view value) {
  out += ",\"";
  out += name;
  out += "\":";
  appendJsonString(out, value);
}

void appendField(std::string& out, std::string_view name, std::int32_t value) {
  out += ",\"";
  out += name;
  out += "\":";
  out += std::to_string(value);
}

}  // namespace

std::string asGccLines(const std::vector<platform::Diagnostic>& diagnostics) {
  std::string out;
  for (const platform::Diagnostic& d : diagnostics) {
    out += position(d.at);
    out += ' ';
    out += gccSeverity(d.severity);
    out += ": ";
    out += d.message;
    if (!d.subject.empty()) {
      out += " [";
      out += d.subject;
      out += ']';
    }
    if (d.severity == platform::Severity::Lint) {
      out += " [lint:";
      out += d.code;
      out += ']';
    }
    out += '\n';
    if (d.related) {
      out += position(*d.related);
      out += " note: ";
      out += d.relatedMessage;
      out += '\n';
    }
  }
  return out;
}

std::string asJsonLines(const std::vector<platform::Diagnostic>& diagnostics) {
  std::string out;
  for (const platform::Diagnostic& d : diagnostics) {
    out += "{\"file\":";
    appendJsonString(out, d.at.file);
    appendField(out, "line", d.at.line);
    appendField(out, "column", d.at.column);
    appendField(out, "severity", platform::severityName(d.severity));
    appendField(out, "code", d.code);
    appendField(out, "message", d.message);
    appendField(out, "subject", d.subject);
    appendField(out, "source", d.sourceLine);
    // The one optional field; subject and source are written even when empty.
    if (d.related) {
      out += ",\"related\":{\"file\":";
      appendJsonString(out, d.related->file);
      appendField(out, "line", d.related->line);
      appendField(out, "column", d.related->column);
      appendField(out, "message", d.relatedMessage);
      out += '}';
    }
    out += "}\n";
  }
  return out;
}

namespace {

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string countedWords(std::size_t warnings, int dropped) {
  std::string words = counted(warnings, "warning", "warnings");
  // With no dropped commands the words end at the warnings; otherwise even zero warnings are
  // named, as in "0 warnings, 1 command dropped". The test also keeps a negative count from the
  // cast.
  if (dropped > 0)
    words += ", " + counted(static_cast<std::size_t>(dropped), "command dropped", "commands dropped");
  return words;
}

}  // namespace driver
