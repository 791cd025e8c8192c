// The language server on arbitrary protocol input: the first part of an input is the byte stream an editor
// would send (framing included; "$DIR" stands for the game's folder, so URIs can name its files), the
// second the text of GAME.ZYN, which is also opened, compiled and asked about at fixed places. Every
// message the server sends must be one JSON-RPC object: anything else would break the editor's connection.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "documents.h"
#include "fuzz_support.h"
#include "message_transport.h"
#include "server.h"

namespace {

using nlohmann::json;

class TextSource : public lsp::ByteSource {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  std::size_t read(char* into, std::size_t size) override {
    std::size_t n = std::min(size, text_.size() - pos_);
    text_.copy(into, n, pos_);
    pos_ += n;
    return n;
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

void requireProtocolMessage(const std::string& text) {
  json message = json::parse(text, nullptr, false);
  if (message.is_discarded() || !message.is_object() || message.value("jsonrpc", "") != "2.0") std::abort();
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parts = fuzz_support::splitFiles(data, size, 2);
  fuzz_support::ScratchDir dir;
  dir.write("GAME.ZYN", parts[1]);
  dir.write("ZYN.STD", fuzz_support::kStandardMessages);
  const std::string folder = std::filesystem::current_path().string();
  const std::string uri = lsp::uriFromPath(folder + "/GAME.ZYN");

  lsp::Server server(requireProtocolMessage, std::filesystem::temp_directory_path());
  server.handle(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})");
  TextSource stream(replaceAll(parts[0], "$DIR", folder));
  lsp::MessageReader reader(stream);
  server.serve(reader);

  json open = {
      {"jsonrpc", "2.0"},
      {"method", "textDocument/didOpen"},
      {"params",
       {{"textDocument", {{"uri", uri}, {"languageId", "zyn"}, {"version", 1}, {"text", parts[1]}}}}}};
  server.handle(open.dump(-1, ' ', false, json::error_handler_t::replace));
  int id = 1;
  for (int line = 0; line < 12; ++line) {
    for (int character : {0, 3, 9}) {
      json at = {{"textDocument", {{"uri", uri}}}, {"position", {{"line", line}, {"character", character}}}};
      for (const char* method : {"textDocument/hover", "textDocument/definition", "textDocument/completion"})
        server.handle(json{{"jsonrpc", "2.0"}, {"id", ++id}, {"method", method}, {"params", at}}.dump());
    }
    json rename = {
        {"textDocument", {{"uri", uri}}}, {"position", {{"line", line}, {"character", 6}}}, {"newName", "X"}};
    server.handle(
        json{{"jsonrpc", "2.0"}, {"id", ++id}, {"method", "textDocument/rename"}, {"params", rename}}.dump());
  }
  server.handle(json{{"jsonrpc", "2.0"},
                     {"id", ++id},
                     {"method", "textDocument/documentSymbol"},
                     {"params", {{"textDocument", {{"uri", uri}}}}}}
                    .dump());
  return 0;
}
