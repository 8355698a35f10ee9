// The grammar is checked here; the conversion is left to the C++ stream under the classic locale,
// which rounds correctly.
#include "platform/decimal_text.h"

#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace {
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Moves i past a run of digits; how many there were.
std::size_t digits(std::string_view s, std::size_t& i) {
    std::size_t from = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    return i - from;
}

bool wellFormed(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t whole = digits(s, i);
    std::size_t fraction = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fraction = digits(s, i);
    }
    if (whole + fraction == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits(s, i) == 0) return false;
    }
    return i == s.size();
}

bool namesNonFinite(std::string_view s) {
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
    std::string lower;
    for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "inf" || lower == "infinity" || lower == "nan";
}

std::optional<double> failed(DecimalFault why, DecimalFault* fault) {
    if (fault) *fault = why;
    return std::nullopt;
}
}  // namespace

std::optional<double> parseDecimal(std::string_view text, DecimalFault* fault) {
    if (fault) *fault = DecimalFault::none;
    if (namesNonFinite(text)) return failed(DecimalFault::notFinite, fault);
    if (!wellFormed(text)) return failed(DecimalFault::notANumber, fault);
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double v = 0.0;
    in >> v;
    if (in.fail() || !std::isfinite(v)) return failed(DecimalFault::outOfRange, fault);
    // Too small to tell from zero, or below the normal range: out of range, as the libraries disagree.
    std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    const bool tiny = v == 0.0 && mantissa.find_first_of("123456789") != std::string_view::npos;
    if (tiny || std::fpclassify(v) == FP_SUBNORMAL) return failed(DecimalFault::outOfRange, fault);
    return v;
}
