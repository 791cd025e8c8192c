/*
 * Converts room, noun and creature records to and from their fixed-size byte form. Fields follow
 * each other without padding, and nothing in the bytes marks where one begins, so each reader must
 * take the same fields, with the same widths, in the same order as its writer. A change to one
 * side needs the same change on the other, and in the record's size constant. No record holds its
 * own object number, so the caller has to know which slot it belongs to.
 */
#include "world/record_layout.h"

namespace world {

// The offsets show the widths: a string of N characters takes N + 1 bytes, an int16 two, a flag or
// byte one. The name of 30 therefore ends at 31, and autoexec at 179 + 16 = 195, which is
// kRoomRecordSize.
void writeRoomRecord(platform::LeWriter& out, const RoomRecord& r) {
  platform::LeFields f(out, kRoomRecordSize);
  f.str<30>(r.name);                              //   0  str 30
  f.str<15>(r.synonymVerb);                       //  31  str 15
  f.str<80>(r.synonymText);                       //  47  str 80
  // Twelve exits of two bytes fill 128 to 151; another kExitCount would move every field after
  // them.
  for (std::int16_t exit : r.exits) f.i16(exit);  // 128  12 x int16
  f.i32(r.flagBits);                              // 152
  f.i32(r.pixBits);                               // 156
  f.i16(r.special);                               // 160
  // Spare bytes have no member in the record, but must be written to keep the key at 163.
  f.byte(0);                                      // 162  spare1
  f.i16(r.key);                                   // 163
  f.flag(r.lockedDoor);                           // 165
  f.i16(r.nounCount);                             // 166
  f.i16(r.points);                                // 168
  f.i16(r.light);                                 // 170
  f.flag(r.gameEnd);                              // 172
  f.flag(r.gameWin);                              // 173
  f.flag(r.playerDead);                           // 174
  f.i16(r.initial);                               // 175
  f.i16(r.picture);                               // 177
  f.str<15>(r.autoexec);                          // 179  str 15
}

// Numbers may start at odd offsets, as initial does at 113, so the struct cannot simply be copied
// to the file as a block. The last field, picture, ends at 280 + 2 = 282, the noun record's size.
void writeNounRecord(platform::LeWriter& out, const NounRecord& n) {
  platform::LeFields f(out, kNounRecordSize);
  f.str<15>(n.name);              //   0  str 15
  f.str<80>(n.shortDescription);  //  16  str 80
  f.str<15>(n.adjective);         //  97  str 15
  f.i16(n.initial);               // 113
  f.flag(n.plural);               // 115
  f.str<30>(n.position);          // 116  str 30
  f.byte(0);                      // 147  spare1
  f.i16(0);                       // 148  spare2
  f.flag(n.hasSynonyms);          // 150
  f.str<80>(n.synonyms);          // 151  str 80
  f.str<15>(n.relatedName);       // 232  str 15
  f.i16(n.location);              // 248
  f.i16(n.weight);                // 250
  f.i16(n.size);                  // 252
  f.i16(n.key);                   // 254
  // Seventeen flags of one byte each run from here to 272; readNounRecord takes them back in one
  // loop that relies on this order.
  f.flag(n.pushable);             // 256
  f.flag(n.pullable);             // 257
  f.flag(n.turnable);             // 258
  f.flag(n.playable);             // 259
  f.flag(n.readable);             // 260
  f.flag(n.isOn);                 // 261
  f.flag(n.closable);             // 262
  f.flag(n.isOpen);               // 263
  f.flag(n.lockable);             // 264
  f.flag(n.locked);               // 265
  f.flag(n.edible);               // 266
  f.flag(n.wearable);             // 267
  f.flag(n.drinkable);            // 268
  f.flag(n.poisonous);            // 269
  f.flag(n.movable);              // 270
  f.flag(n.light);                // 271
  f.flag(n.canShoot);             // 272
  f.i16(n.shots);                 // 273
  f.i16(n.points);                // 275
  f.i16(n.nounCount);             // 277
  f.flag(n.gameWin);              // 279
  f.i16(n.picture);               // 280
}

// Shares its first four fields with the noun record, then departs from it at 115, where a noun has
// its plural flag. It ends at 216 + 2 = 218.
void writeCreatureRecord(platform::LeWriter& out, const CreatureRecord& c) {
  platform::LeFields f(out, kCreatureRecordSize);
  f.str<15>(c.name);              //   0  str 15
  f.str<80>(c.shortDescription);  //  16  str 80
  f.str<15>(c.adjective);         //  97  str 15
  f.i16(c.initial);               // 113
  f.flag(c.hasSynonyms);          // 115
  f.str<80>(c.synonyms);          // 116  str 80
  f.flag(c.groupMember);          // 197
  f.i16(c.location);              // 198
  f.i16(c.weapon);                // 200
  f.flag(c.hostile);              // 202
  f.i16(c.points);                // 203
  f.i16(c.nounCount);             // 205
  f.i16(0);                       // 207  spare1
  f.i16(c.threshold);             // 209
  f.i16(c.timeThreshold);         // 211
  f.i16(0);                       // 213  spare2
  f.byte(c.gender);               // 215
  f.i16(c.picture);               // 216
}

// Every member is overwritten, so none of RoomRecord's defaults survive in the result.
RoomRecord readRoomRecord(platform::LeReader& in) {
  RoomRecord r;
  r.name = in.str(30);
  r.synonymVerb = in.str(15);
  r.synonymText = in.str(80);
  for (std::int16_t& exit : r.exits) exit = in.i16();
  r.flagBits = in.i32();
  r.pixBits = in.i32();
  r.special = in.i16();
  // Reads the spare byte at 162 and drops it; without this the key and all later fields would come
  // out one byte off.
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
  // The two spares at 147 and 148, three bytes together, are read only to reach hasSynonyms at
  // 150.
  in.byte();
  in.i16();
  n.hasSynonyms = in.flag();
  n.synonyms = in.str(80);
  n.relatedName = in.str(15);
  n.location = in.i16();
  n.weight = in.i16();
  n.size = in.i16();
  n.key = in.i16();
  // The list must keep the writer's order, pushable at 256 to canShoot at 272: swapping two names
  // would exchange their values with no error. The noun's gameWin is not among them, as it lies
  // apart at 279.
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
  // Steps over the spare at 207; the second one, at 213, is skipped the same way before gender.
  in.i16();
  c.threshold = in.i16();
  // Must stay signed, as an unset timeThreshold is -1.
  c.timeThreshold = in.i16();
  in.i16();
  c.gender = in.byte();
  c.picture = in.i16();
  return c;
}

}  // namespace world
