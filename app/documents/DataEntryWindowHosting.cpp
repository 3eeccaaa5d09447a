#include "DataEntryWindowHosting.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace dataEntryWindow {

void hostControl(QDialog &window, QWidget &control, int margin)
{
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    layout->addWidget(&control, 0, Qt::AlignLeft | Qt::AlignTop);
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
