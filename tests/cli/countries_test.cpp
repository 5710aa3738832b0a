// zelo laender: the codes that --land takes, with their names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calendar/holiday_regions.h"
#include "cli/cli.h"

namespace zelo::test {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(CountriesCommand, EveryCodeWithItsName) {
    const cli::CommandResult all = cli::RunCommand(Words("laender"));
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out.rfind("Code           auch  Name\n", 0), 0u);
    for (const char* line : {"\nFR             FRA   Frankreich\n", "\nUS-CA                  Kalifornien\n",
                             "\nUS-CA-LA                 Los Angeles\n", "\nDE-BY          BY      Bayern\n",
                             "\nBY *           BLR   Belarus\n", "\nAT             AUT   Österreich\n",
                             "\nCH-FR                  Freiburg\n", "\nCH             CHE   Schweiz\n"})
        EXPECT_NE(all.out.find(line), std::string::npos) << line;
    // The countries that the German states' short forms shadow, by the code that reaches them.
    for (const char* country : {"BLR (Belarus)", "BEL (Belgien)", "THA (Thailand)", "BWA (Botsuana)"})
        EXPECT_NE(all.out.find(country), std::string::npos) << country;

    EXPECT_EQ(cli::RunCommand(Words("laender DE-BY --format json")).out,
              "{\"laender\":[\n"
              "  {\"code\":\"DE-BY\",\"iso3\":null,\"kurzform\":\"BY\",\"name\":\"Bayern\",\"englisch\":\"Bayern\"},\n"
              "  {\"code\":\"DE-BY-A\",\"iso3\":null,\"kurzform\":null,\"name\":\"Stadt Augsburg\","
              "\"englisch\":\"Stadt Augsburg\"},\n"
              "  {\"code\":\"DE-BY-KATH\",\"iso3\":null,\"kurzform\":null,\"name\":\"Überwiegend katholische "
              "Gemeinden\",\"englisch\":\"Predominantly catholic communities\"},\n"
              "  {\"code\":\"DE-BY-EVANG\",\"iso3\":null,\"kurzform\":null,\"name\":\"Überwiegend evangelische "
              "Gemeinden\",\"englisch\":\"Predominantly protestant communities\"}\n"
              "]}\n");
    const cli::CommandResult france = cli::RunCommand(Words("laender fra --format csv"));
    EXPECT_EQ(france.out.substr(0, france.out.find('\n', france.out.find('\n') + 1) + 1),
              "Code;ISO3;Kurzform;Name;Englisch\nFR;FRA;;Frankreich;France\n");

    const cli::CommandResult unknown = cli::RunCommand(Words("laender XX"));
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err,
              "zelo laender: LAND \"XX\" unbekannt; zelo laender nennt alle\nHilfe: zelo laender --help\n");
}

// Every code of the list is one that --land takes, each three-letter code reaches its country;
// where a German state's short form shadows a country's code, only that.
TEST(CountriesCommand, EveryCodeListedIsTakenByLand) {
    const cli::CommandResult csv = cli::RunCommand(Words("laender --format csv"));
    std::istringstream in(csv.out);
    std::string line;
    std::getline(in, line);
    int rows = 0;
    while (std::getline(in, line)) {
        ++rows;
        const std::string code = line.substr(0, line.find(';'));
        const std::string alpha3 = line.substr(code.size() + 1, line.find(';', code.size() + 1) - code.size() - 1);
        const HolidayRegion* region = FindHolidayRegion(code);
        ASSERT_NE(region, nullptr) << code;
        const std::string found =
            region->country == HolidayCountry::Germany ? "DE-" + std::string(region->code) : std::string(region->code);
        if (found != code) {
            EXPECT_EQ(found, "DE-" + code);
            EXPECT_FALSE(alpha3.empty()) << code;
        }
        if (!alpha3.empty()) {
            ASSERT_NE(FindHolidayRegion(alpha3), nullptr) << alpha3;
            EXPECT_EQ(FindHolidayRegion(alpha3)->code, code) << alpha3;
        }
    }
    EXPECT_EQ(static_cast<std::size_t>(rows), WorldHolidayRegions().size());
}

TEST(CountriesCommand, HelpNamesTheCodesThatReachTheShadowedCountries) {
    const cli::CommandResult help = cli::RunCommand(Words("feiertage --help"));
    int shadowed = 0;
    for (const HolidayRegion& state : HolidayRegions()) {
        if (state.country != HolidayCountry::Germany) continue;
        for (const HolidayRegion& country : WorldHolidayRegions())
            if (country.code == state.code) {
                ++shadowed;
                EXPECT_NE(help.out.find(std::string(country.alpha3)), std::string::npos) << country.alpha3;
            }
    }
    EXPECT_GE(shadowed, 3);
    EXPECT_NE(cli::CommandOverview().find("zelo laender"), std::string::npos);
    const cli::CommandResult own = cli::RunCommand(Words("laender --help"));
    EXPECT_EQ(own.out.rfind("Aufruf: zelo laender", 0), 0u);
    EXPECT_EQ(own.out.find("--land KÜRZEL"), std::string::npos);
    EXPECT_NE(own.out.find("--format"), std::string::npos);
}

}  // namespace
}  // namespace zelo::test
