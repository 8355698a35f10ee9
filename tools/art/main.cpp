// pairvale-art: draws every picture the game loads into the build's asset folder, plus pictures.txt.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "art/backgrounds.h"
#include "art/catalogue.h"
#include "art/clock.h"
#include "art/contact_sheet.h"
#include "art/decorations.h"
#include "art/emoji_font.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

// Builds the game's asset folder from a list of named jobs, each with a draw function that returns
// a canvas. The emoji glyphs are rendered first on the main thread, and the run gives up if one is
// missing. Worker threads then take jobs by number, save each canvas as a PNG and keep it, or a
// smaller copy, for the review sheets. Once the threads have joined, files of dropped names are
// deleted with the help of the old pictures.txt, and that list is rewritten.
struct Job {
    std::string name;  // picture name; the file is name + ".png"
    std::function<Canvas()> draw;
    bool opaque = false;
    bool thumbnail = false;  // keep only a small copy for the review sheet
};

struct Options {
    std::string font, out, review;
    unsigned threads = 0;
};

// Each option takes the argument after it, so an option standing last with no value falls through
// to the final branch and fails, as an unknown word does. When an option is repeated, the last
// value wins.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--font" && i + 1 < argc) {
            o.font = argv[++i];
        } else if (a == "--out" && i + 1 < argc) {
            o.out = argv[++i];
        } else if (a == "--review" && i + 1 < argc) {
            o.review = argv[++i];
        } else if (a == "--threads" && i + 1 < argc) {
            o.threads = static_cast<unsigned>(std::stoul(argv[++i]));
        } else {
            return false;
        }
    }
    return !o.font.empty() && !o.out.empty();
}

// Pictures this run no longer makes would otherwise linger from an older catalogue.
void removeStale(const fs::path& out, const std::set<std::string>& current) {
    // Reads the list left by the previous run, so this has to happen before main truncates that
    // file. On a first run the stream fails to open, getline returns false at once and nothing is
    // deleted; files that were never listed are left alone too.
    std::ifstream old(out / "pictures.txt");
    std::string name;
    while (std::getline(old, name))
        if (!name.empty() && !current.count(name)) fs::remove(out / (name + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::fprintf(
            stderr, "usage: pairvale-art --font NotoColorEmoji.ttf --out DIR [--review DIR] [--threads N]\n");
        return 1;
    }
    auto started = std::chrono::steady_clock::now();
    if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "pairvale-art: cannot start SDL_ttf / SDL_image: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        // This scope closes the font and frees the canvases before TTF_Quit below, since a
        // TTF_Font has to be closed while SDL_ttf is still running.
        EmojiFont font;
        if (!font.open(opt.font)) {
            std::fprintf(stderr, "pairvale-art: cannot open %s: %s\n", opt.font.c_str(), TTF_GetError());
            return 1;
        }
        // The font is not shared between threads, so every glyph is rendered up front.
        std::map<std::string, Canvas> glyphs;
        bool missing = false;
        // Renders an emoji once and hands out the stored canvas from then on: animal 0 is asked
        // for by both the tile loop and the menu loop. The references stay valid while more glyphs
        // are added because std::map doesn't move its elements, and the jobs' closures rely on
        // that. A missing glyph is stored empty, so it is reported once and the search goes on to
        // name the others as well.
        auto glyph = [&](const std::string& emoji, const std::string& what) -> const Canvas& {
            auto it = glyphs.find(emoji);
            if (it != glyphs.end()) return it->second;
            Canvas c = font.render(emoji);
            if (c.empty()) {
                std::fprintf(stderr, "pairvale-art: the font has no colour picture for %s (%s)\n",
                             emoji.c_str(), what.c_str());
                missing = true;
            }
            return glyphs.emplace(emoji, std::move(c)).first->second;
        };

        std::vector<Job> jobs;
        const auto& faces = faceKinds();
        const auto& animals = animalKinds();
        for (std::size_t n = 0; n < faces.size(); ++n) {
            const Canvas& g = glyph(faces[n].emoji, faces[n].label);
            jobs.push_back({std::to_string(n) + "a", [&g] { return makeTile(g); }});
        }
        for (std::size_t n = 0; n < animals.size(); ++n) {
            const Canvas& g = glyph(animals[n].emoji, animals[n].label);
            jobs.push_back({"animal (" + std::to_string(n + 1) + ")", [&g] { return makeTile(g); }});
        }
        // The main menu's walking creatures.
        for (std::size_t n = 0; n < 30 && n < animals.size(); ++n) {
            const Canvas& g = glyph(animals[n].emoji, animals[n].label);
            // The menu pictures count from 0 while the tile pictures of the same animals count
            // from 1: animals[0] becomes both "animal (1)" and "Images/item/item0".
            jobs.push_back(
                {"Images/item/item" + std::to_string(n), [&g] { return makeEmblem(g, 128, 120); }});
        }
        const Canvas& brick = glyph("🧱", "brick");
        const Canvas& crate = glyph("📦", "crate");
        const Canvas& cube = glyph("🧊", "ice");
        const Canvas& padlock = glyph("🔒", "lock");
        jobs.push_back({"brick", [&] { return makeEmblem(brick, kTileSize, 124); }});
        jobs.push_back({"Crate", [&] { return makeEmblem(crate, kTileSize, 104); }});
        jobs.push_back({"IceBox", [&] { return makeIceBox(cube); }});
        jobs.push_back({"lock", [&] { return makeLockOverlay(padlock); }});
        for (const Emblem& e : iconEmblems()) {
            const Canvas& g = glyph(e.emoji, e.name);
            jobs.push_back({e.name, [&g] { return makeEmblem(g, kTileSize, 120); }});
        }
        jobs.push_back({"plate_default", [] { return makePlate(hex(0xFBEFD9)); }});
        jobs.push_back({"plate_new", [] { return makePlate(hex(0xDDF1E4)); }});
        jobs.push_back({"plate_kawai", [] { return makePlate(hex(0xFBE1E8)); }});
        jobs.push_back({"plate_box", [] { return makeBoxPlate(); }});
        jobs.push_back({"select_ring", makeSelectRing});
        jobs.push_back({"sparkle", makeSparkle});
        jobs.push_back({"shard", makeShard});
        jobs.push_back({"panel", makePanel});
        jobs.push_back({"button", makeButton});
        jobs.push_back({"button_round", makeRoundButton});
        jobs.push_back({"bar_back", makeBarBack});
        jobs.push_back({"bar_fill", [] { return makeBarFill(false); }});
        jobs.push_back({"bar_fill_warn", [] { return makeBarFill(true); }});
        jobs.push_back({"star_empty", [] { return makeStar(false); }});
        jobs.push_back({"star_full", [] { return makeStar(true); }});
        jobs.push_back({"clock", makeClockFace});
        jobs.push_back({"clock_time", makeClockFill});
        jobs.push_back({"clock_hand", makeClockHand});
        // Backgrounds are the slowest; starting them first keeps the threads evenly busy.
        std::vector<Job> backgrounds;
        // i is captured by value since the loop variable is gone by the time the job runs. The two
        // true flags ask for an opaque PNG and for a small copy in kept.
        for (int i = 1; i <= kBackgroundCount; ++i)
            backgrounds.push_back({"Bg/" + std::to_string(i), [i] { return makeBackground(i); }, true, true});
        jobs.insert(jobs.begin(), backgrounds.begin(), backgrounds.end());
        // Checked only after the whole list is built, so that one run names each missing glyph;
        // nothing has been written to the output folder yet.
        if (missing) return 1;

        fs::path out(opt.out);
        fs::create_directories(out);
        // Sized once before the threads start: each worker writes only the slot of the job it
        // took, so the slots need no lock, and set later holds pointers into this vector.
        std::vector<Canvas> kept(jobs.size());
        std::atomic<std::size_t> next{0};
        std::atomic<bool> failed{false};
        auto worker = [&] {
            // fetch_add gives each index to one worker. Once the counter has reached jobs.size(),
            // a worker gets a number past the end and leaves its loop.
            for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
                Canvas c = jobs[i].draw();
                if (!savePng(c, (out / (jobs[i].name + ".png")).string(), jobs[i].opaque)) {
                    std::fprintf(stderr, "pairvale-art: cannot write %s.png: %s\n", jobs[i].name.c_str(),
                                 SDL_GetError());
                    failed = true;
                }
                kept[i] = jobs[i].thumbnail ? resized(c, c.width() / 4, c.height() / 4) : std::move(c);
            }
        };
        // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into
        // one thread and stops at eight. A number given with --threads is used as it is.
        unsigned n = opt.threads ? opt.threads : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < n; ++t) pool.emplace_back(worker);
        for (auto& t : pool) t.join();

        PictureSet set;
        std::set<std::string> names;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            set[jobs[i].name] = &kept[i];
            names.insert(jobs[i].name);
        }
        // The review sheets stay out of the asset folder: the game never loads them.
        if (!opt.review.empty()) {
            fs::path review(opt.review);
            savePng(makeContactSheet(set), (review / "contact_sheet.png").string(), true);
            savePng(makeBackgroundSheet(set), (review / "contact_backgrounds.png").string(), true);
        }

        removeStale(out, names);
        std::ofstream list(out / "pictures.txt", std::ios::trunc);
        for (const Job& j : jobs) list << j.name << '\n';
        if (failed || !list) status = 1;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("pairvale-art: %zu pictures in %.2f s on %u threads\n", jobs.size(), seconds, n);
    }
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}
