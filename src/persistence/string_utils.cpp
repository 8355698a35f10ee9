// Number formatting and tip choice for the texts the game shows.
#include "persistence/string_utils.h"

#include <cmath>
#include <cstdio>

#include "platform/node.h"
#include "platform/text.h"

void StringUtils::start() {
    for (Node* label : tranlateText)
        if (label)
            if (Text* t = label->get<Text>()) t->text = label->name;
}

std::string StringUtils::getNumberDot(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";

    // std::round takes halves away from zero, as the game's number pattern does.
    double rounded = std::round(number);
    // A value that rounds to zero shows as "0", not "-0".
    bool negative = rounded < 0;
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));

    std::string plain = digits;
    std::string out;
    out.reserve(plain.size() + plain.size() / 3 + 1);
    if (negative) out += '-';
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0) out += ',';
        out += plain[i];
    }
    return out;
}

std::string StringUtils::getMessageHint(Random& random) {
    constexpr int generalTips = 8;
    return message_text_hint[random.range(0, generalTips)];
}
