#pragma once
// Modal dialogs. Every modal dialog runs through runModal, so that tests
// (and unattended runs) answer it without a person: an installed handler
// gets the initialised dialog, may work its controls, and returns the result.
#include <QDialog>
#include <QSize>
#include <functional>

namespace orbilo {

// Results as the dialogs report them.
constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;

class ModalDialog : public QDialog {
    Q_OBJECT
public:
    // sizeInUnits is the dialog's client size in dialog units.
    ModalDialog(QWidget* parent, int dialogId, const QString& caption, const QSize& sizeInUnits);
    int dialogId() const { return dialogId_; }

    // Runs once, right before the dialog is shown; the owner has set the
    // dialog's members by then.
    virtual void onInitDialog() {}
    // The dialog's own OK action (the Enter key); closes with kResultOk.
    virtual void onOk() { done(kResultOk); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int dialogId_;
};

using ModalDialogHandler = std::function<int(ModalDialog& dialog)>;

// Initialises the dialog and runs it; the dialog's result.
int runModal(ModalDialog& dialog);
// An empty handler restores showing dialogs to the user.
void setModalDialogHandler(ModalDialogHandler handler);

}  // namespace orbilo
