#include "CharacterOverlay.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>

#include <algorithm>
#include <optional>

namespace {

constexpr int balloonPadding = 8;
constexpr int tailHeight = 10;
constexpr int balloonGap = 4;
// The tail's tip keeps this far from the balloon's ends.
constexpr int tailInset = 16;
// How far apart the places tried along the character are, and the places
// the character may step to before it speaks.
constexpr int slideStep = 4;
constexpr int standStep = 16;
constexpr int textFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

// The box the text takes wrapped at most `wrap` pixels wide, as drawText
// draws it in a box of that size. A box only as wide as the widest line
// can make a line break once more (the width measured leaves out what the
// line breaking counts), which would push the last line out of the box:
// the box is widened until the text lies in it as it does at the full
// width.
QSize textBox(const QFontMetrics &fm, const QString &text, int wrap)
{
    const QRect full = fm.boundingRect(QRect(0, 0, wrap, 100000), textFlags, text);
    int width = std::max(full.width(), 24);
    auto fits = [&](int w) { return fm.boundingRect(QRect(0, 0, w, 100000), textFlags, text).height() <= full.height(); };
    for (int extra = 0; extra < 8 && width < wrap && !fits(width); ++extra)
        ++width;
    if (width < wrap && !fits(width))
        width = wrap;
    return QSize(width, full.height());
}

// Where the balloon's tail points at the character's head: its tip at the
// character's centre, kept inside the balloon's ends.
double tailTipX(const QRect &balloon, const QRect &character)
{
    return std::clamp(double(character.center().x()), balloon.left() + double(tailInset),
                      balloon.right() - double(tailInset));
}

// The box of the tail between the balloon and the character.
QRect tailBox(const QRect &balloon, const QRect &character)
{
    const int tip = int(tailTipX(balloon, character));
    const bool above = balloon.bottom() < character.top();
    return QRect(tip - 8, above ? balloon.bottom() + 1 : balloon.top() - tailHeight, 17, tailHeight);
}

// The area of a box that the boxes cover.
qint64 coveredArea(const QRect &box, const QVector<QRect> &boxes)
{
    qint64 area = 0;
    for (const QRect &b : boxes) {
        const QRect both = box & b;
        area += qint64(both.width()) * both.height();
    }
    return area;
}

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

void CharacterOverlay::setBalloon(const QString &shown, const QString &whole)
{
    const QString all = shown.isEmpty() || whole.isEmpty() ? shown : whole;
    if (shown == m_balloon && all == m_whole)
        return;
    const bool sameSpeech = all == m_whole && !m_balloonBox.isEmpty();
    m_balloon = shown;
    m_whole = all;
    // More words of the same speech: the balloon stays where it is.
    if (sameSpeech)
        update();
    else
        relayout();
}

QRect CharacterOverlay::balloonTextRect() const
{
    return m_balloonBox.isEmpty()
               ? QRect()
               : m_balloonBox.adjusted(balloonPadding, balloonPadding, -balloonPadding, -balloonPadding);
}

void CharacterOverlay::setBalloonClearOf(const QRect &box)
{
    if (box == m_clearOf)
        return;
    m_clearOf = box;
    relayout();
}

QVector<QRect> CharacterOverlay::balloonCommandBoxes() const
{
    QVector<QRect> boxes;
    QWidget *owner = parentWidget();
    if (!owner)
        return boxes;
    // The part of r (w's pixels) that shows, in the owner's pixels.
    auto add = [&](const QWidget *w, const QRect &r) {
        const QRect shown = r & w->visibleRegion().boundingRect();
        if (!shown.isEmpty())
            boxes << QRect(w->mapTo(owner, shown.topLeft()), shown.size());
    };
    for (const QWidget *w : owner->findChildren<QWidget *>()) {
        if (w == this || isAncestorOf(w) || !w->isVisible() || w->window() != owner)
            continue;
        if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QMenuBar *>(w)
            || qobject_cast<const QTabBar *>(w)) {
            add(w, w->rect());
        } else if (const auto *view = qobject_cast<const QAbstractItemView *>(w)) {
            // Each item of a list (the list bar's) is a command of its own.
            const QAbstractItemModel *model = view->model();
            if (!model)
                continue;
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                add(view->viewport(), view->visualRect(model->index(row, 0, view->rootIndex())));
        }
    }
    return boxes;
}

CharacterOverlay::BalloonScene CharacterOverlay::balloonScene(const QString &text) const
{
    BalloonScene scene;
    const QWidget *owner = parentWidget();
    if (!owner || text.isEmpty())
        return scene;
    scene.area = QRect(QPoint(0, 0), owner->size());
    scene.clearOf = m_clearOf;
    scene.commands = balloonCommandBoxes();
    const QFontMetrics fm(font());
    // At most two fifths of the window wide; wider, in fewer lines, where
    // no place fits that one.
    const int narrow = std::clamp(owner->width() * 2 / 5, 160, 360);
    const int wide = std::max(narrow, std::min(owner->width() - 20, narrow * 3 / 2));
    for (const int wrap : {narrow, wide})
        scene.sizes << textBox(fm, text, wrap - 2 * balloonPadding) + QSize(2 * balloonPadding, 2 * balloonPadding);
    return scene;
}

CharacterOverlay::BalloonPlace CharacterOverlay::placeBalloonIn(const BalloonScene &scene, const QRect &character)
{
    if (scene.sizes.isEmpty())
        return {};
    struct Candidate
    {
        QRect box;
        bool inside = false; // wholly in the window, tail included
        bool clear = false;  // clear of the window above the owner
        qint64 covered = 0;  // of the owner's commands
    };
    std::optional<Candidate> best;
    auto better = [](const Candidate &a, const Candidate &b) {
        if (a.inside != b.inside)
            return a.inside;
        if (a.clear != b.clear)
            return a.clear;
        return a.covered < b.covered;
    };
    for (const QSize &size : scene.sizes) {
        // Above the character, then below it; along it, nearest its left
        // edge first, as far as the tail still reaches the character.
        const int centre = character.center().x();
        const int lowest = centre + tailInset - size.width();
        const int highest = std::max(lowest, centre - tailInset);
        const int preferred = std::clamp(character.left(), lowest, highest);
        for (const bool above : {true, false}) {
            const int top = above ? character.top() - balloonGap - tailHeight - size.height()
                                  : character.bottom() + 1 + balloonGap + tailHeight;
            for (int offset = 0; preferred - offset >= lowest || preferred + offset <= highest; offset += slideStep) {
                for (const int side : {-1, 1}) {
                    const int left = preferred + side * offset;
                    if (left < lowest || left > highest || (offset == 0 && side > 0))
                        continue;
                    const QRect box(QPoint(left, top), size);
                    const QRect withTail = box | tailBox(box, character);
                    const Candidate candidate{box, scene.area.contains(withTail),
                                              scene.clearOf.isEmpty() || !withTail.intersects(scene.clearOf),
                                              coveredArea(withTail, scene.commands)};
                    if (candidate.inside && candidate.clear && candidate.covered == 0)
                        return {box, true};
                    if (!best || better(candidate, *best))
                        best = candidate;
                }
            }
        }
    }
    if (best && best->inside)
        return {best->box, false};
    // No place in the window: above the character, else below it, starting
    // at its left edge, pushed into the window.
    const QSize size = scene.sizes.constFirst();
    const int above = character.top() - balloonGap - tailHeight - size.height();
    const int top = above >= 0 ? above : character.bottom() + 1 + balloonGap + tailHeight;
    return {QRect(QPoint(std::clamp(character.left(), 0, std::max(0, scene.area.width() - size.width())),
                         std::clamp(top, 0, std::max(0, scene.area.height() - size.height()))),
                  size),
            false};
}

QRect CharacterOverlay::placeBalloon() const
{
    if (m_balloon.isEmpty())
        return QRect();
    return placeBalloonIn(balloonScene(m_whole), characterRect()).box;
}

std::optional<QPoint> CharacterOverlay::placeToSay(const QString &text) const
{
    const BalloonScene scene = balloonScene(text.simplified());
    const QRect here = characterRect();
    if (scene.sizes.isEmpty() || placeBalloonIn(scene, here).clear)
        return std::nullopt;
    // The nearest place, within the margins the character keeps in the
    // window, where the character stands clear of the commands and of the
    // window above the owner, and its balloon has a clear place.
    const QRect stands(QPoint(30, 10), QPoint(scene.area.width() - 31 - here.width(),
                                               scene.area.height() - 61 - here.height()));
    if (stands.width() <= 0 || stands.height() <= 0)
        return std::nullopt;
    QVector<QPoint> places;
    for (int y = stands.top(); y <= stands.bottom(); y += standStep)
        for (int x = stands.left(); x <= stands.right(); x += standStep)
            places << QPoint(x, y);
    const QPoint from = here.topLeft();
    std::stable_sort(places.begin(), places.end(), [&](const QPoint &a, const QPoint &b) {
        return (a - from).manhattanLength() < (b - from).manhattanLength();
    });
    for (const QPoint &at : places) {
        const QRect character(at, here.size());
        if ((!scene.clearOf.isEmpty() && character.intersects(scene.clearOf))
            || coveredArea(character, scene.commands) > 0)
            continue;
        if (placeBalloonIn(scene, character).clear)
            return at;
    }
    return std::nullopt;
}

void CharacterOverlay::relayout()
{
    m_balloonBox = placeBalloon();
    const QRect character = characterRect();
    const QRect balloon = m_balloonBox;
    // Only the character, the balloon and its tail take the mouse.
    QRegion shape(character);
    if (!balloon.isEmpty())
        shape += QRegion(balloon) + QRegion(tailBox(balloon, character).adjusted(-1, 0, 1, 0));
    const QRect all = shape.boundingRect();
    setGeometry(all);
    setMask(shape.translated(-all.topLeft()));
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
        const double tipX = tailTipX(balloon, character);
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
        // Plain text: nothing in it is read as markup. The words so far
        // wrap as the whole text does, so each stands where it will stay.
        p.drawText(balloonTextRect().translated(-origin), textFlags, m_balloon);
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
