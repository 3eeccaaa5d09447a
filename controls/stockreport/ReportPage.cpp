#include "ReportPage.h"

#include "RecordingSurface.h"
#include "SafeDivide.h"
#include "TwipsSurface.h"
#include "mdlKDFMiscDraw.h"
#include "mdlKDFMiscPage.h"

#include <algorithm>
#include <cmath>

namespace {

// Screen widths in twips that change the page's font size: what reads well
// on the common screens of the time the page was laid out for.
float screenFactor(float screenWidthTwips)
{
    const int w = int(std::lround(screenWidthTwips));
    switch (w) {
    case 24000: return 0.8f;  // 1600 pixels
    case 9600:                // 640 pixels
    case 15360: return 1.1f;  // 1024 pixels
    case 12000: return 1.25f; // 800 pixels
    default: return 1.0f;
    }
}

constexpr float printedPageWidth = 7.6f;
constexpr float printedPageHeight = 11.0f;
// The printed footer starts a line below this; a section must end above it.
constexpr float printedFooterTop = 10.65f;

} // namespace

ReportPage::ReportPage(ZRDStockReportModel &model, Host host)
    : m_model(model)
    , m_host(std::move(host))
{
    m_circles.ClearCircles();
}

// --- Fonts ---------------------------------------------------------------------

float ReportPage::ScreenFontSize(float sngWidth, float screenWidthTwips)
{
    const float size = float(mdlKDFMisc::SafeDivide(sngWidth, 1000.0));
    return size * screenFactor(screenWidthTwips);
}

float ReportPage::SetupPageFonts(float sngWidth, float sngHeight, TwipsSurface &picture, float screenWidthTwips)
{
    float base = ScreenFontSize(sngWidth, screenWidthTwips);
    if (base < 7)
        base = 7;
    m_fontSizes = {base - 1, base, base + 1, base + 3, base - 2};
    picture.setFontName(QStringLiteral("Arial Narrow"));
    for (size_t i = 0; i < m_fontSizes.size(); ++i) {
        picture.setFontSize(m_fontSizes[i]);
        m_lineHeights[i] = float(picture.TextHeight(QStringLiteral("A")));
    }
    float pageHeight = m_lineHeights[1] * 125;
    if (pageHeight < sngHeight)
        pageHeight = sngHeight;
    m_pictureHeight = pageHeight;
    return pageHeight;
}

// --- Draw driver -----------------------------------------------------------------

void ReportPage::DrawReport(TwipsSurface &target, bool blnPrint)
{
    m_target = &target;
    if (blnPrint) {
        target.Scale(0, 0, printedPageWidth, printedPageHeight);
        m_pageNumber = 1;
        SetupPrintedPage();
        DrawSection0(true);
        return;
    }
    if (!m_fontSizes.empty() && m_fontSizes[4] > 0)
        target.setFontSize(m_fontSizes[4]);
    target.setFontName(QStringLiteral("Arial Narrow"));
    ResetScreenPage();
    m_pageClean = true;
    m_pictureGrew = false;
    DrawSection0(false);
    if (m_pictureGrew) {
        // The picture grew under the drawing: draw once more on the full height.
        ResetScreenPage();
        DrawSection0(false);
    }
    m_pageClean = false;
    m_drawnOnScreen = true;
    // Drawing stays above the end of section 8 (a ring or a wide value may
    // reach a little further).
    m_clearedBottom = std::min(float(target.ScaleHeight()),
                               top(8) + height(8) + 3 * float(target.TextHeight(QStringLiteral("A"))));
}

void ReportPage::ResetScreenPage()
{
    TwipsSurface &t = *m_target;
    sngTitleRuleLeft = 0.05f;
    sngRightEdge = 7.55f;
    sngLeftMargin = 0.1f;
    sngValueLeft = float(0.525 * t.ScaleWidth());
    sngLabelWidth = 0.85f * sngValueLeft;
    StockReportObject &item = GetReportObject();
    item.enumObject = cloStockReport;
    item.vntValue = QString();
    m_clickAreas.clear();
    // Below the last drawing the picture is still clear: only the part that
    // was drawn on is cleared again (the picture runs far below the window).
    // A picture kept as its drawing forgets it instead.
    const qint32 back = data().lngBackColor;
    t.setBackColor(back);
    if (!t.clearsWithoutPainting() && m_clearedBottom >= 0 && m_clearedSurface == &t && m_clearedColor == back
        && m_clearedBottom < t.ScaleHeight()) {
        mdlKDFMisc::DrawBox(0, 0, float(t.ScaleWidth()), m_clearedBottom, 0, back, back, true, false, t, 1);
        t.setCurrentX(0);
        t.setCurrentY(0);
    } else {
        t.Cls();
    }
    m_clearedSurface = &t;
    m_clearedColor = back;
    m_clearedBottom = float(t.ScaleHeight());
    t.setForeColor(enabled(0) ? data().lngForeColor : data().lngDisabledForeColor);
    for (int n = 0; n < 9; ++n) {
        top(n) = 0;
        height(n) = 0;
    }
}

void ReportPage::SetupPrintedPage()
{
    TwipsSurface &t = *m_target;
    sngValueLeft = float(0.525 * t.ScaleWidth());
    sngLabelWidth = 0.85f * sngValueLeft;
    const QString note = QChar(0x00A9) + QStringLiteral(" ") + m_host.loadString(1);
    mdlKDFMisc::PrintLogoBlock(t, 0.25f, 0.25f, float(t.ScaleWidth()) - 0.25f, printedFooterTop,
                               data().lngForeColor, false, true, 0, m_host.loadString(3), note, QImage(), false);
    sngTitleRuleLeft = 0.3f;
    sngRightEdge = 7.25f;
    sngLeftMargin = 0.3f;
    FontSpec font;
    font.name = QStringLiteral("Arial Narrow");
    font.size = 9;
    t.setFont(font);
    t.setForeColor(data().lngForeColor);
    t.setCurrentX(0);
    t.setCurrentY(0.275);
}

void ReportPage::breakPageIfFull(bool blnPrint, float neededHeight)
{
    if (!blnPrint || !m_target)
        return;
    TwipsSurface &t = *m_target;
    if (t.CurrentY() + neededHeight <= printedFooterTop - 0.05)
        return;
    // Only a section that does not fit on what is left of the page starts a
    // new one; the footer goes on every page.
    const FontSpec kept = t.font();
    if (t.NewPage()) {
        ++m_pageNumber;
        SetupPrintedPage();
        t.setFont(kept);
    }
}

int ReportPage::SectionOfItem(int code)
{
    if (code < 0 || code > 999)
        return -1;
    return code >= 800 ? 8 : code / 100;
}

void ReportPage::RedrawSection(int section)
{
    if (!m_drawnOnScreen || !m_target || section < 0 || section > 8)
        return;
    m_pageClean = false;
    DrawSection(section, false);
    m_pageClean = false;
    if (m_clearedBottom >= 0) {
        const float end = top(8) + height(8) + 3 * float(m_target->TextHeight(QStringLiteral("A")));
        m_clearedBottom = std::min(float(m_target->ScaleHeight()), std::max(m_clearedBottom, end));
    }
}

void ReportPage::DrawSection(int section, bool blnPrint)
{
    switch (section) {
    case 0: DrawSection0(blnPrint); break;
    case 1: DrawSection1(blnPrint); break;
    case 2: DrawSection2(blnPrint); break;
    case 3: DrawSection3(blnPrint); break;
    case 4: DrawSection4(blnPrint); break;
    case 5: DrawSection5(blnPrint); break;
    case 6: DrawSection6(blnPrint); break;
    case 7: DrawSection7(blnPrint); break;
    case 8: DrawSection8(blnPrint); break;
    default: break;
    }
}

// --- Outline -----------------------------------------------------------------------

void ReportPage::GetSectionBand(int section, float &sectionTop, float &sectionHeight) const
{
    if (section < 0 || section > 8)
        return;
    auto *self = const_cast<ReportPage *>(this);
    sectionTop = self->top(section);
    sectionHeight = self->height(section);
}

void ReportPage::MarkSection(int section)
{
    StockReportData &d = data();
    bool visible = false;
    if (d.blnShowSectionOutline) {
        float t = 0, h = 0;
        GetSectionBand(section, t, h);
        if (h > 0) {
            d.enumCurHighlightSection = StockReportSection(section);
            const double width = m_target ? m_target->ScaleWidth() : printedPageWidth;
            m_outlineRect = QRectF(0.025, t, width - 0.05, h);
            visible = true;
        }
    } else {
        d.enumCurHighlightSection = csSectionInvalid;
    }
    m_outlineVisible = visible;
    if (m_host.outlineChanged)
        m_host.outlineChanged();
}

// --- Helpers --------------------------------------------------------------------------

void ReportPage::eraseBand(float bandTop, float bandHeight)
{
    if (!m_target || bandHeight <= 0)
        return;
    const qint32 back = data().lngBackColor;
    mdlKDFMisc::DrawBox(0, bandTop, float(m_target->ScaleWidth()), bandHeight, 0, back, back, true, false, *m_target,
                        1);
}

void ReportPage::foreColorFor(bool isEnabled, bool blnPrint)
{
    m_target->setForeColor(isEnabled || blnPrint ? data().lngForeColor : data().lngDisabledForeColor);
}

void ReportPage::setPictureHeight(float heightTwips)
{
    if (heightTwips <= 0 || heightTwips == m_pictureHeight)
        return;
    // A picture kept as its drawing keeps what lies below its old end too:
    // only pixels would have been cut there.
    if (m_target && heightTwips > m_target->ScaleHeight() && !m_target->clearsWithoutPainting())
        m_pictureGrew = true;
    m_pictureHeight = heightTwips;
    if (m_host.setPictureHeight)
        m_host.setPictureHeight(heightTwips);
}

QString ReportPage::LabelText(int id) const
{
    const QString text = m_host.loadString ? m_host.loadString(id) : QString();
    // A missing text leaves a visible marker rather than a hole in the page.
    return text.isEmpty() ? QStringLiteral("Resource ID: %1").arg(id) : text;
}

float &ReportPage::top(int section)
{
    return data().sngPartTop[size_t(section)];
}

float &ReportPage::height(int section)
{
    return data().sngPartHeight[size_t(section)];
}

bool ReportPage::enabled(int section) const
{
    return m_model.reportData().blnPartEnabled[size_t(section)];
}
