#include "driver/final_files.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

#include "commands/command_record_layout.h"
#include "driver/final_files_settings.h"
#include "platform/dos_files.h"
#include "platform/le_writer.h"
#include "text/text_utils.h"
#include "world/record_layout.h"

namespace driver {
namespace {

// A whole number of K, rounded half away from zero, right-aligned in five columns (wider when it must be).
std::string fiveColumns(double kilobytes) {
  char field[32];
  // std::round comes first because printf's own rounding usually takes an exact half to the even
  // neighbour: 2.5 would print as 2, here it prints as 3.
  std::snprintf(field, sizeof field, "%5.0f", std::round(kilobytes));
  return field;
}

// Advice only: the files are written whatever the estimate says.
void showDiskEstimate(platform::Console& console, platform::DiskSpace& disk, const FinalFileInputs& in) {
  // In bytes. The highest room number is multiplied as it stands, while nouns and creatures are
  // counted from their first number. With maxRoom 50 and nothing else this gives 170 * 50 + 11000
  // = 19500, and needed becomes (19500 + 500) / 1000 = 20.
  double estimate = 170.0 * in.world.maxRoom + 11000.0;
  if (in.commands.commandCount > 0) estimate += 140.0 * in.commands.commandCount;
  // Highest number less (first - 1) is the count of numbers in the range, gaps included; a highest
  // number equal to the first counts as one. The test keeps an empty range from lowering the
  // estimate.
  if (in.world.maxNoun >= world::kFirstNoun) estimate += 279.0 * (in.world.maxNoun - (world::kFirstNoun - 1));
  if (in.world.maxCreature >= world::kFirstCreature)
    estimate += 380.0 * (in.world.maxCreature - (world::kFirstCreature - 1));
  const double needed = (estimate + 500.0) / 1000.0;
  const double free = (disk.freeBytes() + 500.0) / 1000.0;

  console.clearScreen();
  console.write("About to begin writing Final Version Data Files.\n\n");
  console.write("Data files require approximately " + fiveColumns(needed) + " K bytes of disk space.\n");
  console.write("There are currently " + fiveColumns(free) + " K bytes free on your disk.\n\n");
  // Leaves a tenth of the free space as margin: with 100 K free, a need of 91 K brings the advice
  // and one of 89 K does not.
  if (0.9 * free < needed) console.write("You may wish to put in a fresh disk with lots of room.\n\n");
}

// Callers pass last - first + 1, which is zero or negative for an empty range. Cast straight to an
// unsigned size, a negative count would ask reserve for an enormous buffer.
std::size_t recordBytes(int records, std::size_t recordSize) {
  return records > 0 ? static_cast<std::size_t>(records) * recordSize : 0;
}

// Lists the file, then writes it whole under its temporary name; it becomes the game's file at the commit.
void writeGameFile(platform::Console& console, platform::StagedFiles& staged, const std::string& name,
                   std::string_view bytes) {
  console.write(" " + name + "\n");
  platform::OutputFile& file = staged.create(name);
  file.write(bytes);
  file.close();
}

// Each file is built whole in a buffer of its exact size and handed to the file without a copy.
platform::LeWriter roomFileBytes(const world::WorldTables& world) {
  platform::LeWriter out;
  // Capped at the table's last room, so the loop cannot ask for one beyond it. Numbers in between
  // get a record too, used or not, so a record's place follows from its number: room r stands r -
  // kFirstRoom records into the file.
  const int last = std::min<int>(world.maxRoom, world::kLastRoom);
  out.reserve(recordBytes(last - world::kFirstRoom + 1, world::kRoomRecordSize));
  for (int r = world::kFirstRoom; r <= last; ++r) world::writeRoomRecord(out, world.room(r));
  return out;
}

// Same scheme as the rooms. If the highest noun is below the first, the loop does not run and the
// file is staged empty.
platform::LeWriter nounFileBytes(const world::WorldTables& world) {
  platform::LeWriter out;
  const int last = std::min<int>(world.maxNoun, world::kLastNoun);
  out.reserve(recordBytes(last - world::kFirstNoun + 1, world::kNounRecordSize));
  for (int n = world::kFirstNoun; n <= last; ++n) world::writeNounRecord(out, world.noun(n));
  return out;
}

// Called only when maxCreature is above zero; without creatures no .DA4 is listed or staged.
platform::LeWriter creatureFileBytes(const world::WorldTables& world) {
  platform::LeWriter out;
  const int last = std::min<int>(world.maxCreature, world::kLastCreature);
  out.reserve(recordBytes(last - world::kFirstCreature + 1, world::kCreatureRecordSize));
  for (int c = world::kFirstCreature; c <= last; ++c) world::writeCreatureRecord(out, world.creature(c));
  return out;
}

// Commands are numbered from 1, so records[0] is left out: three commands write records[1] to
// records[3], and command i stands i - 1 records into the file.
platform::LeWriter commandFileBytes(const commands::CommandStore& store) {
  platform::LeWriter out;
  const int last = std::min<int>(store.commandCount, commands::kCommandSlots);
  out.reserve(recordBytes(last, commands::kCommandRecordSize));
  for (int i = 1; i <= last; ++i)
    commands::writeCommandRecord(out, store.records[static_cast<std::size_t>(i)]);
  return out;
}

// All 20000 cells, also those no command uses. On a little-endian machine the cells are the file's bytes
// as they stand.
void writeDataPool(platform::Console& console, platform::StagedFiles& staged, const std::string& name,
                   const commands::CommandStore& store) {
  if constexpr (std::endian::native == std::endian::little) {
    writeGameFile(console, staged, name,
                  std::string_view(reinterpret_cast<const char*>(&store.data[1]), 2 * commands::kDataCells));
  } else {
    platform::LeWriter out;
    out.reserve(2 * commands::kDataCells);
    out.i16s(&store.data[1], commands::kDataCells);
    writeGameFile(console, staged, name, out.view());
  }
}

}  // namespace

void writeFinalFiles(platform::Console& console, platform::DiskSpace& disk, platform::StagedFiles& staged,
                     const platform::GameFileNames& names, const FinalFileInputs& inputs) {
  showDiskEstimate(console, disk, inputs);
  console.write("Hit RETURN when ready to proceed ");
  console.readLine();

  console.clearScreen();
  console.write("Final version of the game disk MUST contain following files:\n\n ZYNPLAY.EXE\n");
  const std::string game = text::trimmedUpper(names.gameName);
  for (const char* extension : {".BAT", ".VOC", ".D$$"}) console.write(" " + game + extension + "\n");
  writeGameFile(console, staged, game + ".DA1", settingsFileText(inputs).view());
  writeGameFile(console, staged, game + ".DA2", roomFileBytes(inputs.world).view());
  writeGameFile(console, staged, game + ".DA3", nounFileBytes(inputs.world).view());
  if (inputs.world.maxCreature > 0) {
    writeGameFile(console, staged, game + ".DA4", creatureFileBytes(inputs.world).view());
  }
  if (inputs.commands.commandFilePresent) {
    writeGameFile(console, staged, game + ".DA5", commandFileBytes(inputs.commands).view());
    writeDataPool(console, staged, game + ".DA6", inputs.commands);
  }
  // The game text file and these records replace the previous game's files together, and only now: a
  // compile that stopped earlier left that game whole.
  staged.commitAll();

  console.write("\nAnd optionally these files:\n");
  console.write(" " + game + ".TTL -- a title file\n");
  console.write(" " + game + ".INS -- an instruction file\n\n");
  console.write("Successful Compile -- Erasing intermediary (.DAT, .CMD, and .MSG) files\n");
  platform::eraseIfPresent(names.datFileName);
  platform::eraseIfPresent(names.msgFileName);
  platform::eraseIfPresent(names.cmdFileName);
}

}  // namespace driver
