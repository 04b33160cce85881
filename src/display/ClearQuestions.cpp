/*
 * Asks the user to confirm before charges or call records are cleared; nothing is erased here, the
 * caller acts on the result.
 */
#include "display/ClearQuestions.h"

namespace torva {

namespace {
// Any answer other than Ok counts as a refusal.
bool ConfirmClear(Messages& messages, const std::string& text) {
    return messages.Show({"ｸﾘｱ", text, MessageIcon::Exclamation, MessageButtons::OkCancel, MessageAnswer::Ok}) ==
           MessageAnswer::Ok;
}
}  // namespace

bool ConfirmClearCharges(Messages& messages) { return ConfirmClear(messages, "累積料金情報をｸﾘｱします。"); }

// "をを" is the product's own wording.
bool ConfirmClearCallRecords(Messages& messages) { return ConfirmClear(messages, "通信記録ををｸﾘｱします。"); }

}  // namespace torva
