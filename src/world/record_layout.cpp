/*
 * Converts room, noun and creature records to and from a packed binary form with fixed field
 * positions. Each write function has a read function that takes the same fields in the same order
 * and widths; nothing in the data names a field, so a change to one side must be made to the other
 * as well. The offsets beside the writes count from the start of a record, and a str field takes
 * one byte more than its stated length: the 30-character name at 0 puts the next field at 31.
 */
#include "world/record_layout.h"

namespace world {

// A room takes 195 bytes: the last field starts at 179 and fills 16. Fields follow each other
// without padding, so 16-bit values also fall on odd offsets such as 163, and the struct cannot
// simply be copied over the bytes.
void writeRoomRecord(platform::LeWriter& out, const RoomRecord& r) {
  out.str(r.name, 30);                              //   0  str 30
  out.str(r.synonymVerb, 15);                       //  31  str 15
  out.str(r.synonymText, 80);                       //  47  str 80
  // The size of the array sets the number of bytes written, so another exit would move every later
  // field. An exit's index gives its place: index 4 (NE) lies at 128 + 4 * 2 = 136.
  for (std::int16_t exit : r.exits) out.i16(exit);  // 128  12 x int16
  out.i32(r.flagBits);                              // 152
  out.i32(r.pixBits);                               // 156
  out.i16(r.special);                               // 160
  // A constant zero that holds the place of an unused byte and keeps the key at 163; the reader
  // drops it.
  out.byte(0);                                      // 162  spare1
  out.i16(r.key);                                   // 163
  out.flag(r.lockedDoor);                           // 165
  out.i16(r.nounCount);                             // 166
  out.i16(r.points);                                // 168
  out.i16(r.light);                                 // 170
  out.flag(r.gameEnd);                              // 172
  out.flag(r.gameWin);                              // 173
  out.flag(r.playerDead);                           // 174
  out.i16(r.initial);                               // 175
  out.i16(r.picture);                               // 177
  out.str(r.autoexec, 15);                          // 179  str 15
}

// A noun takes 282 bytes, the last two being the picture at 280.
void writeNounRecord(platform::LeWriter& out, const NounRecord& n) {
  out.str(n.name, 15);              //   0  str 15
  out.str(n.shortDescription, 80);  //  16  str 80
  out.str(n.adjective, 15);         //  97  str 15
  out.i16(n.initial);               // 113
  out.flag(n.plural);               // 115
  out.str(n.position, 30);          // 116  str 30
  // Three unused bytes, one here and two in the next write, keep hasSynonyms at 150. No NounRecord
  // field supplies them, so whatever a file held there is lost when a record is read and written
  // again.
  out.byte(0);                      // 147  spare1
  out.i16(0);                       // 148  spare2
  out.flag(n.hasSynonyms);          // 150
  out.str(n.synonyms, 80);          // 151  str 80
  out.str(n.relatedName, 15);       // 232  str 15
  out.i16(n.location);              // 248
  out.i16(n.weight);                // 250
  out.i16(n.size);                  // 252
  out.i16(n.key);                   // 254
  // From here to canShoot, 17 flags fill the bytes 256 to 272 one after another. Their order is
  // repeated in the list in readNounRecord.
  out.flag(n.pushable);             // 256
  out.flag(n.pullable);             // 257
  out.flag(n.turnable);             // 258
  out.flag(n.playable);             // 259
  out.flag(n.readable);             // 260
  out.flag(n.isOn);                 // 261
  out.flag(n.closable);             // 262
  out.flag(n.isOpen);               // 263
  out.flag(n.lockable);             // 264
  out.flag(n.locked);               // 265
  out.flag(n.edible);               // 266
  out.flag(n.wearable);             // 267
  out.flag(n.drinkable);            // 268
  out.flag(n.poisonous);            // 269
  out.flag(n.movable);              // 270
  out.flag(n.light);                // 271
  out.flag(n.canShoot);             // 272
  out.i16(n.shots);                 // 273
  out.i16(n.points);                // 275
  out.i16(n.nounCount);             // 277
  out.flag(n.gameWin);              // 279
  out.i16(n.picture);               // 280
}

// A creature takes 218 bytes. It begins like a noun up to the initial value at 113, then differs:
// hasSynonyms follows at 115, where a noun has its plural flag.
void writeCreatureRecord(platform::LeWriter& out, const CreatureRecord& c) {
  out.str(c.name, 15);              //   0  str 15
  out.str(c.shortDescription, 80);  //  16  str 80
  out.str(c.adjective, 15);         //  97  str 15
  out.i16(c.initial);               // 113
  out.flag(c.hasSynonyms);          // 115
  out.str(c.synonyms, 80);          // 116  str 80
  out.flag(c.groupMember);          // 197
  out.i16(c.location);              // 198
  out.i16(c.weapon);                // 200
  out.flag(c.hostile);              // 202
  out.i16(c.points);                // 203
  out.i16(c.nounCount);             // 205
  out.i16(0);                       // 207  spare1
  out.i16(c.threshold);             // 209
  out.i16(c.timeThreshold);         // 211
  out.i16(0);                       // 213  spare2
  // A single byte, unlike the 16-bit numbers around it, which is why the picture starts at 216 and
  // not at 217.
  out.byte(c.gender);               // 215
  out.i16(c.picture);               // 216
}

// One statement for each read keeps the order fixed, since every call takes the next bytes of the
// input.
RoomRecord readRoomRecord(platform::LeReader& in) {
  RoomRecord r;
  r.name = in.str(30);
  r.synonymVerb = in.str(15);
  r.synonymText = in.str(80);
  for (std::int16_t& exit : r.exits) exit = in.i16();
  r.flagBits = in.i32();
  r.pixBits = in.i32();
  r.special = in.i16();
  // The result is dropped, but the call is needed to step over the spare byte; without it the key
  // and everything after it would be read one byte too early.
  in.byte();
  r.key = in.i16();
  r.lockedDoor = in.flag();
  r.nounCount = in.i16();
  r.points = in.i16();
  r.light = in.i16();
  r.gameEnd = in.flag();
  r.gameWin = in.flag();
  r.playerDead = in.flag();
  r.initial = in.i16();
  r.picture = in.i16();
  r.autoexec = in.str(15);
  return r;
}

NounRecord readNounRecord(platform::LeReader& in) {
  NounRecord n;
  n.name = in.str(15);
  n.shortDescription = in.str(80);
  n.adjective = in.str(15);
  n.initial = in.i16();
  n.plural = in.flag();
  n.position = in.str(30);
  in.byte();
  in.i16();
  n.hasSynonyms = in.flag();
  n.synonyms = in.str(80);
  n.relatedName = in.str(15);
  n.location = in.i16();
  n.weight = in.i16();
  n.size = in.i16();
  n.key = in.i16();
  // The pointers stand in the order in which writeNounRecord writes the flags. As all of them are
  // bool, two swapped entries would still compile and would silently exchange their values.
  for (bool* field : {&n.pushable, &n.pullable, &n.turnable, &n.playable, &n.readable, &n.isOn, &n.closable,
                      &n.isOpen, &n.lockable, &n.locked, &n.edible, &n.wearable, &n.drinkable, &n.poisonous,
                      &n.movable, &n.light, &n.canShoot}) {
    *field = in.flag();
  }
  n.shots = in.i16();
  n.points = in.i16();
  n.nounCount = in.i16();
  n.gameWin = in.flag();
  n.picture = in.i16();
  return n;
}

CreatureRecord readCreatureRecord(platform::LeReader& in) {
  CreatureRecord c;
  c.name = in.str(15);
  c.shortDescription = in.str(80);
  c.adjective = in.str(15);
  c.initial = in.i16();
  c.hasSynonyms = in.flag();
  c.synonyms = in.str(80);
  c.groupMember = in.flag();
  c.location = in.i16();
  c.weapon = in.i16();
  c.hostile = in.flag();
  c.points = in.i16();
  c.nounCount = in.i16();
  // Steps over the two spare bytes at 207 so that threshold is read from 209; the second skip
  // below does the same at 213 for gender.
  in.i16();
  c.threshold = in.i16();
  c.timeThreshold = in.i16();
  in.i16();
  c.gender = in.byte();
  c.picture = in.i16();
  return c;
}

}  // namespace world
