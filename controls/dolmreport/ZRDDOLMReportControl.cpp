// The summary report control (dolmreport::ZRDDOLMReport; the file name keeps
// it apart from the saved report record's header): properties, the drawing
// and its scrolling, printing. The pointer, keys, menu and tips are in
// ZRDDOLMReportControlInput.cpp.

#include "ZRDDOLMReportControl.h"

#include "DOLMReportSurface.h"
#include "LogoPicture.h"
#include "Localizer.h"
#include "PainterSurface.h"
#include "VB.h"
#include "WhatsThisTip.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace dolmreport {

namespace {

constexpr qint32 White = 0xFFFFFF;

int roundEven(double value)
{
    return int(vb::roundHalfEven(value));
}

FontSpec namedFont(const char *name)
{
    FontSpec f;
    f.name = QString::fromLatin1(name);
    return f;
}

// The drawing state of a report of n rows: one hit area and circle flag per
// cell of every row, the alert ellipse 1.2 times the figure's size.
ReportDrawSettings settingsFor(int rows)
{
    ReportDrawSettings s;
    s.lastItemId = std::max(1, rows) * cellsPerRow;
    s.generalId = -1; // the model keeps "every cell"; flags are copied over
    s.headerFirst = 0;
    s.headerLast = -1;
    s.gridFirst = 1;
    s.gridLast = s.lastItemId;
    s.circleHeightFactor = 1.2;
    s.circleLeftFactor = 0.05;
    s.circleTopFactor = 0.09;
    s.circleWidthFactor = 1.2;
    return s;
}

// The report's own string table.
const Localizer &reportTable()
{
    static const Localizer table(QStringLiteral(":/dolmreport/strings.tsv"));
    return table;
}

QString fontText(const FontSpec &f)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(f.name, QString::number(f.size), QString::number(int(f.bold)), QString::number(int(f.italic)),
             QString::number(int(f.underline)), QString::number(int(f.strikethru)));
}

FontSpec fontFromText(const QString &text, const FontSpec &fallback)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 6 || parts[0].trimmed().isEmpty())
        return fallback;
    FontSpec f;
    f.name = parts[0].trimmed();
    bool ok = false;
    const double size = parts[1].toDouble(&ok);
    f.size = ok && size > 0 && size < 200 ? size : fallback.size;
    f.bold = parts[2] == QLatin1String("1");
    f.italic = parts[3] == QLatin1String("1");
    f.underline = parts[4] == QLatin1String("1");
    f.strikethru = parts[5] == QLatin1String("1");
    return f;
}

} // namespace

ZRDDOLMReport::ZRDDOLMReport(QWidget *parent)
    : QWidget(parent)
    , m_draw(std::make_unique<ReportDrawState>(settingsFor(1)))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_largeFont = namedFont("Arial Narrow");
    m_smallFont = namedFont("Arial Narrow");
    m_titleFont = namedFont("Times New Roman");
    m_highlights = ReportHighlights(9);
    m_strings = [](int id, const QString &fallback) { return reportTable().LoadString(id, fallback); };
    m_draw->strings = m_strings;

    m_view = new DOLMReportSurface(this);
    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar *bar : {m_vbar, m_hbar}) {
        // The control takes the keys itself.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setRange(0, 0);
        connect(bar, &QScrollBar::valueChanged, this, [this] { barChanged(); });
        connect(bar, &QScrollBar::sliderMoved, this, [this] { closeToolTip(); });
    }
    m_tip = new WhatsThisTip(this);
    m_tip->onMoreHelp = [this](int topic) { emit MoreHelp(topic); };
    m_draw->surface = &m_view->paper();
    execMenu = [](QMenu *menu, const QPoint &at) { return menu->exec(at); };
    m_header.draw = m_table.draw = m_draw.get();
    m_header.vntHighlight = m_table.vntHighlight = &m_highlights;
    layoutChildren();
}

ZRDDOLMReport::~ZRDDOLMReport() = default;

QString ZRDDOLMReport::text(int id, const QString &fallback) const
{
    return m_strings ? m_strings(id, fallback) : fallback;
}

// --- Companies and alerts -------------------------------------------------------------

void ZRDDOLMReport::setVntCompanies(const QVector<std::shared_ptr<ZRDCompany>> &companies)
{
    closeToolTip();
    // The old hit areas go with the old rows: nothing may point into them.
    m_currentArea.reset();
    m_model.setCompanies(companies);
    const ReportDrawState &old = *m_draw;
    auto fresh = std::make_unique<ReportDrawState>(settingsFor(m_model.rowCount()));
    fresh->surface = old.surface;
    fresh->TabWidth = old.TabWidth;
    fresh->LargeFont = old.LargeFont;
    fresh->SmallFont = old.SmallFont;
    fresh->TitleFont = old.TitleFont;
    fresh->blnPrinter = old.blnPrinter;
    fresh->blnShowHighlight = old.blnShowHighlight;
    fresh->blnShowCircles = old.blnShowCircles;
    fresh->blnShowFractions = old.blnShowFractions;
    fresh->imgLogo = old.imgLogo;
    fresh->CurrentHighlightSection = old.CurrentHighlightSection;
    fresh->strings = old.strings;
    fresh->random = old.random;
    if (old.mark().visible)
        fresh->DrawHighlight(true, float(old.mark().rect.left() - 30), float(old.mark().rect.right()),
                             float(old.mark().rect.top()), float(old.mark().rect.bottom()));
    m_draw = std::move(fresh);
    m_header.draw = m_table.draw = m_draw.get();
}

bool ZRDDOLMReport::mdlAnalysis_Part3_ProjPECalc(const ZRDCompany &objCompany, ProjectedEPSType enumEPSType,
                                                 float &sngCalcProjEPS, QString &strLabel, QString &strValue) const
{
    return dolmreport::mdlAnalysis_Part3_ProjPECalc(objCompany, enumEPSType, sngCalcProjEPS, strLabel, strValue);
}

void ZRDDOLMReport::CheckAssistantData()
{
    m_model.CheckAssistantData();
}

void ZRDDOLMReport::syncCircles()
{
    for (int row = 0; row < m_model.rowCount(); ++row)
        for (int cell = firstCellId; cell <= lastCellId; ++cell)
            m_draw->CircleData(itemId(row, cell), m_model.IsDataCircled(cell, row));
}

void ZRDDOLMReport::CircleData(int cell, int row, bool blnCircle)
{
    m_model.CircleData(cell, row, blnCircle);
    if (cell == cloGeneral)
        return; // shown by the next Draw
    if (!isTableCell(cell) || row < 0 || row >= m_model.rowCount())
        return;
    m_draw->CircleData(itemId(row, cell), m_model.IsDataCircled(cell, row));
    if (!m_ready || !m_draw->blnShowCircles || !blnCircle)
        return;
    m_draw->surface = &m_view->paper();
    m_draw->DrawCircle(itemId(row, cell), m_table.Enabled);
    m_view->paperChanged();
}

// --- Properties ---------------------------------------------------------------------------

void ZRDDOLMReport::setLargeFont(const FontSpec &font)
{
    m_largeFont = font;
    emit propertyChanged(QStringLiteral("LargeFont"));
}

void ZRDDOLMReport::setSmallFont(const FontSpec &font)
{
    m_smallFont = font;
    emit propertyChanged(QStringLiteral("SmallFont"));
}

void ZRDDOLMReport::setTitleFont(const FontSpec &font)
{
    m_titleFont = font;
    emit propertyChanged(QStringLiteral("TitleFont"));
}

#define TESSEL_DOLMREPORT_COLOUR(Setter, member, name)                                                          \
    void ZRDDOLMReport::Setter(qint32 colour)                                                                  \
    {                                                                                                          \
        member = colour;                                                                                       \
        emit propertyChanged(QStringLiteral(name));                                                            \
    }
TESSEL_DOLMREPORT_COLOUR(setDataColor, m_dataColor, "DataColor")
TESSEL_DOLMREPORT_COLOUR(setForeColor, m_foreColor, "ForeColor")
TESSEL_DOLMREPORT_COLOUR(setTitleColor, m_titleColor, "TitleColor")
TESSEL_DOLMREPORT_COLOUR(setEditBoxColor, m_editBoxColor, "EditBoxColor")
TESSEL_DOLMREPORT_COLOUR(setCircleColor, m_circleColor, "CircleColor")
TESSEL_DOLMREPORT_COLOUR(setGridShadeColor, m_gridShadeColor, "GridShadeColor")
#undef TESSEL_DOLMREPORT_COLOUR

void ZRDDOLMReport::setCurrentSection(int section)
{
    m_currentSection = section;
    emit propertyChanged(QStringLiteral("CurrentSection"));
}

void ZRDDOLMReport::setMaxEnabledSection(int section)
{
    m_maxEnabledSection = section;
    emit propertyChanged(QStringLiteral("MaxEnabledSection"));
}

void ZRDDOLMReport::setShowSectionOutline(bool value)
{
    m_showSectionOutline = value;
    m_draw->setMarkVisible(value && m_draw->mark().visible);
    updateMarkOverlay();
    emit propertyChanged(QStringLiteral("ShowSectionOutline"));
}

void ZRDDOLMReport::setUserMode(int mode)
{
    m_userMode = mode;
    if (mode != 0) {
        m_draw->hideMark();
        updateMarkOverlay();
        HighlightSection(csHighlightInvalid);
    } else {
        m_draw->blnShowFractions = false;
        m_showHeader = true;
        m_draw->blnShowHighlight = true;
    }
    emit propertyChanged(QStringLiteral("UserMode"));
    if (m_ready)
        Draw();
}

void ZRDDOLMReport::setFractionPrice(bool value)
{
    if (value == m_draw->blnShowFractions)
        return;
    m_draw->blnShowFractions = value;
    emit propertyChanged(QStringLiteral("FractionPrice"));
    if (m_ready)
        Draw();
}

void ZRDDOLMReport::setPreparedBy(const QString &text)
{
    m_preparedBy = text;
    emit propertyChanged(QStringLiteral("PreparedBy"));
}

void ZRDDOLMReport::setDisplayLogoImage(const QString &path)
{
    m_displayLogo = path;
    m_displayLogoPicture = LogoPicture::read(path);
    m_draw->imgLogo = m_displayLogoPicture;
    emit propertyChanged(QStringLiteral("DisplayLogoImage"));
}

void ZRDDOLMReport::setPrintLogoImage(const QString &path)
{
    m_printLogo = path;
    emit propertyChanged(QStringLiteral("PrintLogoImage"));
}

void ZRDDOLMReport::setShowCircles(bool value)
{
    m_draw->blnShowCircles = value;
    emit propertyChanged(QStringLiteral("ShowCircles"));
}

void ZRDDOLMReport::setShowHeader(bool value)
{
    m_showHeader = value;
    emit propertyChanged(QStringLiteral("ShowHeader"));
    if (m_ready)
        Draw();
}

void ZRDDOLMReport::setShowHighlight(bool value)
{
    m_draw->blnShowHighlight = value;
    emit propertyChanged(QStringLiteral("ShowHighlight"));
    if (m_ready)
        Draw();
}

void ZRDDOLMReport::setAutoRedraw(bool value)
{
    m_autoRedraw = value;
    emit propertyChanged(QStringLiteral("AutoRedraw"));
}

void ZRDDOLMReport::setBlnResetScrollBar(bool value)
{
    m_resetScrollBar = value;
    emit propertyChanged(QStringLiteral("blnResetScrollBar"));
}

void ZRDDOLMReport::setTitle(const QString &title)
{
    m_title = title.trimmed();
    emit propertyChanged(QStringLiteral("Title"));
}

void ZRDDOLMReport::ReadProperties(const QVariantMap &bag)
{
    auto number = [&](const char *key, qint64 fallback) {
        bool ok = false;
        const qint64 v = bag.value(QString::fromLatin1(key)).toLongLong(&ok);
        return bag.contains(QString::fromLatin1(key)) && ok ? v : fallback;
    };
    auto flag = [&](const char *key, bool fallback) {
        return bag.contains(QString::fromLatin1(key)) ? bag.value(QString::fromLatin1(key)).toBool() : fallback;
    };
    auto textOf = [&](const char *key) { return bag.value(QString::fromLatin1(key)).toString(); };
    m_largeFont = fontFromText(textOf("LargeFont"), m_largeFont);
    m_smallFont = fontFromText(textOf("SmallFont"), m_smallFont);
    m_titleFont = fontFromText(textOf("TitleFont"), m_titleFont);
    m_dataColor = qint32(number("DataColor", 0xFF0000));
    m_foreColor = qint32(number("ForeColor", 0));
    m_titleColor = qint32(number("TitleColor", 0));
    m_disabledColor = qint32(number("DisabledColor", qint64(0x80000011)));
    m_editBoxColor = qint32(number("EditBoxColor", 0x80FFFF));
    m_circleColor = qint32(number("CircleColor", 255));
    m_gridShadeColor = qint32(number("GridShadeColor", White));
    m_currentSection = int(number("CurrentSection", 1));
    m_maxEnabledSection = int(number("MaxEnabledSection", 2));
    m_showSectionOutline = flag("ShowSectionOutline", false);
    m_userMode = int(number("UserMode", 0));
    m_draw->blnShowFractions = flag("FractionPrice", false);
    m_preparedBy = textOf("PreparedBy");
    m_displayLogo = textOf("DisplayLogoImage");
    m_printLogo = textOf("PrintLogoImage");
    m_draw->blnShowCircles = flag("ShowCircles", false);
    m_showHeader = flag("ShowHeader", true);
    m_draw->blnShowHighlight = flag("ShowHighlight", true);
    m_autoRedraw = flag("AutoRedraw", true);
    m_resetScrollBar = flag("blnResetScrollBar", true);
    m_title = textOf("Title");
}

QVariantMap ZRDDOLMReport::WriteProperties() const
{
    QVariantMap bag;
    bag.insert(QStringLiteral("LargeFont"), fontText(m_largeFont));
    bag.insert(QStringLiteral("SmallFont"), fontText(m_smallFont));
    bag.insert(QStringLiteral("TitleFont"), fontText(m_titleFont));
    auto keep = [&](const char *key, const QVariant &value, const QVariant &fallback) {
        if (value != fallback)
            bag.insert(QString::fromLatin1(key), value);
    };
    keep("DataColor", m_dataColor, 0xFF0000);
    keep("ForeColor", m_foreColor, 0);
    keep("TitleColor", m_titleColor, 0);
    keep("DisabledColor", m_disabledColor, qint32(0x80000011));
    keep("EditBoxColor", m_editBoxColor, 0x80FFFF);
    keep("CircleColor", m_circleColor, 255);
    keep("GridShadeColor", m_gridShadeColor, White);
    keep("CurrentSection", m_currentSection, 1);
    keep("MaxEnabledSection", m_maxEnabledSection, 2);
    keep("ShowSectionOutline", m_showSectionOutline, false);
    keep("UserMode", m_userMode, 0);
    keep("FractionPrice", m_draw->blnShowFractions, false);
    keep("PreparedBy", m_preparedBy, QString());
    keep("DisplayLogoImage", m_displayLogo, QString());
    keep("PrintLogoImage", m_printLogo, QString());
    keep("ShowCircles", m_draw->blnShowCircles, false);
    keep("ShowHeader", m_showHeader, true);
    keep("ShowHighlight", m_draw->blnShowHighlight, true);
    keep("AutoRedraw", m_autoRedraw, true);
    keep("blnResetScrollBar", m_resetScrollBar, true);
    keep("Title", m_title, QString());
    return bag;
}

// --- Layout and drawing --------------------------------------------------------------------

double ZRDDOLMReport::twipsPerPixelX() const
{
    return m_view->paperSurface().TwipsPerPixelX();
}

double ZRDDOLMReport::twipsPerPixelY() const
{
    return m_view->paperSurface().TwipsPerPixelY();
}

double ZRDDOLMReport::screenWidthTwips() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() * twipsPerPixelX() : 0;
}

void ZRDDOLMReport::layoutChildren()
{
    const int w = std::max(0, width());
    const int h = std::max(0, height());
    const int barW = m_vbar->sizeHint().width();
    const int barH = m_hbar->sizeHint().height();
    m_vbar->setGeometry(w - barW, 0, barW, std::max(0, h - barH));
    m_hbar->setGeometry(0, h - barH, w, barH);
    m_view->setGeometry(0, 0, std::max(0, w - barW), std::max(0, h - barH));
}

void ZRDDOLMReport::sizeFonts()
{
    double base = width() * twipsPerPixelX() * 0.001;
    const double screenTwips = std::round(screenWidthTwips());
    if (screenTwips == 24000)
        base *= 0.7;
    else if (screenTwips == 12000)
        base *= 1.15;
    if (!(base >= 4))
        base = 4;
    m_smallFont.size = base - 1;
    m_largeFont.size = base + 1;
    m_titleFont.size = base + 4;
}

void ZRDDOLMReport::Draw()
{
    if (!m_ready) {
        m_ready = true;
        return;
    }
    if (width() <= 0 || height() <= 0)
        return;
    const double r = m_vbar->maximum() > 0 ? double(m_vbar->value()) / m_vbar->maximum() : 0.0;
    m_view->dropStrips();
    m_draw->GridShadeColor = m_gridShadeColor;
    sizeFonts();
    ImageSurface &paper = m_view->paper();
    paper.ScaleTwips();
    paper.setFont(m_largeFont);
    m_textHeight = paper.TextHeight(QStringLiteral("A"));
    const double tw = paper.TextWidth(QStringLiteral("A"));
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    m_surfaceWidth = 120 * tw;
    const int rows = m_model.hasRows() ? m_model.rowCount() : 0;
    double paperHeight = m_surfaceHeight > 0 ? m_surfaceHeight : height() * tppY;
    if (m_model.hasRows())
        paperHeight = (3 * rows + (m_showHeader ? 14 : 4)) * m_textHeight;

    m_draw->surface = &paper;
    m_draw->blnPrinter = false;
    m_draw->TabWidth = 2.25 * tw;
    m_draw->DataColor = m_dataColor;
    m_draw->DisabledColor = m_disabledColor;
    m_draw->ForeColor = m_foreColor;
    m_draw->TitleColor = m_titleColor;
    m_draw->EditBoxColor = m_editBoxColor;
    m_draw->CircleColor = m_circleColor;
    m_draw->LargeFont = m_largeFont;
    m_draw->SmallFont = m_smallFont;
    m_draw->TitleFont = m_titleFont;
    m_draw->imgLogo = m_displayLogoPicture;
    syncCircles();

    // Sizing the paper draws it (drawOnPaper).
    m_view->setFixedPaperSize(QSize(std::max(1, int(std::ceil(m_surfaceWidth / tppX))),
                                    std::max(1, int(std::ceil(paperHeight / tppY)))));
    if (m_model.hasRows())
        m_view->takeStrips(int(std::lround(m_table.Y3 * 1.005 / tppY)), int(std::lround(m_table.X3 / tppX)),
                           int(std::lround(m_table.Y1 / tppY)));
    if (m_showSectionOutline)
        applyOutline(m_draw->CurrentHighlightSection);
    else
        m_draw->hideMark();
    updateMarkOverlay();

    const double needed = m_table.Y2 + m_textHeight;
    const double controlHeight = height() * tppY;
    m_surfaceHeight = m_model.hasRows() && needed >= controlHeight ? needed : paperHeight;
    setUpBars(r);
    if (isVisible())
        m_view->update();
}

void ZRDDOLMReport::drawOnPaper(ImageSurface &paper)
{
    paper.ScaleTwips();
    paper.setBackColor(White);
    paper.Cls();
    if (!m_ready)
        return;
    m_draw->surface = &paper;
    layBands(paper, false);
}

void ZRDDOLMReport::layBands(TwipsSurface &surface, bool printing)
{
    const float th = float(m_textHeight);
    m_header.draw = m_table.draw = m_draw.get();
    m_header.vntHighlight = m_table.vntHighlight = &m_highlights;
    m_header.X1 = m_table.X1 = printing ? 288 : 0;
    m_header.X2 = m_table.X2 = float(surface.ScaleWidth());
    m_header.Y1 = printing ? 144 : 0.1f * th;
    m_header.Y2 = printing ? 2160 : (m_showHeader ? 10 * th : 0);
    m_header.Title = m_title;
    m_header.Enabled = 1 <= m_maxEnabledSection;
    // The header is always printed; on screen only while it is shown.
    if (printing || m_showHeader)
        m_header.Draw();
    m_table.vntDOLMReportData = m_model.hasRows() ? &m_model.rows() : nullptr;
    m_table.Y1 = printing ? m_header.Y2 : m_header.Y2 + 0.1f * th;
    m_table.Enabled = 2 <= m_maxEnabledSection;
    m_table.Draw();
}

void ZRDDOLMReport::setUpBars(double previousVerticalFraction)
{
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    const QSignalBlocker blockV(m_vbar), blockH(m_hbar);
    const double viewHeight = m_view->height() * tppY;
    const double viewWidth = m_view->width() * tppX;
    // Whole twips in an int: a report of any length scrolls to its last row.
    m_vbar->setRange(0, std::max(0, roundEven(m_surfaceHeight - viewHeight)));
    m_vbar->setPageStep(std::max(1, roundEven(0.1 * m_surfaceHeight)));
    m_vbar->setSingleStep(std::max(1, roundEven(0.05 * m_surfaceHeight)));
    m_hbar->setRange(0, std::max(0, roundEven(m_surfaceWidth - viewWidth)));
    m_hbar->setPageStep(std::max(1, roundEven(0.4 * m_surfaceWidth)));
    m_hbar->setSingleStep(std::max(1, roundEven(0.05 * m_surfaceWidth)));
    if (m_resetScrollBar) {
        m_vbar->setValue(0);
        m_hbar->setValue(0);
        m_resetScrollBar = false;
        emit propertyChanged(QStringLiteral("blnResetScrollBar"));
    } else {
        auto target = [](QScrollBar *bar, double fraction) {
            double t = fraction * bar->maximum();
            if (t > bar->value())
                t = bar->value();
            return roundEven(t);
        };
        m_vbar->setValue(target(m_vbar, m_vFraction));
        m_hbar->setValue(target(m_hbar, m_hFraction));
        if (previousVerticalFraction > 0)
            m_vbar->setValue(roundEven(m_vbar->maximum() * previousVerticalFraction));
    }
    m_vbar->setVisible(m_view->height() * tppY + m_textHeight < m_surfaceHeight);
    barChanged();
}

void ZRDDOLMReport::barChanged()
{
    const double tppX = twipsPerPixelX(), tppY = twipsPerPixelY();
    const int h = m_hbar->value();
    const int v = m_vbar->value();
    m_view->setScrollOffset(QPoint(int(std::lround(h / tppX)), int(std::lround(v / tppY))));
    m_vFraction = m_vbar->maximum() > 0 ? double(v) / m_vbar->maximum() : 0.0;
    m_hFraction = m_hbar->maximum() > 0 ? double(h) / m_hbar->maximum() : 0.0;
    m_view->setStripsShown(h > 0 || v > 0);
}

void ZRDDOLMReport::setBarValue(QScrollBar *bar, int value)
{
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

bool ZRDDOLMReport::stripsShown() const
{
    return m_view->stripsShown();
}

void ZRDDOLMReport::GotoSection(int section)
{
    if (section < 1)
        section = 1;
    double y = section == 1 ? 0 : (section == 2 ? m_table.MarkSectionY1 : 0);
    if (y > m_vbar->maximum())
        y = m_vbar->maximum();
    if (m_maxEnabledSection < section)
        m_maxEnabledSection = section;
    bool redraw = false;
    for (int i = std::max(1, m_currentSection); i <= 2; ++i) {
        ReportBand &b = i == 1 ? static_cast<ReportBand &>(m_header) : m_table;
        if (i <= m_maxEnabledSection && !b.Enabled) {
            b.Enabled = true;
            redraw = m_ready;
        }
    }
    m_currentSection = section;
    // A band enabled anew is drawn with the whole report, so that nothing of
    // its disabled picture stays under it.
    if (redraw)
        Draw();
    setBarValue(m_vbar, roundEven(y));
}

void ZRDDOLMReport::HighlightSection(int section)
{
    if (m_showSectionOutline) {
        setBarValue(m_hbar, section < 5 ? m_hbar->minimum() : m_hbar->maximum());
        applyOutline(section);
    }
    m_draw->CurrentHighlightSection = section;
}

void ZRDDOLMReport::applyOutline(int section, bool renewFromClick)
{
    Q_UNUSED(renewFromClick);
    const double tppY = twipsPerPixelY();
    if (section == csHighlight0) {
        m_draw->hideMark();
        // Red round the header's part of the heading strip: its height less
        // the corner's and a fifth of a text line.
        const double frame = m_table.Y3 * 1.005 - (m_table.Y3 - m_table.Y1) - 0.2 * m_textHeight;
        m_view->setHeaderFrame(std::max(0, int(std::lround(frame / tppY))));
    } else {
        m_view->setHeaderFrame(0);
    }
    if (section == csHighlightInvalid) {
        m_draw->hideMark();
    } else if (section >= 0 && section < m_highlights.size() && m_highlights[section]) {
        const auto &area = m_highlights[section];
        m_draw->DrawHighlight(m_showSectionOutline, area->objUpperLeft()->X, area->objLowerRight()->X,
                              area->objUpperLeft()->Y, area->objLowerRight()->Y);
    }
    updateMarkOverlay();
}

void ZRDDOLMReport::updateMarkOverlay()
{
    const ReportDrawState::Mark &mark = m_draw->mark();
    m_view->setMark(mark.visible && m_showSectionOutline, mark.rect);
}

// --- Printing ---------------------------------------------------------------------------------

bool ZRDDOLMReport::PrintReport(QPrinter &printer)
{
    closeToolTip();
    printer.setPageOrientation(QPageLayout::Landscape);
    bool ok = false;
    {
        PrinterSurface surface(printer);
        if (surface.isActive()) {
            surface.ScaleTwips();
            m_smallFont.size = 8;
            m_largeFont.size = 9;
            m_titleFont.size = 12;
            surface.setFont(m_largeFont);
            const double a = surface.TextWidth(QStringLiteral("A"));
            m_textHeight = surface.TextHeight(QStringLiteral("A"));
            m_draw->surface = &surface;
            m_draw->blnPrinter = true;
            m_draw->TabWidth = 3 * a;
            m_draw->DataColor = m_dataColor;
            m_draw->DisabledColor = m_disabledColor;
            m_draw->ForeColor = m_foreColor;
            m_draw->TitleColor = m_titleColor;
            m_draw->EditBoxColor = m_editBoxColor;
            m_draw->CircleColor = m_circleColor;
            m_draw->GridShadeColor = m_gridShadeColor;
            m_draw->LargeFont = m_largeFont;
            m_draw->SmallFont = m_smallFont;
            m_draw->TitleFont = m_titleFont;
            // An empty path prints no logo; one that reads as no picture keeps
            // the screen's.
            if (m_printLogo.isEmpty())
                m_draw->imgLogo = QImage();
            else if (const QImage logo = LogoPicture::read(m_printLogo); !logo.isNull())
                m_draw->imgLogo = logo;
            syncCircles();
            layBands(surface, true);
            ok = surface.finish();
        }
    }
    // Back to the screen, whether or not the control was drawn before.
    m_draw->surface = &m_view->paper();
    m_draw->blnPrinter = false;
    m_draw->imgLogo = m_displayLogoPicture;
    if (m_ready)
        Draw();
    return ok;
}

// --- Events -------------------------------------------------------------------------------------

void ZRDDOLMReport::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
    closeToolTip();
    if (m_ready) {
        m_draw->hideMark();
        updateMarkOverlay();
        Draw();
    }
}

void ZRDDOLMReport::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A report drawn while hidden is laid out again at its shown size.
    if (m_ready)
        Draw();
}

} // namespace dolmreport
