// --logo end to end in the process: the pictures read back, the level-raise
// note, the refusal that writes nothing, unreadable and huge logo files, and
// the default picture byte for byte as it was before logos existed.
#include "tests/cli/RunTool.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

namespace fs = std::filesystem;

using clitest::RunTool;
using clitest::TResult;

// Each test gets its own folder, named by process id and test name, holding a logo picture that
// every --logo run reads.
class CliLogo : public testing::Test {
protected:
    void SetUp() override
    {
        Dir = fs::temp_directory_path() / ("ovistrel-logo-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first removes files a previous run with the same process id and test name may
        // have left, so a stale output cannot satisfy the existence checks.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        // A navy disc with a white bar on a transparent ground.
        QImage logo(200, 120, QImage::Format_ARGB32);
        logo.fill(Qt::transparent);
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(26, 60, 138));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(100, 60), 55, 55);
        p.setBrush(Qt::white);
        p.drawRect(60, 50, 80, 20);
        // Painting is ended before the save so the saved file holds the finished drawing.
        p.end();
        // An assertion in SetUp stops the test early, so no case runs against a missing logo.
        ASSERT_TRUE(logo.save(QString::fromStdString(Path("logo.png"))));
    }
    void TearDown() override { fs::remove_all(Dir); }
    std::string Path(const std::string& name) const { return (Dir / name).string(); }

    fs::path Dir;
};

std::string Sha256(const std::string& path)
{
    // The whole file is read as raw bytes and hashed with SHA-256, returned as lowercase hex so it
    // compares directly with the strings in the table.
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// A PNG header of width x height pixels with a tiny (broken) image stream.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    // Most significant byte first, as PNG stores lengths and sizes: 30000 = 0x00007530 gives the
    // bytes 00 00 75 30.
    const auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        const std::string body = type + data;
        // The CRC covers the chunk type and data but not the length field, as the PNG format lays
        // out a chunk.
        const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        return be32(static_cast<std::uint32_t>(data.size())) + body + be32(static_cast<std::uint32_t>(crc));
    };
    // Bit depth 8 and colour type 6 (RGBA), then compression, filter and interlace all 0.
    std::string ihdr = be32(width) + be32(height) + std::string{8, 6, 0, 0, 0};
    // Explicit lengths keep the embedded zero bytes; the IDAT stream is far too short for the
    // pixels the header claims, so only the header can be read.
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
           chunk("IEND", "");
}

}  // namespace

TEST_F(CliLogo, DefaultPicturesAreByteForByteAsBefore)
{
    // Hashes of the tool's output before logos existed: no option given,
    // nothing of the logo reaches the picture.
    const std::pair<const char*, const char*> expected[] = {
        {"png", "e514c791bc93403c0e60414b1bfcee8e0aa33fe0592d5523ab54c48f1c9801ca"},
        {"svg", "aaa511fb73d387cb25c24108fd2d0207800ac034e38b5a194c5e0a111db1f590"},
        {"pdf", "a1c740798e570eb55174b80a0f681a6587fddbddcf56eb32a7c48f5b69c8b36b"},
        {"eps", "ecc035115ab1698b041463a0049a3f5aed761a9ccee6b0f7c08b63e402f8bfde"},
    };
    for (const auto& [extension, hash] : expected) {
        const std::string out = Path(std::string("plain.") + extension);
        // Level and version are fixed so the symbol, and with it the hash, does not depend on any
        // default choice.
        ASSERT_EQ(RunTool({"-l", "Q", "-v", "7", "-o", out, "https://example.org/logo?id=27"}).Status, 0);
        EXPECT_EQ(Sha256(out), hash) << extension;
    }
}

TEST_F(CliLogo, PictureReadsBackAndTheRaisedLevelIsNoted)
{
    const std::string text = "https://example.org/logo?id=27";
    const std::string out = Path("logo.png");
    // With --verify the tool reads its own picture back, so status 0 already means the logo left
    // it readable.
    const TResult r = RunTool({"--logo", Path("logo.png"), "--logo-size", "30", "--verify", "-o", Path("out.png"), text});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // The note must be the only thing on standard error, exactly one line.
    EXPECT_EQ(r.Err, "ovistrel-cli: Level raised to H for the logo\n");
    const QImage image(QString::fromStdString(Path("out.png")));
    EXPECT_EQ(ReadTextsZxing(image), std::vector<std::string>{text});
    EXPECT_EQ(ReadTextsZbar(image), std::vector<std::string>{text});
    // The logo is drawn: its navy shows in the picture.
    int navy = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when blue exceeds red by more than 60: the logo's 138 against 26
            // passes, while black, white and grey have equal channels and never count.
            navy += c.blue() > c.red() + 60;
        }
    EXPECT_GT(navy, 200);
}

TEST_F(CliLogo, DrawingsEmbedTheLogo)
{
    // For each drawing format, a piece of text its file contains only when the logo is embedded.
    const std::pair<const char*, const char*> marks[] = {
        {"svg", "xlink:href=\"data:image/png;base64,iVBORw0KGgo"},
        {"pdf", "/SMask 7 0 R"},
        {"eps", "/DataSource currentfile /ASCIIHexDecode filter >> image"},
    };
    for (const auto& [extension, mark] : marks) {
        const std::string out = Path(std::string("logo.") + extension);
        const TResult r = RunTool({"--logo", Path("logo.png"), "--logo-size", "25", "-v", "10", "-o", out, "hello"});
        ASSERT_EQ(r.Status, 0) << r.Err;
        std::ifstream file(out, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(mark), std::string::npos) << extension;
    }
}

TEST_F(CliLogo, RefusalsWriteNothing)
{
    // The header claims 30000 x 30000 pixels, so the refusal has to come from the size in the
    // header before any pixel is decoded.
    std::ofstream(Path("huge.png"), std::ios::binary) << PngHeaderOnly(30000, 30000);
    std::ofstream(Path("text.png"), std::ios::binary) << "not a picture at all";
    const std::string big(2900, 'a');  // fits level L of version 40 only
    struct TCase {
        std::vector<std::string> Args;
        int Status;
        std::string Message;
    } cases[] = {
        {{"--logo", Path("logo.png"), "--logo-size", "30", big}, 1, "at most 19 % fits"},
        {{"--logo", Path("missing.png"), "hello"}, 3, "cannot open the logo"},
        {{"--logo", Path("huge.png"), "hello"}, 3, "30000 x 30000 pixels"},
        {{"--logo", Path("text.png"), "hello"}, 3, "not a PNG, JPEG, GIF or BMP picture"},
        {{"--logo", Path("logo.png"), "--logo-size", "31", "hello"}, 2, "from 5 to 30"},
        {{"--logo", Path("logo.png"), "--logo-size", "4", "hello"}, 2, "from 5 to 30"},
    };
    // Taken by non-const reference because each case's arguments are changed in place.
    for (TCase& c : cases) {
        const std::string out = Path("refused.png");
        // "-o" goes before the last argument, the text to encode, so every case writes to the same
        // refused.png.
        c.Args.insert(c.Args.end() - 1, {"-o", out});
        const TResult r = RunTool(c.Args);
        SCOPED_TRACE(r.Err);
        // Exit 1 when the data does not fit beside the logo, 2 for a size outside 5 to 30, 3 for a
        // logo file that cannot be used.
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_NE(r.Err.find(c.Message), std::string::npos);
        EXPECT_FALSE(fs::exists(out));
    }
}
