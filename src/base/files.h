// File access shared by every reader and writer of the data files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelo {

// Whole file as bytes; nothing when it cannot be read or is no plain file (errorNumber
// tells why: 52 for a directory, pipe or device).
std::optional<std::string> ReadWholeFile(const std::string& path, int* errorNumber = nullptr);
// The same, but at most the first maxBytes (fonts, help file, month notes: readers that
// never need more).
std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes,
                                          int* errorNumber = nullptr);

// Writes a temporary file in the same directory, flushes it and renames it over path,
// so a crash or a full disk never leaves a half-written file. Returns 0 or the error number.
int WriteFileAtomically(const std::string& path, std::string_view bytes);

// Read-only resources (help file, fonts): the current directory first, then the data
// directory installed beside the binary, then the build tree's data. Returns the path found,
// or the bare name when none exists.
std::string FindResourceFile(const std::string& name);

}  // namespace zelo
