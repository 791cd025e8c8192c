// The metacommand tokens: the name of every token, the number it compiles to and how many argument cells
// follow it in the command data pool. The numbering is shared with the game run-time.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ascii.h"
#include "text/text_utils.h"

namespace commands {

// The row's position in kTokens is the number that goes into the pool; nothing in the row repeats
// it. A row inserted or moved therefore renumbers the tokens after it, and already compiled games
// would no longer agree with the table. As an example, TONE 3 5 finds row 195 with two arguments
// and becomes the cells 195, 3, 5.
struct TokenInfo {
  // Kept in upper case, because the look-ups in any letter case fold the word, not the name. Only
  // the first 15 characters and the length, capped at 15, are compared: PUTNOUNINCURRENTROOM is
  // known as PUTNOUNINCURREN, so any longer word with that beginning matches too, while one
  // character less does not.
  std::string_view name;
  // Must be 0, 1 or 2. appendToken has code to store a first and a second argument but moves
  // nextCell on by args + 1, so a larger value would leave cells inside the list that still hold
  // their fill value.
  std::int16_t args;
};

// The slot table in token_table.cpp keeps a token in one byte and reserves 0xFF for an empty slot,
// so this must stay below 255. Raised without a new row, it would give the array a last row with
// no name and no arguments, which the count check below catches.
inline constexpr int kTokenCount = 220;
// Takes a cell of its own, directly before the token it stands in front of, whose arguments follow
// as usual: NOT ATLOCATION 5 becomes 108, 0, 5.
inline constexpr std::int16_t kTokenNot = 108;
// Has no argument cells although its line carries a sentence: the sentence becomes an extra
// command record instead, and the cell holds no reference to it. A target with verb number 12 is
// stored there as 2012. This is why the reader handles the token apart from the others, which need
// only appendToken.
inline constexpr std::int16_t kTokenRedirectTo = 172;
// The one token whose argument value appendToken examines: 0 fails the command, though its two
// cells are still counted in nextCell. PRINTVARIABLEMESSAGE is a different token and may have 0.
inline constexpr std::int16_t kTokenPrintMessage = 193;
// Also the value clearCommandStore puts in every cell, which ends a list without the reader
// writing an end mark. With the first command at cell 2, ATLOCATION 5 fills cells 2 and 3 and
// leaves nextCell at 4; the next header moves it to 6, so cells 4 and 5 still hold 217 between the
// two lists.
inline constexpr std::int16_t kTokenQuitThisCmd = 217;

// Row i is token number i.
inline constexpr std::array<TokenInfo, kTokenCount> kTokens = {{
    {"ATLOCATION", 1},            // 0
    {"ATLOCATIONGT", 1},          // 1
    {"ATLOCATIONLT", 1},          // 2
    {"SONGPLAYING", 0},           // 3
    {"SOUNDISON", 0},             // 4
    {"DIRECTIONOK", 0},           // 5
    {"DIRECTIONIS", 1},           // 6
    {"BETWEENROOMS", 2},          // 7
    {"HASVISITEDROOM", 1},        // 8
    {"ENTEREDOBJECT", 0},         // 9
    {"TIMEGT", 1},                // 10
    {"TIMELT", 1},                // 11
    {"FIRSTVISITTOROOM", 0},      // 12
    {"NEWLIFE", 0},               // 13
    {"ISCARRYINGSOMETHING", 0},   // 14
    {"ISCARRYINGNOTHING", 0},     // 15
    {"ISWEARINGSOMETHING", 0},    // 16
    {"ISCARRYINGTREASURE", 1},    // 17
    {"ISWEARINGNOTHING", 0},      // 18
    {"LOADWEIGHTEQUALS", 1},      // 19
    {"LOADWEIGHTGT", 1},          // 20
    {"LOADWEIGHTLT", 1},          // 21
    {"PRESENT", 1},               // 22
    {"ISWEARING", 1},             // 23
    {"ISCARRYING", 1},            // 24
    {"ISNOWHERE", 1},             // 25
    {"ISSOMEWHERE", 1},           // 26
    {"INROOM", 1},                // 27
    {"ISLOCATED", 2},             // 28
    {"TOGETHER", 2},              // 29
    {"ISON", 1},                  // 30
    {"ISOFF", 1},                 // 31
    {"ISGROUPMEMBER", 1},         // 32
    {"ISOPEN", 1},                // 33
    {"ISCLOSED", 1},              // 34
    {"ISLOCKED", 1},              // 35
    {"ISUNLOCKED", 1},            // 36
    {"ISEDIBLE", 1},              // 37
    {"ISDRINKABLE", 1},           // 38
    {"ISPOISONOUS", 1},           // 39
    {"ISMOVABLE", 1},             // 40
    {"NOUNPRESENT", 0},           // 41
    {"NOUNISWEARING", 0},         // 42
    {"NOUNISCARRYING", 0},        // 43
    {"NOUNISNOWHERE", 0},         // 44
    {"NOUNISSOMEWHERE", 0},       // 45
    {"NOUNINROOM", 0},            // 46
    {"NOUNISLOCATED", 1},         // 47
    {"NOUNISON", 0},              // 48
    {"NOUNISOFF", 0},             // 49
    {"NOUNISOPEN", 0},            // 50
    {"NOUNISCLOSED", 0},          // 51
    {"NOUNISLOCKED", 0},          // 52
    {"NOUNISUNLOCKED", 0},        // 53
    {"NOUNISEDIBLE", 0},          // 54
    {"NOUNISDRINKABLE", 0},       // 55
    {"NOUNISPOISONOUS", 0},       // 56
    {"NOUNISMOVABLE", 0},         // 57
    {"NOUNPOINTSEQUALS", 1},      // 58
    {"NOUNPOINTSGT", 1},          // 59
    {"NOUNPOINTSLT", 1},          // 60
    {"NOUNWEIGHTEQUALS", 1},      // 61
    {"NOUNWEIGHTGT", 1},          // 62
    {"NOUNWEIGHTLT", 1},          // 63
    {"LIGHTPRESENT", 0},          // 64
    {"ROOMNEEDSLIGHT", 0},        // 65
    {"FLAGON", 1},                // 66
    {"FLAGOFF", 1},               // 67
    {"ROOMFLAGON", 1},            // 68
    {"ROOM_PIXHERE", 1},          // 69
    {"ROOMFLAGOFF", 1},           // 70
    {"SCOREEQUALS", 1},           // 71
    {"SCOREGT", 1},               // 72
    {"SCORELT", 1},               // 73
    {"NUMBEREQUALS", 1},          // 74
    {"NUMBERGT", 1},              // 75
    {"NUMBERLT", 1},              // 76
    {"ANSWERISCORRECT", 0},       // 77
    {"ANSWERISWRONG", 0},         // 78
    {"TURNSEQUALS", 1},           // 79
    {"TURNSGT", 1},               // 80
    {"TURNSLT", 1},               // 81
    {"COUNTEREQUALS", 2},         // 82
    {"COUNTERGT", 2},             // 83
    {"COUNTERLT", 2},             // 84
    {"VARIABLEEQUALS", 2},        // 85
    {"VARIABLEGT", 2},            // 86
    {"VARIABLELT", 2},            // 87
    {"COMPAREVARIABLES", 2},      // 88
    {"VARIABLECHANCE", 2},        // 89
    {"NAMEPRESENT", 0},           // 90
    {"NAMEISNUMBER", 1},          // 91
    {"NOUNISNUMBER", 1},          // 92
    {"OBJECTISNUMBER", 1},        // 93
    {"SOMETHINGINSIDE", 1},       // 94
    {"CHANCE", 1},                // 95
    {"PROMPTFORYES", 0},          // 96
    {"PROMPTFORNO", 0},           // 97
    {"VERBISDIRECTION", 0},       // 98
    {"NOUNISCREATURE", 0},        // 99
    {"NOUNISMAN", 0},             // 100
    {"NOUNISWOMAN", 0},           // 101
    {"NOUNISTHING", 0},           // 102
    {"OBJECTISMAN", 0},           // 103
    {"OBJECTISWOMAN", 0},         // 104
    {"OBJECTISTHING", 0},         // 105
    {"OBJECTISCREATURE", 0},      // 106
    {"OBJECTPRESENT", 0},         // 107
    {"NOT", 0},                   // 108
    {"OR", 0},                    // 109
    {"GOTOROOM", 1},              // 110
    {"GOTORANDOMROOM", 2},        // 111
    {"MAKEVARROOMNUM", 1},        // 112
    {"MAKEVARNOUNNUM", 1},        // 113
    {"MAKEVAROBJECTNUM", 1},      // 114
    {"GOTOVARIABLEROOM", 1},      // 115
    {"SENDTOVARIABLEROOM", 2},    // 116
    {"GETVARIABLEIT", 1},         // 117
    {"PRINTVARIABLEMESSAGE", 1},  // 118
    {"GETIT", 1},                 // 119
    {"WEARIT", 1},                // 120
    {"DROPIT", 1},                // 121
    {"REMOVEIT", 1},              // 122
    {"LOADFONT", 1},              // 123
    {"SHOWPICTURE", 1},           // 124
    {"CHANGEPICTURE", 2},         // 125
    {"IFYSHOWPICTURE", 1},        // 126
    {"SHOWROOM_PIX", 1},          // 127
    {"IFYSHOWROOM_PIX", 1},       // 128
    {"PLAYSONG", 1},              // 129
    {"PLAYRANDOM", 2},            // 130
    {"REPEATSONG", 1},            // 131
    {"ENDREPEATSONG", 0},         // 132
    {"STOPSONG", 0},              // 133
    {"SUSPENDSONG", 0},           // 134
    {"RESUMESONG", 0},            // 135
    {"TOGGLEMOVABLE", 1},         // 136
    {"CHANGEDESCR", 2},           // 137
    {"CHANGEPOINTS", 2},          // 138
    {"DESTROYOBJECT", 0},         // 139
    {"GETSTRING", 1},             // 140
    {"GETVARIABLE", 1},           // 141
    {"SETVARIABLETOTIME", 1},     // 142
    {"SETTIMETOVARIABLE", 1},     // 143
    {"SETTIME", 1},               // 144
    {"ADDTOTIME", 1},             // 145
    {"SETDELTATIME", 1},          // 146
    {"DOSUBROUTINE", 1},          // 147
    {"RETURN", 0},                // 148
    {"GETNOUN", 0},               // 149
    {"WEARNOUN", 0},              // 150
    {"DROPNOUN", 0},              // 151
    {"REMOVENOUN", 0},            // 152
    {"DROPEVERYTHING", 0},        // 153
    {"REMOVEEVERYTHING", 0},      // 154
    {"KILLPLAYER", 0},            // 155
    {"PUTINCURRENTROOM", 1},      // 156
    {"SENDTOROOM", 2},            // 157
    {"REPOSITION", 2},            // 158
    {"PUTNOUNINCURRENTROOM", 0},  // 159
    {"SENDNOUNTOROOM", 1},        // 160
    {"SENDALLTOROOM", 1},         // 161
    {"SENDTREASURESTOROOM", 2},   // 162
    {"RELOCATEALL", 2},           // 163
    {"DESTROY", 1},               // 164
    {"DESTROYNOUN", 0},           // 165
    {"SWAPLOCATIONS", 2},         // 166
    {"SENDTOITEM", 2},            // 167
    {"SENDNOUNTOITEM", 1},        // 168
    {"ADDTOGROUP", 1},            // 169
    {"REMOVEFROMGROUP", 1},       // 170
    {"MOVETHEGROUP", 1},          // 171
    {"REDIRECTTO", 0},            // 172
    {"RANDOMMESSAGE", 2},         // 173
    {"SHOWCONTENTS", 1},          // 174
    {"OPENIT", 1},                // 175
    {"CLOSEIT", 1},               // 176
    {"LOCKIT", 1},                // 177
    {"UNLOCKIT", 1},              // 178
    {"OPENNOUN", 0},              // 179
    {"CLOSENOUN", 0},             // 180
    {"LOCKNOUN", 0},              // 181
    {"UNLOCKNOUN", 0},            // 182
    {"SHOWSCORE", 0},             // 183
    {"PLUSSCORE", 1},             // 184
    {"MINUSSCORE", 1},            // 185
    {"SHOWINVENTORY", 0},         // 186
    {"WAITFORRETURN", 0},         // 187
    {"TIMEPASSES", 0},            // 188
    {"DELAY", 1},                 // 189
    {"CLEARSCREEN", 0},           // 190
    {"DESCRIBETHING", 1},         // 191
    {"LOOKATROOM", 0},            // 192
    {"PRINTMESSAGE", 1},          // 193
    {"BLANKLINE", 0},             // 194
    {"TONE", 2},                  // 195
    {"GETNUMBERINPUT", 2},        // 196
    {"ASKQUESTION", 1},           // 197
    {"CHANGEPASSAGEWAY", 2},      // 198
    {"TURNFLAGON", 1},            // 199
    {"TURNFLAGOFF", 1},           // 200
    {"TOGGLEFLAG", 1},            // 201
    {"TURNROOMFLAGON", 1},        // 202
    {"TURNROOMFLAGOFF", 1},       // 203
    {"TOGGLEROOMFLAG", 1},        // 204
    {"TURNCOUNTERON", 1},         // 205
    {"TURNCOUNTEROFF", 1},        // 206
    {"SETVARIABLETO", 2},         // 207
    {"ADDTOVARIABLE", 2},         // 208
    {"SUBTRACTFROMVARIABLE", 2},  // 209
    {"ADDVARIABLES", 2},          // 210
    {"SUBTRACTVARIABLES", 2},     // 211
    {"RANDOMVARIABLE", 2},        // 212
    {"NOUNTOVARIABLE", 1},        // 213
    {"OBJECTTOVARIABLE", 1},      // 214
    {"WINGAME", 0},               // 215
    {"ENDGAME", 0},               // 216
    {"QUITTHISCMD", 0},           // 217
    {"QUITALLCMDS", 0},           // 218
    {"DONEWITHTURN", 0},          // 219
}};

// Evaluated while compiling, as a checksum over the argument column for the check below. It sees
// totals and not positions, so two rows that exchange their argument counts go unnoticed.
constexpr int countWithArgs(const std::array<TokenInfo, kTokenCount>& tokens, int args) {
  int count = 0;
  for (const TokenInfo& token : tokens) count += token.args == args ? 1 : 0;
  return count;
}
// The three totals add up to 220, which proves that no row has an argument count other than 0, 1
// or 2. A forgotten last row would count as one more token without arguments, 78 instead of 77. A
// new token needs its total raised here as well as kTokenCount.
static_assert(countWithArgs(kTokens, 0) == 77 && countWithArgs(kTokens, 1) == 110 &&
              countWithArgs(kTokens, 2) == 33);
// Ties the numbers that the code uses by name to their rows: a row inserted before NOT would move
// it to 109 and stop the build here. The other rows have no such guard, so exchanging two of them
// with equal argument counts would still compile.
static_assert(kTokens[kTokenNot].name == "NOT" && kTokens[kTokenRedirectTo].name == "REDIRECTTO" &&
              kTokens[kTokenPrintMessage].name == "PRINTMESSAGE" &&
              kTokens[kTokenQuitThisCmd].name == "QUITTHISCMD");

// The argument count of a token 0 to 219.
inline std::int16_t argCount(std::int16_t token) { return kTokens[static_cast<std::size_t>(token)].args; }

// The token whose name, cut to 15 characters, equals the word (itself cut to 15); nothing when none does.
std::optional<std::int16_t> findToken(std::string_view word);
// The same for a word in any letter case, as the .CMD file has its token words.
std::optional<std::int16_t> findTokenAnyCase(std::string_view word);

// The look-up the functions below share, inline for the body lines of the .CMD file.
namespace token_lookup {

inline constexpr std::size_t kSignificant = 15;

// A key is a name cut to its significant characters, as two words of eight bytes in the order of memory,
// zero past its end, and its length in the last byte, which no character reaches.
struct Key {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

constexpr Key keyOf(std::string_view name) {
  std::array<char, 16> bytes{};
  for (std::size_t i = 0; i < name.size() && i < kSignificant; ++i) bytes[i] = name[i];
  bytes[kSignificant] = static_cast<char>(name.size() < kSignificant ? name.size() : kSignificant);
  const auto halves = std::bit_cast<std::array<std::uint64_t, 2>>(bytes);
  return {halves[0], halves[1]};
}

// Every body line of every command looks its token up, so the table is perfect: these two multipliers,
// found by a search over random odd numbers, send the 220 keys to 220 different slots of 2048, and a look-up
// is one slot and one key compared.
inline constexpr std::uint64_t kLowFactor = 0x416167d58ea5fc4d;
inline constexpr std::uint64_t kHighFactor = 0x5282524abdffaa5d;
inline constexpr int kSlotBits = 11;
inline constexpr std::uint8_t kNoToken = 0xFF;
static_assert(kTokenCount < kNoToken);

constexpr std::size_t slotOf(const Key& key) {
  return static_cast<std::size_t>(((key.low ^ (key.high * kHighFactor)) * kLowFactor) >> (64 - kSlotBits));
}

inline constexpr std::array<Key, kTokenCount> kKeys = [] {
  std::array<Key, kTokenCount> keys{};
  for (std::size_t token = 0; token < keys.size(); ++token) keys[token] = keyOf(kTokens[token].name);
  return keys;
}();

// Made by the compiler, which refuses a table where two different keys would share a slot. Two tokens whose
// names agree in their significant characters are one key, and the lower number keeps it.
inline constexpr std::array<std::uint8_t, std::size_t{1} << kSlotBits> kTokenSlots = [] {
  std::array<std::uint8_t, std::size_t{1} << kSlotBits> slots{};
  slots.fill(kNoToken);
  for (std::size_t token = 0; token < kKeys.size(); ++token) {
    std::uint8_t& slot = slots[slotOf(kKeys[token])];
    if (slot == kNoToken) {
      slot = static_cast<std::uint8_t>(token);
    } else if (kKeys[slot] != kKeys[token]) {
      throw "two token keys share a slot: search for other factors";
    }
  }
  return slots;
}();

inline std::optional<std::int16_t> lookUp(const Key& key) {
  const std::uint8_t token = kTokenSlots[slotOf(key)];
  if (token == kNoToken || kKeys[token] != key) return std::nullopt;
  return token;
}

}  // namespace token_lookup

// The first word of a line that begins with a word character, looked up in any letter case, and the text
// after it as text::splitFirstWord gives it. The text::kWordScanReach bytes after the line must be readable
// (whatever they hold): the word is found and its key made sixteen bytes at a time.
struct LeadingToken {
  // Test whether it holds a value, not the value itself, since 0 is a real token (ATLOCATION).
  // When it is empty, the reader's quick path gives the line up before storing anything, and the
  // slower path reads it again and reports an illegal token.
  std::optional<std::int16_t> token;
  // A view into the caller's line, valid only as long as that buffer, and set even when no token
  // was found. Blanks after the word are still in it: "Not Present 12" gives 108 and " Present
  // 12", so the caller must pass over the blank before looking up the second word. As it ends
  // where the line ends, the readable bytes past the line serve that second look-up too.
  std::string_view rest;
};

inline LeadingToken findLeadingToken(std::string_view line) {
  using namespace token_lookup;
  static_assert(std::endian::native == std::endian::little, "the first characters are the low bytes");
#if defined(__SSE2__)
  // The word's first sixteen bytes are read once: its length, and its key (the bytes past its first 15
  // cleared, a to z made upper case, the length in the last byte), are made from them in registers. A byte
  // is a word character when it is "-" or "_", a digit, or a letter once its 0x20 bit is set; each range is
  // tested as one signed comparison after moving its start to -128.
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data()));
  const auto below = [](__m128i b, char first, int count) {
    return _mm_cmplt_epi8(_mm_add_epi8(b, _mm_set1_epi8(static_cast<char>(-128 - first))),
                          _mm_set1_epi8(static_cast<char>(-128 + count)));
  };
  const __m128i lower = below(bytes, 'a', 26);
  const __m128i word = _mm_or_si128(
      _mm_or_si128(_mm_or_si128(lower, below(bytes, 'A', 26)), below(bytes, '0', 10)),
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'))));
  unsigned stops = ~static_cast<unsigned>(_mm_movemask_epi8(word)) & 0xFFFF;
  if (line.size() < 16) stops |= ~0u << line.size();  // the line's end stops the word too
  const std::size_t run =
      stops != 0 ? static_cast<std::size_t>(__builtin_ctz(stops)) : 16 + text::wordRunLength(line.substr(16));
  const std::size_t n = run < kSignificant ? run : kSignificant;
  const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i kept = _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(n)));
  const __m128i upper = _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
  const __m128i keyBytes =
      _mm_or_si128(_mm_and_si128(upper, kept), _mm_slli_si128(_mm_cvtsi32_si128(static_cast<int>(n)), 15));
  const Key key{static_cast<std::uint64_t>(_mm_cvtsi128_si64(keyBytes)),
                static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(keyBytes, keyBytes)))};
#else
  const std::size_t run = text::wordRunLength(line);
  const std::size_t n = run < kSignificant ? run : kSignificant;
  // The sixteen bytes from the word on may be read; those past its key are cleared.
  std::uint64_t low;
  std::uint64_t high;
  std::memcpy(&low, line.data(), 8);
  std::memcpy(&high, line.data() + 8, 8);
  const auto keep = [](std::size_t bytes) {
    return bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
  };
  low &= keep(n);
  high = (high & (n > 8 ? keep(n - 8) : 0)) | std::uint64_t{n} << 56;
  const Key key{platform::upperAsciiEight(low), platform::upperAsciiEight(high)};
#endif
  // As splitFirstWord: a word of 15 or more characters takes the character after it too, unless a blank.
  std::size_t from = run;
  if (run >= text::kWordLength && run < line.size() && line[run] != ' ') ++from;
  return {lookUp(key), line.substr(from)};
}

}  // namespace commands
