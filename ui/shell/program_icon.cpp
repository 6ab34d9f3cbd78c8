/*
 * Paints the icon with QPainter in layers, later shapes covering earlier ones: disc, two patches,
 * tilted ring, white dot.
 */
#include "ui/shell/program_icon.h"

#include <QPainter>

namespace orbilo {

QPixmap programIconPixmap() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawEllipse(QRectF(7, 7, 18, 18));
    p.setBrush(QColor(0, 160, 0));
    p.drawEllipse(QRectF(10, 11, 7, 6));
    p.drawEllipse(QRectF(16, 17, 6, 5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 0), 1.5));
    // The disc's centre (7 + 9 = 16) becomes the origin, so the rotation tilts ring and dot about
    // it.
    p.translate(16, 16);
    p.rotate(-30);
    p.drawEllipse(QRectF(-15, -6, 30, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(11, -3, 5, 5));
    return pixmap;
}

QIcon programIcon() { return QIcon(programIconPixmap()); }

}  // namespace orbilo
