// Preloaded into ovistrel-cli by the tests: when the process ends, copies its
// /proc/self/maps to the file named by OVISTREL_TEST_MAPS, so a test can see
// which shared objects the run had mapped.
#include <cstdio>
#include <cstdlib>

__attribute__((destructor)) static void CopyMapsAtExit()
{
    const char* target = std::getenv("OVISTREL_TEST_MAPS");
    if (target == nullptr) return;
    FILE* in = std::fopen("/proc/self/maps", "r");
    FILE* out = std::fopen(target, "w");
    char buffer[4096];
    size_t n;
    while (in != nullptr && out != nullptr && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        std::fwrite(buffer, 1, n, out);
    if (in != nullptr) std::fclose(in);
    if (out != nullptr) std::fclose(out);
}
