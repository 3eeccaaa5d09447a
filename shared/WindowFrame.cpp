#include "WindowFrame.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

QMargins windowFrameMargins(QWidget &window, const QWidget *standIn)
{
    // The window's own handle, made now if it has none yet, and only its
    // own: by default Qt then gives a handle of their own to the other
    // children of the window's parent too, that is to the owner's widgets,
    // and a translucent widget laid over the owner's area (drawn over its
    // neighbours) shows stale pixels once it is a window of its own.
    const bool siblings = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    window.winId();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblings);
    QMargins margins = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    if (margins.isNull() && standIn && standIn->isVisible()) {
        const QRect outer = standIn->frameGeometry();
        const QRect inner = standIn->geometry();
        margins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    }
    return margins;
}
