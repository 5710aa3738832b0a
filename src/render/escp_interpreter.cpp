#include "render/escp_interpreter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/character_sets.h"

namespace zelo::render {

namespace {

constexpr int Inch = UnitsPerInch;
constexpr unsigned char ESC = 0x1B;

// Horizontal pitch of one character in units.
constexpr int Pica = Inch / 10;
constexpr int Elite = Inch / 12;
constexpr int Fifteen = Inch / 15;
constexpr int CondensedPica = Inch * 7 / 120;  // 17.14 characters per inch
constexpr int CondensedElite = Inch / 20;

enum class BasePitch { Pica, Elite, Fifteen };

// The reading position in the stream; a read past the end gives 0 and marks the end.
struct Reader {
    std::string_view bytes;
    std::size_t pos = 0;
    bool AtEnd() const { return pos >= bytes.size(); }
    std::size_t Left() const { return AtEnd() ? 0 : bytes.size() - pos; }
    unsigned char Next() { return AtEnd() ? 0 : static_cast<unsigned char>(bytes[pos++]); }
    void Skip(std::size_t n) { pos += std::min(n, Left()); }
    int Word() {
        const int low = Next();
        return low + 256 * Next();
    }
};

struct PrinterState {
    int lineSpacing = Inch / 6;
    int pageLength = 0;
    int leftMargin = 0;
    int rightMargin = PageWidth;
    BasePitch pitch = BasePitch::Pica;
    bool condensed = false;
    bool doubleWidth = false;
    bool doubleWidthLine = false;  // SO: until the end of the line
    bool doubleHeight = false;
    std::uint8_t script = 0;  // ESC S: the upper or lower two thirds of the cell
    std::uint8_t style = 0;
    bool letterQuality = false;
    int nationalSet = 0;
    bool ibmTable = true;
    bool upperCodesPrintable = false;
    int characterSpacing = 0;                      // extra units after every character (ESC SP)
    std::vector<int> tabStops;                     // units from the left margin; empty: every 8 characters
    std::array<int, 4> reassigned = {0, 1, 2, 3};  // modes of ESC K, L, Y, Z
};

// The eight dots of a column byte, top (most significant bit) first.
constexpr auto DotsOfByte = [] {
    std::array<std::array<std::uint8_t, 8>, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int r = 0; r < 8; ++r) table[byte][r] = (byte >> (7 - r)) & 1;
    return table;
}();

class Printer {
public:
    Printer(const PrinterOptions& options, const PageSink& sink) : options_(options), sink_(sink) {
        nine_ = options.needles <= 9;
        lineStep_ =
            Inch / (options.lineSpacingSteps == 216 || options.lineSpacingSteps == 180 ? options.lineSpacingSteps
                                                                                       : (nine_ ? 216 : 180));
        if (options_.defaultPageLength <= 0) defaultPageLength_ = 11 * Inch;
        Reset();
        page_.height = state_.pageLength;
    }

    InterpretResult Run(std::string_view stream) {
        Reader in{stream};
        in_ = &in;
        while (!in.AtEnd() && !stopped_) Byte(in, in.Next());
        Finish();
        in_ = nullptr;
        return result_;
    }

private:
    const PrinterOptions& options_;
    const PageSink& sink_;
    const Reader* in_ = nullptr;
    int defaultPageLength_ = options_.defaultPageLength;
    bool nine_ = false;
    int lineStep_ = Inch / 216;
    PrinterState state_;
    Page page_;
    int x_ = 0;
    int y_ = 0;
    std::vector<int> blankPages_;  // heights of empty pages not yet handed over
    std::size_t dotsOnPage_ = 0;
    std::uint64_t paperUsed_ = 0;
    bool stopped_ = false;
    InterpretResult result_;

    void Reset() {
        const int y = y_;
        state_ = PrinterState{};
        state_.pageLength = defaultPageLength_;
        if (page_.Empty() && y_ == 0) page_.height = state_.pageLength;
        x_ = 0;
        y_ = y;
    }

    void Unknown() { ++result_.unknownCodes; }

    // --- pages -----------------------------------------------------------------------

    void Deliver(const Page& page) {
        const std::uint64_t paper = std::uint64_t{PageWidth} * static_cast<std::uint64_t>(page.height);
        if (result_.pages >= options_.maxPages || (options_.maxPaper > 0 && paper > options_.maxPaper - paperUsed_)) {
            result_.truncated = true;
            stopped_ = true;
            return;
        }
        paperUsed_ += paper;
        sink_(page);
        ++result_.pages;
        if (options_.streamRead && in_) options_.streamRead(in_->pos);
    }

    void EndPage() {
        if (page_.Empty()) {
            if (blankPages_.size() < options_.maxPages) blankPages_.push_back(page_.height);
            else result_.truncated = true;
        } else {
            Page blank;
            for (int height : blankPages_) {
                blank.height = height;
                Deliver(blank);
            }
            blankPages_.clear();
            Deliver(page_);
        }
        page_.glyphs.clear();
        page_.images.clear();
        dotsOnPage_ = 0;
        page_.height = state_.pageLength;
    }

    void Finish() {
        if (!page_.Empty() && !stopped_) EndPage();
        if (result_.pages == 0 && !stopped_) {
            Page blank;
            blank.height = blankPages_.empty() ? state_.pageLength : blankPages_.front();
            Deliver(blank);
        }
    }

    void FormFeed() {
        EndPage();
        y_ = 0;
        x_ = state_.leftMargin;
        state_.doubleWidthLine = false;
    }

    // Moves the paper; past the page's end the print continues on the next sheet.
    void Feed(int units) {
        y_ += units;
        while (y_ >= page_.height && !stopped_) {
            const int height = page_.height;
            EndPage();
            y_ -= height;
            // Whole sheets passed over are blank pages, counted at once: a long feed on short
            // paper costs no more than a short one.
            if (y_ >= page_.height) {
                const int sheets = y_ / page_.height;
                const std::size_t room = options_.maxPages - std::min(blankPages_.size(), options_.maxPages);
                blankPages_.insert(blankPages_.end(), std::min(static_cast<std::size_t>(sheets), room), page_.height);
                if (static_cast<std::size_t>(sheets) > room) result_.truncated = true;
                y_ -= sheets * page_.height;
            }
        }
    }

    void LineFeed() {
        state_.doubleWidthLine = false;
        x_ = state_.leftMargin;
        Feed(state_.lineSpacing);
    }

    void SetPageLength(int units) {
        if (units <= 0) return;
        state_.pageLength = units;
        // The current sheet takes the new length only while nothing is printed on it.
        if (page_.Empty() && units > y_) page_.height = units;
    }

    // --- characters ------------------------------------------------------------------

    int PitchWidth() const {
        switch (state_.pitch) {
            case BasePitch::Elite: return state_.condensed ? CondensedElite : Elite;
            case BasePitch::Fifteen: return Fifteen;
            case BasePitch::Pica: break;
        }
        return state_.condensed ? CondensedPica : Pica;
    }

    int CharacterWidth() const {
        const bool wide = state_.doubleWidth || state_.doubleWidthLine;
        return PitchWidth() * (wide ? 2 : 1);
    }

    void Print(char32_t codePoint) {
        const int width = CharacterWidth();
        if (x_ + width > state_.rightMargin && x_ > state_.leftMargin) {
            // A full line is printed and the rest goes to the next one, as the printer does.
            x_ = state_.leftMargin;
            Feed(state_.lineSpacing);
            if (stopped_) return;
        }
        const bool visible = codePoint != U' ' && codePoint != 0xA0;
        if (visible || (state_.style & StyleUnderline)) {
            if (page_.glyphs.size() < options_.maxGlyphsPerPage) {
                Glyph g;
                g.x = x_;
                g.y = y_;
                g.codePoint = codePoint;
                g.width = width;
                g.style = state_.style;
                g.heightFactor = state_.doubleHeight ? 2 : 1;
                g.script = state_.script;
                g.letterQuality = state_.letterQuality;
                page_.glyphs.push_back(g);
            } else {
                result_.truncated = true;
            }
        }
        x_ += width + state_.characterSpacing;
    }

    void PrintByte(unsigned char byte) {
        if (byte < 0x80 || state_.ibmTable) {
            Print(IbmTableCharacter(state_.nationalSet, byte));
            return;
        }
        // The italic table: the upper half repeats the lower one in italics.
        if (byte == 0xFF) return;
        const std::uint8_t style = state_.style;
        state_.style |= StyleItalic;
        Print(NationalCharacter(state_.nationalSet, static_cast<unsigned char>(byte - 0x80)));
        state_.style = style;
    }

    void Tab() {
        const int column = x_ - state_.leftMargin;
        int next = -1;
        if (state_.tabStops.empty()) {
            const int step = 8 * CharacterWidth();
            next = (column / step + 1) * step;
        } else {
            for (int stop : state_.tabStops)
                if (stop > column) {
                    next = stop;
                    break;
                }
        }
        if (next >= 0 && state_.leftMargin + next < state_.rightMargin) x_ = state_.leftMargin + next;
    }

    // --- bit images ------------------------------------------------------------------

    struct GraphicsMode {
        int density = 0;  // dots per inch across; 0: the mode does not exist
        int bytesPerColumn = 1;
    };

    GraphicsMode Mode(int m) const {
        switch (m) {
            case 0: return {60, 1};
            case 1: return {120, 1};
            case 2: return {120, 1};
            case 3: return {240, 1};
            case 4: return {80, 1};
            case 5: return {72, 1};
            case 6: return {90, 1};
            case 7: return {144, 1};
            case 32: return {60, 3};
            case 33: return {120, 3};
            case 38: return {90, 3};
            case 39: return {180, 3};
            case 40: return {360, 3};
            default: return {};
        }
    }

    // Columns of one graphics command; a mode the printer lacks has its data skipped.
    void Graphics(Reader& in, int m, int columns) {
        const GraphicsMode mode = Mode(m);
        // A mode this printer lacks still tells its column size: 48 dots from 64 on, 24 from 32.
        const int bytesPerColumn = mode.density ? mode.bytesPerColumn : (m >= 64 ? 6 : m >= 32 ? 3 : 1);
        const std::size_t length = static_cast<std::size_t>(columns) * bytesPerColumn;
        const std::string_view data = in.bytes.substr(in.pos, std::min(length, in.Left()));
        in.Skip(length);
        if (mode.density == 0 || (nine_ && bytesPerColumn == 3)) {
            Unknown();
            return;
        }
        const int rows = bytesPerColumn * 8;
        const int dotWidth = Inch / mode.density;
        // Eight-dot images on a 24-needle printer use every third needle.
        const int dotHeight = bytesPerColumn == 3 ? Inch / 180 : (nine_ ? Inch / 72 : Inch / 60);
        AddImage(data, columns, bytesPerColumn, rows, dotWidth, dotHeight);
    }

    // ESC ^: nine-dot columns of two bytes, the ninth dot in the top bit of the second.
    void NineDotGraphics(Reader& in, int m, int columns) {
        const std::size_t length = static_cast<std::size_t>(columns) * 2;
        const std::string_view data = in.bytes.substr(in.pos, std::min(length, in.Left()));
        in.Skip(length);
        if (!nine_ || m > 1) {
            Unknown();
            return;
        }
        AddImage(data, columns, 2, 9, Inch / (m == 0 ? 60 : 120), Inch / 72);
    }

    // Column bytes top dot first, most significant bit first.
    void AddImage(std::string_view data, int columns, int bytesPerColumn, int rows, int dotWidth, int dotHeight) {
        const std::size_t present = data.size() / static_cast<std::size_t>(bytesPerColumn);
        // Columns past the right margin are not printed.
        const int room = std::max(0, (state_.rightMargin - x_) / dotWidth);
        const std::size_t kept = std::min({present, static_cast<std::size_t>(columns), static_cast<std::size_t>(room)});
        BitImage image;
        image.x = x_;
        image.y = y_;
        image.columns = static_cast<int>(kept);
        image.rows = rows;
        image.dotWidth = dotWidth;
        image.dotHeight = dotHeight;
        bool anyDot = false;
        if (kept > 0 && dotsOnPage_ + kept * rows <= options_.maxDotsPerPage) {
            dotsOnPage_ += kept * static_cast<std::size_t>(rows);
            image.dots.resize(kept * static_cast<std::size_t>(rows));
            std::uint8_t* dots = image.dots.data();
            if (bytesPerColumn == 1) {  // the common eight-dot column
                for (std::size_t c = 0; c < kept; ++c, dots += 8) {
                    const auto byte = static_cast<unsigned char>(data[c]);
                    anyDot |= byte != 0;
                    std::memcpy(dots, DotsOfByte[byte].data(), 8);
                }
            }
            for (std::size_t c = 0; bytesPerColumn > 1 && c < kept; ++c)
                for (int b = 0, r = 0; b < bytesPerColumn; ++b, r += 8) {
                    const auto byte = static_cast<unsigned char>(data[c * bytesPerColumn + b]);
                    const int n = std::min(8, rows - r);
                    anyDot |= (byte >> (8 - n)) != 0;
                    if (n == 8) std::memcpy(dots, DotsOfByte[byte].data(), 8);  // one move
                    else std::memcpy(dots, DotsOfByte[byte].data(), n);
                    dots += n;
                }
        } else if (kept > 0) {
            result_.truncated = true;
        }
        if (anyDot) page_.images.push_back(std::move(image));
        x_ = std::min(x_ + columns * dotWidth, state_.rightMargin);
    }

    // --- the byte dispatch -------------------------------------------------------------

    void Byte(Reader& in, unsigned char c) {
        if (c >= 0x80 && !state_.ibmTable && c < 0xA0 && !state_.upperCodesPrintable) {
            Control(in, static_cast<unsigned char>(c - 0x80));  // the upper control codes
            return;
        }
        if (c < 0x20 || c == 0x7F) {
            Control(in, c);
            return;
        }
        PrintByte(c);
    }

    void Control(Reader& in, unsigned char c) {
        switch (c) {
            case 0x00:
            case 0x07:
            case 0x11:
            case 0x13:
            case 0x18:
            case 0x7F: return;
            case 0x08: {  // BS
                const int back = CharacterWidth();
                x_ = std::max(state_.leftMargin, x_ - back);
                return;
            }
            case 0x09: Tab(); return;
            case 0x0A: LineFeed(); return;
            case 0x0B: LineFeed(); return;  // VT without vertical tabs: a line feed
            case 0x0C: FormFeed(); return;
            case 0x0D: x_ = state_.leftMargin; return;
            case 0x0E: state_.doubleWidthLine = true; return;
            case 0x0F: state_.condensed = true; return;
            case 0x12: state_.condensed = false; return;
            case 0x14: state_.doubleWidthLine = false; return;
            case ESC: Escape(in); return;
            default: Unknown(); return;
        }
    }

    static bool On(unsigned char n) { return (n & 1) != 0; }

    void SetStyle(std::uint8_t flag, bool on) {
        state_.style = static_cast<std::uint8_t>(on ? state_.style | flag : state_.style & ~flag);
    }

    void Escape(Reader& in) {
        if (in.AtEnd()) return;
        const unsigned char c = in.Next();
        switch (c) {
            // Line spacing and paper movement, in the needle count's units.
            case '0': state_.lineSpacing = Inch / 8; return;
            case '1':
                if (nine_) state_.lineSpacing = Inch * 7 / 72;
                else Unknown();
                return;
            case '2': state_.lineSpacing = Inch / 6; return;
            case '3': state_.lineSpacing = in.Next() * lineStep_; return;
            case 'A': state_.lineSpacing = in.Next() * (nine_ ? Inch / 72 : Inch / 60); return;
            case '+':
                if (nine_) {
                    in.Skip(1);
                    Unknown();
                    return;
                }
                state_.lineSpacing = in.Next() * (Inch / 360);
                return;
            case 'J': Feed(in.Next() * lineStep_); return;
            case 'j': y_ = std::max(0, y_ - in.Next() * (Inch / 216)); return;
            case 'C': {
                const int n = in.Next();
                if (n != 0) SetPageLength(n * state_.lineSpacing);
                else SetPageLength(std::min<int>(in.Next(), 22) * Inch);
                return;
            }
            case 'f': {  // horizontal (0) or vertical (1) skip
                const int kind = in.Next();
                const int n = in.Next();
                if (kind == 0) x_ = std::min(x_ + n * CharacterWidth(), state_.rightMargin);
                else
                    for (int i = 0; i < n && !stopped_; ++i) LineFeed();
                return;
            }
            case '@': Reset(); return;

            // Pitch, margins and positions.
            case 'P': state_.pitch = BasePitch::Pica; return;
            case 'M': state_.pitch = BasePitch::Elite; return;
            case 'g': state_.pitch = BasePitch::Fifteen; return;
            case 0x0F: state_.condensed = true; return;
            case 0x0E: state_.doubleWidthLine = true; return;
            case 'W': state_.doubleWidth = On(in.Next()); return;
            case 'w': state_.doubleHeight = On(in.Next()); return;
            case '!': MasterSelect(in.Next()); return;
            case 'l': {
                const int margin = in.Next() * PitchWidth();
                if (margin < state_.rightMargin) {
                    state_.leftMargin = margin;
                    x_ = std::max(x_, margin);
                }
                return;
            }
            case 'Q': {
                const int margin = std::min(in.Next() * PitchWidth(), PageWidth);
                if (margin > state_.leftMargin) state_.rightMargin = margin;
                return;
            }
            case '$': {
                const int to = state_.leftMargin + in.Word() * (Inch / 60);
                if (to < state_.rightMargin) x_ = to;
                return;
            }
            case '\\': {
                const auto offset = static_cast<std::int16_t>(in.Word());
                const int unit = (nine_ || !state_.letterQuality) ? Inch / 120 : Inch / 180;
                const int to = x_ + offset * unit;
                if (to >= state_.leftMargin && to < state_.rightMargin) x_ = to;
                return;
            }
            case ' ':
                state_.characterSpacing = in.Next() * ((nine_ || !state_.letterQuality) ? Inch / 120 : Inch / 180);
                return;
            case 'D': {  // tab stops in columns, ended by 0
                state_.tabStops.clear();
                int previous = 0;
                for (int i = 0; i < 32 && !in.AtEnd(); ++i) {
                    const int column = in.Next();
                    if (column == 0) break;
                    if (column > previous) state_.tabStops.push_back(column * CharacterWidth());
                    previous = column;
                }
                return;
            }
            case 'B':
            case 'b': {  // vertical tabs: read and left unused
                if (c == 'b') in.Skip(1);
                for (int i = 0; i < 16 && !in.AtEnd() && in.Next() != 0; ++i) {}
                return;
            }

            // Type style and character tables.
            case 'E': SetStyle(StyleBold, true); return;
            case 'F': SetStyle(StyleBold, false); return;
            case 'G': SetStyle(StyleDoubleStrike, true); return;
            case 'H': SetStyle(StyleDoubleStrike, false); return;
            case '4': SetStyle(StyleItalic, true); return;
            case '5': SetStyle(StyleItalic, false); return;
            case '-': SetStyle(StyleUnderline, On(in.Next())); return;
            case 'x': state_.letterQuality = On(in.Next()); return;
            case 'R': state_.nationalSet = in.Next(); return;
            case 't': state_.ibmTable = in.Next() % 48 != 0; return;
            case '6': state_.upperCodesPrintable = true; return;
            case '7': state_.upperCodesPrintable = false; return;

            // Bit images.
            case 'K':
            case 'L':
            case 'Y':
            case 'Z': {
                const int m = state_.reassigned[c == 'K' ? 0 : c == 'L' ? 1 : c == 'Y' ? 2 : 3];
                Graphics(in, m, in.Word());
                return;
            }
            case '*': {
                const int m = in.Next();
                Graphics(in, m, in.Word());
                return;
            }
            case '^': {
                const int m = in.Next();
                NineDotGraphics(in, m, in.Word());
                return;
            }
            case '?': {
                const unsigned char command = in.Next();
                const int m = in.Next();
                const int slot = command == 'K' ? 0 : command == 'L' ? 1 : command == 'Y' ? 2 : command == 'Z' ? 3 : -1;
                if (slot >= 0) state_.reassigned[static_cast<std::size_t>(slot)] = m;
                return;
            }

            // Settings that do not change the printed page: their parameters are skipped.
            case 'S': state_.script = (in.Next() & 1) ? Subscript : Superscript; return;
            case 'T': state_.script = 0; return;
            case 'U':
            case 'N':
            case 'I':
            case 'm':
            case 's':
            case 'r':
            case 'a':
            case 'q':
            case 'p':
            case 'k':
            case '%':
            case 0x19:
            case 'i':
            case '/': in.Skip(1); return;
            case 'e':
            case '~': in.Skip(2); return;
            case ':': in.Skip(3); return;
            case 'X': in.Skip(3); return;
            case 'c': in.Skip(2); return;
            case '<':
            case '8':
            case '9':
            case '=':
            case '>':
            case '#':
            case 'O': return;
            case '(': {  // extended commands: a name, a length, then that many bytes
                in.Skip(1);
                in.Skip(static_cast<std::size_t>(in.Word()));
                return;
            }
            case '&': DefineCharacters(in); return;
            case '.': SkipRasterGraphics(in); return;
            default: Unknown(); return;
        }
    }

    void MasterSelect(int n) {
        state_.pitch = (n & 1) ? BasePitch::Elite : BasePitch::Pica;
        state_.condensed = (n & 4) != 0;
        SetStyle(StyleBold, (n & 8) != 0);
        SetStyle(StyleDoubleStrike, (n & 16) != 0);
        state_.doubleWidth = (n & 32) != 0;
        SetStyle(StyleItalic, (n & 64) != 0);
        SetStyle(StyleUnderline, (n & 128) != 0);
    }

    // ESC & 0 n m: downloaded characters. Their shapes are not kept; the data is skipped.
    void DefineCharacters(Reader& in) {
        in.Skip(1);
        const int first = in.Next();
        const int last = in.Next();
        for (int code = first; code <= last && !in.AtEnd(); ++code) {
            if (nine_) {
                in.Skip(12);  // attribute and eleven columns
            } else {
                in.Skip(1);
                const int width = in.Next();
                in.Skip(1);
                in.Skip(static_cast<std::size_t>(width) * 3);
            }
        }
    }

    // ESC . c v h m nL nH: raster graphics of later printers, skipped by their length.
    void SkipRasterGraphics(Reader& in) {
        const int compression = in.Next();
        in.Skip(2);
        const int rows = in.Next();
        const int width = in.Word();
        std::size_t remaining = static_cast<std::size_t>(rows) * ((width + 7) / 8);
        Unknown();
        if (compression == 0) {
            in.Skip(remaining);
            return;
        }
        while (remaining > 0 && !in.AtEnd()) {
            const unsigned char counter = in.Next();
            const std::size_t run = counter < 128 ? counter + 1u : 257u - counter;
            in.Skip(counter < 128 ? run : 1);
            remaining -= std::min(run, remaining);
        }
    }
};

}  // namespace

InterpretResult InterpretStream(std::string_view stream, const PrinterOptions& options, const PageSink& sink) {
    Printer printer(options, sink);
    return printer.Run(stream);
}

}  // namespace zelo::render
