#include "mdlKDFMiscWidgets.h"
#include <QComboBox>

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

namespace mdlKDFMisc {

int TabAtPosition(const QVector<double> &tabWidths, double sngX)
{
    double left = 0;
    for (int i = 0; i < tabWidths.size(); ++i) {
        const double width = tabWidths[i];
        // Both edges count: the boundary between two tabs belongs to the left one.
        if (left <= sngX && sngX <= left + width)
            return i + 1;
        left += width;
    }
    return 0;
}

int TabAtPosition(const QTabBar *tabStrip, double sngX)
{
    if (!tabStrip)
        return 0;
    // The tab bar knows where its tabs lie (they need not start at 0); the
    // right edge counts as the tab's, so the left tab wins on a boundary.
    for (int i = 0; i < tabStrip->count(); ++i) {
        const QRect r = tabStrip->tabRect(i);
        if (r.left() <= sngX && sngX <= r.right() + 1)
            return i + 1;
    }
    return 0;
}

bool IsFormLoaded(const QWidget *form)
{
    if (!form || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        if (w == form)
            return true;
    }
    return false;
}

bool UnloadForm(QWidget *&form)
{
    if (!IsFormLoaded(form))
        return false;
    // close() asks the form (its closeEvent may refuse) and hides it when it
    // agrees; a form made to delete itself on close goes with it.
    if (!form->close())
        return false;
    form = nullptr;
    return true;
}

void ShowComboDropDown(QComboBox *combo, bool blnShow)
{
    if (!combo)
        return;
    if (blnShow)
        combo->showPopup();
    else
        combo->hidePopup();
}

int DateColumnWidth(const QWidget *grid)
{
    const QString widest = QLocale().toString(QDate(2000, 12, 28), QLocale::ShortFormat);
    return grid->fontMetrics().horizontalAdvance(widest) + 12;
}

void WidenColumnsToHeaders(QTableView *table)
{
    if (!table || !table->model())
        return;
    QHeaderView *header = table->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        // The header's own measure of the caption (hidden sections give 0).
        const int needed = header->sectionSizeHint(c);
        if (header->sectionSize(c) < needed)
            header->resizeSection(c, needed);
    }
}

} // namespace mdlKDFMisc
