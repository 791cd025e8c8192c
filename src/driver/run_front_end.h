// The first stage as the user sees it: banner, pause, command line, the three passes with their headings
// and statistics, and the report of names never referenced.
#pragma once

#include <string_view>
#include <vector>

#include "preproc/front_end.h"

namespace driver {

void runFrontEnd(preproc::FrontEnd& front, const std::vector<std::string>& args,
                 std::string_view versionText);

}  // namespace driver
