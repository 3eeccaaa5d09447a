/*
 * Lays out a guidance page on a surface and answers what lies under the pointer. ScalePageSurface
 * sets the units, then RenderPage fetches the page text from the model, puts reasons in place of
 * missing figures and hands it to the markup. HoverAt looks up the markup's click areas, so it
 * speaks for the page last rendered, and records its find in the model's pageItem.
 */
#include "MessageCenterPage.h"

#include "MessageCenterConstants.h"
#include "MessageCenterModel.h"
#include "TwipsSurface.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

MessageCenterPage::MessageCenterPage(MessageCenterModel &model) : m_model(model), m_markup(MarkedText::Variant::Page)
{
    MarkedText::Host host;
    // The callbacks hold this object's address and go through the model at each call, so the page
    // must stay where it was built and the model must outlive it.
    host.loadString = [this](int id) { return m_model.loadString(id); };
    host.fieldText = [this](int id) { return m_model.fields().displayText(id); };
    m_markup.setHost(std::move(host));
}

// The size grows with the control's width and never falls below 9. A width of 5500 gives 20, or 25
// on a screen 12000 twips wide; 2200 gives 8, raised to 9. Screen widths not listed keep factor 1.
float MessageCenterPage::BaseFontSize(float sngWidth, float screenWidthTwips)
{
    float factor = 1;
    if (screenWidthTwips == 24000)
        factor = 0.8f;
    else if (screenWidthTwips == 9600 || screenWidthTwips == 15360)
        factor = 1.1f;
    else if (screenWidthTwips == 12000)
        factor = 1.25f;
    return std::max(9.0f, sngWidth / 275.0f * factor);
}

float MessageCenterPage::ScalePageSurface(TwipsSurface &surface, float sngWidth, float screenWidthTwips)
{
    const float base = BaseFontSize(sngWidth, screenWidthTwips);
    surface.setFontName(QStringLiteral("Arial Narrow"));
    surface.setFontSize(base - 2);
    const double heightTwips = surface.deviceSize().height() * surface.TwipsPerPixelY();
    // Across, the page has a fixed number of units whatever its width; down, it is measured in
    // twips. A surface without height gets 1, so the scale is never empty.
    surface.Scale(0, 0, pageWidthUnits, heightTwips > 0 ? heightTwips : 1);
    return base - 2;
}

double MessageCenterPage::RenderPage(TwipsSurface &surface, qint32 page, double baseSize, bool draw, double stopBelow)
{
    m_markup.clearAreas();
    m_model.pageItem().vntValue = QString();
    surface.setBackColor(m_model.BackColor());
    if (draw)
        surface.Cls();
    surface.setForeColor(0);
    surface.setFontName(pageFontName());
    surface.setFontSize(baseSize);
    // Measured after the base font is set, because the top margin is half of this line: 240 gives
    // 120.
    const double line = m_markup.textHeight(surface, QStringLiteral("A"));

    MarkedText::Options options;
    options.startX = 0.15;
    options.startY = 0.5 * line;
    options.availableWidth = surface.ScaleWidth() - (m_markup.textWidth(surface, QStringLiteral("   ")) + 0.15);
    options.margin = 0.15;
    options.fillValues = true;
    options.finalNewLine = true;
    options.stopBelow = stopBelow;
    const QString text = withReasons(m_model.loadString(page));
    const MarkedText::Result result = m_markup.Layout(surface, text, options, draw);
    // Set back so that the closing gap is a tenth of a base-size line, whatever size the layout
    // ended with.
    surface.setFontSize(baseSize);
    return result.endY + 0.1 * m_markup.textHeight(surface, QStringLiteral("A"));
}

QString MessageCenterPage::withReasons(const QString &text) const
{
    static const QRegularExpression fieldWord(QStringLiteral("^~(\\d{1,4})$"));
    // Splitting at single spaces keeps empty parts, so joining restores the spacing exactly. A
    // word counts only when it is wholly a field number: "~12" does, "~12," does not.
    QStringList words = text.split(u' ');
    QSet<QString> named;
    for (QString &word : words) {
        const QRegularExpressionMatch m = fieldWord.match(word);
        if (!m.hasMatch())
            continue;
        const int id = m.captured(1).toInt();
        const std::optional<QString> shown = m_model.fields().displayText(id);
        if (!shown || !shown->trimmed().isEmpty())
            continue;
        // Once a page: a second field missing for the same reason stays
        // blank beside it.
        const QString reason = m_model.fields().missingReason(id);
        if (reason.isEmpty() || named.contains(reason))
            continue;
        named.insert(reason);
        // The marks are set off by spaces to stand as words of their own, and the replacement is
        // done before Layout so that they are read as markup.
        word = QStringLiteral("~I ") + reason.simplified() + QStringLiteral(" ~/I");
    }
    return words.join(u' ');
}

MessageCenterPage::Hover MessageCenterPage::HoverAt(float x, float y, bool showTips)
{
    Hover hover;
    MessageCenterModel::PageItem &item = m_model.pageItem();
    item.objLocation = Point{x, y};
    item.enumObject = 0;
    ClickArea *area = m_markup.areaAt(x, y);
    if (!area) {
        hover.toolTip = QString();
        return hover;
    }
    item.enumObject = area->enumObject();
    item.vntValue = area->vntValue();
    const QString value = item.vntValue.toString();
    // The blanks are removed from a copy, so a tip that does appear keeps its spaces; a value of
    // spaces alone gives none.
    if (showTips && !QString(value).remove(u' ').isEmpty())
        hover.toolTip = value;
    if (!area->ReadOnly() && item.enumObject >= firstCommandId && item.enumObject <= lastCommandId)
        hover.pointer = Pointer::Link;
    return hover;
}
