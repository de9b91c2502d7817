// The vCard 3.0 contact and the calendar event: content lines of the vCard
// and iCalendar families, CRLF after every line.
//
// Lines are not folded at 75 bytes: phone scanners read long lines whole,
// and folding only adds bytes to the symbol.
#include "content/Compose.h"
#include "content/Translatable.h"

#include <cstdio>
#include <optional>
#include <string>
#include <tuple>

namespace {

std::string Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void Line(std::string& out, std::string_view name, std::string_view value)
{
    out.append(name).append(":").append(value).append("\r\n");
}

// A line break in a URI has no escape; it is dropped so the line stays whole.
std::string NoLineBreaks(std::string_view text)
{
    std::string result;
    for (char c : text)
        if (c != '\r' && c != '\n') result += c;
    return result;
}

// N holds family;given;additional;prefix;suffix. The one name field is split
// the way people write names: "Doe, Ann" or "Ann Doe"; a single word is
// taken as the family name.
std::string StructuredName(std::string_view name)
{
    std::string family, given;
    if (const std::size_t comma = name.find(','); comma != std::string_view::npos) {
        family = Trimmed(name.substr(0, comma));
        given = Trimmed(name.substr(comma + 1));
    } else {
        const std::string whole = Trimmed(name);
        const std::size_t space = whole.rfind(' ');
        if (space == std::string::npos) {
            family = whole;
        } else {
            family = Trimmed(std::string_view(whole).substr(space + 1));
            given = Trimmed(std::string_view(whole).substr(0, space));
        }
    }
    return VText(family) + ';' + VText(given) + ";;;";
}

std::string EventTime(const TEventTime& t)
{
    char text[32];
    if (t.AllDay)
        std::snprintf(text, sizeof text, "%04d%02d%02d", t.Year, t.Month, t.Day);
    else
        std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d%s", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                      t.Second, t.Utc ? "Z" : "");
    return text;
}

auto Key(const TEventTime& t) { return std::tuple(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second); }

}  // namespace

std::string VText(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            result += "\\n";
            continue;
        }
        if (c == '\\' || c == ',' || c == ';') result += '\\';
        result += c;
    }
    return result;
}

std::string VCard(const TContentFields& f)
{
    std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    Line(card, "N", StructuredName(f.MeName));
    Line(card, "FN", VText(f.MeName));
    if (!f.MeCompany.empty()) Line(card, "ORG", VText(f.MeCompany));
    if (!f.MePhone.empty()) Line(card, "TEL", VText(CleanPhone(f.MePhone)));
    if (!f.MeEmail.empty()) Line(card, "EMAIL", VText(f.MeEmail));
    // The street address field fills the street part of the seven.
    if (!f.MeAddr.empty()) Line(card, "ADR", ";;" + VText(f.MeAddr) + ";;;;");
    // A URL is a URI value, not text: commas and semicolons stay as typed.
    if (!f.MeWebsite.empty()) Line(card, "URL", NoLineBreaks(f.MeWebsite));
    if (!f.MeMemo.empty()) Line(card, "NOTE", VText(f.MeMemo));
    return card + "END:VCARD\r\n";
}

// A bare VEVENT, not wrapped in a VCALENDAR: phone scanners look for the
// VEVENT block wherever it is, and a conforming calendar object would also
// need PRODID, UID and DTSTAMP, making the symbol larger and different on
// every run for no scanner's benefit.
std::string ComposeEvent(const TContentFields& f, TChecks& checks)
{
    checks.Add(TField::EvSummary, CheckRequired(f.EvSummary), TRANSLATABLE("Content", "required"));
    const std::optional<TEventTime> start = ParseEventTime(f.EvStart);
    checks.Add(TField::EvStart, start.has_value(),
               f.EvStart.empty() ? TRANSLATABLE("Content", "required") : TRANSLATABLE("Content", "a date 2026-12-24 or a time 2026-12-24T18:00[:00][Z]"));
    std::optional<TEventTime> end;
    if (!f.EvEnd.empty()) {
        end = ParseEventTime(f.EvEnd);
        if (!end) {
            checks.Add(TField::EvEnd, false, TRANSLATABLE("Content", "a date 2026-12-24 or a time 2026-12-24T18:00[:00][Z]"));
        } else if (start && (end->AllDay != start->AllDay || end->Utc != start->Utc)) {
            checks.Add(TField::EvEnd, false, TRANSLATABLE("Content", "of the same form as the start (a date, a local time or a UTC time)"));
        } else {
            checks.Add(TField::EvEnd, !start || Key(*end) >= Key(*start), TRANSLATABLE("Content", "not before the start"));
        }
    } else {
        checks.Add(TField::EvEnd, true);
    }
    if (!checks.Result.Valid) return {};

    std::string event = "BEGIN:VEVENT\r\n";
    Line(event, "SUMMARY", VText(f.EvSummary));
    const char* dateValue = start->AllDay ? ";VALUE=DATE" : "";
    Line(event, std::string("DTSTART") + dateValue, EventTime(*start));
    // The end of an all-day event is the day after its last day.
    if (end) Line(event, std::string("DTEND") + dateValue, EventTime(end->AllDay ? NextDay(*end) : *end));
    if (!f.EvLocation.empty()) Line(event, "LOCATION", VText(f.EvLocation));
    if (!f.EvDescription.empty()) Line(event, "DESCRIPTION", VText(f.EvDescription));
    return event + "END:VEVENT\r\n";
}
