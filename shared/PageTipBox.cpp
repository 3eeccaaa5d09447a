/*
 * Builds a small tip from four child widgets and places it by an item of its parent. Fonts and
 * colours are set once; each showTip call measures both texts afresh and sizes the box round them.
 * The help id given there is held until a release on the link, caught by an event filter, sends it
 * out.
 */
#include "PageTipBox.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <cmath>

// Children stack in creation order, so the shadow lies under the background and both lie under the
// labels.
PageTipBox::PageTipBox(QWidget *parent)
    : QWidget(parent), m_shadow(new QWidget(this)), m_back(new QWidget(this)), m_text(new QLabel(this)),
      m_link(new QLabel(this))
{
    // Texts come from string tables and company data: never read as rich
    // text.
    m_text->setTextFormat(Qt::PlainText);
    m_link->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    m_text->setFont(font);
    font.setUnderline(true);
    m_link->setFont(font);
    for (QWidget *w : {m_shadow, m_back})
        w->setAutoFillBackground(true);
    QPalette shadow = m_shadow->palette();
    shadow.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    m_shadow->setPalette(shadow);
    QPalette back = m_back->palette();
    back.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    m_back->setPalette(back);
    QPalette text = m_text->palette();
    text.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    m_text->setPalette(text);
    QPalette link = m_link->palette();
    link.setColor(QPalette::WindowText, Qt::blue);
    m_link->setPalette(link);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->installEventFilter(this);
    // An explicit hide keeps the box from appearing together with its parent before the first
    // showTip.
    hide();
}

void PageTipBox::setLinkCursor(const QCursor &cursor)
{
    m_link->setCursor(cursor);
}

void PageTipBox::showTip(const QString &text, qint32 helpId, const QString &linkCaption, const QPoint &itemPosition,
                         double twipsPerPixel)
{
    const double tpp = twipsPerPixel > 0 ? twipsPerPixel : 15.0;
    auto px = [tpp](double twips) { return int(std::lround(twips / tpp)); };
    m_helpId = helpId;
    m_link->setText(linkCaption);
    m_link->adjustSize();

    // Wrapping may still be on from an earlier tip; with it off, adjustSize gives the text's
    // unwrapped width.
    m_text->setWordWrap(false);
    m_text->setText(text);
    m_text->adjustSize();
    // A narrow parent (a third of the screen or less) lets the text take a
    // larger part of its width before it wraps.
    const QWidget *owner = parentWidget();
    const int ownerWidth = owner ? owner->width() : 400;
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    const int widest = std::max(1, int(ownerWidth / (ownerWidth < screenWidth / 3 ? 1.9 : 1.3)));
    int textWidth = m_text->width();
    int textHeight = m_text->height();
    if (textWidth > widest) {
        m_text->setWordWrap(true);
        textWidth = widest;
        textHeight = m_text->heightForWidth(widest);
    }
    // With a 20 pixel text, a 60 pixel link and an inset of 10, the link would start at -15,
    // outside the box; with the text widened to 78 it starts at 43.
    if (textWidth < m_link->width())
        textWidth = int(m_link->width() * 1.3);
    const int inset = px(150);
    m_text->setGeometry(inset, inset, textWidth, textHeight);
    // The link sits below the text, its right part past the text's end.
    const int linkTop = inset + textHeight + int(0.4 * m_link->height());
    m_link->move(inset + textWidth - int(0.75 * m_link->width()), linkTop);
    const int boxWidth = std::max(textWidth + 2 * inset, m_link->x() + m_link->width() + inset / 2);
    const QRect background(0, 0, boxWidth, linkTop + m_link->height() + inset);
    m_back->setGeometry(background);
    m_shadow->setGeometry(background.translated(px(90), px(90)));
    m_link->raise();
    // At 15 twips per pixel the shadow adds 6 pixels: a 130 by 51 background makes a 136 by 57
    // box, which for an item at (300, 40) moves to (164, 0).
    resize(background.width() + px(90), background.height() + px(90));
    move(std::max(0, itemPosition.x() - width()), std::max(0, itemPosition.y() - height()));
    show();
    raise();
}

bool PageTipBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_link && event->type() == QEvent::MouseButtonRelease) {
        // Hidden before the signal, so a receiver that calls showTip again keeps its new tip on
        // screen.
        hide();
        emit moreHelp(m_helpId);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
