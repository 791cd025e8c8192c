// zyndump's command line: the options, the game read back and the output chosen, apart from the process
// around it, so that a test can run the inspector in-process on many games at little cost.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zyndump {

// args: the parameters without the program name. Writes the chosen output to `out` and the usage text or
// the one line naming a bad game file to `errors`; returns the exit code.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors);

}  // namespace zyndump
