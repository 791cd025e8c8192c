/*
 * Writes and reads the six fields of a command record in one fixed order, with nothing in the
 * bytes to mark a field, so both functions must change together. Sizes add up as 2 + 4 * 16 + 2 =
 * 68.
 */
#include "commands/command_record_layout.h"

namespace commands {

void writeCommandRecord(platform::LeWriter& out, const CommandRecord& record) {
  out.i16(record.verbNumber);      //  0
  out.str(record.verbWord, 15);    //  2  str 15
  out.str(record.nounWord, 15);    // 18  str 15
  out.str(record.prepWord, 15);    // 34  str 15
  out.str(record.objectWord, 15);  // 50  str 15
  out.i16(record.dataStart);       // 66
}

CommandRecord readCommandRecord(platform::LeReader& in) {
  CommandRecord record;
  record.verbNumber = in.i16();
  record.verbWord = in.str(15);
  record.nounWord = in.str(15);
  record.prepWord = in.str(15);
  record.objectWord = in.str(15);
  record.dataStart = in.i16();
  return record;
}

}  // namespace commands
