// What the arguments of a token stand for, where the token's meaning makes it plain: a flag, counter,
// variable, message, question, sound or subroutine number, or a room, noun or creature. The inspector uses it
// to put the author's labels beside the numbers of decompiled commands.
#pragma once

#include <cstddef>
#include <string_view>

#include "label_names.h"

namespace zyndump {

// The kind of label that argument `index` (from 0) of `token` names, in the words of zynforge's label list
// ("flag", "variable", ...), "object" for a room, noun or creature, or "" for a plain value or a kind the
// inspector does not know.
std::string_view argumentKind(int token, int index);

// The label of argument `index` of `token`, which holds `value`, or "" when its kind or label is unknown.
std::string_view argumentLabel(const LabelNames& labels, int token, std::size_t index, int value);

}  // namespace zyndump
