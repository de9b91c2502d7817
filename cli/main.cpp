// ovistrel-cli: the symbol component on the command line. Prints the module
// matrix or writes the picture; bad usage exits 2, data that does not fit 1.
#include "app/ImageOutput.h"
#include "content/Content.h"
#include "encoder/QRCode.h"
#include "image/Raster.h"

#include <QGuiApplication>
#include <QImage>

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

namespace {

constexpr const char* kLevelNames = "LMQH";

struct TOptions {
    int Level = 0;
    int MinVersion = 1;
    bool Tilde = false;
    bool Matrix = false;
    std::string Output;
    int Zoom = 3;
    std::optional<TColor> Fore, Back;
    std::string Top, Bottom;
    int Align = 2;  // centre
    std::string FontFamily;
    double FontSize = 0;
    std::string Text;
    bool HasText = false;
    TContentKind Kind = TContentKind::Text;
    TContentFields Fields;
    bool Payload = false;
};

// Options that fill a content field, and the kinds each applies to.
struct TFieldOption {
    const char* Name;
    std::initializer_list<TContentKind> Kinds;
};

[[noreturn]] void Usage(const std::string& message)
{
    if (!message.empty()) std::cerr << "ovistrel-cli: " << message << "\n";
    std::cerr << "usage: ovistrel-cli [options] [TEXT | -]\n"
                 "  -l, --level L|M|Q|H      error-correction level (default L)\n"
                 "  -v, --min-version 1..40  smallest version (default 1)\n"
                 "      --tilde              decode ~hex~ escapes in TEXT\n"
                 "      --matrix             print the module matrix\n"
                 "  -o, --output FILE        write the picture as .png, .gif or .bmp\n"
                 "  -z, --zoom 1..10         pixels per module (default 3)\n"
                 "      --fg RRGGBB, --bg RRGGBB   module and background colours\n"
                 "      --top TEXT, --bottom TEXT  caption above or below\n"
                 "      --align left|center|right  caption alignment (default center)\n"
                 "      --font FAMILY, --font-size PT  caption font\n"
                 "      --kind text|sms|phone|email|contact|url|geo|wifi  what the symbol carries\n"
                 "      --phone, --message, --email, --name, --company, --address, --website,\n"
                 "      --memo, --url, --url-standard asis|http|https, --latitude, --longitude,\n"
                 "      --altitude, --ssid, --password, --net-type WEP|WPA|none   fields of the kind\n"
                 "      --payload            print the composed payload instead of a picture\n"
                 "TEXT absent or '-' reads standard input.\n";
    std::exit(2);
}

int IntOption(const char* name, const char* value, int low, int high)
{
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(value, &end, 10);
    if (errno != 0 || end == value || *end != '\0' || v < low || v > high)
        Usage(std::string("--") + name + " must be a whole number from " + std::to_string(low) + " to " +
              std::to_string(high) + ", not '" + value + "'");
    return static_cast<int>(v);
}

// A web colour RRGGBB (optionally with '#') as 0x00BBGGRR.
TColor ColorOption(const char* name, const char* value)
{
    const char* p = value[0] == '#' ? value + 1 : value;
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(p, &end, 16);
    if (std::strlen(p) != 6 || end != p + 6)
        Usage(std::string("--") + name + " must be a colour RRGGBB, not '" + value + "'");
    const unsigned long r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

const char* const kKindNames[kContentKindCount] = {"text", "sms", "phone", "email", "contact", "url", "geo", "wifi"};

// The option that fills a checked field, for messages.
const char* FieldOption(TField field)
{
    switch (field) {
    case TField::SmsTel:
    case TField::Phone:
    case TField::MePhone: return "--phone";
    case TField::EMail:
    case TField::MeEmail: return "--email";
    case TField::MeName: return "--name";
    case TField::URL: return "--url";
    case TField::Latitude: return "--latitude";
    case TField::Longitude: return "--longitude";
    case TField::Altitude: return "--altitude";
    case TField::WiFiSSID: return "--ssid";
    }
    return "?";
}

// Stores a field option's value where the kind keeps it.
void SetField(TOptions& o, const std::string& name, const char* value)
{
    using K = TContentKind;
    TContentFields& f = o.Fields;
    const K kind = o.Kind;
    auto wrongKind = [&] { Usage("--" + name + " does not apply to --kind " + kKindNames[static_cast<int>(kind)]); };
    if (name == "phone") {
        if (kind == K::Sms) f.SmsTel = value;
        else if (kind == K::Phone) f.Phone = value;
        else if (kind == K::Contact) f.MePhone = value;
        else wrongKind();
    } else if (name == "email") {
        if (kind == K::EMail) f.EMail = value;
        else if (kind == K::Contact) f.MeEmail = value;
        else wrongKind();
    } else if (name == "message" && kind == K::Sms) {
        f.SmsText = value;
    } else if (kind == K::Contact && (name == "name" || name == "company" || name == "address" ||
                                      name == "website" || name == "memo")) {
        std::string& target = name == "name" ? f.MeName : name == "company" ? f.MeCompany
                            : name == "address" ? f.MeAddr : name == "website" ? f.MeWebsite : f.MeMemo;
        target = value;
    } else if (kind == K::Url && name == "url") {
        f.URL = value;
    } else if (kind == K::Url && name == "url-standard") {
        const std::string v = value;
        if (v == "asis") f.URLStandard = 0;
        else if (v == "http") f.URLStandard = 1;
        else if (v == "https") f.URLStandard = 2;
        else Usage("--url-standard must be asis, http or https, not '" + v + "'");
    } else if (kind == K::Geo && (name == "latitude" || name == "longitude" || name == "altitude")) {
        (name == "latitude" ? f.Latitude : name == "longitude" ? f.Longitude : f.Altitude) = value;
    } else if (kind == K::WiFi && (name == "ssid" || name == "password")) {
        (name == "ssid" ? f.WiFiSSID : f.WiFiPassword) = value;
    } else if (kind == K::WiFi && name == "net-type") {
        const std::string v = value;
        if (v == "WEP") f.WiFiNetType = 0;
        else if (v == "WPA") f.WiFiNetType = 1;
        else if (v == "none") f.WiFiNetType = 2;
        else Usage("--net-type must be WEP, WPA or none, not '" + v + "'");
    } else {
        wrongKind();
    }
}

TOptions ParseOptions(int argc, char** argv)
{
    enum { kTilde = 256, kMatrix, kFg, kBg, kTop, kBottom, kAlign, kFont, kFontSize, kKind, kPayload, kField };
    static const option kLong[] = {
        {"level", required_argument, nullptr, 'l'},   {"min-version", required_argument, nullptr, 'v'},
        {"tilde", no_argument, nullptr, kTilde},      {"matrix", no_argument, nullptr, kMatrix},
        {"output", required_argument, nullptr, 'o'},  {"zoom", required_argument, nullptr, 'z'},
        {"fg", required_argument, nullptr, kFg},      {"bg", required_argument, nullptr, kBg},
        {"top", required_argument, nullptr, kTop},    {"bottom", required_argument, nullptr, kBottom},
        {"align", required_argument, nullptr, kAlign}, {"font", required_argument, nullptr, kFont},
        {"font-size", required_argument, nullptr, kFontSize}, {"help", no_argument, nullptr, 'h'},
        {"kind", required_argument, nullptr, kKind},  {"payload", no_argument, nullptr, kPayload},
        {"phone", required_argument, nullptr, kField}, {"message", required_argument, nullptr, kField},
        {"email", required_argument, nullptr, kField}, {"name", required_argument, nullptr, kField},
        {"company", required_argument, nullptr, kField}, {"address", required_argument, nullptr, kField},
        {"website", required_argument, nullptr, kField}, {"memo", required_argument, nullptr, kField},
        {"url", required_argument, nullptr, kField}, {"url-standard", required_argument, nullptr, kField},
        {"latitude", required_argument, nullptr, kField}, {"longitude", required_argument, nullptr, kField},
        {"altitude", required_argument, nullptr, kField}, {"ssid", required_argument, nullptr, kField},
        {"password", required_argument, nullptr, kField}, {"net-type", required_argument, nullptr, kField},
        {nullptr, 0, nullptr, 0},
    };
    TOptions o;
    // The kind decides where field options go, so find it first.
    for (int i = 1; i + 1 < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (std::strcmp(argv[i], "--kind") == 0 || std::strncmp(argv[i], "--kind=", 7) == 0) {
            const char* name = argv[i][6] == '=' ? argv[i] + 7 : argv[i + 1];
            int k = 0;
            while (k < kContentKindCount && std::strcmp(kKindNames[k], name) != 0) ++k;
            if (k == kContentKindCount)
                Usage(std::string("--kind must be one of text, sms, phone, email, contact, url, geo, wifi, not '") +
                      name + "'");
            o.Kind = static_cast<TContentKind>(k);
        }
    opterr = 0;
    int c;
    int index = 0;
    while ((c = getopt_long(argc, argv, ":l:v:o:z:h", kLong, &index)) != -1) {
        switch (c) {
        case 'l': {
            const char* p = std::strlen(optarg) == 1 ? std::strchr(kLevelNames, std::toupper(optarg[0])) : nullptr;
            if (!p || !*optarg) Usage(std::string("--level must be L, M, Q or H, not '") + optarg + "'");
            o.Level = static_cast<int>(p - kLevelNames);
            break;
        }
        case 'v': o.MinVersion = IntOption("min-version", optarg, 1, kMaxVersion); break;
        case kTilde: o.Tilde = true; break;
        case kMatrix: o.Matrix = true; break;
        case 'o': o.Output = optarg; break;
        case 'z': o.Zoom = IntOption("zoom", optarg, 1, 10); break;
        case kFg: o.Fore = ColorOption("fg", optarg); break;
        case kBg: o.Back = ColorOption("bg", optarg); break;
        case kTop: o.Top = optarg; break;
        case kBottom: o.Bottom = optarg; break;
        case kAlign:
            if (!std::strcmp(optarg, "left")) o.Align = 0;
            else if (!std::strcmp(optarg, "right")) o.Align = 1;
            else if (!std::strcmp(optarg, "center")) o.Align = 2;
            else Usage(std::string("--align must be left, center or right, not '") + optarg + "'");
            break;
        case kFont: o.FontFamily = optarg; break;
        case kFontSize: {
            char* end = nullptr;
            o.FontSize = std::strtod(optarg, &end);
            if (end == optarg || *end || o.FontSize < 1 || o.FontSize > 500)
                Usage(std::string("--font-size must be a size from 1 to 500 points, not '") + optarg + "'");
            break;
        }
        case kKind: break;  // taken above
        case kPayload: o.Payload = true; break;
        case kField: SetField(o, kLong[index].name, optarg); break;
        case 'h': Usage("");
        case ':': Usage(std::string("option ") + argv[optind - 1] + " needs a value");
        default: Usage(std::string("unknown option ") + argv[optind - 1]);
        }
    }
    if (argc - optind > 1) Usage("give the text as one argument (quote it)");
    if (o.Kind != TContentKind::Text) {
        if (optind < argc) Usage("TEXT is only for --kind text; give the fields of the kind as options");
    } else if (optind == argc || std::strcmp(argv[optind], "-") == 0) {
        o.Text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        o.Text = argv[optind];
    }
    o.Fields.Memo = o.Text;
    if (!o.Matrix && !o.Payload && o.Output.empty()) Usage("nothing to do: give --matrix, --payload or --output FILE");
    // The window writes nothing for an unknown extension; here the user
    // should hear about it before anything is encoded.
    if (!o.Output.empty() && ImageFormatOf(QString::fromLocal8Bit(o.Output.c_str())) == TImageFormat::None)
        Usage("--output must name a .png, .gif or .bmp file, not '" + o.Output + "'");
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    const TOptions options = ParseOptions(argc, argv);

    const TPayload payload = ComposePayload(options.Kind, options.Fields, LocaleDecimalSeparator());
    if (!payload.Valid) {
        std::string faulty;
        for (const TFieldVerdict& check : payload.Checks)
            if (!check.Valid) faulty += std::string(faulty.empty() ? "" : ", ") + FieldOption(check.Field);
        std::cerr << "ovistrel-cli: missing or invalid: " << faulty << "\n";
        return 2;
    }
    if (options.Payload) {
        std::cout << payload.Data << "\n";
        if (!options.Matrix && options.Output.empty()) return 0;
    }

    // Captions need fonts, which need a GUI application; the offscreen
    // platform serves, display or not. Without captions nothing needs one.
    int qtArgc = 1;
    std::optional<QGuiApplication> app;
    if (!options.Top.empty() || !options.Bottom.empty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app.emplace(qtArgc, argv);
    }

    TQRCode code;
    code.TildeEscapes = options.Tilde;
    code.SetECLevel(static_cast<std::uint8_t>(options.Level));
    code.SetMinVersion(options.MinVersion);
    code.SetZoom(options.Zoom);
    if (options.Fore || options.Back) {
        code.SetMonochrome(false);
        if (options.Fore) code.SetForeColor(*options.Fore);
        if (options.Back) code.SetBackColor(*options.Back);
    }
    TFont font = code.Font();
    if (!options.FontFamily.empty()) font.Name = options.FontFamily;
    if (options.FontSize > 0) font.Height = -static_cast<int>(options.FontSize * 96.0 / 72.0 + 0.5);
    code.SetFont(font);
    code.SetTopCaption(options.Top);
    code.SetBottomCaption(options.Bottom);
    code.SetTopAlignment(static_cast<std::uint8_t>(options.Align));
    code.SetBottomAlignment(static_cast<std::uint8_t>(options.Align));
    code.SetData(payload.Data);

    TRaster& raster = code.RenderBitmap();
    if (!code.Completed()) {
        std::cerr << "ovistrel-cli: the data does not fit one symbol: " << code.GetPreparedText().size()
                  << " bytes at level " << kLevelNames[options.Level] << "\n";
        return 1;
    }

    if (options.Matrix) {
        std::printf("version %d mask %d\n", code.ActualVersion(), code.ActualMask());
        const int n = code.Size();
        std::string line(static_cast<size_t>(n), '0');
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) line[static_cast<size_t>(c)] = code.IsDark(r, c) ? '1' : '0';
            std::puts(line.c_str());
        }
    }
    if (!options.Output.empty()) {
        QString error;
        if (SaveImage(raster.Image(), QString::fromLocal8Bit(options.Output.c_str()), &error) != TSaveResult::Written) {
            std::cerr << "ovistrel-cli: " << error.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
