#pragma once
// The program's icon, drawn rather than loaded: a globe with an orbit.
#include <QIcon>
#include <QPixmap>

namespace orbilo {

QPixmap programIconPixmap();  // 32 x 32
QIcon programIcon();

}  // namespace orbilo
