// The bytes a terminal sends, taken apart into keys as the terminal backend does: sequences
// of a typical description, UTF-8, mouse reports and pastes, in reads of varying length.
#include <array>

#include "fuzz_input.h"
#include "ui/keys.h"
#include "ui/terminal_keys.h"

using namespace zelo;

namespace {

constexpr std::array<std::pair<const char*, const char*>, 10> Keys = {{
    {"\x1bOP", "kf1"},
    {"\x1b[21~", "kf10"},
    {"\x1b[A", "kcuu1"},
    {"\x1bOA", "kcuu1"},
    {"\x1b[1;5D", "kLFT5"},
    {"\x1b[3~", "kdch1"},
    {"\x1b[[A", "kf1"},
    {"\x7f", "kbs"},
    {"\x1b", "kesc"},  // a key that is the prefix of every other
    {"\x1bO", "ks"},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    InputBytes input;
    for (const auto& [sequence, name] : Keys) input.Bind(sequence, TerminalInput::Function, name);
    input.Bind("\x1b[200~", TerminalInput::PasteStart);
    input.Bind("\x1b[201~", TerminalInput::PasteEnd);
    input.Bind("\x1b[<", TerminalInput::Mouse, "sgr");
    input.Bind("\x1b[M", TerminalInput::Mouse, "x10");

    // Reads of 1 to 16 bytes, their lengths chosen by the input's hash.
    std::uint32_t choice = fuzz::Choice(bytes);
    std::size_t at = 0;
    const auto more = [&] {
        if (at >= bytes.size()) return false;
        const std::size_t length = std::min<std::size_t>(1 + (choice & 15), bytes.size() - at);
        choice = choice * 1103515245u + 12345u;
        input.Add(bytes.data() + at, length);
        at += length;
        return true;
    };
    std::size_t items = 0;
    const auto next = [&] {
        if (input.Empty() && !more()) return TerminalInput{};
        const TerminalInput in = input.Next(more);
        ++items;
        // Every item takes at least one byte: the loop ends.
        fuzz::Require(items <= bytes.size());
        if (in.kind == TerminalInput::Mouse) fuzz::Require(in.row >= -1 && in.col >= -1 && in.row < 100001);
        if (in.kind == TerminalInput::Char) fuzz::Require(in.ch <= 0x10FFFF);
        return in;
    };
    TerminalInput carry;
    for (;;) {
        TerminalInput first = carry;
        if (first.kind == TerminalInput::None) first = next();
        if (first.kind == TerminalInput::None) break;
        if (first.kind == TerminalInput::PasteStart) {
            const std::vector<int> text = ReadPaste(next, 64);
            fuzz::Require(text.size() <= 65);
            carry = {};
            continue;
        }
        const int key = DecodeKey(first, next, carry);
        fuzz::Require(key >= -1 && key <= 255);
    }
    return 0;
}
