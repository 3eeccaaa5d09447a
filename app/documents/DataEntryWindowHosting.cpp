#include "DataEntryWindowHosting.h"

#include "EntryKeys.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>

#include <cmath>

namespace dataEntryWindow {

namespace {

// The window is worked with the keys: its focus frame shows from the moment
// it opens or comes back to the front, not only once Tab has been pressed
// (the style draws it only after a key has moved the focus), so a page that
// opens on an option, a check box or a button shows where the keys go.
class FocusFrameShown : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
            static_cast<QWidget *>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

} // namespace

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
    window.installEventFilter(new FocusFrameShown(&window));
    EntryKeys::dropUnusedAccessKeys(window);
}

void releaseFocus(QWidget &window)
{
    if (QWidget *focus = QApplication::focusWidget(); focus && window.isAncestorOf(focus))
        focus->clearFocus();
}

} // namespace dataEntryWindow
