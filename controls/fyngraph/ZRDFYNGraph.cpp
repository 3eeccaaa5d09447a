// The guide chart control: properties, stored properties, the layout of its
// three sections on screen and on paper, sections and outline, printing. The
// pointer, menu, tip and keys are in ZRDFYNGraphInput.cpp.

#include "ZRDFYNGraph.h"

#include "FYNGraphStrings.h"
#include "Localizer.h"
#include "LogoPicture.h"
#include "PainterSurface.h"
#include "VB.h"
#include "ZRDClock.h"
#include "ZRDFactory.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>

#include <cmath>

using namespace fyngraph;

namespace {

// The page the chart is laid out on when printed: 8 by 10 inches, portrait.
constexpr double PageWidth = 11520;
constexpr double PageHeight = 14400;

// The chart stores no shading colour.
const ReportPropertyKeys guideChartKeys{3, QString(), ReportPropertyKeys::Fraction::Shown, false};

// A guide chart made in code: a serif large font, every section enabled.
ReportProperties guideChartProperties()
{
    ReportProperties p;
    p.largeFont = ReportProperties::named(QStringLiteral("Times New Roman"));
    p.maxEnabledSection = 3;
    return p;
}

} // namespace

// ---------------------------------------------------------------------------
// Creation

ZRDFYNGraph::ZRDFYNGraph(QWidget *parent, ZRDFactory *factory)
    : ReportWidget(parent, guideChartProperties())
    , m_factory(factory ? factory : &ZRDFactory::instance())
{
    setObjectName(QStringLiteral("ZRDFYNGraph"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    if (!m_factory->isRegistered(QStringLiteral("iZRD_FYNGraph.Localizer")))
        registerZRD_FYNGraph(*m_factory);
    m_strings = m_factory->create<Localizer>(QStringLiteral("iZRD_FYNGraph.Localizer"));
    m_draw.state.strings = [this](int id, const QString &fallback) { return text(id, fallback); };

    m_sections.push_back(std::make_unique<FYNGraphSection0>());
    m_sections.push_back(std::make_unique<FYNGraphSection1>());
    m_sections.push_back(std::make_unique<FYNGraphSection2>());
    m_highlights = ReportHighlights(3);
    for (auto &s : m_sections) {
        s->chart = &m_draw;
        s->draw = &m_draw.state;
        s->vntHighlight = &m_highlights;
    }

    m_view = new ReportSurfaceView(this, this, false);
    m_draw.state.surface = &m_view->paper();

    m_tip = std::make_unique<ReportTipFrame>(m_view, [this] { moreHelpPressed(); });

    execMenu = [](QMenu *menu, const QPoint &at) { return menu->exec(at); };
}

ZRDFYNGraph::~ZRDFYNGraph() = default;

FYNGraphBand *ZRDFYNGraph::section(int n) const
{
    return n >= 1 && n <= int(m_sections.size()) ? m_sections[size_t(n - 1)].get() : nullptr;
}

QString ZRDFYNGraph::text(int id, const QString &fallback) const
{
    return m_strings ? m_strings->LoadString(id, fallback) : fallback;
}

// ---------------------------------------------------------------------------
// Company

void ZRDFYNGraph::setObjCompany(const ZRDCompanyPtr &company)
{
    m_model.setCompany(company);
    m_model.setPreparedByText(m_props.preparedBy);
    m_isDirty = false;
}

void ZRDFYNGraph::setIsDirty(bool value)
{
    m_isDirty = value;
    emit propertyChanged(QStringLiteral("IsDirty"));
}

// ---------------------------------------------------------------------------
// Properties

void ZRDFYNGraph::setDisplayPlot(int mask)
{
    if (!m_model.setDisplayPlot(mask))
        return;
    emit propertyChanged(QStringLiteral("DisplayPlot"));
    Draw();
}

void ZRDFYNGraph::setHighPEGuideCalcMethod(int method)
{
    if (m_model.setHighPEGuideCalcMethod(method))
        emit propertyChanged(QStringLiteral("HighPEGuideCalcMethod"));
}

void ZRDFYNGraph::setPlotZoneStyle(int style)
{
    m_model.PlotZoneStyle = style;
    emit propertyChanged(QStringLiteral("PlotZoneStyle"));
}

void ZRDFYNGraph::userModeSet(int mode)
{
    // A beginner sees prices as decimals.
    if (mode == 0)
        m_draw.state.blnShowFractions = false;
}

void ZRDFYNGraph::setPreparedBy(const QString &text)
{
    m_props.preparedBy = datedPreparedBy(text, 4);
    m_model.setPreparedByText(m_props.preparedBy);
    emit propertyChanged(QStringLiteral("PreparedBy"));
}

// ---------------------------------------------------------------------------
// Stored properties

void ZRDFYNGraph::ReadProperties(const QVariantMap &bag)
{
    m_props.read(bag, guideChartKeys, m_draw.state);
    // A changed flag is never stored: a set that holds one is read as false.
    m_isDirty = false;
    m_model.setHighPEGuideCalcMethod(ReportProperties::number(bag, "HighPEGuideCalcMethod", 2));
    m_model.PlotZoneStyle = ReportProperties::number(bag, "PlotZoneStyle", ZRD);
    // The plots go through their setter, which draws (only arming a chart
    // that never drew).
    setDisplayPlot(ReportProperties::number(bag, "DisplayPlot", PlotAll));
}

QVariantMap ZRDFYNGraph::WriteProperties() const
{
    QVariantMap bag;
    m_props.write(bag, guideChartKeys, m_draw.state);
    auto keep = [&](const char *key, int value, int fallback) {
        if (value != fallback)
            bag.insert(QLatin1String(key), value);
    };
    keep("HighPEGuideCalcMethod", m_model.HighPEGuideCalcMethod(), 2);
    keep("PlotZoneStyle", m_model.PlotZoneStyle, int(ZRD));
    keep("DisplayPlot", const_cast<fyngraph::FYNGraphModel &>(m_model).DisplayPlot(), int(PlotAll));
    return bag;
}

// ---------------------------------------------------------------------------
// Layout and drawing

void ZRDFYNGraph::sizeFonts()
{
    // The text grows with the chart's width, as the chart was laid out; on a
    // window wider than its height allows, the height decides, so the
    // header's lines and the charts' labels keep their room.
    const double tpp = twipsPerPixelX();
    const double b = fontBase(std::min(width() * tpp, 1.5 * height() * tpp), tpp);
    m_props.smallFont.size = b - 1;
    m_props.largeFont.size = b;
    m_props.titleFont.size = b;
}

void ZRDFYNGraph::laySections(TwipsSurface &surface, bool printing, double width, double height)
{
    struct Band
    {
        double y1, y2;
    };
    const Band screenBands[] = {{0, 0.13}, {0.135, 0.805}, {0.82, 0.9999}};
    const Band paperBands[] = {{0, 0.1}, {0.11, 0.8}, {0.81, 0.99}};
    for (int n = 1; n <= 3; ++n) {
        FYNGraphBand &b = *m_sections[size_t(n - 1)];
        b.chart = &m_draw;
        b.draw = &m_draw.state;
        b.vntHighlight = &m_highlights;
        const Band band = printing ? paperBands[n - 1] : screenBands[n - 1];
        b.X1 = printing ? 288 : 0;
        b.X2 = float(width);
        b.Y1 = float(band.y1 * height);
        b.Y2 = float(band.y2 * height);
        b.Enabled = n <= m_props.maxEnabledSection;
        b.direction = 0;
        // On paper every section prints; on screen the header only while
        // it is shown (its band stays empty otherwise).
        if (n != 1 || printing || m_props.showHeader)
            b.Draw(false);
    }
    (void)surface;
}

void ZRDFYNGraph::drawOnPaper(ImageSurface &paper)
{
    paper.ScaleTwips();
    paper.setBackColor(PaperWhite);
    paper.Cls();
    if (!m_ready || !m_model.hasCompany())
        return;
    m_draw.state.GridShadeColor = PaperWhite;
    sizeFonts();
    paper.setFont(m_props.largeFont);
    m_row = paper.TextHeight(QStringLiteral("A"));
    const double col = paper.TextWidth(QStringLiteral("A"));
    ReportDrawState &st = m_draw.state;
    m_draw.UserMode = m_props.userMode;
    st.surface = &paper;
    st.blnPrinter = false;
    st.TabWidth = 2.25 * col;
    m_props.applyTo(st);
    paper.setFont(m_props.smallFont);
    laySections(paper, false, paper.ScaleWidth(), paper.ScaleHeight());
    // The outline of the current section.
    if (m_props.showSectionOutline) {
        const FYNGraphBand *current = section(m_props.currentSection);
        if (current)
            st.DrawHighlight(true, current->MarkSectionX1, current->MarkSectionX2,
                             m_props.currentSection == 1 ? 0 : current->MarkSectionY1, current->MarkSectionY2);
    } else {
        st.hideMark();
    }
    updateMark();
}

void ZRDFYNGraph::Draw()
{
    if (!m_ready) {
        m_ready = true;
        return;
    }
    HideToolTip();
    m_view->setGeometry(rect());
    // A paper of the view's own size, drawn at once.
    m_view->setFixedPaperSize(m_view->size());
}

void ZRDFYNGraph::redrawSection(int n)
{
    FYNGraphBand *b = section(n);
    if (!b || !m_ready)
        return;
    m_draw.state.surface = &m_view->paper();
    b->Draw(true);
    m_view->paperChanged();
}

void ZRDFYNGraph::GotoSection(int section)
{
    if (section < 1)
        section = 1;
    enableSectionsTo(section, 3, [this](int n) { return this->section(n); }, [this](int n) { redrawSection(n); });
}

void ZRDFYNGraph::HighlightSection(int section)
{
    if (!m_props.showSectionOutline)
        return;
    enableSectionsTo(section, 3, [this](int n) { return this->section(n); }, [this](int n) { redrawSection(n); });
    if (const FYNGraphBand *b = this->section(section)) {
        m_draw.state.DrawHighlight(true, b->MarkSectionX1, b->MarkSectionX2, b->MarkSectionY1, b->MarkSectionY2);
        updateMark();
    }
}

void ZRDFYNGraph::CircleData(int item, bool blnCircle)
{
    m_draw.state.CircleData(item, blnCircle);
    if (item == cloGeneral || !m_ready)
        return;
    const int n = FYNGraphModel::GetSectionByDataItemID(item);
    FYNGraphBand *b = section(n);
    if (blnCircle && b && m_draw.state.blnShowCircles) {
        m_draw.state.surface = &m_view->paper();
        m_draw.state.DrawCircle(item, b->Enabled);
        m_view->paperChanged();
    }
}

void ZRDFYNGraph::CheckAssistantData()
{
    CircleData(cloGeneral, false);
    const QVector<int> circled = m_model.CheckAssistantData();
    for (int item : circled)
        CircleData(item, true);
}

void ZRDFYNGraph::layoutChildren()
{
    m_view->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// Printing

void ZRDFYNGraph::PrintOn(TwipsSurface &page)
{
    ReportDrawState &st = m_draw.state;
    // The chart's page: 8 by 10 inches scaled onto the printable area.
    page.Scale(0, 0, PageWidth, PageHeight);
    setUpPrintState(page, 7, 8, 10, 3);
    st.imgLogo = LogoPicture::read(m_props.printLogo);
    laySections(page, true, PageWidth, PageHeight);

    const double y = printFooter(page, m_draw.GetColor(fyngraph::idForeColor, true),
                                 text(2, QStringLiteral("Tessel Portfolio Guide")), PageHeight);
    FontSpec footer = page.font();
    footer.size = 6;
    footer.bold = false;
    footer.italic = false;
    page.setFont(footer);
    const QString publisher = text(1);
    page.setCurrentX(PageWidth - page.TextWidth(publisher) - 288);
    page.setCurrentY(y);
    page.Print(publisher, false);
}

bool ZRDFYNGraph::PrintReport(QPrinter &printer)
{
    HideToolTip();
    const bool printed = printPage(printer, QPageLayout::Portrait, [this](PrinterSurface &page) { PrintOn(page); });
    // The screen gets its surface, logo and click areas back, drawn or not.
    ReportDrawState &st = m_draw.state;
    st.surface = &m_view->paper();
    st.blnPrinter = false;
    st.imgLogo = LogoPicture::read(m_props.displayLogo);
    st.ResetClickArea();
    if (m_ready)
        Draw();
    else
        m_ready = true;
    return printed;
}
