/*
 * Shows a check list as a scrolling sheet with an optional header above it, and turns mouse and
 * keys into edits, menu commands, tips and help signals. The widget owns the papers, bars and tip
 * window, while m_sheet does the drawing, hit testing and editing and m_data holds the options and
 * answers. A company must be set before anything is drawn: layoutControl then measures the sheet,
 * sizes both papers and sets the bars, and scrolled moves the papers. Most option setters store a
 * value and emit propertyChanged without painting, so the host calls Draw or Refresh to see the
 * change. Answers go back into the company when objCompany is read or the dirty flag is cleared.
 */
#include "CheckList.h"

#include "CachedScrollBar.h"
#include "CheckListLoad.h"
#include "CheckListValueDialog.h"
#include "ClassicKeys.h"
#include "Explanation.h"
#include "Localizer.h"
#include "LogoPicture.h"
#include "PainterSurface.h"
#include "RecordingSurface.h"
#include "ScrollSteps.h"
#include "TwipsView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

// A paper of the control: the sheet (Parts 1 to 4) or the header block.
class CheckListPaper : public TwipsView
{
public:
    CheckListPaper(CheckList *owner, bool header, QWidget *parent) : TwipsView(parent), m_owner(owner), m_header(header)
    {
        setMouseTracking(true);
        // The sheet is several screens tall: only the part on screen is
        // painted, and scrolling paints from the kept drawing.
        if (!header)
            setPaintShownPartOnly(true);
    }
    // Draws at once into the kept paper instead of waiting for a paint event. redrawSheet depends
    // on this, as it reads the new sheet height straight after the call.
    void redraw()
    {
        drawPaper(paper());
        paperChanged();
    }

protected:
    void drawPaper(ImageSurface &paper) override
    {
        if (m_header)
            m_owner->drawHeaderOn(paper);
        else
            m_owner->drawSheetOn(paper);
    }

private:
    CheckList *m_owner;
    bool m_header;
};

namespace {

// Colours are held with red in the lowest byte and blue in the third, the reverse of QRgb. So 255
// gives pure red, and 0xFF0000 gives (0, 0, 255), pure blue.
QColor colourOf(qint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

const Localizer &checkListStrings()
{
    // Built on the first call and then shared by every control in the process.
    static const Localizer strings(QStringLiteral(":/checklist/strings.tsv"));
    return strings;
}

} // namespace

CheckList::CheckList(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFocusPolicy(Qt::StrongFocus);

    m_area = new QWidget(this);
    m_header = new CheckListPaper(this, true, m_area);
    m_view = new CheckListPaper(this, false, m_area);
    m_header->installEventFilter(this);
    m_view->installEventFilter(this);
    m_vbar = new CachedScrollBar(Qt::Vertical, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_corner = new QWidget(this);
    m_header->hide();
    m_view->hide();
    m_vbar->hide();
    m_hbar->hide();
    m_corner->hide();
    connect(m_vbar, &QScrollBar::valueChanged, this, &CheckList::scrolled);
    connect(m_hbar, &QScrollBar::valueChanged, this, &CheckList::scrolled);

    // The tip window: a grey shadow and a box with the text and the
    // "More Help..." link.
    m_tipShadow = new QWidget(this);
    m_tipShadow->setAutoFillBackground(true);
    QPalette shadow = m_tipShadow->palette();
    shadow.setColor(QPalette::Window, QColor(192, 192, 192));
    m_tipShadow->setPalette(shadow);
    // The tip widgets are children of the control and not of m_area, so a tip can lie over the
    // scroll bars as well as the papers.
    m_tipBox = new QWidget(this);
    m_tipBox->setObjectName(QStringLiteral("tipBox"));
    m_tipBox->setAutoFillBackground(true);
    QPalette back = m_tipBox->palette();
    back.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    back.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    m_tipBox->setPalette(back);
    m_tipBox->setStyleSheet(QStringLiteral("QWidget#tipBox { border: 1px solid black; }"));
    m_tipText = new QLabel(m_tipBox);
    m_tipText->setTextFormat(Qt::PlainText);
    m_tipText->setFont(QFont(QStringLiteral("Arial"), 8));
    m_tipLink = new QLabel(tr("More Help..."), m_tipBox);
    m_tipLink->setTextFormat(Qt::PlainText);
    QFont linkFont(QStringLiteral("Arial"), 8);
    linkFont.setUnderline(true);
    m_tipLink->setFont(linkFont);
    QPalette link = m_tipLink->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_tipLink->setPalette(link);
    m_tipLink->setCursor(Qt::PointingHandCursor);
    auto *tipLayout = new QVBoxLayout(m_tipBox);
    tipLayout->setContentsMargins(10, 10, 10, 10);
    tipLayout->addWidget(m_tipText);
    tipLayout->addWidget(m_tipLink, 0, Qt::AlignRight);
    for (QWidget *w : {m_tipBox, static_cast<QWidget *>(m_tipText), static_cast<QWidget *>(m_tipLink), m_tipShadow})
        w->installEventFilter(this);
    m_tipShadow->hide();
    m_tipBox->hide();

    // These callbacks link the sheet to this widget: strings come from the resource table, dialogs
    // open over the control, and a redraw request comes back to redrawSheet. They are set before
    // the sheet is first used by LoadAnswerMenuTexts.
    m_sheet.loadString = [](int id) { return checkListStrings().LoadString(id); };
    m_sheet.valueDialog = [this](const QString &caption, const QString &value,
                                 bool number) -> std::optional<QString> {
        CheckListValueDialog dialog(this);
        dialog.setWindowTitle(caption);
        QString typed;
        // A result other than 1 returns no value at all, which keeps an abandoned entry distinct
        // from an empty text that was confirmed.
        if (dialog.enumJudgment(value, number, typed) != 1)
            return std::nullopt;
        return typed;
    };
    m_sheet.explanationDialog = [this](const QString &old) {
        // Closing the window from its frame keeps what was typed, as OK.
        Explanation window(this);
        window.setCloseBox(Explanation::CloseBox::Confirms);
        return window.strExplanation(old, tr("Enter Explanation"));
    };
    m_sheet.redrawSheet = [this] { redrawSheet(); };
    m_sheet.LoadAnswerMenuTexts();
    // The menu is run through a replaceable function, so a caller can choose a command without a
    // real pop-up. It returns the chosen action, or null for no choice.
    m_menuRunner = [](QMenu &menu, const QPoint &globalPos) { return menu.exec(globalPos); };

    // The defaults of a control sited without stored properties.
    ReadProperties(QVariantMap());
}

CheckList::~CheckList() = default;

QWidget *CheckList::sheetView() const { return m_view; }
QWidget *CheckList::headerView() const { return m_header; }

// There are 1440 twips to the inch, so a 96 dpi screen gives 15 twips per pixel.
double CheckList::twipsPerPixel() const { return 1440.0 / m_view->paperSurface().dpiX(); }

// ---------------------------------------------------------------------------
// Company and dirty flag

void CheckList::setObjCompany(const ZRDCompanyPtr &company)
{
    // Loads the sheet's data but neither draws nor changes m_dirty. The host must call Draw, or
    // Refresh when the header has to change too. A null company makes the next of these calls hide
    // the papers and bars.
    m_company = company;
    mdlCheckList::LoadSheet(m_data, company.get());
}

ZRDCompanyPtr CheckList::objCompany()
{
    if (!m_company)
        return nullptr;
    // Reading the company has a side effect: its vntJVNL is replaced by the answers now on the
    // sheet. A later blnDirty compares with this new record, so ask for the dirty state before
    // reading the company.
    m_company->vntJVNL = mdlCheckList::StoreAnswers(m_data);
    return m_company;
}

bool CheckList::blnDirty()
{
    // The flag sticks: once a difference is found, it stays true without comparing again until
    // setBlnDirty(false). Without a company the stored flag is returned as it is.
    if (!m_dirty && m_company)
        m_dirty = mdlCheckList::IsSheetDirty(m_data, m_company->vntJVNL.get());
    return m_dirty;
}

void CheckList::setBlnDirty(bool dirty)
{
    m_dirty = dirty;
    // Clearing the flag alone would not last, because blnDirty would find the same difference
    // again. Storing the answers makes the sheet and the company's record agree.
    if (!dirty && m_company)
        objCompany();
}

// ---------------------------------------------------------------------------
// Layout and drawing

int CheckList::headerHeightPixels() const { return m_data.blnShowHeader ? m_headerPixels.height() : 0; }

void CheckList::layoutControl()
{
    // With no company or hardly any room there is nothing to measure. Dropping m_laidOut makes the
    // drawing and mouse code return early, and makes the next Draw or Refresh try the layout
    // again.
    if (!m_company || width() < 2 || height() < 2) {
        m_laidOut = false;
        m_area->setGeometry(rect());
        m_header->hide();
        m_view->hide();
        m_vbar->hide();
        m_hbar->hide();
        m_corner->hide();
        return;
    }
    HideTipWindow();
    // The bars keep the share of their range they stood at. New ranges and
    // the first bar's placing move the surfaces and record shares of the
    // new ranges on the way, so both are read before anything changes.
    const double vFraction = m_vFraction, hFraction = m_hFraction;
    const double tpp = twipsPerPixel();
    const int barWidth = m_vbar->sizeHint().width();
    const float factor = m_data.sngFontFactor;
    // Only a factor above 1 enlarges the paper and brings in the horizontal bar. A factor of 0.5
    // leaves the paper at the width of the control.
    const bool sideways = factor > 1;
    const int barHeight = sideways ? m_hbar->sizeHint().height() : 0;
    const int viewWidth = std::max(1, width() - barWidth);
    const int viewHeight = std::max(1, height() - barHeight);
    // The paper takes the width left by the vertical bar less 90 twips, and the header about a
    // sixth of the height. For a 600 by 480 control at 96 dpi with a 16 pixel bar, W is 9000 - 240
    // - 90 = 8670 twips, or 578 pixels, and H is 7200 / 6 - 50 = 1150 twips, or 77 pixels. A
    // factor of 2 gives 1156 by 153.
    double W = width() * tpp - barWidth * tpp - 90;
    double H = height() * tpp / 6 - 50;
    if (sideways) {
        W *= factor;
        H *= factor;
    }
    m_headerPixels = QSize(std::max(1, int(std::lround(W / tpp))), std::max(1, int(std::lround(H / tpp))));
    m_area->setGeometry(0, 0, viewWidth, viewHeight);

    const QScreen *screen = QGuiApplication::primaryScreen();
    m_sheet.screenWidthTwips = screen ? float(screen->geometry().width() * tpp) : 0.0f;
    // Part 4 ends the sheet two lines below its last answer: a measuring
    // pass finds where, so that the paper is made and drawn once.
    const double dpi = m_view->paperSurface().dpiX();
    RecordingSurface measure(QSizeF(m_headerPixels.width(), 1), dpi, false);
    const float rows = m_sheet.SetSheetMetrics(measure, float(width() * tpp), float(height() * tpp));
    Q_UNUSED(rows);
    measure.Scale(0, 0, 7.6, tpp); // y in twips over the one pixel it has
    // Set before the papers get their sizes, because drawHeaderOn and drawSheetOn leave the paper
    // blank while the flag is false.
    m_laidOut = true;
    m_sheet.DrawSheet(measure, false);
    m_header->setGeometry(0, 0, m_headerPixels.width(), m_headerPixels.height());
    m_header->setFixedPaperSize(m_headerPixels);
    // The measuring pass above has just set sngSheetHeight, so this line must follow it. The
    // height is rounded to whole pixels, and m_sheetHeightTwips is taken from the rounded value to
    // agree with the real paper.
    m_sheetPixels = QSize(m_headerPixels.width(), std::max(1, int(std::lround(m_sheet.sngSheetHeight / tpp))));
    m_view->setFixedPaperSize(m_sheetPixels);
    m_sheetHeightTwips = m_sheetPixels.height() * tpp;
    m_header->setVisible(m_data.blnShowHeader);
    m_view->show();

    m_vbar->setGeometry(viewWidth, 0, barWidth, viewHeight);
    // Header and sheet scroll as one column, so the range is their joint height less the part in
    // view. A 2000 pixel sheet under a 77 pixel header in a 480 pixel view gives a maximum of
    // 1597, with steps of 160 and 320. If everything fits, the range is 0.
    m_vbar->setRange(0, std::max(0, m_sheetPixels.height() + headerHeightPixels() - viewHeight));
    const int vStep = int(std::lround(m_vbar->maximum() / 10.0));
    ScrollSteps::apply(*m_vbar, vStep, 2 * vStep, viewHeight);
    m_vbar->show();
    m_vbar->raise();
    m_hbar->setVisible(sideways);
    m_corner->setVisible(sideways);
    if (sideways) {
        m_hbar->setGeometry(0, viewHeight, viewWidth, barHeight);
        m_corner->setGeometry(viewWidth, viewHeight, barWidth, barHeight);
        m_hbar->setRange(0, std::max(0, m_sheetPixels.width() - viewWidth));
        const int hStep = int(std::lround(m_hbar->maximum() / 10.0));
        ScrollSteps::apply(*m_hbar, hStep, 2 * hStep, viewWidth);
        setBar(m_hbar, int(std::lround(hFraction * m_hbar->maximum())));
    } else {
        setBar(m_hbar, 0);
    }
    // The saved share is applied to the new range: a bar that stood at 400 of 800 goes to 600 when
    // the maximum becomes 1200.
    setBar(m_vbar, int(std::lround(vFraction * m_vbar->maximum())));
}

void CheckList::drawHeaderOn(ImageSurface &paper)
{
    paper.ScaleTwips();
    paper.setBackColor(0xFFFFFF);
    paper.Cls();
    if (!m_company || !m_laidOut)
        return;
    // The logo is a tenth of the paper wide and two thirds of it high, set in by a quarter of its
    // own size. On a paper 1155 twips high it is 770 high and runs from 192.5 to 962.5. The header
    // text is given this width whether or not a logo is loaded.
    const double lw = paper.ScaleWidth() / 10, lh = paper.ScaleHeight() / 1.5;
    m_sheet.DrawSheetHeader(paper, false, float(lw));
    if (!m_logo.isNull())
        paper.PaintPicture(m_logo, lw / 4, lh / 4, lw, lh);
}

void CheckList::drawSheetOn(ImageSurface &paper)
{
    paper.ScaleTwips();
    paper.setBackColor(0xFFFFFF);
    paper.Cls();
    if (!m_company || !m_laidOut)
        return;
    // Across, the sheet is 7.6 units wide whatever its pixel width; down, it is measured in twips.
    // Hit tests and mark rectangles use the same units, so this scale has to match the one of the
    // measuring pass in layoutControl.
    paper.Scale(0, 0, 7.6, paper.deviceSize().height() * twipsPerPixel());
    m_sheet.DrawSheet(paper, false);
    applyMark();
}

void CheckList::applyMark()
{
    // The old box is taken off both papers first, since the mark may have moved from one to the
    // other. An index of -1 means that the paper holds no mark.
    if (m_sheetMarkItem >= 0)
        m_view->overlay().remove(m_sheetMarkItem);
    if (m_headerMarkItem >= 0)
        m_header->overlay().remove(m_headerMarkItem);
    m_sheetMarkItem = m_headerMarkItem = -1;
    const MarkPlacement &mark = m_sheet.mark;
    if (!mark.visible)
        return;
    OverlayItem box;
    box.kind = OverlayItem::Kind::Box;
    box.p1 = mark.rect.topLeft();
    box.p2 = mark.rect.bottomRight();
    box.color = colourOf(mark.color);
    box.penWidth = mark.width;
    if (mark.onHeader) {
        m_headerMarkItem = m_header->overlay().add(box);
        // The header is told of the change here because the click, menu and redraw paths follow up
        // with paperChanged on the sheet alone.
        m_header->overlayChanged();
    } else {
        m_sheetMarkItem = m_view->overlay().add(box);
    }
}

void CheckList::redrawSheet()
{
    if (!m_company || !m_laidOut) {
        layoutControl();
        return;
    }
    // Drawing can change the sheet's height, for instance after an edit. A new layout is made only
    // if the height no longer fits the paper in whole pixels and this very redraw changed it, so a
    // height that stays the same cannot cause a layout on every redraw.
    const float before = m_sheet.sngSheetHeight;
    m_view->redraw();
    if (std::lround(m_sheet.sngSheetHeight / twipsPerPixel()) != m_sheetPixels.height()
        && m_sheet.sngSheetHeight != before)
        layoutControl();
}

void CheckList::Draw()
{
    if (!m_company || !m_laidOut) {
        layoutControl();
        return;
    }
    redrawSheet();
}

void CheckList::Refresh()
{
    if (!m_company || !m_laidOut) {
        layoutControl();
        return;
    }
    // Draw repaints the sheet alone, so a new logo or other header change needs this method.
    // Drawing the header does not place the mark as drawing the sheet does, hence the applyMark
    // that follows.
    m_header->redraw();
    applyMark();
    Draw();
}

void CheckList::setBar(QScrollBar *bar, int value)
{
    bar->setValue(value);
    // The surfaces move even when the value stays (a new range).
    scrolled();
}

void CheckList::scrolled()
{
    // The header widget itself slides up, while the sheet widget grows into the freed space and
    // scrolls inside itself only once the header is gone. With a 77 pixel header, a value of 50
    // puts the header at -50 and the sheet at 27 with offset 0; a value of 100 puts the sheet at 0
    // with offset 23.
    const int v = m_vbar->value();
    const int h = m_hbar->isVisible() ? m_hbar->value() : 0;
    const QSize area = m_area->size();
    if (m_data.blnShowHeader) {
        m_header->setGeometry(-h, -v, m_headerPixels.width(), m_headerPixels.height());
        const int top = std::max(0, m_headerPixels.height() - v);
        m_view->setGeometry(0, top, area.width(), std::max(1, area.height() - top));
        m_view->setScrollOffset(QPoint(h, std::max(0, v - m_headerPixels.height())));
    } else {
        m_view->setGeometry(0, 0, area.width(), area.height());
        m_view->setScrollOffset(QPoint(h, v));
    }
    // The positions are kept as shares of the range, so that layoutControl can restore them after
    // the range changes. An empty range counts as 0, which also avoids a division by zero.
    m_vFraction = m_vbar->maximum() > 0 ? double(v) / m_vbar->maximum() : 0.0;
    m_hFraction = m_hbar->maximum() > 0 ? double(m_hbar->value()) / m_hbar->maximum() : 0.0;
}

void CheckList::ScrollToMarkSection()
{
    const int s = m_data.enumMarkSection;
    // Section 0 stands for the header, so it is switched on if hidden. A negative section, or a
    // sheet not yet laid out, just goes to the top.
    if (s <= 0 || !m_laidOut) {
        setBar(m_vbar, 0);
        if (s == 0 && !m_data.blnShowHeader)
            setShowHeader(true);
        return;
    }
    const double tpp = twipsPerPixel();
    const Point extent = m_sheet.MarkExtent(s);
    double bottom = extent.X + extent.Y;
    // Sections 1 and 2 scroll to the top of Part 1, 3 to 6 to Part 2, 7 to 9 to Part 3, and 10 to
    // Part 4, so that the part's heading comes into view with the section.
    double t = s <= 2 ? m_data.sngPart1Top : s <= 6 ? m_data.sngPart2Top : s <= 9 ? m_data.sngPart3Top
                                                                                    : m_data.sngPart4top;
    const double header = m_data.blnShowHeader ? m_headerPixels.height() * tpp : 0.0;
    t += header;
    bottom += header;
    const double controlHeight = m_area->height() * tpp;
    // If the part's top and the section's end do not fit together, the end wins. With a top of
    // 3000, an end of 12000 and 7200 twips in view, t becomes 4800.
    if (bottom - t > controlHeight)
        t = bottom - controlHeight;
    if (m_sheetHeightTwips - t < controlHeight)
        t = m_sheetHeightTwips + header - controlHeight;
    const int value = std::clamp(int(std::lround(t / tpp)), m_vbar->minimum(), m_vbar->maximum());
    setBar(m_vbar, value);
}

void CheckList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControl();
}

// ---------------------------------------------------------------------------
// Keys and mouse

QPointF CheckList::sheetPoint(const QPoint &viewPos) const { return m_view->toUser(QPointF(viewPos)); }

// Turns sheet units into pixels of the sheet widget, by way of the whole paper less the part
// scrolled away. The result can lie outside the widget when the point is not in view.
QPoint CheckList::viewPos(float x, float y) const
{
    const QPointF device = m_view->paperSurface().toDevice(x, y);
    return (device - QPointF(m_view->scrollOffset())).toPoint();
}

void CheckList::UserControl_KeyDown(int keyCode, int)
{
    HideTipWindow();
    if (keyCode == ClassicKeys::KeyF1)
        emit MoreHelp(1999);
    else
        ClassicKeys::scrollSheet(*m_vbar, keyCode);
}

void CheckList::keyPressEvent(QKeyEvent *event)
{
    const int code = ClassicKeys::sheetKeyCode(event->key());
    // A key the sheet has no use for goes on to the base class, so that parent widgets can still
    // act on it. The tip closes in either case.
    if (code == 0) {
        HideTipWindow();
        QWidget::keyPressEvent(event);
        return;
    }
    UserControl_KeyDown(code, ClassicKeys::vbShift(event->modifiers()));
}

void CheckList::wheelEvent(QWheelEvent *event)
{
    // The wheel acts as the Down (40) and Up (38) arrow keys, so one event is one key step however
    // large its delta.
    UserControl_KeyDown(event->angleDelta().y() < 0 ? 40 : 38, 0);
    event->accept();
}

void CheckList::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Focus that moves into the tip box leaves the tip open; focus going anywhere else, or
    // nowhere, closes it.
    if (!m_tipBox->isAncestorOf(QApplication::focusWidget()))
        HideTipWindow();
}

bool CheckList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view || watched == m_header) {
        const bool onHeader = watched == m_header;
        switch (event->type()) {
        case QEvent::MouseMove: sheetMouseMove(static_cast<QMouseEvent *>(event), onHeader); break;
        // Presses are consumed here, while moves are handled and then passed on to the paper.
        case QEvent::MouseButtonPress: sheetMousePress(static_cast<QMouseEvent *>(event), onHeader); return true;
        default: break;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress
        && (watched == m_tipBox || watched == m_tipText || watched == m_tipLink || watched == m_tipShadow)) {
        HideTipWindow();
        // The help number is the item's own number plus 1000: item 12 asks for topic 1012.
        // m_tipObject was stored when the tip was opened, so moving the mouse over other items
        // since then does not change the topic.
        if (watched == m_tipLink)
            emit MoreHelp(m_tipObject + 1000);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CheckList::sheetMouseMove(QMouseEvent *event, bool onHeader)
{
    if (!m_company || !m_laidOut)
        return;
    CheckListPaper *paper = onHeader ? m_header : m_view;
    const QPointF p = paper->toUser(event->position());
    switch (m_sheet.HitTestItem(float(p.x()), float(p.y()), onHeader)) {
    case CheckListPointer::OpensOrSteps: paper->setCursor(Qt::PointingHandCursor); break;
    case CheckListPointer::Ticks: paper->setCursor(Qt::CrossCursor); break;
    case CheckListPointer::Picks: paper->setCursor(Qt::UpArrowCursor); break;
    default: paper->unsetCursor(); break;
    }
    if (!onHeader) {
        // The signal reports pixels from the area's corner, not from the sheet's. With the sheet
        // starting at 27 below a header, a pointer 10 pixels into it is reported at 37.
        const QPointF at = event->position() + QPointF(m_view->pos());
        emit MouseMove(ClassicKeys::vbButton(event->buttons()), ClassicKeys::vbShift(event->modifiers()), float(at.x()),
                       float(at.y()));
    }
}

void CheckList::sheetMousePress(QMouseEvent *event, bool onHeader)
{
    HideTipWindow();
    setFocus(Qt::MouseFocusReason);
    if (!m_company || !m_laidOut)
        return;
    // The item under the press is the current one, also when no move came
    // before it.
    CheckListPaper *paper = onHeader ? m_header : m_view;
    const QPointF p = paper->toUser(event->position());
    m_sheet.HitTestItem(float(p.x()), float(p.y()), onHeader);
    if (event->button() == Qt::RightButton) {
        const int item = m_sheet.objCurrentItem.enumObject;
        qint32 colour = 0;
        const bool circled = m_sheet.FindCircle(item, colour);
        m_sheet.BuildPopupMenu(m_menu, item, circled);
        QMenu menu(this);
        mdlMenu::fillMenu(&menu, m_menu);
        m_menuFlag = true;
        QAction *chosen = m_menuRunner ? m_menuRunner(menu, event->globalPosition().toPoint()) : nullptr;
        // The click that closes a menu without a choice never reaches the
        // sheet here, so the flag goes with the menu.
        m_menuFlag = false;
        // The action belongs to the local menu, so its command is read and run before the menu
        // goes out of scope.
        if (chosen && chosen->data().isValid())
            RunMenuCommand(chosen->data().toInt());
    } else if (event->button() == Qt::LeftButton) {
        if (m_menuFlag) {
            m_menuFlag = false;
            return;
        }
        // The edit is drawn straight onto the kept sheet paper, even for a press on the header. A
        // true result calls for the mark to be placed again, and paperChanged then brings the new
        // drawing to the screen.
        if (m_sheet.ClickItem(m_view->paper()))
            applyMark();
        m_view->paperChanged();
    }
}

void CheckList::RunMenuCommand(int tag)
{
    m_menuFlag = false;
    // The command applies to the item found by the last hit test, which for a menu is the one
    // under the right click. Tag 0 opens the tip, tag 21 hands the item to the host through
    // Assistant, a separator does nothing, and other tags are edits made by the sheet.
    const CheckListObject &item = m_sheet.objCurrentItem;
    if (tag == 0) {
        m_tipObject = item.enumObject;
        ShowTipWindow(m_sheet.strWhatThis(item.enumObject), item.objLocation.X, item.objLocation.Y);
        return;
    }
    if (tag == 21) {
        qint32 colour = 0;
        const bool on = m_sheet.FindCircle(item.enumObject, colour);
        emit Assistant(item.enumObject, on, colour, item.vntValue);
        return;
    }
    if (tag == mdlMenu::PopupSeparatorCode)
        return;
    if (m_sheet.ApplyMenuCommand(m_view->paper(), tag))
        applyMark();
    m_view->paperChanged();
}

// ---------------------------------------------------------------------------
// Tip window

void CheckList::ShowTipWindow(const QString &text, float x, float y)
{
    if (text.isEmpty())
        return;
    const double dpi = m_view->paperSurface().dpiX();
    const int gap = std::max(1, int(std::lround(90 * dpi / 1440)));
    m_tipText->setText(text);
    // The wrapping and fixed width left by an earlier tip are undone first; otherwise the size
    // hint below would measure the new text inside the old limits.
    m_tipText->setWordWrap(false);
    m_tipText->setMinimumWidth(0);
    m_tipText->setMaximumWidth(QWIDGETSIZE_MAX);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1920;
    // A control narrower than a third of the screen may use a larger share of its width. On a 1920
    // pixel screen with a 16 pixel bar, a 600 pixel control allows 500 - 16 = 484 pixels of text,
    // and an 800 pixel one 615 - 16 = 599. The floor of 80 keeps text readable in a tiny control.
    const double r = width() < screenWidth / 3 ? 1.2 : 1.3;
    const int widest = std::max(80, int(width() / r) - m_vbar->width());
    if (m_tipText->sizeHint().width() > widest) {
        m_tipText->setWordWrap(true);
        m_tipText->setFixedWidth(widest);
    } else {
        m_tipText->setMinimumWidth(std::max(m_tipText->sizeHint().width(), int(1.5 * m_tipLink->sizeHint().width())));
    }
    m_tipBox->adjustSize();
    const QSize box = m_tipBox->size();
    // The box's lower right corner sits on the item's point; pushed inside
    // the control at its top and left.
    QPoint at;
    // The header scrolls by moving its widget, so its position already accounts for the scrolling.
    // The sheet scrolls inside its widget, so viewPos has to take the offset away.
    if (m_sheet.objCurrentItem.enumObject == cloHeader)
        at = m_header->paperSurface().toDevice(x, y).toPoint() + m_header->pos();
    else
        at = viewPos(x, y) + m_view->pos();
    // Room is left for the shadow at the right and bottom. With a width of 400, a box of 250 and a
    // gap of 6, the left edge stays between 0 and 144. The inner max keeps the upper limit from
    // falling below 0, as std::clamp requires, when the box is larger than the control.
    const int a = std::clamp(at.x() - box.width(), 0, std::max(0, width() - box.width() - gap));
    const int b = std::clamp(at.y() - box.height(), 0, std::max(0, height() - box.height() - gap));
    m_tipShadow->setGeometry(a + gap, b + gap, box.width(), box.height());
    m_tipBox->move(a, b);
    m_tipShadow->show();
    m_tipShadow->raise();
    m_tipBox->show();
    m_tipBox->raise();
}

void CheckList::HideTipWindow()
{
    m_tipShadow->hide();
    m_tipBox->hide();
}

bool CheckList::tipVisible() const { return m_tipBox->isVisible(); }
QString CheckList::tipText() const { return m_tipText->text(); }

// ---------------------------------------------------------------------------
// Published methods

void CheckList::Clear()
{
    // Resets the view, not the content: the company, its answers and the marked section stay, and
    // nothing is redrawn here.
    m_vFraction = m_hFraction = 0;
    setBar(m_vbar, 0);
    setBar(m_hbar, 0);
    m_data.enumGraySection = -1;
    m_sheet.ClearCircles();
}

void CheckList::CircleOn(int enumObject, qint32 enumColor, float sngWidth)
{
    m_sheet.SetCircle(enumObject, enumColor, sngWidth);
}

void CheckList::CircleOff(int enumObject) { m_sheet.RemoveCircle(enumObject); }

bool CheckList::PrintReport(QPrinter &printer)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    bool printed = false;
    {
        PrinterSurface paper(printer);
        // A printer that cannot be opened skips all drawing and returns false. Otherwise the
        // result is that of finish. The block closes the print surface before the screen is drawn
        // again.
        if (paper.isActive()) {
            m_sheet.SetupPrintPage(paper, true);
            m_sheet.DrawSheetHeader(paper, true, 0);
            m_sheet.DrawSheet(paper, true);
            printed = paper.finish();
        }
    }
    // The printed pass overwrote the drawing state: a screen pass rebuilds
    // the areas, extents and mark.
    if (m_laidOut)
        m_view->redraw();
    return printed;
}

// ---------------------------------------------------------------------------
// Options

void CheckList::setMarkSection(int section)
{
    // Sections can be marked in any mode but 1, where the call is ignored without a signal.
    if (m_userMode == 1)
        return;
    section = std::clamp(section, -1, 10);
    m_data.enumMarkSection = section;
    if (section != -1)
        ScrollToMarkSection();
    // The grey limit only rises here: marking 3, then 5, then 2 leaves it at 5. Clear takes it
    // back to -1, as does changing to a mode other than 0.
    if (m_data.enumGraySection < section)
        m_data.enumGraySection = section;
    if (m_laidOut)
        m_view->redraw();
    emit propertyChanged(QStringLiteral("MarkSection"));
}

void CheckList::setMarkColor(qint32 color)
{
    m_data.lngMarkColor = color;
    emit propertyChanged(QStringLiteral("MarkColor"));
}

void CheckList::setMarkWidth(float width)
{
    m_data.sngMarkWidth = width;
    emit propertyChanged(QStringLiteral("MarkWidth"));
}

void CheckList::setFontFactor(float factor)
{
    // NaN, infinity, zero and negative factors become 1, so the layout never multiplies by them.
    // The new factor changes the paper's size at the next layoutControl, not at once.
    m_data.sngFontFactor = std::isfinite(factor) && factor > 0 ? factor : 1.0f;
    emit propertyChanged(QStringLiteral("FontFactor"));
}

void CheckList::setStrikeColor(qint32 color)
{
    m_data.lngStrikeColor = color;
    emit propertyChanged(QStringLiteral("StrikeColor"));
}

void CheckList::setDataColor(qint32 color)
{
    m_data.lngDataColor = color;
    emit propertyChanged(QStringLiteral("DataColor"));
}

void CheckList::setForeColor(qint32 color)
{
    m_data.lngForeColor = color;
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void CheckList::setUserMode(int mode)
{
    if (mode == m_userMode)
        return;
    // The mode is stored before the setters below run, because they consult it: in mode 0 they
    // force circles on, fraction prices off and the simple average, whatever is passed.
    m_userMode = mode;
    if (mode != 0) {
        m_data.enumMarkSection = -1;
        m_data.enumGraySection = -1;
    } else {
        setShowCircles(true);
        setFractionPrice(false);
        setAverageMethod(avgSimple);
        m_data.enumMarkSection = -1;
        ScrollToMarkSection();
    }
    m_data.blnShowPriceFormat = mode != 0;
    emit propertyChanged(QStringLiteral("UserMode"));
}

void CheckList::setShowCircles(bool show)
{
    m_data.blnShowCircles = m_userMode == 0 ? true : show;
    emit propertyChanged(QStringLiteral("ShowCircles"));
}

void CheckList::setFractionPrice(bool fraction)
{
    m_data.blnFractionPrice = m_userMode == 0 ? false : fraction;
    emit propertyChanged(QStringLiteral("FractionPrice"));
}

void CheckList::setAverageMethod(int method)
{
    // The weighted average needs both a mode other than 0 and that exact value; unknown numbers
    // fall back to the simple average.
    m_data.enumAverageMethod = m_userMode == 0 || method != avgWeighted ? avgSimple : avgWeighted;
    emit propertyChanged(QStringLiteral("AverageMethod"));
}

void CheckList::setShowHighLight(bool show)
{
    m_data.blnShowHighlight = show;
    emit propertyChanged(QStringLiteral("ShowHighLight"));
}

void CheckList::setShowHeader(bool show)
{
    if (show == m_data.blnShowHeader)
        return;
    m_data.blnShowHeader = show;
    layoutControl();
    emit propertyChanged(QStringLiteral("ShowHeader"));
}

void CheckList::setStrLogo(const QString &path)
{
    const QImage picture = LogoPicture::read(path);
    // A picture that cannot be read leaves the earlier logo in place. The new one shows when the
    // header is next drawn, and printing has a logo of its own in m_data.
    if (!picture.isNull())
        m_logo = picture;
}

void CheckList::setStrPrintLogo(const QString &path)
{
    const QImage picture = LogoPicture::read(path);
    if (!picture.isNull())
        m_data.objLogo = picture;
}

void CheckList::ReadProperties(const QVariantMap &bag)
{
    const auto value = [&bag](const char *name, const QVariant &fallback) {
        const auto it = bag.constFind(QString::fromLatin1(name));
        return it != bag.constEnd() && it->isValid() ? *it : fallback;
    };
    // Reading the bag is the control's start: it begins in beginner mode
    // and reads the mode last, so the beginner rules apply to the saved
    // choices before it (a saved True FractionPrice reads back False).
    m_userMode = 0;
    // Set directly because setUserMode returns early when the saved mode is 0, the mode already in
    // force, and so would not set it.
    m_data.blnShowPriceFormat = false;
    setMarkColor(value("MarkColor", 255).toInt());
    setMarkWidth(value("MarkWidth", 2.0f).toFloat());
    setFontFactor(value("FontFactor", 1.0f).toFloat());
    setStrikeColor(value("StrikeColor", 255).toInt());
    setDataColor(value("DataColor", 0xFF0000).toInt());
    setForeColor(value("ForeColor", 0).toInt());
    setFractionPrice(value("FractionPrice", false).toBool());
    setShowHeader(value("ShowHeader", false).toBool());
    setShowHighLight(value("ShowHighLight", true).toBool());
    setAverageMethod(value("AverageMethod", 0).toInt());
    setShowCircles(value("ShowCircles", true).toBool());
    setUserMode(value("UserMode", 1).toInt());
}

QVariantMap CheckList::WriteProperties() const
{
    // A value equal to its default is not stored.
    QVariantMap bag;
    const auto put = [&bag](const char *name, const QVariant &value, const QVariant &fallback) {
        // The fallbacks must equal those in ReadProperties. A MarkColor of 255 is left out of the
        // bag, so a different default there would bring back another colour. The marked section
        // and the logos are not stored.
        if (value != fallback)
            bag.insert(QString::fromLatin1(name), value);
    };
    put("UserMode", m_userMode, 1);
    put("MarkColor", m_data.lngMarkColor, 255);
    put("MarkWidth", m_data.sngMarkWidth, 2.0f);
    put("FontFactor", m_data.sngFontFactor, 1.0f);
    put("StrikeColor", m_data.lngStrikeColor, 255);
    put("DataColor", m_data.lngDataColor, 0xFF0000);
    put("ForeColor", m_data.lngForeColor, 0);
    put("FractionPrice", m_data.blnFractionPrice, false);
    put("AverageMethod", m_data.enumAverageMethod, 0);
    put("ShowHeader", m_data.blnShowHeader, false);
    put("ShowHighLight", m_data.blnShowHighlight, true);
    put("ShowCircles", m_data.blnShowCircles, true);
    return bag;
}
