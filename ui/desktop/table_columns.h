#pragma once
// Column widths of the desktop window's tables.
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace orbilo {

// Widens every column that is narrower than its header's caption (with the
// sort arrow), so that no caption is cut; wider columns stay as they are.
inline void fitColumnsToCaptions(QTableView& table) {
    QHeaderView& header = *table.horizontalHeader();
    for (int c = 0; c < header.count(); ++c)
        table.setColumnWidth(c, std::max(header.sectionSize(c), header.sectionSizeHint(c)));
}

}  // namespace orbilo
