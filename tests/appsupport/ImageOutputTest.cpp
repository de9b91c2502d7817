// The picture leaving the program: files read back by Qt, zxing-cpp and
// zbarimg; a print to PDF rendered by pdftoppm.
#include "app/ImageOutput.h"
#include "app/PictureDrag.h"
#include "component/QRCode.h"
#include "image/QtRaster.h"
#include "image/Raster.h"
#include "tests/appsupport/FileHelpers.h"
#include "tests/support/Decode.h"
#include "tests/support/TestText.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string kPayload = "https://example.com/ovistrel?id=42";

// The component's picture of kPayload (zoom 3: quiet zone 12 pixels).
QImage Symbol(TColor fore, TColor back, const std::string& caption = {})
{
    TQRCode code;
    code.SetTextRenderer(&TestTextRenderer());
    code.SetMonochrome(false);
    code.SetForeColor(fore);
    code.SetBackColor(back);
    code.SetBottomCaption(caption);
    code.SetData(kPayload);
    return RasterImage(code.RenderBitmap()).copy();
}

// The same picture as geometry, as the window prints it.
TSymbolPicture SymbolGeometry(TColor fore, TColor back, const std::string& caption = {})
{
    TQRCode code;
    code.SetTextRenderer(&TestTextRenderer());
    code.SetMonochrome(false);
    code.SetForeColor(fore);
    code.SetBackColor(back);
    code.SetBottomCaption(caption);
    code.SetData(kPayload);
    code.RenderBitmap();
    return code.Picture();
}

struct TToolRun {
    int Exit = -1;
    QByteArray Out;
};

TToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    TToolRun run;
    if (!process.waitForFinished(300000)) return run;
    run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput().trimmed();
    return run;
}

// zbarimg, a decoder independent of both our code and zxing-cpp.
std::string ZbarDecode(const QString& path)
{
    const TToolRun run = RunTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    EXPECT_EQ(run.Exit, 0) << "zbarimg found no symbol in " << path.toStdString();
    return run.Out.toStdString();
}

// The writer's colour reduction, derived independently: six levels per
// component, each value to the level nearest from below after adding 3.
int ReducedComponent(int c)
{
    return 51 * ((c + 3) / 51);
}

QRgb Reduced(QRgb rgb)
{
    return qRgb(ReducedComponent(qRed(rgb)), ReducedComponent(qGreen(rgb)), ReducedComponent(qBlue(rgb)));
}

// Bounding box of the pixels darker than mid-grey.
QRect DarkBox(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QRect box;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (row[x] < 128) box |= QRect(x, y, 1, 1);
    }
    return box;
}

class ImageOutputTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

struct TFormatCase {
    const char* Extension;
    QByteArray Magic;
    bool Reduced;  // GIF: colours reduced to the six-level palette
};
const TFormatCase kFormats[] = {
    {".png", "\x89PNG\r\n", false},
    {".bmp", "BM", false},
    {".gif", "GIF8", true},
};

TEST_F(ImageOutputTest, EachFormatHoldsThePicture)
{
    struct TPictureCase {
        const char* Name;
        QImage Picture;
        QRgb Dark, Light;  // as the file holds them; GIF values derived by hand
        QRgb GifDark, GifLight;
    };
    const TPictureCase pictures[] = {
        {"black on white", Symbol(clBlack, clWhite), qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0),
         qRgb(255, 255, 255)},
        // TColor is 0x00BBGGRR; the caption adds smoothed shades.
        {"red on yellow with a caption", Symbol(0x0000FF, 0x00FFFF, "Caption"), qRgb(255, 0, 0), qRgb(255, 255, 0),
         qRgb(255, 0, 0), qRgb(255, 255, 0)},
        // 51 * ((128 + 3) div 51) = 51 * 2 = 102.
        {"mid-grey 128 on white", Symbol(0x808080, clWhite), qRgb(128, 128, 128), qRgb(255, 255, 255),
         qRgb(102, 102, 102), qRgb(255, 255, 255)},
    };
    for (const TPictureCase& p : pictures) {
        for (const TFormatCase& f : kFormats) {
            SCOPED_TRACE(std::string(p.Name) + " as " + f.Extension);
            const QString path = PathOf(QStringLiteral("picture") + QLatin1String(f.Extension));
            QString error;
            ASSERT_EQ(SaveImage(p.Picture, path, &error), TSaveResult::Written) << error.toStdString();

            const QByteArray bytes = ReadAll(path);
            EXPECT_TRUE(bytes.startsWith(f.Magic));
            if (f.Extension == std::string(".bmp")) {
                ASSERT_GE(bytes.size(), 54);
                EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24) << "bits per pixel";
                EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 30), 0u) << "uncompressed";
            }

            const QImage back(path);
            ASSERT_EQ(back.size(), p.Picture.size());
            EXPECT_EQ(back.pixel(0, 0) | 0xFF000000, f.Reduced ? p.GifLight : p.Light);
            EXPECT_EQ(back.pixel(12, 12) | 0xFF000000, f.Reduced ? p.GifDark : p.Dark) << "finder corner";
            int wrong = 0;
            for (int y = 0; y < back.height(); ++y)
                for (int x = 0; x < back.width(); ++x) {
                    const QRgb expected = f.Reduced ? Reduced(p.Picture.pixel(x, y)) : p.Picture.pixel(x, y);
                    wrong += (back.pixel(x, y) | 0xFF000000) != (expected | 0xFF000000);
                }
            EXPECT_EQ(wrong, 0) << "pixels differing from the picture";

            const std::optional<TDecoded> decoded = DecodeImage(back);
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(decoded->Text, kPayload);
            EXPECT_EQ(ZbarDecode(path), kPayload);
        }
    }
}

// Every value of every component, in every channel, through the GIF writer.
TEST_F(ImageOutputTest, GifReducesEveryComponentValueWithoutDithering)
{
    QImage ramp(256, 3, QImage::Format_RGB888);
    for (int x = 0; x < 256; ++x) {
        const int a = x, b = 255 - x, c = (x * 37) % 256;  // 37 is odd: c runs through all values
        ramp.setPixel(x, 0, qRgb(a, b, c));
        ramp.setPixel(x, 1, qRgb(c, a, b));
        ramp.setPixel(x, 2, qRgb(b, c, a));
    }
    const QString path = PathOf(QStringLiteral("ramp.gif"));
    ASSERT_EQ(SaveImage(ramp, path), TSaveResult::Written);
    const QImage back(path);
    ASSERT_EQ(back.size(), ramp.size());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 256; ++x) {
            SCOPED_TRACE(testing::Message() << "x " << x << " y " << y);
            EXPECT_EQ(back.pixel(x, y) | 0xFF000000, Reduced(ramp.pixel(x, y)));
        }
    // The level boundaries, by hand: 47 -> 0, 48 -> 51, 251 -> 204, 252 -> 255.
    EXPECT_EQ(qRed(back.pixel(47, 0)), 0);
    EXPECT_EQ(qRed(back.pixel(48, 0)), 51);
    EXPECT_EQ(qRed(back.pixel(251, 0)), 204);
    EXPECT_EQ(qRed(back.pixel(252, 0)), 255);
}

// Only the extension of the file name picks the writer, in any letter case.
TEST_F(ImageOutputTest, ExtensionChoosesTheFormat)
{
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("folder.png")));
    struct TCase {
        const char* Name;
        TSaveResult Result;
        QByteArray Magic;
    };
    const TCase cases[] = {
        {"upper.PNG", TSaveResult::Written, "\x89PNG"},
        {"lower.gif", TSaveResult::Written, "GIF8"},
        {"mixed.Bmp", TSaveResult::Written, "BM"},
        {"photo.jpg", TSaveResult::UnknownExtension, {}},
        {"noextension", TSaveResult::UnknownExtension, {}},
        {"trailingdot.", TSaveResult::UnknownExtension, {}},
        {"picture.png.txt", TSaveResult::UnknownExtension, {}},
        {"folder.png/picture", TSaveResult::UnknownExtension, {}},
    };
    const QImage picture = Symbol(clBlack, clWhite);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = PathOf(QString::fromUtf8(c.Name));
        QString error;
        EXPECT_EQ(SaveImage(picture, path, &error), c.Result);
        EXPECT_EQ(QFileInfo::exists(path), c.Result == TSaveResult::Written);
        if (c.Result == TSaveResult::Written) {
            EXPECT_TRUE(ReadAll(path).startsWith(c.Magic));
        } else {
            EXPECT_TRUE(error.isEmpty()) << "nothing to report";
        }
    }
    EXPECT_TRUE(FilesIn(PathOf(QStringLiteral("folder.png"))).isEmpty());
}

// A save that fails says where and why, and the file it would have replaced
// is still there, unchanged, with no temporary file beside it.
TEST_F(ImageOutputTest, FailedSaveReportsAndKeepsTheOldFile)
{
    QFile::setPermissions(FDir.path(), QFile::permissions(FDir.path()) | QFile::ExeOther);  // for RunWithoutRoot
    const QByteArray old = "old picture";
    ASSERT_TRUE(WriteAll(PathOf(QStringLiteral("regular")), "not a folder"));
    QDir(FDir.path()).mkdir(QStringLiteral("replace"));
    QDir(FDir.path()).mkdir(QStringLiteral("readonly"));

    struct TCase {
        const char* Name;
        QString Folder;
        bool TargetIsFolder = false;
        bool DiskFull = false;
        bool NoPicture = false;
        bool ReadOnly = false;  // saved by a user other than root
    };
    const TCase cases[] = {
        {"parent is a regular file", PathOf(QStringLiteral("regular"))},
        {"missing folder", PathOf(QStringLiteral("missing"))},
        {"target is a folder", PathOf(QStringLiteral("replace")), true},
        {"file-size limit while replacing", PathOf(QStringLiteral("replace")), false, true},
        {"no picture", PathOf(QStringLiteral("replace")), false, false, true},
        {"read-only folder", PathOf(QStringLiteral("readonly")), false, false, false, true},
    };

    const QImage picture = Symbol(clBlack, clWhite);
    for (const TCase& c : cases) {
        for (const TFormatCase& f : kFormats) {
            SCOPED_TRACE(std::string(c.Name) + " " + f.Extension);
            const QString path = c.Folder + QStringLiteral("/picture") + QLatin1String(f.Extension);
            if (c.TargetIsFolder) {
                QDir().mkpath(path);
            } else if (QFileInfo(c.Folder).isDir()) {
                ASSERT_TRUE(WriteAll(path, old));
            }
            QFile::setPermissions(PathOf(QStringLiteral("readonly")),
                                  QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
            const QByteArray before = ReadAll(path);
            const QStringList filesBefore = FilesIn(c.Folder);

            QString error;
            TSaveResult result;
            if (c.ReadOnly) {
                const QByteArray answer = RunWithoutRoot([&] {
                    QString reason;
                    const TSaveResult saved = SaveImage(picture, path, &reason);
                    return QByteArray::number(static_cast<int>(saved)) + '\n' + reason.toUtf8();
                });
                const qsizetype newline = answer.indexOf('\n');
                result = static_cast<TSaveResult>(answer.left(newline).toInt());
                error = QString::fromUtf8(answer.mid(newline + 1));
                EXPECT_TRUE(error.contains(QLatin1String("Permission denied"))) << error.toStdString();
            } else {
                std::optional<TFileSizeLimit> limit;
                if (c.DiskFull) limit.emplace(8);
                result = SaveImage(c.NoPicture ? QImage() : picture, path, &error);
            }
            QFile::setPermissions(PathOf(QStringLiteral("readonly")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            EXPECT_EQ(result, TSaveResult::Failed);
            EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
            if (c.DiskFull) {
                EXPECT_TRUE(error.endsWith(QLatin1String("File too large"))) << error.toStdString();
            }
            EXPECT_EQ(ReadAll(path), before);
            EXPECT_EQ(FilesIn(c.Folder), filesBefore);
            if (c.TargetIsFolder) QDir(path).removeRecursively();
        }
    }
}

// A disk that fills up while a file is replaced: the reason given is the
// full disk, the old file stays whole and nothing is left beside it. The
// disk is a small tmpfs mounted in a mount namespace of a child process.
TEST_F(ImageOutputTest, FullDiskWhileReplacingKeepsTheOldFile)
{
    const QString disk = PathOf(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    const QString path = disk + QStringLiteral("/picture.png");
    const QImage picture = Symbol(clBlack, clWhite);
    const QByteArray answer = RunInOwnMountNamespace([&]() -> QByteArray {
        if (mount("ovistrel-test", disk.toLocal8Bit().constData(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            return QByteArray("skip\ncannot mount a tmpfs: ") + std::strerror(errno);
        if (!WriteAll(path, "old picture")) return "skip\ncannot write the old file";
        const int fd = open((disk + QStringLiteral("/filler")).toLocal8Bit().constData(), O_WRONLY | O_CREAT, 0600);
        static const char block[4096] = {};
        while (fd >= 0 && write(fd, block, sizeof block) > 0) {
        }
        const int filled = errno;
        close(fd);
        if (filled != ENOSPC) return "skip\nthe disk did not fill";
        QString error;
        const TSaveResult result = SaveImage(picture, path, &error);
        return QByteArray::number(static_cast<int>(result)) + '\n' + error.toUtf8() + '\n' + ReadAll(path) + '\n' +
               FilesIn(disk).join(QLatin1Char(',')).toUtf8();
    });
    const QList<QByteArray> lines = answer.split('\n');
    ASSERT_GE(lines.size(), 2) << answer.toStdString();
    if (lines[0] == "skip") GTEST_SKIP() << lines[1].toStdString();
    ASSERT_EQ(lines.size(), 4) << answer.toStdString();
    EXPECT_EQ(lines[0].toInt(), static_cast<int>(TSaveResult::Failed));
    EXPECT_EQ(lines[1], "Cannot write \"" + path.toUtf8() + "\": No space left on device");
    EXPECT_EQ(lines[2], "old picture");
    EXPECT_EQ(lines[3], "filler,picture.png");
}

// Replacing a file keeps what the user set up around it: a symbolic link
// stays a link to the new picture, and the old file's permissions carry over.
TEST_F(ImageOutputTest, ReplacingKeepsLinkAndPermissions)
{
    const QString real = PathOf(QStringLiteral("real.png"));
    const QString link = PathOf(QStringLiteral("link.png"));
    ASSERT_TRUE(WriteAll(real, "old picture"));
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_EQ(SaveImage(Symbol(clBlack, clWhite), link), TSaveResult::Written);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(ReadAll(real).startsWith("\x89PNG"));
    EXPECT_EQ(QFile::permissions(real) & 0xF0FF,  // the User flags only repeat Owner
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_EQ(FilesIn(FDir.path()), QStringList({QStringLiteral("link.png"), QStringLiteral("real.png")}));
}

// A device, FIFO or a link to one is written where it stands; renaming a
// file over it would put a plain file in place of /dev/null or a pipe.
TEST_F(ImageOutputTest, DevicesAndFifosAreWrittenInPlaceNeverReplaced)
{
    const QImage picture = Symbol(clBlack, clWhite);
    struct TCase {
        const char* Target;
        bool Written;
        const char* Reason;
    };
    const TCase cases[] = {
        {"/dev/null", true, ""},
        {"/dev/full", false, "No space left on device"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Target);
        const QString link = PathOf(QStringLiteral("device.png"));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(QString::fromLatin1(c.Target), link));
        QString error;
        EXPECT_EQ(SaveImage(picture, link, &error), c.Written ? TSaveResult::Written : TSaveResult::Failed);
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.Reason))) << error.toStdString();
        struct stat st {};
        ASSERT_EQ(stat(c.Target, &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }

    // A FIFO with a reader gets the whole file; without one the save fails at
    // once instead of hanging. Either way it stays a FIFO, with nothing beside it.
    const QString fifo = PathOf(QStringLiteral("pipe.png"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QString error;
    EXPECT_EQ(SaveImage(picture, fifo, &error), TSaveResult::Failed);
    EXPECT_TRUE(error.contains(fifo)) << error.toStdString();

    QByteArray received;
    std::thread reader([&] {
        QFile in(fifo);
        if (in.open(QIODevice::ReadOnly)) received = in.readAll();
    });
    // The reader's open completes only once a writer opens too; retry until then.
    TSaveResult result = TSaveResult::Failed;
    for (int attempt = 0; attempt < 2000 && result != TSaveResult::Written; ++attempt) {
        result = SaveImage(picture, fifo);
        if (result != TSaveResult::Written) usleep(1000);
    }
    reader.join();
    EXPECT_EQ(result, TSaveResult::Written);
    EXPECT_TRUE(received.startsWith("\x89PNG"));
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    const QStringList left = QDir(FDir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList({QStringLiteral("device.png"), QStringLiteral("pipe.png")}));
}

// A drag out of the window carries the picture twice: as image/png bytes
// and as the file:// URL of a PNG with the same bytes, in a folder of its
// own under the given cache folder, so no file that is there already is
// replaced, and each drag gets its own copy.
TEST_F(ImageOutputTest, DragDataHasPngBytesAndAFileUrl)
{
    const QImage picture = Symbol(clBlack, clWhite, "drag me");
    const QString cache = PathOf(QStringLiteral("cache/drag"));
    ASSERT_TRUE(QDir().mkpath(cache));
    const QString unrelated = cache + QStringLiteral("/URL_example.png");
    ASSERT_TRUE(WriteAll(unrelated, "someone else's file"));

    QStringList files;
    for (int drag = 0; drag < 2; ++drag) {
        SCOPED_TRACE(drag);
        QString error;
        const std::unique_ptr<QMimeData> data(PictureDragData(picture, QStringLiteral("URL_example"), cache, &error));
        ASSERT_TRUE(data) << error.toStdString();
        const QByteArray png = data->data(QStringLiteral("image/png"));
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1A\n"));
        EXPECT_EQ(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32),
                  picture.convertToFormat(QImage::Format_RGB32));
        const std::optional<TDecoded> decoded = DecodeImage(QImage::fromData(png, "PNG"));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->Text, kPayload);

        ASSERT_EQ(data->urls().size(), 1);
        const QUrl url = data->urls().front();
        EXPECT_EQ(url.scheme(), QStringLiteral("file"));
        const QFileInfo file(url.toLocalFile());
        EXPECT_EQ(file.fileName(), QStringLiteral("URL_example.png"));
        EXPECT_TRUE(file.absolutePath().startsWith(QFileInfo(cache).absoluteFilePath() + QLatin1Char('/')));
        EXPECT_EQ(ReadAll(file.filePath()), png);
        // The folder is the user's alone.
        EXPECT_EQ(QFileInfo(file.absolutePath()).permissions() & (QFile::ReadOther | QFile::WriteOther |
                                                                 QFile::ReadGroup | QFile::WriteGroup),
                  QFile::Permissions());
        files << file.filePath();
    }
    EXPECT_NE(files[0], files[1]);
    EXPECT_EQ(ReadAll(unrelated), "someone else's file");

    // No folder to write into: no data, and the reason.
    QString error;
    ASSERT_TRUE(WriteAll(PathOf(QStringLiteral("plain")), "a file"));
    EXPECT_EQ(PictureDragData(picture, QStringLiteral("x"), PathOf(QStringLiteral("plain/drag")), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(PictureDragData(QImage(), QStringLiteral("x"), cache, &error), nullptr);
}

// Prints to a PDF at the given printer resolution and renders it back at the
// same resolution, so one printer dot is one rendered pixel.
class PrintTest : public ImageOutputTest {
protected:
    // 3 x 3 inch paper with half-inch margins: the printable area starts at
    // a whole number of dots for every resolution.
    static constexpr double kPaperPoints = 216, kMarginPoints = 36;

    void SetUpPrinter(QPrinter& printer, int resolution, const QString& pdf)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(resolution);
        printer.setPageSize(QPageSize(QSizeF(kPaperPoints, kPaperPoints), QPageSize::Point));
        printer.setPageMargins(QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints),
                               QPageLayout::Point);
    }

    QImage Render(const QString& pdf, int resolution)
    {
        const QString stem = pdf + QStringLiteral(".page");
        const TToolRun run = RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(resolution),
                                                                  QStringLiteral("-gray"), QStringLiteral("-png"),
                                                                  QStringLiteral("-singlefile"), pdf, stem});
        EXPECT_EQ(run.Exit, 0) << "pdftoppm";
        return QImage(stem + QStringLiteral(".png"));
    }
};

TEST_F(PrintTest, EachPixelBecomesAWholeBlockOfPrinterDots)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenDpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
    struct TCase {
        const char* Name;
        int Resolution;
        int PixelsPerInch;
        int Factor;
    };
    const TCase cases[] = {
        {"600 dpi, 96 ppi: 6, not 6.25", 600, 96, 6},
        {"300 dpi, 96 ppi", 300, 96, 3},
        {"1200 dpi, 300 ppi", 1200, 300, 4},
        {"no ppi given: the screen's", 600, 0, 600 / screenDpi},
        {"printer coarser than the screen still prints", 72, 96, 1},
    };
    const QImage picture = Symbol(clBlack, clWhite);
    const TSymbolPicture geometry = SymbolGeometry(clBlack, clWhite);
    const QRect pictureBox = DarkBox(picture);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString pdf = PathOf(QStringLiteral("print%1-%2.pdf").arg(c.Resolution).arg(c.PixelsPerInch));
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, c.Resolution, pdf);
        QString error;
        ASSERT_TRUE(PrintGraphic(printer, geometry, c.PixelsPerInch, &error)) << error.toStdString();
        // A drawing: no image, so no JPEG of it either.
        const QByteArray document = ReadAll(pdf);
        EXPECT_FALSE(document.contains("/DCTDecode"));
        EXPECT_FALSE(document.contains("/Subtype /Image"));

        const QImage page = Render(pdf, c.Resolution);
        ASSERT_FALSE(page.isNull());
        const int margin = static_cast<int>(kMarginPoints * c.Resolution / 72);
        const QRect printed = DarkBox(page);
        // Edges may blur by a dot where the renderer smooths.
        EXPECT_NEAR(printed.left(), margin + pictureBox.left() * c.Factor, 1);
        EXPECT_NEAR(printed.top(), margin + pictureBox.top() * c.Factor, 1);
        EXPECT_NEAR(printed.width(), pictureBox.width() * c.Factor, 1);
        EXPECT_NEAR(printed.height(), pictureBox.height() * c.Factor, 1);

        const std::optional<TDecoded> decoded = DecodeImage(page);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->Text, kPayload);
        EXPECT_EQ(ZbarDecode(pdf + QStringLiteral(".page.png")), kPayload);

        const TToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        const QByteArray titleLine = info.Out.mid(info.Out.indexOf("Title:")).split('\n').value(0);
        EXPECT_EQ(titleLine.mid(6).trimmed().toStdString(), "appsupport_tests") << "job title";
    }
}

// Without margins of its own (a PDF file) the picture still keeps
// kMinPrintMarginMm from the paper's edges, and one too large for the room
// inside the margins is made smaller to fit there, whole and readable.
TEST_F(PrintTest, StaysInsideTheMargins)
{
    struct TCase {
        const char* Name;
        double MarginPoints;
        int PixelsPerInch;  // 10: each pixel a tenth of an inch, far too large for the paper
    };
    const TCase cases[] = {
        {"no margins of its own", 0, 96},
        {"too large for the page", kMarginPoints, 10},
    };
    constexpr int kResolution = 300;
    const TSymbolPicture geometry = SymbolGeometry(clBlack, clWhite);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString pdf = PathOf(QStringLiteral("margins%1.pdf").arg(c.PixelsPerInch));
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, kResolution, pdf);
        printer.setPageMargins(QMarginsF(c.MarginPoints, c.MarginPoints, c.MarginPoints, c.MarginPoints),
                               QPageLayout::Point);
        QString error;
        ASSERT_TRUE(PrintGraphic(printer, geometry, c.PixelsPerInch, &error)) << error.toStdString();
        const QImage page = Render(pdf, kResolution);
        ASSERT_FALSE(page.isNull());
        const double marginDots = std::max(c.MarginPoints / 72, kMinPrintMarginMm / 25.4) * kResolution;
        const QRect ink = DarkBox(page);
        EXPECT_GE(ink.left(), marginDots - 1);
        EXPECT_GE(ink.top(), marginDots - 1);
        EXPECT_LE(ink.right(), page.width() - marginDots + 1);
        EXPECT_LE(ink.bottom(), page.height() - marginDots + 1);
        const std::optional<TDecoded> decoded = DecodeImage(page);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->Text, kPayload);
    }
}

// A print to a PDF file that fails half way (a full disk, a file-size
// limit) reports the file and the reason instead of success, and leaves no
// cut-off file: the old one stays whole.
TEST_F(PrintTest, ReportsAJobThatFailsMidway)
{
    const TSymbolPicture picture = SymbolGeometry(clBlack, clWhite);
    struct TCase {
        const char* Name;
        QString Pdf;
        rlim_t SizeLimit;  // 0: none
        const char* Reason;
    };
    const TCase cases[] = {
        {"a full disk", QStringLiteral("/dev/full"), 0, "No space left on device"},
        {"a file-size limit", PathOf(QStringLiteral("limited.pdf")), 1000, "File too large"},
    };
    const QByteArray old = "old document";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool regular = !c.Pdf.startsWith(QStringLiteral("/dev/"));
        if (regular) {
            ASSERT_TRUE(WriteAll(c.Pdf, old));
        }
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, 600, c.Pdf);
        QString error;
        bool printed = true;
        {
            std::optional<TFileSizeLimit> limit;
            if (c.SizeLimit != 0) limit.emplace(c.SizeLimit);
            printed = PrintGraphic(printer, picture, 96, &error);
        }
        EXPECT_FALSE(printed);
        EXPECT_TRUE(error.contains(c.Pdf) && error.contains(QLatin1String(c.Reason))) << error.toStdString();
        if (regular) {
            EXPECT_EQ(ReadAll(c.Pdf), old);
            EXPECT_EQ(FilesIn(FDir.path()), QStringList{QFileInfo(c.Pdf).fileName()});
        }
    }
}

TEST_F(PrintTest, ReportsAJobThatCannotRun)
{
    ASSERT_TRUE(WriteAll(PathOf(QStringLiteral("regular")), "not a folder"));
    struct TCase {
        const char* Name;
        QString Pdf;
        TSymbolPicture Picture;
    };
    const TCase cases[] = {
        {"output under a regular file", PathOf(QStringLiteral("regular/print.pdf")), SymbolGeometry(clBlack, clWhite)},
        {"no picture", PathOf(QStringLiteral("empty.pdf")), TSymbolPicture{}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, 600, c.Pdf);
        QString error;
        EXPECT_FALSE(PrintGraphic(printer, c.Picture, 96, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(c.Pdf));
    }
}

}  // namespace
