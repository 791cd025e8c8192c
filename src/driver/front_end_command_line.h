// The first stage's command line: the game name, an optional second name that nothing uses, and /O, which
// skips the three passes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "preproc/front_end.h"

namespace driver {

// Sets the settings and the default delimiters; the usage blocks and "Too many filenames specified" end the
// program with exit code 1.
void readFrontEndCommandLine(platform::Console& console, const std::vector<std::string>& args,
                             preproc::FrontEnd& front);

// A game name in DOS form: the directory part as written, the last component cut to eight characters of
// name and three of extension and upper-cased, with defaultExtension added when it has none.
std::string normaliseDosName(std::string_view parameter, std::string_view defaultExtension);

}  // namespace driver
