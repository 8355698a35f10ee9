// Which renderer draws a window: the names a flag or the environment may give, and the GL driver
// names that mean a rasteriser in software.
#include <gtest/gtest.h>

#include "backend/sdl/sdl_display.h"

namespace {

// Both tests run tables of strings through free functions, with no window or renderer made. One
// checks that a choice is matched exactly, in lower case, and the other that a driver's name is
// sorted into software or hardware.
TEST(RendererChoiceTest, NamesAreAutoSoftwareOrAccelerated) {
    struct Case {
        const char* text;
        bool ok;
        RendererChoice choice;
    };
    const Case cases[] = {
        {"auto", true, RendererChoice::Automatic},          {"software", true, RendererChoice::Software},
        {"accelerated", true, RendererChoice::Accelerated}, {"", false, RendererChoice::Automatic},
        {"opengl", false, RendererChoice::Automatic},       {"Software", false, RendererChoice::Automatic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RendererChoice out = RendererChoice::Automatic;
        EXPECT_EQ(parseRendererChoice(c.text, out), c.ok);
        // The output is compared only on success; for a refused name just the return value
        // matters.
        if (c.ok) {
            EXPECT_EQ(out, c.choice);
        }
    }
}

TEST(RendererChoiceTest, SoftwareRasterisersAreKnownByTheirDriverNames) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // "LLVM" alone must not decide: it stands in the llvmpipe name but also in the Radeon one,
    // which is hardware. An empty name counts as hardware.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
