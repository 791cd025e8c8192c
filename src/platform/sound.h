// The tone layer of the closing beep.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace platform {

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void startTone(int hertz) = 0;
  virtual void stopTone() = 0;
  virtual void wait(int milliseconds) = 0;
};

// A terminal has no tone generator: starting a tone rings its bell. Waiting only makes sense when a person
// sits at a terminal, so the waits happen only when both input and output are terminals.
class TerminalSound : public Sound {
 public:
  using Sleeper = std::function<void(int milliseconds)>;
  TerminalSound(Console& console, bool outputIsTerminal, bool waitsWanted, Sleeper sleeper);

  void startTone(int hertz) override;
  void stopTone() override {}
  void wait(int milliseconds) override;

 private:
  Console& console_;
  bool bell_;
  bool waits_;
  Sleeper sleeper_;
};

// Records what was asked of it, for tests.
class RecordingSound : public Sound {
 public:
  void startTone(int hertz) override { events.push_back("tone " + std::to_string(hertz)); }
  void stopTone() override { events.push_back("stop"); }
  void wait(int milliseconds) override { events.push_back("wait " + std::to_string(milliseconds)); }
  std::vector<std::string> events;
};

}  // namespace platform
