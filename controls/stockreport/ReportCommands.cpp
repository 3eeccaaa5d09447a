#include "StockReportModel.h"

#include "Localizer.h"
#include "ReportPrompts.h"

void ZRDStockReportModel::BuildReportMenu(mdlMenu::PopupMenu &menu) const {}
int ZRDStockReportModel::DoMenuCommand(const QString &strCaption, qint32 code) { return csSectionInvalid; }
int ZRDStockReportModel::EditItemAt() { return csSectionInvalid; }
bool ZRDStockReportModel::ToggleChoiceBox() { return false; }
QString ZRDStockReportModel::NextChoice(const QString &strValue, const QString &strChoices) { return QString(); }
QString ZRDStockReportModel::ChoiceText(int code) const { return QString(); }
IReportPrompter &ZRDStockReportModel::prompter()
{
    if (m_prompter)
        return *m_prompter;
    if (!m_ownPrompter)
        m_ownPrompter = std::make_unique<DialogPrompter>();
    return *m_ownPrompter;
}
int ZRDStockReportModel::applyChoiceRule(const QString &, int, int) { return csSectionInvalid; }
int ZRDStockReportModel::storeIfChanged(int, const QVariant &) { return csSectionInvalid; }
