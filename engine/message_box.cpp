/*
 * Passes each message to one replaceable handler shared by the whole program, or to standard error
 * when none is set.
 */
#include "engine/message_box.h"

#include <cstdio>

namespace orbilo {

namespace {
MessageBoxHandler& handler() {
    // Built at the first call, so even code running before main can install a handler.
    static MessageBoxHandler h;
    return h;
}
}  // namespace

MessageAnswer showMessage(const MessageRequest& request) {
    if (handler()) return handler()(request);
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    return request.defaultAnswer;
}

bool confirmDeletion() {
    MessageRequest request;
    request.caption = "Confirm";
    request.text = "Are you sure?";
    request.icon = MessageIcon::Question;
    request.buttons = MessageButtons::YesNo;
    // With no handler installed this answer comes back, so nothing is confirmed.
    request.defaultAnswer = MessageAnswer::No;
    return showMessage(request) == MessageAnswer::Yes;
}

void setMessageBoxHandler(MessageBoxHandler h) { handler() = std::move(h); }

bool messageBoxHandlerInstalled() { return static_cast<bool>(handler()); }

}  // namespace orbilo
