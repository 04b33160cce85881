#include "exchange/ResultCodes.h"

#include <array>

namespace torva {

namespace {

struct Ending {
    std::string_view text;
    bool exact;  // the whole answer, not only its end
    bool success;
};

// Tested in this order; the first that matches decides.
constexpr std::array<Ending, 6> kEndings{{
    {kWordSuccess, false, true},
    {kDigitSuccessAfterLine, false, true},
    {kDigitSuccessAfterCR, false, true},
    {kDigitSuccess, true, true},
    {kWordFailure, false, false},
    {kDigitFailure, false, false},
}};

}  // namespace

bool EndsWith(const std::string& text, std::string_view ending) {
    return text.size() >= ending.size() && std::string_view(text).substr(text.size() - ending.size()) == ending;
}

std::optional<bool> FinalResultCode(const std::string& answer) {
    for (const Ending& ending : kEndings) {
        if (ending.exact ? answer == ending.text : EndsWith(answer, ending.text)) return ending.success;
    }
    return std::nullopt;
}

}  // namespace torva
