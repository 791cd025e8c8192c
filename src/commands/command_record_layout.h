// The 68-byte command record of .DA5 as the game run-time reads it: a writer for the final files and a
// reader for the inspector.
#pragma once

#include <cstddef>

#include "commands/command_store.h"
#include "platform/le_reader.h"
#include "platform/le_writer.h"

namespace commands {

inline constexpr std::size_t kCommandRecordSize = 68;

void writeCommandRecord(platform::LeWriter& out, const CommandRecord& record);
CommandRecord readCommandRecord(platform::LeReader& in);

}  // namespace commands
