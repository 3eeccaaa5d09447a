/*
 * Holds the data report's settings, company and item texts, and runs its drawing on screen and on
 * paper. setObjCompany turns a company into texts and hands them to m_draw, the drawing state used
 * by the band routines. A screen pass is SetupScreenPass, which sizes the fonts and fills m_draw,
 * followed by DrawScreenBands; PrintReport does both steps for paper and then restores the
 * screen's click areas and outline. The five bands are chained, each later one starting where the
 * one before ended. Pointer methods look up click areas and band edges, and menu commands report
 * what the caller has to do next.
 */
#include "DataReportModel.h"

#include "Localizer.h"
#include "LogoPicture.h"
#include "RecordingSurface.h"
#include "TwipsSurface.h"
#include "VB.h"
#include "ZRDCloneCompany.h"
#include "ZRDCompany.h"
#include "mdlPrint.h"

#include <QFileInfo>

#include <cmath>

namespace {

const QString stringsResource = QStringLiteral(":/datareport/strings.tsv");
const QString siblingOverlay = QStringLiteral(":/datareport/sibling.tsv");

constexpr qint32 defaultDataColor = 0xFF0000;
// The literal is above the largest qint32, hence the cast; the value is kept as a negative number.
constexpr qint32 defaultDisabledColor = qint32(0x80000011);

// Paper: the band edges of a printed report (0.2 inch in, 0.1 inch down,
// the header 1.5 inch high).
constexpr float paperLeft = 288;
constexpr float paperTop = 144;
// A position measured from the top of the page, not a height: the header band starts out 2160 -
// 144 = 2016 twips high.
constexpr float paperHeaderBottom = 2160;
// The footer's texts stand 0.2 inch in from either edge of the page, in line
// with the bands' left edge.
constexpr qint32 footerMargin = 288;

// Edition 0 uses the base table alone, any other edition the base table and the second one. The
// caller owns the result.
std::unique_ptr<Localizer> editionStrings(qint32 platform)
{
    return platform == 0 ? std::make_unique<Localizer>(stringsResource)
                         : std::make_unique<Localizer>(stringsResource, siblingOverlay);
}

// The keys must stay equal to those fontFromBag looks up: a key it does not find falls back
// without any sign of it.
QVariantMap fontToBag(const FontSpec &font)
{
    return {{QStringLiteral("Name"), font.name},
            {QStringLiteral("Size"), font.size},
            {QStringLiteral("Bold"), font.bold},
            {QStringLiteral("Italic"), font.italic},
            {QStringLiteral("Underline"), font.underline},
            {QStringLiteral("Strikethrough"), font.strikethru}};
}

FontSpec fontFromBag(const QVariant &stored, const FontSpec &fallback)
{
    // No stored font returns the fallback whole; a stored map that lacks some keys takes just
    // those fields from the fallback.
    if (!stored.isValid())
        return fallback;
    const QVariantMap map = stored.toMap();
    FontSpec font = fallback;
    font.name = map.value(QStringLiteral("Name"), font.name).toString();
    font.size = map.value(QStringLiteral("Size"), font.size).toDouble();
    font.bold = map.value(QStringLiteral("Bold"), font.bold).toBool();
    font.italic = map.value(QStringLiteral("Italic"), font.italic).toBool();
    font.underline = map.value(QStringLiteral("Underline"), font.underline).toBool();
    font.strikethru = map.value(QStringLiteral("Strikethrough"), font.strikethru).toBool();
    return font;
}

} // namespace

// m_draw gets a plain pointer to the Localizer owned here, so the two must be changed together.
// The value array starts with ItemCount empty entries, so ids can index it before a company is
// set.
DataReportModel::DataReportModel()
    : m_strings(editionStrings(0))
    , m_menuStrings(editionStrings(0))
    , m_numberFormat(DataReportItems::NumberFormatFor(1))
    , m_values(DataReportItems::ItemCount)
{
    m_draw.objLocalizer = m_strings.get();
    m_draw.vntData = m_values;
}

DataReportModel::~DataReportModel() = default;

void DataReportModel::InitProperties()
{
    m_largeFont.name = QStringLiteral("Arial Narrow");
    m_smallFont.name = QStringLiteral("Arial Narrow");
    m_titleFont.name = QStringLiteral("Times New Roman");
    m_dataColor = defaultDataColor;
    m_foreColor = 0;
    m_titleColor = 0;
    m_disabledColor = defaultDisabledColor;
    // WriteProperties treats csSection0 as the default, so this starting value of 2 is written to
    // the bag and comes back on reading.
    m_currentSection = csSection1;
    m_maxEnabledSection = csSection4;
    m_showSectionOutline = false;
    m_userMode = 0;
    m_fractionPrice = false;
    m_logoImage.clear();
    // Edition 0 in full: its texts and its three-decimal format (creation
    // alone would leave the two-decimal one).
    setProgramPlatform(0);
}

void DataReportModel::ReadProperties(const QVariantMap &bag)
{
    // A stored value that does not convert to a number counts as missing. The fallbacks used below
    // must equal those in WriteProperties, which leaves out values equal to them; a difference
    // would change a setting on its way through the bag.
    auto number = [&bag](const char *key, qint32 fallback) {
        bool ok = false;
        const qint32 v = bag.value(QLatin1String(key), fallback).toInt(&ok);
        return ok ? v : fallback;
    };
    auto flag = [&bag](const char *key, bool fallback) { return bag.value(QLatin1String(key), fallback).toBool(); };
    m_largeFont = fontFromBag(bag.value(QStringLiteral("LargeFont")), m_largeFont);
    m_smallFont = fontFromBag(bag.value(QStringLiteral("SmallFont")), m_smallFont);
    m_titleFont = fontFromBag(bag.value(QStringLiteral("TitleFont")), m_titleFont);
    m_dataColor = number("DataColor", defaultDataColor);
    m_foreColor = number("ForeColor", 0);
    m_titleColor = number("TitleColor", 0);
    m_disabledColor = number("DisabledColor", defaultDisabledColor);
    m_currentSection = number("CurrentSection", csSection0);
    m_maxEnabledSection = number("MaxEnabledSection", csSection4);
    m_showSectionOutline = flag("ShowSectionOutline", false);
    // This can hide the mark but not show it; showing is left to the drawing methods, which have
    // the band's edges.
    m_draw.shpMark.visible = m_draw.shpMark.visible && m_showSectionOutline;
    m_userMode = number("UserMode", 0);
    m_fractionPrice = flag("FractionPrice", false);
    m_logoImage = bag.value(QStringLiteral("LogoImage"), QString()).toString();
    m_showHeader = flag("ShowHeader", true);
    m_autoRedraw = flag("AutoRedraw", true);
    // A restored edition is applied as an assignment would: its texts and
    // its number format, not only its number.
    setProgramPlatform(number("ProgramPlatform", 0));
}

QVariantMap DataReportModel::WriteProperties() const
{
    QVariantMap bag;
    // Values equal to their default are left out, so the bag stays small and reading fills them in
    // again. The fonts below are written without this test.
    auto keep = [&bag](const char *key, const QVariant &value, const QVariant &fallback) {
        if (value != fallback)
            bag.insert(QLatin1String(key), value);
    };
    bag.insert(QStringLiteral("LargeFont"), fontToBag(m_largeFont));
    bag.insert(QStringLiteral("SmallFont"), fontToBag(m_smallFont));
    bag.insert(QStringLiteral("TitleFont"), fontToBag(m_titleFont));
    keep("DataColor", m_dataColor, defaultDataColor);
    keep("ForeColor", m_foreColor, 0);
    keep("TitleColor", m_titleColor, 0);
    keep("DisabledColor", m_disabledColor, defaultDisabledColor);
    keep("CurrentSection", m_currentSection, qint32(csSection0));
    keep("MaxEnabledSection", m_maxEnabledSection, qint32(csSection4));
    keep("ShowSectionOutline", m_showSectionOutline, false);
    keep("UserMode", m_userMode, 0);
    keep("FractionPrice", m_fractionPrice, false);
    keep("LogoImage", m_logoImage, QString());
    keep("ShowHeader", m_showHeader, true);
    keep("AutoRedraw", m_autoRedraw, true);
    keep("ProgramPlatform", m_draw.ProgramPlatform, 0);
    return bag;
}

// --- Properties ---------------------------------------------------------------------------

void DataReportModel::setLogoImage(const QString &path)
{
    // The path is kept even if it names no file, while the picture is emptied in that case.
    m_logoImage = path;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_draw.imgLogo = QImage();
        return;
    }
    const QImage picture = LogoPicture::read(path);
    // A file that yields no picture leaves the former one in place.
    if (!picture.isNull())
        m_draw.imgLogo = picture;
}

// Switches texts and number format together with the edition number. Item texts already built stay
// as they are until setObjCompany builds them again. The menu's strings are separate and stay
// those of edition 0.
void DataReportModel::setProgramPlatform(qint32 value)
{
    m_draw.ProgramPlatform = value;
    m_strings = editionStrings(value);
    m_numberFormat = DataReportItems::NumberFormatFor(value);
    // The assignment to m_strings released the Localizer that m_draw was pointing to, so the
    // pointer must be renewed before anything is drawn.
    m_draw.objLocalizer = m_strings.get();
}

// Returns whether the setting really changed, which the menu command passes on. In user mode 0 the
// value is forced to false, so asking for true there with fractions off returns false and
// reformats nothing.
bool DataReportModel::setFractionPrice(bool value)
{
    const bool before = m_fractionPrice;
    m_fractionPrice = m_userMode == 0 ? false : value;
    if (m_fractionPrice == before)
        return false;
    // Reformatting the prices is enough, since no other item depends on the setting. Without a
    // company there is nothing to format, but the change still counts.
    if (m_company)
        DataReportItems::FormatPriceItems(*m_company, m_draw.strCurrencySymbol, m_numberFormat, m_fractionPrice,
                                          m_values);
    applyValuesToDraw();
    return true;
}

void DataReportModel::setShowSectionOutline(bool value)
{
    m_showSectionOutline = value;
    m_draw.shpMark.visible = value;
}

// Mode 0 brings the header back and turns fractions off, matching the menu, which offers those two
// switches in mode 1 alone. Any other mode hides the outline mark until a later pass draws it.
void DataReportModel::setUserMode(qint32 value)
{
    m_userMode = value;
    if (value == 0) {
        m_fractionPrice = false;
        m_showHeader = true;
    } else {
        m_draw.shpMark.visible = false;
    }
}

// --- Company ---------------------------------------------------------------------------------

void DataReportModel::setObjCompany(const ZRDCompany *company)
{
    // A null company becomes an empty one, so Build has an object to read and the report shows
    // default values. Otherwise the model works on a clone that it holds itself, which
    // setFractionPrice reads again later.
    if (!company)
        m_company = std::make_shared<ZRDCompany>();
    else
        m_company = ZRDCloneCompany().CloneZRDCompany(*company);
    DataReportItems::BuildOptions options;
    options.strings = m_strings.get();
    options.numberFormat = m_numberFormat;
    options.platform = m_draw.ProgramPlatform;
    options.fractionPrice = m_fractionPrice;
    // Build also fills m_draw's currency symbol, which setFractionPrice uses again when it
    // reformats the prices.
    DataReportItems::Build(*m_company, options, m_values, m_draw.strCurrencySymbol);
    // The paragraphs are held apart from item 401 and must be renewed with the company, or the
    // notes of the former one would stay.
    m_draw.notesParagraphs = DataReportItems::NotesParagraphs(m_company->strNotes);
    applyValuesToDraw();
}

// Must follow every change of m_values, because drawing works from m_draw's own array.
void DataReportModel::applyValuesToDraw()
{
    m_draw.vntData = m_values;
}

QString DataReportModel::loadString(int id, const QString &defaultText) const
{
    return m_strings ? m_strings->LoadString(id, defaultText) : defaultText;
}

// --- Frame -------------------------------------------------------------------------------------

DataReportBand &DataReportModel::band(int n)
{
    // Numbers outside 1 to 5 are clamped, so band(0) is the first band and band(9) the fifth.
    // Callers for which such a number means no band have to test it themselves, as GotoSection
    // does.
    return m_bands[size_t(std::clamp(n, 1, 5) - 1)];
}

const DataReportBand &DataReportModel::band(int n) const
{
    return m_bands[size_t(std::clamp(n, 1, 5) - 1)];
}

// A thousandth of the control's width, adjusted for two screen widths: 12000 twips give 12, but
// 8.4 on a screen of 24000 and 13.8 on one of 12000.
double DataReportModel::BaseFontSize(double controlWidthTwips, double screenWidthTwips)
{
    double b = controlWidthTwips * 0.001;
    if (screenWidthTwips == 24000)
        b *= 0.7;
    else if (screenWidthTwips == 12000)
        b *= 1.15;
    // Written as a negation so that NaN ends up at 4 too. The floor keeps the small font, which is
    // 3 below the base, at 1 or more.
    if (!(b >= 4))
        b = 4;
    return b;
}

// Copies the settings into the drawing state. The fonts are copied as they are now, so their sizes
// must be set before the call.
void DataReportModel::prepareDraw(bool printer, double tabWidth)
{
    m_draw.UserMode = m_userMode;
    m_draw.blnPrinter = printer;
    m_draw.TabWidth = float(tabWidth);
    m_draw.DataColor = m_dataColor;
    m_draw.DisabledColor = m_disabledColor;
    m_draw.ForeColor = m_foreColor;
    m_draw.TitleColor = m_titleColor;
    m_draw.LargeFont = m_largeFont;
    m_draw.SmallFont = m_smallFont;
    m_draw.TitleFont = m_titleFont;
}

// Prepares m_draw for a screen pass and returns the height of a line in the large font. It has to
// run before DrawScreenBands, which does not copy colours, fonts or tab width itself.
double DataReportModel::SetupScreenPass(TwipsSurface &surface, double controlWidthTwips, double screenWidthTwips)
{
    const double b = BaseFontSize(controlWidthTwips, screenWidthTwips);
    // A base of 12 gives 9, 11 and 13 for the small, large and title fonts.
    m_smallFont.size = b - 3;
    m_largeFont.size = b - 1;
    m_titleFont.size = b + 1;
    // The large font must be on the surface before measuring, since the line height and the tab
    // width are both taken from it.
    surface.setFont(m_largeFont);
    const double h = surface.TextHeight(QStringLiteral("A"));
    const double w = surface.TextWidth(QStringLiteral("A"));
    prepareDraw(false, 2.25 * w);
    return h;
}

// Draws the five bands from top to bottom and returns the lower edge of the last one, which is the
// height of the whole report. m_draw holds the surface just for the length of the call.
double DataReportModel::DrawScreenBands(TwipsSurface &surface)
{
    m_draw.picDataReportReport = &surface;
    // Every pass renews the click areas: an item a pass does not draw (the
    // hidden header) must not keep the rectangle of an earlier one.
    m_draw.ResetClickArea();
    // No page bottom and no page callback: the screen is one long page, and values left from
    // printing must not break it.
    m_draw.pageBottom = 0;
    m_draw.newPage = {};
    surface.setBackColor(vb::color::White);
    surface.setFont(m_largeFont);
    const double h = surface.TextHeight(QStringLiteral("A"));
    const float width = float(surface.ScaleWidth());
    for (int n = 1; n <= 5; ++n) {
        DataReportBand &b = band(n);
        b.X1 = 0;
        b.X2 = width;
        if (n == 1) {
            b.Y1 = float(0.2 * h);
            // The header starts a fifth of a line down and ends at ten lines: with h = 200 that is
            // 40 and 2000. When hidden it ends at 0, so the second band moves up to the top.
            b.Y2 = m_showHeader ? float(10 * h) : 0;
        }
        // A band above the highest enabled one is still handed to Draw, marked as not enabled.
        b.Enabled = n <= m_maxEnabledSection;
        if (n != 1 || m_showHeader)
            DataReportBands::Draw(n, b, m_draw);
        // Draw leaves the band's real lower edge in Y2, so the next band can be placed only after
        // this one is drawn.
        if (n < 5)
            band(n + 1).Y1 = b.Y2;
    }
    // GotoSection can store a section above 5. Without the range test band() would clamp it and
    // outline the fifth band.
    if (m_showSectionOutline && m_currentSection >= 1 && m_currentSection <= 5) {
        const DataReportBand &b = band(m_currentSection);
        m_draw.DrawHighlight(true, b.MarkSectionX1, b.MarkSectionX2, b.MarkSectionY1, b.MarkSectionY2);
    } else {
        m_draw.shpMark.visible = false;
    }
    m_draw.picDataReportReport = nullptr;
    return band(5).Y2;
}

// Makes a section current, enabling the bands up to it, and returns a tenth of the band's upper
// edge as the target: Y1 = 4000 gives 400. Numbers below 1 count as 1; numbers above 5 give the
// target 0 and no outline.
double DataReportModel::GotoSection(qint32 section, TwipsSurface *screen)
{
    if (section < 1)
        section = 1;
    const double target = section <= 5 ? band(section).Y1 * 0.1 : 0;
    if (m_maxEnabledSection < section)
        m_maxEnabledSection = section;
    m_draw.picDataReportReport = screen;
    // Starts at the section that was current before, so m_currentSection must not be replaced
    // until the loop is done. Only bands that were not enabled are drawn again, at the place of
    // the last pass.
    for (int n = std::max(1, m_currentSection); n <= 5; ++n) {
        DataReportBand &b = band(n);
        if (n <= m_maxEnabledSection && !b.Enabled) {
            b.Enabled = true;
            // Without a screen, or before the model is ready, the band is merely marked as
            // enabled.
            if (m_ready && screen)
                DataReportBands::Draw(n, b, m_draw);
        }
    }
    m_currentSection = section;
    if (m_showSectionOutline && section <= 5) {
        const DataReportBand &b = band(section);
        // Moves the outline's upper edge down by a twentieth of a line.
        const double lift = screen ? 0.05 * screen->TextHeight(QStringLiteral("A")) : 0;
        m_draw.DrawHighlight(true, b.MarkSectionX1, b.MarkSectionX2, float(b.MarkSectionY1 + lift),
                             b.MarkSectionY2);
    }
    m_draw.picDataReportReport = nullptr;
    return target;
}

// Finds a band's height by drawing it on a scratch surface with the printer's size and resolution.
// It works on a copy of the band, so the real one keeps its place; its position and Enabled must
// be set beforehand, because the copy takes them over.
double DataReportModel::measureBand(int n, const TwipsSurface &printer)
{
    RecordingSurface scratch(printer.deviceSize(), printer.dpiX(), true);
    DataReportBand copy = band(n);
    TwipsSurface *real = m_draw.picDataReportReport;
    const float bottom = m_draw.pageBottom;
    m_draw.picDataReportReport = &scratch;
    // With the page bottom at 0 the trial drawing cannot start a new page on the real printer.
    // Both replaced values are put back below.
    m_draw.pageBottom = 0;
    DataReportBands::Draw(n, copy, m_draw);
    m_draw.picDataReportReport = real;
    m_draw.pageBottom = bottom;
    return copy.Y2 - copy.Y1;
}

int DataReportModel::PrintReport(TwipsSurface &printer)
{
    // The screen keeps its click areas and outline: the pointer must not
    // find page positions after a print.
    const DataReportDraw::ClickAreas screenAreas = m_draw.clickAreas();
    const DataReportDraw::Mark screenMark = m_draw.shpMark;

    // Paper has fixed sizes, independent of the control's width; SetupScreenPass computes the
    // screen's sizes anew.
    m_smallFont.size = 8;
    m_largeFont.size = 9;
    m_titleFont.size = 12;
    printer.setFont(m_largeFont);
    const double w = printer.TextWidth(QStringLiteral("A"));
    // prepareDraw overwrites the drawing state's user mode with the model's, so the value it held
    // before is put back afterwards.
    const qint32 userMode = m_draw.UserMode;
    prepareDraw(true, 3 * w);
    m_draw.UserMode = userMode;
    m_draw.picDataReportReport = &printer;

    int pages = 1;
    const QString footerLeft = loadString(2);
    const QString footerRight = loadString(1);
    // The footer can be printed in the middle of a band, when the page runs out. The font and
    // colour of the interrupted text are therefore put back.
    auto footer = [&] {
        const FontSpec font = printer.font();
        const qint32 colour = printer.ForeColor();
        mdlPrint::PrintFooter(footerLeft, footerRight, m_draw.GetColor(idForeColor, true), &printer, footerMargin);
        printer.setFont(font);
        printer.setForeColor(colour);
    };
    // The footer's line and a gap above it stay free of the report.
    FontSpec footerFont;
    footerFont.name = QStringLiteral("Arial");
    footerFont.size = 8;
    const FontSpec keep = printer.font();
    printer.setFont(footerFont);
    // Measured in the footer's own font: two and a half of its lines are kept free at the bottom
    // of the page.
    const double footerRoom = 2.5 * printer.TextHeight(QStringLiteral("A"));
    printer.setFont(keep);
    const float pageBottom = float(printer.ScaleHeight() - footerRoom);
    // The footer goes first, since it belongs to the page being finished. The same function serves
    // the breaks between bands and, through m_draw.newPage, those within one.
    auto startPage = [&] {
        footer();
        printer.NewPage();
        printer.setCurrentY(paperTop);
        ++pages;
    };
    m_draw.pageBottom = pageBottom;
    m_draw.newPage = startPage;

    const float width = float(printer.ScaleWidth());
    for (int n = 1; n <= 5; ++n) {
        DataReportBand &b = band(n);
        b.X1 = paperLeft;
        b.X2 = width;
        if (n == 1) {
            b.Y1 = paperTop;
            b.Y2 = paperHeaderBottom;
        }
        // Must be set before measureBand copies the band.
        b.Enabled = n <= m_maxEnabledSection;
        if (n > 1) {
            // A band that does not fit below the one before goes to the next
            // page; the notes need their heading and two lines.
            double needed = 0;
            if (n < 5) {
                needed = measureBand(n, printer);
            } else {
                const QStringList notes = m_draw.notesParagraphs;
                // One empty paragraph stands in for the notes, so the trial measures the heading
                // and a single line; the second line is added after the real notes are back.
                // Measuring the full notes would push long ones to a new page, although they can
                // run on over several.
                m_draw.notesParagraphs = QStringList{QString()};
                needed = measureBand(n, printer);
                m_draw.notesParagraphs = notes;
                printer.setFont(m_largeFont);
                needed += printer.TextHeight(QStringLiteral("A"));
            }
            // With the page bottom at 14000, a band at 12000 that needs 2500 would end at 14500
            // and moves to the next page. A band already at the top stays there however tall it
            // is, as a new page would give it no more room.
            if (b.Y1 + needed > pageBottom && b.Y1 > paperTop) {
                startPage();
                b.Y1 = paperTop;
            }
        }
        DataReportBands::Draw(n, b, m_draw);
        if (n < 5)
            band(n + 1).Y1 = b.Y2;
    }
    // startPage closes the earlier pages; the last one gets its footer here.
    footer();

    // The callback refers to local variables of this method, so it must be removed before
    // returning.
    m_draw.pageBottom = 0;
    m_draw.newPage = {};
    m_draw.picDataReportReport = nullptr;
    m_draw.setClickAreas(screenAreas);
    m_draw.shpMark = screenMark;
    return pages;
}

// --- Pointer and menu ----------------------------------------------------------------------------

int DataReportModel::GetSectionAtPoint(float x, float y) const
{
    // Both edges belong to a band, so a point on a shared edge goes to the upper one. A hidden
    // header matches no point, because its Y1 lies below its Y2 of 0.
    for (int n = 1; n <= 5; ++n) {
        const DataReportBand &b = band(n);
        if (b.X1 <= x && x <= b.X2 && b.Y1 <= y && y <= b.Y2)
            return n;
    }
    return -1;
}

// The section of the item under the pointer comes first, the band's rectangle second. If neither
// is found, the last known band is kept.
void DataReportModel::PointerMove(float x, float y)
{
    m_currentArea = m_draw.GetCurrentDataObject(x, y);
    int section = m_currentArea ? DataReportDraw::GetSectionByDataItemID(m_currentArea->enumObject()) : -1;
    if (section == -1)
        section = GetSectionAtPoint(x, y);
    if (section != -1)
        m_bandUnderPointer = section;
}

// Relies on PointerMove having looked up the area. Where no item was found, an area without size
// stands for the report as a whole, so the menu and its help have an item id to work with.
void DataReportModel::RightPress(float x, float y)
{
    if (m_currentArea)
        return;
    auto area = std::make_shared<ClickArea>();
    area->Save(x, y, 0, 0, QString(), true, cloGeneral, 0, 0);
    m_currentArea = std::move(area);
}

void DataReportModel::SetPopUpMenu(mdlMenu::PopupMenu &menu, int itemId) const
{
    Q_UNUSED(itemId); // every item gets the same menu
    // Captions are looked up by command id, so an entry's text and its command cannot drift apart.
    auto caption = [this](int id) { return m_menuStrings ? m_menuStrings->LoadString(id) : QString(); };
    mdlMenu::ClearMenu(menu);
    if (m_userMode == 1) {
        mdlMenu::AddItem(caption(zrdShowHeader), zrdShowHeader, menu.mnuItem, m_showHeader, false);
        mdlMenu::AddItem(caption(zrdFraction), zrdFraction, menu.mnuItem, m_fractionPrice, false);
        mdlMenu::AddItemBottom(caption(zrdSeparator), zrdSeparator, menu.mnuItemBottom, false);
    }
    mdlMenu::AddItemBottom(caption(zrdWhatsThis), zrdWhatsThis, menu.mnuItemBottom, false);
}

// Changes the setting and tells the caller what is left to do; nothing is drawn here. FractionKept
// is the answer when user mode 0 held the fractions off.
DataReportModel::MenuResult DataReportModel::DoMenuCommand(int id)
{
    switch (id) {
    case zrdShowHeader:
        m_showHeader = !m_showHeader;
        return MenuResult::Redraw;
    case zrdFraction:
        return setFractionPrice(!m_fractionPrice) ? MenuResult::FractionChanged : MenuResult::FractionKept;
    case zrdWhatsThis:
        return MenuResult::WhatsThis;
    default:
        return MenuResult::Nothing;
    }
}

QString DataReportModel::WhatsThisText(int itemId) const
{
    // Help texts stand 1000 above the item ids: item 101 uses string 1101, and the whole report
    // (999) uses 1999. If there is no text, the number itself is shown.
    const int id = itemId + 1000;
    return loadString(id, QStringLiteral("Help Context ID = ") + QString::number(id));
}
