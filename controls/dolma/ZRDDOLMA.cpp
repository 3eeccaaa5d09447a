/*
 * Joins the worksheet's value, alert and band code to the report control. A company that is set
 * gets cloned, and the clone fills the control's value array. The alert check then reads that
 * array and the clone, circles cells and stores their codes, and the message lookup reads those
 * codes back. A check therefore has to follow every newly set company, since setting one zeroes
 * the codes.
 */
#include "ZRDDOLMA.h"

#include "DOLMABands.h"
#include "Localizer.h"
#include "ZRDCloneCompany.h"
#include "zrdValue.h"

using namespace dolma;

ReportControlSettings ZRDDOLMA::worksheetSettings()
{
    ReportControlSettings s;
    s.valueCount = ValueCount;
    s.highlightCount = 14;
    s.helpKeyId = 21999;
    s.preparedByBlanks = 5;
    s.viewport = true;
    s.surfaceRows = 45;
    s.verticalSmallChange = 0.05;
    s.highlightScrolls = true;
    s.moreHelpCaptionId = 60;
    s.draw = drawSettings();
    return s;
}

ZRDDOLMA::ZRDDOLMA(QWidget *parent)
    : ReportControl(worksheetSettings(), parent)
    , m_localizer(std::make_shared<Localizer>(QStringLiteral(":/dolma/strings.tsv")))
    , m_codes(ValueCount, 0)
{
    setObjectName(QStringLiteral("ZRDDOLMA"));
    // The callback holds its own shared reference, so the string table outlives this class's
    // members, which are destroyed before the base class that keeps the callback.
    const std::shared_ptr<Localizer> strings = m_localizer;
    setStrings([strings](int id, const QString &fallback) { return strings->LoadString(id, fallback); });
    std::vector<std::unique_ptr<ReportBand>> bands;
    bands.push_back(std::make_unique<DOLMASection0>());
    bands.push_back(std::make_unique<DOLMASection1>());
    setBands(std::move(bands));
}

ZRDDOLMA::~ZRDDOLMA() = default;

ZRDCompanyPtr ZRDDOLMA::objCompany() const
{
    // Closing the tip changes the control, hence the cast in a const getter.
    const_cast<ZRDDOLMA *>(this)->closeToolTip();
    return m_company ? ZRDCloneCompany().CloneZRDCompany(*m_company) : std::make_shared<ZRDCompany>();
}

void ZRDDOLMA::setObjCompany(const ZRDCompanyPtr &company)
{
    closeToolTip();
    const ZRDCompanyPtr given = company ? company : std::make_shared<ZRDCompany>();
    m_company = ZRDCloneCompany().CloneZRDCompany(*given);
    Projections projections;
    const zrdValue values;
    projections.revenue = values.sngProjRev(m_company);
    projections.eps = values.sngProjEPS(m_company);
    valueArray() = BuildValues(*m_company, PreparedBy(), projections, strings());
    // The codes belong to the company they were found for.
    m_codes.fill(0);
}

void ZRDDOLMA::CheckAssistantData()
{
    CircleData(cloGeneral, false);
    m_codes.fill(0);
    const AlertResult result = CheckAlerts(values(), GetAvgPreTaxMargin());
    m_codes = result.codes;
    for (int id : result.circled)
        CircleData(id, true);
}

std::optional<std::pair<float, int>> ZRDDOLMA::GetLatestValue(int first, int last) const
{
    return dolma::GetLatestValue(values(), first, last);
}

std::optional<float> ZRDDOLMA::GetAvgPreTaxMargin() const
{
    // No company gives a margin of 0, whereas an empty result means that the margin could not be
    // worked out.
    return m_company ? dolma::GetAvgPreTaxMargin(*m_company) : std::optional<float>(0.0f);
}

QString ZRDDOLMA::assistantMessage(int item)
{
    return AlertMessage(item, alertCode(item), values(), GetAvgPreTaxMargin(), strings());
}
