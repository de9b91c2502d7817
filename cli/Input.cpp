/*
 * Reads input with a byte ceiling. ReadBounded pulls a std::istream into a string in chunks of at
 * most 64 KiB, and ReadFileBounded pulls a file into a byte vector through POSIX open and read in
 * 1 MiB chunks. Both grow the container before each read and shrink it back to what actually
 * arrived, so it never keeps unread space. ReadBounded stops once it has one byte more than the
 * limit. ReadFileBounded closes its descriptor on every path after a successful open, and it
 * empties the vector on any failure.
 */
#include "cli/Input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

TReadStatus ReadBounded(std::istream& in, std::size_t limit, std::string& text)
{
    text.clear();
    constexpr std::size_t kChunk = 64 * 1024;
    for (;;) {
        // One byte past the limit is enough to know it was passed.
        const std::size_t want = std::min(kChunk, limit + 1 - text.size());
        const std::size_t old = text.size();
        text.resize(old + want);
        in.read(text.data() + old, static_cast<std::streamsize>(want));
        text.resize(old + static_cast<std::size_t>(in.gcount()));
        // Size is checked before the stream state, so a read that both passes the limit and hits
        // the end is reported as TooLarge, not Ok.
        if (text.size() > limit) {
            text.resize(limit);
            return TReadStatus::TooLarge;
        }
        if (in.bad()) return TReadStatus::Failed;
        // eof comes before fail because istream::read also sets failbit when it stops at the end
        // of the stream.
        if (in.eof()) return TReadStatus::Ok;
        if (in.fail()) return TReadStatus::Failed;
    }
}

bool ReadFileBounded(const std::string& path, std::size_t limit, std::vector<std::uint8_t>* bytes, std::string* reason)
{
    bytes->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *reason = std::strerror(errno);
        return false;
    }
    constexpr std::size_t kChunk = 1u << 20;
    bool ok = true;
    for (;;) {
        const std::size_t old = bytes->size();
        bytes->resize(old + kChunk);
        const ssize_t n = ::read(fd, bytes->data() + old, kChunk);
        // An interrupted read gives back the reserved chunk and retries without counting it as an
        // error.
        if (n < 0 && errno == EINTR) {
            bytes->resize(old);
            continue;
        }
        // A failed read keeps none of the reserved chunk.
        bytes->resize(old + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0) {
            *reason = std::strerror(errno);
            ok = false;
        } else if (bytes->size() > limit) {
            *reason = "the file is larger than " + std::to_string(limit >> 20) + " MiB";
            ok = false;
        }
        // The loop ends at end of file (n == 0), on a read error, or once the limit is passed.
        if (n <= 0 || !ok) break;
    }
    ::close(fd);
    // On failure the caller gets an empty vector, never a partial file.
    if (!ok) bytes->clear();
    return ok;
}
