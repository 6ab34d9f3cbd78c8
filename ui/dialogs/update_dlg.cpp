/*
 * Holds the question asked before an element update and the dialog shown while the downloads run.
 * The first only collects a choice: the caller reads addNewSatellites() after an OK. The second
 * follows the downloader's signals, showing each source as it starts and closing when the
 * downloader reports that it has finished. Cancelling only passes the request to the downloader,
 * so the closing still waits for that signal.
 */
#include "ui/dialogs/update_dlg.h"

#include <QCheckBox>
#include <QLabel>

#include "ui/dialogs/dialog_help.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/element_download.h"

namespace orbilo {

CUpdateDlg::CUpdateDlg(QWidget* parent) : ModalDialog(parent, kDialogId, "Update Elements", QSize(160, 74)) {
    QLabel* text = addLabel(this, "Downloads new elements for the satellites from the sources listed in obSources.txt.",
                            dluRect(6, 6, 148, 26));
    text->setWordWrap(true);
    addNew_ = addCheckBox(this, kIdAddNew, "Add new satellites", dluRect(6, 34, 148, 10));
    addNew_->setChecked(false);
    PushButton* ok = addPushButton(this, kResultOk, "OK", dluRect(30, 54, 46, 14));
    PushButton* cancel = addPushButton(this, kResultCancel, "Cancel", dluRect(84, 54, 46, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(kResultOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kResultCancel); });
}

bool CUpdateDlg::addNewSatellites() const { return addNew_->isChecked(); }
void CUpdateDlg::setAddNewSatellites(bool on) { addNew_->setChecked(on); }

void CUpdateDlg::keyPressEvent(QKeyEvent* event) {
    if (!openHelpOnF1(event, kHelpAnchor)) ModalDialog::keyPressEvent(event);
}

CUpdateProgressDlg::CUpdateProgressDlg(QWidget* parent, ElementDownloader& downloader, int sourceCount,
                                       const QString& caption)
    : ModalDialog(parent, kDialogId, caption, QSize(160, 60)), downloader_(downloader) {
    source_ = addLabel(this, "Starting...", dluRect(6, 6, 148, 28), kIdSource);
    source_->setWordWrap(true);
    PushButton* cancel = addPushButton(this, kResultCancel, "Cancel", dluRect(57, 40, 46, 14));
    connect(cancel, &QPushButton::clicked, this, &CUpdateProgressDlg::cancelDownloads);
    // The index counts from 0, so index 0 of 3 sources reads "Source 1 of 3". The address is
    // inserted last, so that a sequence such as %20 in it is not taken for a placeholder by a
    // later arg().
    connect(&downloader_, &ElementDownloader::sourceStarted, this, [this, sourceCount](int index, const QString& url) {
        source_->setText(QString("Source %1 of %2:\n%3").arg(index + 1).arg(sourceCount).arg(url));
    });
    // The result is OK here however the downloads ended, so it does not tell a caller whether they
    // were cancelled.
    connect(&downloader_, &ElementDownloader::finished, this, [this] { done(kResultOk); });
}

QString CUpdateProgressDlg::sourceText() const { return source_->text(); }

void CUpdateProgressDlg::cancelDownloads() { downloader_.cancel(); }

// The base class is deliberately not called: that would close the dialog while the downloader may
// still be working.
void CUpdateProgressDlg::reject() { cancelDownloads(); }

}  // namespace orbilo
