/*
 * Keeps the shown page and the one before it, and works out which page follows when the user
 * moves. A page number is tested by asking the string table for its text, so the table in force
 * decides where a walk ends. MoveNext and MovePrevious take candidate pages from step and pass
 * over those that do not suit the platform or the bound company, while MoveFirst and MoveLast go
 * to the ends of the run. The settings and stored properties share this state, and the figures in
 * m_fields draw their words from the same table through loadString.
 */
#include "MessageCenterModel.h"

#include "Localizer.h"
#include "MessageCenterConstants.h"

#include <cmath>

namespace {

// The stock report's ninth page comes after its eighth.
constexpr qint32 reportNinth = idKDRPage9;
constexpr qint32 reportEighth = idKDRPage8;
constexpr qint32 reportTenth = idKDRPage10;

bool isSiblingPage(qint32 page)
{
    return page >= idKDFAnalysisPage18 && page <= idKDFAnalysisPage19;
}

// The first page of a form's section: Previous stays there.
bool isFirstShownPage(qint32 page)
{
    // MovePrevious needs this stop because existing pages may lie below a section's first one.
    // Stepping back from 1302, the report's first page, would otherwise give 1301, which is read
    // as its ninth.
    switch (page) {
    case idKDRPage1:
    case idFYNReportPage2:
    case idFYNGraphPage2:
    case idDOLMAPage2:
    case idDOLMBPage2:
    case idDOLMGraphPage2:
        return true;
    default:
        return false;
    }
}

} // namespace

MessageCenterModel::MessageCenterModel()
    : m_ownStrings(std::make_unique<Localizer>(QStringLiteral(":/messagecenter/strings.tsv")))
{
    // m_strings is the pointer that gets read; m_ownStrings just keeps the default table alive.
    // The callback captures this and looks up m_strings at each call, so a table set later serves
    // the figures too.
    m_strings = m_ownStrings.get();
    m_fields.setLoadString([this](int id, const QString &fallback) { return loadString(id, fallback); });
}

// Defined here, where Localizer is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
MessageCenterModel::~MessageCenterModel() = default;

void MessageCenterModel::setLocalizer(const Localizer *strings)
{
    // The table passed in must outlive its use here. Null is allowed, since loadString then
    // answers with the default text.
    m_strings = strings;
}

QString MessageCenterModel::loadString(int id, const QString &defaultText) const
{
    return m_strings ? m_strings->LoadString(id, defaultText) : defaultText;
}

void MessageCenterModel::changed(const char *name)
{
    // Calling an empty std::function throws, so a model without a listener is tested for first.
    if (propertyChanged)
        propertyChanged(QString::fromLatin1(name));
}

// --- Pages ---------------------------------------------------------------------------

void MessageCenterModel::setCurrentPage(qint32 page)
{
    m_previousPage = m_currentPage;
    m_currentPage = page;
    changed("CurrentPage");
}

bool MessageCenterModel::IsValidPage(qint32 page) const
{
    // The bounds also end the section walks: with texts up to 32767, the test of 32768 fails and
    // the loop stops there.
    if (page < -32768 || page > 32767)
        return false;
    return !loadString(page).trimmed().isEmpty();
}

qint32 MessageCenterModel::GetSectionStartPage(qint32 page) const
{
    qint32 p = page;
    while (IsValidPage(p - 1))
        --p;
    return p;
}

qint32 MessageCenterModel::GetSectionEndPage(qint32 page) const
{
    qint32 p = page;
    while (IsValidPage(p + 1))
        ++p;
    return p;
}

bool MessageCenterModel::paysDividends() const
{
    // A company that cannot be read counts as paying, so the page shows.
    const ZRDCompanyPtr &company = m_fields.company();
    if (!company)
        return true;
    zrdValue value;
    return value.blnDividendsPaid(company);
}

// Gives the neighbouring page in reading order without testing that it exists. Forward, 1309 leads
// to 1301 and 1301 to 1310; backward the same links run the other way. The two halves must stay
// mirror images, or Previous would not undo Next.
qint32 MessageCenterModel::step(qint32 from, bool forward) const
{
    if (forward) {
        if (from == reportNinth)
            return reportTenth;
        if (from == reportEighth)
            return reportNinth;
        return from + 1;
    }
    if (from == reportNinth)
        return reportEighth;
    if (from == reportTenth)
        return reportNinth;
    return from - 1;
}

qint32 MessageCenterModel::MoveNext()
{
    qint32 id = m_currentPage;
    // Each round moves to a page not seen before, so the walk ends.
    for (int guard = 0; guard < 4096; ++guard) {
        id = step(id, true);
        // The existence test comes before the two skips, so a passed-over page must itself have a
        // text for the walk to get beyond it. The walk moves id alone: from 1130 with a company
        // that pays no dividends, 1131 is skipped and 1132 tried, and if 1132 has no text the
        // current page is still 1130.
        if (!IsValidPage(id))
            break;
        if (isSiblingPage(id) && m_platform != ZRD_Enum::enumProgramPlatform::Sibling)
            continue;
        if (id == idKDFAnalysisPage22 && !paysDividends())
            continue;
        // The page pair is written directly, not through setCurrentPage, so a move does not call
        // propertyChanged.
        m_previousPage = m_currentPage;
        m_currentPage = id;
        break;
    }
    return m_currentPage;
}

qint32 MessageCenterModel::MovePrevious()
{
    // Returns before anything is written, so PreviousPage keeps its value too.
    if (isFirstShownPage(m_currentPage))
        return m_currentPage;
    qint32 id = m_currentPage;
    for (int guard = 0; guard < 4096; ++guard) {
        id = step(id, false);
        if (!IsValidPage(id))
            break;
        if (isSiblingPage(id) && m_platform != ZRD_Enum::enumProgramPlatform::Sibling)
            continue;
        if (id == idKDFAnalysisPage22 && !paysDividends())
            continue;
        m_previousPage = m_currentPage;
        m_currentPage = id;
        break;
    }
    return m_currentPage;
}

qint32 MessageCenterModel::MoveFirst()
{
    const qint32 target = GetSectionStartPage(m_currentPage);
    // When the page is already the first of its run, PreviousPage is kept instead of being
    // overwritten with the same page.
    if (target != m_currentPage) {
        m_previousPage = m_currentPage;
        m_currentPage = target;
    }
    return m_currentPage;
}

qint32 MessageCenterModel::MoveLast()
{
    const qint32 target = GetSectionEndPage(m_currentPage);
    if (target != m_currentPage) {
        m_previousPage = m_currentPage;
        m_currentPage = target;
    }
    return m_currentPage;
}

qint32 MessageCenterModel::GetHelpIDFromPageID(qint32 page)
{
    // Added in 64 bits so that a page near the qint32 limit cannot overflow. Page 1131 gives
    // 19231; 14667 is the last page with an id (32767), and 14668 gives 0.
    const qint64 id = qint64(page) + 18100;
    return (id < -32768 || id > 32767) ? 0 : qint32(id);
}

qint32 MessageCenterModel::pageForDrawing()
{
    // This changes the state as well as answering: a page that gives way is replaced in
    // m_currentPage, so later moves start from the start page.
    if (m_fields.company() || m_currentPage > 1500)
        return m_currentPage;
    switch (m_currentPage) {
    case idDefaultPage:
    case idOpenCompany:
    case idOpenComparison:
    case idSaveComparison:
    case idNewComparison:
    case idIntroduction:
        return m_currentPage;
    default:
        // Only a page that really gives way is remembered: drawing the
        // start page again must not forget where the user came from.
        m_previousPage = m_currentPage;
        m_currentPage = idDefaultPage;
        return m_currentPage;
    }
}

// --- Settings ----------------------------------------------------------------------------

void MessageCenterModel::setProgramPlatform(ZRD_Enum::enumProgramPlatform platform)
{
    m_platform = platform;
    changed("ProgramPlatform");
}

void MessageCenterModel::setShowToolTips(bool show)
{
    m_showToolTips = show;
    changed("ShowToolTips");
}

void MessageCenterModel::setFontSize(float size)
{
    // Written as a negated range so that NaN, which fails each comparison, is refused as well. A
    // refused size such as 7 keeps the old one and reports no change.
    if (!(size == 0 || (size >= 8 && size <= 20)))
        return;
    m_fontSize = size;
    changed("FontSize");
}

void MessageCenterModel::setHighPEGuideCalcMethod(qint32 method)
{
    m_fields.setHighPEGuideCalcMethod(method);
    changed("HighPEGuideCalcMethod");
}

void MessageCenterModel::setZoning(qint32 zoning)
{
    m_fields.setZoning(zoning);
    changed("Zoning");
}

void MessageCenterModel::ReadProperties(const QVariantMap &bag)
{
    auto number = [&bag](const char *name, double fallback) {
        bool ok = false;
        const double value = bag.value(QString::fromLatin1(name)).toDouble(&ok);
        return ok ? value : fallback;
    };
    setCurrentPage(qint32(number("CurrentPage", 0)));
    // setCurrentPage has just stored the page from before the reading as the previous one;
    // clearing it must therefore come after.
    m_previousPage = 0;
    setProgramPlatform(number("ProgramPlatform", 0) == 1 ? ZRD_Enum::enumProgramPlatform::Sibling
                                                         : ZRD_Enum::enumProgramPlatform::Main);
    // The fallback is true because WriteProperties stores this property only when it is false.
    setShowToolTips(bag.contains(QStringLiteral("ShowToolTips")) ? bag.value(QStringLiteral("ShowToolTips")).toBool()
                                                                  : true);
    // The setter still applies its range: a stored 7 is ignored and the size held before the
    // reading stays.
    setFontSize(float(number("FontSize", defaultFontSize)));
    setBackColor(qint32(number("BackColor", defaultBackColor)));
    setHighPEGuideCalcMethod(qint32(number("HighPEGuideCalcMethod", 2)));
    setZoning(qint32(number("Zoning", 0)));
}

// Each default tested here must equal the fallback in ReadProperties, since a value left out comes
// back as that fallback. Changing one side alone would alter settings on the next reading.
QVariantMap MessageCenterModel::WriteProperties() const
{
    QVariantMap bag;
    if (m_currentPage != 0)
        bag.insert(QStringLiteral("CurrentPage"), m_currentPage);
    if (m_platform != ZRD_Enum::enumProgramPlatform::Main)
        bag.insert(QStringLiteral("ProgramPlatform"), qint32(m_platform));
    if (!m_showToolTips)
        bag.insert(QStringLiteral("ShowToolTips"), false);
    if (m_fontSize != defaultFontSize)
        bag.insert(QStringLiteral("FontSize"), m_fontSize);
    if (m_backColor != defaultBackColor)
        bag.insert(QStringLiteral("BackColor"), m_backColor);
    if (HighPEGuideCalcMethod() != 2)
        bag.insert(QStringLiteral("HighPEGuideCalcMethod"), HighPEGuideCalcMethod());
    if (Zoning() != 0)
        bag.insert(QStringLiteral("Zoning"), Zoning());
    return bag;
}

// --- The item under the pointer ----------------------------------------------------------

qint32 MessageCenterModel::WhatsThisHelpID(qint32 enumObject)
{
    // The two offsets keep the ranges apart near the border: 199 gives 5199, 200 gives 3200.
    return enumObject < 200 ? enumObject + 5000 : enumObject + 3000;
}

QString MessageCenterModel::strWhatThis(qint32 enumObject) const
{
    const qint32 help = WhatsThisHelpID(enumObject);
    const QString text = loadString(help).trimmed();
    if (!text.isEmpty())
        return text;
    // The first arg fills both %1 places with the help id and the second fills %2 with the item's
    // own id: item 150 shows 5150 twice, then 150.
    return QStringLiteral("What's This? ID = %1\r\nHelp Context ID = %1\r\nAssistant ID = %2").arg(help).arg(enumObject);
}

QString MessageCenterModel::ShowResourceFileContents(const QString &fileName, const TextDump::Opener &opener) const
{
    if (!m_strings)
        return QString();
    const std::optional<Localizer::StringTable> table = m_strings->GetStringTable(0, 2000);
    // An absent table stops here; one that exists but has no rows still goes on to the writing.
    if (!table)
        return QString();
    QStringList lines;
    for (const Localizer::StringTableRow &row : *table)
        lines << row.value(0).toString() + u'\t' + row.value(1).toString();
    return TextDump::writeToTempFolder(fileName, QStringLiteral("Localizer.txt"), lines, true, opener);
}
