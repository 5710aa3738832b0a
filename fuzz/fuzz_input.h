// What every fuzz target shares: the input as bytes, a fresh set of program settings, and
// a choice (a year, a flag) derived from the input without taking bytes away from the file
// image, so that a seed file is read exactly as the program would read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/run_state.h"
#include "base/settings.h"

namespace zelo::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// FNV-1a over the input: a choice that follows every mutation of the file.
inline std::uint32_t Choice(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return h;
}

// A year the program handles, 1901..2099.
inline int YearOf(std::string_view bytes) { return 1901 + static_cast<int>(Choice(bytes) % 199); }

inline void FreshSettings() {
    settings = Settings{};
    runState = RunState{};
}

// A property the reader promises; a broken one is a finding like a crash.
inline void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace zelo::fuzz
