// Starts zyn-lsp for ZYN files and hands it to VS Code's language client.
const vscode = require("vscode");
const { LanguageClient, TransportKind } = require("vscode-languageclient/node");

let client;

function activate(context) {
  const command = vscode.workspace.getConfiguration("zyn").get("server.path") || "zyn-lsp";
  const server = { command, transport: TransportKind.stdio };
  client = new LanguageClient(
    "zyn",
    "ZYN language server",
    { run: server, debug: server },
    { documentSelector: [{ scheme: "file", language: "zyn" }] }
  );
  context.subscriptions.push(client);
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
