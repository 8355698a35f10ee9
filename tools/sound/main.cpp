// pairvale-sound: synthesises every sound effect and the music loop into the build's asset folder.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "sound/clips.h"
#include "sound/wav.h"

// Renders every clip from the clip table to a WAV file in the folder given by --out, with one
// thread per clip. Each thread makes its track, writes it and leaves its result and report line in
// its own slot. After all have joined, the main thread prints in table order, so output does not
// depend on which thread ends first. Bad arguments, or one failed write, give exit status 1.
int main(int argc, char** argv) {
    std::string out;
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--report") {
            report = true;
        } else {
            out.clear();
            break;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: pairvale-sound --out DIR [--report]\n");
        return 1;
    }
    auto started = std::chrono::steady_clock::now();
    const auto& all = sound::clips();
    // Kept as int, not bool: vector<bool> packs bits together, so threads writing neighbouring
    // flags would race.
    std::vector<int> ok(all.size(), 0);
    std::vector<std::string> lines(all.size());
    // The music takes most of the time; each clip on its own thread keeps the step short.
    std::vector<std::thread> pool;
    for (std::size_t i = 0; i < all.size(); ++i)
        pool.emplace_back([&, i] {
            // The index is captured by value, because the loop goes on changing its own while this
            // thread runs.
            sound::Track t = all[i].make();
            std::string path = (std::filesystem::path(out) / (all[i].name + ".wav")).string();
            ok[i] = sound::writeWav(t, path);
            char buf[160];
            std::snprintf(buf, sizeof buf, "  %-20s %6.2f s  peak %5.2f  loudness %6.1f dB",
                          all[i].name.c_str(), t.seconds(), sound::peakLevel(t), sound::peakLoudnessDb(t));
            lines[i] = buf;
        });
    // Nothing may read ok or lines before this, and a thread still joinable when destroyed ends
    // the program.
    for (auto& th : pool) th.join();
    int status = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!ok[i]) {
            std::fprintf(stderr, "pairvale-sound: cannot write %s.wav\n", all[i].name.c_str());
            status = 1;
        }
        if (report) std::printf("%s\n", lines[i].c_str());
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("pairvale-sound: %zu clips in %.2f s\n", all.size(), seconds);
    return status;
}
