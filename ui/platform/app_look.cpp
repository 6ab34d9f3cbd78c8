#include "ui/platform/app_look.h"

#include <QApplication>
#include <QStyleFactory>

namespace orbilo {

QFont dialogFont() {
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);  // 8 points at 96 dots per inch
    return font;
}

void applyAppLook(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create("Fusion")) app.setStyle(fusion);
    app.setFont(dialogFont());
}

}  // namespace orbilo
