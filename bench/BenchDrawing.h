#pragma once

// What the drawing benchmarks share: one application on the offscreen
// platform, the raw baseline's replay of a recorded drawing straight onto a
// QPainter (the same lines, boxes, ellipses and texts, nothing else), and the
// window the raw baselines paint into: a plain widget whose paintEvent does
// that replay, the plain way of showing the same items on screen (the
// window's backing store is the only buffer).

#include "FontSubstitution.h"
#include "RecordingSurface.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QBrush>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QVector>
#include <QWidget>

#include <functional>

#include <benchmark/benchmark.h>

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

// A plain window that paints what its function paints, in its paintEvent.
class DirectPaintWindow : public QWidget
{
public:
    explicit DirectPaintWindow(std::function<void(QPainter &, const QRect &)> paint, const QSize &size)
        : m_paint(std::move(paint))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }
    int paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        m_paint(painter, event->rect());
        ++m_paints;
    }

private:
    std::function<void(QPainter &, const QRect &)> m_paint;
    int m_paints = 0;
};

// Delivers what a window has pending: the posted updates and their paints.
inline void paintPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The raw baseline's timed rounds for a whole screen: a plain window of that
// size repaints the items in its paintEvent, with the given render hints and
// the items moved by the offset (the scrolled position of the view they were
// recorded for). The number of items is reported beside the time.
inline void directPaintRounds(benchmark::State &state, const QVector<DrawItem> &items, const QSize &size,
                              QPainter::RenderHints hints = {}, const QPoint &offset = QPoint())
{
    DirectPaintWindow window(
        [&](QPainter &painter, const QRect &) {
            painter.setRenderHints(hints);
            painter.translate(-offset);
            replayDrawing(painter, items);
        },
        size);
    window.show();
    paintPending();
    for (auto _ : state) {
        window.update();
        paintPending();
    }
    state.counters["items"] = double(items.size());
}

// The raw baseline of a scroll step: the plain window scrolls its contents
// by the step (the shown part moved, the band that comes into view
// exposed) and paints the items in that band, down and back up in turn.
inline void directScrollRounds(benchmark::State &state, const QVector<DrawItem> &items, const QSize &size, int step,
                               QPainter::RenderHints hints = {})
{
    int top = 0;
    DirectPaintWindow window(
        [&](QPainter &painter, const QRect &) {
            painter.setRenderHints(hints);
            painter.translate(0, -top);
            replayDrawing(painter, items);
        },
        size);
    window.show();
    paintPending();
    bool down = true;
    for (auto _ : state) {
        top += down ? step : -step;
        window.scroll(0, down ? -step : step);
        paintPending();
        down = !down;
    }
    state.counters["items"] = double(items.size());
}
