#include "ui/platform/app_look.h"

#include <QApplication>
#include <QStyleFactory>
#include <clocale>

namespace orbilo {

QFont dialogFont() {
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);  // 8 points at 96 dots per inch
    return font;
}

void applyAppLook(QApplication& app, AppFont font) {
    // The toolkit takes the C library's locale from the environment; numbers
    // are printed and read with "." whatever it is (pages, files, pictures).
    std::setlocale(LC_NUMERIC, "C");
    if (QStyle* fusion = QStyleFactory::create("Fusion")) app.setStyle(fusion);
    if (font == AppFont::Dialog) app.setFont(dialogFont());
}

}  // namespace orbilo
