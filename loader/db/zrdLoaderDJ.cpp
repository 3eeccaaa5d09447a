// The Dow Jones averages of the stock report, one row per day.

#include "zrdLoader.h"

#include "ZRDCompany.h"
#include "mdlKDFMisc.h"
#include "zrdLoaderSql.h"

using namespace zrdLoaderSql;

bool zrdLoader::UpdateDJAverages(const ZRDCompany &objCompany)
{
    const ZRDJReportPtr report = objCompany.vntJKDR;
    if (!report)
        return true;
    if (!(report->sngKDR8b > 0.0f || report->sngKDR8c > 0.0f || report->sngKDR8d > 0.0f))
        return true;
    if (!mdlKDFMisc::IsValidDate(report->datKDR8g))
        return true;

    // Utilities come from item 8d and industrials from item 8b.
    const QVariant day = ZRDDB::dateValue(dayOf(report->datKDR8g));
    const double utilities = singleValue(report->sngKDR8d);
    const double transportation = singleValue(report->sngKDR8c);
    const double industrials = singleValue(report->sngKDR8b);
    // The row of that calendar day, whatever the time of day stored.
    if (m_db->blnExecute(QStringLiteral("UPDATE DJAverages SET sngUtilities = ?, sngTransportation = ?, "
                                        "sngIndustrials = ? WHERE date(DJDate) = date(?)"),
                         {utilities, transportation, industrials, day})
        && m_db->lngRowCount() > 0)
        return true;
    return m_db->blnExecute(QStringLiteral("INSERT INTO DJAverages (DJDate, sngUtilities, sngTransportation, "
                                           "sngIndustrials) VALUES (?, ?, ?, ?)"),
                            {day, utilities, transportation, industrials});
}
