#include "calendar/holiday_regions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <unordered_set>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/items.h"
#include "base/language.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "calendar/holiday_file.h"

namespace zelo {

namespace {

using enum HolidayCountry;

// Bounds of the index: a name as a menu shows it, a part of a code, the whole file.
constexpr std::size_t MaxRegionName = 40;
constexpr std::size_t MaxCodePart = 16;
constexpr std::size_t MaxRegionIndexEntries = 4000;
constexpr std::size_t MaxRegionIndexBytes = 1 << 20;

// The German states keep their names in English, as ISO 3166 gives them; the names of other
// languages are marked for the catalog.
constexpr std::array<HolidayRegion, 43> Regions = {{
    {"BW", "Baden-Württemberg"_cp, Germany},
    {"BY", "Bayern", Germany},
    {"BE", "Berlin", Germany},
    {"BB", "Brandenburg", Germany},
    {"HB", "Bremen", Germany},
    {"HH", "Hamburg", Germany},
    {"HE", "Hessen", Germany},
    {"MV", "Mecklenburg-Vorpommern", Germany},
    {"NI", "Niedersachsen", Germany},
    {"NW", "Nordrhein-Westfalen", Germany},
    {"RP", "Rheinland-Pfalz", Germany},
    {"SL", "Saarland", Germany},
    {"SN", "Sachsen", Germany},
    {"ST", "Sachsen-Anhalt", Germany},
    {"SH", "Schleswig-Holstein", Germany},
    {"TH", "Thüringen"_cp, Germany},
    {"AT", TrNoop("Österreich"_cp), Austria},
    {"CH-ZH", TrNoop("Zürich"_cp), Switzerland},
    {"CH-BE", "Bern", Switzerland},
    // TRANSLATORS: width free (the cantons' columns take the longest name, Appenzell Ausserrhoden)
    {"CH-LU", TrNoop("Luzern"), Switzerland},
    {"CH-UR", "Uri", Switzerland},
    {"CH-SZ", "Schwyz", Switzerland},
    {"CH-OW", "Obwalden", Switzerland},
    {"CH-NW", "Nidwalden", Switzerland},
    {"CH-GL", "Glarus", Switzerland},
    {"CH-ZG", "Zug", Switzerland},
    {"CH-FR", TrNoop("Freiburg"), Switzerland},
    {"CH-SO", "Solothurn", Switzerland},
    {"CH-BS", TrNoop("Basel-Stadt"), Switzerland},
    {"CH-BL", TrNoop("Basel-Landschaft"), Switzerland},
    {"CH-SH", "Schaffhausen", Switzerland},
    {"CH-AR", TrNoop("Appenzell Ausserrhoden"), Switzerland},
    // TRANSLATORS: width free (no longer than the longest name of the columns)
    {"CH-AI", TrNoop("Appenzell Innerrhoden"), Switzerland},
    {"CH-SG", "St. Gallen", Switzerland},
    {"CH-GR", TrNoop("Graubünden"_cp), Switzerland},
    {"CH-AG", "Aargau", Switzerland},
    {"CH-TG", "Thurgau", Switzerland},
    {"CH-TI", TrNoop("Tessin"), Switzerland},
    {"CH-VD", TrNoop("Waadt"), Switzerland},
    {"CH-VS", TrNoop("Wallis"), Switzerland},
    {"CH-NE", TrNoop("Neuenburg"), Switzerland},
    // TRANSLATORS: width free (the cantons' columns take the longest name)
    {"CH-GE", TrNoop("Genf"), Switzerland},
    {"CH-JU", "Jura", Switzerland},
}};

// The shipped files of a language: the German set in holidays/, the English one, with the
// same files and index, in holidays/en/.
std::string SetFolder(Language language) { return language == Language::English ? "holidays/en/" : "holidays/"; }

std::string ShippedFileIn(Language language, const HolidayRegion& region) {
    const std::string folder = SetFolder(language) + (region.country == World ? "world/" : "");
    const std::string path = FindResourceFile(folder + "FEIERTAG." + std::string(region.code));
    return ::access(path.c_str(), R_OK) == 0 ? path : std::string();
}

// Whether bytes are those of a shipped file of either language, so that a file copied in
// the other language counts as unedited too; of the many world files only those of the same
// size are read.
bool IsShippedFile(const std::string& bytes) {
    for (const Language language : {Language::German, Language::English}) {
        for (const HolidayRegion& region : Regions) {
            const std::string path = ShippedFileIn(language, region);
            if (!path.empty() && ReadFilePrefix(path, MaxHolidayFileBytes) == bytes) return true;
        }
        for (const HolidayRegion& region : WorldHolidayRegions()) {
            const std::string path = ShippedFileIn(language, region);
            struct stat info {};
            if (path.empty() || ::stat(path.c_str(), &info) != 0 ||
                static_cast<std::size_t>(info.st_size) != bytes.size())
                continue;
            if (ReadFilePrefix(path, MaxHolidayFileBytes) == bytes) return true;
        }
    }
    return false;
}

bool IsCodePart(std::string_view part, std::size_t maxLength) {
    if (part.empty() || part.size() > maxLength) return false;
    for (char c : part)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// CC, CC-S or CC-S-R: two letters, then up to two parts of letters and digits.
bool IsRegionCode(std::string_view code) {
    const std::size_t first = code.find('-');
    const std::string_view country = code.substr(0, first);
    if (country.size() != 2 || !IsCodePart(country, 2) || (country[0] >= '0' && country[0] <= '9') ||
        (country[1] >= '0' && country[1] <= '9'))
        return false;
    if (first == std::string_view::npos) return true;
    std::string_view rest = code.substr(first + 1);
    const std::size_t second = rest.find('-');
    if (!IsCodePart(rest.substr(0, second), MaxCodePart)) return false;
    return second == std::string_view::npos || IsCodePart(rest.substr(second + 1), MaxCodePart);
}

bool IsShownName(std::string_view name) {
    if (name.empty() || name.size() > MaxRegionName || name.front() == ' ') return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

struct WorldIndex {
    std::vector<RegionIndexEntry> entries;
    std::vector<HolidayRegion> regions;  // views of entries
};

const WorldIndex& LoadedWorldIndex() {
    static const WorldIndex index = [] {
        WorldIndex loaded;
        const std::optional<std::string> bytes =
            ReadFilePrefix(FindResourceFile(std::string(RegionIndexFile)), MaxRegionIndexBytes);
        if (!bytes) return loaded;
        loaded.entries = ReadRegionIndex(*bytes).entries;
        loaded.regions.reserve(loaded.entries.size());
        for (const RegionIndexEntry& e : loaded.entries)
            loaded.regions.push_back({e.code, e.name, World, e.alpha3, e.englishName});
        return loaded;
    }();
    return index;
}

}  // namespace

std::span<const HolidayRegion> HolidayRegions() { return Regions; }

RegionIndex ReadRegionIndex(std::string_view bytes) {
    RegionIndex index;
    index.cut = true;
    std::unordered_set<std::string> codes;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> items;
        items.reserve(5);
        ItemReader reader(line);
        while (items.size() <= 4)
            if (std::optional<std::string> item = reader.Next()) items.push_back(std::move(*item));
            else break;
        if (items.size() == 1 && items[0] == "ENDE" && line.front() == '"') {
            index.cut = false;
            break;
        }
        if (items.size() != 4 || line.front() != '"' || reader.LastItemCut()) {
            ++index.damagedLines;
            continue;
        }
        RegionIndexEntry entry{std::move(items[0]), std::move(items[1]), std::move(items[2]), std::move(items[3])};
        const std::string_view parent = ParentRegionCode(entry.code);
        const bool alpha3Fits =
            entry.alpha3.empty() || (parent.empty() && entry.alpha3.size() == 3 && IsCodePart(entry.alpha3, 3) &&
                                     entry.alpha3.find_first_of("0123456789") == std::string::npos);
        const bool good = IsRegionCode(entry.code) && alpha3Fits && IsShownName(entry.name) &&
                          IsShownName(entry.englishName) && codes.count(entry.code) == 0 &&
                          (parent.empty() || codes.count(std::string(parent)) > 0) &&
                          index.entries.size() < MaxRegionIndexEntries;
        if (!good) {
            ++index.damagedLines;
            continue;
        }
        codes.insert(entry.code);
        index.entries.push_back(std::move(entry));
    }
    return index;
}

std::span<const HolidayRegion> WorldHolidayRegions() { return LoadedWorldIndex().regions; }

bool WorldRegionIndexInstalled() {
    const std::string path = FindResourceFile(std::string(RegionIndexFile));
    return ::access(path.c_str(), R_OK) == 0;
}

std::string_view ParentRegionCode(std::string_view code) {
    const std::size_t dash = code.rfind('-');
    return dash == std::string_view::npos ? std::string_view() : code.substr(0, dash);
}

std::string_view CountryName(HolidayCountry country) {
    switch (country) {
        case Germany: return Tr("Deutschland");
        case Austria: return Tr("Österreich"_cp);
        // TRANSLATORS: width free (the chooser's entries are 20 wide)
        case Switzerland: return Tr("Schweiz");
        case World: return {};
    }
    return {};
}

std::string_view RegionName(const HolidayRegion& region) {
    if (region.country != World) return Tr(region.name);
    return CurrentLanguage() == Language::English && !region.englishName.empty() ? region.englishName : region.name;
}

const HolidayRegion* FindHolidayRegion(std::string_view code) {
    std::string wanted = UpperAscii(code);
    for (const HolidayRegion& region : Regions)
        if (region.code == wanted) return &region;
    if (wanted.rfind("DE-", 0) == 0)
        for (const HolidayRegion& region : Regions)
            if (region.country == Germany && region.code == std::string_view(wanted).substr(3)) return &region;
    const std::span<const HolidayRegion> world = WorldHolidayRegions();
    if (wanted.size() == 3 && wanted.find('-') == std::string::npos)
        for (const HolidayRegion& region : world)
            if (region.alpha3 == wanted) {
                wanted = std::string(region.code);
                break;
            }
    // A country whose file is a hand-kept one (AT from AUT) takes that; BEL is Belgium, not
    // the BE of Berlin.
    for (const HolidayRegion& region : Regions)
        if (region.code == wanted && region.country != Germany) return &region;
    for (const HolidayRegion& region : world)
        if (region.code == wanted) return &region;
    return nullptr;
}

std::string WorldHolidayFileByCode(std::string_view code) {
    const std::string wanted = UpperAscii(code);
    // Three-letter codes and the hand-kept files (German short forms, DE-, AT, CH-) go through
    // the lookup with the index.
    if (wanted.size() == 3 && wanted.find('-') == std::string::npos) return {};
    if (wanted.rfind("DE-", 0) == 0 || !IsRegionCode(wanted)) return {};
    for (const HolidayRegion& region : Regions)
        if (region.code == wanted) return {};
    const std::string path = FindResourceFile(SetFolder(CurrentLanguage()) + "world/FEIERTAG." + wanted);
    return ::access(path.c_str(), R_OK) == 0 ? path : std::string();
}

std::string_view KnownRegionCodesHint() {
    // Marked for the catalog; the messages that quote it translate it.
    return TrNoop(
        // TRANSLATORS: width free (the command line's)
        "BW BY BE BB HB HH HE MV NI NW RP SL SN ST SH TH (deutsche Länder), Codes nach ISO 3166 wie AT, FR, "
        "CH-ZH, US-CA oder FRA; alle nennt \"zelo laender\"");
}

std::string ShippedHolidayFile(const HolidayRegion& region) { return ShippedFileIn(CurrentLanguage(), region); }

int InstallHolidayFile(const HolidayRegion& region, bool replaceShipped) {
    int error = 0;
    const std::string path = ShippedHolidayFile(region);
    if (path.empty()) return ErrFileNotFound;
    const std::optional<std::string> bytes = ReadFilePrefix(path, MaxHolidayFileBytes, &error);
    if (!bytes) return error;
    const std::string target(HolidayFileName);
    const FileLoad current = LoadFile(target, MaxHolidayFileBytes);
    if (current.Missing()) return WriteNewFile(target, *bytes);
    if (!replaceShipped) return ErrFileExists;
    if (current.error != 0) return current.error;
    if (!IsShippedFile(current.bytes)) return ErrHolidayFileEdited;
    // Replaced only if it is still the file just compared.
    return ReplaceFile(target, *bytes, &current.stamp);
}

}  // namespace zelo
