#include "DataEntryWidgets.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace DataEntryWidgets {

int pixels(const QWidget &scale, int twips)
{
    const int dpi = scale.logicalDpiX() > 0 ? scale.logicalDpiX() : 96;
    return int(std::lround(twips * dpi / 1440.0));
}

void place(const QWidget &scale, QWidget *w, int x, int y, int width, int height)
{
    w->setGeometry(pixels(scale, x), pixels(scale, y), pixels(scale, width), pixels(scale, height));
}

QLabel *caption(const QWidget &scale, QWidget *page, const QString &name, const QString &text, int x, int y, int w,
                int h, Qt::Alignment align, QObject *watcher)
{
    auto *l = new QLabel(text, page);
    l->setObjectName(name);
    l->setAlignment(align);
    l->setWordWrap(h > 300);
    place(scale, l, x, y, w, h);
    if (watcher)
        l->installEventFilter(watcher);
    return l;
}

QLineEdit *textBox(const QWidget &scale, QWidget *page, const QString &name, int x, int y, int w, int h, int maxLength,
                   Qt::Alignment align)
{
    auto *e = new QLineEdit(page);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setAlignment(align | Qt::AlignVCenter);
    e->setContextMenuPolicy(Qt::NoContextMenu);
    place(scale, e, x, y, w, h);
    return e;
}

void setFieldColours(QWidget *field)
{
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, QColor(0, 0, 255));
    field->setPalette(pal);
}

QFrame *rule(const QWidget &scale, QWidget *page, int x1, int y, int x2)
{
    auto *f = new QFrame(page);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    place(scale, f, x1, y - 15, x2 - x1, 30);
    return f;
}

} // namespace DataEntryWidgets
