#include "cli/PluginPath.h"

#include "image/TextPluginAbi.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

// The machine the tool was built for, as ELF files name it.
#if defined(__x86_64__)
constexpr int kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr int kMachine = EM_386;
#else
constexpr int kMachine = -1;  // left to the loader
#endif

std::string SystemError(const std::string& path)
{
    return path + ": " + std::strerror(errno);
}

// The whole file, read without waiting on a FIFO or device; empty with
// *reason on failure.
bool ReadPlugin(const std::string& path, std::string* bytes, std::string* reason)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        *reason = SystemError(path);
        return false;
    }
    struct stat info {};
    bool ok = fstat(fd, &info) == 0;
    if (ok && !S_ISREG(info.st_mode)) {
        *reason = path + ": not a regular file";
        close(fd);
        return false;
    }
    if (ok) {
        bytes->resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (ok && done < bytes->size()) {
            const ssize_t n = read(fd, bytes->data() + done, bytes->size() - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (n == 0) errno = EIO;  // shrank while read
            if (ok) done += static_cast<std::size_t>(n);
        }
    }
    if (!ok) *reason = SystemError(path);
    close(fd);
    return ok;
}

// A shared object of this machine whose header, program headers and
// loadable segments all lie within the file: the loader maps segments at
// their file offsets without checking them against the file's size.
bool WholeSharedObject(const std::string& path, std::string_view bytes, std::string* reason)
{
    using Header = ElfW(Ehdr);
    using Program = ElfW(Phdr);
    Header header;
    if (bytes.size() < sizeof header || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) {
        *reason = path + ": not a shared library (no ELF header)";
        return false;
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        (kMachine >= 0 && header.e_machine != kMachine) || header.e_type != ET_DYN) {
        *reason = path + ": a library for another machine, or not a shared library";
        return false;
    }
    const std::size_t table = header.e_phoff;
    const std::size_t count = header.e_phnum;
    if (header.e_phentsize != sizeof(Program) || table > bytes.size() ||
        count > (bytes.size() - table) / sizeof(Program)) {
        *reason = path + ": cut off (its program headers lie past the end)";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Program program;
        std::memcpy(&program, bytes.data() + table + i * sizeof program, sizeof program);
        if (program.p_type == PT_LOAD &&
            (program.p_offset > bytes.size() || program.p_filesz > bytes.size() - program.p_offset)) {
            *reason = path + ": cut off (" + std::to_string(bytes.size()) + " bytes, a segment ends at byte " +
                      std::to_string(program.p_offset + program.p_filesz) + ")";
            return false;
        }
    }
    return true;
}

// dlopen of a sealed in-memory copy; nullptr when the system offers none
// (no memfd, no /proc, memory that may not hold code), and the caller maps
// the file itself.
void* OpenCopy(const char* name, std::string_view bytes)
{
    const int fd = memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return nullptr;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    void* library = nullptr;
    if (done == bytes.size() && fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        library = dlopen(self.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    // The mapping keeps the memory; the descriptor is no longer needed.
    close(fd);
    return library;
}

}  // namespace

std::vector<std::string> PluginPaths(const char* name)
{
    std::string folder;
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        folder.assign(exe, static_cast<size_t>(n));
        folder.resize(folder.rfind('/') + 1);
    }
    return {folder + name, folder + OVISTREL_PLUGIN_RELDIR "/" + name, std::string(OVISTREL_PLUGIN_DIR "/") + name};
}

void* OpenPlugin(const char* name, std::string* reason)
{
    reason->clear();
    std::string path;
    std::string missing;
    for (const std::string& candidate : PluginPaths(name)) {
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0) {
            path = candidate;
            break;
        }
        missing += (missing.empty() ? "" : "; ") + SystemError(candidate);
    }
    if (path.empty()) {
        *reason = missing;
        return nullptr;
    }
    std::string bytes;
    if (!ReadPlugin(path, &bytes, reason) || !WholeSharedObject(path, bytes, reason)) return nullptr;
    void* library = OpenCopy(name, bytes);
    if (library == nullptr) library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = dlerror();
        *reason = path + ": " + (error != nullptr ? error : "cannot be loaded");
        return nullptr;
    }
    // Left loaded on failure: unloading a library whose start-up code ran
    // (a toolkit's) is riskier than keeping it to the end of the process.
    const auto* version = static_cast<const char*>(dlsym(library, OVISTREL_PLUGIN_VERSION_SYMBOL));
    if (version == nullptr) {
        *reason = path + ": not a plugin of this tool (it exports no version)";
        return nullptr;
    }
    if (std::strncmp(version, OVISTREL_VERSION, sizeof OVISTREL_VERSION) != 0) {
        *reason = path + ": version " + std::string(version, strnlen(version, 32)) + ", the tool is version " +
                  OVISTREL_VERSION;
        return nullptr;
    }
    return library;
}
