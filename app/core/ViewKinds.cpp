/*
 * Keeps one fixed table with a row for each view kind and answers questions about a kind by
 * searching it. viewKindInfo walks the rows of viewKindTable, and the two yes/no tests below go
 * through viewKindInfo, so a changed row changes their answers too. Nothing is written after the
 * table is built, and a kind without a row gives an empty result or false, not an error.
 */
#include "ViewKinds.h"

using VT = ViewTypeConstants;

const QVector<ViewKindInfo> &viewKindTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. The rows are filled by position: a new or moved member of ViewKindInfo means going
    // through every row.
    static const QVector<ViewKindInfo> table = {
        {VT::vtDataEntry, {}, {}, false, ViewDirtyMember::None, QStringLiteral("frmDataEntry"), {},
         ViewGroup::Study, 0},
        {VT::vtCheckList, QStringLiteral("zrdCheckList"), QStringLiteral("CheckList"), true,
         ViewDirtyMember::blnDirty, QStringLiteral("frmDECheckList"), QStringLiteral("\\CheckList"),
         ViewGroup::Study, 375},
        {VT::vtGraph, QStringLiteral("zrdGraph"), QStringLiteral("ZRDGraph"), true,
         ViewDirtyMember::blnDirty, QStringLiteral("frmDEGraph"), QStringLiteral("\\Graph"),
         ViewGroup::Study, 375},
        {VT::vtAnalysis, QStringLiteral("zrdAnalysis"), QStringLiteral("ZRDAnalysis"), true,
         ViewDirtyMember::blnDirty, QStringLiteral("frmDEAnalysis"), QStringLiteral("\\Analysis"),
         ViewGroup::Study, 375},
        {VT::vtStockReport, QStringLiteral("zrdKDR"), QStringLiteral("ZRDStockReport"), true,
         ViewDirtyMember::IsDirty, {}, QStringLiteral("\\Report"), ViewGroup::Study, 375},
        {VT::vtMainPage, QStringLiteral("zrdMainPage"), QStringLiteral("ZRDMainPage"), false,
         ViewDirtyMember::None, {}, {}, ViewGroup::None, 375},
        {VT::vtComparison, QStringLiteral("zrdComparison"), QStringLiteral("ZRDComparison"), false,
         ViewDirtyMember::None, {}, QStringLiteral("\\Comparison"), ViewGroup::None, 510},
        {VT::vtFYNDataEntry, {}, {}, false, ViewDirtyMember::None, QStringLiteral("frmDEFYN"), {},
         ViewGroup::FYN, 0},
        {VT::vtFYNReport, QStringLiteral("ZRDFYNReport"), QStringLiteral("ZRDFYNReport"), true,
         ViewDirtyMember::IsDirty, QStringLiteral("frmDEFYN"), QStringLiteral("\\FYNReport"),
         ViewGroup::FYN, 375},
        {VT::vtFYNGraph, QStringLiteral("ZRDFYNGraph"), QStringLiteral("ZRDFYNGraph"), true,
         ViewDirtyMember::IsDirty, QStringLiteral("frmDEFYN"), QStringLiteral("\\FYNGraph"),
         ViewGroup::FYN, 375},
        {VT::vtDOLMDataEntry, {}, {}, false, ViewDirtyMember::None, QStringLiteral("frmDEDOLM"), {},
         ViewGroup::DOLM, 0},
        {VT::vtDOLMA, QStringLiteral("ZRDDOLMA"), QStringLiteral("ZRDDOLMA"), true,
         ViewDirtyMember::None, QStringLiteral("frmDEDOLM"), QStringLiteral("\\DOLMA"),
         ViewGroup::DOLM, 375},
        {VT::vtDOLMB, QStringLiteral("ZRDDOLMB"), QStringLiteral("ZRDDOLMB"), true,
         ViewDirtyMember::None, QStringLiteral("frmDEDOLM"), QStringLiteral("\\DOLMB"),
         ViewGroup::DOLM, 375},
        {VT::vtDOLMGraph, QStringLiteral("ZRDDOLMGraph"), QStringLiteral("ZRDDOLMGraph"), true,
         ViewDirtyMember::IsDirty, QStringLiteral("frmDEDOLM"), QStringLiteral("\\DOLMGraph"),
         ViewGroup::DOLM, 375},
        {VT::vtDOLMReport, QStringLiteral("ZRDDOLMReport"), QStringLiteral("ZRDDOLMReport"), false,
         ViewDirtyMember::None, {}, QStringLiteral("\\DOLMReport"), ViewGroup::None, 375},
    };
    return table;
}

// Returns a copy of the row, so the caller may keep or change it without touching the table.
// vtNoView (0) and vtPreviousView (-1) have no row and give nullopt.
std::optional<ViewKindInfo> viewKindInfo(ViewTypeConstants kind)
{
    for (const ViewKindInfo &info : viewKindTable()) {
        if (info.kind == kind)
            return info;
    }
    return std::nullopt;
}

bool isHostedKind(ViewTypeConstants kind)
{
    const auto info = viewKindInfo(kind);
    // The row is tested first because an empty optional must not be dereferenced. The data entry
    // kinds have a row but no control name: vtFYNDataEntry (22) gives false, vtFYNReport (23)
    // true.
    return info && !info->controlName.isEmpty();
}

bool isCompanyViewKind(ViewTypeConstants kind)
{
    const auto info = viewKindInfo(kind);
    // Hosted does not imply shared: vtComparison has a control, yet gives false here, as do
    // vtMainPage and vtDOLMReport.
    return info && info->sharesCompany;
}
