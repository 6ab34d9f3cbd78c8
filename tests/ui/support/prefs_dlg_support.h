#pragma once
// Helpers of the dialog tests: message boxes answered and kept, and a modal
// dialog run by a test function while it is open.
#include <QDialog>
#include <functional>
#include <vector>

#include "engine/message_box.h"
#include "ui/platform/modal_dialog.h"

namespace orbilo::test {

// Every message box shown while it lives, each answered OK.
struct RecordedMessages {
    std::vector<MessageRequest> shown;
    RecordedMessages() {
        setMessageBoxHandler([this](const MessageRequest& r) {
            shown.push_back(r);
            return MessageAnswer::Ok;
        });
    }
    ~RecordedMessages() { setMessageBoxHandler({}); }
};

// Runs the dialog; `work` gets every modal dialog opened meanwhile (the
// dialog itself first) and returns its result. The dialog's result when it
// closed, 0 while it has not.
inline int runWhileOpen(ModalDialog& dialog, const std::function<int(ModalDialog&)>& work) {
    int finished = 0;
    QObject::connect(&dialog, &QDialog::finished, [&](int result) { finished = result; });
    setModalDialogHandler(work);
    runModal(dialog);
    setModalDialogHandler({});
    return finished;
}

}  // namespace orbilo::test
