/*
 * Lays out and shows a help tip made of five widgets that the caller supplies. Show measures the
 * link and the label in pixels, converts the sizes to twips, lets layoutFor do the arithmetic, and
 * turns the resulting rectangles back into pixels. The ids, the position and the text loader have
 * to be set before Show, which reads them as it runs. Show also remembers the container in a
 * guarded pointer, through which Hide and the destructor reach it later. The widgets can come from
 * clsToolTipBox::build, which creates a matching set.
 */
#include "clsToolTip.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QToolTip>

#include <cmath>

namespace {

// The label starts one line high (210 twips) before it sizes itself.
constexpr double LabelStartHeight = 210;
constexpr double Margin = 300;    // around the text, half on each side
constexpr double ShadowOffset = 90;

// An inch has 1440 twips, so 96 dpi gives 15 twips a pixel and 144 dpi gives 10. A null widget or
// a dpi of 0 or less counts as 96, which keeps the divisor above zero.
double twipsPerPixel(const QWidget *w)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    return 1440.0 / (dpi > 0 ? dpi : 96);
}

QRect toPixels(const QRectF &twips, double tpp)
{
    return QRect(int(std::lround(twips.left() / tpp)), int(std::lround(twips.top() / tpp)),
                 int(std::lround(twips.width() / tpp)), int(std::lround(twips.height() / tpp)));
}

} // namespace

clsToolTip::clsToolTip() = default;

clsToolTip::~clsToolTip()
{
    // The container may already have been destroyed along with its owner; the QPointer is then
    // null and Hide does nothing.
    Hide();
}

QString clsToolTip::tipText() const
{
    // A string of blanks counts as missing, just like an unset loader, and leads to the three id
    // lines.
    const QString text = m_loadString ? m_loadString(idWhatsThisMsg).trimmed() : QString();
    if (!text.isEmpty())
        return text;
    return QStringLiteral("What's This? ID = %1\r\nHelp Context ID = %2\r\nAssistant ID = %3")
        .arg(idWhatsThisMsg)
        .arg(idMoreHelpContextID)
        .arg(idAssistantObject);
}

clsToolTip::Layout clsToolTip::layoutFor(const QSizeF &oneLineText, const std::function<double(double)> &wrappedHeight,
                                         const QSizeF &link, float sngParentWidth, float sngParentHeight,
                                         double screenWidth, float xPos, float yPos)
{
    Layout l;
    double width = oneLineText.width();
    double height = oneLineText.height();
    // Narrow parents wrap a little wider than wide ones.
    const double widest = sngParentWidth < screenWidth / 3 ? sngParentWidth / 1.2 : sngParentWidth / 1.3;
    // The callback runs only for text that is too wide, because the one Show passes leaves the
    // label in word wrap.
    if (width > widest) {
        l.wrapped = true;
        width = widest;
        if (wrappedHeight)
            height = wrappedHeight(width);
    }
    // Applied after the wrap limit, so a wide link can push the width past widest again.
    if (width < link.width())
        width = 1.3 * link.width();
    height += 1.5 * link.height();

    l.link = QRectF(width - 0.75 * link.width(), height - 0.1 * link.height(), link.width(), link.height());
    l.background = QRectF(0, 0, width + Margin, height + Margin);
    l.shadow = QRectF(ShadowOffset, ShadowOffset, l.background.width(), l.background.height());
    l.label = QRectF(Margin / 2, Margin / 2, width, height);
    // The box has to include the shadow's offset, since child widgets are clipped to their parent.
    const double boxWidth = l.background.width() + ShadowOffset;
    const double boxHeight = l.background.height() + ShadowOffset;

    // Kept inside the parent; a box larger than the parent keeps its left
    // or top edge at 0.
    double x = xPos, y = yPos;
    // A box 5390 wide in a parent 6000 wide moves from x = 2000 to 610.
    if (x > sngParentWidth - boxWidth)
        x = sngParentWidth - boxWidth;
    if (y > sngParentHeight - boxHeight)
        y = sngParentHeight - boxHeight;
    x = std::max(0.0, x);
    y = std::max(0.0, y);
    l.box = QRectF(x, y, boxWidth, boxHeight);
    return l;
}

void clsToolTip::Show(QLabel *lblToolTip, QLabel *lblMoreHelp, QWidget *shaBackground, QWidget *shaBorder,
                      QWidget *picToolTip, float sngParentWidth, float sngParentHeight)
{
    // A call without a container clears the remembered one, so Hide then has nothing to do.
    m_shownBox = picToolTip;
    const double tpp = twipsPerPixel(picToolTip ? picToolTip : lblToolTip);

    if (lblMoreHelp) {
        const QString caption = m_loadString ? m_loadString(idMoreHelpCaption) : QString();
        // Without a text the link keeps the caption it had.
        if (!caption.isEmpty())
            lblMoreHelp->setText(caption);
        lblMoreHelp->setProperty("Tag", QString::number(idMoreHelpContextID));
        QFont f = lblMoreHelp->font();
        f.setUnderline(true);
        lblMoreHelp->setFont(f);
        // Comes after the new text and the underline, because the link's size is read next and
        // feeds the layout.
        lblMoreHelp->adjustSize();
    }
    const QSizeF link = lblMoreHelp ? QSizeF(lblMoreHelp->width() * tpp, lblMoreHelp->height() * tpp) : QSizeF();

    QSizeF oneLine(0, LabelStartHeight);
    if (lblToolTip) {
        lblToolTip->setTextFormat(Qt::PlainText);
        // An earlier Show may have left wrapping on, and sizeHint would then not give the
        // single-line size.
        lblToolTip->setWordWrap(false);
        // The label breaks lines at line feeds.
        lblToolTip->setText(tipText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        const QSize hint = lblToolTip->sizeHint();
        oneLine = QSizeF(hint.width() * tpp, hint.height() * tpp);
    }
    const auto wrappedHeight = [&](double widthTwips) {
        if (!lblToolTip)
            return oneLine.height();
        // Wrapping stays on after the measurement, so the label is drawn the way it was measured.
        lblToolTip->setWordWrap(true);
        return lblToolTip->heightForWidth(int(std::lround(widthTwips / tpp))) * tpp;
    };

    const QScreen *screen = picToolTip ? picToolTip->screen() : QGuiApplication::primaryScreen();
    const double screenWidth = screen ? screen->geometry().width() * tpp : 0;
    const Layout l = layoutFor(oneLine, wrappedHeight, link, sngParentWidth, sngParentHeight, screenWidth, xPos, yPos);

    if (lblMoreHelp)
        lblMoreHelp->setGeometry(toPixels(l.link, tpp));
    if (shaBackground)
        shaBackground->setGeometry(toPixels(l.background, tpp));
    if (shaBorder)
        shaBorder->setGeometry(toPixels(l.shadow, tpp));
    if (lblToolTip)
        lblToolTip->setGeometry(toPixels(l.label, tpp));
    // The shadow lies lowest, the labels on top.
    if (shaBorder)
        shaBorder->lower();
    if (shaBackground && (lblToolTip || lblMoreHelp))
        shaBackground->stackUnder(lblToolTip ? static_cast<QWidget *>(lblToolTip) : lblMoreHelp);
    if (lblToolTip)
        lblToolTip->raise();
    if (lblMoreHelp)
        lblMoreHelp->raise();
    if (picToolTip) {
        picToolTip->setGeometry(toPixels(l.box, tpp));
        picToolTip->show();
        picToolTip->raise();
    }
}

void clsToolTip::Hide()
{
    if (m_shownBox && m_shownBox->isVisible())
        m_shownBox->hide();
}

clsToolTipBox clsToolTipBox::build(QWidget *owner, QObject *linkWatcher, const QCursor &linkCursor)
{
    clsToolTipBox b;
    b.box = new QWidget(owner);
    b.shadow = new QWidget(b.box);
    b.back = new QWidget(b.box);
    b.text = new QLabel(b.box);
    b.link = new QLabel(b.box);
    b.text->setTextFormat(Qt::PlainText);
    b.link->setTextFormat(Qt::PlainText);
    b.applyColours();
    b.link->setCursor(linkCursor);
    // QLabel has no clicked signal, so the watcher sees the mouse events through this filter.
    if (linkWatcher)
        b.link->installEventFilter(linkWatcher);
    // An explicit hide keeps the box from appearing together with its owner when the owner is
    // shown.
    b.box->hide();
    return b;
}

void clsToolTipBox::applyColours() const
{
    // A plain QWidget child does not paint its Window colour unless this is on.
    for (QWidget *w : {shadow, back})
        w->setAutoFillBackground(true);
    QPalette shadowColours = shadow->palette();
    shadowColours.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    shadow->setPalette(shadowColours);
    QPalette backColours = back->palette();
    backColours.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    back->setPalette(backColours);
    QPalette linkColours = link->palette();
    linkColours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    link->setPalette(linkColours);
}

bool clsToolTipBox::isVisible() const
{
    return box && box->isVisible();
}
