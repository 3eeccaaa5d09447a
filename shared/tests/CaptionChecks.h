#pragma once

// Whether the captions of a window fit their boxes: the labels, buttons,
// radio buttons and group titles that show now and whose text does not fit
// the room they were given. A test shows each page of a control and asserts
// that the list is empty; the list names the captions, so a failure says
// which one is cut.

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cmath>

// A caption as it takes room: an access key's marker takes none.
inline QString captionAsShown(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The captions on the visible part of the widget that do not fit their box.
inline QStringList clippedCaptions(const QWidget &control)
{
    QStringList clipped;
    for (const QLabel *l : control.findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty() || l->textFormat() == Qt::RichText)
            continue;
        const QRect box = l->contentsRect();
        const QFontMetrics fm = l->fontMetrics();
        const bool fits = l->wordWrap() ? l->heightForWidth(box.width()) <= box.height()
                                        : fm.horizontalAdvance(captionAsShown(l->text())) <= box.width();
        if (!fits)
            clipped << l->text();
    }
    for (const QPushButton *b : control.findChildren<QPushButton *>()) {
        if (b->isVisible() && b->fontMetrics().horizontalAdvance(captionAsShown(b->text())) + 6 > b->width())
            clipped << b->text();
    }
    for (const QRadioButton *b : control.findChildren<QRadioButton *>()) {
        if (b->isVisible() && b->sizeHint().width() > b->width())
            clipped << b->text();
    }
    for (const QGroupBox *g : control.findChildren<QGroupBox *>()) {
        if (g->isVisible() && g->fontMetrics().horizontalAdvance(captionAsShown(g->title()).trimmed()) + 8 > g->width())
            clipped << g->title();
    }
    return clipped;
}

// The column captions of the table's header that its shown columns are too
// narrow for: the caption in the header's font, with the margins the style
// keeps on either side of it.
inline QStringList clippedHeaders(const QTableView &table)
{
    QStringList clipped;
    const QHeaderView *header = table.horizontalHeader();
    const QAbstractItemModel *model = table.model();
    if (!model)
        return clipped;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
        const QString caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (header->isSectionHidden(c) || caption.isEmpty())
            continue;
        const int needed = header->fontMetrics().horizontalAdvance(caption) + 2 * margin;
        if (header->sectionSize(c) < needed)
            clipped << QStringLiteral("%1 (%2 of %3 px)").arg(caption).arg(header->sectionSize(c)).arg(needed);
    }
    return clipped;
}

// The shown columns of the table a user cannot read whole without
// scrolling sideways: a column that reaches past the viewport's right edge,
// one narrower than its caption (as clippedHeaders measures it) and one
// narrower than a text of its cells with the margins the style keeps round
// it (of every row, or of the rows in view only). Each entry names the
// column and what does not fit.
enum class RowsChecked { All, InView };
inline QStringList columnsNotShownWhole(const QTableView &table, RowsChecked rows = RowsChecked::All)
{
    QStringList cut = clippedHeaders(table);
    const QHeaderView *header = table.horizontalHeader();
    const QAbstractItemModel *model = table.model();
    if (!model)
        return cut;
    const int room = table.viewport()->width();
    // The room the style gives a cell's text: the column less the grid line
    // and a margin on either side; a text wider by a fraction of a pixel is
    // cut ("WWWWW...").
    const int textMargin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    const int gridLine = table.showGrid() ? 1 : 0;
    const QFontMetricsF metrics(table.font(), &table);
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const QString caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int right = header->sectionPosition(c) + header->sectionSize(c);
        if (right > room)
            cut << QStringLiteral("%1 (ends at %2 of %3 px)").arg(caption).arg(right).arg(room);
        int first = 0;
        int last = model->rowCount() - 1;
        if (rows == RowsChecked::InView) {
            first = std::max(table.rowAt(0), 0);
            const int bottom = table.rowAt(table.viewport()->height() - 1);
            last = bottom < 0 ? last : bottom;
        }
        for (int r = first; r <= last; ++r) {
            const QString text = model->index(r, c).data(Qt::DisplayRole).toString();
            const int needed = int(std::ceil(metrics.horizontalAdvance(text))) + 2 * textMargin + gridLine;
            if (header->sectionSize(c) < needed) {
                cut << QStringLiteral("%1: \"%2\" (%3 of %4 px)").arg(caption, text).arg(header->sectionSize(c)).arg(needed);
                break;
            }
        }
    }
    return cut;
}

// Why the window is too narrow for the desktop to show its whole title in
// the caption bar; empty when it is wide enough. The bar draws the title in
// the desktop's title font, bold as window managers draw it, and keeps room
// for its icon and three buttons, each about as wide as a line of that font
// is high; a narrower window has its title cut ("Selected Es... d Low Price").
inline QString captionBarCut(const QWidget &window)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int needed = metrics.horizontalAdvance(window.windowTitle()) + 4 * metrics.height();
    if (window.width() >= needed)
        return QString();
    return QStringLiteral("\"%1\" needs %2 px, the window is %3").arg(window.windowTitle()).arg(needed).arg(window.width());
}
