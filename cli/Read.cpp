#include "cli/Read.h"

#include "cli/Input.h"
#include "scan/PictureFile.h"
#include "scan/ReadCodes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

// The fields of each kind under their option names, in the order of --help.
struct TFieldName {
    TContentKind Kind;
    const char* Name;
    std::string TContentFields::*Text;
};
constexpr TFieldName kFieldNames[] = {
    {TContentKind::Sms, "phone", &TContentFields::SmsTel},
    {TContentKind::Sms, "message", &TContentFields::SmsText},
    {TContentKind::Phone, "phone", &TContentFields::Phone},
    {TContentKind::EMail, "email", &TContentFields::EMail},
    {TContentKind::Contact, "name", &TContentFields::MeName},
    {TContentKind::Contact, "company", &TContentFields::MeCompany},
    {TContentKind::Contact, "phone", &TContentFields::MePhone},
    {TContentKind::Contact, "email", &TContentFields::MeEmail},
    {TContentKind::Contact, "address", &TContentFields::MeAddr},
    {TContentKind::Contact, "website", &TContentFields::MeWebsite},
    {TContentKind::Contact, "memo", &TContentFields::MeMemo},
    {TContentKind::Url, "url", &TContentFields::URL},
    {TContentKind::Geo, "latitude", &TContentFields::Latitude},
    {TContentKind::Geo, "longitude", &TContentFields::Longitude},
    {TContentKind::Geo, "altitude", &TContentFields::Altitude},
    {TContentKind::WiFi, "ssid", &TContentFields::WiFiSSID},
    {TContentKind::WiFi, "password", &TContentFields::WiFiPassword},
};

std::string FieldsJson(const TRecognised& r)
{
    std::string out;
    auto add = [&](const char* name, std::string_view value) {
        out += (out.empty() ? "" : ",") + JsonString(name) + ":" + JsonString(value);
    };
    if (r.Kind == TContentKind::Text) add("text", r.Fields.Memo);
    for (const TFieldName& field : kFieldNames)
        if (field.Kind == r.Kind) add(field.Name, r.Fields.*field.Text);
    if (r.Kind == TContentKind::Url) {
        static constexpr const char* kStandards[] = {"asis", "http", "https"};
        add("url-standard", kStandards[r.Fields.URLStandard >= 0 && r.Fields.URLStandard < 3 ? r.Fields.URLStandard : 0]);
    }
    if (r.Kind == TContentKind::WiFi) {
        static constexpr const char* kNetTypes[] = {"WEP", "WPA", "none"};
        add("net-type", kNetTypes[r.Fields.WiFiNetType >= 0 && r.Fields.WiFiNetType < 3 ? r.Fields.WiFiNetType : 0]);
    }
    return "{" + out + "}";
}

}  // namespace

std::string CodeJson(const std::string& text, const TRecognised& recognised, char level, int version)
{
    std::string notLoaded;
    for (const std::string& name : recognised.NotLoaded) notLoaded += (notLoaded.empty() ? "" : ",") + JsonString(name);
    return "{\"text\":" + JsonString(text) + ",\"kind\":" + JsonString(KindName(recognised.Kind)) +
           ",\"fields\":" + FieldsJson(recognised) + ",\"not-loaded\":[" + notLoaded + "]" +
           ",\"level\":" + (level == '?' ? std::string("null") : JsonString(std::string(1, level))) +
           ",\"version\":" + (version > 0 ? std::to_string(version) : std::string("null")) + "}";
}

int RunRead(const TCliOptions& o, TCliStreams& io)
{
    const bool fromStdin = o.Read == "-";
    const std::string shown = fromStdin ? std::string("standard input") : o.Read;
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (fromStdin) {
        std::string text;
        errno = 0;
        switch (ReadBounded(io.In(), kMaxPictureFileBytes, text)) {
        case TReadStatus::Ok: break;
        case TReadStatus::TooLarge: return Fail(io, kExitNothingRead, "standard input holds more than 256 MiB");
        case TReadStatus::Failed:
            return Fail(io, kExitNothingRead,
                        std::string("cannot read standard input: ") + (errno ? std::strerror(errno) : "read error"));
        }
        bytes.assign(text.begin(), text.end());
    } else if (!ReadFileBounded(o.Read, kMaxPictureFileBytes, &bytes, &reason)) {
        return Fail(io, kExitNothingRead, "cannot read " + shown + ": " + reason);
    }
    std::vector<TCodeRead> codes;
    if (!ReadPictureCodes(bytes, &codes, &reason)) return Fail(io, kExitNothingRead, "cannot read " + shown + ": " + reason);
    if (codes.empty()) return Fail(io, kExitNothingRead, "no QR Code found in " + shown);
    for (const TCodeRead& code : codes) {
        if (o.Json)
            io.Out() << CodeJson(code.Text, RecogniseContent(code.Text), code.Level, code.Version) << "\n";
        else
            io.Out() << code.Text << "\n";
    }
    io.Out().flush();
    if (!io.Out()) return Fail(io, kExitIo, "cannot write to standard output");
    return kExitOk;
}
