#pragma once

// A scroll bar that keeps its last picture and paints it again while
// nothing it shows has changed.
//
// The style paints a tall bar's groove and handle with gradient fills, which
// the raster painter splits over worker threads once a fill spans about a
// hundred rows: a view taller than that paid for several thread wake-ups
// each time the bar was painted again unchanged (a view shown again after a
// company is opened, an expose). The picture is made by the same style, so
// the bar looks as it did; it is made anew whenever the bar's state, size,
// palette or style changes. Under the pointer or held, the bar is painted as
// Qt paints it (the hovered or pressed part changes with every move).
//
// A turn of the wheel over the bar moves it as a turn over its view does:
// one line step a notch. Qt's own bar moves the desktop's lines per notch
// (three) at once, so the same notch went three times as far over the bar
// as over the view, to the end of a view whose step is long.

#include <QImage>
#include <QScrollBar>

class CachedScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // How many times the picture was made anew (tests and diagnostics).
    int pictureCount() const { return m_pictures; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QImage m_picture;
    QByteArray m_key;
    int m_pictures = 0;
};
