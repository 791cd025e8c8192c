// The byte layouts of the room, noun and creature records as the game run-time reads them from .DA2, .DA3
// and .DA4: one writer per record for the final files and one reader per record for the inspector.
#pragma once

#include <cstddef>

#include "platform/le_reader.h"
#include "platform/le_writer.h"
#include "world/world_tables.h"

namespace world {

inline constexpr std::size_t kRoomRecordSize = 195;
inline constexpr std::size_t kNounRecordSize = 282;
inline constexpr std::size_t kCreatureRecordSize = 218;

void writeRoomRecord(platform::LeWriter& out, const RoomRecord& r);
void writeNounRecord(platform::LeWriter& out, const NounRecord& n);
void writeCreatureRecord(platform::LeWriter& out, const CreatureRecord& c);

// Each reads one whole record; the spare fields are skipped.
RoomRecord readRoomRecord(platform::LeReader& in);
NounRecord readNounRecord(platform::LeReader& in);
CreatureRecord readCreatureRecord(platform::LeReader& in);

}  // namespace world
