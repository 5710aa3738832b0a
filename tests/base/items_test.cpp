#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/items.h"

namespace zelo {
namespace {

std::vector<std::string> AllItems(std::string_view bytes) {
    ItemReader reader(bytes);
    std::vector<std::string> items;
    while (auto item = reader.Next()) items.push_back(*item);
    return items;
}

TEST(ItemReader, ReadsQuotedAndUnquotedItemsOverBothLineEnds) {
    using V = std::vector<std::string>;
    struct Case {
        const char* bytes;
        V items;
    } cases[] = {
        {"\"a\",\"b\"\r\n\"c\"\r\n", V{"a", "b", "c"}},
        {"\"a\"\n\"b\"\n", V{"a", "b"}},
        {"  12 , x y  \r\n-3\n", V{"12", "x y", "-3"}},
        {"\"with, comma\"\r\n", V{"with, comma"}},
        {"\"open\r\n\"next\"\r\n", V{"open", "next"}},
        {"\"\"\r\n\"\"\r\n", V{"", ""}},
        {"\"a\"junk,\"b\"", V{"a", "b"}},
        {"\"last\"", V{"last"}},
        {"\"x\"\r\n\x1a\"ignored\"", V{"x"}},
        {"", V{}},
    };
    for (const auto& c : cases) EXPECT_EQ(AllItems(c.bytes), c.items) << c.bytes;
}

// A data file's items are read without a decoded copy of it, each as in the decoded text:
// UTF-8 with or without its mark, and everything else kept as CP437.
TEST(ItemReader, ItemsOfADataFileAreThoseOfItsDecodedText) {
    const std::string cases[] = {
        "\"M\xC3\xA4rz\",\"Bu\xC3\x9F, Tag\"\r\n  \xC3\x84pfel \xE2\x82\xAC \t,x\r\n",
        "\xEF\xBB\xBF\"Neujahr\",\"F\"\r\n",
        "\xEF\xBB\xBF\"\xC3\xA4\",\"\x84\"\r\n",             // marked, but not UTF-8: kept whole
        "\"Mari\x84\",\"\xE1\"\r\n\x1a\"\xC3\xA4\"",         // CP437, the Ctrl+Z ends it
        "\"\xC3\xA4\"\r\n\x1a\"\xC3\"",                      // what follows the Ctrl+Z still counts
        "\"offen \xE2\x94\x80\xE2\x94\x82\r\n\"\xC3\xBC\"",  // box drawing, a quote left open
        "\xE2\x86\x92,\xE2\x99\xAA\r\n\xE2\x97\x99\n",       // symbols of the cells below 32
        "",
    };
    for (const std::string& bytes : cases) {
        const std::string text = DataFileText(bytes);
        ItemReader decoded(text);
        ItemReader reader = ItemReader::OfDataFile(bytes);
        while (true) {
            const std::optional<std::string> expected = decoded.Next();
            const std::optional<std::string> item = reader.Next();
            EXPECT_EQ(item, expected) << bytes;
            EXPECT_EQ(reader.LastItemCut(), decoded.LastItemCut()) << bytes;
            if (!expected || !item) break;
        }
        EXPECT_EQ(reader.EndMarked(), decoded.EndMarked()) << bytes;
    }
}

TEST(ItemReader, WritesQuotedLinesWithCrLf) { EXPECT_EQ(QuotedLine("LPT1:"), "\"LPT1:\"\r\n"); }

TEST(ItemReader, EveryItemReadFromAFileIsWrittenSoThatItReadsBack) {
    // Items of hand-made files, unquoted ones with a quote among them.
    const char* files[] = {
        "Sag \"Hallo\",x\"\r\n",
        "5\"-Diskette\r\n",
        "\"with, comma\",  blanks  \r\n\"\"\r\n",
        "a\"b\"c\n\" lead\"\r\n",
    };
    for (const char* file : files) {
        const std::vector<std::string> items = AllItems(file);
        std::string written;
        for (const std::string& item : items) written += ItemLine(item);
        EXPECT_EQ(AllItems(written), items) << file;
    }
    EXPECT_EQ(ItemLine("LPT1:"), QuotedLine("LPT1:"));  // the usual form stays
    // No form reads back: the quote gives way.
    EXPECT_EQ(ItemLine("\"a, b\""), "\"'a, b'\"\r\n");
}

}  // namespace
}  // namespace zelo
