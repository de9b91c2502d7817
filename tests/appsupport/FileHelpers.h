// Small file helpers shared by the settings and image tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// While alive, any write of this process beyond `bytes` into a file fails
// (EFBIG), as on a full disk. Unlike a read-only folder this also stops root.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FSaved);
        FSavedHandler = std::signal(SIGXFSZ, SIG_IGN);  // else the kernel ends the process
        rlimit limit = FSaved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FSavedHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FSaved{};
    void (*FSavedHandler)(int) = nullptr;
};

// Runs `work` in a forked child and returns what it returns, passed back
// through a pipe; `noPipe` when no pipe can be made.
inline QByteArray RunInChild(const std::function<QByteArray()>& work, const QByteArray& noPipe = {})
{
    int fds[2];
    if (pipe(fds) != 0) return noPipe;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const QByteArray out = work();
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = write(fds[1], out.constData() + done, static_cast<size_t>(out.size() - done));
            if (n <= 0) break;
            done += n;
        }
        _exit(0);  // no exit handlers of the parent's test run
    }
    close(fds[1]);
    QByteArray out;
    char buffer[4096];
    for (ssize_t n; pid > 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return out;
}

// Runs `work` as a user whom file permissions stop, and returns what it
// returns. Root passes every permission check, so as root the work runs in
// a child process that has become the user nobody (the folders it uses must
// be open to others); empty when the child could not become nobody.
inline QByteArray RunWithoutRoot(const std::function<QByteArray()>& work)
{
    if (geteuid() != 0) return work();
    return RunInChild([&] {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) return QByteArray();
        return work();
    });
}

// Runs `work` in a child process with a mount namespace of its own, so what
// it mounts goes away with it, and returns what it returns; "skip\n" and
// the reason when the namespace cannot be made (no privilege for it).
inline QByteArray RunInOwnMountNamespace(const std::function<QByteArray()>& work)
{
    return RunInChild(
        [&] {
            // Without root, a user namespace makes the mount allowed.
            if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return QByteArray("skip\nno mount namespace: ") + std::strerror(errno);
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return QByteArray("skip\nmounts cannot be made private: ") + std::strerror(errno);
            return work();
        },
        "skip\nno pipe");
}
