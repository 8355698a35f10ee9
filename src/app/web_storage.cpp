// Only in the browser build: noticing the store's writes and handing them to the page.
#include "app/web_storage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <array>

namespace web_storage {
namespace {
// Time, size and node of a file (zeros when it is absent): a commit changes one of them.
std::array<long long, 3> fingerprint(const std::string& file) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0) return {0, 0, 0};
    return {static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
            static_cast<long long>(st.st_size), static_cast<long long>(st.st_ino)};
}
}  // namespace

void saveIfChanged(const std::string& path) {
    // The store commits into its write-ahead log and now and then moves it into the file: both count.
    static std::array<long long, 6> last{-1, -1, -1, -1, -1, -1};
    std::array<long long, 3> file = fingerprint(path), log = fingerprint(path + "-wal");
    std::array<long long, 6> now{file[0], file[1], file[2], log[0], log[1], log[2]};
    if (now == last) return;
    last = now;
    EM_ASM(Module.pairvaleSyncStore(););
}
}  // namespace web_storage
