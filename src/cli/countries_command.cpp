// zelo laender [LAND]: every code that --land and /LAND= take, with its name.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/language.h"
#include "base/translation.h"
#include "calendar/holiday_regions.h"
#include "cli/commands.h"

namespace zelo::cli {

namespace {

struct Row {
    std::string code;
    std::string alpha3;
    std::string shortForm;  // a German state's BY of DE-BY
    std::string name;       // CP437
    std::string englishName;
    int depth = 0;  // 0 a country, 1 a state, 2 a region of a state
    bool shadowed = false;  // a country whose code is a German state's short form
};

// The row of a region as --land finds it: the hand-kept name where its file is a hand-kept one.
Row RowOf(const HolidayRegion& entry) {
    Row row{std::string(entry.code), std::string(entry.alpha3), "", std::string(entry.name),
            std::string(entry.englishName)};
    for (char c : entry.code) row.depth += c == '-';
    for (const HolidayRegion& kept : HolidayRegions())
        row.shadowed = row.shadowed || (kept.country == HolidayCountry::Germany && kept.code == row.code);
    for (const HolidayRegion& kept : HolidayRegions()) {
        const bool german = kept.country == HolidayCountry::Germany;
        if ((german ? "DE-" + std::string(kept.code) : std::string(kept.code)) != row.code) continue;
        row.name = std::string(kept.name);
        if (german) row.shortForm = std::string(kept.code);
    }
    return row;
}

std::vector<Row> Rows(std::string& warnings) {
    std::vector<Row> rows;
    const std::span<const HolidayRegion> world = WorldHolidayRegions();
    for (const HolidayRegion& entry : world) rows.push_back(RowOf(entry));
    if (!rows.empty()) return rows;
    warnings += Fill(TrUtf8("Hinweis: Das Verzeichnis der Länder (%1) ist nicht installiert; genannt sind nur die "
                            "deutschen Länder, Österreich und die Schweizer Kantone.\n"),
                     {RegionIndexFile});
    for (const HolidayRegion& region : HolidayRegions()) {
        Row row{std::string(region.code), "", "", std::string(region.name), "", 1};
        if (region.country == HolidayCountry::Germany) {
            row.shortForm = row.code;
            row.code = "DE-" + row.code;
        }
        if (region.country == HolidayCountry::Austria) row.depth = 0;
        rows.push_back(row);
    }
    return rows;
}

// The English name in an English text, where the index has one.
const std::string& ShownName(const Row& row) { return row.englishName.empty() ? row.name : row.englishName; }

// The countries whose code is also a German state's short form, by their three-letter
// code, in lines of at most 80 columns.
std::string ShadowedCountries(const std::vector<Row>& rows) {
    std::string text(Tr("* BW BY BE ... TH sind die deutschen Länder (DE-BW, DE-BY, ...); die Länder"_cp));
    std::string line(Tr("dieser Codes heißen:"_cp));
    const bool english = CurrentLanguage() == Language::English;
    for (const Row& row : rows) {
        if (!row.shadowed || row.alpha3.empty()) continue;
        const std::string item = " " + row.alpha3 + " (" + (english ? ShownName(row) : row.name) + ")";
        if (line.size() + item.size() + 1 > 80) {
            text += "\n" + line;
            line = " ";
        }
        line += item;
    }
    return text + "\n" + line + "\n";
}

std::string Padded(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size() + 1), ' ');
    return text;
}

std::string JsonTextOrNull(const std::string& text) { return text.empty() ? std::string(JsonNull) : JsonText(text); }

}  // namespace

void CountriesCommand(CommandContext& c) {
    std::vector<Row> rows = Rows(c.warnings);
    if (!c.arguments.positional.empty()) {
        // One country or state with its parts.
        const std::string& typed = c.arguments.positional[0];
        const HolidayRegion* region = FindHolidayRegion(typed);
        if (region == nullptr)
            throw UsageError(
                Fill(TrUtf8("%1 %2 unbekannt; zelo laender nennt alle"), {ArgumentShown("LAND"), Quoted(typed)}));
        std::string code(region->code);
        if (region->country == HolidayCountry::Germany) code = "DE-" + code;
        std::vector<Row> kept;
        for (Row& row : rows)
            if (row.code == code || row.code.rfind(code + "-", 0) == 0) kept.push_back(std::move(row));
        rows = std::move(kept);
    }
    std::vector<std::string> json;
    if (c.format == Format::Text) c.out += Tr("Code           auch  Name\n");
    const bool english = CurrentLanguage() == Language::English;
    if (c.format == Format::Csv) c.out += CsvLine({"Code", "ISO3", "Kurzform", "Name", "Englisch"});
    for (const Row& row : rows) {
        switch (c.format) {
            case Format::Text:
                c.out += Padded(row.code + (row.shadowed ? " *" : ""), 15) +
                         Padded(row.alpha3.empty() ? row.shortForm : row.alpha3, 6) +
                         std::string(static_cast<std::size_t>(2 * row.depth), ' ') +
                         (english ? ShownName(row) : row.name) + "\n";
                break;
            case Format::Csv: c.out += CsvLine({row.code, row.alpha3, row.shortForm, row.name, row.englishName}); break;
            case Format::Json:
                json.push_back(JsonObject({{"code", JsonText(row.code)},
                                           {"iso3", JsonTextOrNull(row.alpha3)},
                                           {"kurzform", JsonTextOrNull(row.shortForm)},
                                           {"name", JsonText(row.name)},
                                           {"englisch", JsonTextOrNull(row.englishName)}}));
                break;
        }
    }
    if (c.format == Format::Json) c.out += JsonObject({{"laender", JsonArray(json)}}) + "\n";
    if (c.format == Format::Text && c.arguments.positional.empty()) c.out += "\n" + ShadowedCountries(rows);
}

}  // namespace zelo::cli
