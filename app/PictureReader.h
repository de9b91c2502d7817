// Reads the QR Codes of a picture file or of image data (clipboard, drop)
// off the user-interface thread. The newest request wins: a result that
// arrives after a newer request was made is dropped, so a slow photo never
// overwrites what the user asked for next.
#pragma once

#include "scan/ReadCodes.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <cstdint>
#include <vector>

struct TPictureRead {
    QString Source;       // the file's name, or what the picture came from
    bool Decoded = false;  // false: no picture could be made of the bytes
    QString Reason;       // why not, when !Decoded
    std::vector<TCodeRead> Codes;
};

class TPictureReader : public QObject {
    Q_OBJECT
public:
    explicit TPictureReader(QObject* parent = nullptr);
    // Waits for a read that is still running; its result is dropped.
    ~TPictureReader() override;

    // The file is opened read-only and never written.
    void ReadFile(const QString& path);
    void ReadImage(const QImage& image, const QString& source);

    // The reads themselves; any thread.
    static TPictureRead ReadFileNow(const QString& path);
    static TPictureRead ReadImageNow(const QImage& image, const QString& source);

signals:
    void Read(const TPictureRead& result);

private:
    template <class Job>
    void Start(Job job);

    std::uint64_t FLatest = 0;  // user-interface thread only
    QThreadPool FPool;          // last member: its end waits for the read
};
