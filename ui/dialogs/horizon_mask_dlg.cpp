/*
 * Edits a horizon mask as table rows of plain text. The constructor fills the table from the given
 * mask, and the buttons change rows in the table alone. OK gathers the text of the rows and has
 * readMaskRows check them together; mask_ is replaced when they all pass, so Cancel leaves it as
 * it was given.
 */
#include "ui/dialogs/horizon_mask_dlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/message_box.h"
#include "ui/dialogs/horizon_mask_logic.h"

namespace orbilo {

CHorizonMaskDlg::CHorizonMaskDlg(QWidget* parent, const std::string& locationName, const HorizonMask& mask)
    : ModalDialog(parent, kDialogId, "Horizon Mask", QSize(190, 200)), mask_(mask) {
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QString::fromStdString("The least elevation a satellite must reach to be seen from " +
                                                    locationName + ", by azimuth (degrees; north 0, east 90). "
                                                                   "Between points the horizon is a straight line."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    table_ = new QTableWidget(0, 2, this);
    table_->setHorizontalHeaderLabels({"Azimuth (\u00B0)", "Elevation (\u00B0)"});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The row numbers stay visible because an error message names its row by number.
    table_->verticalHeader()->setVisible(true);
    layout->addWidget(table_, 1);
    for (const MaskRowText& row : maskRows(mask))
        addRow(QString::fromStdString(row.azimuth), QString::fromStdString(row.elevation));

    auto* rowButtons = new QHBoxLayout;
    auto* add = new QPushButton("Add Point", this);
    auto* remove = new QPushButton("Remove Point", this);
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch();
    layout->addLayout(rowButtons);
    connect(add, &QPushButton::clicked, this, [this] {
        // addRow appends, so the new row is the last one, and it puts an item in each cell, which
        // editItem needs.
        addRow("", "");
        table_->setCurrentCell(table_->rowCount() - 1, 0);
        table_->editItem(table_->item(table_->rowCount() - 1, 0));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no cell is current, for example in an empty table.
        const int row = table_->currentRow();
        if (row >= 0) table_->removeRow(row);
    });

    auto* closing = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    ok->setDefault(true);
    closing->addStretch();
    closing->addWidget(ok);
    closing->addWidget(cancel);
    layout->addLayout(closing);
    connect(ok, &QPushButton::clicked, this, [this] { onOk(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kResultCancel); });
}

void CHorizonMaskDlg::addRow(const QString& azimuth, const QString& elevation) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    table_->setItem(row, 0, new QTableWidgetItem(azimuth));
    table_->setItem(row, 1, new QTableWidgetItem(elevation));
}

void CHorizonMaskDlg::onOk() {
    std::vector<MaskRowText> rows;
    for (int r = 0; r < table_->rowCount(); ++r) {
        // A cell without an item reads as empty text.
        auto text = [&](int c) { return table_->item(r, c) ? table_->item(r, c)->text().toStdString() : std::string(); };
        // Blank rows are passed on too, so that the row number in a message matches the one beside
        // the table.
        rows.push_back({text(0), text(1)});
    }
    const MaskEdit edit = readMaskRows(rows);
    if (!edit.error.empty()) {
        // Returning without done() keeps the dialog open with the rows as typed and mask_
        // unchanged.
        showMessage({"Error", edit.error, MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
        return;
    }
    mask_ = edit.mask;
    done(kResultOk);
}

}  // namespace orbilo
