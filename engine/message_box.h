#pragma once
// Message boxes reach the code through one handler, so that the program shows
// them in a window and tests answer them without a person.
#include <functional>
#include <string>

namespace orbilo {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

using MessageBoxHandler = std::function<MessageAnswer(const MessageRequest&)>;

// Shows the message through the installed handler. Without one, the text goes
// to standard error and the default answer is returned.
MessageAnswer showMessage(const MessageRequest& request);
// The question every deletion asks: "Are you sure?" with the caption
// "Confirm", a question icon, Yes and No, No the default. True for Yes.
bool confirmDeletion();
// An empty handler restores the standard-error fallback.
void setMessageBoxHandler(MessageBoxHandler handler);
// True while a handler is installed (messages do not go to standard error).
bool messageBoxHandlerInstalled();

}  // namespace orbilo
