// Runs the scan check of the shown picture off the user-interface thread.
// The newest picture wins: a picture submitted while an older one waits
// replaces it, and a result that arrives after a newer picture was submitted
// is dropped, so the verdict on screen always belongs to the picture on
// screen and typing never waits for a reader.
#pragma once

#include "scan/ScanCheck.h"

#include <QImage>
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct TScanJob {
    std::uint64_t Id = 0;
    QImage Picture;       // shares the shown picture's pixels; never written
    std::string Payload;  // the bytes the symbol carries
};

class TScanWorker : public QObject {
    Q_OBJECT
public:
    // With `threaded` false no thread runs: tests take the jobs and deliver
    // the results themselves (TakeJob, Run, Deliver).
    explicit TScanWorker(bool threaded = true, QObject* parent = nullptr);
    ~TScanWorker() override;

    // Queues the picture for a check, replacing one that has not started.
    // Returns the job's id. Call from the user-interface thread.
    std::uint64_t Submit(const QImage& picture, std::string payload);
    // Forgets every job so far: no result comes for them (a picture that
    // needs no check).
    void Cancel();
    std::uint64_t Latest() const { return FLatest; }

    // The waiting job, taken out of the queue.
    std::optional<TScanJob> TakeJob();
    // The check itself; any thread.
    static TScanResult Run(TScanJob& job);
    // Hands a result to the user-interface thread's listeners unless a newer
    // picture has been submitted since.
    void Deliver(std::uint64_t id, const TScanResult& result);

signals:
    void Checked(const TScanResult& result);

private:
    void Loop();

    std::uint64_t FLatest = 0;  // user-interface thread only
    std::mutex FMutex;
    std::condition_variable FWake;
    std::optional<TScanJob> FPending;
    bool FStop = false;
    std::thread FThread;
};
