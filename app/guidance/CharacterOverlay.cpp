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

void CharacterOverlay::setBalloonClearOf(const QRect &box)
{
    if (box == m_clearOf)
        return;
    m_clearOf = box;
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
    const int above = character.top() - balloonGap - tailHeight - size.height();
    const int below = character.bottom() + balloonGap + tailHeight;
    auto placed = [&](int left, int top) {
        left = std::clamp(left, 0, std::max(0, owner->width() - size.width()));
        top = std::clamp(top, 0, std::max(0, owner->height() - size.height()));
        return QRect(QPoint(left, top), size);
    };
    // Above the character when there is room, else below it.
    const QRect plain = placed(character.left(), above >= 0 ? above : below);
    if (m_clearOf.isEmpty())
        return plain;
    // A window stands over the owner: the first place above or below the
    // character, starting at its left edge or ending at its right edge,
    // that fits the owner and stays clear of the window, tail included.
    // The test takes the balloon at its widest, so that it keeps its side
    // while the words of a speech come in.
    struct Side
    {
        bool alignRight;
        int top;
    };
    for (const Side side : {Side{false, above}, Side{true, above}, Side{false, below}, Side{true, below}}) {
        const int left = side.alignRight ? character.right() + 1 - widest : character.left();
        const QRect widestBox(left, side.top - tailHeight, widest, size.height() + 2 * tailHeight);
        if (side.top < 0 || side.top + size.height() > owner->height() || left < 0 || left + widest > owner->width()
            || widestBox.intersects(m_clearOf))
            continue;
        return placed(side.alignRight ? character.right() + 1 - size.width() : character.left(), side.top);
    }
    return plain;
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
