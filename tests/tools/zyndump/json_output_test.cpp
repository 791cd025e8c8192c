// The inspector's JSON document of the example game, read back with python3's json module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/zyndump/example_game.h"

namespace {

using testing_support::compiledExample;

// Runs a python3 script on the example game's JSON document: `python3 script.py ARGS... game.json` in a
// scratch folder.
testing_support::RunResult runOnExampleJson(const char* script, std::vector<std::string> args = {}) {
  const auto& example = compiledExample();
  // EXPECT is used here because ASSERT_EQ needs a function that returns void. A failed compile or
  // dump is therefore only recorded and the script still runs on whatever was printed, so look at
  // the first failure reported.
  EXPECT_EQ(0, example.compile.exitCode);
  auto json = testing_support::runZyndump({"--json", "BRACKEN"}, example.dir.path().string());
  EXPECT_EQ(0, json.exitCode) << json.output;
  // The script and the document get fixed names in a folder of their own, and python3 runs there,
  // so both can be passed as bare file names.
  testing_support::TempDir scratch;
  scratch.write("game.json", json.output);
  scratch.write("script.py", script);
  // The script goes in front and the document at the end, so a caller's extra arguments sit
  // between them. With none, the script finds the document in sys.argv[1]; with one, such as the
  // schema, that is sys.argv[1] and the document moves to sys.argv[2].
  args.insert(args.begin(), "script.py");
  args.push_back("game.json");
  // The exit code is handed back unchecked, so each caller has to judge it, or the output, itself.
  return testing_support::runProgram("/usr/bin/python3", args, scratch.path().string(), "");
}

// Prints one "path=value" line for each field the test checks, as the JSON module reads it.
const char* const kReadBack = R"(
import json, sys
game = json.load(open(sys.argv[1]))
rooms = {r["number"]: r for r in game["rooms"]}
nouns = {n["number"]: n for n in game["nouns"]}
commands = {c["record"]: c for c in game["commands"]}
print("game=" + game["game"])
print("rooms=%d" % game["summary"]["rooms"])
print("startingTime=%d" % game["settings"]["startingTime"])
print("room8.name=" + rooms[8]["name"])
print("room8.north=%s %d %s" % (rooms[8]["exits"]["north"]["kind"], rooms[8]["exits"]["north"]["number"], rooms[8]["exits"]["north"]["name"]))
print("room8.south=%s %d" % (rooms[8]["exits"]["south"]["kind"], rooms[8]["exits"]["south"]["number"]))
print("room16.flags=%s" % rooms[16]["flags"])
print("noun300.light=%s" % nouns[300]["light"])
print("noun306=%s %s in %s %d" % (nouns[306]["adjectives"], nouns[306]["name"], nouns[306]["location"]["kind"], nouns[306]["location"]["number"]))
print("noun317.text=" + nouns[317]["texts"]["TEXT"][0])
print("command1.addressee=%d %s" % (commands[1]["addressee"]["number"], commands[1]["addressee"]["name"]))
print("command12.tokens=%s" % [(t["name"], t["args"], t.get("redirectRecord")) for t in commands[12]["tokens"]])
print("command13=%s of %d: %s" % (commands[13]["redirection"], commands[13]["redirectionOf"], commands[13]["header"]))
print("noun302.synonyms=%s" % nouns[302]["synonyms"])
print("question1=" + game["questions"][0]["question"][0] + " /" + game["questions"][0]["answer"][0])
)";

TEST(ZyndumpJson, IsOneDocumentHoldingTheGamesFields) {
  auto fields = runOnExampleJson(kReadBack);
  // A field missing from the document raises KeyError in the script, which ends python3 with a
  // nonzero code. Stopping here shows the traceback instead of a comparison with half the lines.
  ASSERT_EQ(0, fields.exitCode) << fields.errors;
  // Values appear as Python prints them: a JSON true is True and a list of words has brackets and
  // quotes. Rooms, nouns and commands are looked up by their number or record, not by position.
  // Record 12 points forward to 13 through redirectRecord and 13 points back through
  // redirectionOf, so both directions are pinned. The space after "question1=" belongs to the
  // stored question line, and the one before "A CLOCK" to the answer line.
  EXPECT_EQ(
      "game=BRACKEN\n"
      "rooms=18\n"
      "startingTime=2300\n"
      "room8.name=Millpond Bank\n"
      "room8.north=room 9 Inside the Mill\n"
      "room8.south=message 1\n"
      "room16.flags=[1, 3]\n"
      "noun300.light=True\n"
      "noun306=['SILVER'] COGWHEEL in noun 305\n"
      "noun317.text=Tower clock, repairs. Spring: new pallets. Summer: the silver wheel taken\n"
      "command1.addressee=500 BAKER\n"
      "command12.tokens=[('REDIRECTTO', [], 13)]\n"
      "command13=True of 12: ['DUMMY_VERB3', 'LOAF', 'TO', 'GOOSE']\n"
      "noun302.synonyms=['OILCAN', 'OIL', 'CAN']\n"
      "question1= WHAT HAS A FACE AND TWO HANDS BUT NO ARMS OR LEGS? / A CLOCK\n",
      fields.output);
}

// The document follows docs/zyndump.schema.json, and the schema has teeth: the padded word strings of the
// records, a missing member or a label that is not a word break it.
const char* const kValidate = R"(
import copy, json, sys, jsonschema
schema = json.load(open(sys.argv[1]))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
game = json.load(open(sys.argv[2]))
def errors(document):
    return len(list(validator.iter_errors(document)))
print("game", errors(game))
broken = copy.deepcopy(game); broken["nouns"][0]["synonyms"] = " LANTERN    LAMP   "
print("padded synonyms", errors(broken) > 0)
broken = copy.deepcopy(game); del broken["commands"][0]["header"]
print("no header", errors(broken) > 0)
broken = copy.deepcopy(game); broken["rooms"][0]["exits"]["north"]["label"] = ""
print("empty label", errors(broken) > 0)
broken = copy.deepcopy(game); broken["commands"][0]["tokens"][0]["args"].append("x")
print("text argument", errors(broken) > 0)
)";

TEST(ZyndumpJson, FollowsItsSchema) {
  // The script runs in the scratch folder, so the schema is named from the source directory and
  // not relative to the repository.
  auto result = runOnExampleJson(kValidate, {std::string(ZYN_SOURCE_DIR) + "/docs/zyndump.schema.json"});
  // The real document must give exactly 0 errors, while for each broken copy it is enough that
  // there are some. Each copy is made afresh from the good document, so an error in it comes from
  // its own change alone. A script that stops early prints fewer lines and fails this comparison
  // too.
  EXPECT_EQ(
      "game 0\n"
      "padded synonyms True\n"
      "no header True\n"
      "empty label True\n"
      "text argument True\n",
      result.output);
}

}  // namespace
