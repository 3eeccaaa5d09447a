#pragma once

// The widget of the assistant's character: a translucent child of the main
// window that paints the character's current frame and, above or below it,
// the speech balloon with the words spoken so far. Only the character and
// the balloon take the mouse; the window below stays usable around them.

#include <QImage>
#include <QWidget>

class CharacterOverlay : public QWidget
{
    Q_OBJECT

public:
    CharacterOverlay(QWidget *owner, const QSize &characterSize);

    // The character's box in the owner's pixels.
    QRect characterRect() const { return QRect(m_position, m_characterSize); }
    void setCharacterPosition(const QPoint &topLeft);
    void setFrame(const QImage &frame);
    // The balloon's words; empty hides it.
    void setBalloon(const QString &text);
    QString balloon() const { return m_balloon; }
    // The balloon's box in the owner's pixels (empty when there is none):
    // above the character when there is room, else below it, starting at
    // its left edge or, to stand clear of the keep-clear box, ending at its
    // right edge.
    QRect balloonRect() const;
    // A box in the owner's pixels that the balloon keeps out of (a window
    // above the owner would hide it); empty: none.
    void setBalloonClearOf(const QRect &box);

signals:
    void menuRequested(const QPoint &globalPosition);
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void relayout();

    QSize m_characterSize;
    QPoint m_position;
    QImage m_frame;
    QString m_balloon;
    QRect m_clearOf;
};
