// What a signal that ends or stops the compiler must put right. SIGINT, SIGTERM, SIGHUP and SIGQUIT
// restore the terminal, remove every temporary file and the game's lock file, and end the process by the
// same signal, so the shell sees how it ended. Ctrl-Z (SIGTSTP) gives the terminal back as it was while the
// process is stopped and, on `fg`, returns it to single-key mode when a key was being awaited.
//
// A signal handler can reach no object, so this state is kept at file scope, in fixed storage that the
// handlers read without allocating.
#pragma once

#include <string_view>

namespace platform {

// Installs the handlers of the ending signals; called once by main. That of Ctrl-Z follows with the first
// single-key mode.
void installSignalCleanup();

// A file that must not outlive a stop by a signal, given by its absolute path, since the second stage
// changes the current directory (a relative path is made absolute against the current one). Up to 32 files
// at once; more are not removed by a signal. Costs no system call.
void registerTemporaryFile(std::string_view path);
void unregisterTemporaryFile(std::string_view path);

// Puts the terminal on fd into single-key mode (no echo, no line editing, signals kept) until
// leaveKeyMode(); false when fd is not a terminal.
bool enterKeyMode(int fd);
void leaveKeyMode();

}  // namespace platform
