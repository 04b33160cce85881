/*
 * Decides whether a destructive command may go ahead, with --yes standing in for the user's
 * answer. RequireConsent runs before connecting and rejects a run that could never be answered;
 * Confirm puts the question later.
 */
#include "cli/Confirmation.h"

#include <iostream>
#include <string>

#include "cli/CliFailure.h"
#include "cli/Terminal.h"

namespace torva::cli {

bool CanAsk() { return InputIsTerminal() && ErrorIsTerminal(); }

void RequireConsent(bool assumeYes, const std::string& what) {
    if (!assumeYes && !CanAsk())
        throw CliFailure(kBadUsage, what + " needs confirmation: run it on a terminal or add --yes");
}

bool Confirm(bool assumeYes, const std::string& question) {
    if (assumeYes) return true;
    // Asked on standard error, so standard output carries only results. End of input counts as no,
    // as does "Yes " with a trailing blank.
    std::cerr << question << " [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) return false;
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "YES" || answer == "Yes";
}

}  // namespace torva::cli
