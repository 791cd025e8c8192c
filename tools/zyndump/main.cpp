// zyndump: shows a finished game as text, as JSON, as a map or as an HTML page, and prints the language
// tables.
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"

int main(int argc, char** argv) {
  return zyndump::runCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
