#include "commands/command_record_layout.h"

namespace commands {

void writeCommandRecord(platform::LeWriter& out, const CommandRecord& record) {
  out.i16(record.verbNumber);  //  0
  // The four words, each str 15 as the record keeps them: laid out in place, sixteen bytes each.
  char* words = out.place(4 * 16);
  record.verbWord.writeField(words);         //  2  str 15
  record.nounWord.writeField(words + 16);    // 18  str 15
  record.prepWord.writeField(words + 32);    // 34  str 15
  record.objectWord.writeField(words + 48);  // 50  str 15
  out.i16(record.dataStart);                 // 66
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
