#include "DataEntryWindowHosting.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>

#include <cmath>

namespace dataEntryWindow {

int pixels(const QWidget &window, int twips)
{
    const int dpi = window.logicalDpiX() > 0 ? window.logicalDpiX() : 96;
    const int px = int(std::lround(twips * dpi / 1440.0));
    return twips > 0 ? qMax(1, px) : px;
}

void hostControl(QDialog &window, QWidget &control, int margin, const QSize &leastSize)
{
    auto *layout = new QGridLayout(&window);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    // The spacer shares the control's cell: the cell, and with it the
    // window, takes the larger of the two.
    layout->addItem(new QSpacerItem(qMax(0, leastSize.width() - 2 * margin), qMax(0, leastSize.height() - 2 * margin),
                                    QSizePolicy::Fixed, QSizePolicy::Fixed),
                    0, 0);
    layout->addWidget(&control, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const auto buttons = control.findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void releaseFocus(QWidget &window)
{
    if (QWidget *focus = QApplication::focusWidget(); focus && window.isAncestorOf(focus))
        focus->clearFocus();
}

} // namespace dataEntryWindow
