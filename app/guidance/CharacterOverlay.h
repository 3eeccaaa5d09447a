#pragma once

// The widget of the assistant's character: a translucent child of the main
// window that paints the character's current frame and, above or below it,
// the speech balloon with the words spoken so far. Only the character and
// the balloon take the mouse; the window below stays usable around them.

#include <QImage>
#include <QVector>
#include <QWidget>

#include <optional>

class CharacterOverlay : public QWidget
{
    Q_OBJECT

public:
    CharacterOverlay(QWidget *owner, const QSize &characterSize);

    // The character's box in the owner's pixels.
    QRect characterRect() const { return QRect(m_position, m_characterSize); }
    void setCharacterPosition(const QPoint &topLeft);
    void setFrame(const QImage &frame);
    // The balloon's words shown so far, and the whole text of the speech
    // they begin (empty: the words shown are all of it). The balloon is
    // sized and placed for the whole text, so that it neither grows nor
    // moves while the words come in. Empty words hide it.
    void setBalloon(const QString &shown, const QString &whole = QString());
    QString balloon() const { return m_balloon; }
    QString balloonWhole() const { return m_whole; }
    // The balloon's box in the owner's pixels (empty when there is none).
    // It holds the whole text as it is drawn, wrapped in its box, and lies
    // wholly in the owner, clear of the keep-clear box and of the owner's
    // commands (balloonCommandBoxes), above or below the character with its
    // tail at the character, where such a place exists; otherwise where it
    // covers the least of them.
    QRect balloonRect() const { return m_balloonBox; }
    // The box in the balloon that its words are drawn in, wrapped to its
    // width (owner's pixels; empty when there is no balloon).
    QRect balloonTextRect() const;
    // A box in the owner's pixels that the balloon keeps out of (a window
    // above the owner would hide it); empty: none.
    void setBalloonClearOf(const QRect &box);
    // What the user clicks in the owner (buttons, list-bar items, the menu
    // bar, tabs), in the owner's pixels, as the owner shows them now.
    QVector<QRect> balloonCommandBoxes() const;
    // Where the character steps to before it says the text, when where it
    // stands its balloon finds no clear place: the nearest place where
    // the character covers no command and its balloon has a clear place.
    // None when the balloon is clear where the character stands, or no
    // place is clear.
    std::optional<QPoint> placeToSay(const QString &text) const;

signals:
    void menuRequested(const QPoint &globalPosition);
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // What a balloon for a text keeps clear of, and the sizes it may take
    // (narrow first).
    struct BalloonScene
    {
        QRect area;
        QRect clearOf;
        QVector<QRect> commands;
        QVector<QSize> sizes;
    };
    struct BalloonPlace
    {
        QRect box;
        bool clear = false; // in the window, clear of the window above it and of every command
    };
    BalloonScene balloonScene(const QString &text) const;
    static BalloonPlace placeBalloonIn(const BalloonScene &scene, const QRect &character);
    void relayout();
    QRect placeBalloon() const;

    QSize m_characterSize;
    QPoint m_position;
    QImage m_frame;
    QString m_balloon;
    QString m_whole;
    QRect m_clearOf;
    QRect m_balloonBox;
};
