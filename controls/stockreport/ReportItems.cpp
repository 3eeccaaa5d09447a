#include "ReportItems.h"

#include "ZRDCompany.h"
#include "ZRDJReport.h"
#include "zrdCompute.h"
#include "zrdValue.h"

namespace StockReport {

StockReportSection SectionOfCode(int code)
{
    if (code < 0 || code > 999)
        return csSectionInvalid;
    return StockReportSection(code >= 800 ? 8 : code / 100);
}

StockReportSection SectionOfItem(int code) { return csSectionInvalid; }
int ChoiceRowSlot(int code) { return -1; }
bool IsComputedItem(int code) { return false; }
bool IsAnswerItem(int code) { return false; }
QVariant GetItemValue(const ReportItemArray &items, int code) { return QString(); }
double MinNonZero(const QVector<double> &values) { return 0; }
double MaxNonZero(const QVector<double> &values) { return 0; }
ReportItemArray LoadReportItems(ZRDCompany *company, const zrdValue *values, const zrdCompute *compute,
                                ZRD_Enum::ZoneType zone)
{
    return company ? ReportItemArray(ItemCount) : ReportItemArray();
}
void ApplyZoning(ReportItemArray &items, const zrdCompute *compute, ZRD_Enum::ZoneType zone) {}
std::shared_ptr<ZRDJReport> StoreReportItems(const ReportItemArray &items) { return std::make_shared<ZRDJReport>(); }

} // namespace StockReport
