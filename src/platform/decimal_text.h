// Decimal numbers read from text without floating-point std::from_chars, which LLVM's standard library
// (Android's NDK, the browser toolchain) lacks. Same answer on every library and in every locale.
#pragma once

#include <optional>
#include <string_view>

enum class DecimalFault { none, notANumber, notFinite, outOfRange };

// The whole text as a finite number: [-]digits[.digits][(e|E)[+|-]digits], digits on at least one
// side of the point. No spaces, no '+', no hex. "inf", "infinity" and "nan" (any case, signed) are
// notFinite; a number too large, or too small to tell from zero, is outOfRange.
std::optional<double> parseDecimal(std::string_view text, DecimalFault* fault = nullptr);
