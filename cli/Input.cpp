#include "cli/Input.h"

#include <algorithm>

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
        if (text.size() > limit) {
            text.resize(limit);
            return TReadStatus::TooLarge;
        }
        if (in.bad()) return TReadStatus::Failed;
        if (in.eof()) return TReadStatus::Ok;
        if (in.fail()) return TReadStatus::Failed;
    }
}
