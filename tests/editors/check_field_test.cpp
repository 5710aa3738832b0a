/*
 * Checks how CheckField turns a text and its mask into an adjusted text and a verdict, and which
 * characters FieldCharacters allows for a field layout. One table pairs texts with masks, and
 * single characters then probe what an X position accepts. The layouts vary in their third value
 * and in having a character list of their own.
 */
#include <gtest/gtest.h>

#include "base/cp437.h"
#include "editors/record_browser.h"

namespace zelo {
namespace {

TEST(CheckField, MasksReformatAndTheLastPositionsDecide) {
    struct Case {
        const char* text;
        const char* mask;
        // Null leaves the returned text unchecked, so a refused value is judged by its verdict
        // alone.
        const char* result;
        bool valid;
    } cases[] = {
        {"6  ", "RXXX", "  6", true},
        {"-1 ", "RXXX", " -1", true},
        {"1- ", "RXXX", nullptr, false},
        {" 12", "RXXX", " 12", true},
        {"3M ", "R99X", " 3M", true},
        {"M  ", "R99X", "  M", true},
        {"3  ", "R99X", "  3", true},
        {"mi", "RXX", "mi", true},
        {"-3", "RXX", "-3", true},
        {"ab  ", "LXXX", "ab  ", true},
        {"12      ", "F308.2", "   12,00", true},
        {"7.5     ", "F308.2", "    7,50", true},
        {"   12.00", "F308.2", "   12,00", true},
        {"99999.99", "F308.2", "99999,99", true},
        {"123456  ", "F308.2", nullptr, false},  // would be cut to 23456,00
        {"15.03.1992", "99.99.9999", "15.03.1992", true},
        {"1.1.1992  ", "99.99.9999", nullptr, false},
        // Dates of this century: the whole date mask lines up with the text.
        {"15.03.2026", "99.99.9999", "15.03.2026", true},
        {"01.01.2000", "99.99.9999", "01.01.2000", true},
        {"15.03.20a6", "99.99.9999", nullptr, false},
        {"anything", "", "anything", true},
    };
    for (const Case& c : cases) {
        const CheckedField checked = CheckField(c.text, c.mask);
        EXPECT_EQ(checked.valid, c.valid) << c.text << " / " << c.mask;
        if (c.result) {
            EXPECT_EQ(checked.text, c.result) << c.text << " / " << c.mask;
        }
    }
}

TEST(CheckField, MaskLettersIncludeUmlautsAndColonToAt) {
    // _cp makes the umlaut one code page byte, which fits the single X; in UTF-8 it would take
    // two.
    EXPECT_TRUE(CheckField(std::string("ä"_cp), "RX").valid);
    EXPECT_TRUE(CheckField("@", "RX").valid);
    EXPECT_FALSE(CheckField("#", "RX").valid);
}

TEST(FieldCharacters, TextFieldsRefuseTheDoubleQuote) {
    // These two differ only in the third value: 3 keeps lower-case letters, 4 leaves them out.
    FieldLayout text{5, 1, 3, "", ""};
    FieldLayout upper{5, 1, 4, "", ""};
    FieldLayout own{5, 1, 4, "0123456789MJE", ""};
    EXPECT_EQ(FieldCharacters(text).find('"'), std::string::npos);
    EXPECT_NE(FieldCharacters(text).find('z'), std::string::npos);
    EXPECT_NE(FieldCharacters(text).find("ß"_cp), std::string::npos);
    // Without a-z in the list the field editor upper-cases them.
    EXPECT_EQ(FieldCharacters(upper).find('a'), std::string::npos);
    EXPECT_EQ(FieldCharacters(upper).find('"'), std::string::npos);
    // A list given in the layout comes back unchanged, in place of the default set.
    EXPECT_EQ(FieldCharacters(own), "0123456789MJE");
    EXPECT_EQ(FieldCharacters(FieldLayout{3, 1, 2, "", ""}), "");
}

}  // namespace
}  // namespace zelo
