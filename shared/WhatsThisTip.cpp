/*
 * Builds a small box inside a parent widget from two labels, an explanation and a link, lays them
 * out by hand, and turns a click on the link into a callback. setContent() stores the topic and
 * fixes the size, which showAt() then uses to keep the box within the parent, so content has to be
 * set first. The link's mouse events come through an event filter that hands the stored topic to
 * onMoreHelp.
 */
#include "WhatsThisTip.h"

#include "FontSubstitution.h"
#include "VB.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

WhatsThisTip::WhatsThisTip(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("picToolTip"));
    setFrameShape(QFrame::Box);
    // A child widget paints no background of its own by default; without this the parent would
    // show through the box.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vb::colorFromLong(qint32(0x80000018)));
    pal.setColor(QPalette::WindowText, vb::colorFromLong(qint32(0x80000008)));
    setPalette(pal);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblToolTip"));
    // Texts come from string tables: never read as mark-up.
    m_text->setTextFormat(Qt::PlainText);
    QFont textFont(FontSubstitution::familyFor(QStringLiteral("Arial")));
    textFont.setPointSizeF(8.25);
    m_text->setFont(textFont);

    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("lblMoreHelp"));
    m_link->setTextFormat(Qt::PlainText);
    QFont linkFont(FontSubstitution::familyFor(QStringLiteral("MS Sans Serif")));
    linkFont.setPointSizeF(8.25);
    linkFont.setUnderline(true);
    m_link->setFont(linkFont);
    QPalette linkPal = m_link->palette();
    linkPal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_link->setPalette(linkPal);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->installEventFilter(this);
    // Explicitly hidden, so that showing the parent does not bring up the box as well.
    hide();
}

void WhatsThisTip::setContent(const QString &text, const QString &linkCaption, int topic, int maxTextWidth)
{
    m_topic = topic;
    m_text->setText(text);
    m_text->setWordWrap(false);
    // Lifts the fixed width an earlier wrapped text left behind, so that the one-line width is
    // measured afresh.
    m_text->setMinimumWidth(0);
    m_text->setMaximumWidth(QWIDGETSIZE_MAX);
    m_text->adjustSize();
    if (maxTextWidth > 0 && m_text->width() > maxTextWidth) {
        m_text->setWordWrap(true);
        m_text->setFixedWidth(maxTextWidth);
        m_text->adjustSize();
    }
    m_link->setText(linkCaption.isEmpty() ? QStringLiteral("more help") : linkCaption);
    m_link->adjustSize();
    if (m_text->width() < m_link->width())
        m_text->resize(int(1.5 * m_link->width()), m_text->height());
    // With a font height of 15 the margin is 5; a 200 x 13 text and a 60 x 13 link then put the
    // link at (145, 23) in a 210 x 41 box.
    const int margin = std::max(4, fontMetrics().height() / 3);
    m_text->move(margin, margin);
    const int linkTop = m_text->y() + m_text->height() + margin;
    const int width = m_text->width() + 2 * margin;
    m_link->move(width - m_link->width() - margin, linkTop);
    resize(width, linkTop + m_link->height() + margin);
}

void WhatsThisTip::showAt(QPoint topLeft, int rightMargin, int bottomMargin)
{
    if (QWidget *p = parentWidget()) {
        const int maxX = p->width() - rightMargin - width();
        const int maxY = p->height() - bottomMargin - height();
        // The outer max wins: a box wider than the parent gives a negative maxX and starts at 0,
        // losing its right side rather than its left.
        topLeft.setX(std::max(0, std::min(topLeft.x(), maxX)));
        topLeft.setY(std::max(0, std::min(topLeft.y(), maxY)));
    }
    move(topLeft);
    show();
    raise();
}

QString WhatsThisTip::text() const
{
    return m_text->text();
}

bool WhatsThisTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_link && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        hide();
        if (onMoreHelp)
            onMoreHelp(m_topic);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
