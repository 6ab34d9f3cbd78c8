#pragma once
// "Calculation Progress" (dialog 162): shown beside a pass calculation run,
// the name of the satellite being searched and a bar of the run's progress.
// Modeless; "Cancel" asks the owner to stop the run, which closes it.
#include <QDialog>
#include <QString>
#include <functional>

#include "ui/draw/pixel_rect.h"

namespace orbilo {

// The name and bar areas of a client area w x h: a tenth of the width in from
// both sides, from 20 to 40 and from 50 to 60 per cent of the height.
struct ProgressAreas {
    PixelRect name;
    PixelRect bar;
};
ProgressAreas progressAreas(int width, int height);
// The filled part of the bar at percent p.
PixelRect progressBarFill(const PixelRect& bar, int percent);

class CCalcProgressDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 162;
    static constexpr int kIdCancel = 2;

    CCalcProgressDlg(QWidget* owner, std::function<void()> onCancel);

    void showSatellite(const QString& name);
    void showProgress(int percent);

    const QString& satelliteName() const { return name_; }
    int percent() const { return percent_; }
    const ProgressAreas& areas() const { return areas_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> onCancel_;
    ProgressAreas areas_;
    QString name_;
    int percent_ = 0;
};

}  // namespace orbilo
