// Text tests, normalisations and field checks. Positions are 1-based, as the
// field rules count them; 0 means "not found".
#include "content/Content.h"

#include <charconv>
#include <langinfo.h>
#include <optional>
#include <locale.h>
#include <string>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int FindPos(std::string_view text, std::string_view what)
{
    const size_t pos = text.find(what);
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos + 1);
}

// The number forms a user may type: blanks around, an optional sign, digits
// with at most one `separator`, an optional exponent. The grammar is checked
// here so that the process locale never matters; the value itself is then
// converted to find numbers out of the range of a double.
std::optional<double> FloatValue(std::string_view text, char separator)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    std::string plain;  // the number in the form from_chars reads
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    int digits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++digits) plain += text[i];
    if (i < n && text[i] == separator) {
        plain += '.';
        for (++i; i < n && IsDigit(text[i]); ++i, ++digits) plain += text[i];
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        int exponentDigits = 0;
        for (; i < n && IsDigit(text[i]); ++i, ++exponentDigits) plain += text[i];
        if (exponentDigits == 0) return std::nullopt;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return std::nullopt;

    double value = 0;
    const char* end = plain.data() + plain.size();
    const auto [ptr, ec] = std::from_chars(plain.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Days of a month of the Gregorian calendar.
int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The number of `count` digits at `at`, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!IsDigit(text[i])) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

void ReplaceFirst(std::string& text, char from, char to)
{
    const size_t pos = text.find(from);
    if (pos != std::string::npos) text[pos] = to;
}

}  // namespace

int SchemePos(std::string_view text)
{
    const int pos = FindPos(text, "://");
    return pos != 0 ? pos : FindPos(text, ":\\\\");
}

bool IsEMail(std::string_view text)
{
    if (text.size() < 5) return false;
    const int at = FindPos(text, "@");
    if (at < 2) return false;
    // From the "@" on: some text before the first point and some after it.
    const std::string_view domain = text.substr(static_cast<size_t>(at - 1));
    const int point = FindPos(domain, ".");
    return point >= 3 && static_cast<size_t>(point) < domain.size();
}

std::string StripPhoneChars(std::string_view text)
{
    std::string result;
    for (char c : text)
        if (c != ' ' && c != '(' && c != ')' && c != '+' && c != '-') result += c;
    return result;
}

std::string CleanPhone(std::string_view text)
{
    if (text.empty()) return {};
    // Only a leading plus sign is an international prefix; a blank before it
    // makes it one of the stripped characters.
    return text.front() == '+' ? '+' + StripPhoneChars(text) : StripPhoneChars(text);
}

bool IsPhone(std::string_view cleaned)
{
    if (cleaned.size() < 2) return false;
    if (cleaned.front() != '+' && !IsDigit(cleaned.front())) return false;
    for (char c : cleaned.substr(1))
        if (!IsDigit(c)) return false;
    return true;
}

std::string DotDecimal(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c == ',') c = '.';
    return result;
}

bool CheckRequired(std::string_view text) { return !text.empty(); }

bool CheckPhone(std::string_view text) { return !text.empty() && IsPhone(CleanPhone(text)); }

bool CheckOptionalPhone(std::string_view text) { return text.empty() || IsPhone(CleanPhone(text)); }

bool CheckEMail(std::string_view text) { return !text.empty() && IsEMail(text); }

bool CheckOptionalEMail(std::string_view text) { return text.empty() || IsEMail(text); }

bool CheckNumber(std::string_view text, bool required, char decimalSeparator)
{
    // Either mark is read as the decimal mark whatever the locale, so a
    // thousands separator of either kind leaves two marks and fails.
    std::string number(text);
    ReplaceFirst(number, ',', decimalSeparator);
    ReplaceFirst(number, '.', decimalSeparator);
    if (number.empty()) return !required;
    return FloatValue(number, decimalSeparator).has_value();
}

bool CheckNumberInRange(std::string_view text, bool required, char decimalSeparator, double low, double high)
{
    if (!CheckNumber(text, required, decimalSeparator)) return false;
    if (text.empty()) return true;
    std::string number(text);
    ReplaceFirst(number, ',', decimalSeparator);
    ReplaceFirst(number, '.', decimalSeparator);
    const double value = *FloatValue(number, decimalSeparator);
    return value >= low && value <= high;
}

std::string CompactUpper(std::string_view text)
{
    std::string result;
    for (char c : text) {
        if (c == ' ') continue;
        result += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return result;
}

std::optional<TEventTime> ParseEventTime(std::string_view text)
{
    // YYYY-MM-DD, then THH:MM, :SS and Z, each optional in that order.
    TEventTime t;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    t.Year = Digits(text, 0, 4);
    t.Month = Digits(text, 5, 2);
    t.Day = Digits(text, 8, 2);
    if (t.Year < 1 || t.Month < 1 || t.Month > 12 || t.Day < 1 || t.Day > DaysInMonth(t.Year, t.Month))
        return std::nullopt;
    if (text.size() == 10) {
        t.AllDay = true;
        return t;
    }
    std::string_view rest = text.substr(10);
    if (rest.ends_with('Z')) {
        t.Utc = true;
        rest.remove_suffix(1);
    }
    if ((rest.size() != 6 && rest.size() != 9) || rest[0] != 'T' || rest[3] != ':') return std::nullopt;
    t.Hour = Digits(rest, 1, 2);
    t.Minute = Digits(rest, 4, 2);
    if (rest.size() == 9) {
        if (rest[6] != ':') return std::nullopt;
        t.Second = Digits(rest, 7, 2);
    }
    if (t.Hour < 0 || t.Hour > 23 || t.Minute < 0 || t.Minute > 59 || t.Second < 0 || t.Second > 59)
        return std::nullopt;
    return t;
}

TEventTime NextDay(TEventTime t)
{
    if (++t.Day > DaysInMonth(t.Year, t.Month)) {
        t.Day = 1;
        if (++t.Month > 12) {
            t.Month = 1;
            ++t.Year;
        }
    }
    return t;
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

char LocaleDecimalSeparator()
{
    // The process may keep the "C" locale; ask the user's settings without
    // changing it.
    char separator = '.';
    if (locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0))) {
        const char* radix = nl_langinfo_l(RADIXCHAR, loc);
        // A separator of several bytes cannot be typed as one character.
        if (radix && radix[0] != '\0' && radix[1] == '\0') separator = radix[0];
        freelocale(loc);
    }
    return separator;
}
