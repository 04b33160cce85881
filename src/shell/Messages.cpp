/*
 * Builds the fixed message boxes and passes each to the Messages object it is given, which shows
 * it and returns the answer. Errors share one title and a lone Ok button, so their answer is
 * dropped; the two questions return theirs for the caller to act on.
 */
#include "shell/Messages.h"

#include "common/ControlCharacters.h"

namespace torva {

namespace {
const std::string kErrorTitle = "ｴﾗｰﾒｯｾｰｼﾞ";

void ShowError(Messages& messages, const std::string& text) {
    messages.Show({kErrorTitle, text, MessageIcon::Exclamation, MessageButtons::Ok, MessageAnswer::Ok});
}
}  // namespace

void ShowPortOpenError(Messages& messages, int portNumber) {
    ShowError(messages, "COMﾎﾟｰﾄ " + std::to_string(portNumber) + " がｵｰﾌﾟﾝできません。");
}

void ShowUpdateIncomplete(Messages& messages) {
    // The std::string has to come first, since + cannot join two plain literals.
    ShowError(messages, std::string("ＴＯＲＶＡがバージョンアップ未完状態のため、") + kCR +
                            "バージョンアップ以外の機能を実行することができません。");
}

void ShowInputError(Messages& messages) { ShowError(messages, "入力ｴﾗｰ"); }
void ShowDataInitError(Messages& messages) { ShowError(messages, "ﾃﾞｰﾀ初期化ｴﾗｰ"); }
void ShowAtCommandError(Messages& messages) { ShowError(messages, "ATｺﾏﾝﾄﾞｴﾗｰ"); }
void ShowFileReadError(Messages& messages) { ShowError(messages, "ﾌｧｲﾙﾘｰﾄﾞｴﾗｰ"); }

void ShowVersionInfo(Messages& messages) {
    const std::string text =
        std::string("ＴＯＲＶＡ設定ユーティリティ") + kCR + kCR + "                 Ｖｅｒ１．２０" + kCR;
    messages.Show({"ﾊﾞｰｼﾞｮﾝ情報", text, MessageIcon::None, MessageButtons::Ok, MessageAnswer::Ok});
}

MessageAnswer AskSaveSettings(Messages& messages) {
    const std::string text = std::string("設定値をＴＯＲＶＡの不揮発性メモリに書き込みますか？") + kCR +
                             "（書き込まない場合、設定値はＴＯＲＶＡの電源を切ると" + kCR + "  保存されません｡）";
    // Yes is the default, so under QuietMessages HandleCloseRequest sends "AT$S" to an adapter in
    // Normal mode.
    return messages.Show({"保存", text, MessageIcon::Exclamation, MessageButtons::YesNoCancel, MessageAnswer::Yes});
}

MessageAnswer AskFactoryReset(Messages& messages) {
    const std::string text = std::string("ＴＯＲＶＡの設定内容を初期値に戻します。") + kCR +
                             "（ただし、短縮ﾀﾞｲﾔﾙ、自己ｱﾄﾞﾚｽ、自己ｻﾌﾞｱﾄﾞﾚｽ、" + kCR +
                             "\u3000着信転送先ｱﾄﾞﾚｽ、着信転送元ｱﾄﾞﾚｽ、着信転送元ｻﾌﾞｱﾄﾞﾚｽ" + kCR +
                             "\u3000および通信記録は初期化しません。）";
    return messages.Show({"初期値に戻す", text, MessageIcon::Exclamation, MessageButtons::OkCancel, MessageAnswer::Ok});
}

}  // namespace torva
