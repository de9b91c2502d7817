// What ovistrel-cli loads: no toolkit and no reader for plain pictures,
// captions drawn by the toolkit plugin exactly as the window's renderer draws
// them, --verify and --read through the readers' plugin, and giflib only
// for GIFs.
#include "component/QRCode.h"
#include "image/QtRaster.h"
#include "image/Raster.h"
#include "tests/support/Decode.h"
#include "tests/support/TestText.h"

#include <QImage>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Quote(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CliLibraries : public ::testing::Test {
protected:
    void SetUp() override
    {
        FDir = std::filesystem::temp_directory_path() /
               ("ovistrel-cli-libraries-" + std::to_string(getpid()));
        std::filesystem::create_directories(FDir);
    }
    void TearDown() override { std::filesystem::remove_all(FDir); }

    // Runs the tool; its exit status, what it had mapped when it ended and
    // what it said on standard error.
    int Run(const std::vector<std::string>& args, std::string* maps = nullptr, std::string* err = nullptr,
            const std::string& program = OVISTREL_CLI, const std::string& environment = "")
    {
        const std::filesystem::path mapsFile = FDir / "maps";
        std::filesystem::remove(mapsFile);
        // In a sanitizer build the preloaded library comes before the
        // sanitizer's runtime, which it brings in itself; the runtime's
        // check of the load order would refuse to start.
        std::string command = environment + " ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:verify_asan_link_order=0\" LD_PRELOAD=" +
                              Quote(OVISTREL_MAPS_AT_EXIT) + " OVISTREL_TEST_MAPS=" + Quote(mapsFile.string()) + " " +
                              Quote(program);
        for (const std::string& a : args) command += " " + Quote(a);
        command += " >/dev/null 2>" + Quote(PathOf("err"));
        const int status = std::system(command.c_str());
        if (maps != nullptr) *maps = ReadText(mapsFile);
        if (err != nullptr) *err = ReadText(PathOf("err"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string PathOf(const std::string& name) const { return (FDir / name).string(); }

    std::filesystem::path FDir;
};

TEST_F(CliLibraries, OnlyCaptionsLoadTheToolkit)
{
    FILE* pipe = popen("ldd " OVISTREL_CLI, "r");
    ASSERT_NE(pipe, nullptr);
    std::string linked;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) linked.append(buffer, n);
    pclose(pipe);
    EXPECT_NE(linked.find("libc.so"), std::string::npos) << linked;
    EXPECT_EQ(linked.find("Qt"), std::string::npos) << linked;
    EXPECT_EQ(linked.find("zbar"), std::string::npos) << linked;
    EXPECT_EQ(linked.find("ZXing"), std::string::npos) << linked;

    EXPECT_EQ(linked.find("libgif"), std::string::npos) << linked;
    EXPECT_EQ(linked.find("libjpeg"), std::string::npos) << linked;

    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        bool Toolkit;
        bool Readers;
        bool Gif;
    };
    const TCase cases[] = {
        {"PNG", {"-o", PathOf("plain.png"), "https://example.com/a"}, false, false, false},
        {"GIF in colour", {"-o", PathOf("plain.gif"), "--fg", "800000", "--bg", "FFFFE0", "x"}, false, false, true},
        {"BMP, version 40", {"-o", PathOf("plain.bmp"), std::string(2953, 'a')}, false, false, false},
        {"matrix", {"--matrix", "x"}, false, false, false},
        // The check itself sees the toolkit and the readers when they are there.
        {"caption", {"-o", PathOf("caption.png"), "--top", "Top", "x"}, true, false, false},
        // The readers' plugin brings the picture decoders, giflib among them.
        {"verify", {"--verify", "-o", PathOf("verify.png"), "x"}, false, true, true},
        {"read", {"--read", PathOf("plain.png")}, false, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string maps;
        ASSERT_EQ(Run(c.Args, &maps), 0);
        ASSERT_NE(maps.find("ovistrel-cli"), std::string::npos) << "no maps written";
        EXPECT_EQ(maps.find("libQt6") != std::string::npos, c.Toolkit) << maps;
        EXPECT_EQ(maps.find("libzbar") != std::string::npos, c.Readers) << maps;
        EXPECT_EQ(maps.find("libZXing") != std::string::npos, c.Readers) << maps;
        EXPECT_EQ(maps.find("libgif") != std::string::npos, c.Gif) << maps;
        EXPECT_EQ(maps.find("libjpeg") != std::string::npos, c.Readers) << maps;
    }
}

// A GIF whose library cannot be loaded is an error that names the library
// and leaves no file; other formats do not need it.
TEST_F(CliLibraries, GifWithoutItsLibraryFailsAndWritesNothing)
{
    const std::filesystem::path libs = FDir / "libs";
    std::filesystem::create_directories(libs);
    std::ofstream(libs / "libgif.so.7") << "not a library";
    const std::string environment = "LD_LIBRARY_PATH=" + Quote(libs.string());
    std::string err;
    EXPECT_NE(Run({"-o", PathOf("none.gif"), "x"}, nullptr, &err, OVISTREL_CLI, environment), 0);
    EXPECT_NE(err.find("GIF library"), std::string::npos) << err;
    EXPECT_NE(err.find("libgif.so.7"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(PathOf("none.gif")));
    EXPECT_EQ(Run({"-o", PathOf("still.png"), "x"}, nullptr, &err, OVISTREL_CLI, environment), 0) << err;
}

// --verify through the plugin: a good picture passes, an unreadable one
// exits 3 with one line, and without the plugin --verify exits 3 naming it
// while plain runs still work.
TEST_F(CliLibraries, VerifyLoadsTheReadersPlugin)
{
    std::string err;
    EXPECT_EQ(Run({"--verify", "-o", PathOf("good.png"), "hello"}, nullptr, &err), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(Run({"--verify", "-o", PathOf("black.png"), "--fg", "000000", "--bg", "000000", "hello"}, nullptr, &err),
              3);
    EXPECT_EQ(err, "ovistrel-cli: the picture does not read back: Does not scan; Low contrast (1.0 : 1) (zxing-cpp: "
                   "finds no readable symbol in the picture; zbar: finds no readable symbol in the picture)\n");

    if (std::filesystem::exists(OVISTREL_INSTALLED_PLUGIN_DIR "/ovistrel-verify.so"))
        GTEST_SKIP() << "an installed plugin would be found";
    const std::filesystem::path alone = FDir / "alone" / "ovistrel-cli";
    std::filesystem::create_directories(alone.parent_path());
    std::filesystem::copy_file(OVISTREL_CLI, alone);
    EXPECT_EQ(Run({"-o", PathOf("alone.png"), "hello"}, nullptr, &err, alone.string()), 0) << err;
    EXPECT_EQ(Run({"--verify", "-o", PathOf("alone.png"), "hello"}, nullptr, &err, alone.string()), 3);
    EXPECT_EQ(err.rfind("ovistrel-cli: cannot load the verify plugin ovistrel-verify.so (", 0), 0u) << err;
    EXPECT_NE(err.find("No such file or directory"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A caption plugin that is not the tool's own gives one line and exit 3,
// never a crash: a cut-off file used to fault (SIGBUS) when the loader
// touched the missing part. The tool never falls back to a plugin installed
// elsewhere, and runs without captions do not look at the plugin.
TEST_F(CliLibraries, BadCaptionPluginIsAClearError)
{
    namespace fs = std::filesystem;
    const auto cutOff = [](const fs::path& to) {
        fs::copy_file(OVISTREL_CAPTIONS_PLUGIN, to);
        fs::resize_file(to, 16384);  // the headers stay, the code is cut
    };
    struct TCase {
        const char* Name;
        std::function<void(const fs::path&)> Plant;
        const char* Says;
    };
    const TCase cases[] = {
        {"cut off", cutOff, "cut off"},
        {"text", [](const fs::path& to) { std::ofstream(to) << "not a library"; }, "no ELF header"},
        {"empty", [](const fs::path& to) { std::ofstream{to}; }, "no ELF header"},
        {"another library", [](const fs::path& to) { fs::copy_file(OVISTREL_MAPS_AT_EXIT, to); },
         "not a plugin of this tool"},
        {"another version", [](const fs::path& to) { fs::copy_file(OVISTREL_OTHER_VERSION_PLUGIN, to); },
         "version 0.9.9, the tool is version"},
        {"FIFO", [](const fs::path& to) { ASSERT_EQ(mkfifo(to.c_str(), 0600), 0); }, "not a regular file"},
        {"folder", [](const fs::path& to) { fs::create_directory(to); }, "not a regular file"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path folder = FDir / c.Name;
        fs::create_directories(folder);
        fs::copy_file(OVISTREL_CLI, folder / "ovistrel-cli");
        c.Plant(folder / "ovistrel-captions.so");
        const std::string program = (folder / "ovistrel-cli").string();
        const std::string picture = (folder / "caption.png").string();
        std::string err;
        EXPECT_EQ(Run({"-o", picture, "--top", "Top", "x"}, nullptr, &err, program), 3) << err;
        EXPECT_EQ(err.rfind("ovistrel-cli: cannot load the caption fonts (" + (folder / "ovistrel-captions.so").string(),
                            0),
                  0u)
            << err;
        EXPECT_NE(err.find(c.Says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_FALSE(fs::exists(picture));
        EXPECT_EQ(Run({"-o", picture, "x"}, nullptr, &err, program), 0) << err;
        EXPECT_EQ(err, "");
    }
}

// Captions draw offscreen whatever platform the environment names: xcb
// without a display and wayland used to abort the tool (exit 134), and the
// toolkit's own warnings (no XDG_RUNTIME_DIR) reached standard error.
TEST_F(CliLibraries, CaptionsDrawOffscreenWhateverThePlatform)
{
    const char* const platforms[] = {"xcb", "wayland", "eglfs", "nonsense", "offscreen", ""};
    for (const char* platform : platforms) {
        SCOPED_TRACE(platform);
        const std::string environment = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR ") +
                                        (*platform ? "QT_QPA_PLATFORM=" + Quote(platform) : "-u QT_QPA_PLATFORM");
        std::string err;
        ASSERT_EQ(Run({"-o", PathOf("platform.png"), "--bottom", "Bottom", "Hello"}, nullptr, &err, OVISTREL_CLI,
                      environment),
                  0)
            << err;
        EXPECT_EQ(err, "");
        const QImage picture(QString::fromStdString(PathOf("platform.png")));
        EXPECT_GT(picture.height(), picture.width());  // the caption band
        const auto decoded = DecodeImage(picture);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Text, "Hello");
    }
}

// The plugin's pixels are the window renderer's pixels: the same picture
// drawn in this process with the toolkit's renderer, compared pixel by pixel.
TEST_F(CliLibraries, CaptionPixelsMatchTheWindowRenderer)
{
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        TColor Fore, Back;
        const char *Top, *Bottom;
        std::uint8_t Alignment;
        int Height;  // font height as the tool computes it, 0 = default
    };
    const TCase cases[] = {
        {"both captions, colours, right", {"--fg", "800000", "--bg", "FFFFE0", "--align", "right"},
         0x000080, 0xE0FFFF, "Top line", "Bottom \xC3\xA4\xC3\xB6\xC3\xBC", 1, 0},
        {"caption wider than the symbol, 20 pt", {"--font-size", "20"}, clBlack, clWhite, "",
         "A caption far wider than a version-1 symbol", 2, -27},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args = c.Args;
        for (const std::string& a : {std::string("-o"), PathOf("caption.bmp"), std::string("--top"),
                                     std::string(c.Top), std::string("--bottom"), std::string(c.Bottom),
                                     std::string("Hello")})
            args.push_back(a);
        ASSERT_EQ(Run(args), 0);
        const QImage file(QString::fromStdString(PathOf("caption.bmp")));
        ASSERT_FALSE(file.isNull());

        TQRCode code;

        code.SetTextRenderer(&TestTextRenderer());
        code.BeginUpdate();
        if (c.Fore != clBlack || c.Back != clWhite) {
            code.SetMonochrome(false);
            code.SetForeColor(c.Fore);
            code.SetBackColor(c.Back);
        }
        if (c.Height != 0) {
            TFont font = code.Font();
            font.Height = c.Height;
            code.SetFont(font);
        }
        code.SetTopCaption(c.Top);
        code.SetBottomCaption(c.Bottom);
        code.SetTopAlignment(c.Alignment);
        code.SetBottomAlignment(c.Alignment);
        code.SetData("Hello");
        code.EndUpdate();
        const QImage drawn = RasterImage(code.RenderBitmap());
        ASSERT_EQ(file.size(), drawn.size());
        EXPECT_EQ(file.convertToFormat(QImage::Format_RGB888), drawn);
        const auto decoded = DecodeImage(drawn);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Text, "Hello");
    }
}

}  // namespace

TEST_F(CliLibraries, PdfWithCaptionsCarriesTheLogo)
{
    // A PDF with captions is written by the caption plugin, which must be
    // handed the logo too; without a logo it holds no image at all.
    QImage logo(40, 40, QImage::Format_ARGB32);
    logo.fill(QColor(20, 40, 120));
    ASSERT_TRUE(logo.save(QString::fromStdString(PathOf("logo.png"))));
    for (const bool withLogo : {true, false}) {
        const std::string out = PathOf(withLogo ? "caption-logo.pdf" : "caption.pdf");
        std::vector<std::string> args = {"--top", "Caption", "-o", out, "hello"};
        if (withLogo) args.insert(args.begin(), {"--logo", PathOf("logo.png")});
        std::string err;
        ASSERT_EQ(Run(args, nullptr, &err), 0) << err;
        EXPECT_EQ(ReadText(out).find("/Subtype /Image") != std::string::npos, withLogo);
    }
}
