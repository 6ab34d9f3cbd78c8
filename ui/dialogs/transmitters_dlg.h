#pragma once
// "Edit Transmitters": a satellite's transmitters in the list, to add,
// edit and delete by hand (deleting asks first). Each change is stored in
// the list and the list saved at once, so that nothing typed is lost; the
// entries stored here are marked as edited by hand, which later imports and
// updates leave alone.
#include <QString>
#include <string>

#include "store/transmitter_db.h"
#include "ui/platform/modal_dialog.h"

class QListWidget;

namespace orbilo {

class CTransmittersDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 180;
    static constexpr int kIdList = 1200;
    static constexpr int kIdAdd = 1201;
    static constexpr int kIdEdit = 1202;
    static constexpr int kIdDelete = 1203;
    static constexpr const char* kHelpAnchor = "radio";

    CTransmittersDlg(QWidget* parent, TransmitterDB& db, int32_t noradId, const std::string& satelliteName);
    void onInitDialog() override;
    // Enter edits the selected transmitter.
    void onOk() override { editSelected(); }

    void add();
    void editSelected();
    void deleteSelected();
    // True once the list was changed.
    bool changed() const { return changed_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill(const std::string& select);
    bool store(const Transmitter& t);
    void saveList();
    const Transmitter* selected() const;

    TransmitterDB& db_;
    int32_t noradId_;
    std::vector<Transmitter> shown_;
    QListWidget* list_ = nullptr;
    bool changed_ = false;
};

}  // namespace orbilo
