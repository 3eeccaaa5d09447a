#include "StockReportModel.h"

#include "Localizer.h"
#include "ReportPrompts.h"
#include "ZRDCompany.h"
#include "zrdCompute.h"
#include "zrdValue.h"

ZRDStockReportModel::ZRDStockReportModel() : m_strings(&reportStrings()) {}
ZRDStockReportModel::~ZRDStockReportModel() = default;

const Localizer &ZRDStockReportModel::reportStrings()
{
    static const Localizer strings(QStringLiteral(":/stockreport/strings.tsv"));
    return strings;
}

QString ZRDStockReportModel::LoadText(int id) const { return QString(); }
void ZRDStockReportModel::setObjCompany(const std::shared_ptr<ZRDCompany> &company) {}
std::shared_ptr<ZRDCompany> ZRDStockReportModel::objCompany() { return m_company; }
void ZRDStockReportModel::setReportItems(const StockReport::ReportItemArray &items) { m_items = items; }
void ZRDStockReportModel::setFractionPrice(bool value) {}
void ZRDStockReportModel::setUserMode(qint32 mode) {}
void ZRDStockReportModel::setZoning(qint32 zone) {}
void ZRDStockReportModel::ApplySectionOutline(bool value) {}
QVector<int> ZRDStockReportModel::EnableSectionsUpTo(int highest) { return {}; }
bool ZRDStockReportModel::SectionEnabled(int section) const { return true; }
