/*
 * Runs the comparison control around one sheet object: a header band, a scrolled sheet and a strip
 * of company names, each a paper view that is painted from callbacks. layoutControl sizes the
 * papers from the control's width and the font factor, measures the sheet on a recording, then
 * sets up the scroll bars, whose values applyScroll turns into view positions. Property setters
 * write into the model's data, and a change shows at the next drawing except where a setter draws
 * or lays out itself. The sheet object keeps the surfaces, hit areas and section tops of its last
 * drawing, so a print or a measurement must be followed by a drawing on screen. Nothing is laid
 * out or drawn before the first show event.
 */
#include "ZRDComparison.h"

#include "CachedScrollBar.h"
#include "ComparisonCursors.h"
#include "ComparisonDialog.h"
#include "Localizer.h"
#include "LogoPicture.h"
#include "PainterSurface.h"
#include "RecordingSurface.h"
#include "ScrollSteps.h"
#include "TwipsView.h"
#include "VB.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

// One surface of the control: its paper is drawn by the control.
class ComparisonPaperView : public TwipsView
{
public:
    ComparisonPaperView(ZRDComparison *owner, std::function<void()> draw)
        : TwipsView(owner), m_draw(std::move(draw))
    {
        // Pointer moves are wanted with no button held down; Qt sends them only with tracking on.
        setMouseTracking(true);
    }
    void redraw()
    {
        // The callback draws at once on the paper as it stands; paperChanged then tells the view
        // that its picture is out of date.
        drawPaper(paper());
        paperChanged();
    }

protected:
    void drawPaper(ImageSurface &) override
    {
        // The surface passed in is ignored: each callback fetches the paper of its own view from
        // the control, so a view must be paired with the callback that draws on it.
        if (m_draw)
            m_draw();
    }

private:
    std::function<void()> m_draw;
};

namespace {

// A printed page as a recording: the margins and sizes of the printer, so
// that the sheet can be measured before it is printed.
class PaperRecording : public RecordingSurface
{
public:
    // The true marks the recording as paper, where the screen measurement in layoutControl passes
    // false. The geometry comes from the printer, so PreparePrintPage works out the same margins
    // here as on the real page.
    PaperRecording(const QSizeF &size, double dpi, const PageGeometry &page)
        : RecordingSurface(size, dpi, true), m_page(page)
    {
    }
    PageGeometry pageGeometry() const override { return m_page; }

private:
    PageGeometry m_page;
};

// String id of the message about deleted companies, loaded in setLocalizer.
constexpr int textDeletedCompanies = 193;

} // namespace

ZRDComparison::ZRDComparison(QWidget *parent) : QWidget(parent), m_sheet(m_model)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The callbacks run only when a paper is drawn, and drawSheetPaper uses both the sheet and the
    // strip, so all three views must exist before the first layout.
    m_header = new ComparisonPaperView(this, [this] { drawHeaderPaper(); });
    m_view = new ComparisonPaperView(this, [this] { drawSheetPaper(); });
    m_strip = new ComparisonPaperView(this, [this] { drawStripPaper(); });
    // The sheet is several screens tall at large font factors: only the
    // part on screen is painted, and scrolling paints from the drawing kept.
    m_view->setPaintShownPartOnly(true);
    m_strip->hide();
    for (QWidget *w : {static_cast<QWidget *>(m_header), static_cast<QWidget *>(m_view),
                       static_cast<QWidget *>(m_strip)})
        w->installEventFilter(this);

    m_vbar = new CachedScrollBar(Qt::Vertical, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_corner = new QWidget(this);
    m_corner->setAutoFillBackground(true);
    // The control takes the keys itself; a focused bar would move twice.
    m_vbar->setFocusPolicy(Qt::NoFocus);
    m_hbar->setFocusPolicy(Qt::NoFocus);
    m_hbar->hide();
    m_corner->hide();
    // Both bars lead to the same routine, which places every view from the two current values, so
    // a change of either bar needs no more than its new value.
    connect(m_vbar, &QScrollBar::valueChanged, this, [this] { applyScroll(); });
    connect(m_hbar, &QScrollBar::valueChanged, this, [this] { applyScroll(); });

    // The tip: a shadow, a background, the text and a "More Help..." link,
    // in the sheet's small type.
    m_tipParts = clsToolTipBox::build(this, this, ComparisonCursors::cursor(ComparisonCursors::linkPointer));
    QFont tipFont(QStringLiteral("Arial"));
    tipFont.setPointSizeF(8.25);
    m_tipParts.text->setFont(tipFont);
    tipFont.setUnderline(true);
    m_tipParts.link->setFont(tipFont);
    // The tip asks for its texts by id: the link's id gives the fixed caption, -1 the text now
    // held in m_tipTextValue, and any other id an empty string.
    m_tip.setLocalizer([this](int id) {
        if (id == ComparisonCursors::linkPointer)
            return QStringLiteral("More Help...");
        return id == -1 ? m_tipTextValue : QString();
    });
    m_tip.idMoreHelpCaption = ComparisonCursors::linkPointer;

    m_menuRunner = [](QMenu &menu, const QPoint &at) { return menu.exec(at); };
    // Runs the dialog for a user-defined line, filled with the present label and texts. A result
    // other than "1" answers nullopt, so the caller can tell a dismissed dialog from a line
    // defined with empty texts.
    m_define = [this](const QString &caption, const QString &lineName, const QString &label,
                      const QStringList &texts, const QStringList &names)
        -> std::optional<ComparisonModel::DefinedLine> {
        ComparisonDialog dialog(this);
        dialog.setWindowTitle(caption);
        dialog.lblDefine()->setText(lineName);
        dialog.txtValue()->setText(label);
        dialog.setVntDefine(texts);
        dialog.setVntNames(names);
        dialog.exec();
        if (dialog.result() != QLatin1String("1"))
            return std::nullopt;
        return ComparisonModel::DefinedLine{dialog.txtValue()->text(), dialog.vntDefine()};
    };
    m_messageBox = [this](const QString &text, int icon) {
        QMessageBox box(QMessageBox::Icon(icon), QCoreApplication::applicationName(), text, QMessageBox::Ok, this);
        box.exec();
    };
    // Warnings of the model go through showMessage and so through m_messageBox, the same way as
    // the control's own.
    m_model.setWarning([this](const QString &text) { showMessage(text, QMessageBox::Warning); });

    // The strings come before the properties, and the properties last: their setters write into
    // the model and emit propertyChanged. The control is not shown yet, so a layout asked for by a
    // setter returns at once.
    setLocalizer(&ComparisonModel::comparisonStrings());
    // The defaults of a control placed without stored properties.
    ReadProperties(QVariantMap());
}

ZRDComparison::~ZRDComparison() = default;

void ZRDComparison::setLocalizer(const Localizer *strings)
{
    // The pointer is kept, not a copy, so the string table must outlive its use here. Null is
    // accepted and leaves the control without texts.
    m_strings = strings;
    m_model.setLocalizer(strings);
    if (!strings) {
        // Said once; the control then runs without texts.
        m_reportedMissing = true;
        // The zero timer puts the message off until the event loop runs, so no box opens inside
        // the caller. With this as its context the call is dropped if the control is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            showMessage(QStringLiteral("mdlComparison\rBad or missing localizer object."), QMessageBox::Warning);
        });
        m_deletedMessage.clear();
        return;
    }
    // The stored text marks its line breaks with <@>; they become carriage returns once here.
    m_deletedMessage = strings->LoadString(textDeletedCompanies);
    m_deletedMessage.replace(QStringLiteral("<@>"), QStringLiteral("\r"), Qt::CaseInsensitive);
}

QWidget *ZRDComparison::sheetView() const { return m_view; }
QWidget *ZRDComparison::headerView() const { return m_header; }
QWidget *ZRDComparison::stripView() const { return m_strip; }

double ZRDComparison::twipsPerPixel() const
{
    // A twip is 1/1440 inch, so 96 dpi gives 15 twips to a pixel. The same 15 serves when the
    // surface reports no resolution, which keeps the divisions by this value valid.
    const double dpi = m_view->paperSurface().dpiY();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

int ZRDComparison::pixels(double twips) const
{
    // Rounds to the nearest pixel: at 15 twips a pixel, 1000 twips are 66.67 and give 67. Small
    // heights can give 0, so callers that size a view or paper raise the result to at least 1.
    return int(std::lround(twips / twipsPerPixel()));
}

void ZRDComparison::showMessage(const QString &text, int icon)
{
    // Without a message function the text is dropped silently.
    if (m_messageBox)
        m_messageBox(text, icon);
}

// takeMissingText stands first in the test, so it is called after every drawing, even when the
// message has already been given.
void ZRDComparison::reportMissingTexts()
{
    // A drawing without a string table says so once, after it is done, and
    // never from inside a paint.
    if (!m_model.takeMissingText() || m_reportedMissing)
        return;
    m_reportedMissing = true;
    QTimer::singleShot(0, this, [this] {
        showMessage(QStringLiteral("Module: mdlComparison\rError: the comparison's texts are missing"),
                    QMessageBox::Warning);
    });
}

// ---------------------------------------------------------------------------
// Properties

void ZRDComparison::setControlEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    emit propertyChanged(QStringLiteral("Enabled"));
}

void ZRDComparison::setShowSection(bool show)
{
    // Moves or hides the frame in the overlay alone; the sheet's drawing is not touched.
    m_showSection = show;
    placeSectionMark();
}

void ZRDComparison::setShowHeader(bool show)
{
    // An unchanged value returns without a layout or a signal. A changed one needs a full layout,
    // since the header counts in the scroll range and decides where the sheet starts.
    if (show == m_model.data().blnShowHeader)
        return;
    m_model.data().blnShowHeader = show;
    layoutControl();
    emit propertyChanged(QStringLiteral("ShowHeader"));
}

void ZRDComparison::setFontFactor(float factor)
{
    // Factors below 1, infinities and NaN all become 1: 0.5 gives 1, 1.25 stays. The new factor
    // takes effect at the next layout; Draw alone keeps the sizes already laid out.
    m_model.data().sngFontFactor = factor < 1 || !std::isfinite(factor) ? 1.0f : factor;
    emit propertyChanged(QStringLiteral("FontFactor"));
}

void ZRDComparison::setDataColor(qint32 colour)
{
    m_model.data().lngDataColor = colour;
    emit propertyChanged(QStringLiteral("DataColor"));
}

void ZRDComparison::setForeColor(qint32 colour)
{
    m_model.data().lngForeColor = colour;
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void ZRDComparison::setEntrySelectStyle(int style)
{
    m_model.data().enumCheckStyle = style;
    emit propertyChanged(QStringLiteral("EntrySelectStyle"));
}

void ZRDComparison::setEntrySelectColor(qint32 colour)
{
    m_model.data().lngCheckColor = colour;
    emit propertyChanged(QStringLiteral("EntrySelectColor"));
}

void ZRDComparison::setStrLogo(const QString &path)
{
    // A path that is no file keeps the logo already loaded. The new picture is painted when the
    // header band is next drawn, as Refresh does.
    if (!QFileInfo(path).isFile())
        return;
    m_logo = LogoPicture::read(path);
}

void ZRDComparison::setStrPrintLogo(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return;
    // The print logo lies in the model's data, where the sheet can reach it while it draws the
    // page, whereas the screen logo is painted by the control itself.
    m_model.data().objLogo = LogoPicture::read(path);
}

void ZRDComparison::setMarkColor(qint32 colour)
{
    m_model.data().lngMarkColor = colour;
    emit propertyChanged(QStringLiteral("MarkColor"));
}

void ZRDComparison::setMarkWidth(float width)
{
    m_model.data().sngMarkWidth = width;
    emit propertyChanged(QStringLiteral("MarkWidth"));
}

void ZRDComparison::setZoneType(int zoneType)
{
    // Zone type 1 is not allowed in user mode 0 and becomes 0; other values pass unchanged. The
    // mode must therefore be set before the zone type.
    m_model.data().enumZoneOption = m_model.data().enumUserMode == 0 && zoneType == 1 ? 0 : zoneType;
    emit propertyChanged(QStringLiteral("ZoneType"));
}

void ZRDComparison::setUserMode(int mode)
{
    // The mode is stored first because setZoneType reads it. Going to mode 0 also resets the zone
    // type, so two propertyChanged signals follow, ZoneType before UserMode.
    m_model.data().enumUserMode = mode;
    if (mode == 0)
        setZoneType(0);
    emit propertyChanged(QStringLiteral("UserMode"));
}

void ZRDComparison::setMarkSection(int section)
{
    ComparisonData &d = m_model.data();
    // Values outside -1 to 4 are pulled in, so 7 marks section 4. The mark is stored before
    // setShowSection, which places the frame from it.
    section = std::clamp(section, -1, 4);
    d.enumMarkSection = section;
    // The section to scroll to and to grey by. It differs from the mark only for 0, which acts as
    // -1 here: back to the top, with the greying ended.
    int reached = section;
    if (section == -1) {
        setShowSection(false);
    } else {
        if (section == 0)
            reached = -1;
        ScrollToSection(reached);
        setShowSection(true);
    }
    // Stepping through the sections greys every section after the furthest
    // one reached; -1 (and 0) end the greying.
    if (d.enumGraySection < reached || reached == -1)
        d.enumGraySection = reached;
    Draw();
    emit propertyChanged(QStringLiteral("MarkSection"));
}

void ZRDComparison::ReadProperties(const QVariantMap &bag)
{
    // A value that is missing or cannot be read as a number gives the fallback, so a damaged entry
    // cannot turn a colour or width into 0.
    auto number = [&](const char *name, double fallback) {
        bool ok = false;
        const double v = bag.value(QLatin1String(name), fallback).toDouble(&ok);
        return ok ? v : fallback;
    };
    auto flag = [&](const char *name, bool fallback) { return bag.value(QLatin1String(name), fallback).toBool(); };
    setControlEnabled(flag("Enabled", true));
    setMarkColor(qint32(number("MarkColor", 255)));
    setMarkWidth(float(number("MarkWidth", 2)));
    setFontFactor(float(number("FontFactor", 1)));
    setDataColor(qint32(number("DataColor", 0xFF0000)));
    setForeColor(qint32(number("ForeColor", 0)));
    setShowCircles(flag("ShowCircles", true));
    setShowHeader(flag("ShowHeader", false));
    setEntrySelectColor(qint32(number("EntrySelectColor", 0xFFFF)));
    setEntrySelectStyle(int(number("EntrySelectStyle", csSolidYellow)));
    // The user mode has to come before the zone type: setUserMode(0) sets the zone to 0, so in the
    // other order a stored zone type 2 with mode 0 would be lost.
    setUserMode(int(number("UserMode", 0)));
    setZoneType(int(number("ZoneType", 0)));
}

QVariantMap ZRDComparison::WriteProperties() const
{
    QVariantMap bag;
    // Only values that differ from their defaults are stored. The fallbacks must match those in
    // ReadProperties: if one side alone changes, a value left out here comes back as something
    // else.
    auto keep = [&](const char *name, const QVariant &value, const QVariant &fallback) {
        if (value != fallback)
            bag.insert(QLatin1String(name), value);
    };
    keep("Enabled", Enabled(), true);
    keep("MarkColor", MarkColor(), 255);
    keep("MarkWidth", MarkWidth(), 2.0f);
    keep("FontFactor", FontFactor(), 1.0f);
    keep("ForeColor", ForeColor(), 0);
    keep("DataColor", DataColor(), 0xFF0000);
    keep("ShowHeader", ShowHeader(), false);
    keep("EntrySelectColor", EntrySelectColor(), 0xFFFF);
    keep("EntrySelectStyle", EntrySelectStyle(), int(csSolidYellow));
    keep("ShowCircles", ShowCircles(), true);
    keep("UserMode", UserMode(), 0);
    keep("ZoneType", ZoneType(), 0);
    return bag;
}

// ---------------------------------------------------------------------------
// Methods

void ZRDComparison::Clear()
{
    // Empties the model and returns both bars and their remembered fractions to the start, so the
    // next layout does not restore the old position. Clear itself asks for no drawing.
    m_model.Clear();
    m_vTag = m_hTag = 0;
    m_vbar->setValue(0);
    m_hbar->setValue(0);
}

void ZRDComparison::Draw()
{
    if (!m_laidOut) {
        // Laid out (and so drawn) when first shown.
        if (m_shown)
            layoutControl();
        return;
    }
    m_view->redraw();
    // The drawing's size after one whole sheet is the yardstick by which applyRedraw decides when
    // drawings of single sections have piled up.
    m_fullDrawOperations = m_view->paper().drawingMark();
    reportMissingTexts();
}

void ZRDComparison::Refresh()
{
    // Draw covers the sheet and the strip but not the header band, so a change of title, preparer,
    // date or logo needs this method.
    if (m_laidOut)
        m_header->redraw();
    Draw();
}

bool ZRDComparison::PrintReport(QPrinter &printer)
{
    // Set before the surface is made on the printer, because its size and margins are read for
    // this orientation.
    printer.setPageOrientation(QPageLayout::Portrait);
    bool printed = false;
    {
        PrinterSurface paper(printer);
        if (paper.isActive()) {
            // Measured first on a recording of the same paper: a sheet that
            // would run into the footer is printed in a smaller type.
            PaperRecording measure(paper.deviceSize(), paper.dpiY(), paper.pageGeometry());
            // Each pass draws the whole page on the recording and compares the sheet's end with
            // the footer, keeping a tenth of an inch free.
            double size = 9;
            for (int pass = 0; pass < 6; ++pass) {
                measure.clear();
                measure.ScaleTwips();
                m_sheet.setPrintFontSize(size);
                m_sheet.PreparePrintPage(measure);
                m_sheet.DrawHeader(measure, 0);
                m_sheet.DrawSheet(measure, nullptr);
                const double room = m_sheet.footerTopPixels() - measure.dpiY() / 10;
                // Below 5 points the size is taken as it is, so the floor of 4.5 is measured once
                // and not tried again.
                if (m_sheet.lastBottomPixels() <= room || size < 5)
                    break;
                // Shrinks in proportion, with 2% to spare: at 9 points, a sheet ending at 6600
                // with room for 6000 gives 9 x 6000 / 6600 x 0.98, about 8.02. Text need not
                // shrink evenly, hence the further passes.
                size = std::max(4.5, size * room / m_sheet.lastBottomPixels() * 0.98);
            }
            paper.ScaleTwips();
            // The same three calls in the same order as in the measurement, in the font size last
            // measured there; a step added to one belongs in the other too.
            m_sheet.PreparePrintPage(paper);
            m_sheet.DrawHeader(paper, 0);
            m_sheet.DrawSheet(paper, nullptr);
            printed = paper.finish();
        }
        // The sheet still points at the recording or the printer surface, and both end with this
        // block.
        m_sheet.detach();
    }
    // The printed page registered its own hit areas and section tops: the
    // screen is drawn again.
    if (m_laidOut)
        layoutControl();
    return printed;
}

// ---------------------------------------------------------------------------
// Layout and drawing

void ZRDComparison::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_shown)
        layoutControl();
}

void ZRDComparison::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The host draws before it shows the view: the real size is known only
    // now.
    m_shown = true;
    layoutControl();
}

void ZRDComparison::layoutControl()
{
    // Before the first show the size is not final. Callers need not check for this themselves.
    if (!m_shown)
        return;
    HideToolTip();
    const double tpp = twipsPerPixel();
    const ComparisonData &d = m_model.data();
    const float factor = d.sngFontFactor > 1 ? d.sngFontFactor : 1.0f;
    const int barWidth = m_vbar->sizeHint().width();
    const int viewWidth = std::max(1, width() - barWidth);
    const float controlWidth = float(width() * tpp);
    const float controlHeight = float(height() * tpp);

    // Header band and sheet: the control's width (less the bar), wider by
    // the font factor.
    const double W = viewWidth * tpp * factor;
    // A fifth of the control's height less 50 twips, times the factor, and never under 300: a
    // height of 9000 gives 1750 at factor 1, while 1500 gives 250 and so 300.
    const double H = std::max(300.0, (double(controlHeight) / 5 - 50) * factor);
    m_sheetPixelsWide = std::max(1, int(std::lround(W / tpp)));
    m_headerHeight = float(H);
    m_header->setFixedPaperSize(QSize(m_sheetPixelsWide, std::max(1, pixels(H))));

    // The sheet's type follows the control's width; its height is what a
    // drawing of the sheet takes.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const float screenWidth = screen ? float(screen->geometry().width() * tpp) : 0.0f;
    ImageSurface &paper = m_view->paper();
    const float start = m_sheet.SizeSheet(paper, controlWidth, controlHeight, factor, screenWidth);
    // SizeSheet left this font on the paper. It is kept because drawings change the surface's font
    // and each whole drawing must start from the same one.
    m_sheetFont = paper.font();
    {
        // The sheet's true height is known only after it is drawn, so it is drawn once on a
        // recording of the same width and resolution. The recording ends with this block, hence
        // the detach.
        RecordingSurface measure(QSizeF(m_sheetPixelsWide, start / tpp), paper.dpiY(), false);
        measure.Scale(0, 0, 7.6, start);
        measure.setFont(m_sheetFont);
        m_sheet.DrawSheet(measure, nullptr);
        m_sheet.detach();
    }
    m_sheetHeight = std::max(float(tpp), m_sheet.sheetHeight());
    m_stripHeight = 3 * m_sheet.lineHeight();
    // The strip gets its size before the sheet, because drawing the sheet also draws on the
    // strip's paper.
    m_strip->setFixedPaperSize(QSize(m_sheetPixelsWide, std::max(1, pixels(m_stripHeight))));
    // Must be set before the sheet's paper is sized: drawSheetPaper returns while it is false, and
    // the first drawing would stay blank.
    m_laidOut = true;
    m_view->setFixedPaperSize(QSize(m_sheetPixelsWide, std::max(1, pixels(m_sheetHeight))));
    m_fullDrawOperations = m_view->paper().drawingMark();
    reportMissingTexts();
    setupScrollBars();
}

void ZRDComparison::drawHeaderPaper()
{
    ImageSurface &paper = m_header->paper();
    paper.ScaleTwips();
    const double tpp = paper.TwipsPerPixelX();
    // The logo takes an eighth of the width and two thirds of the height. On a band of 12000 by
    // 1800 twips that is 1500 by 1200, placed at 375, 300: 300 stays free above and below, and 375
    // on each side up to the divider at 2250.
    const double w = paper.deviceSize().width() * tpp / 8;
    const double h = paper.deviceSize().height() * tpp / 1.5;
    m_sheet.DrawHeader(paper, float(w));
    if (!m_logo.isNull())
        paper.PaintPicture(m_logo, w / 4, h / 4, w, h);
}

void ZRDComparison::drawStripPaper()
{
    // The strip is drawn with the sheet.
}

void ZRDComparison::drawSheetPaper()
{
    if (!m_laidOut)
        return;
    ImageSurface &paper = m_view->paper();
    // Scale and font are set anew for each drawing. Both surfaces run 7.6 units across, so the
    // strip's columns line up with the sheet's, while y stays in twips.
    paper.Scale(0, 0, 7.6, paper.deviceSize().height() * paper.TwipsPerPixelY());
    paper.setFont(m_sheetFont);
    ImageSurface &strip = m_strip->paper();
    strip.Scale(0, 0, 7.6, strip.deviceSize().height() * strip.TwipsPerPixelY());
    strip.setFont(m_sheetFont);
    m_sheet.DrawSheet(paper, &strip);
    m_strip->paperChanged();
    // The drawing may have moved the sections, so the frame is placed again from their new
    // positions.
    placeSectionMark();
}

void ZRDComparison::applyRedraw(const SheetRedraw &redraw)
{
    if (!m_laidOut)
        return;
    // A request for the whole sheet outranks the section, and one that names neither a section nor
    // the company header does nothing. Section 0 with the header flag redraws the company header
    // alone.
    if (redraw.sheet) {
        Draw();
        return;
    }
    if (redraw.section == 0 && !redraw.companyHeader)
        return;
    // A section drawn alone adds to the drawing the sheet keeps; once that
    // has grown well past a whole sheet, the whole sheet is drawn afresh.
    if (m_view->paper().drawingMark() > 3 * std::max(1, m_fullDrawOperations)) {
        // With 2000 operations for a whole sheet, the next change after the drawing passes 6000
        // draws everything, which also sets the yardstick anew.
        Draw();
        return;
    }
    m_sheet.DrawSection(redraw.section, redraw.companyHeader);
    m_view->paperChanged();
    m_strip->paperChanged();
    placeSectionMark();
    reportMissingTexts();
}

void ZRDComparison::placeSectionMark()
{
    TwipsOverlay &overlay = m_view->overlay();
    const ComparisonData &d = m_model.data();
    const QRectF frame = m_sheet.sectionMarkRect();
    // The box is added to the overlay at the first call; later calls replace that same item, so
    // there is one frame at most.
    if (m_markItem < 0) {
        OverlayItem box;
        box.kind = OverlayItem::Kind::Box;
        box.visible = false;
        m_markItem = overlay.add(box);
    }
    OverlayItem box = *overlay.item(m_markItem);
    box.p1 = frame.topLeft();
    box.p2 = frame.bottomRight();
    box.color = vb::colorFromLong(d.lngMarkColor);
    // The width is rounded to whole pixels with halves to the even number, so 2.5 gives 2, and it
    // is at least 1: a width of 0 still shows a thin frame.
    box.penWidth = std::max(1, int(vb::roundHalfEven(d.sngMarkWidth)));
    box.visible = m_showSection && !frame.isEmpty();
    overlay.replace(m_markItem, box);
    m_view->overlayChanged();
}

QRectF ZRDComparison::sectionFrame() const
{
    // Empty while no frame has been made or while it is hidden.
    const OverlayItem *box = m_markItem >= 0 ? m_view->overlay().item(m_markItem) : nullptr;
    if (!box || !box->visible)
        return {};
    return QRectF(box->p1, box->p2);
}

// ---------------------------------------------------------------------------
// Scrolling

void ZRDComparison::setupScrollBars()
{
    const double tpp = twipsPerPixel();
    const bool wide = m_model.data().sngFontFactor > 1;
    const int barWidth = m_vbar->sizeHint().width();
    const int barHeight = wide ? m_hbar->sizeHint().height() : 0;
    const int viewWidth = std::max(1, width() - barWidth);
    const int viewHeight = std::max(1, height() - barHeight);

    // The whole sheet (and the header above it when shown) can be scrolled
    // into view, whatever the font factor.
    const double content = m_sheetHeight + (ShowHeader() ? m_headerHeight : 0);
    // The bars count in twips, not pixels. A content of 15000 in a view of 9000 gives a range of 0
    // to 6000; content that fits gives 0.
    const int maximum = std::max(0, int(vb::roundHalfEven(content - viewHeight * tpp)));
    // A line step is a line of the sheet, a page step the sheet in view
    // under the company names that stay at the top, less one line that
    // shows again. Steps of half and all of the range jumped from line 8
    // to the end, past lines no step ever showed.
    const double line = std::max(1.0, double(m_sheet.lineHeight()));
    const int shown = int(vb::roundHalfEven(viewHeight * tpp - m_stripHeight));
    {
        // Signals are held back because a new range can shift the value, and applyScroll would
        // then overwrite m_vTag before it is used below. The one call at the end places the views.
        const QSignalBlocker block(m_vbar);
        m_vbar->setRange(0, maximum);
        ScrollSteps::apply(*m_vbar, int(vb::roundHalfEven(line)), int(vb::roundHalfEven(shown - line)), shown);
        // The position is restored as a fraction of the range: halfway in 6000 becomes 4000 when
        // the range grows to 8000.
        m_vbar->setValue(int(vb::roundHalfEven(m_vTag * maximum)));
    }
    m_vbar->setGeometry(viewWidth, 0, barWidth, viewHeight);
    m_vbar->show();
    m_vbar->raise();
    if (wide) {
        // How far the paper is wider than the view: 1200 pixels in a view of 800 at 15 twips a
        // pixel give 6000.
        const int hMax = std::max(0, int(vb::roundHalfEven((m_sheetPixelsWide - viewWidth) * tpp)));
        // Across, a step is a company column, a page the width in view.
        const int hShown = int(vb::roundHalfEven(viewWidth * tpp));
        const double column = m_sheetPixelsWide * tpp * ComparisonLayout::ColumnWidth / 7.6;
        {
            const QSignalBlocker block(m_hbar);
            m_hbar->setRange(0, hMax);
            ScrollSteps::apply(*m_hbar, int(vb::roundHalfEven(column)), int(vb::roundHalfEven(hShown - column)), hShown);
            m_hbar->setValue(int(vb::roundHalfEven(m_hTag * hMax)));
        }
        m_hbar->setGeometry(0, viewHeight, viewWidth, barHeight);
        m_corner->setGeometry(viewWidth, viewHeight, barWidth, barHeight);
        m_hbar->show();
        m_corner->show();
        m_hbar->raise();
        m_corner->raise();
    } else {
        const QSignalBlocker block(m_hbar);
        m_hbar->setValue(0);
        m_hbar->hide();
        m_corner->hide();
    }
    applyScroll();
}

void ZRDComparison::applyScroll()
{
    HideToolTip();
    const double tpp = twipsPerPixel();
    const bool wide = m_hbar->isVisible();
    const int barWidth = m_vbar->sizeHint().width();
    const int viewWidth = std::max(1, width() - barWidth);
    const int viewHeight = std::max(1, height() - (wide ? m_hbar->sizeHint().height() : 0));
    const int v = pixels(m_vbar->value());
    const int h = wide ? pixels(m_hbar->value()) : 0;
    const int headerPixels = pixels(m_headerHeight);

    // Where the sheet's top edge lies in the control, in pixels, negative once it has scrolled
    // out. With a header of 120 pixels, a scroll of 50 shows 70 of it and puts the sheet at 70; a
    // scroll of 200 hides it and gives -80.
    int sheetTop = -v;
    if (ShowHeader()) {
        const int shown = std::clamp(headerPixels - v, 0, viewHeight);
        m_header->setGeometry(0, 0, viewWidth, std::max(1, shown));
        m_header->setScrollOffset(QPoint(h, std::min(v, headerPixels)));
        m_header->setVisible(shown > 0);
        sheetTop = headerPixels - v;
    } else {
        m_header->hide();
    }
    const int top = std::clamp(sheetTop, 0, viewHeight);
    m_view->setGeometry(0, top, viewWidth, std::max(1, viewHeight - top));
    // The part of the sheet above the view: 0 while its top is in sight, 80 for a sheet top of
    // -80.
    m_view->setScrollOffset(QPoint(h, top - sheetTop));
    m_view->show();
    // The company names stay in view while the sheet is scrolled up.
    const bool strip = m_laidOut && sheetTop < 0;
    if (strip) {
        m_strip->setGeometry(0, 0, viewWidth, std::min(viewHeight, std::max(1, pixels(m_stripHeight))));
        m_strip->setScrollOffset(QPoint(h, 0));
        m_strip->show();
        m_strip->raise();
    } else {
        m_strip->hide();
    }
    // Remembered as fractions for the next layout; a bar with no range counts as 0.
    m_vTag = m_vbar->maximum() > 0 ? double(m_vbar->value()) / m_vbar->maximum() : 0.0;
    m_hTag = m_hbar->maximum() > 0 ? double(m_hbar->value()) / m_hbar->maximum() : 0.0;
    Q_UNUSED(tpp);
}

void ZRDComparison::ScrollToSection(int section)
{
    const ComparisonData &d = m_model.data();
    double y = 0;
    switch (section) {
    case 1: y = d.sngPart1Top; break;
    // The strip covers the top of the scrolled sheet, so sections 2 to 4 stop below it. Section 1
    // goes by its own top.
    case 2: y = d.sngPart2Top - m_stripHeight; break;
    case 3: y = d.sngPart3Top - m_stripHeight; break;
    case 4: y = d.sngPart4Top - m_stripHeight; break;
    default: break;
    }
    // Without a record there is nothing to remember the section in: no
    // scrolling either.
    const ZRDComparePtr record = m_model.record();
    if (!record)
        return;
    // The record keeps the furthest section reached; going back does not lower it.
    if (record->intDoneSection < section)
        record->intDoneSection = section;
    if (ShowHeader())
        y += m_headerHeight;
    const double viewHeight = (height() - (m_hbar->isVisible() ? m_hbar->height() : 0)) * twipsPerPixel();
    const double content = m_sheetHeight + (ShowHeader() ? m_headerHeight : 0);
    // Near the end the last full view is shown instead: with 15000 of content and a view of 9000,
    // a target of 8000 becomes 6000. Content shorter than the view makes this negative, which the
    // clamp below brings back to 0.
    if (content - y < viewHeight)
        y = content - viewHeight;
    y = std::clamp(y, double(m_vbar->minimum()), double(m_vbar->maximum()));
    // Section -1 goes to the very top, header included. A changed value moves the views through
    // applyScroll.
    m_vbar->setValue(section == -1 ? 0 : int(vb::roundHalfEven(y)));
}
