#include "ui/terminal_keys.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/cp437.h"
#include "ui/keys.h"

namespace zelo {

namespace {

// Terminfo names of the keys the program knows. The keypad keys a1/a3/c1/c3 and find/select
// are what some terminals send for Home, PgUp, End, PgDn; the keypad's sign, point and zero
// keys (kpADD ...) what it sends in application mode instead of the characters.
constexpr std::array<std::pair<std::string_view, int>, 36> KeyNames = {{
    {"kf1", KeyF1},         {"kf2", KeyF2},          {"kf3", KeyF3},        {"kf4", KeyF4},     {"kf5", KeyF5},
    {"kf6", KeyF6},         {"kf7", KeyF7},          {"kf8", KeyF8},        {"kf9", KeyF9},     {"kf10", KeyF10},
    {"khome", KeyHome},     {"ka1", KeyHome},        {"kfnd", KeyHome},     {"kcuu1", KeyUp},   {"kpp", KeyPgUp},
    {"ka3", KeyPgUp},       {"kcub1", KeyLeft},      {"kcuf1", KeyRight},   {"kend", KeyEnd},   {"kc1", KeyEnd},
    {"kslt", KeyEnd},       {"kcud1", KeyDown},      {"knp", KeyPgDn},      {"kc3", KeyPgDn},   {"kdch1", KeyDel},
    {"kLFT5", KeyCtrlLeft}, {"kRIT5", KeyCtrlRight}, {"kbs", KeyBackspace}, {"kent", KeyEnter}, {"kpADD", '+'},
    {"kpSUB", '-'},         {"kpMUL", '*'},          {"kpDIV", '/'},        {"kpDOT", '.'},     {"kpCMA", ','},
    {"kpZRO", '0'},
}};

constexpr std::size_t LongestSequence = 64;
constexpr char32_t CtrlC = 3;

bool IsChar(const TerminalInput& in, char32_t ch) { return in.kind == TerminalInput::Char && in.ch == ch; }

// Reads the rest of an unknown CSI or SS3 sequence: parameter and intermediate bytes up to
// the final byte. Something else in between is the next key. False when nothing at all
// follows the introducer: then it was no sequence but a letter typed after ESC.
bool DropSequence(const std::function<TerminalInput()>& next, TerminalInput& carry) {
    for (std::size_t n = 0; n < LongestSequence; ++n) {
        const TerminalInput in = next();
        if (in.kind == TerminalInput::None) return n > 0;
        if (in.kind == TerminalInput::Char && in.ch >= 0x20 && in.ch <= 0x3F) continue;
        if (in.kind == TerminalInput::Char && in.ch >= 0x40 && in.ch <= 0x7E) return true;
        carry = in;
        return true;
    }
    return true;
}

// Bytes of a UTF-8 character by its first byte; 0 for a byte no character starts with.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The longest mouse report of the SGR form after its start: three numbers and the final.
constexpr std::size_t LongestSgrReport = 32;

}  // namespace

void InputBytes::Bind(std::string_view sequence, TerminalInput::Kind kind, std::string_view name) {
    // A sequence bound again stays in the list unused: of two matches of one length, Next
    // takes the first.
    if (!sequence.empty()) bound_.emplace_back(std::string(sequence), TerminalInput{kind, 0, name});
}

void InputBytes::SetByteCharacters(const std::array<char32_t, 128>& characters) {
    byteCharacters_ = true;
    highCharacters_ = characters;
}

void InputBytes::Add(const char* bytes, std::size_t length) {
    if (start_ >= pending_.size()) {
        pending_.clear();
        start_ = 0;
    } else if (start_ > 4096) {
        pending_.erase(0, start_);
        start_ = 0;
    }
    pending_.append(bytes, length);
}

// True once `count` bytes are waiting, asking for more while they are not.
bool InputBytes::Need(std::size_t count, const std::function<bool()>& more) {
    while (Rest().size() < count)
        if (!more()) return false;
    return true;
}

TerminalInput InputBytes::Next(const std::function<bool()>& more) {
    for (;;) {
        if (Empty()) return {};
        const std::string_view waiting = Rest();
        const std::pair<std::string, TerminalInput>* match = nullptr;
        bool longer = false;  // a bound sequence begins with everything waiting
        for (const auto& entry : bound_) {
            const std::string& sequence = entry.first;
            if (sequence.size() <= waiting.size()) {
                if (waiting.compare(0, sequence.size(), sequence) == 0 &&
                    (match == nullptr || sequence.size() > match->first.size()))
                    match = &entry;
            } else if (sequence.compare(0, waiting.size(), waiting) == 0) {
                longer = true;
            }
        }
        if (longer && more()) continue;
        if (match == nullptr) return Character(more);
        start_ += match->first.size();
        if (match->second.kind == TerminalInput::Mouse) return MouseReport(match->second.name, more);
        return match->second;
    }
}

TerminalInput InputBytes::MouseReport(std::string_view form, const std::function<bool()>& more) {
    TerminalInput report{TerminalInput::Mouse, 0, {}};
    if (form == "x10") {
        if (!Need(3, more)) {
            start_ = pending_.size();  // cut short: dropped
            return report;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(Rest().data());
        const int button = bytes[0] - 32;
        if ((button & 0x63) == 0 && bytes[1] > 32 && bytes[2] > 32) {
            report.col = bytes[1] - 33;
            report.row = bytes[2] - 33;
        }
        start_ += 3;
        return report;
    }
    // "sgr": button;column;row, then M for a press or m for a release.
    int numbers[3] = {0, 0, 0};
    int field = 0;
    for (std::size_t n = 0; n < LongestSgrReport; ++n) {
        if (!Need(1, more)) return report;
        const char c = pending_[start_++];
        if (c >= '0' && c <= '9') {
            numbers[field] = std::min(numbers[field] * 10 + (c - '0'), 100000);
        } else if (c == ';' && field < 2) {
            ++field;
        } else {
            if (c == 'M' && field == 2 && (numbers[0] & 0x63) == 0 && numbers[1] > 0 && numbers[2] > 0) {
                report.col = numbers[1] - 1;
                report.row = numbers[2] - 1;
            }
            return report;
        }
    }
    return report;
}

TerminalInput InputBytes::Character(const std::function<bool()>& more) {
    const auto lead = static_cast<unsigned char>(pending_[start_]);
    if (byteCharacters_ && lead >= 0x80) {
        ++start_;
        const char32_t ch = highCharacters_[lead - 0x80];
        return {TerminalInput::Char, ch != 0 ? ch : static_cast<char32_t>(lead), {}};
    }
    const std::size_t length = Utf8Length(lead);
    if (length > 1 && Need(length, more)) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(Rest().data());
        char32_t ch = lead & (0xFF >> (length + 1));
        bool valid = true;
        for (std::size_t i = 1; i < length && valid; ++i) {
            valid = (bytes[i] & 0xC0) == 0x80;
            ch = (ch << 6) | (bytes[i] & 0x3F);
        }
        // Overlong forms and surrogates are no characters.
        const bool overlong = (length == 3 && ch < 0x800) || (length == 4 && (ch < 0x10000 || ch > 0x10FFFF));
        if (valid && !overlong && !(ch >= 0xD800 && ch <= 0xDFFF)) {
            start_ += length;
            return {TerminalInput::Char, ch, {}};
        }
    }
    ++start_;
    return {TerminalInput::Char, static_cast<char32_t>(lead), {}};
}

int KeyCodeOfCharacter(char32_t ch) {
    switch (ch) {
        case 8:
        case 127: return KeyBackspace;
        case 10:
        case 13: return KeyEnter;
        case 9: return KeyTab;
        case 27: return KeyEsc;
        default: break;
    }
    if (ch < 0x20 || (ch >= 0x80 && ch < 0xA0)) return -1;
    return UnicodeToCp437(ch);
}

int KeyCodeOfKeyName(std::string_view name) {
    for (const auto& [keyName, code] : KeyNames)
        if (keyName == name) return code;
    return -1;
}

int DecodeKey(const TerminalInput& first, const std::function<TerminalInput()>& next, TerminalInput& carry) {
    carry = {};
    if (first.kind == TerminalInput::Function) return KeyCodeOfKeyName(first.name);
    if (first.kind != TerminalInput::Char) return -1;
    // Ctrl+C asks the end question, as F10 does: the terminal's interrupt is off while the
    // program has it, so that an editor's changes are offered for saving.
    if (first.ch == CtrlC) return KeyF10;
    if (first.ch != 27) return KeyCodeOfCharacter(first.ch);

    // What follows an ESC and is no sequence is a key of its own (a terminal or a multiplexer
    // that holds a lone ESC sends it together with the next key).
    const TerminalInput after = next();
    if ((IsChar(after, '[') || IsChar(after, 'O')) && DropSequence(next, carry)) return -1;
    carry = after;
    return KeyEsc;
}

std::vector<int> ReadPaste(const std::function<TerminalInput()>& next, std::size_t maxKeys) {
    // Bounds the reading too, so a terminal that never stops pasting cannot keep us here.
    constexpr std::size_t MostRead = std::size_t{1} << 20;
    std::vector<int> keys;
    for (std::size_t n = 0; n < MostRead; ++n) {
        const TerminalInput in = next();
        if (in.kind == TerminalInput::None || in.kind == TerminalInput::PasteEnd) break;
        const int code = in.kind == TerminalInput::Char ? KeyCodeOfCharacter(in.ch) : -1;
        if (keys.size() < maxKeys) keys.push_back(code);
        else if (keys.size() == maxKeys) keys.push_back(-1);
    }
    return keys;
}

}  // namespace zelo
