#pragma once
// "Update Elements": the question before an element update (whether to add
// satellites not yet in the database), and the progress dialog that names
// the source being downloaded and can cancel.
#include <QString>

#include "ui/platform/modal_dialog.h"

class QCheckBox;
class QLabel;

namespace orbilo {

class ElementDownloader;

class CUpdateDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 170;
    static constexpr int kIdAddNew = 1101;

    static constexpr const char* kHelpAnchor = "update";

    explicit CUpdateDlg(QWidget* parent);
    bool addNewSatellites() const;
    void setAddNewSatellites(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;  // F1: the help

private:
    QCheckBox* addNew_;
};

// Runs the downloader over the sources while it is shown and closes itself
// when the downloader has finished; Cancel (or closing it) cancels.
class CUpdateProgressDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 171;
    static constexpr int kIdSource = 1102;

    CUpdateProgressDlg(QWidget* parent, ElementDownloader& downloader, int sourceCount,
                       const QString& caption = "Update Elements");
    QString sourceText() const;
    // Cancel: stops the downloads.
    void cancelDownloads();

    // Enter does not close it: only the end of the downloads or Cancel do.
    void onOk() override {}

protected:
    void reject() override;

private:
    ElementDownloader& downloader_;
    QLabel* source_;
};

}  // namespace orbilo
