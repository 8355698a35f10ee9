// Decimal numbers from text: the same answers and the same refusals under every standard library.
#include "platform/decimal_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Feeds parseDecimal tables of text and checks both results: the optional value and the fault
// written through the pointer. Accepted text must be a number up to its last character, with no
// leading plus, spaces or hexadecimal. Refused text gives an empty optional and one of three
// reasons: bad form, a spelled-out infinity or NaN, or a size that a normal double cannot hold.
// The last test changes the process locale and puts it back.
TEST(DecimalTextTest, ReadsTheNumbersScriptsAndTheCliWrite) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"0", 0.0},   {"-0", -0.0},       {"7", 7.0},       {"12.5", 12.5},    {"-3.25", -3.25},
        {".5", 0.5},  {"5.", 5.0},        {"1e3", 1000.0},  {"2.5E-2", 0.025}, {"1e+2", 100.0},
        {"0.1", 0.1}, {"640.75", 640.75}, {"1e308", 1e308}, {"000123", 123.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The fault starts at a wrong value, so the last check proves that success writes none
        // rather than leaving it untouched.
        DecimalFault fault = DecimalFault::outOfRange;
        std::optional<double> v = parseDecimal(c.text, &fault);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.value);  // exact: correctly rounded, as a compiler reads the same literal
        EXPECT_EQ(fault, DecimalFault::none);
    }
}

TEST(DecimalTextTest, RefusesWhatIsNotAWholeFiniteNumberAndSaysWhy) {
    struct Case {
        const char* text;
        DecimalFault fault;
    };
    // 1e-310 could still be held as a subnormal double, being below the normal minimum of about
    // 2.2e-308, yet it counts as out of range just like 1e-400.
    const Case cases[] = {
        {"", DecimalFault::notANumber},        {"-", DecimalFault::notANumber},
        {".", DecimalFault::notANumber},       {"abc", DecimalFault::notANumber},
        {"+4", DecimalFault::notANumber},      {" 4", DecimalFault::notANumber},
        {"4 ", DecimalFault::notANumber},      {"4x", DecimalFault::notANumber},
        {"1e", DecimalFault::notANumber},      {"1e+", DecimalFault::notANumber},
        {"0x1p3", DecimalFault::notANumber},   {"1,5", DecimalFault::notANumber},
        {"--1", DecimalFault::notANumber},     {"1.2.3", DecimalFault::notANumber},
        {"nan", DecimalFault::notFinite},      {"-inf", DecimalFault::notFinite},
        {"Infinity", DecimalFault::notFinite}, {"NaN", DecimalFault::notFinite},
        {"1e999", DecimalFault::outOfRange},   {"-1e400", DecimalFault::outOfRange},
        {"1e-400", DecimalFault::outOfRange},  {"1e-310", DecimalFault::outOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        DecimalFault fault = DecimalFault::none;
        EXPECT_FALSE(parseDecimal(c.text, &fault).has_value());
        EXPECT_EQ(fault, c.fault);
    }
    EXPECT_EQ(parseDecimal("0e-999"), 0.0);  // zero written small is still zero
}

TEST(DecimalTextTest, APointStaysThePointUnderALocaleWithCommas) {
    // Only takes effect where the machine has such a locale; the answer must not change either way.
    const char* before = std::setlocale(LC_ALL, nullptr);
    // Copied before the next setlocale call, which may overwrite the string that before points to;
    // null falls back to C.
    std::string saved = before ? before : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(parseDecimal("2.5"), 2.5);
    EXPECT_FALSE(parseDecimal("2,5").has_value());
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
