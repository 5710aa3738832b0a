#include "cli/formats.h"

#include <cstdio>

#include "base/cp437.h"

namespace zelo::cli {

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ';';
        const std::string& field = fields[i];
        if (field.find_first_of(";\"\r\n") == std::string::npos) {
            line += field;
            continue;
        }
        line += '"';
        for (char c : field) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    line += '\n';
    return line;
}

std::string JsonText(std::string_view cp437) {
    std::string out;
    AppendJsonText(out, cp437);
    return out;
}

void AppendJsonText(std::string& out, std::string_view cp437) {
    out += '"';
    for (char c : cp437) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string Printable(std::string_view cp437) {
    std::string text(cp437);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

std::string PrintableMessage(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, i);
        if (cp != '\n' && IsControlCharacter(cp)) text += '?';
        else AppendUtf8(text, cp);
    }
    return text;
}

std::string JsonNumber(long long value) { return std::to_string(value); }
std::string JsonBool(bool value) { return value ? "true" : "false"; }

std::string JsonObject(const std::vector<std::pair<std::string_view, std::string>>& members) {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += ',';
        out += JsonText(members[i].first);
        out += ':';
        out += members[i].second;
    }
    out += '}';
    return out;
}

std::string JsonArray(const std::vector<std::string>& elements) {
    if (elements.empty()) return "[]";
    std::string out = "[\n";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        out += "  ";
        out += elements[i];
        out += i + 1 < elements.size() ? ",\n" : "\n";
    }
    out += ']';
    return out;
}

std::string IsoDate(std::string_view date) {
    const DateParts p = SplitDate(date);
    if (date.size() != 10 || p.month < 1 || p.month > 12 || p.day < 1 || p.day > MonthLength(p.month, p.year) ||
        p.year < 1 || p.year > 9999)
        return {};
    // Written digit by digit: printf's parsing of its format cost more than the rest of a line.
    std::string text = "0000-00-00";
    for (int i = 3, year = p.year; i >= 0; --i, year /= 10) text[static_cast<std::size_t>(i)] = static_cast<char>('0' + year % 10);
    text[5] = static_cast<char>('0' + p.month / 10);
    text[6] = static_cast<char>('0' + p.month % 10);
    text[8] = static_cast<char>('0' + p.day / 10);
    text[9] = static_cast<char>('0' + p.day % 10);
    return text;
}

namespace {
std::string Decimal(long long hundredths, char separator) {
    const bool negative = hundredths < 0;
    const unsigned long long v =
        negative ? 0ULL - static_cast<unsigned long long>(hundredths) : static_cast<unsigned long long>(hundredths);
    std::string text = std::to_string(v / 100);
    text += separator;
    text += static_cast<char>('0' + v % 100 / 10);
    text += static_cast<char>('0' + v % 10);
    return negative ? "-" + text : text;
}
}  // namespace

std::string DecimalComma(long long hundredths) { return Decimal(hundredths, ','); }
std::string DecimalPoint(long long hundredths) { return Decimal(hundredths, '.'); }

}  // namespace zelo::cli
