/*
 * Decodes picture files and images off the GUI thread and reports only the newest request. Start
 * numbers each request with FLatest, drops queued ones, and runs the job in a single-thread pool.
 * The result is posted back to the reader's thread as a queued call, and Read is emitted only if
 * no newer request arrived in the meantime. The job lambdas capture only their arguments, so
 * ReadFileNow and ReadImageNow work without the reader's state.
 */
#include "app/PictureReader.h"

#include "scan/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cstring>
#include <span>

TPictureReader::TPictureReader(QObject* parent) : QObject(parent)
{
    // With one thread, jobs run one after another; together with clear() at most one job runs and
    // one waits.
    FPool.setMaxThreadCount(1);
}

TPictureReader::~TPictureReader()
{
    // Queued jobs are dropped, and the destructor waits for a running one to end before the pool
    // and FLatest go away.
    FPool.clear();
    FPool.waitForDone();
}

template <class Job>
void TPictureReader::Start(Job job)
{
    // FLatest is only changed and compared on the reader's thread, because the result check is
    // queued there. For example, ReadFile A gets id 1 and ReadFile B id 2 while A runs; A's result
    // arrives with 1 ≠ 2 and is dropped.
    const std::uint64_t id = ++FLatest;
    // A request not yet started is replaced, as its result would be dropped.
    FPool.clear();
    FPool.start([this, id, job = std::move(job)] {
        TPictureRead result = job();
        QMetaObject::invokeMethod(
            this, [this, id, result = std::move(result)] {
                if (id == FLatest) emit Read(result);
            },
            Qt::QueuedConnection);
    });
}

void TPictureReader::ReadFile(const QString& path)
{
    Start([path] { return ReadFileNow(path); });
}

void TPictureReader::ReadImage(const QImage& image, const QString& source)
{
    Start([image, source] { return ReadImageNow(image, source); });
}

TPictureRead TPictureReader::ReadFileNow(const QString& path)
{
    TPictureRead result;
    result.Source = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Reason = file.errorString();
        return result;
    }
    // One byte past the limit tells a file that is too large.
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxPictureFileBytes) + 1);
    if (bytes.size() > static_cast<qsizetype>(kMaxPictureFileBytes)) {
        result.Reason = QObject::tr("the file is larger than %1 MB").arg(kMaxPictureFileBytes >> 20);
        return result;
    }
    std::string reason;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // Reason is set from reason even when decoding succeeded, so it may be empty.
    result.Decoded = ReadPictureCodes(std::span(data, static_cast<std::size_t>(bytes.size())), &result.Codes, &reason);
    result.Reason = QString::fromStdString(reason);
    return result;
}

TPictureRead TPictureReader::ReadImageNow(const QImage& image, const QString& source)
{
    TPictureRead result;
    result.Source = source;
    if (image.isNull()) {
        result.Reason = QObject::tr("the picture is empty");
        return result;
    }
    // The product is taken in 64 bits so two large int sides cannot overflow.
    const auto pixels = static_cast<std::uint64_t>(image.width()) * static_cast<std::uint64_t>(image.height());
    if (pixels > kMaxReadPixels) {
        // Integer division: 150,000,000 pixels are reported as 150.
        result.Reason = QObject::tr("the picture has %1 megapixels, more than the %2 that are read")
                            .arg(pixels / 1'000'000)
                            .arg(kMaxReadPixels / 1'000'000);
        return result;
    }
    // Transparent pixels count as white paper, as in picture files.
    QImage paper(image.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        // The painter's scope ends before the conversion, so the drawing is finished first.
        QPainter painter(&paper);
        painter.drawImage(0, 0, image);
    }
    const QImage grey = paper.convertToFormat(QImage::Format_Grayscale8);
    TGreyPicture picture;
    picture.Width = grey.width();
    picture.Height = grey.height();
    picture.Pixels.resize(static_cast<std::size_t>(pixels));
    // Rows are copied one by one because grey's scanlines may be padded beyond Width, while
    // picture.Pixels holds exactly Width bytes per row.
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(picture.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width),
                    grey.constScanLine(y), static_cast<std::size_t>(picture.Width));
    result.Decoded = true;
    result.Codes = ReadCodes(picture);
    return result;
}
