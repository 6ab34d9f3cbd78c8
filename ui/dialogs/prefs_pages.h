#pragma once
// The five pages of the preferences dialog. Each builds the controls of its
// tab, shows its part of the fields and reads it back. A page never closes
// the dialog: Enter and Escape inside it do nothing.
#include <QWidget>
#include <initializer_list>
#include <utility>
#include <vector>

#include "ui/dialogs/prefs_logic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orbilo {

class CPrefsPage : public QWidget {
    Q_OBJECT
public:
    CPrefsPage(QWidget* parent, int dialogId);
    int dialogId() const { return dialogId_; }

    virtual void fill(const PrefsFields& fields) = 0;
    virtual void take(PrefsFields& fields) const = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int dialogId_;
};

// "App" (146): north reference, tracked satellites, calculation interval,
// what the (X) button does.
class CPrefsAppPage : public CPrefsPage {
    Q_OBJECT
public:
    static constexpr int kDialogId = 146;
    static constexpr int kIdNorth = 1023;
    static constexpr int kIdTrackedSats = 1024;
    static constexpr int kIdCalcInterval = 1025;
    static constexpr int kIdXButton = 1026;

    explicit CPrefsAppPage(QWidget* parent);
    void fill(const PrefsFields& fields) override;
    void take(PrefsFields& fields) const override;

private:
    QComboBox* north_;
    QLineEdit* trackedSats_;
    QLineEdit* calcInterval_;
    QComboBox* xButton_;
};

// "Clock" (164): the zone of the device clock and of the shown times, each
// with its manual offset, shown only while "Set Manually" is chosen.
class CPrefsClockPage : public CPrefsPage {
    Q_OBJECT
public:
    static constexpr int kDialogId = 164;
    static constexpr int kIdSysMode = 1047;
    static constexpr int kIdDispMode = 1048;
    static constexpr int kIdSysOffsetLabel = 1049;
    static constexpr int kIdSysOffset = 1050;
    static constexpr int kIdDispOffsetLabel = 1051;
    static constexpr int kIdDispOffset = 1052;

    explicit CPrefsClockPage(QWidget* parent);
    void fill(const PrefsFields& fields) override;
    void take(PrefsFields& fields) const override;

private:
    struct ZoneControls {
        QComboBox* mode;
        QLabel* offsetLabel;
        QLineEdit* offset;
    };
    ZoneControls addZone(const char* caption, int y, int modeId, int labelId, int offsetId);
    static void showOffsetFor(const ZoneControls& zone);

    ZoneControls sys_;
    ZoneControls disp_;
};

// A page of check boxes, one per flag of the fields.
class CPrefsCheckPage : public CPrefsPage {
    Q_OBJECT
public:
    void fill(const PrefsFields& fields) override;
    void take(PrefsFields& fields) const override;

protected:
    struct Check {
        int id;
        const char* text;
        bool PrefsFields::*flag;
    };
    CPrefsCheckPage(QWidget* parent, int dialogId, std::initializer_list<Check> checks);

private:
    std::vector<std::pair<QCheckBox*, bool PrefsFields::*>> boxes_;
};

// "Map" (148): orbit of the current satellite only, visibility footprint.
class CPrefsMapPage : public CPrefsCheckPage {
    Q_OBJECT
public:
    static constexpr int kDialogId = 148;
    static constexpr int kIdOrbitCurrentOnly = 1025;
    static constexpr int kIdFootprint = 1026;
    explicit CPrefsMapPage(QWidget* parent);
};

// "Sky" (149): mirrored east/west, track of the current satellite only.
class CPrefsSkyPage : public CPrefsCheckPage {
    Q_OBJECT
public:
    static constexpr int kDialogId = 149;
    static constexpr int kIdInvertEW = 1028;
    static constexpr int kIdTrackCurrentOnly = 1029;
    explicit CPrefsSkyPage(QWidget* parent);
};

// "Pass" (150): which passes, lowest culmination, twilight, clearing the list.
class CPrefsPassPage : public CPrefsPage {
    Q_OBJECT
public:
    static constexpr int kDialogId = 150;
    static constexpr int kIdSearch = 1030;
    static constexpr int kIdMinCulmination = 1031;
    static constexpr int kIdTwilight = 1032;
    static constexpr int kIdAlwaysClear = 1033;

    explicit CPrefsPassPage(QWidget* parent);
    void fill(const PrefsFields& fields) override;
    void take(PrefsFields& fields) const override;

private:
    QComboBox* search_;
    QLineEdit* minCulmination_;
    QComboBox* twilight_;
    QCheckBox* alwaysClear_;
};

}  // namespace orbilo
