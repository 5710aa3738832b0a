// The program's texts in the current language. A text is marked where it stands, in German:
// Tr("Änderungen"_cp) for the CP437 texts of screens and printouts, TrUtf8("...") for the
// UTF-8 texts of the command line; xgettext collects the marked texts into po/zelo.pot.
// In German they come back as they are; in English from the catalog zelo.mo (read once, on
// the first English lookup), or as they are when it has none.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelo {

// The English of a CP437 text, converted to CP437 ('?' for what the code page lacks).
std::string_view Tr(std::string_view german);
// The English of a UTF-8 text.
std::string_view TrUtf8(std::string_view german);
// Marks a text for the catalog where it is only looked up later (a table of names).
constexpr std::string_view TrNoop(std::string_view german) { return german; }

// The pattern with %1 .. %9 replaced by the values, so that a translation may put them in
// another order. No format of printf: a catalog is a file, and nothing of a file becomes one.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// A catalog as msgfmt writes it (GNU .mo, either byte order), read as untrusted bytes.
class Catalog {
public:
    // Nothing when any count, offset or length lies outside the bytes, the revision is
    // unknown or the originals are not sorted (so that a lookup can halve them).
    static std::optional<Catalog> Read(std::string bytes);
    // The translation of a UTF-8 original; nothing when it has none.
    std::optional<std::string_view> Find(std::string_view original) const;
    // The same, original and translation in CP437 (the translation converted once).
    std::optional<std::string_view> FindCp437(std::string_view original) const;
    std::size_t Size() const { return originals_.size(); }

private:
    std::string bytes_;
    std::vector<std::string_view> originals_;
    std::vector<std::string_view> translations_;
    mutable std::vector<std::optional<std::string>> cp437Translations_;
};

// Where the English catalog is: beside an installed program ../share/locale/en/LC_MESSAGES/
// zelo.mo, in the build tree locale/en/LC_MESSAGES/zelo.mo beside the program.
std::string EnglishCatalogPath();
// The English catalog could be read (it is, on the first call).
bool EnglishCatalogReadable();
// Takes the catalog from this file instead (tests; "" again finds it as the program does).
// Forgets a catalog read before.
void UseCatalogFile(const std::string& path);

}  // namespace zelo
