/*
 * Answers the program's message requests with modal QMessageBox windows. installWindowMessageBoxes
 * registers showWindowMessage as the handler, which translates a request's icon, buttons and
 * default answer to Qt's values, runs the box and translates the pressed button back. The calling
 * code waits in exec() meanwhile.
 */
#include "ui/platform/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "engine/message_box.h"

namespace orbilo {

namespace {
QMessageBox::Icon toIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok: return QMessageBox::Ok;
        case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached just for a value outside the enumeration; such a box still gets a button to close
    // it.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toButton(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok: return QMessageBox::Ok;
        case MessageAnswer::Cancel: return QMessageBox::Cancel;
        case MessageAnswer::Yes: return QMessageBox::Yes;
        case MessageAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// Takes an int because exec() returns one. The fallback stands in for a result that is none of the
// four buttons.
MessageAnswer toAnswer(int button, MessageAnswer fallback) {
    switch (button) {
        case QMessageBox::Ok: return MessageAnswer::Ok;
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        default: return fallback;  // closed by the window's close button
    }
}

// The answer when the box is closed without a button.
MessageAnswer dismissAnswer(MessageButtons buttons) {
    // A Yes/No box has no Cancel to report, so closing it counts as No; the sets with a Cancel
    // button report Cancel.
    switch (buttons) {
        case MessageButtons::Ok: return MessageAnswer::Ok;
        case MessageButtons::YesNo: return MessageAnswer::No;
        default: return MessageAnswer::Cancel;
    }
}

MessageAnswer showWindowMessage(const MessageRequest& request) {
    QMessageBox box(toIcon(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), toButtons(request.buttons),
                    QApplication::activeWindow());
    // Enter picks this button; an answer the box has no button for changes nothing.
    box.setDefaultButton(toButton(request.defaultAnswer));
    return toAnswer(box.exec(), dismissAnswer(request.buttons));
}
}  // namespace

void installWindowMessageBoxes() { setMessageBoxHandler(showWindowMessage); }

}  // namespace orbilo
