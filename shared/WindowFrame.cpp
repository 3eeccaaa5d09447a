#include "WindowFrame.h"

#include <QWidget>
#include <QWindow>

QMargins windowFrameMargins(QWidget &window, const QWidget *standIn)
{
    window.winId();
    QMargins margins = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    if (margins.isNull() && standIn && standIn->isVisible()) {
        const QRect outer = standIn->frameGeometry();
        const QRect inner = standIn->geometry();
        margins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    }
    return margins;
}
