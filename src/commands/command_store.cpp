#include "commands/command_store.h"

#include <algorithm>

#include "commands/token_table.h"
#include "platform/reports.h"
#include "text/text_utils.h"

namespace commands {
namespace {

constexpr std::int32_t kLastCell = kDataCells;

// The pair of lines that names the command before the reason it failed. The preposition is not shown.
void reportCommandFault(platform::Console& console, const CommandStore& store, const HeaderWords& header,
                        std::string_view reason, std::string_view code) {
  platform::logAtInput(console, platform::Severity::Warning, code, reason, 0);
  console.write("For Command # ");
  console.write(std::to_string(store.commandCount));
  console.write("  ");
  console.write(header.verb);
  console.write(" ");
  console.write(header.noun);
  console.write(" ");
  console.write(header.object);
  console.write("\n");
  console.write(reason);
  console.write("\n");
  platform::commandPause(console);
}

void refuseForSpace(platform::Console& console, CommandStore& store, const HeaderWords& header) {
  store.commandFailed = true;
  reportCommandFault(console, store, header, "Maximum DATA size exceeded", "data-size-exceeded");
}

}  // namespace

void clearCommandStore(CommandStore& store) {
  for (CommandRecord& record : store.records) record = CommandRecord{};
  clearCommandCells(store);
}

void clearCommandCells(CommandStore& store) { store.data.fill(kTokenQuitThisCmd); }

void refuseTokenForSpace(platform::Console& console, CommandStore& store, const HeaderWords& header) {
  refuseForSpace(console, store, header);
}

void refusePrintMessageZero(platform::Console& console, CommandStore& store, const HeaderWords& header) {
  // The cells stay written; the failed command is dropped by the reader and never points at them.
  store.commandFailed = true;
  reportCommandFault(console, store, header, "PrintMessage 0", "print-message-zero");
}

std::int16_t secondArgument(std::string_view arguments) {
  const std::size_t size = std::min(arguments.size(), text::kLineLength);
  std::size_t start = 0;
  while (start < size && !text::isWordChar(arguments[start])) ++start;
  if (start == size) return 0;
  std::size_t end = start + 1;
  while (end < size && text::isWordChar(arguments[end])) ++end;
  std::size_t from = end;
  if (end - start >= text::kWordLength && end < size && arguments[end] != ' ') ++from;
  return text::firstNumber(arguments.substr(from, size - from));
}

std::int16_t reserveCommandStart(platform::Console& console, CommandStore& store, const HeaderWords& header) {
  store.nextCell += 2;
  // A list that would start past the pool could never be read back; refuse it like a token that does not
  // fit, even when the body stores nothing.
  if (!store.commandFailed && store.nextCell > kLastCell) refuseForSpace(console, store, header);
  return static_cast<std::int16_t>(store.nextCell);
}

void computeVerbRanges(CommandStore& store) {
  store.verbFirstCommand.fill(kNoFirstCommand);
  store.verbLastCommand.fill(kNoLastCommand);
  for (std::int16_t i = 1; i <= store.commandCount; ++i) {
    const std::int16_t verb = store.records[static_cast<std::size_t>(i)].verbNumber;
    if (verb < 0 || verb >= kVerbRangeSlots) continue;  // redirection records take no part
    auto v = static_cast<std::size_t>(verb);
    if (i < store.verbFirstCommand[v]) store.verbFirstCommand[v] = i;
    if (i > store.verbLastCommand[v]) store.verbLastCommand[v] = i;
  }
}

}  // namespace commands
