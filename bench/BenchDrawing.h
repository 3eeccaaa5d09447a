#pragma once

// What the drawing benchmarks share: one application on the offscreen
// platform, and the raw baseline's replay of a recorded drawing straight onto
// a QPainter (the same lines, boxes, ellipses and texts, nothing else).

#include "FontSubstitution.h"
#include "RecordingSurface.h"

#include <QApplication>
#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QVector>

inline QApplication &benchApp()
{
    static int argc = 1;
    static char name[] = "tessel_bench";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: a static application object would go after the Qt
    // globals it needs, and crash the program on its way out.
    static QApplication *instance = new QApplication(argc, argv);
    return *instance;
}

inline void replayDrawing(QPainter &painter, const QVector<DrawItem> &items)
{
    for (const DrawItem &i : items) {
        painter.setPen(QPen(i.color, i.penWidth, i.penStyle));
        switch (i.kind) {
        case DrawItem::Kind::Line: painter.drawLine(i.p1, i.p2); break;
        case DrawItem::Kind::Box:
            painter.setBrush(i.fillColor.isValid() ? QBrush(i.fillColor) : QBrush());
            painter.drawRect(i.rect);
            break;
        case DrawItem::Kind::Ellipse:
            painter.setBrush(i.fillColor.isValid() ? QBrush(i.fillColor) : QBrush());
            painter.drawEllipse(i.rect);
            break;
        case DrawItem::Kind::Text:
            painter.setFont(FontSubstitution::fontFor(i.font));
            painter.drawText(i.rect, Qt::AlignLeft | Qt::AlignTop, i.text);
            break;
        case DrawItem::Kind::Clear: painter.fillRect(painter.window(), i.color); break;
        default: break;
        }
    }
}
