// A still screen costs no heap allocation a frame in the game's own code: its logic, the renderer,
// the pictures and texts (all made once), drawn into an off-screen surface with the real scenes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/scenes.h"
#include "backend/sdl/node_renderer.h"
#include "backend/sdl/picture_store.h"
#include "backend/sdl/sdl_display.h"
#include "backend/sdl/sdl_session.h"
#include "backend/sdl/text_cache.h"
#include "persistence/key_table.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "platform/memory_preference_store.h"
#include "platform/random.h"
#include "platform/wall_clock.h"
#include "support/program_paths.h"

// The sanitizers bring allocators of their own, which a replacement here would half override.
#if defined(__SANITIZE_ADDRESS__)
#define PAIRVALE_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAIRVALE_OWN_ALLOCATOR 1
#endif
#endif

namespace {
std::atomic<long> allocations{0};
}  // namespace

#ifndef PAIRVALE_OWN_ALLOCATOR
// Counted for the whole test program; only the frames under test are looked at.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#endif

namespace {

TEST(StillScreenAllocationTest, AStillScreenAllocatesNothingFromFrameToFrame) {
#ifdef PAIRVALE_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator is its own";
#endif
    for (const char* scene : {"LevelSence", "Level"}) {
        SCOPED_TRACE(scene);
        SdlSession session(true);
        SdlDisplay display(DisplayOptions{1280, 720, false, true});
        ASSERT_TRUE(display.isOk());
        // The game's own pictures, beside the game program.
        const AssetFolder assets(std::filesystem::path(gameProgram()).parent_path().string() + "/assets/");
        PictureStore pictures(display.renderer(), assets, display.pixelFormat());
        TextCache texts(display.renderer(), assets);
        NodeRenderer renderer(display.renderer(), pictures, texts, display.pixelFormat());
        MemoryPreferenceStore store;
        Save::bind(&store);
        for (const Keys::IntKey& done : {Keys::str_tutorial_mission, Keys::str_tutorial_classic})
            store.setInt(done.name, 1);
        SeededRandom random(5);
        ManualWallClock clock(1'700'000'000);
        {
            Engine engine;
            engine.setRandom(random);
            engine.setWallClock(clock);
            FolderResources levels(std::string(sourceTree()) + "/assets");
            registerScenes(engine, levels);
            engine.setScreenSize(1280, 720);
            engine.setRenderBackend(&renderer);
            engine.scenes().load(scene);
            // Long enough for every picture, text and still layer to be made, and for the list's
            // swipe hint to have timed out (a change, not a still screen).
            for (int f = 0; f < 480; ++f) engine.step(1.0 / 60.0);
            const long before = allocations.load();
            for (int f = 0; f < 120; ++f) engine.step(1.0 / 60.0);
            EXPECT_EQ(allocations.load() - before, 0) << "allocations in 120 frames";
            engine.setRenderBackend(nullptr);
        }
        Save::bind(nullptr);
    }
}

}  // namespace
