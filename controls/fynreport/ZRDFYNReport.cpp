// The guide report control's shell: properties, stored properties, the
// layout of its four sections on the sheet and the page, scrolling, the
// section outline and printing. The pointer, menu, editing, tip and keys are
// in ZRDFYNReportInput.cpp.

#include "ZRDFYNReport.h"

#include "CachedScrollBar.h"
#include "FYNReportStrings.h"
#include "Localizer.h"
#include "LogoPicture.h"
#include "PainterSurface.h"
#include "ScrollSteps.h"
#include "VB.h"
#include "ZRDClock.h"
#include "ZRDFactory.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

using namespace fynreport;

namespace {

// The sheet's paper holds this many lines of the large font; the sections
// take about sixty.
constexpr double PaperRows = 100;

// The shading is stored as BackShadeColor.
const ReportPropertyKeys guideReportKeys{4, QStringLiteral("BackShadeColor"), ReportPropertyKeys::Fraction::Shown,
                                         false};

// A guide report made in code: every section enabled, no redraw of its own.
ReportProperties guideReportProperties()
{
    ReportProperties p;
    p.maxEnabledSection = 4;
    p.autoRedraw = false;
    return p;
}

} // namespace

// ---------------------------------------------------------------------------
// Creation

ZRDFYNReport::ZRDFYNReport(QWidget *parent, ZRDFactory *factory)
    : ReportWidget(parent, guideReportProperties())
    , m_factory(factory ? factory : &ZRDFactory::instance())
{
    setObjectName(QStringLiteral("ZRDFYNReport"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Registration happens once per factory, so a second report on the same factory, or a table
    // already registered under this name, is left as it is.
    if (!m_factory->isRegistered(QStringLiteral("iZRD_FYNReport.Localizer")))
        registerZRD_FYNReport(*m_factory);
    m_strings = m_factory->create<Localizer>(QStringLiteral("iZRD_FYNReport.Localizer"));
    m_draw.state.strings = [this](int id, const QString &fallback) { return text(id, fallback); };

    m_sections.push_back(std::make_unique<FYNReportSection0>());
    m_sections.push_back(std::make_unique<FYNReportSection1>());
    m_sections.push_back(std::make_unique<FYNReportSection2>());
    m_sections.push_back(std::make_unique<FYNReportSection3>());
    // The sections keep the address of this member, so it may be given new contents later, as
    // restoreScreen does, but must not move.
    m_highlights = ReportHighlights(5);
    for (auto &s : m_sections) {
        s->report = &m_draw;
        s->draw = &m_draw.state;
        s->vntHighlight = &m_highlights;
    }

    m_view = new ReportSurfaceView(this, this, false);
    m_scroll = new CachedScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("scrVertical"));
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setRange(0, 0);
    connect(m_scroll, &QScrollBar::valueChanged, this, &ZRDFYNReport::scrolled);
    connect(m_scroll, &QScrollBar::sliderMoved, this, [this] { HideToolTip(); });
    // Bands draw to whatever surface the shared state points at. Each path that draws therefore
    // sets it first, because printing points it at the page.
    m_draw.state.surface = &m_view->paper();

    m_tip = std::make_unique<ReportTipFrame>(m_view, [this] { moreHelpPressed(); });

    execMenu = [](QMenu *menu, const QPoint &at) { return menu->exec(at); };
    layoutChildren();
}

ZRDFYNReport::~ZRDFYNReport() = default;

// Numbers run from 1 to 4 while the vector counts from 0. Any other number, such as the -1 that
// stands for no section, gives null, so callers test the pointer and not the number.
FYNReportBand *ZRDFYNReport::section(int n) const
{
    return n >= 1 && n <= int(m_sections.size()) ? m_sections[size_t(n - 1)].get() : nullptr;
}

QString ZRDFYNReport::text(int id, const QString &fallback) const
{
    return m_strings ? m_strings->LoadString(id, fallback) : fallback;
}

void ZRDFYNReport::layoutChildren()
{
    // The bar takes its preferred width at the right edge and the view gets the rest. In a window
    // narrower than the bar the view's width is held at 0, and Draw then returns early.
    const int barWidth = m_scroll->sizeHint().width();
    m_scroll->setGeometry(std::max(0, width() - barWidth), 0, barWidth, height());
    m_view->setGeometry(0, 0, std::max(0, width() - barWidth), height());
}

// ---------------------------------------------------------------------------
// Company

void ZRDFYNReport::setObjCompany(const ZRDCompanyPtr &company)
{
    m_model.setCompany(company);
    // The preparer's text belongs to the control and not to the company, so it is handed to the
    // model again with each new company.
    m_model.setPreparedByText(m_props.preparedBy);
    m_isDirty = false;
}

void ZRDFYNReport::setIsDirty(bool value)
{
    m_isDirty = value;
    emit propertyChanged(QStringLiteral("IsDirty"));
}

// ---------------------------------------------------------------------------
// Properties

void ZRDFYNReport::setHighPEGuideCalcMethod(int method)
{
    m_model.setHighPEGuideCalcMethod(method);
    // Column 6's values follow the heading the method gives it.
    if (m_model.hasCompany())
        m_model.CalcSection1();
    emit propertyChanged(QStringLiteral("HighPEGuideCalcMethod"));
}

void ZRDFYNReport::setZoneType(int zoneType)
{
    // Only the model and the host hear of the change here; nothing is drawn until the next Draw.
    m_model.setZoneType(zoneType);
    emit propertyChanged(QStringLiteral("ZoneType"));
}

void ZRDFYNReport::setPreparedBy(const QString &text)
{
    m_props.preparedBy = datedPreparedBy(text, 4);
    m_model.setPreparedByText(m_props.preparedBy);
    emit propertyChanged(QStringLiteral("PreparedBy"));
}

void ZRDFYNReport::userModeSet(int mode)
{
    // A beginner sees the zones in thirds.
    if (mode == 0)
        m_model.setZoneType(0);
}

void ZRDFYNReport::setGridShadeColor(qint32 colour)
{
    // The signal carries the stored name, BackShadeColor, not the name of this setter. The colour
    // reaches the draw state only when Draw or PrintOn copies it.
    m_props.gridShadeColor = colour;
    emit propertyChanged(QStringLiteral("BackShadeColor"));
}

void ZRDFYNReport::setTempShadeColor(qint32 colour)
{
    m_tempShadeColor = colour;
    // The flag is needed because 0 is a real colour (black) and cannot also mean that no colour
    // was put aside.
    m_tempShadeSet = true;
}

// ---------------------------------------------------------------------------
// Stored properties

void ZRDFYNReport::ReadProperties(const QVariantMap &bag)
{
    m_props.read(bag, guideReportKeys, m_draw.state);
    // A changed flag is never stored: a set that holds one is read as false.
    m_isDirty = false;
    // The defaults 2 and 0 must match the ones WriteProperties leaves out: method 2 is written as
    // no entry and comes back as 2 only through this default. The values go straight to the model,
    // so no propertyChanged is emitted.
    m_model.setHighPEGuideCalcMethod(ReportProperties::number(bag, "HighPEGuideCalcMethod", 2));
    m_model.setZoneType(ReportProperties::number(bag, "ZoneType", 0));
}

QVariantMap ZRDFYNReport::WriteProperties() const
{
    QVariantMap bag;
    m_props.write(bag, guideReportKeys, m_draw.state);
    if (m_model.HighPEGuideCalcMethod() != 2)
        bag.insert(QStringLiteral("HighPEGuideCalcMethod"), m_model.HighPEGuideCalcMethod());
    if (m_model.ZoneType() != 0)
        bag.insert(QStringLiteral("ZoneType"), m_model.ZoneType());
    return bag;
}

// ---------------------------------------------------------------------------
// Layout and drawing

void ZRDFYNReport::sizeFonts()
{
    // The base is the width of the whole control, scroll bar included, in twips, so the fonts grow
    // and shrink with the window.
    sizeFontsFrom(fontBase(width() * twipsPerPixelY(), twipsPerPixelY()));
}

void ZRDFYNReport::laySections(bool printing, double width)
{
    // The order matters: each band's top is the bottom of the one before, known only once that one
    // has been drawn. Screen and page use the same band objects, so the positions are those of the
    // last layout made.
    for (int n = 1; n <= 4; ++n) {
        FYNReportBand &b = *m_sections[size_t(n - 1)];
        b.report = &m_draw;
        b.draw = &m_draw.state;
        b.vntHighlight = &m_highlights;
        b.X1 = printing ? 288 : 0;
        b.X2 = float(width);
        if (n == 1) {
            // Only the header gets fixed edges. With a text height of 240 twips it starts on
            // screen at 24 and ends at 240 before drawing; with the header hidden, 240 is where
            // the next band begins.
            b.Y1 = printing ? 144 : float(0.1 * m_textHeight);
            b.Y2 = printing ? 2160 : float(1 * m_textHeight);
        }
        // A section above the limit is still drawn and still takes its room; only its Enabled flag
        // differs, and the pointer code reads that flag.
        b.Enabled = n <= m_props.maxEnabledSection;
        // The header prints always; on screen only while it is shown, and
        // section 1 then starts where the header's own drawing ended.
        if (n != 1 || printing || m_props.showHeader)
            b.Draw(false);
        if (n < 4)
            m_sections[size_t(n)]->Y1 = b.Y2;
    }
}

void ZRDFYNReport::drawOnPaper(ImageSurface &paper)
{
    paper.ScaleTwips();
    paper.setBackColor(PaperWhite);
    // The paper is cleared before the test below, so a sheet without a company, or one not yet
    // armed, shows blank white and not the previous drawing.
    paper.Cls();
    if (!m_ready || !m_model.hasCompany())
        return;
    ReportDrawState &st = m_draw.state;
    st.surface = &paper;
    st.blnPrinter = false;
    paper.setFont(m_props.smallFont);
    laySections(false, paper.ScaleWidth());
    // The outline comes after the sections because it marks an area from m_highlights, which the
    // bands hold a pointer to while they draw.
    if (m_props.showSectionOutline) {
        markArea(m_highlights, st.CurrentHighlightSection, true);
    } else {
        st.hideMark();
    }
}

void ZRDFYNReport::Draw()
{
    // Until this flag is set, drawOnPaper and redrawSection draw no section either, so early
    // changes of size leave the sheet blank.
    if (!m_ready) {
        m_ready = true;
        return;
    }
    if (m_view->width() <= 0 || height() <= 0)
        return;
    ReportDrawState &st = m_draw.state;
    st.GridShadeColor = m_props.gridShadeColor;
    sizeFonts();
    ImageSurface &paper = m_view->paper();
    paper.ScaleTwips();
    paper.setFont(m_props.largeFont);
    // The measuring must come before the paper gets its size, since that draws at once and
    // laySections works from this height.
    m_textHeight = paper.TextHeight(QStringLiteral("A"));
    const double tw = paper.TextWidth(QStringLiteral("A"));
    st.TabWidth = 2.25 * tw;
    m_props.applyTo(st);
    st.imgLogo = m_displayLogoPicture;

    // The paper is drawn at once when it is given its size.
    const double tpp = twipsPerPixelY();
    const int paperWidth = m_view->width();
    // With a text height of 240 twips and 15 twips to the pixel, the paper is 100 * 240 / 15 =
    // 1600 pixels high. The floor of 1 keeps the height from being zero.
    m_view->setFixedPaperSize(QSize(paperWidth, std::max(1, int(std::ceil(PaperRows * m_textHeight / tpp)))));
    const FYNReportBand *last = section(4);
    // One line of space is left under the last section: a bottom at 14400 with a text height of
    // 240 gives 14640.
    m_contentHeight = (last ? last->Y2 : 0) + m_textHeight;
    // A sheet taller than the paper (never at the fonts' proportions, but
    // held anyway) is drawn again on paper of its own height.
    if (m_contentHeight > PaperRows * m_textHeight)
        m_view->setFixedPaperSize(QSize(paperWidth, int(std::ceil(m_contentHeight / tpp))));
    updateMark();
    // The scroll range is derived from the content height, so this has to follow the drawing.
    setUpScrollBar();
}

void ZRDFYNReport::setUpScrollBar()
{
    // The whole sheet can be scrolled into view, whatever the window's size.
    const double viewHeight = m_view->height() * twipsPerPixelY();
    const double sheet = std::max(m_contentHeight, viewHeight);
    // The bar counts twips, not pixels. A sheet of 15000 in a view of 9000 gives a range of 0 to
    // 6000; a sheet shorter than the view gives 0.
    const int max = std::max(0, int(std::ceil(sheet - viewHeight)));
    // Read before setRange, which can itself pull the value down into a smaller range.
    const int before = m_scroll->value();
    {
        // Without the block, a value clamped by setRange would call scrolled, which overwrites
        // m_scrollFraction before it is used below.
        const QSignalBlocker block(m_scroll);
        m_scroll->setRange(0, max);
        // Steps are parts of the sheet, held to what the view shows.
        ScrollSteps::apply(*m_scroll, int(vb::roundHalfEven(sheet * 0.01)), int(vb::roundHalfEven(sheet * 0.2)),
                           int(vb::roundHalfEven(viewHeight)));
    }
    // The place is kept as a share of the range but never moves further down. At half way, a range
    // shrinking from 6000 to 4000 moves 3000 to 2000; one growing from 4000 to 6000 would give
    // 3000 and is held at 2000.
    int target = int(vb::roundHalfEven(m_scrollFraction * max));
    if (target > before)
        target = before;
    // The request to return to the top is used up by one drawing.
    if (m_props.resetScrollBar) {
        m_props.resetScrollBar = false;
        target = 0;
    }
    m_scroll->setValue(std::clamp(target, 0, max));
    // QScrollBar signals only a changed value, so this direct call brings the view's offset and
    // the fraction up to date when the value stays but the range is new.
    scrolled(m_scroll->value());
}

void ZRDFYNReport::scrolled(int value)
{
    const double tpp = twipsPerPixelY();
    // Twips become whole pixels: 3000 at 15 twips to the pixel is an offset of 200.
    m_view->setScrollOffset(QPoint(0, int(std::lround(value / tpp))));
    m_scrollFraction = m_scroll->maximum() > 0 ? double(value) / m_scroll->maximum() : 0.0;
}

void ZRDFYNReport::redrawSection(int n)
{
    FYNReportBand *b = section(n);
    if (!b || !m_ready)
        return;
    m_draw.state.surface = &m_view->paper();
    // The band is drawn in the place the last layout gave it, and the sections below are not
    // moved. A change that alters the layout needs a full Draw.
    b->Draw(true);
    m_view->paperChanged();
}

void ZRDFYNReport::GotoSection(int section)
{
    if (section < 1)
        section = 1;
    const FYNReportBand *target = this->section(section);
    double y = 0;
    // The last section is reached by going to the end of the range, the header by 0, and the two
    // between by their own mark, held to the range.
    if (section == 4)
        y = m_scroll->maximum();
    else if (section > 1 && target)
        y = target->MarkSectionY1;
    y = std::min(y, double(m_scroll->maximum()));
    enableSectionsTo(section, 4, [this](int n) { return this->section(n); }, [this](int n) { redrawSection(n); });
    m_scroll->setValue(int(vb::roundHalfEven(y)));
}

void ZRDFYNReport::HighlightSection(int section)
{
    if (m_props.showSectionOutline) {
        if (section == csHighlightInvalid) {
            m_draw.state.hideMark();
        } else {
            markArea(m_highlights, section, true);
        }
        updateMark();
    }
    // Kept even while the outline is off, so that drawOnPaper can mark this section once the
    // outline is shown.
    m_draw.state.CurrentHighlightSection = section;
}

void ZRDFYNReport::CircleData(int item, bool blnCircle)
{
    // The state is changed before any early return, so a circle set before the sheet is armed is
    // still recorded there.
    m_draw.state.CircleData(item, blnCircle);
    if (item == cloGeneral || !m_ready || !m_draw.state.blnShowCircles)
        return;
    FYNReportBand *b = section(FYNReportModel::GetSectionByDataItemID(item));
    if (blnCircle && b) {
        m_draw.state.surface = &m_view->paper();
        m_draw.state.DrawCircle(item, b->Enabled);
        m_view->paperChanged();
    }
}

void ZRDFYNReport::CheckAssistantData()
{
    CircleData(cloGeneral, false);
    // The model returns the item numbers to circle. A newest quarter with earnings of -0.2, for
    // example, brings back item 347.
    const QVector<int> circled = m_model.CheckAssistantData();
    for (int item : circled)
        CircleData(item, true);
}


// ---------------------------------------------------------------------------
// Printing

void ZRDFYNReport::PrintOn(TwipsSurface &page)
{
    ReportDrawState &st = m_draw.state;
    page.ScaleTwips();
    st.GridShadeColor = m_props.gridShadeColor;
    setUpPrintState(page, 8, 9, 12, 3);
    // The print logo replaces the screen's in the shared state, and laySections below gives the
    // bands page positions. A direct caller has both left in place until the screen is drawn
    // again.
    st.imgLogo = LogoPicture::read(m_props.printLogo);
    laySections(true, page.ScaleWidth());

    printFooter(page, st.GetColor(idForeColor, true), text(2, QStringLiteral("TARN Tessel")), page.ScaleHeight());
}

void ZRDFYNReport::restoreScreen()
{
    // The screen gets its surface, fonts, logo and click areas back, whether
    // the sheet was ready or not.
    ReportDrawState &st = m_draw.state;
    st.surface = &m_view->paper();
    st.blnPrinter = false;
    st.imgLogo = m_displayLogoPicture;
    st.LargeFont = m_props.largeFont;
    st.SmallFont = m_props.smallFont;
    st.TitleFont = m_props.titleFont;
    // Click areas and highlights gathered while printing lie in page positions, so they are
    // dropped before the screen is drawn.
    st.ResetClickArea();
    m_highlights = ReportHighlights(5);
    // On a sheet not yet armed, printing takes the place of the arming call, and the next Draw
    // paints.
    if (m_ready)
        Draw();
    else
        m_ready = true;
}

bool ZRDFYNReport::PrintReport(QPrinter &printer)
{
    HideToolTip();
    const bool printed = printPage(printer, QPageLayout::Portrait, [this](PrinterSurface &page) { PrintOn(page); });
    // Runs whatever printPage returned, since a failed print may also have changed the shared
    // state.
    restoreScreen();
    return printed;
}
