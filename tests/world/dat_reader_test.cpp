/*
 * Feeds small world source texts to the reader and compares the outcome with fixed values or with
 * a second reading of the same content. Every test builds fresh DatFixture objects, whose read()
 * takes a list of lines and readBytes() raw bytes, and then looks at the world records, the line
 * counter, the console messages or the bytes of the text file. A result of -1 means that reading
 * came to its end, and 1 that an object number outside its range broke it off. The earlier tests
 * pin top-level lines, room blocks and range checks; later ones require that a line taken in place
 * in the read buffer and one read in the ordinary way give the same result.
 */
#include "world/dat_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "world/dat_fixture.h"
#include "world/record_layout.h"

namespace world {
namespace {

using testing_support::DatFixture;

// The prompt that follows a warning. It ends in a carriage return without a line feed, so in the
// expected strings the next output is joined straight onto it.
const std::string kPrompt = "Press any key to continue, <Esc> to quit\r";

// Walks the top-level loop over lines that must do nothing, then one setting and one room, up to
// the end marker. The ignored lines still count as read: six of them, then STARTING_ROOM, the
// three lines of ROOM 4 and the marker make the 11 checked below. ROOM 6 stands after the marker,
// so maxRoom stays at 4.
TEST(DatReader, MainLoopSkipsCommentsBlanksAndUnknownKeywordsAndFinishes) {
  DatFixture f;
  f.text.recordCount = 3;  // the banner and two messages before
  EXPECT_EQ(-1, f.read({"; ROOM 9 is a comment", "! so is this", "", "    ", "*** ", "UNKNOWN 7",
                        "STARTING_ROOM 10", "ROOM 4", "Cellar", "END_ROOM", "end of file", "ROOM 6",
                        "never read", "END_ROOM"}));
  EXPECT_EQ(11, f.progress.lineCounter());  // 'end of file' stops once trimmed and upper-cased
  EXPECT_EQ(4, f.world.maxRoom);
  // "none" is the name of a room that no block has set. It shows that the words ROOM 9 behind the
  // semicolon were not taken as a room header.
  EXPECT_EQ("none", f.world.room(9).name);
  EXPECT_EQ("\n", f.messages());                     // the progress line is ended, nothing else is said
  EXPECT_EQ(10, f.world.settings.resurrectionRoom);  // follows the starting room
  // The reader lets go of the text file when it finishes, and its bytes are looked at only after
  // that.
  EXPECT_EQ(nullptr, f.text.file);
  std::string file = f.textFileBytes();
  // The count was set to 3 by hand, without any records being written for it. The bytes therefore
  // hold just the one record added at the end, while the counter goes from 3 to 4.
  ASSERT_EQ(1u, testing_support::recordCount(file));
  EXPECT_EQ("END OF FILE", testing_support::recordText(file, 0));
  EXPECT_EQ(4, f.text.recordCount);
}

// Pins where the end marker is recognised. It depends on the letter case of the line and on
// whether the line belongs to a text, so the test in the reader cannot be moved before or after
// upper-casing without changing one of these results.
TEST(DatReader, EndOfFileTestSeesTheLineAsItStands) {
  struct Case {
    std::initializer_list<std::string_view> lines;
    // Lines consumed, including the one that stops the reading. Where nothing stops it, this is
    // the number of lines given.
    int linesRead;
  };
  for (const auto& c : {Case{{"; END OF FILE", "ROOM 3", "x", "END_ROOM"}, 1},
                        {{"; end of file", "ROOM 3", "x", "END_ROOM"}, 4},
                        {{"ROOM 3", "x", "end_room end of file", "ROOM 5", "y", "END_ROOM"}, 3},
                        {{"HELP 2", "END OF FILE is text here", "END_HELP", "NO_DEBUG"}, 4},
                        {{"HELP 2", "text", "END_ END OF FILE", "NO_DEBUG"}, 3}}) {
    SCOPED_TRACE(*c.lines.begin());
    DatFixture f;
    f.read(c.lines);
    EXPECT_EQ(c.linesRead, f.progress.lineCounter());
  }
}

// Four rooms share out the property keywords, because several spellings set the same field and one
// room could not tell them apart. Room 5 comes first with few properties, room 7 has nearly all of
// them, and rooms 8 and 6 use other spellings for the score and the flags. Room 6 is given after
// room 8, which shows that maxRoom keeps the highest number and not the last one.
TEST(DatReader, RoomBlockWithEveryProperty) {
  DatFixture f;
  f.read({"ROOM 5",
          "   The Great Hall",
          "n 6",
          "SOUTH 4",
          "PIX 1 2",
          "END_ROOM",  //
          "ROOM 7",
          "Vault",
          "E 1",
          "WEST 2",
          "NE 3",
          "NORTHWEST 4",
          "SE 5",
          "SOUTHWEST 6",
          "U 7",
          "DOWN 8",
          "ENTER 9",
          "EXIT 1005",
          "NORTH -3",
          "; SOUTH 11",
          "SPECIAL 12",
          "KEY 301",
          "INITIAL 13",
          "PICTURE 14",
          "LOCKED_DOOR",
          "LIGHT 303",
          "SCORE 15",
          "AUTOEXEC start_up now",
          "AUTOEXEC",
          "FLAGS 2 2 16",
          "FLAGS 30 X 3",
          "PIX 15",
          "PIX 29",
          "KILLPLAYER",
          "GAME-END",
          "GAME-WON",
          "UNKNOWN 99",
          "END_ROOM",  //
          "ROOM 8",
          "Pantry",
          "POINTS 16",
          "PLAYER_DEAD yes",
          "GAME_WIN",
          "KILLPLAYER NOW",
          "GAME-WIN later",
          "END_ROOM",  //
          "ROOM 6",
          "Porch",
          "GAME_END",
          "GAME_WON",
          "END_ROOM"});

  EXPECT_EQ(8, f.world.maxRoom);
  const RoomRecord& hall = f.world.room(5);
  EXPECT_EQ("The Great Hall", hall.name);
  EXPECT_EQ(6, hall.exits[0]);
  EXPECT_EQ(4, hall.exits[1]);
  // PIX 1 2 adds 1 for picture 1 and 2 for picture 2, which gives 3.
  EXPECT_EQ(3, hall.pixBits);

  const RoomRecord& vault = f.world.room(7);
  EXPECT_EQ("Vault", vault.name);
  // The order is north, south, east, west, NE, NW, SE, SW, up, down, enter, exit, at indexes 0 to
  // 11. The 3 comes from "NORTH -3", whose minus sign is dropped. The 11 comes from "; SOUTH 11":
  // inside a room block a leading semicolon does not make the line a comment, unlike at the top
  // level.
  const std::array<std::int16_t, kExitCount> exits = {3, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1005};
  EXPECT_EQ(exits, vault.exits);
  EXPECT_EQ(12, vault.special);
  EXPECT_EQ(301, vault.key);
  EXPECT_EQ(13, vault.initial);
  EXPECT_EQ(14, vault.picture);
  EXPECT_TRUE(vault.lockedDoor);
  EXPECT_EQ(303, vault.light);
  EXPECT_EQ(15, vault.points);
  EXPECT_EQ("START_UP", vault.autoexec);  // a bare AUTOEXEC keeps the word
  // Numbers are added up and not or-ed together. FLAGS 2 2 16 gives 2 + 2 + 65536, and 3 on the
  // next line gives 4, in all 65544. Flag 30 and the X add nothing, yet they do not keep the 3
  // behind them from being read. Flag 16 stands for 65536 and not 32768, so the value does not
  // simply double from 15 to 16.
  EXPECT_EQ(2 + 2 + 65536 + 4, vault.flagBits);
  // Picture 15 gives 16384, which is 2 to the power 14, but picture 29 gives 536870912, which is 2
  // to the power 29. Low numbers use the bit one below their number and high ones the bit of the
  // number itself, the same step as for the flags.
  EXPECT_EQ(16384 + 536870912, vault.pixBits);
  // This room sets its three flags through KILLPLAYER, GAME-END and GAME-WON. The rooms below use
  // PLAYER_DEAD and the spellings with an underscore.
  EXPECT_TRUE(vault.playerDead);
  EXPECT_TRUE(vault.gameEnd);
  EXPECT_TRUE(vault.gameWin);
  // No ROOM_SYNONYMS line was given, so the starting value is still there. It is in small letters,
  // whereas an unset autoexec reads "NONE" in capitals, as checked for the pantry.
  EXPECT_EQ("none", vault.synonymVerb);

  const RoomRecord& pantry = f.world.room(8);
  EXPECT_EQ(16, pantry.points);
  EXPECT_TRUE(pantry.playerDead);
  EXPECT_TRUE(pantry.gameWin);
  // Winning does not set the end flag as well: the two are separate, and this room has only
  // winning lines.
  EXPECT_FALSE(pantry.gameEnd);
  EXPECT_EQ("NONE", pantry.autoexec);

  EXPECT_TRUE(f.world.room(6).gameEnd);
  EXPECT_TRUE(f.world.room(6).gameWin);
  EXPECT_EQ("\n", f.messages());  // no message on the way
}

// Covers a name line longer than its field and a second block for the same room. The second block
// works on the record left by the first: it replaces the name, leaves an exit it does not mention,
// and adds its flag to the sum already there.
TEST(DatReader, RoomNameLineAndABlockGivenAgain) {
  DatFixture f;
  const std::string longName = "   " + std::string(37, 'n');  // 40 characters
  f.read(
      {"ROOM 3", longName, "NORTH 4", "FLAGS 1", "END_ROOM", "ROOM 3", "Second name", "FLAGS 1", "END_ROOM"});
  EXPECT_EQ("Second name", f.world.room(3).name);
  EXPECT_EQ(4, f.world.room(3).exits[0]);  // kept from the first block
  EXPECT_EQ(2, f.world.room(3).flagBits);  // 1 + 1 carries into the next bit

  DatFixture g;
  g.read({"ROOM 3", longName, "NORTH 4", "END_ROOM"});
  // The order of the two steps matters. Cutting first leaves 3 blanks and 27 letters; removing the
  // blanks first would have left 30 letters.
  EXPECT_EQ(std::string(27, 'n'), g.world.room(3).name);  // the first 30, then the blanks removed
  EXPECT_EQ(4, g.world.room(3).exits[0]);
}

// Checks how the line is split into a verb and the rest. The rest is kept with one blank put
// before it and two after it, and it still carries the blank that stood behind the verb, hence the
// two leading blanks in "  LADDER LEDGE  ".
TEST(DatReader, RoomSynonyms) {
  struct Case {
    std::string line, verb, text, output;
  };
  // An unknown verb is reported but stored all the same. CHANGE_LOCATIONS is one letter longer
  // than the 15 a verb may have, so its last S stays in the rest and gives " S HOP  ", and the
  // shortened verb is accepted without a message. A line with no verb leaves an empty verb and a
  // rest of just the three added blanks.
  for (const auto& c : std::initializer_list<Case>{
           {"ROOM_SYNONYMS EXAMINE LADDER LEDGE", "EXAMINE", "  LADDER LEDGE  ", ""},
           {"room_synonyms xyzzy plugh", "XYZZY", "  PLUGH  ", "ERROR: \"XYZZY\" is not a valid verb!\n"},
           {"ROOM_SYNONYMS CHANGE_LOCATIONS HOP", "CHANGE_LOCATION", " S HOP  ", ""},
           // The verb is looked for after the keyword, not inside it.
           {"ROOM_SYNONYMS ROOM STAY", "ROOM", "  STAY  ", "ERROR: \"ROOM\" is not a valid verb!\n"},
           {"ROOM_SYNONYMS", "", "   ", "ERROR: \"\" is not a valid verb!\n"}}) {
    SCOPED_TRACE(c.line);
    DatFixture f;
    f.read({"ROOM 2", "Ledge", c.line, "END_ROOM"});
    EXPECT_EQ(c.verb, f.world.room(2).synonymVerb);
    EXPECT_EQ(c.text, f.world.room(2).synonymText);
    // The added line feed is the one that ends the progress line when reading is over, as in the
    // first test.
    EXPECT_EQ(c.output + "\n", f.messages());
  }
}

// Tries numbers just beyond the limits: 1 and 300 for rooms, 299 and 500 for nouns, 499 and 700
// for creatures. A header without a number is turned down in the same way.
TEST(DatReader, ObjectNumberOutsideItsRangeIsFatal) {
  struct Case {
    std::string header, warning;
  };
  for (const auto& c :
       std::initializer_list<Case>{{"ROOM 300", "ROOMS have only been defined for 2 to 299"},
                                   {"ROOM 1", "ROOMS have only been defined for 2 to 299"},
                                   {"Room", "ROOMS have only been defined for 2 to 299"},
                                   {"NOUN 500", "NOUNS have only been defined for 300 to 499"},
                                   {"  noun 299", "NOUNS have only been defined for 300 to 499"},
                                   {"CREATURE 700", "CREATURES have only been defined for 500 to 699"},
                                   {"CREATURE 499", "CREATURES have only been defined for 500 to 699"}}) {
    SCOPED_TRACE(c.header);
    DatFixture f;
    EXPECT_EQ(1, f.read({"NO_DEBUG", c.header, "name", "END_ROOM"}));
    // The header is shown as it stands in the file, with its own letter case and leading blanks: "
    // noun 299" appears behind the two blanks that each warning puts before the line.
    EXPECT_EQ("\n  " + c.header + " <-- \n\rWARNING: " + c.warning + "\n" + kPrompt +
                  "This is a FATAL error!!!  Fix it, then FORGE again.\n",
              f.messages());
    // The range is checked before the highest number is raised, so a refused header leaves all
    // three at zero.
    EXPECT_EQ(0, f.world.maxRoom + f.world.maxNoun + f.world.maxCreature);

    // Escape at the prompt also ends with 1, but the closing sentence about the fatal error is
    // then left out.
    DatFixture esc;
    esc.console.keys.push_back(platform::Key::Escape);
    EXPECT_EQ(1, esc.read({c.header}));
    EXPECT_EQ(std::string::npos, esc.messages().find("FATAL"));
  }
}

// Most property lines are taken where the read buffer holds them; a line longer than 80 characters (cut,
// for its note) and the file's last line are read the ordinary way. Both kinds set their properties and
// show in a check as the block's own kind of check shows them.
TEST(DatReader, PropertyLinesCutOrLastAreReadLikeTheOthers) {
  // With 80 blanks behind it, a property passes the 80-character limit while its words stay within
  // it. In longWeight the 9 stands at position 89, so the weight must come out as 7.
  const std::string pad(80, ' ');
  const std::string longWeight = "weight 7" + pad + "9";  // the 9 is cut off
  const std::string longLocation = "  Location 700" + pad;
  const std::string longCreatureLocation = "location 1" + pad;
  DatFixture f;
  f.read({"NOUN 300",
          "lamp",
          "",
          "A lamp.",
          longWeight,
          "  Location 700",
          "KEY 21",
          longLocation,
          "size 3",
          "END_NOUN",
          "CREATURE 500",
          "troll",
          "",
          "A troll.",
          "  location 1",
          longCreatureLocation,
          "POINTS 4",
          "END_CREATURE",
          "ROOM 2",
          "Hall",
          "north 3" + pad + "5",
          "SOUTH 4",
          "pix 1 1",
          "end_room"});
  const NounRecord& lamp = f.world.noun(300);
  EXPECT_EQ(7, lamp.weight);
  // The location is stored although 700 lies outside the allowed values. These checks warn and go
  // on; they neither reject the value nor stop the file, as a bad header number does.
  EXPECT_EQ(700, lamp.location);
  EXPECT_EQ(3, lamp.size);
  EXPECT_EQ(500, f.world.maxCreature);
  EXPECT_EQ(1, f.world.creature(500).location);
  EXPECT_EQ(4, f.world.creature(500).points);
  EXPECT_EQ(3, f.world.room(2).exits[0]);
  EXPECT_EQ(4, f.world.room(2).exits[1]);
  EXPECT_EQ(2, f.world.room(2).pixBits);  // the bit of picture 1 twice: the sum carries into the next
  // Each check: the block's header line, the property line shown after two blanks, the warning.
  const auto check = [](std::string_view header, std::string_view line, std::string_view warning) {
    // Appended piece by piece: GCC 12 at -O3 takes a chain of + for overlapping copies (-Wrestrict).
    std::string text = "\n";
    text.append(header).append("\n  ").append(line).append(" <-- \n\rWARNING: ").append(warning);
    text.append("\n").append(kPrompt);
    return text;
  };
  const std::string_view noLocation =
      "Locations must be 0, 1, 1000 or in a ROOM (2 to 299) or inside a NOUN (300 to 499)";
  const std::string_view noCreatureLocation = "Valid locations have only been defined for 0 and 2 to 299";
  // The warnings follow the order of the lines in the file. Noun lines are shown as written, and
  // the long one cut to 80 characters, whereas creature lines are shown trimmed and in capitals.
  // That is why "  location 1" and its padded twin give the same text.
  EXPECT_EQ(check("NOUN 300", "  Location 700", noLocation) +
                check("NOUN 300", "KEY 21", "NOUNS have only been defined for 300 to 499") +
                check("NOUN 300", longLocation.substr(0, 80), noLocation) +
                check("CREATURE 500", "LOCATION 1", noCreatureLocation) +
                check("CREATURE 500", "LOCATION 1", noCreatureLocation) + "\n",
            f.messages());
}

// A property line of at most 80 characters is taken where the read buffer holds it, its keyword looked up
// in the block's table; a longer one is read in and cut to 80. The same property lines padded with blanks
// past 80 characters must give the same records and messages, whatever their keyword and numbers.
TEST(DatReader, PropertyLinesTakenInTheBufferReadAsLinesReadIn) {
  // No line here carries an expected value, since the test only compares two readings. The list
  // therefore mixes exact keywords with near misses such as NORTHWARD and ROOMY, digits joined to
  // the keyword, tabs, commas and leading signs, and 99999, which does not fit a 16-bit exit. The
  // entries with 23 added blanks are 31 and 32 characters long, still well below 80.
  const std::vector<std::string> rooms = {"n 3",
                                          "NORTH 4",
                                          "s 99999",
                                          "E\t5",
                                          "w",
                                          "NE 7 8",
                                          "nw,9",
                                          "SE12",
                                          "sw -4",
                                          "U 1001",
                                          "down 3",
                                          "ENTER 4",
                                          "EXIT 2",
                                          "special 5",
                                          "KEY 301",
                                          "initial 1",
                                          "PICTURE 2",
                                          "light 1",
                                          "POINTS 9",
                                          "score 8",
                                          "LOCKED_DOOR",
                                          "player_dead",
                                          "GAME_END",
                                          "game_win",
                                          "GAME_WON",
                                          "KILLPLAYER",
                                          "KILLPLAYER NOW",
                                          "GAME-END",
                                          "game-win",
                                          "GAME-WON",
                                          "PIX 1 2 2",
                                          "FLAGS 16 29",
                                          "AUTOEXEC SUB",
                                          "ROOM_SYNONYMS GET HALL",
                                          "NORTHWARD 3",
                                          "N3",
                                          "  *N 4",
                                          "ROOMY 2",
                                          "NORTHNORTHNORTHNORTH 5",
                                          "POINTS 5" + std::string(23, ' '),
                                          "PICTURE 6" + std::string(23, ' '),
                                          "SPECIAL 0000000012"};
  // Adds numbers of growing size: 70000 is too large for 16 bits, 99999999999 for 32 bits, and
  // others have leading zeros that make a small value long. LIGHT, a flag here but a number in a
  // room block, also appears joined to a sign and digits.
  const std::vector<std::string> nouns = {"weight 5",
                                          "SIZE 70000",
                                          "points 3",
                                          "SCORE 4",
                                          "BULLETS 2",
                                          "num_shots 6",
                                          "INITIAL 1",
                                          "picture 9",
                                          "can_shoot",
                                          "IS_GUN",
                                          "readable",
                                          "UNREADABLE",
                                          "pushable",
                                          "TOUCHABLE",
                                          "turnable",
                                          "PLAYABLE",
                                          "pullable",
                                          "PLURAL",
                                          "on",
                                          "OFF",
                                          "closable",
                                          "CLOSEABLE",
                                          "unclosable",
                                          "UNCLOSEABLE",
                                          "wearable",
                                          "UNWEARABLE",
                                          "open",
                                          "CLOSED",
                                          "lockable",
                                          "UNLOCKABLE",
                                          "locked",
                                          "UNLOCKED",
                                          "edible",
                                          "INEDIBLE",
                                          "drinkable",
                                          "UNDRINKABLE",
                                          "poisonous",
                                          "NON-POISONOUS",
                                          "nonpoisonous",
                                          "MOVABLE",
                                          "moveable",
                                          "UNMOVABLE",
                                          "unmoveable",
                                          "LIGHT",
                                          "is_light",
                                          "GAME_WIN",
                                          "location 2",
                                          "KEY 300",
                                          "NOUN_SYNONYMS LAMP LIGHT",
                                          "POSITION On The Shelf",
                                          "RELATED_NAME BOX",
                                          "WEIGHTY 4",
                                          "light-3",
                                          "weight 123456789",
                                          "SIZE 0000000012",
                                          "POINTS 99999999999",
                                          "location 0000000002",
                                          "KEY 0000000301"};
  // MANLY starts with the valid keyword MAN and TIME_THRESHOLD ends with another one, so a lookup
  // that matched only part of a word would show up as a difference.
  const std::vector<std::string> creatures = {"weapon 301",
                                              "INITIAL 2",
                                              "picture 3",
                                              "POINTS 4",
                                              "groupmember",
                                              "HOSTILE",
                                              "friendly",
                                              "woman",
                                              "FEMALE",
                                              "man",
                                              "MALE",
                                              "threshold 4",
                                              "TIME_THRESHOLD 2",
                                              "attack_thresh 6",
                                              "location 3",
                                              "CREATURE_SYNONYMS OGRE BRUTE",
                                              "SCORE 5",
                                              "MANLY 2"};
  std::array<std::string, 2> texts;
  // Way 0 leaves the property lines short, and way 1 pads them. Both texts are built before either
  // is read, from the same lists.
  for (std::size_t way = 0; way < 2; ++way) {
    const auto block = [&](std::string_view header, std::vector<std::string> names,
                           const std::vector<std::string>& properties, std::string_view end) {
      std::string text(header);
      text += "\r\n";
      for (const std::string& name : names) text += name + "\r\n";
      for (const std::string& property : properties) {
        // Padding brings each property to 85 characters, above the limit of 80. The subtraction is
        // unsigned, so a property added to the lists must not be longer than 85 characters.
        // Header, name and closing lines stay as they are in both ways.
        text += property + (way == 0 ? std::string() : std::string(85 - property.size(), ' ')) + "\r\n";
      }
      return text + std::string(end) + "\r\n";
    };
    // The block forms differ: a room header is followed by one line, its name, while a noun takes
    // three, for name, adjective and short description, and the creature is given three as well.
    // Properties start only after these.
    texts[way] = block("ROOM 2", {"Hall"}, rooms, "END_ROOM") +
                 block("NOUN 300", {"lamp", "brass", "A lamp."}, nouns, "end_noun") +
                 block("CREATURE 500", {"troll", "", "A troll."}, creatures, "END_CREATURE") +
                 "END OF FILE\r\n";
  }
  std::array<std::string, 2> messages;
  std::array<std::string, 2> records;
  for (std::size_t way = 0; way < 2; ++way) {
    DatFixture f;
    // The result must be -1 in spite of the warnings, otherwise both ways could break off early at
    // the same place and still agree.
    EXPECT_EQ(-1, f.readBytes(texts[way]));
    messages[way] = f.messages();
    platform::LeWriter out;
    // Writing the records out as bytes compares everything the record writers put out at once,
    // without a check for each field.
    writeRoomRecord(out, f.world.room(2));
    writeNounRecord(out, f.world.noun(300));
    writeCreatureRecord(out, f.world.creature(500));
    records[way] = out.bytes();
  }
  EXPECT_EQ(messages[1], messages[0]);
  EXPECT_EQ(records[1], records[0]);
}

// Every kind of line is taken where it lies in the read buffer when the reader lets its lines be read past,
// and read the ordinary way through a buffer lent to the reader: both must read a file alike, top-level
// lines, blocks and texts, whatever their letter case, blanks, numbers and lengths.
TEST(DatReader, LinesTakenInTheBufferReadAsLinesReadTheOrdinaryWay) {
  // The lines touch as many kinds of block as possible and include headers with a leading sign or
  // with a digit joined to the keyword. Two lines exceed 80 characters: the hall description has
  // 12 + 75 = 87, and the row of X has 90. Nothing after the comment with END OF FILE may have an
  // effect.
  const std::string text = testing_support::crlfLines({"; a comment",
                                                       "",
                                                       "   ",
                                                       "starting_room 3",
                                                       "  RESURRECTION_ROOM 4  ",
                                                       "TREASURE_ROOM 99999",
                                                       "MAXIMUM_SCORE\t50",
                                                       "max_lives 2",
                                                       "SCORE_OPTION 1",
                                                       "STATUS_OPTION 2",
                                                       "STARTING_TIME 480",
                                                       "DELTA_TIME 5",
                                                       "NO_DEBUG",
                                                       "freeze",
                                                       "QUESTION 3 Who is it?",
                                                       "answer 3 Nobody",
                                                       "QUESTION 0 no",
                                                       "ROOM 2",
                                                       "  The Hall",
                                                       "N 3",
                                                       "south 4",
                                                       "PIX 1 2",
                                                       "KILLPLAYER",
                                                       "end_room",
                                                       "ROOM_DESCR 2",
                                                       "A dark hall." + std::string(75, '.'),
                                                       "",
                                                       "end_room_descr",
                                                       "room 3",
                                                       "Cellar",
                                                       "U 2",
                                                       "END_ROOM",
                                                       "ROOM 4",
                                                       "Attic",
                                                       "D 3",
                                                       "END_ROOM",
                                                       "HELP 2",
                                                       "Look around.",
                                                       "END_HELP",
                                                       "NOUN 300",
                                                       "lamp",
                                                       "brass",
                                                       "A brass lamp.",
                                                       "LOCATION 2",
                                                       "weight 3",
                                                       "on",
                                                       "END_NOUN",
                                                       "TEXT 300",
                                                       "Made in 1900.",
                                                       "END_TEXT",
                                                       "CREATURE 500",
                                                       "Troll",
                                                       "ugly",
                                                       "A troll.",
                                                       "LOCATION 3",
                                                       "HOSTILE",
                                                       "END_CREATURE",
                                                       "TALK_DESCR 500",
                                                       "Grunts.",
                                                       "END_TALK_DESCR",
                                                       "PICTURES",
                                                       "1 X.PIC",
                                                       "END_PICTURES",
                                                       "FLAG_NOUNS",
                                                       "1 bell",
                                                       "17 gong",
                                                       "END_FLAG_NOUNS",
                                                       "GLOBAL_NOUNS",
                                                       "SKY",
                                                       "END_GLOBAL_NOUNS",
                                                       "SYNONYMS",
                                                       "GET TAKE GRAB",
                                                       "FOO BAR",
                                                       "END_SYNONYMS",
                                                       "INTRO",
                                                       "Welcome.",
                                                       "END_INTRO",
                                                       "UNKNOWN 5",
                                                       "*ROOM 2",
                                                       "The Hall again",
                                                       "END_ROOM",
                                                       "ROOM5 3",
                                                       std::string(90, 'X'),
                                                       "NOUN_DESCR 300",
                                                       "It shines.",
                                                       "END_NOUN_DESCR",
                                                       "; END OF FILE in a comment",
                                                       "ROOM 5",
                                                       "Never read",
                                                       "END_ROOM"});
  std::array<std::string, 2> messages;
  std::array<std::string, 2> records;
  std::array<std::string, 2> texts;
  for (std::size_t way = 0; way < 2; ++way) {
    DatFixture f;
    // The second argument is all that differs between the two rounds; the bytes are the same.
    EXPECT_EQ(-1, f.readBytes(text, way == 1));
    EXPECT_EQ(4, f.world.maxRoom);  // reading stops at the comment that holds END OF FILE
    messages[way] = f.console.output;
    texts[way] = f.textFileBytes();
    platform::LeWriter out;
    // Room 5 is written out too, although its block stands after the end of reading, so a trace of
    // it left by just one of the ways would be found.
    for (int room = 2; room <= 5; ++room) writeRoomRecord(out, f.world.room(room));
    writeNounRecord(out, f.world.noun(300));
    writeCreatureRecord(out, f.world.creature(500));
    const GlobalSettings& g = f.world.settings;
    // These values have no record writer in this test, so they are added one by one. The start
    // numbers of the introduction, question 3 and answer 3 show that their texts went to the same
    // places in the text file.
    for (std::int16_t value : {g.startingRoom, g.resurrectionRoom, g.treasureRoom, g.maximumScore, g.maxLives,
                               g.scoreOption, g.statusOption, g.startingTime, g.deltaTime, f.world.maxRoom,
                               f.world.globalNounCount, f.world.introRef.start, f.world.introRef.count,
                               f.world.questionRefs[3].start, f.world.answerRefs[3].start}) {
      out.i16(value);
    }
    out.flag(g.debugEnabled);
    out.flag(g.freezeEnabled);
    for (const std::string& name : f.world.flagNounNames) out.str(name, 15);
    for (const std::string& name : f.world.globalNounNames) out.str(name, 15);
    for (const std::string& line : f.world.verbSynonyms) out.str(line, 80);
    records[way] = out.bytes();
  }
  EXPECT_EQ(messages[1], messages[0]);
  // Descriptions and other long texts go to the text file and not into the records, so its bytes
  // have to be compared separately.
  EXPECT_EQ(texts[1], texts[0]);
  EXPECT_EQ(records[1], records[0]);
  // Two empty outputs would be equal as well. This makes sure that the text does bring out at
  // least one notice.
  EXPECT_NE(std::string::npos, messages[0].find("Ignored"));
}

// A missing closing line is not an error. Whatever was read before the end of the file stays in
// the record, and reading finishes with -1.
TEST(DatReader, FileEndingInsideABlockKeepsWhatWasRead) {
  DatFixture f;
  // The last line has no line end, and its exit is still set.
  EXPECT_EQ(-1, f.readBytes("ROOM 4\r\nAttic\r\nNORTH 5"));
  EXPECT_EQ("Attic", f.world.room(4).name);
  EXPECT_EQ(5, f.world.room(4).exits[0]);

  DatFixture g;
  EXPECT_EQ(-1, g.readBytes("NOUN 301\r\nlamp\r\n"));
  EXPECT_EQ(301, g.world.maxNoun);
  // Noun names are put in capitals, while the room name above keeps its letters as written.
  EXPECT_EQ("LAMP", g.world.noun(301).name);
  // The file ends before the lines for the adjective and the short description. Both fields are
  // then empty strings.
  EXPECT_EQ("", g.world.noun(301).adjective);
  EXPECT_EQ("", g.world.noun(301).shortDescription);
  EXPECT_EQ("\n", g.messages());
  // The closing record is written to the text file even when the source ends without its marker.
  EXPECT_EQ("END OF FILE", testing_support::recordText(g.textFileBytes(), 0));
}

}  // namespace
}  // namespace world
