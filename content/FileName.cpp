// The proposed file name of a picture, from the fields of its content kind.
#include "content/FileName.h"
#include "content/Content.h"

std::string MakeFileName(std::string_view text)
{
    // Every character touched here is ASCII, and in UTF-8 ASCII bytes never
    // occur inside a longer sequence, so working on bytes is safe.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);

    std::string name;
    name.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"':
        case '\n':
            break;
        case '\r': case ' ':
        case '*': case '/': case ':': case '<': case '>': case '?': case '\\': case '|':
            name += '_';
            break;
        default:
            name += c;
        }
    }

    // Cut before the first byte of the 26th character; continuation bytes
    // (10xxxxxx) belong to the character before them.
    int chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (++chars > kMaxFileNameChars) {
            name.resize(i);
            break;
        }
    }
    return name;
}

std::string SuggestFileName(int kind, const TContentFields& fields)
{
    switch (static_cast<TContentKind>(kind)) {
    case TContentKind::Text: return MakeFileName(fields.Memo);
    case TContentKind::Sms: return "SMS_" + MakeFileName(fields.SmsTel + "_" + fields.SmsText);
    case TContentKind::Phone: return "Tel_" + MakeFileName(fields.Phone);
    case TContentKind::EMail: return "Mail_" + MakeFileName(fields.EMail);
    case TContentKind::Contact: return "Contact_" + MakeFileName(fields.MeName);
    case TContentKind::Url: return "URL_" + MakeFileName(fields.URL);
    case TContentKind::Geo: return "Geo_" + MakeFileName(fields.Longitude);
    case TContentKind::WiFi: return "WIFI_" + MakeFileName(fields.WiFiSSID);
    case TContentKind::Event: return "Event_" + MakeFileName(fields.EvSummary);
    case TContentKind::Payment: return "Payment_" + MakeFileName(fields.PayName);
    }
    return {};
}
