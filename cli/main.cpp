// ovistrel-cli: the symbol component on the command line. main() hands the
// process's streams to RunCli; caption fonts come from the toolkit's text
// plugin, loaded only when text is drawn.
//
// No <iostream> here: its start-up object sets up the standard streams and
// their locale in every run. The streams below are made when first used, so
// a run that writes only a file never builds one.
#include "cli/Run.h"
#include "cli/TextPlugin.h"
#include "image/ImageFile.h"
#include "image/Pages.h"

#include <ext/stdio_filebuf.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TFdBuffer = __gnu_cxx::stdio_filebuf<char>;

std::istream& StandardInput()
{
    static TFdBuffer buffer(STDIN_FILENO, std::ios::in);
    static std::istream stream(&buffer);
    return stream;
}

std::ostream& StandardOutput()
{
    static TFdBuffer buffer(STDOUT_FILENO, std::ios::out);
    static std::ostream stream(&buffer);
    return stream;
}

std::ostream& StandardError()
{
    static TFdBuffer buffer(STDERR_FILENO, std::ios::out);
    static std::ostream stream(&buffer);
    return stream;
}

// A run writes a dozen or more fresh heap pages: the heap glibc starts with
// (132 KiB, ending at the break) is asked for in one call instead.
void PopulateHeap()
{
    std::free(std::malloc(1));  // the heap exists
    const struct mallinfo2 info = mallinfo2();
    const auto* end = static_cast<const char*>(sbrk(0));
    if (info.arena > 0) PopulatePages(end - info.arena, info.arena);
}

}  // namespace

int main(int argc, char** argv)
{
    PopulateHeap();
    RemoveTemporaryFilesOnSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);

    struct TEndTextPlugin {
        ~TEndTextPlugin() { EndTextPlugin(); }
    } endTextPlugin;
    TCliStreams io{TLazyStream<std::istream>(StandardInput), TLazyStream<std::ostream>(StandardOutput),
                   TLazyStream<std::ostream>(StandardError), isatty(STDOUT_FILENO) == 1,
                   isatty(STDERR_FILENO) == 1, LoadTextPlugin};
    int status = RunCli(args, io);
    // What is still buffered goes out now, so a failed write (a full disk, a
    // closed pipe) shows in the status instead of being lost at exit.
    if (io.Out.Made() && !io.Out().flush() && status == kExitOk)
        status = Fail(io, kExitIo, "cannot write to standard output");
    return status;
}
