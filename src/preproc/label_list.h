// The labels of a game as data once the first stage is done with its tables: each with its kind, number
// and where it is defined, for --labels and for the checks that look at how labels are used.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "preproc/label_table.h"
#include "preproc/line_classifier.h"

namespace preproc {

struct LabelDefinition {
  std::string name;       // upper case, without its delimiters: the name the compiler matches
  std::string_view kind;  // a lower-case word: room, noun, message, flag, picture...
  std::int16_t number = 0;
  std::string file;  // as the author opens it
  std::int32_t line = 0;
  bool referenced = false;  // some line of pass 3 used it
};

// The kind word of a label defined by a line of that kind (a definition or a list's header).
std::string_view labelKindName(LineKind kind);

// Every label in definition order.
std::vector<LabelDefinition> listLabels(const LabelTable& table);

// The list as tab-separated text: a header line "label, kind, number, file, line", then one row a label.
std::string labelsAsTsv(const std::vector<LabelDefinition>& labels);

}  // namespace preproc
