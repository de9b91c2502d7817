// ovistrel-cli: the symbol component on the command line. Prints the module
// matrix or writes the picture; bad usage exits 2, data that does not fit 1.
#include "encoder/QRCode.h"
#include "image/Raster.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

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
};

[[noreturn]] void Usage(const std::string& message)
{
    if (!message.empty()) std::cerr << "ovistrel-cli: " << message << "\n";
    std::cerr << "usage: ovistrel-cli [options] [TEXT | -]\n"
                 "  -l, --level L|M|Q|H      error-correction level (default L)\n"
                 "  -v, --min-version 1..40  smallest version (default 1)\n"
                 "      --tilde              decode ~hex~ escapes in TEXT\n"
                 "      --matrix             print the module matrix\n"
                 "  -o, --output FILE.png    write the picture\n"
                 "  -z, --zoom 1..10         pixels per module (default 3)\n"
                 "      --fg RRGGBB, --bg RRGGBB   module and background colours\n"
                 "      --top TEXT, --bottom TEXT  caption above or below\n"
                 "      --align left|center|right  caption alignment (default center)\n"
                 "      --font FAMILY, --font-size PT  caption font\n"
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

TOptions ParseOptions(int argc, char** argv)
{
    enum { kTilde = 256, kMatrix, kFg, kBg, kTop, kBottom, kAlign, kFont, kFontSize };
    static const option kLong[] = {
        {"level", required_argument, nullptr, 'l'},   {"min-version", required_argument, nullptr, 'v'},
        {"tilde", no_argument, nullptr, kTilde},      {"matrix", no_argument, nullptr, kMatrix},
        {"output", required_argument, nullptr, 'o'},  {"zoom", required_argument, nullptr, 'z'},
        {"fg", required_argument, nullptr, kFg},      {"bg", required_argument, nullptr, kBg},
        {"top", required_argument, nullptr, kTop},    {"bottom", required_argument, nullptr, kBottom},
        {"align", required_argument, nullptr, kAlign}, {"font", required_argument, nullptr, kFont},
        {"font-size", required_argument, nullptr, kFontSize}, {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    TOptions o;
    opterr = 0;
    int c;
    while ((c = getopt_long(argc, argv, ":l:v:o:z:h", kLong, nullptr)) != -1) {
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
        case 'h': Usage("");
        case ':': Usage(std::string("option ") + argv[optind - 1] + " needs a value");
        default: Usage(std::string("unknown option ") + argv[optind - 1]);
        }
    }
    if (argc - optind > 1) Usage("give the text as one argument (quote it)");
    if (optind == argc || std::strcmp(argv[optind], "-") == 0)
        o.Text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    else
        o.Text = argv[optind];
    if (!o.Matrix && o.Output.empty()) Usage("nothing to do: give --matrix or --output FILE");
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    const TOptions options = ParseOptions(argc, argv);

    // Captions need fonts, which need a GUI application; without a display
    // the offscreen platform serves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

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
    code.SetData(options.Text);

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
        QImageWriter writer(QString::fromLocal8Bit(options.Output.c_str()), "png");
        if (!writer.write(raster.Image())) {
            std::cerr << "ovistrel-cli: cannot write " << options.Output << ": "
                      << writer.errorString().toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
