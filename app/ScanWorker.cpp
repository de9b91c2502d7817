#include "app/ScanWorker.h"

#include "app/Translations.h"

#include <QMetaObject>

#include <sys/resource.h>
#include <unistd.h>

TScanWorker::TScanWorker(bool threaded, QObject* parent) : QObject(parent)
{
    if (threaded) FThread = std::thread([this] { Loop(); });
}

TScanWorker::~TScanWorker()
{
    {
        std::lock_guard lock(FMutex);
        FStop = true;
        FPending.reset();
    }
    FWake.notify_one();
    if (FThread.joinable()) FThread.join();
}

std::uint64_t TScanWorker::Submit(const QImage& picture, std::string payload)
{
    const std::uint64_t id = ++FLatest;
    {
        std::lock_guard lock(FMutex);
        FPending = TScanJob{id, picture, std::move(payload)};
    }
    FWake.notify_one();
    return id;
}

void TScanWorker::Cancel()
{
    ++FLatest;
    std::lock_guard lock(FMutex);
    FPending.reset();
}

std::optional<TScanJob> TScanWorker::TakeJob()
{
    std::lock_guard lock(FMutex);
    std::optional<TScanJob> job = std::move(FPending);
    FPending.reset();
    return job;
}

TScanResult TScanWorker::Run(TScanJob& job)
{
    // The window shows the raster's RGB rows; anything else is converted.
    if (!job.Picture.isNull() && job.Picture.format() != QImage::Format_RGB888)
        job.Picture = job.Picture.convertToFormat(QImage::Format_RGB888);
    const QImage& p = job.Picture;
    const TGreyPicture grey = ToGrey({p.constBits(), p.width(), p.height(), p.bytesPerLine()});
    // Let go of the shared pixels before the slow part, so the window can
    // reuse its picture's memory without copying it.
    job.Picture = QImage();
    return CheckScan(grey, job.Payload, TranslatedText);
}

void TScanWorker::Deliver(std::uint64_t id, const TScanResult& result)
{
    if (id != FLatest) return;  // a newer picture is on screen
    emit Checked(result);
}

void TScanWorker::Loop()
{
    // Below the user-interface thread: the readers take what it leaves.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    for (;;) {
        std::optional<TScanJob> job;
        {
            std::unique_lock lock(FMutex);
            FWake.wait(lock, [this] { return FStop || FPending.has_value(); });
            if (FStop) return;
            job = std::move(FPending);
            FPending.reset();
        }
        const std::uint64_t id = job->Id;
        TScanResult result = Run(*job);
        job.reset();
        // Queued to this object's thread; dropped by Qt if the worker is
        // destroyed first.
        QMetaObject::invokeMethod(this, [this, id, result = std::move(result)] { Deliver(id, result); },
                                  Qt::QueuedConnection);
    }
}
