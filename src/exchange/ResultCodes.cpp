#include "exchange/ResultCodes.h"

#include <array>
#include <string_view>

namespace torva {

namespace {

struct Ending {
    std::string_view text;
    bool exact;    // the whole answer, not only its end
    bool success;
};

// Tested in this order; the first that matches decides.
constexpr std::array<Ending, 6> kEndings{{
    {"\r\nOK\r\n", false, true},
    {"\r\n0\r", false, true},
    {"\r0\r", false, true},
    {"0\r", true, true},
    {"\r\nERROR\r\n", false, false},
    {"\r\n4\r", false, false},
}};

}  // namespace

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::optional<bool> FinalResultCode(const std::string& answer) {
    for (const Ending& ending : kEndings) {
        const std::string text(ending.text);
        if (ending.exact ? answer == text : EndsWith(answer, text)) return ending.success;
    }
    return std::nullopt;
}

}  // namespace torva
