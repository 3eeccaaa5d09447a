#include "CharacterOverlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int balloonPadding = 8;
constexpr int tailHeight = 10;
constexpr int balloonGap = 4;

} // namespace

CharacterOverlay::CharacterOverlay(QWidget *owner, const QSize &characterSize)
    : QWidget(owner), m_characterSize(characterSize)
{
    setObjectName(QStringLiteral("assistantCharacter"));
    // Painted over the window: what it does not paint shows the window.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::ClickFocus);
    hide();
    relayout();
}

void CharacterOverlay::setCharacterPosition(const QPoint &topLeft)
{
    m_position = topLeft;
    relayout();
}

void CharacterOverlay::setFrame(const QImage &frame)
{
    m_frame = frame;
    update();
}

void CharacterOverlay::setBalloon(const QString &text)
{
    if (text == m_balloon)
        return;
    m_balloon = text;
    relayout();
}

QRect CharacterOverlay::balloonRect() const
{
    if (m_balloon.isEmpty() || !parentWidget())
        return QRect();
    const QWidget *owner = parentWidget();
    const int widest = std::clamp(owner->width() * 2 / 5, 160, 360);
    const QFontMetrics fm(font());
    const QRect text = fm.boundingRect(QRect(0, 0, widest - 2 * balloonPadding, 10000),
                                       Qt::TextWordWrap | Qt::AlignLeft, m_balloon);
    const QSize size(std::max(text.width(), 40) + 2 * balloonPadding, text.height() + 2 * balloonPadding);
    const QRect character = characterRect();
    int left = std::clamp(character.left(), 0, std::max(0, owner->width() - size.width()));
    // Above the character when there is room, else below it.
    int top = character.top() - balloonGap - tailHeight - size.height();
    if (top < 0)
        top = character.bottom() + balloonGap + tailHeight;
    top = std::clamp(top, 0, std::max(0, owner->height() - size.height()));
    return QRect(QPoint(left, top), size);
}

void CharacterOverlay::relayout()
{
    const QRect character = characterRect();
    const QRect balloon = balloonRect();
    QRect all = character;
    if (!balloon.isEmpty())
        all |= balloon.adjusted(0, -tailHeight, 0, tailHeight);
    setGeometry(all);
    QRegion mask(character.translated(-all.topLeft()));
    if (!balloon.isEmpty())
        mask += QRegion(balloon.adjusted(0, -tailHeight, 0, tailHeight).translated(-all.topLeft()));
    setMask(mask);
    update();
}

void CharacterOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPoint origin = geometry().topLeft();
    const QRect balloon = balloonRect().translated(-origin);
    if (!balloon.isEmpty()) {
        const QRect character = characterRect().translated(-origin);
        QPainterPath path;
        path.addRoundedRect(QRectF(balloon).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        // The tail points at the character's head.
        const double tipX = std::clamp(double(character.center().x()), balloon.left() + 16.0, balloon.right() - 16.0);
        QPainterPath tail;
        if (balloon.bottom() < character.top()) {
            tail.moveTo(tipX - 8, balloon.bottom());
            tail.lineTo(tipX, balloon.bottom() + tailHeight);
            tail.lineTo(tipX + 8, balloon.bottom());
        } else {
            tail.moveTo(tipX - 8, balloon.top());
            tail.lineTo(tipX, balloon.top() - tailHeight);
            tail.lineTo(tipX + 8, balloon.top());
        }
        tail.closeSubpath();
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(QColor(0xFF, 0xFF, 0xF2));
        p.drawPath(path.united(tail));
        p.setPen(Qt::black);
        // Plain text: nothing in it is read as markup.
        p.drawText(balloon.adjusted(balloonPadding, balloonPadding, -balloonPadding, -balloonPadding),
                   Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_balloon);
    }
    if (!m_frame.isNull())
        p.drawImage(characterRect().translated(-origin), m_frame);
}

void CharacterOverlay::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        emit menuRequested(event->globalPosition().toPoint());
    else if (event->button() == Qt::LeftButton)
        emit clicked();
    event->accept();
}
