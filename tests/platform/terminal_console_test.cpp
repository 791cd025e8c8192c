#include "platform/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/line_progress.h"
#include "platform/mode_console.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// A pseudo-terminal: the console reads and writes the slave side, the test types on the master side.
class Pty {
 public:
  Pty() { EXPECT_EQ(0, openpty(&master, &slave, nullptr, nullptr, nullptr)); }
  ~Pty() {
    close(master);
    close(slave);
  }
  void type(const std::string& bytes) const {
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(master, bytes.data(), bytes.size()));
  }
  std::string screen() const {
    char buffer[256];
    ssize_t n = ::read(master, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }
  int master = -1;
  int slave = -1;
};

TEST(TerminalConsole, TellsALoneEscapeFromOtherKeysAndSequences) {
  Pty pty;
  TerminalConsole console(pty.slave, pty.slave, /*escapeWaitMs=*/0);
  ASSERT_TRUE(console.inputIsTerminal());
  struct Case {
    const char* typed;
    Key want;
  };
  for (auto [typed, want] : {Case{"x", Key::Other},
                             {"\x1b", Key::Escape},
                             {"\x1b[A", Key::Other},  // an arrow key, consumed whole
                             {"\x1b", Key::Escape},
                             {"\x1bOP", Key::Other},  // a function key
                             {"\r", Key::Other}}) {
    SCOPED_TRACE(testing::PrintToString(std::string(typed)));
    pty.type(typed);
    EXPECT_EQ(want, console.readKey());
  }
}

TEST(TerminalConsole, AnEscapeSequenceConsumesOnlyItsOwnBytes) {
  // Each sequence is typed in one write with an Esc right behind it, as a person typing fast would: the
  // Esc must be left for the next prompt.
  Pty pty;
  TerminalConsole console(pty.slave, pty.slave, /*escapeWaitMs=*/20);
  for (const char* sequence : {"\x1b[A",     // an arrow key
                               "\x1b[15~",   // a function key with parameters
                               "\x1b[1;5C",  // Ctrl and an arrow
                               "\x1bOP",     // a function key as SS3
                               "\x1b[[A",    // the console's F1
                               "\x1bx",      // Alt and a letter
                               "\x1b\x1b[A"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(sequence)));
    pty.type(std::string(sequence) + "\x1b");
    EXPECT_EQ(Key::Other, console.readKey());
    EXPECT_EQ(Key::Escape, console.readKey());
  }
  pty.type("\x1b[Bq");
  EXPECT_EQ(Key::Other, console.readKey());
  pollfd pending{pty.slave, POLLIN, 0};
  EXPECT_EQ(1, poll(&pending, 1, 0));  // the q is still there
  EXPECT_EQ(Key::Other, console.readKey());
  EXPECT_EQ(0, poll(&pending, 1, 0));
}

TEST(TerminalConsole, RestoresTheTerminalAfterAKeyAndReadsWholeLines) {
  Pty pty;
  TerminalConsole console(pty.slave, pty.slave, 0);
  pty.type("k");
  console.readKey();
  termios mode{};
  ASSERT_EQ(0, tcgetattr(pty.slave, &mode));
  EXPECT_NE(0u, mode.c_lflag & ICANON);
  EXPECT_NE(0u, mode.c_lflag & ECHO);
  pty.type("typed words\n");
  EXPECT_EQ("typed words", console.readLine());
}

TEST(TerminalConsole, ClearsOnlyOnATerminal) {
  Pty pty;
  TerminalConsole screen(pty.slave, pty.slave, 0);
  screen.clearToEndOfLine();
  screen.flush();
  EXPECT_EQ("\x1b[K", pty.screen());

  int pipeFds[2];
  ASSERT_EQ(0, pipe(pipeFds));
  {
    TerminalConsole redirected(pty.slave, pipeFds[1], 0);
    redirected.write("a");
    redirected.clearScreen();
    redirected.clearToEndOfLine();
    redirected.writeOut();
  }
  close(pipeFds[1]);
  char buffer[16];
  ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
  close(pipeFds[0]);
  EXPECT_EQ("a", std::string(buffer, static_cast<std::size_t>(n)));
}

// The progress counter's call: on a terminal each step shows at once; into a pipe the steps wait in the
// buffer, in order, for the next write-out.
TEST(TerminalConsole, WriteAndFlushShowsAtOnceOnlyOnATerminal) {
  Pty pty;
  TerminalConsole screen(pty.slave, pty.slave, 0);
  screen.writeAndFlush("G.DAT      ");
  EXPECT_EQ("G.DAT      ", pty.screen());

  int pipeFds[2];
  ASSERT_EQ(0, pipe(pipeFds));
  pollfd readable{pipeFds[0], POLLIN, 0};
  // Pieces of every length around the ones copied as two words (8 to 16 bytes) keep their bytes and order.
  std::string want = "G.DAT      ";
  {
    TerminalConsole redirected(pty.slave, pipeFds[1], 0);
    redirected.write("G.DAT      ");
    for (std::size_t length = 0; length <= 20; ++length) {
      std::string piece;
      for (std::size_t k = 0; k < length; ++k) piece.push_back(static_cast<char>('a' + (length + k) % 26));
      redirected.writeAndFlush(piece);
      want += piece;
    }
    EXPECT_EQ(0, poll(&readable, 1, 0));
    redirected.writeOut();
  }
  close(pipeFds[1]);
  char buffer[512];
  ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
  close(pipeFds[0]);
  EXPECT_EQ(want, std::string(buffer, static_cast<std::size_t>(n)));
  EXPECT_FALSE(screen.atLineStart());
}

// The progress counter's short writes go straight into the block of a console writing to a file, also
// through a console in front of it, and must come out in order with every other write, across the block
// being written out when full; a terminal lends no block, so each step still shows at once.
TEST(TerminalConsole, ShortWritesGoIntoTheBlockInOrderWithTheOtherWrites) {
  Pty pty;
  TerminalConsole screen(pty.slave, pty.slave, 0);
  EXPECT_EQ(nullptr, screen.lentBlock());
  ModeConsole shownOnScreen(screen, false, false);
  shownOnScreen.writeShortAndFlush("\b\b\b\b\b    1");
  EXPECT_EQ("\b\b\b\b\b    1", pty.screen());

  testing_support::TempDir dir;
  const int fd = ::open(dir.file("OUT").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_LE(0, fd);
  std::string want;
  {
    TerminalConsole file(pty.slave, fd, 0);
    ASSERT_NE(nullptr, file.lentBlock());
    ModeConsole silent(file, false, true);
    EXPECT_EQ(nullptr, silent.lentBlock());
    ModeConsole console(file, false, false);
    EXPECT_EQ(file.lentBlock(), console.lentBlock());

    LineProgress progress(console);
    progress.start("G.DAT");
    want += "G.DAT      ";
    // Enough lines that the block fills and is written out several times, with a line of text every 1000
    // lines; after each counter step the console knows it is not at a line start.
    for (int line = 1; line <= 20000; ++line) {
      progress.countLine();
      want += "\b\b\b\b\b" + rightAligned(line, 5);
      ASSERT_FALSE(console.atLineStart());
      if (line % 1000 == 0) {
        console.write("\nnote\n");
        want += "\nnote\n";
        ASSERT_TRUE(console.atLineStart());
      }
    }
    // Texts of every length around the ones taken straight into the block.
    for (std::size_t length = 0; length <= 20; ++length) {
      const std::string piece(length, static_cast<char>('a' + length));
      console.writeShortAndFlush(piece);
      want += piece;
    }
    silent.writeShortAndFlush("\b\b\b\b\b    9");
  }
  ::close(fd);
  EXPECT_EQ(want, dir.read("OUT"));
}

TEST(TerminalConsole, InputThatIsNotATerminalGivesOneKeyPerByte) {
  int pipeFds[2];
  ASSERT_EQ(0, pipe(pipeFds));
  ASSERT_EQ(4, write(pipeFds[1],
                     "a\x1b"
                     "b\n",
                     4));
  close(pipeFds[1]);
  TerminalConsole console(pipeFds[0], STDOUT_FILENO, 0);
  EXPECT_EQ(Key::Other, console.readKey());
  EXPECT_EQ(Key::Escape, console.readKey());
  EXPECT_EQ("b", console.readLine());
  EXPECT_EQ(Key::Other, console.readKey());  // end of input goes on
  EXPECT_EQ("", console.readLine());
  close(pipeFds[0]);
}

}  // namespace
}  // namespace platform
