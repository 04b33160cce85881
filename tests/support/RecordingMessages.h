#pragma once

#include <deque>
#include <vector>

#include "shell/Messages.h"

namespace torva::testing {

// Keeps every box shown, with its exact texts, and answers from a script;
// with the script used up it gives the box's default answer.
class RecordingMessages final : public Messages {
public:
    MessageAnswer Show(const MessageBox& box) override {
        shown.push_back(box);
        if (answers.empty()) return box.defaultAnswer;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<MessageBox> shown;
    std::deque<MessageAnswer> answers;
};

}  // namespace torva::testing
