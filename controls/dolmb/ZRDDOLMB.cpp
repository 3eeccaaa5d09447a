/*
 * Joins the worksheet's values, alert rules and bands to the general report control. Setting a
 * company computes the table the bands draw from, and a separate call to CheckAssistantData then
 * raises the alerts. The codes kept here later select the assistant's message for an item.
 */
#include "ZRDDOLMB.h"

#include "DOLMBBands.h"
#include "Localizer.h"
#include "ZRDCloneCompany.h"

using namespace dolmb;

// Static because the base class needs the result before this object's own members exist.
ReportControlSettings ZRDDOLMB::worksheetSettings()
{
    ReportControlSettings s;
    s.valueCount = ValueCount;
    s.highlightCount = 6;
    s.helpKeyId = 24600;
    s.preparedByBlanks = 4;
    s.viewport = false;
    s.surfaceRows = 27;
    s.verticalSmallChange = 0.03;
    s.redrawOnShowHeader = true;
    s.redrawOnUserMode = true;
    s.highlightScrolls = false;
    s.gotoClampsHigh = true;
    s.tipOnSurface = true;
    s.moreHelpCaptionId = 0;
    s.draw = drawSettings();
    return s;
}

ZRDDOLMB::ZRDDOLMB(QWidget *parent)
    : ReportControl(worksheetSettings(), parent)
    , m_localizer(std::make_shared<Localizer>(QStringLiteral(":/dolmb/strings.tsv")))
    , m_codes(ValueCount, 0)
{
    setObjectName(QStringLiteral("ZRDDOLMB"));
    // The function holds its own share of the strings, so it stays valid in the base class after
    // this class's members are destroyed.
    const std::shared_ptr<Localizer> strings = m_localizer;
    setStrings([strings](int id, const QString &fallback) { return strings->LoadString(id, fallback); });
    // The order counts: the header is band 1 and the grid, band 2, starts where it ends.
    std::vector<std::unique_ptr<ReportBand>> bands;
    bands.push_back(std::make_unique<DOLMBSection0>());
    bands.push_back(std::make_unique<DOLMBSection1>());
    setBands(std::move(bands));
}

ZRDDOLMB::~ZRDDOLMB() = default;

ZRDCompanyPtr ZRDDOLMB::objCompany() const
{
    return m_company ? ZRDCloneCompany().CloneZRDCompany(*m_company) : std::make_shared<ZRDCompany>();
}

void ZRDDOLMB::setObjCompany(const ZRDCompanyPtr &company)
{
    const ZRDCompanyPtr given = company ? company : std::make_shared<ZRDCompany>();
    // The control works on its own copy, so later changes to the caller's company show only after
    // another call.
    m_company = ZRDCloneCompany().CloneZRDCompany(*given);
    valueArray() = BuildValues(*m_company, PreparedBy());
    m_codes.fill(0);
}

void ZRDDOLMB::CheckAssistantData()
{
    // Id 999 clears the circles of every item, so none from an earlier check survives beside the
    // new ones.
    CircleData(cloGeneral, false);
    m_codes.fill(0);
    const AlertResult result = CheckAlerts(values());
    m_codes = result.codes;
    for (int id : result.circled)
        CircleData(id, true);
}

QString ZRDDOLMB::assistantMessage(int item)
{
    // The alert code doubles as the id of the message text. Without a text for code 103 the
    // fallback reads "Pelbo ID: 103".
    const qint16 code = alertCode(item);
    return text(code, QStringLiteral("Pelbo ID: %1").arg(code));
}
