// DOS-style file names on a case-sensitive file system.
//
// Game sources name their files the DOS way: any letter case, and "\" or "/" between directories. The last
// component of a name is matched ignoring ASCII case against the files of its directory (an exact match
// first, else the first match in byte order; only regular files match, never a directory, pipe or device);
// directory parts are used as written. A file that is created reuses the name of such an existing file, so
// compiling MYGAME where mygame.dat exists rewrites that file instead of adding a second one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The name with "\" turned into "/".
std::string toOsPath(std::string_view name);

// True for a parameter that names an absolute path (/home/me/games/HOUSE): it begins with "/" and holds a
// further "/" or "\". Any other parameter that begins with "/" is an option (/O, /B).
bool isAbsolutePath(std::string_view parameter);

// Position just after the last "/" or "\" of the name (0 when it has none).
std::size_t lastComponentStart(std::string_view name);

// The path of the existing regular file that the name denotes, or nothing.
std::optional<std::string> findExisting(std::string_view name);

// The path under which a file of this name is created: an existing match, else the name as given.
std::string pathForCreate(std::string_view name);

// True when a file of this name exists and can be opened for reading.
bool fileExists(std::string_view name);

// Erases the file of this name if there is one; a failure to erase is an I/O failure.
void eraseIfPresent(std::string_view name);

// ASCII-only case conversion, whatever the locale.
std::string asciiUpper(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
