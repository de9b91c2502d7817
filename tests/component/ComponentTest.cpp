// Properties, notifications, batching and the regeneration loop.
#include "tests/component/CaptionedQRCode.h"

#include "image/QtRaster.h"
#include "image/Raster.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <random>

namespace {

struct TCounted : TCaptionedQRCode {
    int Notifications = 0;
    TCounted()
    {
        // Every notification the component sends through OnChange raises the counter by one.
        OnChange = [this](TQRCode&) { ++Notifications; };
    }
};

TEST(Component, DefaultsOfANewComponent)
{
    TCaptionedQRCode q;
    EXPECT_EQ(q.Zoom(), 3);
    EXPECT_EQ(q.QuietZone(), 4);
    EXPECT_EQ(q.MinVersion(), 1);
    EXPECT_EQ(q.ECLevel(), 0);
    EXPECT_EQ(q.ForeColor(), 0);
    EXPECT_EQ(q.BackColor(), 0xFFFFFF);
    EXPECT_TRUE(q.Monochrome());
    EXPECT_EQ(q.SymbolCount, 1);
    EXPECT_EQ(q.Columns, 16);
    EXPECT_EQ(q.CaptionNumbering, 3);
    EXPECT_EQ(q.AppendMode, 0);
    EXPECT_EQ(q.ForcedMode, -1);
    EXPECT_EQ(q.ForcedMask, -1);
    EXPECT_EQ(q.ActualVersion(), 1);
    EXPECT_EQ(q.SymbolIndex, 1);
    EXPECT_FALSE(q.HasBitmap());
}

// Each row: a property write on a fresh component and how many notifications
// it must send.
TEST(Component, NotificationCountsOfSetters)
{
    struct TCase {
        const char* Name;
        std::function<void(TQRCode&)> Write;
        int Expected;
    };
    // Not every setter compares before it notifies. MinVersion, BackColor, Data, captions,
    // alignment, Monochrome on and Font notify even when nothing changes. Zoom, QuietZone,
    // ForeColor and ECLevel stay quiet when unchanged, and so does Monochrome off. Values out of
    // range are dropped without a notification.
    const TCase cases[] = {
        {"Zoom 0 ignored", [](TQRCode& q) { q.SetZoom(0); }, 0},
        {"Zoom 11 ignored", [](TQRCode& q) { q.SetZoom(11); }, 0},
        {"Zoom unchanged", [](TQRCode& q) { q.SetZoom(3); }, 0},
        {"Zoom changed", [](TQRCode& q) { q.SetZoom(4); }, 1},
        // The command line's zoom: bounded by the picture size, not by 10.
        {"unbounded Zoom 11", [](TQRCode& q) { q.SetZoomUnbounded(11); }, 1},
        {"unbounded Zoom 0 ignored", [](TQRCode& q) { q.SetZoomUnbounded(0); }, 0},
        {"unbounded Zoom past a picture side ignored", [](TQRCode& q) { q.SetZoomUnbounded(32768); }, 0},
        {"unbounded Zoom unchanged", [](TQRCode& q) { q.SetZoomUnbounded(3); }, 0},
        {"QuietZone 0", [](TQRCode& q) { q.SetQuietZone(0); }, 1},
        {"QuietZone 100", [](TQRCode& q) { q.SetQuietZone(100); }, 1},
        {"QuietZone unchanged", [](TQRCode& q) { q.SetQuietZone(4); }, 0},
        {"QuietZone -1 ignored", [](TQRCode& q) { q.SetQuietZone(-1); }, 0},
        {"QuietZone 101 ignored", [](TQRCode& q) { q.SetQuietZone(101); }, 0},
        {"MinVersion 0 ignored", [](TQRCode& q) { q.SetMinVersion(0); }, 0},
        {"MinVersion 41 ignored", [](TQRCode& q) { q.SetMinVersion(41); }, 0},
        {"MinVersion unchanged", [](TQRCode& q) { q.SetMinVersion(1); }, 1},
        {"BackColor unchanged", [](TQRCode& q) { q.SetBackColor(0xFFFFFF); }, 1},
        {"ForeColor unchanged", [](TQRCode& q) { q.SetForeColor(0); }, 0},
        {"ForeColor changed", [](TQRCode& q) { q.SetForeColor(0xFF); }, 1},
        {"ECLevel unchanged", [](TQRCode& q) { q.SetECLevel(0); }, 0},
        {"ECLevel changed", [](TQRCode& q) { q.SetECLevel(2); }, 1},
        {"ECLevel 4 ignored", [](TQRCode& q) { q.SetECLevel(4); }, 0},
        {"Data unchanged", [](TQRCode& q) { q.SetData(""); }, 1},
        {"caption", [](TQRCode& q) { q.SetTopCaption(""); }, 1},
        {"alignment", [](TQRCode& q) { q.SetBottomAlignment(0); }, 1},
        {"Monochrome on", [](TQRCode& q) { q.SetMonochrome(true); }, 1},
        {"Monochrome off", [](TQRCode& q) { q.SetMonochrome(false); }, 0},
        {"Font", [](TQRCode& q) { q.SetFont(q.Font()); }, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh component for each row, so counts from one row never reach the next.
        TCounted q;
        c.Write(q);
        EXPECT_EQ(q.Notifications, c.Expected);
    }
}

TEST(Component, NestedBatchesNotifyOnceWhenTheLastCloses)
{
    TCounted q;
    q.BeginUpdate();
    q.BeginUpdate();
    q.SetZoom(5);
    q.SetData("x");
    q.SetBackColor(0xFF);
    q.EndUpdate();
    // Closing the inner batch leaves the depth at one, so the notification is still held back.
    EXPECT_EQ(q.Notifications, 0);
    q.EndUpdate();
    // The three writes inside the batch collapse into this single notification.
    EXPECT_EQ(q.Notifications, 1);
    q.EndUpdate();  // unmatched: ignored
    EXPECT_EQ(q.Notifications, 1);
    EXPECT_FALSE(q.IsUpdating());
}

TEST(Component, MonochromeResetsColoursWithOneNotification)
{
    TCounted q;
    q.SetMonochrome(false);
    q.SetForeColor(0x0000FF);
    q.SetBackColor(0x00FFFF);
    q.Notifications = 0;
    // Resets both colours to black on white but notifies once, not once per colour.
    q.SetMonochrome(true);
    EXPECT_EQ(q.ForeColor(), 0);
    EXPECT_EQ(q.BackColor(), 0xFFFFFF);
    EXPECT_EQ(q.Notifications, 1);

    q.SetMonochrome(false);
    q.SetForeColor(0x0000FF);
    q.Notifications = 0;
    q.BeginUpdate();
    q.SetMonochrome(true);
    // Inside a batch, even that one notification waits for the batch to close.
    EXPECT_EQ(q.Notifications, 0);
    q.EndUpdate();
    EXPECT_EQ(q.Notifications, 1);
}

// Three symbols from one text, each with its numbered caption; the host's
// caption reads as before afterwards. Right-aligned captions sit relative to
// their own cell, so each cell's caption band must look exactly like the band
// of a single symbol carrying the expected caption.
TEST(Component, CaptionNumberingOverSeveralSymbols)
{
    struct TCase {
        int Numbering;
        const char* Caption;
        const char* Expected[3];
    };
    // Numbering 1 puts the number before the caption and 2 puts it after. Numbering 3 shows the
    // caption alone, or only the number when the caption is empty.
    const TCase cases[] = {
        {1, "Label", {"1 Label", "2 Label", "3 Label"}},
        {2, "Label", {"Label 1", "Label 2", "Label 3"}},
        {3, "Label", {"Label", "Label", "Label"}},
        {3, "", {"1", "2", "3"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Numbering);
        TCaptionedQRCode q;
        q.SetData("ABCDEFGHIJKL");
        q.SymbolCount = 3;
        q.CaptionNumbering = static_cast<std::uint8_t>(c.Numbering);
        q.SetTopCaption(c.Caption);
        q.SetTopAlignment(1);
        q.Regenerate();
        ASSERT_TRUE(q.Completed());
        // The split into three symbols switches AppendMode to 1. The host's caption is shown as it
        // was before, and the margins stay at zero.
        EXPECT_EQ(q.SymbolCount, 3);
        EXPECT_EQ(q.AppendMode, 1);
        EXPECT_EQ(q.TopCaption(), c.Caption);
        EXPECT_EQ(q.MarginLeft, 0);
        EXPECT_EQ(q.MarginTop, 0);
        // copy() detaches the image from the raster's pixels, which later renders would overwrite.
        const QImage grid = RasterImage(q.GetBitmap()).copy();
        // With zero margins, each grid cell is exactly one symbol wide.
        const int cell = q.SymbolWidth();
        ASSERT_EQ(grid.width(), 3 * cell);
        for (int i = 0; i < 3; ++i) {
            TCaptionedQRCode single;
            // "ABCD" is as long as each third of "ABCDEFGHIJKL". The single symbol therefore has
            // the same size, and its caption band can be compared pixel for pixel.
            single.SetData("ABCD");
            single.SetTopCaption(c.Expected[i]);
            single.SetTopAlignment(1);
            const QImage one = RasterImage(single.RenderBitmap());
            // The caption band is whatever height the picture has beyond the symbol itself.
            const int band = one.height() - single.SymbolHeight();
            ASSERT_GT(band, 0);
            EXPECT_EQ(grid.copy(i * cell, 0, cell, band), one.copy(0, 0, cell, band)) << "symbol " << i + 1;
        }
    }
}

TEST(Component, SymbolLongerThanAnySymbolKeepsThePreviousPicture)
{
    TCaptionedQRCode q;
    q.SetData("first");
    q.Regenerate();
    ASSERT_TRUE(q.Completed());
    const QImage before = RasterImage(q.GetBitmap()).copy();
    // 7090 digits are one more than the 7089 digits that still fit, as the steps in the memory
    // test show.
    q.SetData(std::string(7090, '1'));
    q.Regenerate();
    EXPECT_FALSE(q.Completed());
    // A failed run leaves the earlier picture in place.
    EXPECT_EQ(RasterImage(q.GetBitmap()), before);
}

// A new component leaves its work areas uninitialised, so no symbol may
// depend on what its memory held before: components made in memory filled
// with different bytes must draw the same pictures through a sequence that
// grows, shrinks and changes mode, level and symbol count.
TEST(Component, PicturesDoNotDependOnWhatTheMemoryHeldBefore)
{
    // The object was built with placement new in aligned raw memory. So it is destroyed
    // explicitly, and the memory goes back through the matching aligned delete.
    struct TFree {
        void operator()(TCaptionedQRCode* q) const
        {
            q->~TCaptionedQRCode();
            ::operator delete(q, std::align_val_t{alignof(TCaptionedQRCode)});
        }
    };
    auto makeIn = [](int fill) {
        void* memory = ::operator new(sizeof(TCaptionedQRCode), std::align_val_t{alignof(TCaptionedQRCode)});
        // The bytes are filled before construction, so any member the constructor leaves unset
        // starts out holding this pattern.
        std::memset(memory, fill, sizeof(TCaptionedQRCode));
        return std::unique_ptr<TCaptionedQRCode, TFree>(new (memory) TCaptionedQRCode);
    };
    // A fixed seed makes the random text the same on every run.
    std::mt19937 random(7);
    std::string bytes(2900, 'x');
    for (char& c : bytes) c = static_cast<char>(random());
    struct TStep {
        std::string Text;
        int Level;
        int MinVersion;
        int Symbols;
    };
    // The steps grow, shrink, change level and MinVersion, and split into three symbols. Each
    // component carries its working areas over from the previous step, so stale contents would
    // show up in a later step.
    const TStep steps[] = {
        {"HELLO", 0, 1, 1},
        {bytes, 0, 1, 1},
        {"0123456789", 3, 1, 1},
        {std::string(7089, '7'), 0, 1, 1},
        {"https://example.org/?q=1", 1, 5, 1},
        {"Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC", 2, 1, 1},
        {bytes.substr(0, 1000), 3, 1, 3},
        {"A", 0, 1, 1},
    };
    const int fills[] = {0x00, 0xA5, 0x5A, 0xFF};
    std::vector<std::unique_ptr<TCaptionedQRCode, TFree>> codes;
    for (int fill : fills) codes.push_back(makeIn(fill));
    for (const TStep& step : steps) {
        std::vector<QImage> pictures;
        for (auto& q : codes) {
            q->SetECLevel(static_cast<std::uint8_t>(step.Level));
            q->SetMinVersion(step.MinVersion);
            q->SymbolCount = step.Symbols;
            q->SetData(step.Text);
            q->Regenerate();
            ASSERT_TRUE(q->Completed()) << step.Text.substr(0, 20);
            pictures.push_back(RasterImage(q->GetBitmap()).copy());
        }
        // Each picture is compared with the one from the component built in zero-filled memory.
        for (size_t i = 1; i < codes.size(); ++i)
            EXPECT_EQ(pictures[i], pictures[0]) << step.Text.substr(0, 20) << ", memory filled with " << fills[i];
    }
}

TEST(Component, DataThatDoesNotFitKeepsThePictureAndReportsVersion40)
{
    TCaptionedQRCode q;
    q.SetData("first");
    q.Regenerate();
    const QImage before = RasterImage(q.GetBitmap()).copy();
    // 2954 bytes are one more than the 2953 that fit version 40. The run fails at version 40 and
    // keeps the earlier picture.
    q.SetData(std::string(2954, 'a'));
    q.Regenerate();
    EXPECT_FALSE(q.Completed());
    EXPECT_EQ(q.ActualVersion(), 40);
    EXPECT_EQ(RasterImage(q.GetBitmap()), before);
}

TEST(Component, AnExceptionDrawsTheErrorPictureAndRestoresMarginsAndCaptions)
{
    TCaptionedQRCode q;
    q.SetData("abc");
    q.SetTopCaption("Top");
    q.MarginLeft = 7;
    q.Regenerate();  // creates the raster
    q.Columns = 0;   // the split check rejects it
    q.Regenerate();
    EXPECT_FALSE(q.Completed());
    EXPECT_EQ(q.TopCaption(), "Top");
    EXPECT_EQ(q.MarginLeft, 7);
    // The error picture is drawn under a temporary state that the flag marks. Once that picture is
    // done, the flag, the margins and the captions are all back to what they were.
    EXPECT_FALSE(q.InErrorPicture);
    const TRaster& r = q.GetBitmap();
    // The error picture keeps the left margin of 7 and adds 20 pixels around the "<<ERROR>>" text.
    EXPECT_EQ(r.Width(), r.TextWidth("<<ERROR>>") + 7 + 20);
}

TEST(Component, AnExceptionBeforeAnyRasterLeavesAnEmptyRaster)
{
    TCaptionedQRCode q;
    q.SetData("abc");
    q.Columns = 0;
    // With no earlier raster, the failed run has no picture to keep, so the raster stays empty.
    TRaster& r = q.RenderBitmap();
    EXPECT_EQ(r.Width(), 0);
    EXPECT_EQ(r.Height(), 0);
}

TEST(Component, FontChangedInPlaceReachesOnlyARasterCreatedLater)
{
    TCaptionedQRCode q;
    // Creates the raster, which takes the component's font at that moment. The default height is
    // -11.
    q.GetBitmap();
    q.Font().Height = -30;
    // Editing the font in place does not reach a raster that already exists. Only SetFont passes
    // the change on.
    EXPECT_EQ(q.GetBitmap().Font().Height, -11);
    q.SetFont(q.Font());
    EXPECT_EQ(q.GetBitmap().Font().Height, -30);

    TCaptionedQRCode fresh;
    // A raster created after the in-place edit picks up the edited font.
    fresh.Font().Height = -30;
    EXPECT_EQ(fresh.GetBitmap().Font().Height, -30);
}

}  // namespace
