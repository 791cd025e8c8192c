// Placeholder for the .CMD reader until it is built.
#include "commands/cmd_reader.h"

namespace commands {
void compileCommandFile(platform::Console&, const platform::GameFileNames&, CommandStore&,
                        vocab::ParserState&, const world::WorldTables&, const world::SourceLists&) {}
}  // namespace commands
