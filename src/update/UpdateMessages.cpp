/*
 * Builds the two message boxes around an update: the question before it and the result after it.
 * The question returns the user's answer for the caller to act on, while the result box only
 * informs.
 */
#include "update/UpdateMessages.h"

namespace torva {

MessageAnswer AskStartUpdate(Messages& messages) {
    MessageBox box;
    box.title = "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ実行の確認";
    box.text = "本当に実行してよろしいですか？";
    box.icon = MessageIcon::Exclamation;
    box.buttons = MessageButtons::OkCancel;
    // Ok is the preselected answer, so the caller must compare with Ok and not assume a deliberate
    // choice.
    box.defaultAnswer = MessageAnswer::Ok;
    return messages.Show(box);
}

void ShowUpdateOutcome(Messages& messages, bool succeeded) {
    MessageBox box;
    box.buttons = MessageButtons::Ok;
    if (succeeded) {
        box.title = "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ終了";
        box.text = "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟが終了しました。\r設定ﾕｰﾃｨﾘﾃｨを終了します。";
        box.icon = MessageIcon::None;
    } else {
        box.title = "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ失敗";
        box.text = "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟに失敗しました。\r設定ﾕｰﾃｨﾘﾃｨを終了します。";
        box.icon = MessageIcon::Exclamation;
    }
    messages.Show(box);
}

}  // namespace torva
