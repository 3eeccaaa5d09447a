/*
 * Finds the help text and anchor point for a data-entry field or tab and shows them in a pop-up
 * box with a shadow and a help link. The table gives each field's help number, which
 * LocateFieldTip and LocateTabTip turn into a text and a position. ShowTipBox then measures,
 * places and shows the box, leaving the calculation to two free functions that touch no widget. It
 * also stores the object number and the layout, which the mouse filter and the painting read
 * later, so it has to run before either has anything useful to work with.
 */
#include "FieldTips.h"

#include "DataEntryLocalizer.h"
#include "SafeDivide.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTabBar>

#include <array>
#include <cmath>

namespace zrdde {

namespace {

using A = TipAnchor;

// Every field and tab by its DataEntryObject value.
constexpr std::array<DataEntryFieldInfo, 70> FieldTable{{
    {0, "doName", "txtName", 101, A::Plain, true},
    {1, "doSymbol", "txtSymbol", 102, A::Plain, true},
    {2, "doExchange", "", 0, A::None, false},
    {3, "doIndustry", "", 0, A::None, false},
    {4, "doTotalCap", "txtTotalCap", 577, A::Plain, true},
    {5, "doSource", "", 0, A::None, false},
    {6, "doLastStudied", "txtLastUpdate", 103, A::Plain, true},
    {7, "doUpdatedBy", "txtPreparer", 104, A::Plain, false},
    {8, "doCurrentPrice", "txtCurrentPrice", 105, A::Plain, true},
    {9, "do52WHigh", "txt52WHigh", 106, A::Plain, true},
    {10, "do52WLow", "txt52WLow", 107, A::Plain, true},
    {11, "doPriceUpdatedDate", "txtPriceUpdate", 108, A::Plain, true},
    {12, "doLast4QEPS", "txtLast4QEPS", 578, A::Plain, true},
    {13, "doACEEPSProj", "txtEPSProj", 110, A::Plain, true},
    {14, "doTotalDebt", "txtTotalDebt", 111, A::Plain, true},
    {15, "doInsiderHolding", "txtInsiderHolding", 112, A::Plain, true},
    {16, "doInstitutional", "txtInstitutional", 113, A::Plain, true},
    {17, "doPrefShares", "txtPreferredShares", 114, A::Plain, true},
    {18, "doCommShares", "txtCommonShares", 115, A::Plain, true},
    {19, "doDilutedShares", "txtDilutedShares", 116, A::Plain, true},
    {20, "doLastFY", "txtLastFY", 117, A::Plain, true},
    {21, "doLastFYDate", "txtDateofLastFY", 118, A::Plain, true},
    {22, "doYRevenue", "txtSales", 119, A::YearlyGrid, true},
    {23, "doYPTI", "txtYOption", 120, A::YearlyGrid, true},
    {24, "doYTaxRate", "txtYOption", 121, A::YearlyGrid, true},
    {25, "doYNetInc", "txtYNetInc", 122, A::YearlyGrid, true},
    {26, "doYCommEq", "txtYOption2", 123, A::YearlyGrid, true},
    {27, "doYBookVal", "txtYOption2", 124, A::YearlyGrid, true},
    {28, "doYEPS", "txtYEPS", 125, A::YearlyGrid, true},
    {29, "doYDividend", "txtDiv", 126, A::YearlyGrid, true},
    {30, "doYHigh", "txtHigh", 127, A::YearlyGrid, true},
    {31, "doYLow", "txtLow", 128, A::YearlyGrid, true},
    {32, "doYCSO", "txtCSO", 129, A::YearlyGrid, true},
    {33, "doLastQDate", "txtLastQDate", 130, A::Plain, true},
    {34, "doQRevenue", "txtRevenue", 131, A::QuarterlyGrid, true},
    {35, "doQEPS", "txtEPS", 132, A::QuarterlyGrid, true},
    {36, "doQPTI", "txtQOption", 133, A::QuarterlyGrid, true},
    {37, "doQTaxRate", "txtQOption", 134, A::QuarterlyGrid, true},
    {38, "doQNetInc", "txtNetInc", 135, A::QuarterlyGrid, true},
    {39, "doAddress1", "txtAddress1", 136, A::Plain, true},
    {40, "doAddress2", "txtAddress2", 137, A::Plain, true},
    {41, "doCity", "txtCity", 138, A::Plain, true},
    {42, "doState", "txtState", 139, A::Plain, true},
    {43, "doZip", "txtZip", 140, A::Plain, true},
    {44, "doCountry", "txtCountry", 141, A::Plain, true},
    {45, "doInternetURL", "txtInternet", 142, A::Plain, true},
    {46, "doContactPerson", "txtContactPerson", 143, A::Plain, true},
    {47, "doTel", "txtTel", 144, A::Plain, true},
    {48, "doVLTimelines", "txtVLTimelines", 145, A::Plain, true},
    {49, "doVLSafety", "txtVLSafety", 146, A::Plain, true},
    {50, "doReportingPeriod", "", 0, A::None, false},
    {51, "doNotes", "txtNotes", 147, A::Plain, true},
    {52, "doPrefDiv", "txtPrefDiv", 148, A::Plain, true},
    {53, "doCommDiv", "txtCommDiv", 149, A::Plain, true},
    {54, "doEstTaxRate", "txtTaxRate", 150, A::Plain, true},
    {55, "doUnit", "optCurrency", 151, A::OptionGroup, true},
    {56, "doPTI_TaxRate", "optPTI", 152, A::OptionGroup, true},
    {57, "doCommEq_BookVal", "optCommEq", 153, A::OptionGroup, true},
    {58, "doLockInfo", "chkLockInfo", 155, A::Plain, true},
    {59, "doDisplayOption", "optDisplay", 154, A::OptionGroup, true},
    {60, "doYearLabel", "lblYear", 156, A::Plain, true},
    {61, "doQuarterLabel", "lblQLabel", 157, A::QuarterlyGrid, true},
    {62, "doPercentDilution", "", 0, A::None, false},
    {63, "doPercentTotalCap", "", 0, A::None, false},
    {64, "doTabCompany", "tbsDataEntry", 158, A::Tab, true},
    {65, "doTabYearly", "tbsDataEntry", 159, A::Tab, true},
    {66, "doTabQuarterly", "tbsDataEntry", 160, A::Tab, true},
    {67, "doTabOther", "tbsDataEntry", 161, A::Tab, true},
    {68, "doTabOptions", "tbsDataEntry", 162, A::Tab, true},
    {69, "doDateOfSource", "txtDateOfSource", 163, A::Plain, true},
}};

// Lengths of the box in pixels (at 15 twips a pixel).
constexpr int Margin = 20;       // around the help text, twice
constexpr int ShadowOffset = 6;  // the shadow below and right of the box
constexpr int AnchorNudge = 4;   // the box's corner right of the field's corner

// Goes through global coordinates because a field may sit several parents below the control, where
// pos() counts from its direct parent only. Without a control, pos() is all there is.
QPoint offsetInControl(const QWidget *widget, const QWidget *control)
{
    if (!widget)
        return QPoint();
    if (!control)
        return widget->pos();
    return widget->mapToGlobal(QPoint(0, 0)) - control->mapToGlobal(QPoint(0, 0));
}

} // namespace

// The lookup is by position, so an entry's place in the table must equal its own value, and an
// entry inserted in the middle would shift the ones after it. The pointer refers to constant
// static data and is never to be deleted; values outside 0 to 69 give null.
const DataEntryFieldInfo *DataEntryField(int value)
{
    if (value < 0 || value >= int(FieldTable.size()))
        return nullptr;
    return &FieldTable[size_t(value)];
}

// 0 stands both for a value outside the table and for an entry without help, such as 2, so callers
// need one test only.
int FieldHelpId(int value)
{
    const DataEntryFieldInfo *info = DataEntryField(value);
    return info ? info->helpId : 0;
}

TipLocation LocateFieldTip(const DataEntryLocalizer *strings, int currentObject, const QWidget *field,
                           const QWidget *control)
{
    TipLocation tip;
    const int id = FieldHelpId(currentObject);
    if (!strings || !field || id == 0)
        return tip;
    // LoadString, not text(): a missing number then yields an empty text, which ShowTipBox
    // ignores, instead of a box reading "Resource ID: n".
    tip.text = strings->LoadString(id);
    tip.anchor = offsetInControl(field, control);
    return tip;
}

TipLocation LocateTabTip(const DataEntryLocalizer *strings, int currentObject, const QTabBar *tabStrip,
                         const QWidget *control, int pagesTop)
{
    TipLocation tip;
    // The tab entries run from 64 to 68 in the order of the tabs, so 66 means tab index 2.
    // Reordering the tabs or these values breaks the match.
    const int k = currentObject - 64;
    if (!strings || !tabStrip || k < 0 || k > 4 || k >= tabStrip->count())
        return tip;
    tip.text = strings->LoadString(FieldHelpId(currentObject));
    // The right edge of the tab.
    const QPoint stripOrigin = offsetInControl(tabStrip, control);
    // tabRect counts from the strip, so the strip's own offset is added. QRect::right() is the
    // last pixel inside: a tab at 100 with width 80 gives 179, and + 1 makes the edge 180.
    tip.anchor = QPoint(stripOrigin.x() + tabStrip->tabRect(k).right() + 1, pagesTop);
    return tip;
}

// Works on plain numbers. For a control 780 wide on a 1920 screen the limit is 780 / 1.3 = 600. A
// text of 900 x 15 with a link of 60 x 15 wraps to 600; if that takes a height of 30, the
// background is 620 x 65 and the whole box 626 x 71.
TipBoxLayout LayoutTipBox(int controlWidth, int screenWidth, QSize textSize, QSize linkSize,
                          const std::function<int(int)> &heightForWidth)
{
    using ::mdlKDFMisc::SafeDivide;
    TipBoxLayout layout;
    const double widest = controlWidth < SafeDivide(screenWidth, 3.0) ? SafeDivide(controlWidth, 1.2)
                                                                      : SafeDivide(controlWidth, 1.3);
    const int linkWidth = linkSize.width();
    const int linkHeight = linkSize.height();
    int width = textSize.width();
    int height = textSize.height();
    const int minWidth = int(std::lround(1.5 * linkWidth));
    if (minWidth > width)
        width = minWidth;
    // A limit of 0, as from a control without width, means no limit, and the text stays unwrapped.
    if (width > widest && widest > 0) {
        layout.wrap = true;
        width = int(widest);
        if (heightForWidth) {
            const int wrapped = heightForWidth(width);
            // A callback that cannot tell the height leaves the unwrapped one in place.
            if (wrapped > 0)
                height = wrapped;
        }
    }
    // The limit of a very narrow control can fall below the link's width; the link wins then, even
    // if the box exceeds the limit.
    if (width < linkWidth)
        width = minWidth;
    layout.labelWidth = width;
    layout.labelHeight = height;
    layout.background = QRect(0, 0, width + Margin, height + Margin + linkHeight);
    layout.shadow = QRect(QPoint(ShadowOffset, ShadowOffset), layout.background.size());
    layout.label = QPoint(Margin / 2, Margin / 2);
    // Includes the shadow's offset, since a widget cannot paint outside its own rectangle.
    layout.box = QSize(layout.background.width() + ShadowOffset, layout.background.height() + ShadowOffset);
    // The link ends at the text's nominal width and keeps about half its height free below: in the
    // example x = 600 - 60 = 540 and y = 65 - 22.5, rounded to 43.
    layout.link = QPoint(width - linkWidth, int(std::lround(layout.background.height() - 1.5 * linkHeight)));
    return layout;
}

// Puts the box above and to the left of the anchor: anchor (700, 300) with a box of 626 x 71 gives
// (78, 229). The clamp at 0 keeps the top left corner inside the control, at the price of possibly
// covering the field.
QPoint TipBoxPosition(QPoint anchor, QSize box)
{
    const int x = anchor.x() - box.width() + AnchorNudge;
    const int y = anchor.y() - box.height();
    return QPoint(qMax(0, x), qMax(0, y));
}

FieldTipBox::FieldTipBox(QWidget *control)
    : QFrame(control)
{
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_TranslucentBackground, false);
    // paintEvent fills just the background and the shadow, so the two small corners outside both
    // show the control behind.
    setAutoFillBackground(false);

    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText); // an ampersand shows as itself
    m_text->setForegroundRole(QPalette::ToolTipText);
    m_text->installEventFilter(this);

    m_link = new QLabel(QStringLiteral("More Help..."), this);
    QFont linkFont = m_link->font();
    linkFont.setUnderline(true);
    m_link->setFont(linkFont);
    QPalette linkPalette = m_link->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_link->setPalette(linkPalette);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->installEventFilter(this);

    // Otherwise a box made before its control is shown would appear along with it.
    hide();
}

QString FieldTipBox::tipText() const
{
    return m_text->text();
}

// An empty text changes nothing, so a box already open stays with its old text. Wrapping is
// switched off before measuring, as it may still be on from the previous tip and would distort the
// size hint. The move comes after the layout because it needs the new box size.
void FieldTipBox::ShowTipBox(const QString &text, int currentObject, QPoint anchor)
{
    if (text.isEmpty())
        return;
    m_object = currentObject;
    m_text->setWordWrap(false);
    m_text->setText(text);
    LayoutTipBox();
    move(TipBoxPosition(anchor, m_layout.box));
    show();
    raise();
}

void FieldTipBox::LayoutTipBox()
{
    const QWidget *control = parentWidget();
    const int controlWidth = control ? control->width() : 0;
    const QScreen *screen = control ? control->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    const QSize textSize = m_text->sizeHint();
    const QSize linkSize = m_link->sizeHint();
    // The callback runs only when the text exceeds the limit, and it switches the label's word
    // wrap on as a side effect, so the label wraps exactly when the layout does. The zrdde::
    // prefix is needed because the member of the same name hides the free function.
    m_layout = zrdde::LayoutTipBox(controlWidth, screenWidth, textSize, linkSize, [this](int width) {
        m_text->setWordWrap(true);
        return m_text->heightForWidth(width);
    });
    m_text->setGeometry(QRect(m_layout.label, QSize(m_layout.labelWidth, m_layout.labelHeight)));
    m_link->setGeometry(QRect(m_layout.link, linkSize));
    // A link taller than the margin reaches up into the text label; on top, it still gets its
    // clicks.
    m_link->raise();
    resize(m_layout.box);
}

// Watches both labels, for any mouse button. The box is hidden before MoreHelp goes out, so a
// receiver finds it already closed; object 8 sends 3008. Returning true keeps the press from the
// label.
bool FieldTipBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_link) {
            hide();
            emit MoreHelp(3000 + m_object);
            return true;
        }
        if (watched == m_text) {
            hide();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void FieldTipBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The grey shadow first, then the box in the tooltip colour with a thin
    // outline over it.
    painter.fillRect(m_layout.shadow, QColor(0x80, 0x80, 0x80));
    painter.fillRect(m_layout.background, palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::ToolTipText));
    // A one-pixel outline drawn by drawRect reaches one pixel past the given width and height, so
    // the rectangle is shrunk to stay on the background.
    painter.drawRect(m_layout.background.adjusted(0, 0, -1, -1));
}

} // namespace zrdde
