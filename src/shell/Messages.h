#pragma once

#include <string>

namespace torva {

enum class MessageIcon { None, Exclamation };
enum class MessageButtons { Ok, OkCancel, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// One modal message box. Lines of the text are separated by CR alone.
struct MessageBox {
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::Exclamation;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

// Every modal box of the program goes through here: the windows use a Qt
// implementation, tests a recorder that answers from a script.
class Messages {
public:
    virtual ~Messages() = default;
    // Returns when the user has answered; Esc or the close box give Cancel
    // where there is one, else Ok.
    virtual MessageAnswer Show(const MessageBox& box) = 0;
};

// Shows nothing and gives every box its default answer: for running the
// start-up without windows (benchmarks, tools).
class QuietMessages final : public Messages {
public:
    MessageAnswer Show(const MessageBox& box) override { return box.defaultAnswer; }
};

// The fixed messages, with their exact texts.
void ShowPortOpenError(Messages& messages, int portNumber);
void ShowUpdateIncomplete(Messages& messages);
void ShowInputError(Messages& messages);
void ShowDataInitError(Messages& messages);
void ShowAtCommandError(Messages& messages);
void ShowFileReadError(Messages& messages);
void ShowVersionInfo(Messages& messages);
MessageAnswer AskSaveSettings(Messages& messages);  // Yes, No or Cancel
MessageAnswer AskFactoryReset(Messages& messages);  // Ok or Cancel

}  // namespace torva
