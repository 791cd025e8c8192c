// The server's handlers in process: a small game with an include file, a table of requests and the answers
// they must get, the error answers for bad input, and the diagnostics of a compile.
#include "server.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "documents.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// Line numbers below are 0-based, as the protocol counts them.
const std::string kMain =
    "; A small game for the server's tests.\n"  // 0
    "#DEFINE [BONUS] 5\n"                       // 1
    "#INCLUDE rooms.inc\n"                      // 2
    "NOUN [N_KEY]\n"                            // 3
    "key\n"                                     // 4
    "iron\n"                                    // 5
    "An iron key lies here.\n"                  // 6
    "LOCATION [R_HALL]\n"                       // 7
    "POINTS [BONUS]\n"                          // 8
    "END_NOUN\n"                                // 9
    "MESSAGE [M_LOCKED]\n"                      // 10
    "The door is locked.\n"                     // 11
    "END_MESSAGE\n"                             // 12
    "FLAG [F_OPEN]\n"                           // 13
    "COMMAND GET KEY\n"                         // 14
    "ATLOCATION [R_HALL]\n"                     // 15
    "PRINTMESSAGE [M_LOCKED]\n"                 // 16
    "NOT FLAGON [F_OPEN]\n"                     // 17
    "END_COMMAND\n"                             // 18
    "COMMAND PICK UP KEY\n"                     // 19
    "PRINTMESSAGE\n"                            // 20
    "You take it.\n"                            // 21
    "END_PRINTMESSAGE\n"                        // 22
    "END_COMMAND\n";                            // 23

// These lines end in CRLF while the main file uses plain LF, and the last exit writes its label in
// lower case, so the positions and label matches below are checked against both. Besides its own
// ROOM line, [R_TOWER] is named only by the NORTH exit; take that exit away and the label is
// unused.
const std::string kRooms =
    "ROOM [R_HALL]\r\n"    // 0
    "Great Hall\r\n"       // 1
    "NORTH [R_TOWER]\r\n"  // 2
    "END_ROOM\r\n"         // 3
    "ROOM [R_TOWER]\r\n"   // 4
    "Tower Top\r\n"        // 5
    "SOUTH [r_hall]\r\n"   // 6
    "END_ROOM\r\n";        // 7

// The stream is binary so that line ends and a Ctrl-Z arrive unchanged. A file that cannot be
// opened gives an empty string, not a failure.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A server with a game folder, and the messages it sent.
class Session {
 public:
  // The server's callback captures `this` and appends each message, parsed, to `sent`, so a
  // Session must stay where it was built. A test passes another `temporaryRoot` to make the
  // compile's own folder impossible to create.
  explicit Session(std::string temporaryRoot = std::filesystem::temp_directory_path())
      : server_([this](const std::string& text) { sent.push_back(json::parse(text)); },
                std::move(temporaryRoot)) {
    // The whole game is on disk before the first message goes out, so a test can ask about a file
    // it never opened. The standard file comes from the examples folder of the source tree.
    dir.write("CASTLE.ZYN", kMain);
    dir.write("rooms.inc", kRooms);
    dir.write("ZYN.STD", readFile(std::string(ZYN_SOURCE_DIR) + "/examples/ZYN.STD"));
  }

  // The file need not exist: the error test uses this to name one that was never written.
  std::string uri(const std::string& name) const { return lsp::uriFromPath(dir.file(name)); }

  // Sends a request and returns the answer to it.
  json request(const std::string& method, const json& params) {
    // Clearing first means that `sent` holds just the messages caused by the latest call. A test
    // that wants an earlier call's messages must look at them before making another.
    sent.clear();
    // The id goes up once per request, starting at 1, and `lastId_` still holds the same value
    // when the answers are searched below. The search follows at once, so it relies on the answer
    // being sent before `handle` returns.
    server_.handle(
        json{{"jsonrpc", "2.0"}, {"id", ++lastId_}, {"method", method}, {"params", params}}.dump());
    // Notifications such as published diagnostics may stand among the messages; they have no id
    // and are passed over, but stay in `sent`.
    for (const json& message : sent) {
      if (message.contains("id") && message["id"] == lastId_) return message;
    }
    // With no answer the result is a null value, on which `contains("result")` is false, so the
    // caller's check fails instead of throwing.
    return nullptr;
  }
  void notify(const std::string& method, const json& params) {
    sent.clear();
    // By default `dump` throws on a string that is not valid UTF-8. The replace handler puts a
    // replacement character in place of the bad bytes, which lets a test open a file of binary
    // data. `request` keeps the strict default, so its params must be valid UTF-8.
    server_.handle(json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}.dump(
        -1, ' ', false, json::error_handler_t::replace));
  }
  // Takes the message as text, for input that no json value could produce, such as an object cut
  // off in the middle.
  void raw(std::string_view text) {
    sent.clear();
    server_.handle(text);
  }
  // Has to come before the other requests: until then a hover is answered with
  // `kServerNotInitialized`. The answer itself is dropped.
  void initialize() { request("initialize", {{"capabilities", json::object()}}); }
  // The text stands for the editor's buffer and may differ from the file on disk. It is sent as
  // version 1, so later changes in the tests count from 2.
  void open(const std::string& name, const std::string& text) {
    notify("textDocument/didOpen",
           {{"textDocument", {{"uri", uri(name)}, {"languageId", "zyn"}, {"version", 1}, {"text", text}}}});
  }
  // Builds the params that hover, definition and completion share. References and rename need
  // further members, so their cases spell the object out.
  json at(const std::string& name, int line, int character) {
    return {{"textDocument", {{"uri", uri(name)}}}, {"position", {{"line", line}, {"character", character}}}};
  }

  // `dir` and `sent` are declared before `server_`, so they exist when the server is built and are
  // destroyed after it. Keep that order, since the server's callback writes to `sent`.
  testing_support::TempDir dir;
  std::vector<json> sent;

 private:
  lsp::Server server_;
  int lastId_ = 0;
};

// A range within one line, its end exclusive: in `ROOM [R_HALL]` the label with its brackets fills
// characters 5 to 12, which is `range(0, 5, 13)`.
json range(int line, int from, int to) {
  return {{"start", {{"line", line}, {"character", from}}}, {"end", {{"line", line}, {"character", to}}}};
}

// Just the include file is opened, so what the answers say about CASTLE.ZYN comes from the disk,
// and the server has to connect the two files by itself.
TEST(LanguageServer, AnswersRequestsAboutTheGame) {
  Session s;
  s.initialize();
  s.open("rooms.inc", kRooms);
  struct Case {
    std::string name;
    std::string method;
    json params;
    json result;
  };
  const Case cases[] = {
      {"a label in an include file goes to its definition there",
       "textDocument/definition",
       s.at("rooms.inc", 6, 9),
       {{"uri", s.uri("rooms.inc")}, {"range", range(0, 5, 13)}}},
      {"a label in the main file goes to the include file",
       "textDocument/definition",
       s.at("CASTLE.ZYN", 15, 12),
       {{"uri", s.uri("rooms.inc")}, {"range", range(0, 5, 13)}}},
      {"a symbol goes to its #DEFINE",
       "textDocument/definition",
       s.at("CASTLE.ZYN", 8, 9),
       {{"uri", s.uri("CASTLE.ZYN")}, {"range", range(1, 8, 15)}}},
      {"an #INCLUDE line goes to the file",
       "textDocument/definition",
       s.at("CASTLE.ZYN", 2, 12),
       {{"uri", s.uri("rooms.inc")}, {"range", range(0, 0, 0)}}},
      {"an unknown label goes nowhere", "textDocument/definition", s.at("CASTLE.ZYN", 3, 1), nullptr},
      {"a room's hover",
       "textDocument/hover",
       s.at("CASTLE.ZYN", 7, 11),
       {{"contents",
         {{"kind", "markdown"},
          {"value", "**[R_HALL]**: room 2, Great Hall\n\ndefined in rooms.inc line 1"}}},
        {"range", range(7, 9, 17)}}},
      {"a noun's hover at its definition",
       "textDocument/hover",
       s.at("CASTLE.ZYN", 3, 7),
       {{"contents",
         {{"kind", "markdown"}, {"value", "**[N_KEY]**: noun 300, key\n\ndefined in CASTLE.ZYN line 4"}}},
        {"range", range(3, 5, 12)}}},
      {"a flag's hover",
       "textDocument/hover",
       s.at("CASTLE.ZYN", 17, 14),
       {{"contents",
         {{"kind", "markdown"}, {"value", "**[F_OPEN]**: flag 1\n\ndefined in CASTLE.ZYN line 14"}}},
        {"range", range(17, 11, 19)}}},
      {"a symbol's hover",
       "textDocument/hover",
       s.at("CASTLE.ZYN", 8, 10),
       {{"contents",
         {{"kind", "markdown"},
          {"value", "**[BONUS]**: #DEFINE symbol, replaced by ` 5`\n\ndefined in CASTLE.ZYN line 2"}}},
        {"range", range(8, 7, 14)}}},
      {"a token's hover",
       "textDocument/hover",
       s.at("CASTLE.ZYN", 15, 3),
       {{"contents", {{"kind", "markdown"}, {"value", "ATLOCATION: token 0, 1 argument"}}},
        {"range", range(15, 0, 10)}}},
      {"the token after NOT",
       "textDocument/hover",
       s.at("CASTLE.ZYN", 17, 6),
       {{"contents", {{"kind", "markdown"}, {"value", "FLAGON: token 66, 1 argument"}}},
        {"range", range(17, 4, 10)}}},
      {"a two-word verb of a header",
       "textDocument/hover",
       s.at("CASTLE.ZYN", 19, 9),
       {{"contents", {{"kind", "markdown"}, {"value", "`PICK` in this header becomes the verb GET (33)"}}},
        {"range", range(19, 8, 12)}}},
      {"text has no hover", "textDocument/hover", s.at("CASTLE.ZYN", 11, 5), nullptr},
      {"references in every file, the definition first",
       "textDocument/references",
       {{"textDocument", {{"uri", s.uri("rooms.inc")}}},
        {"position", {{"line", 0}, {"character", 7}}},
        {"context", {{"includeDeclaration", true}}}},
       json::array({{{"uri", s.uri("rooms.inc")}, {"range", range(0, 5, 13)}},
                    {{"uri", s.uri("rooms.inc")}, {"range", range(6, 6, 14)}},
                    {{"uri", s.uri("CASTLE.ZYN")}, {"range", range(7, 9, 17)}},
                    {{"uri", s.uri("CASTLE.ZYN")}, {"range", range(15, 11, 19)}}})},
      {"a rename in every file, delimiters and letter case kept where written",
       "textDocument/rename",
       {{"textDocument", {{"uri", s.uri("CASTLE.ZYN")}}},
        {"position", {{"line", 7}, {"character", 12}}},
        {"newName", "[R_GREAT_HALL]"}},
       {{"changes",
         {{s.uri("rooms.inc"),
           {{{"range", range(0, 6, 12)}, {"newText", "R_GREAT_HALL"}},
            {{"range", range(6, 7, 13)}, {"newText", "R_GREAT_HALL"}}}},
          {s.uri("CASTLE.ZYN"),
           {{{"range", range(7, 10, 16)}, {"newText", "R_GREAT_HALL"}},
            {{"range", range(15, 12, 18)}, {"newText", "R_GREAT_HALL"}}}}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json answer = s.request(c.method, c.params);
    // A null result is a right answer for some cases, so the key itself is checked first; an error
    // answer has no `result` and would otherwise read as null.
    ASSERT_TRUE(answer.contains("result")) << answer.dump();
    EXPECT_EQ(c.result, answer["result"]) << answer["result"].dump();
  }
}

// The labels of the completion items, in order.
std::vector<std::string> labelsOf(const json& answer) {
  // The answer is const, so `[]` cannot add a missing key: pass only an answer that has `result`
  // and `items`. An empty item list gives an empty vector.
  std::vector<std::string> labels;
  for (const json& item : answer["result"]["items"]) labels.push_back(item["label"]);
  return labels;
}

bool has(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

TEST(LanguageServer, CompletesWhatFitsThePlace) {
  Session s;
  s.initialize();
  struct Case {
    std::string name;
    int line, character;
    std::vector<std::string> offered, notOffered;
  };
  const Case cases[] = {
      {"labels after [", 15, 12, {"R_HALL", "R_TOWER", "N_KEY", "BONUS", "M_LOCKED"}, {"ATLOCATION", "ROOM"}},
      {"tokens at the start of a body line",
       16,
       3,
       {"PRINTMESSAGE", "ATLOCATION", "NOT", "END_COMMAND"},
       {"ROOM"}},
      {"block keywords between blocks",
       13,
       2,
       {"ROOM", "NOUN", "COMMAND", "#INCLUDE", "STARTING_ROOM"},
       {"GETIT"}},
      {"properties in a NOUN block", 8, 2, {"LOCATION", "WEIGHT", "NOUN_SYNONYMS"}, {"NORTH", "ROOM"}},
      {"nothing after the first word", 15, 11, {}, {"ATLOCATION", "ROOM"}},
      {"block keywords on a new last line", 24, 0, {"ROOM", "COMMAND"}, {"ATLOCATION"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> labels =
        labelsOf(s.request("textDocument/completion", s.at("CASTLE.ZYN", c.line, c.character)));
    for (const std::string& word : c.offered) EXPECT_TRUE(has(labels, word)) << word;
    for (const std::string& word : c.notOffered) EXPECT_FALSE(has(labels, word)) << word;
    // Where a case offers nothing, the list as a whole must be empty, not merely lack the words in
    // `notOffered`.
    EXPECT_EQ(c.offered.empty(), labels.empty());
  }
  // A label is completed up to its closing bracket, replacing what was typed after the opening one.
  json answer = s.request("textDocument/completion", s.at("CASTLE.ZYN", 15, 14));
  for (const json& item : answer["result"]["items"]) {
    if (item["label"] == "R_HALL") {
      EXPECT_EQ((json{{"range", range(15, 12, 14)}, {"newText", "R_HALL]"}}), item["textEdit"]);
    }
  }
}

TEST(LanguageServer, OutlinesEachFileWithNestedBlocks) {
  Session s;
  s.initialize();
  json main =
      s.request("textDocument/documentSymbol", {{"textDocument", {{"uri", s.uri("CASTLE.ZYN")}}}})["result"];
  std::vector<std::string> names;
  for (const json& symbol : main) names.push_back(symbol["name"]);
  // The list is compared whole and in source order, so it also shows that the #INCLUDE line and
  // the rooms it brings in get no entry in the main file's outline.
  EXPECT_EQ((std::vector<std::string>{"[BONUS]", "[N_KEY]", "[M_LOCKED]", "[F_OPEN]", "COMMAND GET KEY",
                                      "COMMAND PICK UP KEY"}),
            names);
  EXPECT_EQ("NOUN 300: key", main[1]["detail"]);
  // The range covers the whole block, from the NOUN line to the end of `END_NOUN`, which is 8
  // characters long, not just the label.
  EXPECT_EQ((json{{"start", {{"line", 3}, {"character", 0}}}, {"end", {{"line", 9}, {"character", 8}}}}),
            main[1]["range"]);
  ASSERT_EQ(1u, main[5]["children"].size());
  EXPECT_EQ("PRINTMESSAGE", main[5]["children"][0]["name"]);
  EXPECT_EQ(20, main[5]["children"][0]["range"]["start"]["line"]);
  EXPECT_EQ(22, main[5]["children"][0]["range"]["end"]["line"]);

  json rooms =
      s.request("textDocument/documentSymbol", {{"textDocument", {{"uri", s.uri("rooms.inc")}}}})["result"];
  ASSERT_EQ(2u, rooms.size());
  // Rooms are numbered from 2 in the order they are defined: [R_HALL] is 2, as its hover says, and
  // [R_TOWER] is 3.
  EXPECT_EQ("ROOM 3: Tower Top", rooms[1]["detail"]);
}

// Include files as short as a line or two stay readable however many files the game reads after them.
TEST(LanguageServer, KeepsShortIncludeFilesWhileReadingMore) {
  Session s;
  // Each include is 11 characters long. Common `std::string` implementations keep so short a text
  // inside the string object itself, where moving the object would leave a view of the text
  // dangling.
  s.dir.write("SMALL.ZYN", "#INCLUDE a.inc\n#INCLUDE b.inc\n#INCLUDE c.inc\nCOUNTER [C_A]\n");
  s.dir.write("a.inc", "FLAG [F_A]\n");
  s.dir.write("b.inc", "FLAG [F_B]\n");
  s.dir.write("c.inc", "FLAG [F_C]\n");
  s.initialize();
  s.open("SMALL.ZYN", s.dir.read("SMALL.ZYN"));
  // The question is about a.inc because it is the first one included, with b.inc and c.inc still
  // to be read after it.
  json hover = s.request("textDocument/hover", s.at("a.inc", 0, 7))["result"];
  // Stops here on a null hover, since taking a string out of a missing value on the next line
  // would throw.
  ASSERT_TRUE(hover.is_object()) << hover.dump();
  EXPECT_NE(std::string::npos, hover["contents"]["value"].get<std::string>().find("flag")) << hover.dump();
  json outline =
      s.request("textDocument/documentSymbol", {{"textDocument", {{"uri", s.uri("a.inc")}}}})["result"];
  ASSERT_EQ(1u, outline.size());
  EXPECT_EQ("[F_A]", outline[0]["name"]);
}

// A Ctrl-Z ends a source file, as the compiler reads it: what follows it is not part of the game.
TEST(LanguageServer, ReadsAFileUpToItsCtrlZ) {
  // Some literals are split after `\x1a` because a hex escape takes in every hex digit that
  // follows, and the F of FLAG is one. In the second case the Ctrl-Z stands on the line of [F_B]:
  // that flag is kept, while [F_C] on the next line is gone.
  const struct {
    std::string text;
    std::vector<std::string> names;
  } kCases[] = {
      {"FLAG [F_A]\nFLAG [F_B]\n", {"[F_A]", "[F_B]"}},
      {"FLAG [F_A]\nFLAG [F_B]\x1a junk\nFLAG [F_C]\n", {"[F_A]", "[F_B]"}},
      {"FLAG [F_A]\r\n\x1a"
       "FLAG [F_B]\r\n",
       {"[F_A]"}},
      {"\x1a"
       "FLAG [F_A]\n",
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Each case gets a new server and a new folder, so nothing read for one text can answer for
    // the next.
    Session s;
    s.dir.write("CUT.ZYN", c.text);
    s.initialize();
    json outline =
        s.request("textDocument/documentSymbol", {{"textDocument", {{"uri", s.uri("CUT.ZYN")}}}})["result"];
    std::vector<std::string> names;
    for (const json& symbol : outline) names.push_back(symbol["name"]);
    EXPECT_EQ(c.names, names);
  }
}

TEST(LanguageServer, AnswersBadInputWithErrorsAndStaysUp) {
  Session s;
  // Asked before `initialize` on purpose; the same kind of request is accepted once that has been
  // sent.
  EXPECT_EQ(lsp::kServerNotInitialized,
            s.request("textDocument/hover", s.at("CASTLE.ZYN", 0, 0))["error"]["code"]);
  s.initialize();
  struct Case {
    std::string name;
    std::string text;
    json id;
    int code;
  };
  // The id in the answer is the request's own where it could be read, and null where the text does
  // not parse or is not an object. All cases go to one server in turn, so each also shows that the
  // bad input before it did no lasting harm.
  const Case cases[] = {
      {"invalid JSON", "{\"jsonrpc\": \"2.0\", \"id\": 1, ", nullptr, lsp::kParseError},
      {"not an object", "[1, 2]", nullptr, lsp::kInvalidRequest},
      {"no method", R"({"jsonrpc":"2.0","id":4})", 4, lsp::kInvalidRequest},
      {"an unknown method", R"({"jsonrpc":"2.0","id":5,"method":"textDocument/frobnicate"})", 5,
       lsp::kMethodNotFound},
      {"no text document", R"({"jsonrpc":"2.0","id":6,"method":"textDocument/hover","params":{}})", 6,
       lsp::kInvalidParams},
      {"not a file URI",
       R"({"jsonrpc":"2.0","id":7,"method":"textDocument/hover","params":{"textDocument":{"uri":"http://x/GAME.ZYN"},"position":{"line":0,"character":0}}})",
       7, lsp::kInvalidParams},
      {"an unknown file",
       "{\"jsonrpc\":\"2.0\",\"id\":8,\"method\":\"textDocument/"
       "definition\",\"params\":{\"textDocument\":{\"uri\":\"" +
           s.uri("NOWHERE.ZYN") + "\"},\"position\":{\"line\":0,\"character\":0}}}",
       8, lsp::kRequestFailed},
      {"no position",
       "{\"jsonrpc\":\"2.0\",\"id\":9,\"method\":\"textDocument/"
       "hover\",\"params\":{\"textDocument\":{\"uri\":\"" +
           s.uri("CASTLE.ZYN") + "\"}}}",
       9, lsp::kInvalidParams},
      {"a rename to a name with a bracket",
       "{\"jsonrpc\":\"2.0\",\"id\":10,\"method\":\"textDocument/"
       "rename\",\"params\":{\"textDocument\":{\"uri\":\"" +
           s.uri("CASTLE.ZYN") + "\"},\"position\":{\"line\":7,\"character\":12},\"newName\":\"A]B\"}}",
       10, lsp::kRequestFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.raw(c.text);
    // Exactly one message per bad request: the error, with nothing published beside it.
    ASSERT_EQ(1u, s.sent.size());
    EXPECT_EQ(c.id, s.sent[0]["id"]);
    EXPECT_EQ(c.code, s.sent[0]["error"]["code"]);
  }
  // A notification gets no answer, even a bad one.
  s.raw(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{}})");
  EXPECT_TRUE(s.sent.empty());

  // A file of binary garbage is read, and asked about like any other: from the disk, then opened (the
  // editor sends it as UTF-8, its other bytes replaced) and compiled.
  std::string garbage;
  // 7919 is odd, so every 256 bytes in a row hold each byte value once, among them zero, Ctrl-Z,
  // line ends and bytes that are not valid UTF-8. The content is the same in every run.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 256);
  s.dir.write("JUNK.ZYN", garbage);
  EXPECT_TRUE(s.request("textDocument/hover", s.at("JUNK.ZYN", 3, 2)).contains("result"));
  s.open("JUNK.ZYN", garbage);
  json hover = s.request("textDocument/hover", s.at("JUNK.ZYN", 3, 2));
  EXPECT_TRUE(hover.contains("result"));
  EXPECT_TRUE(s.request("textDocument/documentSymbol", {{"textDocument", {{"uri", s.uri("JUNK.ZYN")}}}})
                  .contains("result"));
  EXPECT_EQ(nullptr, s.request("shutdown", nullptr)["result"]);
}

TEST(LanguageServer, PublishesTheCompilersFaultsAtTheAuthorsLine) {
  Session s;
  s.initialize();
  s.open("CASTLE.ZYN", kMain);
  EXPECT_TRUE(s.sent.empty()) << "a clean game has nothing to publish";

  std::string broken = kMain;
  broken.replace(broken.find("LOCATION [R_HALL]"), 17, "LOCATION [R_HAL]");
  // The change has no range, which in the protocol means that the text replaces the whole
  // document.
  s.notify("textDocument/didChange", {{"textDocument", {{"uri", s.uri("CASTLE.ZYN")}, {"version", 2}}},
                                      {"contentChanges", {{{"text", broken}}}}});
  ASSERT_EQ(1u, s.sent.size());
  json params = s.sent[0]["params"];
  EXPECT_EQ("textDocument/publishDiagnostics", s.sent[0]["method"]);
  EXPECT_EQ(s.uri("CASTLE.ZYN"), params["uri"]);
  ASSERT_EQ(1u, params["diagnostics"].size());
  // The fault covers the label as the author wrote it, brackets included: `[R_HAL]` is 7
  // characters from 9, so the end is 16.
  EXPECT_EQ(range(7, 9, 16), params["diagnostics"][0]["range"]);
  // The protocol numbers severities 1 for an error, 2 for a warning and 3 for information.
  EXPECT_EQ(2, params["diagnostics"][0]["severity"]);
  EXPECT_EQ("Unknown [] - [R_HAL]", params["diagnostics"][0]["message"]);
  // Nothing was written beside the game: the compile ran in a folder of its own.
  EXPECT_EQ((std::vector<std::string>{"CASTLE.ZYN", "ZYN.STD", "rooms.inc"}), [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(s.dir.path()))
      names.push_back(entry.path().filename());
    // A directory iterator gives its entries in no set order, hence the sort. Capitals sort before
    // small letters, which puts rooms.inc last.
    std::sort(names.begin(), names.end());
    return names;
  }());

  // Mended, the file is told that its fault is gone.
  s.notify("textDocument/didChange", {{"textDocument", {{"uri", s.uri("CASTLE.ZYN")}, {"version", 3}}},
                                      {"contentChanges", {{{"text", kMain}}}}});
  // An editor keeps the last list it was given for a file, so a mended file needs an empty one.
  // This differs from the first open, where a clean game had no earlier list to clear and nothing
  // was sent.
  ASSERT_EQ(1u, s.sent.size());
  EXPECT_EQ(json::array(), s.sent[0]["params"]["diagnostics"]);
}

// A compile that cannot run is said, not taken for a clean game.
TEST(LanguageServer, SaysWhenTheGameCannotBeCompiled) {
  testing_support::TempDir elsewhere;
  // A plain file used as the temporary root: no folder can be made inside it, whatever rights the
  // user running the test has.
  elsewhere.write("not-a-folder", "");
  Session s(elsewhere.file("not-a-folder"));
  s.initialize();
  s.open("CASTLE.ZYN", kMain);
  // The message to the user is the only one sent; no empty diagnostics go with it that would pass
  // for a clean compile.
  ASSERT_EQ(1u, s.sent.size());
  EXPECT_EQ("window/showMessage", s.sent[0]["method"]);
  // Type 1 is the protocol's number for an error message.
  EXPECT_EQ(1, s.sent[0]["params"]["type"]);
  EXPECT_EQ(
      "zyn-lsp cannot compile the game: cannot make a temporary folder in " + elsewhere.file("not-a-folder"),
      s.sent[0]["params"]["message"]);
}

// The second stage's faults and the checks of our own land in the include file that holds them, each with
// its severity and code.
TEST(LanguageServer, PublishesSecondStageFaultsAndLintsInTheIncludeFile) {
  Session s;
  s.initialize();
  std::string broken = kRooms;
  // Both faults exist only in the opened text. The file on disk stays whole, so finding them
  // proves that the compile used the editor's version.
  broken.replace(broken.find("NORTH [R_TOWER]"), 15, "NORTH 999");
  broken.replace(broken.find("SOUTH [r_hall]"), 14, "SOOTH [r_hall]");
  s.open("rooms.inc", broken);
  // Stays null if nothing is published for the include file; a null value has size 0, so the count
  // below then fails.
  json published;
  for (const json& message : s.sent) {
    if (message["params"]["uri"] == s.uri("rooms.inc")) published = message["params"]["diagnostics"];
  }
  // Finds a diagnostic by its code, so the test does not depend on their order. With no match it
  // returns null, whose members also read as null and fail the comparison.
  auto withCode = [&](std::string_view code) {
    for (const json& d : published) {
      if (d["code"] == code) return d;
    }
    return json();
  };
  // The exit no longer leads to the tower, so its label is unused too.
  ASSERT_EQ(3u, published.size()) << published.dump();
  json exit = withCode("exit-out-of-range");
  EXPECT_EQ(range(2, 6, 9), exit["range"]);
  EXPECT_EQ(2, exit["severity"]);
  // The numbers are the two rooms defined here, 2 and 3, and the 999 written in the exit is
  // outside them.
  EXPECT_EQ("Valid locations have only been defined for 0 and 2 to 3", exit["message"]);
  json unknown = withCode("unknown-line");
  EXPECT_EQ(range(6, 0, 5), unknown["range"]);
  EXPECT_EQ(3, unknown["severity"]);
  // [R_HALL] is not reported as unused, because the main file still names it.
  EXPECT_EQ(range(4, 5, 14), withCode("unused-label")["range"]);
}

// The copies of the game are kept from one compile to the next: an include changed or removed on disk since
// the last compile is what the next compile reads.
TEST(LanguageServer, CompilesAnIncludeAsItIsNowOnDisk) {
  Session s;
  s.initialize();
  s.open("CASTLE.ZYN", kMain);
  EXPECT_TRUE(s.sent.empty()) << "a clean game has nothing to publish";
  // Sends the main file's text again unchanged, just to cause another compile; whatever differs in
  // the outcome comes from the disk. The version rises with each call.
  auto changeMain = [&s](int version) {
    s.notify("textDocument/didChange",
             {{"textDocument", {{"uri", s.uri("CASTLE.ZYN")}, {"version", version}}},
              {"contentChanges", {{{"text", kMain}}}}});
  };
  // Null means that nothing was published for the file, which is not equal to an empty list. That
  // is how the check after the repair tells a cleared file from a silent server.
  auto published = [&s](const std::string& name) {
    for (const json& message : s.sent) {
      if (message["params"]["uri"] == s.uri(name)) return message["params"]["diagnostics"];
    }
    return json();
  };

  std::string broken = kRooms;
  // One letter changes and the length stays the same, so the new content cannot be told from the
  // old by file size. The NORTH exit still names the tower, so here the unknown line is the only
  // fault.
  broken.replace(broken.find("SOUTH [r_hall]"), 14, "SOOTH [r_hall]");
  s.dir.write("rooms.inc", broken);
  changeMain(2);
  ASSERT_EQ(1u, published("rooms.inc").size()) << published("rooms.inc").dump();
  EXPECT_EQ("unknown-line", published("rooms.inc")[0]["code"]);

  s.dir.write("rooms.inc", kRooms);
  changeMain(3);
  EXPECT_EQ(json::array(), published("rooms.inc"));

  std::filesystem::remove(s.dir.file("rooms.inc"));
  changeMain(4);
  json missing = published("CASTLE.ZYN");
  ASSERT_EQ(1u, missing.size()) << missing.dump();
  EXPECT_EQ("file-not-found", missing[0]["code"]);
  EXPECT_EQ(2, missing[0]["range"]["start"]["line"]);
}

}  // namespace
