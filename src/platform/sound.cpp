/*
 * Rings the bell for a tone of any pitch and passes waits to the sleeper.
 */
#include "platform/sound.h"

namespace platform {

TerminalSound::TerminalSound(Console& console, bool outputIsTerminal, bool waitsWanted, Sleeper sleeper)
    : console_(console), bell_(outputIsTerminal), waits_(waitsWanted), sleeper_(std::move(sleeper)) {}

void TerminalSound::startTone(int) {
  if (!bell_) return;
  console_.write("\a");
  console_.flush();
}

void TerminalSound::wait(int milliseconds) {
  // Calling an empty std::function throws, so without a sleeper there is no wait.
  if (waits_ && sleeper_) sleeper_(milliseconds);
}

}  // namespace platform
