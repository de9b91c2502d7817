// The payload text of each content kind and the caption rule.
#include "content/Compose.h"
#include "content/Translatable.h"

#include <string>
#include <utility>

namespace {

// Characters that scanners read as structure inside a field value.
constexpr std::string_view kWiFiSpecials = "\\;,:\"";
constexpr std::string_view kMeCardSpecials = "\\;:,";

std::string Escape(std::string_view text, std::string_view specials)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (specials.find(c) != std::string_view::npos) result += '\\';
        result += c;
    }
    return result;
}

std::string MeCardValue(std::string_view text) { return Escape(text, kMeCardSpecials); }

// Trailing blanks, tabs and line breaks: every byte of code 32 or below.
std::string TrimRight(std::string_view text)
{
    size_t end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return std::string(text.substr(0, end));
}

std::string ContactCard(const TContentFields& f)
{
    // The company is a second line of the name, not a field of its own.
    std::string card = "MECARD:N:" + MeCardValue(f.MeName);
    if (!f.MeCompany.empty()) card += '\n' + MeCardValue(f.MeCompany);
    card += ';';
    // Emptiness is judged on the typed text, the phone before cleaning.
    if (!f.MePhone.empty()) card += "TEL:" + MeCardValue(CleanPhone(f.MePhone)) + ';';
    if (!f.MeWebsite.empty()) card += "URL:" + MeCardValue(f.MeWebsite) + ';';
    if (!f.MeEmail.empty()) card += "EMAIL:" + MeCardValue(f.MeEmail) + ';';
    if (!f.MeAddr.empty()) card += "ADR:" + MeCardValue(f.MeAddr) + ';';
    if (!f.MeMemo.empty()) card += "NOTE:" + MeCardValue(f.MeMemo) + ';';
    return card + ';';
}

std::string Bookmark(const std::string& url, int standard)
{
    if (standard != 1 && standard != 2) return url;
    // Whatever scheme was typed gives way to the chosen one; a text without
    // a separator is all remainder.
    const int pos = SchemePos(url);
    const std::string remainder = pos == 0 ? url : url.substr(static_cast<size_t>(pos + 2));
    return std::string("MEBKM:URL:") + (standard == 1 ? "http" : "https") + "\\://" + remainder + ";;";
}

std::string Geo(const TContentFields& f)
{
    std::string geo = "GEO:" + DotDecimal(f.Latitude) + ',' + DotDecimal(f.Longitude);
    if (!f.Altitude.empty()) geo += ',' + DotDecimal(f.Altitude);
    return geo;
}

std::string WiFi(const TContentFields& f)
{
    // The list's item texts; no item shown gives no type text. WPA3 is
    // written SAE, as Android, GNOME and KDE write and read it.
    static constexpr const char* kNetTypes[] = {"WEP", "WPA", "nopass", "SAE"};
    const char* type = f.WiFiNetType >= 0 && f.WiFiNetType <= 3 ? kNetTypes[f.WiFiNetType] : "";
    std::string wifi = "WIFI:S:" + Escape(f.WiFiSSID, kWiFiSpecials) + ";T:" + type + ';';
    // The password goes in whenever typed, also with no encryption.
    if (!f.WiFiPassword.empty()) wifi += "P:" + Escape(f.WiFiPassword, kWiFiSpecials) + ';';
    if (f.WiFiHidden) wifi += "H:true;";
    return wifi + ';';
}

}  // namespace

namespace {

// Why a check of the older kinds failed, for the field's tooltip and the
// status bar.
constexpr const char* kRequired = TRANSLATABLE("Content", "required");

const char* PhoneReason(const std::string& text)
{
    return text.empty() ? kRequired : TRANSLATABLE("Content", "digits, with blanks, ( ) - and a leading + allowed");
}

const char* EMailReason(const std::string& text)
{
    return text.empty() ? kRequired : TRANSLATABLE("Content", "an address such as name@example.org");
}

}  // namespace

TPayload ComposePayload(TContentKind kind, const TContentFields& f, char decimalSeparator)
{
    TPayload result;
    TChecks checks{result};
    std::string data;
    switch (kind) {
    case TContentKind::Text:
        data = f.Memo;
        break;
    case TContentKind::Sms:
        checks.Add(TField::SmsTel, CheckPhone(f.SmsTel), PhoneReason(f.SmsTel));
        data = "SMS:" + CleanPhone(f.SmsTel) + ':' + TrimRight(f.SmsText);
        break;
    case TContentKind::Phone:
        checks.Add(TField::Phone, CheckPhone(f.Phone), PhoneReason(f.Phone));
        data = "TEL:" + CleanPhone(f.Phone);
        break;
    case TContentKind::EMail:
        checks.Add(TField::EMail, CheckEMail(f.EMail), EMailReason(f.EMail));
        data = "MAILTO:" + f.EMail;
        break;
    case TContentKind::Contact:
        checks.Add(TField::MeName, CheckRequired(f.MeName), kRequired);
        checks.Add(TField::MeEmail, CheckOptionalEMail(f.MeEmail), EMailReason(f.MeEmail));
        checks.Add(TField::MePhone, CheckOptionalPhone(f.MePhone), PhoneReason(f.MePhone));
        data = f.ContactFormat == kVCard ? VCard(f) : ContactCard(f);
        break;
    case TContentKind::Url:
        checks.Add(TField::URL, CheckRequired(f.URL), kRequired);
        data = Bookmark(f.URL, f.URLStandard);
        break;
    case TContentKind::Geo:
        checks.Add(TField::Latitude, CheckNumberInRange(f.Latitude, true, decimalSeparator, -90, 90),
                   f.Latitude.empty() ? kRequired : TRANSLATABLE("Content", "a number from -90 to 90"));
        checks.Add(TField::Longitude, CheckNumberInRange(f.Longitude, true, decimalSeparator, -180, 180),
                   f.Longitude.empty() ? kRequired : TRANSLATABLE("Content", "a number from -180 to 180"));
        checks.Add(TField::Altitude, CheckNumber(f.Altitude, false, decimalSeparator), TRANSLATABLE("Content", "a number of metres"));
        data = Geo(f);
        break;
    case TContentKind::WiFi:
        checks.Add(TField::WiFiSSID, CheckRequired(f.WiFiSSID), kRequired);
        data = WiFi(f);
        break;
    case TContentKind::Event:
        data = ComposeEvent(f, checks);
        break;
    case TContentKind::Payment:
        data = ComposePayment(f, decimalSeparator, checks);
        break;
    }
    if (result.Valid) result.Data = std::move(data);
    return result;
}

TSymbolRules SymbolRulesOf(TContentKind kind)
{
    // The EPC's rules for its symbol: level M, no ECI, version 13 at most.
    if (kind == TContentKind::Payment) return {.Level = 1, .AllowEci = false, .MaxVersion = 13};
    return {};
}

TCaptions ComposeCaptions(int captionPos, int alignIndex, const std::string& text)
{
    TCaptions captions;
    if (text.empty()) return captions;
    // An index from an edited settings file falls back to "Center".
    const std::uint8_t alignment = alignIndex >= 0 && alignIndex <= 2 ? kCaptionAlignments[alignIndex] : 2;
    if (captionPos == 0) {
        captions.Top = text;
        captions.TopAlignment = alignment;
    } else {
        captions.Bottom = text;
        captions.BottomAlignment = alignment;
    }
    return captions;
}
