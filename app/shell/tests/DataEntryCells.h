#pragma once

// Boxes of the data-entry windows that have no name of their own, found as
// the user finds them.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>

// The company data entry's quarterly cell of a row and column (0 sales,
// 1 EPS): beside the row's caption.
inline QLineEdit *quarterCell(QWidget &window, int row, int column)
{
    auto *caption = window.findChild<QLabel *>(QStringLiteral("lblQLabel%1").arg(row));
    if (!caption || !caption->parentWidget())
        return nullptr;
    QList<QLineEdit *> cells;
    for (QLineEdit *e : caption->parentWidget()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
        if (std::abs(e->geometry().center().y() - caption->geometry().center().y()) < e->height() / 2)
            cells << e;
    }
    std::sort(cells.begin(), cells.end(), [](QLineEdit *a, QLineEdit *b) { return a->x() < b->x(); });
    return column < cells.size() ? cells[column] : nullptr;
}
