// Checks the generated asset folder: every named picture and sound is there, sound and well made.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Tests the finished asset folder from the outside, reading only files under PAIRVALE_ASSET_DIR
// and calling none of the generator's code. The picture tests load each required PNG, compare
// pictures.txt with the folder both ways, and shrink tiles to thumbnails to measure how far kinds
// differ. The sound tests decode each WAV with readWav, then check its format, length, peak, ends
// and loudness. The lists built by requiredPictures and requiredSounds feed both the parameterised
// cases and the tests that look at a whole set. A last check covers the text font.
const fs::path kAssets = PAIRVALE_ASSET_DIR;
constexpr int kMinimumKinds = 40;
// Mean differences, on 0..255, of two tiles at play size over the cells they cover; below them two
// kinds are too close to tell apart at a glance (koala and wolf fell under the colour one, wolf and
// hamster under the grey one).
constexpr double kLeastGreyDifference = 32.0;
constexpr double kLeastColourDifference = 39.0;

// ---- pictures -------------------------------------------------------------------------------

enum class Shape { Tile, Background, Any };

struct PictureCase {
    std::string name;
    Shape shape;
};

// Faces count from 0 and animals from 1: n = 0 gives "0a" here and "animal (1)" in animalName.
std::string faceName(int n) {
    return std::to_string(n) + "a";
}
std::string animalName(int n) {
    return "animal (" + std::to_string(n + 1) + ")";
}

// The names come from the game's own naming rules, not from the generator's list.
std::vector<PictureCase> requiredPictures() {
    std::vector<PictureCase> all;
    for (int n = 0; n < kMinimumKinds; ++n) {
        all.push_back({faceName(n), Shape::Tile});
        all.push_back({animalName(n), Shape::Tile});
    }
    for (int i = 1; i <= 14; ++i) all.push_back({"Bg/" + std::to_string(i), Shape::Background});
    for (const char* n : {"brick", "Crate", "IceBox", "lock", "plate_default", "plate_new", "plate_kawai",
                          "plate_box", "select_ring"})
        all.push_back({n, Shape::Tile});
    for (const char* n : {"icon_star", "icon_coin", "icon_hint", "icon_shuffle", "icon_wand", "icon_energy",
                          "icon_lock", "icon_clock", "sparkle", "shard", "panel", "button", "button_round",
                          "bar_back", "bar_fill", "star_empty", "star_full"})
        all.push_back({n, Shape::Any});
    return all;
}

// Loads a picture as four bytes per pixel in the order R, G, B, A, whatever the file's own format,
// and owns the surface, so copying is forbidden: two owners would free it twice. When loading or
// converting fails s stays null, so a test must check it before using pixel or the size.
// SDL_FreeSurface accepts null, so the destructor needs no check.
struct Surface {
    SDL_Surface* s = nullptr;
    explicit Surface(const fs::path& p) {
        if (SDL_Surface* raw = IMG_Load(p.string().c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    const std::uint8_t* pixel(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than w * 4, so the row offset has to use
        // pitch.
        return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    }
};

struct PixelCounts {
    double visible = 0, opaque = 0;  // fractions of all pixels
    double shaded = 0;               // fraction of the visible pixels that are not plain white
};

// An alpha above 16 of 255 counts as visible, so almost clear fringes don't. A shaded pixel has
// alpha above 128 and at least one channel under 200: (255, 210, 90) counts through its blue,
// (240, 240, 240) doesn't.
PixelCounts countPixels(const Surface& img) {
    PixelCounts c;
    for (int y = 0; y < img.s->h; ++y)
        for (int x = 0; x < img.s->w; ++x) {
            const std::uint8_t* p = img.pixel(x, y);
            if (p[3] > 16) c.visible += 1;
            if (p[3] == 255) c.opaque += 1;
            if (p[3] > 128 && std::min({p[0], p[1], p[2]}) < 200) c.shaded += 1;
        }
    double n = static_cast<double>(img.s->w) * img.s->h;
    // shaded is divided while visible is still a count; the next line turns visible into a
    // fraction of the whole picture. The max avoids dividing by zero for a fully clear picture.
    c.shaded /= std::max(c.visible, 1.0);
    c.visible /= n, c.opaque /= n;
    return c;
}

// googletest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the struct, so it must stay in the same namespace as PictureCase.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, IsReadablePngOfItsKind) {
    const PictureCase& pc = GetParam();
    fs::path file = kAssets / (pc.name + ".png");
    ASSERT_TRUE(fs::exists(file)) << file;
    Surface img(file);
    ASSERT_NE(img.s, nullptr) << file << ": " << IMG_GetError();
    PixelCounts c = countPixels(img);
    switch (pc.shape) {
        case Shape::Tile:
            EXPECT_EQ(img.s->w, img.s->h) << "tile-sized pictures are square";
            EXPECT_GE(img.s->w, 96);
            EXPECT_GT(c.visible, 0.15) << "nearly empty";
            EXPECT_LT(c.opaque, 0.999) << "a tile picture needs transparent corners";
            break;
        case Shape::Background:
            EXPECT_GE(img.s->w, 1024);
            EXPECT_GE(img.s->h, 576);
            EXPECT_GT(c.opaque, 0.999) << "a background must cover the screen";
            break;
        case Shape::Any:
            EXPECT_GT(c.visible, 0.05) << "nearly empty";
            break;
    }
}

// googletest allows only letters, digits and underscores in case names: "animal (1)" becomes
// "animal__1_" and "Bg/1" becomes "Bg_1". The names must also stay distinct after this change, or
// the suite can't be registered.
std::string caseName(const testing::TestParamInfo<PictureCase>& info) {
    std::string s;
    for (char ch : info.param.name) s += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Required, PictureTest, testing::ValuesIn(requiredPictures()), caseName);

std::vector<std::string> readList() {
    std::ifstream in(kAssets / "pictures.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

TEST(PictureList, NamesEveryPictureInTheFolderOnce) {
    std::vector<std::string> listed = readList();
    ASSERT_FALSE(listed.empty()) << "pictures.txt missing or empty";
    std::set<std::string> unique(listed.begin(), listed.end());
    EXPECT_EQ(unique.size(), listed.size()) << "a name is listed twice";
    for (const PictureCase& pc : requiredPictures()) EXPECT_TRUE(unique.count(pc.name)) << pc.name;
    std::set<std::string> onDisk;
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        if (e.path().extension() != ".png") continue;
        // Names in the list have no extension and use forward slashes, so "Bg/1.png" under the
        // folder has to become "Bg/1"; generic_string gives that slash on every platform.
        std::string rel = fs::relative(e.path(), kAssets).generic_string();
        rel.resize(rel.size() - 4);
        onDisk.insert(rel);
    }
    // The two loops catch opposite mistakes: a leftover file that isn't listed, and a listed name
    // whose file was not written.
    for (const std::string& n : onDisk) EXPECT_TRUE(unique.count(n)) << n << ".png is not in pictures.txt";
    for (const std::string& n : unique) EXPECT_TRUE(onDisk.count(n)) << n << " is listed but has no file";
}

// A small colour thumbnail over the plate colour, for comparing tiles as a player sees them.
std::vector<float> thumbnail(const Surface& img, int size) {
    std::vector<float> t(static_cast<std::size_t>(size) * size * 3, 0.0f);
    std::vector<int> n(static_cast<std::size_t>(size) * size, 0);
    const float back[3] = {250, 238, 218};
    for (int y = 0; y < img.s->h; ++y)
        for (int x = 0; x < img.s->w; ++x) {
            const std::uint8_t* p = img.pixel(x, y);
            // Integer division shares the pixels among the cells: with a 128-pixel picture and
            // size 12, y = 127 lands in row 127 * 12 / 128 = 11, the last. Cells span 10 or 11
            // rows, so n counts the pixels of each cell for the average.
            std::size_t cell = static_cast<std::size_t>(y * size / img.s->h) * size + x * size / img.s->w;
            float a = p[3] / 255.0f;
            // Blends straight alpha over the plate colour, so a clear pixel counts as plate, not
            // as whatever colour is stored under it.
            for (int c = 0; c < 3; ++c) t[cell * 3 + c] += p[c] * a + back[c] * (1 - a);
            ++n[cell];
        }
    for (std::size_t i = 0; i < n.size(); ++i)
        for (int c = 0; c < 3; ++c) t[i * 3 + c] /= std::max(1, n[i]);
    return t;
}

struct TileSet {
    const char* label;
    std::string (*name)(int);
};

void PrintTo(const TileSet& t, std::ostream* os) {
    *os << t.label;
}

class TileSetTest : public testing::TestWithParam<TileSet> {};

TEST_P(TileSetTest, HasEnoughColourfulKindsAndNoTwoAlike) {
    const TileSet& set = GetParam();
    std::vector<std::vector<float>> thumbs;
    // Stops at the first number without a file, so a gap ends the pack there even if higher
    // numbers exist, and the count check below then sees only the tiles before it.
    for (int n = 0; fs::exists(kAssets / (set.name(n) + ".png")); ++n) {
        Surface img(kAssets / (set.name(n) + ".png"));
        ASSERT_NE(img.s, nullptr) << set.name(n);
        // A font without colour glyphs gives flat white silhouettes, as the tiles are rendered in white.
        EXPECT_GT(countPixels(img).shaded, 0.05) << set.name(n) << " is a blank silhouette";
        thumbs.push_back(thumbnail(img, 12));
    }
    EXPECT_GE(static_cast<int>(thumbs.size()), kMinimumKinds) << set.label;
    std::vector<std::pair<double, std::string>> pairs;
    for (std::size_t i = 0; i < thumbs.size(); ++i)
        for (std::size_t j = i + 1; j < thumbs.size(); ++j) {
            double d = 0;
            // Sums over 12 * 12 * 3 = 432 values, later divided by that number. Cells where both
            // tiles show bare plate add 0 and pull the mean down, unlike in meanAbsDifference.
            for (std::size_t k = 0; k < thumbs[i].size(); ++k) d += std::fabs(thumbs[i][k] - thumbs[j][k]);
            pairs.push_back({d / static_cast<double>(thumbs[i].size()),
                             set.name(static_cast<int>(i)) + " / " + set.name(static_cast<int>(j))});
        }
    ASSERT_FALSE(pairs.empty());
    std::sort(pairs.begin(), pairs.end());
    // Two tiles that blur to almost the same thumbnail would be a repeated or blank picture.
    EXPECT_GT(pairs.front().first, 8.0) << set.label << ": closest pair " << pairs.front().second;
    std::printf("%s: %zu kinds; closest pairs:", set.label, thumbs.size());
    for (std::size_t i = 0; i < 4 && i < pairs.size(); ++i)
        std::printf(" %s %.1f;", pairs[i].second.c_str(), pairs[i].first);
    std::printf("\n");
}

// The most kinds one board is dealt (the classic run's late levels).
constexpr int kKindsOnOneBoard = 34;
// A tile's size on a phone's board, in pixels.
constexpr int kPlaySize = 40;

// The same thumbnail in grey, as a player without colour vision sees it.
std::vector<float> greyOf(const std::vector<float>& rgb) {
    std::vector<float> g(rgb.size() / 3);
    // The weights sum to 1, so grey stays on the 0 to 255 scale of the colours; green counts most.
    for (std::size_t i = 0; i < g.size(); ++i)
        g[i] = 0.299f * rgb[i * 3] + 0.587f * rgb[i * 3 + 1] + 0.114f * rgb[i * 3 + 2];
    return g;
}

// Mean difference over the cells either picture covers (channels per cell: 3 or 1), so the empty
// plate around two small creatures does not make them look alike.
double meanAbsDifference(const std::vector<float>& a, const std::vector<float>& b,
                         const std::vector<float>& coverA, const std::vector<float>& coverB) {
    // The number of channels follows from the sizes: at 40 pixels, 4800 / 1600 = 3 for colour and
    // 1600 / 1600 = 1 for grey.
    const std::size_t channels = a.size() / coverA.size();
    double d = 0, n = 0;
    for (std::size_t cell = 0; cell < coverA.size(); ++cell) {
        // A cell is left out only when both pictures cover less than a tenth of it. A cell that
        // just one of them covers still counts, since there the silhouettes differ.
        if (coverA[cell] < 0.1f && coverB[cell] < 0.1f) continue;
        for (std::size_t c = 0; c < channels; ++c)
            d += std::fabs(a[cell * channels + c] - b[cell * channels + c]);
        n += static_cast<double>(channels);
    }
    // Two pictures that cover nothing give 0, so they fail the caller's limits as alike.
    return n > 0 ? d / n : 0.0;
}

// The share of each thumbnail cell the picture covers.
std::vector<float> coverOf(const Surface& img, int size) {
    // Uses the same cell arithmetic as thumbnail, so a cell's index means the same place in both
    // results; meanAbsDifference depends on that match.
    std::vector<float> t(static_cast<std::size_t>(size) * size, 0.0f);
    std::vector<int> n(t.size(), 0);
    for (int y = 0; y < img.s->h; ++y)
        for (int x = 0; x < img.s->w; ++x) {
            std::size_t cell = static_cast<std::size_t>(y * size / img.s->h) * size + x * size / img.s->w;
            t[cell] += img.pixel(x, y)[3] / 255.0f;
            ++n[cell];
        }
    for (std::size_t i = 0; i < t.size(); ++i) t[i] /= std::max(1, n[i]);
    return t;
}

// The kinds dealt together must tell apart at the size they are played, in colour and in grey (which
// leaves silhouette and shading): close kinds are swapped for others in the art catalogue.
TEST_P(TileSetTest, KindsOfOneBoardDifferAtPlaySizeInColourAndInGrey) {
    const TileSet& set = GetParam();
    std::vector<std::vector<float>> colour, grey, cover;
    for (int n = 0; n < kKindsOnOneBoard; ++n) {
        Surface img(kAssets / (set.name(n) + ".png"));
        ASSERT_NE(img.s, nullptr) << set.name(n);
        colour.push_back(thumbnail(img, kPlaySize));
        grey.push_back(greyOf(colour.back()));
        cover.push_back(coverOf(img, kPlaySize));
    }
    struct Close {
        double colour, grey;
        std::string pair;
    };
    std::vector<Close> pairs;
    for (int i = 0; i < kKindsOnOneBoard; ++i)
        for (int j = i + 1; j < kKindsOnOneBoard; ++j)
            pairs.push_back({meanAbsDifference(colour[i], colour[j], cover[i], cover[j]),
                             meanAbsDifference(grey[i], grey[j], cover[i], cover[j]),
                             set.name(i) + " / " + set.name(j)});
    auto byGrey = pairs;
    std::sort(byGrey.begin(), byGrey.end(), [](const Close& a, const Close& b) { return a.grey < b.grey; });
    auto byColour = pairs;
    std::sort(byColour.begin(), byColour.end(),
              [](const Close& a, const Close& b) { return a.colour < b.colour; });
    std::printf("%s at %d px: closest in grey:", set.label, kPlaySize);
    // 34 kinds make 34 * 33 / 2 = 561 pairs, so the first 12 exist.
    for (std::size_t i = 0; i < 12; ++i) std::printf(" %s %.1f;", byGrey[i].pair.c_str(), byGrey[i].grey);
    std::printf("\n%s at %d px: closest in colour:", set.label, kPlaySize);
    for (std::size_t i = 0; i < 12; ++i)
        std::printf(" %s %.1f;", byColour[i].pair.c_str(), byColour[i].colour);
    std::printf("\n");
    for (const Close& c : pairs) {
        EXPECT_GT(c.grey, kLeastGreyDifference) << set.label << ": " << c.pair << " look alike in grey";
        EXPECT_GT(c.colour, kLeastColourDifference) << set.label << ": " << c.pair << " look alike";
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, TileSetTest,
                         testing::Values(TileSet{"faces", faceName}, TileSet{"animals", animalName}),
                         [](const testing::TestParamInfo<TileSet>& i) { return std::string(i.param.label); });

// ---- sounds ---------------------------------------------------------------------------------

struct Wav {
    // Set only when a format chunk and at least one sample were read; otherwise error holds the
    // reason.
    bool ok = false;
    std::string error;
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
    // Divides all samples by the rate, which is the length only for one channel; the sound test
    // checks the channel count separately.
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

// Walks the RIFF chunks from byte 12, skipping those it doesn't know. Samples are taken only from
// a 16-bit data chunk that comes after the fmt chunk, so any other bit depth ends with no samples
// and ok false.
Wav readWav(const fs::path& p) {
    Wav w;
    std::ifstream f(p, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // RIFF numbers are little-endian. The casts to unsigned char are needed because a plain char
    // may be signed, and a byte of 0x80 or more would then spread ones over the high bits.
    auto u16 = [&](std::size_t o) {
        return static_cast<unsigned>(static_cast<unsigned char>(b[o]) | static_cast<unsigned char>(b[o + 1])
                                                                            << 8);
    };
    auto u32 = [&](std::size_t o) { return u16(o) | u16(o + 2) << 16; };
    if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE") {
        w.error = "not a RIFF/WAVE file";
        return w;
    }
    bool fmt = false;
    for (std::size_t o = 12; o + 8 <= b.size();) {
        std::string id(b.data() + o, 4);
        std::size_t len = u32(o + 4), body = o + 8;
        if (body + len > b.size()) {
            w.error = "chunk " + id + " runs past the end";
            return w;
        }
        if (id == "fmt ") {
            if (u16(body) != 1) {
                w.error = "not PCM";
                return w;
            }
            w.channels = static_cast<int>(u16(body + 2));
            w.rate = static_cast<int>(u32(body + 4));
            w.bits = static_cast<int>(u16(body + 14));
            fmt = true;
        } else if (id == "data" && fmt && w.bits == 16) {
            w.samples.resize(len / 2);
            for (std::size_t i = 0; i < w.samples.size(); ++i)
                w.samples[i] = static_cast<std::int16_t>(u16(body + 2 * i));
        }
        // RIFF pads a chunk of odd length with one byte that the length leaves out: a len of 5
        // moves on by 6.
        o = body + len + (len & 1);
    }
    w.ok = fmt && !w.samples.empty();
    if (!w.ok && w.error.empty()) w.error = "no fmt or data chunk";
    return w;
}

// loops picks the check on the clip's ends: near zero for one-shots, a small jump from last to
// first for loops. It also keeps a clip out of the whole-clip loudness test.
struct SoundCase {
    std::string name;
    double minSeconds, maxSeconds;
    bool loops;
};

std::vector<SoundCase> requiredSounds() {
    std::vector<SoundCase> all;
    for (const char* n :
         {"eat", "select", "deSelect", "sound_button_click", "sound_shuffle", "sound_cant_move",
          "sound_ice_break", "sound_fall_down", "sound_ice_add", "sound_star"})
        all.push_back({n, 0.05, 1.5, false});
    all.push_back({"sound_gamewin", 0.5, 4.0, false});
    all.push_back({"time_tick", 0.5, 5.0, true});
    all.push_back({"music_back", 30.0, 60.0, true});
    return all;
}

// RMS in dB of full scale over the loudest 200 ms.
double loudestRmsDb(const Wav& w) {
    // At 44100 Hz the window is 8820 samples. sum slides along the clip: each new sample adds its
    // square, and the one leaving the window takes its own away. A clip shorter than the window is
    // still divided by all of it, so 50 ms of steady sound counts with a quarter of its power,
    // about 6 dB lower.
    std::size_t window = static_cast<std::size_t>(w.rate / 5);
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < w.samples.size(); ++i) {
        double v = w.samples[i] / 32768.0;
        sum += v * v;
        if (i >= window) {
            double o = w.samples[i - window] / 32768.0;
            sum -= o * o;
        }
        best = std::max(best, sum);
    }
    // 10 times the logarithm of a mean square equals 20 times that of the RMS; the floor of 1e-12
    // gives silence -120 dB instead of minus infinity.
    return 10 * std::log10(std::max(best / window, 1e-12));
}

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundTest : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundTest, IsCleanMono16BitWavOfSensibleLength) {
    const SoundCase& sc = GetParam();
    Wav w = readWav(kAssets / "Sound" / (sc.name + ".wav"));
    ASSERT_TRUE(w.ok) << sc.name << ": " << w.error;
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    EXPECT_GE(w.seconds(), sc.minSeconds);
    EXPECT_LE(w.seconds(), sc.maxSeconds);
    int peak = 0;
    for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32000) << "clips at full scale";
    EXPECT_GT(peak, 3000) << "almost silent";
    if (!sc.loops) {
        // A one-shot that starts or stops away from zero clicks.
        EXPECT_LT(std::abs(w.samples.front()), 400);
        EXPECT_LT(std::abs(w.samples.back()), 400);
    } else {
        // The jump from the last sample back to the first must look like any other step.
        double steps = 0;
        for (std::size_t i = 1; i < w.samples.size(); ++i) steps += std::abs(w.samples[i] - w.samples[i - 1]);
        double meanStep = steps / static_cast<double>(w.samples.size() - 1);
        // The jump may be ten times the mean step. The floor of 40 leaves room for very quiet or
        // slow clips, where ten mean steps could be only a few units.
        EXPECT_LE(std::abs(w.samples.back() - w.samples.front()), std::max(40.0, meanStep * 10))
            << "the loop clicks";
    }
}

INSTANTIATE_TEST_SUITE_P(Required, SoundTest, testing::ValuesIn(requiredSounds()),
                         [](const testing::TestParamInfo<SoundCase>& i) { return i.param.name; });

TEST(SoundLevels, NoEffectIsMuchLouderOrSofterThanTheOthers) {
    std::vector<std::pair<double, std::string>> levels;
    for (const SoundCase& sc : requiredSounds()) {
        if (sc.name == "music_back") continue;  // played at its own, lower, volume
        Wav w = readWav(kAssets / "Sound" / (sc.name + ".wav"));
        ASSERT_TRUE(w.ok) << sc.name;
        levels.push_back({loudestRmsDb(w), sc.name});
    }
    std::sort(levels.begin(), levels.end());
    // With 12 clips this takes the seventh in order, the upper of the two middle ones. A median
    // isn't dragged along by one clip that is far off, so that clip is the one reported.
    double median = levels[levels.size() / 2].first;
    for (const auto& [db, name] : levels) {
        EXPECT_NEAR(db, median, 7.0) << name;
        std::printf("  %-20s %6.1f dB\n", name.c_str(), db);
    }
}

// RMS of the whole clip in dB of full scale, as `sox FILE -n stats` reports "RMS lev dB".
double wholeRmsDb(const Wav& w) {
    double sum = 0;
    for (std::int16_t v : w.samples) sum += (v / 32768.0) * (v / 32768.0);
    return 10 * std::log10(std::max(sum / static_cast<double>(w.samples.size()), 1e-12));
}

TEST(SoundLevels, EffectsSitWithinAFewDbAndTheRewardingOnesOnTop) {
    const std::set<std::string> rewarding = {"eat", "sound_gamewin", "sound_star"};
    double softestReward = 1e9, loudestOther = -1e9, softest = 1e9, loudest = -1e9;
    for (const SoundCase& sc : requiredSounds()) {
        if (sc.loops) continue;  // the music channel's clips have volumes of their own
        Wav w = readWav(kAssets / "Sound" / (sc.name + ".wav"));
        ASSERT_TRUE(w.ok) << sc.name;
        double db = wholeRmsDb(w);
        std::printf("  %-20s RMS %6.2f dB\n", sc.name.c_str(), db);
        softest = std::min(softest, db);
        loudest = std::max(loudest, db);
        if (rewarding.count(sc.name))
            softestReward = std::min(softestReward, db);
        else
            loudestOther = std::max(loudestOther, db);
    }
    EXPECT_LE(loudest - softest, 6.0);
    EXPECT_GT(softestReward, loudestOther) << "a removed pair, a star and the win are the most present";
}

TEST(SoundLoops, MusicKeepsPlayingToItsLastBarAndStaysSmall) {
    Wav w = readWav(kAssets / "Sound" / "music_back.wav");
    ASSERT_TRUE(w.ok);
    auto rms = [&](std::size_t from, std::size_t to) {
        double s = 0;
        for (std::size_t i = from; i < to; ++i) s += static_cast<double>(w.samples[i]) * w.samples[i];
        return std::sqrt(s / static_cast<double>(to - from));
    };
    std::size_t n = w.samples.size(), second = static_cast<std::size_t>(w.rate);
    // A fade at either end would make an audible dip every time the loop comes round.
    double whole = rms(0, n);
    EXPECT_GT(rms(0, second), whole * 0.3);
    EXPECT_GT(rms(n - second, n), whole * 0.3);
    // One channel of 16-bit samples at 44100 Hz takes 88200 bytes a second, so 6 MiB holds about
    // 71 seconds, above the 60 that requiredSounds allows.
    EXPECT_LT(fs::file_size(kAssets / "Sound" / "music_back.wav"), 6u * 1024 * 1024);
}

// ---- the text font ----------------------------------------------------------------------------

TEST(TextFont, ShipsInTheFolderAsATrueTypeFile) {
    const fs::path font = kAssets / "Fonts" / "DejaVuSans.ttf";
    ASSERT_TRUE(fs::exists(font)) << font;
    std::ifstream in(font, std::ios::binary);
    // The tag contains zero bytes, so both strings compared below are built with an explicit
    // length of 4; read as C strings they would end at the first zero.
    char tag[4] = {};
    in.read(tag, 4);
    // A TrueType outline font starts with the version number 1.0.
    EXPECT_EQ(std::string(tag, 4), std::string("\0\1\0\0", 4));
    EXPECT_GT(fs::file_size(font), 100u * 1024);
}

// Starts SDL_image's PNG support once before the first test and shuts it down after the last, so
// Surface needn't do either.
class SdlImageEnvironment : public testing::Environment {
  public:
    void SetUp() override { IMG_Init(IMG_INIT_PNG); }
    void TearDown() override { IMG_Quit(); }
};

// Initialising this constant registers the environment before the tests are run; googletest then
// owns and deletes the object, so it isn't freed here.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new SdlImageEnvironment);

}  // namespace
