/*
 * Makes a list of the labels that can outlive the label table, and prints such a list as
 * tab-separated text. listLabels strips the delimiters from each name and turns kind and file
 * indexes into text; labelsAsTsv needs only the finished list.
 */
#include "preproc/label_list.h"

namespace preproc {
namespace {

// Any delimiter that #OPTIONS may choose closes a label; the characters of names do not.
bool isClosing(char c) {
  // Only upper-case letters count as part of a name here. The cast keeps bytes above 127 in names
  // even where char is signed.
  const bool word = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                    static_cast<unsigned char>(c) > 127;
  return !word && c > ' ';
}

}  // namespace

// The names are string literals, so the returned view stays valid after the table is gone.
std::string_view labelKindName(LineKind kind) {
  switch (kind) {
    case LineKind::kRoom:
      return "room";
    case LineKind::kNoun:
      return "noun";
    case LineKind::kCreature:
      return "creature";
    case LineKind::kMessage:
      return "message";
    case LineKind::kFlag:
      return "flag";
    case LineKind::kCounter:
      return "counter";
    case LineKind::kVariable:
      return "variable";
    case LineKind::kQuestion:
      return "question";
    case LineKind::kPictures:
      return "picture";
    case LineKind::kRoomPix:
      return "pix";
    case LineKind::kSounds:
      return "sound";
    case LineKind::kFonts:
      return "font";
    case LineKind::kFlagNouns:
      return "flagnoun";
    case LineKind::kStrings:
      return "string";
    case LineKind::kSubroutines:
      return "subroutine";
    default:
      return "other";
  }
}

std::vector<LabelDefinition> listLabels(const LabelTable& table) {
  std::vector<LabelDefinition> labels;
  labels.reserve(static_cast<std::size_t>(table.labelCount));
  // Labels are numbered from 1, so entry 0 is passed over.
  for (int i = 1; i <= table.labelCount; ++i) {
    const LabelEntry& entry = table.labels[static_cast<std::size_t>(i)];
    std::string_view name = labelName(table, i);
    // Without its delimiters; a name cut before its closing delimiter keeps all it has.
    if (!name.empty()) name.remove_prefix(1);
    // Tested again because a one-character name is empty by now, and back() needs a character.
    if (!name.empty() && isClosing(name.back())) name.remove_suffix(1);
    // The name is copied into a string of its own, and a file index outside the table gives an
    // empty file name.
    labels.push_back({std::string(name), labelKindName(static_cast<LineKind>(entry.kind)), entry.number,
                      entry.file < table.files.size() ? table.files[entry.file] : std::string(), entry.line,
                      entry.referenced});
  }
  return labels;
}

// An empty list still gives the heading line; whether a label was referenced is not written.
std::string labelsAsTsv(const std::vector<LabelDefinition>& labels) {
  std::string text = "label\tkind\tnumber\tfile\tline\n";
  for (const LabelDefinition& label : labels) {
    text += label.name;
    text += '\t';
    text += label.kind;
    text += '\t';
    text += std::to_string(label.number);
    text += '\t';
    text += label.file;
    text += '\t';
    text += std::to_string(label.line);
    text += '\n';
  }
  return text;
}

}  // namespace preproc
