// The logo: its square stays off the patterns readers need, its budget
// holds every text that fits at level H, and every picture it accepts is
// read back exactly by zxing-cpp and zbar, the logo drawn in.
#include "encoder/LogoBudget.h"
#include "tests/component/CaptionedQRCode.h"
#include "tests/support/Decode.h"
#include "image/QtRaster.h"
#include "image/Raster.h"
#include "image/VectorOutput.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

const char kLevels[] = "LMQH";

// A hard logo for a reader: a dark disc with light stripes, edges
// antialiased by alpha, transparent corners.
std::shared_ptr<const TLogoImage> StripedDisc(int width = 120, int height = 90)
{
    auto logo = std::make_shared<TLogoImage>();
    logo->Width = width;
    logo->Height = height;
    logo->Rgba.resize(static_cast<std::size_t>(width) * height * 4);
    const double cx = width / 2.0, cy = height / 2.0, r = std::min(width, height) / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = logo->Rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const bool stripe = (y / 6) % 3 == 0;
            p[0] = stripe ? 250 : 20;
            p[1] = stripe ? 240 : 40;
            p[2] = stripe ? 200 : 120;
            p[3] = static_cast<std::uint8_t>(std::clamp((r - d) * 255.0, 0.0, 255.0));
        }
    return logo;
}

std::string Letters(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('a' + (i * 7) % 26);
    return s;
}

int ByteCapacity(int version, int level) { return kVersionTable[version].Levels[level].Capacity[2]; }

}  // namespace

TEST(LogoBudget, SquareStaysOffFindersTimingFormatAndTheLastAlignmentPattern)
{
    for (int v = 1; v <= 40; ++v)
        for (int p = kMinLogoPercent; p <= kMaxLogoPercent; ++p) {
            SCOPED_TRACE(testing::Message() << "version " << v << " size " << p);
            const TLogoSquare sq = LogoSquareFor(v, p);
            const int size = kVersionTable[v].Size;
            EXPECT_EQ(sq.First + sq.Side / 2, size / 2);  // centred
            EXPECT_EQ(sq.LogoSide, sq.Side - 2);
            EXPECT_GE(sq.LogoSide * 100, size * p);
            if (!LogoDamage(v, 0, p).Placeable) continue;
            // Rows and columns 0..8 hold finders, separators, timing and
            // format information; the bottom-right alignment pattern starts
            // at Size - 9.
            EXPECT_GE(sq.First, 9);
            EXPECT_LE(sq.First + sq.Side - 1, size - 10);
        }
}

TEST(LogoBudget, EveryTextThatFitsAtLevelHTakesEverySize)
{
    // A text at H's capacity of version 40 cannot move up: the budget
    // must hold it there for every size.
    for (int p = kMinLogoPercent; p <= kMaxLogoPercent; ++p) EXPECT_TRUE(LogoFits(40, 3, p)) << p;
}

TEST(LogoBudget, DamageCountsOfKnownSquares)
{
    struct TCase {
        int Version, Level, Percent;
        bool Placeable;
        int Damage;  // worst block
    } cases[] = {
        {1, 3, 5, false, 0},   // no room between the corner patterns at all
        {2, 3, 10, true, 6},   // a 5 x 5 square of a 25-module symbol
        {2, 3, 20, true, 10},  // 7 x 7
        {2, 3, 25, false, 0},  // 9 x 9 would reach row 8
        // Version 7: 5 % is a 3-module logo whose square is exactly the
        // centre alignment pattern, so no codeword is touched.
        {7, 0, 5, true, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Version << "-" << kLevels[c.Level] << " " << c.Percent << " %");
        const TLogoDamage d = LogoDamage(c.Version, c.Level, c.Percent);
        EXPECT_EQ(d.Placeable, c.Placeable);
        if (c.Placeable) {
            EXPECT_EQ(d.WorstBlockDamage, c.Damage);
        }
    }
}

TEST(LogoBudget, AllowanceKeepsAThirdOfEveryBlock)
{
    // 1-L corrects 2 codewords, 40-H 15.
    const int allowances[][2] = {{2, 1}, {4, 2}, {7, 4}, {8, 5}, {11, 7}, {15, 10}};
    for (const auto& a : allowances) EXPECT_EQ(LogoAllowance(a[0]), a[1]) << a[0];
}

TEST(Logo, EveryAcceptedPictureIsReadBackByBothReaders)
{
    const int versions[] = {2, 3, 5, 7, 10, 14, 20, 27, 33, 40};
    const int sizes[] = {5, 10, 15, 20, 25, 30};
    const auto logo = StripedDisc();
    int n = 0;
    for (int v : versions)
        for (int level = 0; level < 4; ++level)
            for (int p : sizes) {
                // Texts that fit at level H of the version: the logo must
                // never refuse them.
                const std::string text = Letters(ByteCapacity(v, 3) * 4 / 5);
                SCOPED_TRACE(testing::Message() << "version " << v << " level " << kLevels[level] << " size " << p);
                TCaptionedQRCode q;
                // zbar lost a symbol at zoom 6 that it read at 3.
                q.SetZoom(3 + n++ % 4 * (v < 20 ? 2 : 1));
                q.SetECLevel(static_cast<std::uint8_t>(level));
                q.SetMinVersion(v);
                q.SetLogoSize(p);
                q.SetLogo(logo);
                q.SetData(text);
                q.Regenerate();
                ASSERT_TRUE(q.Completed()) << q.RunError();
                EXPECT_GE(q.ActualLevel(), level);
                EXPECT_TRUE(LogoFits(q.ActualVersion(), q.ActualLevel(), p));
                const QImage image = RasterImage(q.GetBitmap());
                EXPECT_EQ(ReadTextsZxing(image), std::vector<std::string>{text});
                EXPECT_EQ(ReadTextsZbar(image), std::vector<std::string>{text});
            }
}

TEST(Logo, LevelRaisedBeforeVersion)
{
    // Version 3 at 15 %: L and M give too many codewords of a block to the
    // logo, Q keeps its reserve.
    ASSERT_FALSE(LogoFits(3, 0, 15));
    ASSERT_FALSE(LogoFits(3, 1, 15));
    ASSERT_TRUE(LogoFits(3, 2, 15));
    TCaptionedQRCode q;
    q.SetMinVersion(3);
    q.SetLogoSize(15);
    q.SetLogo(StripedDisc());
    q.SetData("https://example.org/");
    q.Regenerate();
    ASSERT_TRUE(q.Completed());
    EXPECT_EQ(q.ActualVersion(), 3);
    EXPECT_EQ(q.ActualLevel(), 2);
    EXPECT_EQ(q.ECLevel(), 0);  // the host's choice is kept
    EXPECT_EQ(q.LogoNote(), "Level raised to Q for the logo");

    // Up to H: the first version and size where only H holds it.
    for (int v = 2; v <= 40; ++v)
        for (int p = kMinLogoPercent; p <= kMaxLogoPercent; ++p)
            if (!LogoFits(v, 0, p) && !LogoFits(v, 1, p) && !LogoFits(v, 2, p) && LogoFits(v, 3, p)) {
                q.SetMinVersion(v);
                q.SetLogoSize(p);
                q.Regenerate();
                ASSERT_TRUE(q.Completed());
                EXPECT_EQ(q.ActualVersion(), v);
                EXPECT_EQ(q.LogoNote(), "Level raised to H for the logo");
                const QImage image = RasterImage(q.GetBitmap());
                EXPECT_EQ(ReadTextsZxing(image), std::vector<std::string>{"https://example.org/"});
                return;
            }
    FAIL() << "no version needs H for some size";
}

TEST(Logo, RefusedWithTheLargestSizeThatFits)
{
    // Only level L of version 40 holds this text; it takes a logo of at
    // most `most` percent.
    int most = 0;
    for (int p = kMinLogoPercent; p <= kMaxLogoPercent; ++p)
        if (LogoFits(40, 0, p)) most = p;
    ASSERT_GT(most, 0);
    ASSERT_LT(most, 30);
    TCaptionedQRCode q;
    q.SetLogoSize(30);
    q.SetLogo(StripedDisc());
    q.SetData(Letters(ByteCapacity(40, 0) - 10));
    q.Regenerate();
    EXPECT_FALSE(q.Completed());
    EXPECT_NE(q.RunError().find("at most " + std::to_string(most) + " % fits"), std::string::npos) << q.RunError();

    q.SetLogoSize(most);
    q.Regenerate();
    EXPECT_TRUE(q.Completed()) << q.RunError();
    EXPECT_EQ(q.ActualVersion(), 40);
}

TEST(Logo, WithoutLogoTheSymbolIsUnchanged)
{
    // An empty picture is no logo; setting and removing one leaves the
    // modules and pixels as they were.
    const auto pixels = [](TQRCode& q) {
        q.Regenerate();
        const TRaster& r = q.GetBitmap();
        return std::vector<std::uint8_t>(r.Bits(), r.Bits() + r.Stride() * r.Height());
    };
    TCaptionedQRCode plain, removed;
    for (TCaptionedQRCode* q : {&plain, &removed}) {
        q->SetECLevel(2);
        q->SetMinVersion(7);
        q->SetData("https://example.org/logo?id=27");
    }
    removed.SetLogo(StripedDisc());
    const auto with = pixels(removed);
    removed.SetLogo(std::make_shared<TLogoImage>());
    EXPECT_EQ(pixels(plain), pixels(removed));
    EXPECT_NE(pixels(plain), with);
}

TEST(Logo, OverStyledModulesInTheRasterAndThePrintedPainting)
{
    // The logo is drawn after the modules whatever their shape, and the
    // painting that printing uses draws it where the raster has it.
    const auto logo = StripedDisc();
    const std::string text = "https://example.org/styled-logo?id=4711";
    const auto nearLogoBlue = [](QRgb p, int tolerance) {
        return std::abs(qRed(p) - 20) <= tolerance && std::abs(qGreen(p) - 40) <= tolerance &&
               std::abs(qBlue(p) - 120) <= tolerance;
    };
    for (const TModuleStyle style : {TModuleStyle::Square, TModuleStyle::Rounded, TModuleStyle::Dots}) {
        SCOPED_TRACE(ModuleStyleName(style));
        TCaptionedQRCode q;
        q.SetZoom(5);
        q.SetECLevel(1);
        q.SetMinVersion(5);  // no alignment pattern under the logo
        q.SetModuleStyle(style);
        q.SetFinderStyle(style == TModuleStyle::Square ? TFinderStyle::Square : TFinderStyle::Rounded);
        q.SetLogo(logo);
        q.SetData(text);
        q.Regenerate();
        ASSERT_TRUE(q.Completed()) << q.RunError();
        const TSymbolPicture picture = q.Picture();
        const TLogoRect rect = FitLogo(picture.Logo);
        ASSERT_GT(rect.Width, 0);
        // The disc's dark stripes fill a good part of the logo's rectangle;
        // without the logo no pixel there is that blue.
        const auto logoShown = [&](const QImage& image, int tolerance) {
            int blue = 0;
            for (int y = rect.Y; y < rect.Y + rect.Height; ++y)
                for (int x = rect.X; x < rect.X + rect.Width; ++x) blue += nearLogoBlue(image.pixel(x, y), tolerance);
            return blue * 5 > rect.Width * rect.Height;
        };

        const QImage raster = RasterImage(q.GetBitmap());
        EXPECT_TRUE(logoShown(raster, 3));
        EXPECT_EQ(ReadTextsZxing(raster), std::vector<std::string>{text});
        EXPECT_EQ(ReadTextsZbar(raster), std::vector<std::string>{text});

        QImage painted(picture.Width, picture.Height, QImage::Format_RGB32);
        painted.fill(Qt::white);
        {
            QPainter painter(&painted);
            PaintPicture(painter, picture, TVectorOptions{});
        }
        EXPECT_TRUE(logoShown(painted, 8));
        EXPECT_EQ(ReadTextsZxing(painted), std::vector<std::string>{text});
        EXPECT_EQ(ReadTextsZbar(painted), std::vector<std::string>{text});
    }
}
