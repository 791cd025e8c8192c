/*
 * Carries out the conditional directives on the symbol table: the symbol is looked up first, with
 * a warning if it is unknown, and then its defined flag is set, cleared or tested. A failed test
 * moves the reader forward.
 */
#include "preproc/directives.h"

#include <string>

namespace preproc {
namespace {

// Returns 0 for an unknown symbol, which callers take as false and so leave the table alone.
int symbolOrWarn(SourceReader& source, const LabelTable& table, std::string_view directive) {
  int symbol = findSymbol(source, table);
  if (symbol == 0) {
    sourceWarning(source,
                  labelDelimiters(source.delimiters) + " in " + std::string(directive) +
                      " has not been previously #DEFINED",
                  {"undefined-symbol", labelColumn(source)});
  }
  return symbol;
}

}  // namespace

void defineSymbol(SourceReader& source, LabelTable& table) {
  if (int symbol = symbolOrWarn(source, table, "#DEFINE")) table.symbols[symbol].defined = true;
}

void undefineSymbol(SourceReader& source, LabelTable& table) {
  if (int symbol = symbolOrWarn(source, table, "#UNDEF")) table.symbols[symbol].defined = false;
}

void testSymbol(SourceReader& source, LabelTable& table, LineKind kind) {
  int symbol = symbolOrWarn(source, table, kind == LineKind::kIfdef ? "#IFDEF" : "#IFNDEF");
  if (symbol == 0) return;
  SymbolEntry& entry = table.symbols[symbol];
  entry.referenced = true;
  // With the symbol defined, #IFDEF compares true with true and keeps its lines, while #IFNDEF
  // compares true with false and skips.
  if (entry.defined == (kind == LineKind::kIfdef)) return;
  LineKind read;
  do {
    read = readLineWithin(source, kind);
  } while (read != LineKind::kElse && read != LineKind::kEndif);
}

void skipElseBranch(SourceReader& source) { skipToKind(source, LineKind::kEndif, LineKind::kElse); }

}  // namespace preproc
