#include "base/translation.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "base/cp437.h"
#include "base/files.h"
#include "base/language.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zelo {

namespace {

constexpr std::uint32_t MoMagic = 0x950412de;
constexpr std::size_t MoHeaderBytes = 28;
// Far beyond any catalog of this program; a bigger file is cut and fails its offsets.
constexpr std::size_t MaxCatalogBytes = 8u << 20;

std::uint32_t Word(std::string_view bytes, std::size_t at, bool bigEndian) {
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
        const std::uint32_t byte =
            static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(bigEndian ? k : 3 - k)]);
        value = value << 8 | byte;
    }
    return value;
}

// Valid UTF-8 without control characters but the line end: a translation goes to the
// terminal as it is.
bool ShowableUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t cp = DecodeUtf8(text, i);
        if (cp == 0xFFFD && text.substr(at, 3) != "\xEF\xBF\xBD") return false;
        if (cp != '\n' && (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0))) return false;
    }
    return true;
}

struct CatalogState {
    bool read = false;
    std::string path;  // "" finds the installed one
    std::optional<Catalog> catalog;
};
CatalogState& State() {
    static CatalogState state;
    return state;
}

const Catalog* EnglishCatalog() {
    CatalogState& state = State();
    if (!state.read) {
        state.read = true;
        const std::string path = state.path.empty() ? EnglishCatalogPath() : state.path;
        if (!path.empty()) {
            if (auto bytes = ReadFilePrefix(path, MaxCatalogBytes)) state.catalog = Catalog::Read(std::move(*bytes));
        }
    }
    return state.catalog ? &*state.catalog : nullptr;
}

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::optional<Catalog> Catalog::Read(std::string bytes) {
    Catalog catalog;
    catalog.bytes_ = std::move(bytes);
    const std::string_view b = catalog.bytes_;
    if (b.size() < MoHeaderBytes) return std::nullopt;
    bool big = false;
    if (Word(b, 0, false) != MoMagic) {
        if (Word(b, 0, true) != MoMagic) return std::nullopt;
        big = true;
    }
    if (Word(b, 4, big) >> 16 > 1) return std::nullopt;  // a major revision this reader does not know
    const std::size_t count = Word(b, 8, big);
    const std::size_t originalsAt = Word(b, 12, big);
    const std::size_t translationsAt = Word(b, 16, big);
    for (std::size_t table : {originalsAt, translationsAt})
        if (table > b.size() || count > (b.size() - table) / 8) return std::nullopt;
    const auto text = [&](std::size_t table, std::size_t i) -> std::optional<std::string_view> {
        const std::size_t length = Word(b, table + 8 * i, big);
        const std::size_t at = Word(b, table + 8 * i + 4, big);
        // The text and the zero byte after it lie within the file.
        if (at > b.size() || length >= b.size() - at || b[at + length] != '\0') return std::nullopt;
        return b.substr(at, length);
    };
    catalog.originals_.reserve(count);
    catalog.translations_.reserve(count);
    catalog.cp437Translations_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto original = text(originalsAt, i);
        const auto translation = text(translationsAt, i);
        if (!original || !translation) return std::nullopt;
        if (i > 0 && !(catalog.originals_.back() < *original)) return std::nullopt;
        if (!original->empty() && !ShowableUtf8(*translation)) return std::nullopt;
        catalog.originals_.push_back(*original);
        catalog.translations_.push_back(*translation);
    }
    // The views into bytes_ stay valid: moving a string keeps its buffer, which no short
    // string's inline buffer can be here (the header alone is longer).
    return catalog;
}

std::optional<std::string_view> Catalog::Find(std::string_view original) const {
    if (original.empty()) return std::nullopt;  // the header entry
    const auto at = std::lower_bound(originals_.begin(), originals_.end(), original);
    if (at == originals_.end() || *at != original) return std::nullopt;
    const std::string_view translation = translations_[static_cast<std::size_t>(at - originals_.begin())];
    if (translation.empty()) return std::nullopt;
    return translation;
}

std::optional<std::string_view> Catalog::FindCp437(std::string_view original) const {
    if (original.empty()) return std::nullopt;
    const std::string key = Cp437ToUtf8(original);
    const auto at = std::lower_bound(originals_.begin(), originals_.end(), std::string_view(key));
    if (at == originals_.end() || *at != key) return std::nullopt;
    const std::size_t i = static_cast<std::size_t>(at - originals_.begin());
    if (translations_[i].empty()) return std::nullopt;
    // Converted on its first lookup, once: a command looks up a handful of the texts.
    std::optional<std::string>& converted = cp437Translations_[i];
    if (!converted) converted = Utf8ToCp437(translations_[i]);
    return *converted;
}

std::string_view Tr(std::string_view german) {
    if (CurrentLanguage() != Language::English) return german;
    return EnglishCatalog()->FindCp437(german).value_or(german);
}

std::string_view TrUtf8(std::string_view german) {
    if (CurrentLanguage() != Language::English) return german;
    return EnglishCatalog()->Find(german).value_or(german);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < values.size()) {
                out += values.begin()[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string EnglishCatalogPath() {
    const std::string found = ExecutableDirectory();
    if (found.empty()) return {};
    const std::string directory = found + "/";
    for (const std::string& candidate :
         {directory + ZELO_LOCALE_DIR_RELATIVE "/en/LC_MESSAGES/zelo.mo", directory + "locale/en/LC_MESSAGES/zelo.mo"})
        if (IsFile(candidate)) return candidate;
    return {};
}

bool EnglishCatalogReadable() { return EnglishCatalog() != nullptr; }

void UseCatalogFile(const std::string& path) {
    CatalogState& state = State();
    state.path = path;
    state.read = false;
    state.catalog.reset();
}

}  // namespace zelo
