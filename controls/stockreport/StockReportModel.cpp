/*
 * Holds the state behind one stock study report and changes it without drawing. A company is
 * turned into the item array on loading and written back from it when asked for, so edits live in
 * m_items in between. The user mode, fraction setting and section flags depend on one another, so
 * they are changed through the setters here.
 */
#include "StockReportModel.h"

#include "Localizer.h"
#include "ReportPrompts.h"
#include "ZRDCompany.h"
#include "ZRDJReport.h"
#include "zrdCompute.h"
#include "zrdValue.h"

// Members are built in declaration order, so m_compute must stay declared before m_values, which
// is made from it.
ZRDStockReportModel::ZRDStockReportModel()
    : m_compute(std::make_shared<zrdCompute>()), m_values(std::make_unique<zrdValue>(m_compute)),
      m_strings(&reportStrings())
{
}

ZRDStockReportModel::~ZRDStockReportModel() = default;

const Localizer &ZRDStockReportModel::reportStrings()
{
    // Read once; every report reads the same immutable table.
    static const Localizer strings(QStringLiteral(":/stockreport/strings.tsv"));
    return strings;
}

QString ZRDStockReportModel::LoadText(int id) const
{
    const QString text = m_strings ? m_strings->LoadString(id) : QString();
    return text.isEmpty() ? QStringLiteral("Resource ID: %1").arg(id) : text;
}

QString ZRDStockReportModel::ChoiceText(int code) const
{
    return m_strings ? m_strings->LoadString(code + 1000) : QString();
}

void ZRDStockReportModel::setObjCompany(const std::shared_ptr<ZRDCompany> &company)
{
    if (!company)
        return;
    m_company = company;
    // The zone kind already held in m_data goes into the load, so a zone set before the company
    // still counts.
    m_items = StockReport::LoadReportItems(company, m_values.get(), m_compute.get(),
                                           ZRD_Enum::ZoneType(m_data.nZoneType));
}

std::shared_ptr<ZRDCompany> ZRDStockReportModel::objCompany()
{
    // The record goes into the shared company object, so whoever passed the company in sees it
    // change too.
    if (m_company)
        m_company->vntJKDR = StockReport::StoreReportItems(m_items);
    return m_company;
}

void ZRDStockReportModel::setReportItems(const StockReport::ReportItemArray &items)
{
    m_items = items;
    // Commands and drawing index every item: a short array is padded.
    if (!m_items.isEmpty() && m_items.size() < StockReport::ItemCount)
        m_items.resize(StockReport::ItemCount);
}

void ZRDStockReportModel::setFractionPrice(bool value)
{
    m_data.blnFractionPrice = m_data.enumUserMode != 0 ? value : false;
}

void ZRDStockReportModel::setUserMode(qint32 mode)
{
    m_data.enumUserMode = mode;
    if (mode == qint32(ZRD_Enum::UserMode::Beginner)) {
        // The guided mode flag only: which sections are active stays.
        m_data.blnShowSectionOutline = true;
        m_data.blnFractionPrice = false;
    } else if (mode == qint32(ZRD_Enum::UserMode::Experienced)) {
        // Besides clearing the guided flag, this activates every section and resets the highlight
        // and the highest section reached.
        ApplySectionOutline(false);
    }
}

void ZRDStockReportModel::setZoning(qint32 zone)
{
    m_data.nZoneType = zone;
    StockReport::ApplyZoning(m_items, m_compute.get(), ZRD_Enum::ZoneType(zone));
}

void ZRDStockReportModel::ApplySectionOutline(bool value)
{
    m_data.blnShowSectionOutline = value;
    m_data.enumCurHighlightSection = csSectionInvalid;
    if (!value)
        m_data.blnPartEnabled.fill(true);
    m_maxSection = 0;
}

QVector<int> ZRDStockReportModel::EnableSectionsUpTo(int highest)
{
    QVector<int> changed;
    for (int n = 1; n <= 8; ++n) {
        // With highest 3 and only sections 0 to 2 active, section 3 is switched on and the result
        // is {3}.
        const bool wanted = highest >= n;
        if (m_data.blnPartEnabled[n] != wanted) {
            m_data.blnPartEnabled[n] = wanted;
            changed.append(n);
        }
    }
    return changed;
}

bool ZRDStockReportModel::SectionEnabled(int section) const
{
    // The range test comes first, so a number outside 0..8 never indexes the nine flags.
    return section >= 0 && section <= 8 && m_data.blnPartEnabled[section];
}
