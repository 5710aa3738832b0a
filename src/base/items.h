// Item reader of the text data files: a quoted item is the text between double quotes
// (a missing closing quote ends it at the line end); an unquoted item runs to the next
// comma or line end, leading blanks skipped and trailing blanks dropped. Line ends are
// CR LF or LF; a Ctrl+Z byte ends the file, as on the PC.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelo {

class ItemReader {
public:
    explicit ItemReader(std::string_view bytes);
    // The items of a data file a user may edit, each as it stands in DataFileText(bytes)
    // (base/cp437.h), without that copy of the whole file.
    static ItemReader OfDataFile(std::string_view fileBytes);
    // True when no further item can be read.
    bool AtEnd() const;
    // The next item, or nothing at the end of the file.
    std::optional<std::string> Next();
    // The same as a view into the bytes given, for a reader that keeps only some items; of
    // a reader OfDataFile that decodes UTF-8, a view that holds until the next item.
    std::optional<std::string_view> NextView();
    // True when the last item was a quoted one that the end of the file cut off before its
    // closing quote.
    bool LastItemCut() const { return lastItemCut_; }
    // True when nothing but blanks and line ends is left to read.
    bool OnlyBlanksLeft() const;
    // True when a Ctrl+Z ended the bytes: whatever followed it is not part of the file.
    bool EndMarked() const { return endMarked_; }

private:
    void SkipDelimiter();
    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool decodeUtf8_ = false;
    std::string decoded_;
    bool lastItemCut_ = false;
    bool endMarked_ = false;
};

// A file read with a bound: the bytes as read (at most maxBytes + 1 of the file, so that a
// longer file shows) cut back to the whole lines within maxBytes (or to a Ctrl+Z), and
// whether the file went on beyond them.
struct BoundedText {
    std::string_view text;
    bool cut = false;
};
BoundedText WholeLinesWithin(std::string_view bytes, std::size_t maxBytes);

// A quoted item followed by CR LF, as the program writes its files.
std::string QuotedLine(std::string_view item);
// An item followed by CR LF that reads back as the same item: quoted, except an item that
// holds a double quote (which only an unquoted item of a hand-made file can), which is
// written unquoted. Where even that would not read back, its quotes become apostrophes.
std::string ItemLine(std::string_view item);

}  // namespace zelo
