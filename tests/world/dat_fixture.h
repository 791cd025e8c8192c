// Reads a hand-written .DAT file into fresh world tables, with the game text file in a temporary directory
// and every console byte captured.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/program_exit.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"
#include "support/text_records.h"
#include "text/verb_table.h"
#include "world/dat_reader.h"

namespace testing_support {

struct DatFixture {
  TempDir dir;
  platform::ScriptedConsole console;
  platform::LineProgress progress{console};
  platform::OutputFile textFile{dir.file("G.D$$")};
  text::TextStore text;
  std::unique_ptr<world::WorldTables> tables = std::make_unique<world::WorldTables>();
  world::WorldTables& world = *tables;
  world::CheckLimits limits;

  DatFixture() {
    text.file = &textFile;
    world::allocateWorldTables(world);
    text::buildVerbTable(world.verbSynonyms);
  }

  // Reads the lines (CR LF after each) as the .DAT file; returns the exit code of a stop, or -1.
  int read(std::initializer_list<std::string_view> lines) { return readBytes(crlfLines(lines)); }
  // With lentBuffer the file is read through a buffer lent to the reader, which lets no line be read past
  // its end: every line then takes the ordinary way instead of being taken where it lies in the buffer.
  int readBytes(const std::string& bytes, bool lentBuffer = false) {
    dir.write("G.DAT", bytes);
    const auto lent = std::make_unique<char[]>(platform::LineReader::kBufferSize);
    auto dat = lentBuffer ? platform::LineReader::overText(dir.file("G.DAT"), bytes, false, lent.get())
                          : platform::LineReader::open(dir.file("G.DAT"));
    try {
      world::readDatFile(console, *dat, progress, text, world, limits);
    } catch (const platform::ProgramExit& exit) {
      return exit.code;
    }
    return -1;
  }
  // The console output without the progress counter (five backspaces and five columns per line read).
  std::string messages() const {
    std::string text = console.output;
    for (std::size_t at = text.find("\b\b\b\b\b"); at != std::string::npos;
         at = text.find("\b\b\b\b\b", at)) {
      text.erase(at, 10);
    }
    return text;
  }
  // The game text file as the reader left it (closed, with its trailer).
  std::string textFileBytes() const { return dir.read("G.D$$"); }
  std::string storedLine(std::size_t record) const {
    return testing_support::storedLine(textFileBytes(), record);
  }
};

}  // namespace testing_support
