/*
 * Keeps the report's rows and, beside them, an alert code and a circle mark per cell. Setting the
 * companies builds the rows, and checking them then runs the alert rules and fills both tables;
 * until then the codes are 0. Menu and message read these tables: a circle decides whether the
 * assistant is offered, the code which text it shows. Circles can also be switched on their own,
 * without touching the codes. The tables are indexed by row, so they are sized again whenever the
 * rows are replaced.
 */
#include "DOLMReportModel.h"

#include "DOLMReportCells.h"
#include "ReportValue.h"
#include "VB.h"
#include "ZRDCompany.h"
#include "mdlKDFMisc.h"

namespace dolmreport {

namespace {

// x times a reference, taken in single precision before it is compared, as
// the rules were tuned on single-precision figures.
float scaled(double factor, float reference)
{
    // The product is made in double and rounded to float once. With a reference of 0.25 and a
    // figure of 0.225, both sides become the same float and no alert is raised; compared in
    // double, the stored 0.225 lies slightly lower and would raise one.
    return float(factor * double(reference));
}

const QString assistantPercent = QStringLiteral("0.0%;-0.0%; ; ");

} // namespace

QVector<AlertHit> AlertRules(const DOLMReportData &r, int i)
{
    // Throughout, a 0 on either side means no figure and raises nothing. Each cell gets at most
    // one code, so a single code per cell is enough to store the result.
    QVector<AlertHit> hits;
    auto add = [&](int cell, int code) { hits.append({i, cell, code}); };
    // With H3 at 0.125 the limit is 0.1125: a change of 0.11 raises the alert, 0.115 does not.
    if (r.sngColumnH1 != 0 && r.sngColumnH3 != 0 && scaled(0.9, r.sngColumnH3) > r.sngColumnH1)
        add(cloColumnH1, 100);
    if (r.sngColumnJ1 != 0 && r.sngColumnJ3 != 0 && scaled(0.9, r.sngColumnJ3) > r.sngColumnJ1)
        add(cloColumnJ1, 101);
    if (r.sngColumnL1 != 0 && r.sngColumnL2 != 0 && scaled(0.8, r.sngColumnL2) > r.sngColumnL1)
        add(cloColumnL1, 102);
    // M1 is measured against J3, the projected rate of the sales group, and O1 below against H3.
    // AssistantMessage quotes the same pairs, so a change here must be made there too.
    if (r.sngColumnM1 != 0 && r.sngColumnJ3 != 0 && scaled(0.9, r.sngColumnJ3) > r.sngColumnM1)
        add(cloColumnM1, 103);
    if (r.sngColumnO1 != 0 && r.sngColumnH3 != 0 && scaled(0.9, r.sngColumnH3) > r.sngColumnO1)
        add(cloColumnO1, 104);
    // Both limits are exclusive: 80 and 150 themselves raise nothing.
    if (r.sngColumnR1 != 0 && r.sngColumnR1 < 80.0f)
        add(cloColumnR1, 105);
    else if (r.sngColumnR1 != 0 && r.sngColumnR1 > 150.0f)
        add(cloColumnR1, 106);
    if (r.sngColumnVW2 != 0 && r.sngColumnVW2 > 150.0f)
        add(cloColumnVW2, 107);
    if (r.sngColumnYZ1 != 0) {
        // The order of the tests matters, as each takes only what the one before left: 1.5 gives
        // 108, 2 gives 109, and 3 up to and including 10 gives none. A negative figure also lands
        // on 108.
        if (r.sngColumnYZ1 < 2.0f)
            add(cloColumnYZ1, 108);
        else if (r.sngColumnYZ1 < 3.0f)
            add(cloColumnYZ1, 109);
        else if (r.sngColumnYZ1 > 10.0f)
            add(cloColumnYZ1, 112);
    }
    if (r.sngColumnYZ2 != 0) {
        // The limits are float constants to match the stored figures. The float nearest to 0.12 is
        // a little below the double 0.12, so against a double limit a figure of exactly 12% would
        // be flagged.
        if (r.sngColumnYZ2 < 0.12f)
            add(cloColumnYZ2, 113);
        else if (r.sngColumnYZ2 > 0.2f)
            add(cloColumnYZ2, 114);
    }
    return hits;
}

void DOLMReportModel::setCompanies(const QVector<std::shared_ptr<ZRDCompany>> &companies)
{
    m_rows = BuildRows(companies);
    m_hasRows = true;
    m_codes = QVector<std::array<qint16, cellSlots>>(m_rows.size(), std::array<qint16, cellSlots>{});
    m_circles.resize(m_rows.size());
}

const DOLMReportData *DOLMReportModel::row(int index) const
{
    // The pointer leads into the model's own rows; do not keep it across setCompanies, which
    // replaces them.
    return index >= 0 && index < m_rows.size() ? &m_rows[index] : nullptr;
}

void DOLMReportModel::InitializeCircleArray()
{
    m_circles = QVector<std::array<bool, lastCellId + 1>>(m_rows.size(), std::array<bool, lastCellId + 1>{});
}

void DOLMReportModel::CheckAssistantData()
{
    // Both tables are emptied before the rules run, so alerts that no longer apply vanish, as do
    // circles set by hand. They also get their size here, which the writes below depend on.
    InitializeCircleArray();
    m_codes = QVector<std::array<qint16, cellSlots>>(m_rows.size(), std::array<qint16, cellSlots>{});
    for (int i = 0; i < m_rows.size(); ++i) {
        for (const AlertHit &hit : AlertRules(m_rows[i], i)) {
            m_codes[i][hit.cell] = qint16(hit.code);
            CircleData(hit.cell, i, true);
        }
    }
}

// Takes the row first, unlike the circle methods, which take the cell first; swapped arguments
// would compile. Out of range gives 0, the same as no alert.
int DOLMReportModel::alertCode(int row, int cell) const
{
    if (row < 0 || row >= m_codes.size() || cell < 0 || cell >= cellSlots)
        return 0;
    return m_codes[row][cell];
}

void DOLMReportModel::CircleData(int cell, int row, bool flag)
{
    // The general id stands for the whole table: the row is ignored and every mark in every row is
    // set to the flag.
    if (cell == cloGeneral) {
        for (auto &cells : m_circles)
            cells.fill(flag);
        return;
    }
    if (inTable(cell, row))
        m_circles[row][cell] = flag;
}

bool DOLMReportModel::IsDataCircled(int cell, int row) const
{
    return inTable(cell, row) && m_circles[row][cell];
}

void DOLMReportModel::SetPopUpMenu(mdlMenu::PopupMenu &menu, int cell, int row, const MenuState &state,
                                   const ReportText &text) const
{
    auto caption = [&](MenuItems item) { return text ? text(toInt(item), QString()) : QString(); };
    // Emptied first, since the items below are only added to what the menu holds. Without a text
    // source the captions taken from it are empty.
    mdlMenu::ClearMenu(menu);
    if (state.userMode == 1) {
        mdlMenu::AddItem(caption(MenuItems::zrdShowHeader), toInt(MenuItems::zrdShowHeader), menu.mnuItem,
                         state.showHeader, false);
        // Ticked when the shade is anything but white, 0xFFFFFF.
        mdlMenu::AddItem(QStringLiteral("Show Shading"), toInt(MenuItems::zrdShowShading), menu.mnuItem,
                         state.gridShadeColor != 0xFFFFFF, false);
    }
    mdlMenu::AddItemBottom(caption(MenuItems::zrdRefresh), toInt(MenuItems::zrdRefresh), menu.mnuItemBottom, false);
    // Whatever the table says for it, the separator shows as a line.
    mdlMenu::AddItemBottom(QStringLiteral("-"), toInt(MenuItems::zrdSeparator), menu.mnuItemBottom, false);
    // Depends on the circle and not on the code, so a cell circled by hand offers the assistant
    // too.
    if (IsDataCircled(cell, row))
        mdlMenu::AddItemBottom(caption(MenuItems::zrdAssistant), toInt(MenuItems::zrdAssistant), menu.mnuItemBottom,
                               false);
    mdlMenu::AddItemBottom(caption(MenuItems::zrdWhatsThis), toInt(MenuItems::zrdWhatsThis), menu.mnuItemBottom,
                           false);
}

QString DOLMReportModel::AssistantMessage(int cell, int row, const ReportText &text) const
{
    const DOLMReportData *r = this->row(row);
    if (!r)
        return QString();
    const int code = alertCode(row, cell);
    const QString idText = code ? QString::number(code) : QString();
    QString message = QStringLiteral("Pelbo ID: ") + idText;
    // The text source is asked only for a real code and gets the id line as its default. A cell
    // with code 0 keeps "Pelbo ID: " with no number.
    if (text && code)
        message = text(code, message);

    std::optional<QString> first, second;
    switch (cell) {
    case cloColumnH1:
        first = FormatSingleFigure(r->sngColumnH1, assistantPercent);
        second = FormatSingleFigure(r->sngColumnH3, assistantPercent);
        break;
    case cloColumnJ1:
        first = FormatSingleFigure(r->sngColumnJ1, assistantPercent);
        second = FormatSingleFigure(r->sngColumnJ3, assistantPercent);
        break;
    case cloColumnL1:
        first = FormatSingleFigure(r->sngColumnL1, assistantPercent);
        second = FormatSingleFigure(r->sngColumnL2, assistantPercent);
        break;
    case cloColumnM1:
        first = FormatSingleFigure(r->sngColumnM1, assistantPercent);
        second = FormatSingleFigure(r->sngColumnJ3, assistantPercent);
        break;
    case cloColumnO1:
        first = FormatSingleFigure(r->sngColumnO1, assistantPercent);
        second = FormatSingleFigure(r->sngColumnH3, assistantPercent);
        break;
    case cloColumnR1:
        first = FormatSingleFigure(r->sngColumnR1, QStringLiteral("0;-0; ; "));
        break;
    case cloColumnYZ1:
        first = FormatSingleFigure(r->sngColumnYZ1, QStringLiteral("#,##0.0;-#,##0.0; ; "));
        second = FormatSingleFigure(r->sngColumnQ2, QStringLiteral("#,##0.00;-#,##0.00; ; "));
        break;
    // VW2 and YZ2 can carry alerts but come here, so their message gets no figures filled in.
    default: break;
    }
    // Filled in literally: a figure that itself looks like a fill-in mark
    // is never filled again.
    if (first)
        mdlKDFMisc::ReplaceString(message, QStringLiteral("<%1>"), *first);
    // R1 sets only the first figure, so a second mark in its text would stay as it is.
    if (second)
        mdlKDFMisc::ReplaceString(message, QStringLiteral("<%2>"), *second);
    return message;
}

// One id per row in row order, repeats included; empty until companies have been set.
QVector<qint32> DOLMReportModel::RefreshIds() const
{
    QVector<qint32> ids;
    if (!m_hasRows)
        return ids;
    ids.reserve(m_rows.size());
    for (const DOLMReportData &r : m_rows)
        ids.append(r.lCompanyID);
    return ids;
}

} // namespace dolmreport
