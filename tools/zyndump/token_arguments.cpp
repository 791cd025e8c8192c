/*
 * Turns a token number and an argument position into the kind of thing the argument names, and
 * from there into the author's label for its value. The kinds are written down by token name in
 * one list, which kindsByToken joins with the token table into an array indexed by token number.
 * argumentKind builds that array on its first call and then only reads it. argumentLabel asks
 * argumentKind first and turns to the labels only when a kind comes back, so an unlisted token
 * ends there with an empty result.
 */
#include "token_arguments.h"

#include <array>
#include <map>
#include <string>

#include "commands/token_table.h"

namespace zyndump {
namespace {

// These words are handed unchanged to LabelNames::find as the kind, so their spelling must match
// the kinds used there. The exception is kObject, which argumentLabel catches and sends to
// findObject.
constexpr std::string_view kFlag = "flag";
constexpr std::string_view kCounter = "counter";
constexpr std::string_view kVariable = "variable";
constexpr std::string_view kMessage = "message";
constexpr std::string_view kQuestion = "question";
constexpr std::string_view kObject = "object";
constexpr std::string_view kSound = "sound";
constexpr std::string_view kSubroutine = "subroutine";
constexpr std::string_view kValue = "";

struct TokenArguments {
  std::string_view token;
  // A row that gives one kind leaves the second view default-constructed, and so empty, which
  // argumentLabel takes as no label.
  std::array<std::string_view, 2> kinds;
};

// Only tokens whose arguments are certain are listed; every other argument is shown as a bare number.
constexpr TokenArguments kArguments[] = {
    {"FLAGON", {kFlag}},
    {"FLAGOFF", {kFlag}},
    {"TURNFLAGON", {kFlag}},
    {"TURNFLAGOFF", {kFlag}},
    {"TOGGLEFLAG", {kFlag}},
    {"COUNTEREQUALS", {kCounter, kValue}},
    {"COUNTERGT", {kCounter, kValue}},
    {"COUNTERLT", {kCounter, kValue}},
    {"TURNCOUNTERON", {kCounter}},
    {"TURNCOUNTEROFF", {kCounter}},
    {"VARIABLEEQUALS", {kVariable, kValue}},
    {"VARIABLEGT", {kVariable, kValue}},
    {"VARIABLELT", {kVariable, kValue}},
    {"COMPAREVARIABLES", {kVariable, kVariable}},
    {"SETVARIABLETO", {kVariable, kValue}},
    {"ADDTOVARIABLE", {kVariable, kValue}},
    {"SUBTRACTFROMVARIABLE", {kVariable, kValue}},
    {"ADDVARIABLES", {kVariable, kVariable}},
    {"SUBTRACTVARIABLES", {kVariable, kVariable}},
    {"RANDOMVARIABLE", {kVariable, kValue}},
    {"MAKEVARROOMNUM", {kVariable}},
    {"MAKEVARNOUNNUM", {kVariable}},
    {"MAKEVAROBJECTNUM", {kVariable}},
    {"GOTOVARIABLEROOM", {kVariable}},
    {"SENDTOVARIABLEROOM", {kObject, kVariable}},
    {"GETVARIABLEIT", {kVariable}},
    {"PRINTVARIABLEMESSAGE", {kVariable}},
    {"GETVARIABLE", {kVariable}},
    {"SETVARIABLETOTIME", {kVariable}},
    {"SETTIMETOVARIABLE", {kVariable}},
    {"NOUNTOVARIABLE", {kVariable}},
    {"OBJECTTOVARIABLE", {kVariable}},
    {"PRINTMESSAGE", {kMessage}},
    {"RANDOMMESSAGE", {kMessage, kMessage}},
    {"ASKQUESTION", {kQuestion}},
    {"PLAYSONG", {kSound}},
    {"REPEATSONG", {kSound}},
    {"DOSUBROUTINE", {kSubroutine}},
    {"ATLOCATION", {kObject}},
    {"ATLOCATIONGT", {kObject}},
    {"ATLOCATIONLT", {kObject}},
    {"BETWEENROOMS", {kObject, kObject}},
    {"HASVISITEDROOM", {kObject}},
    {"PRESENT", {kObject}},
    {"ISWEARING", {kObject}},
    {"ISCARRYING", {kObject}},
    {"ISNOWHERE", {kObject}},
    {"ISSOMEWHERE", {kObject}},
    {"INROOM", {kObject}},
    {"ISLOCATED", {kObject, kObject}},
    {"TOGETHER", {kObject, kObject}},
    {"ISON", {kObject}},
    {"ISOFF", {kObject}},
    {"ISGROUPMEMBER", {kObject}},
    {"ISOPEN", {kObject}},
    {"ISCLOSED", {kObject}},
    {"ISLOCKED", {kObject}},
    {"ISUNLOCKED", {kObject}},
    {"ISEDIBLE", {kObject}},
    {"ISDRINKABLE", {kObject}},
    {"ISPOISONOUS", {kObject}},
    {"ISMOVABLE", {kObject}},
    {"NOUNISLOCATED", {kObject}},
    {"SOMETHINGINSIDE", {kObject}},
    {"GOTOROOM", {kObject}},
    {"GOTORANDOMROOM", {kObject, kObject}},
    {"GETIT", {kObject}},
    {"WEARIT", {kObject}},
    {"DROPIT", {kObject}},
    {"REMOVEIT", {kObject}},
    {"TOGGLEMOVABLE", {kObject}},
    {"PUTINCURRENTROOM", {kObject}},
    {"SENDTOROOM", {kObject, kObject}},
    {"SENDNOUNTOROOM", {kObject}},
    {"SENDALLTOROOM", {kObject}},
    {"DESTROY", {kObject}},
    {"SWAPLOCATIONS", {kObject, kObject}},
    {"SENDTOITEM", {kObject, kObject}},
    {"SENDNOUNTOITEM", {kObject}},
    {"ADDTOGROUP", {kObject}},
    {"REMOVEFROMGROUP", {kObject}},
    {"MOVETHEGROUP", {kObject}},
    {"SHOWCONTENTS", {kObject}},
    {"OPENIT", {kObject}},
    {"CLOSEIT", {kObject}},
    {"LOCKIT", {kObject}},
    {"UNLOCKIT", {kObject}},
    {"DESCRIBETHING", {kObject}},
};

// Row i holds the kinds of token i's arguments.
std::array<std::array<std::string_view, 2>, commands::kTokenCount> kindsByToken() {
  // Matching by name keeps the list independent of token numbering. If a name were listed twice,
  // emplace would keep the first row, and a name that matches no token is simply never looked up.
  std::map<std::string_view, std::array<std::string_view, 2>> byName;
  for (const TokenArguments& a : kArguments) byName.emplace(a.token, a.kinds);
  // The empty braces matter: tokens absent from the list keep empty views in both places.
  std::array<std::array<std::string_view, 2>, commands::kTokenCount> table{};
  for (std::size_t t = 0; t < table.size(); ++t) {
    auto it = byName.find(commands::kTokens[t].name);
    if (it != byName.end()) table[t] = it->second;
  }
  return table;
}

}  // namespace

// The static table is built once, on the first call, and initialised only once even with several
// threads. The views it holds point at string literals, so a result stays valid after the call.
std::string_view argumentKind(int token, int index) {
  static const auto table = kindsByToken();
  // The range test must come before the casts below, since a negative number cast to size_t
  // becomes a huge index. Each row has two places, so index 2 and above also give an empty kind.
  if (token < 0 || token >= commands::kTokenCount || index < 0 || index > 1) return {};
  return table[static_cast<std::size_t>(token)][static_cast<std::size_t>(index)];
}

// For SENDTOVARIABLEROOM, index 0 is an object and goes to findObject, while index 1 is a variable
// and goes to find with the kind "variable".
std::string_view argumentLabel(const LabelNames& labels, int token, std::size_t index, int value) {
  std::string_view kind = argumentKind(token, static_cast<int>(index));
  if (kind.empty()) return {};
  // An object argument may be a room, noun or creature, and the token does not say which, so
  // findObject gets the number alone.
  return kind == kObject ? labels.findObject(value) : labels.find(kind, value);
}

}  // namespace zyndump
