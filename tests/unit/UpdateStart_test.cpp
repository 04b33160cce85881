/*
 * Drives StartUpdate through its ways out: no file chosen, the question cancelled, and a download
 * that succeeds or fails. The download is a callback that returns nothing, so its outcome reaches
 * StartUpdate through UpdateResult in the link both share. DeviceMode is checked at each of these
 * ends, because AfterUpdateCancelled later decides by it whether to show a box.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/RecordingMessages.h"
#include "update/UpdateStart.h"

namespace torva::testing {
namespace {

// One click on the start button with its surroundings. The callback holds this and reads
// downloadSucceeds only when it runs, so a test sets that field, the link and the answers before
// calling Click.
struct Start {
    bool Click(const std::string& file) {
        return StartUpdate(file, link, messages, [this] {
            ++downloads;
            link.UpdateResult = downloadSucceeds;
        });
    }
    LinkState link;
    RecordingMessages messages;
    int downloads = 0;
    bool downloadSucceeds = true;
};

TEST(UpdateStart, NothingWithoutAChosenFile) {
    Start s;
    s.link.DeviceMode = LinkState::Normal;
    EXPECT_FALSE(s.Click(""));
    EXPECT_TRUE(s.messages.shown.empty());
    EXPECT_EQ(s.downloads, 0);
    EXPECT_EQ(s.link.DeviceMode, LinkState::Normal);
}

TEST(UpdateStart, CancellingTheQuestionRunsNothing) {
    Start s;
    // A known mode beforehand lets the last check show that a cancelled question leaves it alone.
    s.link.DeviceMode = LinkState::Normal;
    s.messages.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(s.Click("/fw/a.bin"));
    ASSERT_EQ(s.messages.shown.size(), 1u);
    EXPECT_EQ(s.messages.shown[0].title, "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ実行の確認");
    EXPECT_EQ(s.messages.shown[0].text, "本当に実行してよろしいですか？");
    EXPECT_EQ(s.messages.shown[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(s.downloads, 0);
    EXPECT_EQ(s.link.DeviceMode, LinkState::Normal);
}

TEST(UpdateStart, TheOutcomeBoxThenTheProgramEnds) {
    for (const bool success : {true, false}) {
        Start s;
        s.downloadSucceeds = success;
        // True means the program is to end, not that the update worked, so a failed download gives
        // it too.
        EXPECT_TRUE(s.Click("/fw/a.bin"));
        EXPECT_EQ(s.downloads, 1);
        // Box 0 is the question and box 1 the outcome.
        ASSERT_EQ(s.messages.shown.size(), 2u);
        const MessageBox& outcome = s.messages.shown[1];
        EXPECT_EQ(outcome.buttons, MessageButtons::Ok);
        if (success) {
            EXPECT_EQ(outcome.title, "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ終了");
            // The text is compared exactly, with a lone carriage return between its two sentences.
            EXPECT_EQ(outcome.text, "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟが終了しました。\r設定ﾕｰﾃｨﾘﾃｨを終了します。");
            EXPECT_EQ(outcome.icon, MessageIcon::None);
        } else {
            EXPECT_EQ(outcome.title, "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ失敗");
            EXPECT_EQ(outcome.text, "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟに失敗しました。\r設定ﾕｰﾃｨﾘﾃｨを終了します。");
            EXPECT_EQ(outcome.icon, MessageIcon::Exclamation);
        }
        // Whatever the outcome, the adapter is taken as incomplete until the
        // next start finds out.
        EXPECT_EQ(s.link.DeviceMode, LinkState::UpdateIncomplete);
    }
}

TEST(UpdateStart, CancelTellsOfAnIncompleteUpdateOnly) {
    // Each mode gets its own link and recorder, so a box from one pass cannot count in the next.
    for (const int mode : {LinkState::Normal, LinkState::UpdateIncomplete}) {
        LinkState link;
        link.DeviceMode = mode;
        RecordingMessages messages;
        AfterUpdateCancelled(link, messages);
        EXPECT_EQ(messages.shown.size(), mode == LinkState::UpdateIncomplete ? 1u : 0u);
    }
}

}  // namespace
}  // namespace torva::testing
