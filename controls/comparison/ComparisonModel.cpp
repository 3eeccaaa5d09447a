/*
 * Moves a comparison between its record and the editable sheet, and turns menu tags into changes
 * of that sheet. setObjCompare copies the record into m_data, setVntCompanies adds the companies,
 * and objCompare writes the edited values back into the same record. The record therefore serves
 * as the baseline for blnDirty, which compares on demand. On a refresh, ReplaceCompanies has to
 * run before DropDeletedCompanies, since the first still matches columns by the record's old keys
 * and the second trims those keys against the new companies.
 */
#include "ComparisonModel.h"

#include "Localizer.h"
#include "ZRDClock.h"
#include "mdlKDFMisc.h"
#include "zrdCompute.h"
#include "zrdValue.h"

#include <algorithm>

using namespace ComparisonLayout;

// m_compute is declared before m_value in the class, so it is already built when m_value takes it;
// swapping the two declarations would hand over an empty pointer.
ComparisonModel::ComparisonModel()
    : m_compute(std::make_shared<zrdCompute>()), m_value(std::make_unique<zrdValue>(m_compute))
{
    setLocalizer(&comparisonStrings());
}

// Defined here because the header only forward-declares zrdValue, and destroying the unique_ptr
// needs the complete type.
ComparisonModel::~ComparisonModel() = default;

const Localizer &ComparisonModel::comparisonStrings()
{
    // Built on first use and shared by all models; it lives until the program exits, so the
    // pointers that models keep to it stay valid.
    static const Localizer strings(QStringLiteral(":/comparison/strings.tsv"));
    return strings;
}

void ComparisonModel::setLocalizer(const Localizer *strings)
{
    // The pointer is kept, not owned, so a table passed in must outlive its use here. The current
    // object gets the same table so that both take their texts from one source.
    m_strings = strings;
    m_current.setLocalizer(strings);
}

QString ComparisonModel::text(int id) const
{
    if (!m_strings) {
        m_missingText = true;
        return QString();
    }
    return m_strings->LoadString(id);
}

bool ComparisonModel::takeMissingText()
{
    const bool missing = m_missingText;
    m_missingText = false;
    return missing;
}

// ---------------------------------------------------------------------------
// Record and companies

void ComparisonModel::setObjCompare(const ZRDComparePtr &record)
{
    // Assigned before the null test: a null record leaves the sheet alone but detaches it, after
    // which objCompare answers null and blnDirty has nothing to compare with.
    m_record = record;
    if (!record)
        return;
    m_data.strField27 = record->strField27;
    m_data.enumOrigField27 = FindUserLine(record->strField27);
    m_data.strField28 = record->strField28;
    m_data.enumOrigField28 = FindUserLine(record->strField28);
    m_data.strPreparedBy = record->strPreparedBy;
    m_data.vntData = record->vntData;
    // A second copy that stays as loaded while vntData is edited; ReplaceCompanies moves both
    // together.
    m_data.vntOrigData = record->vntData;
    m_data.vntSelected = record->vntSelected;
    if (record->intDoneSection == 4)
        m_data.enumGraySection = cosSection4;
    m_data.datLastUpdated = mdlKDFMisc::IsValidDate(record->datLastUpdate)
                                ? record->datLastUpdate
                                : QDateTime(ZRDClock::today(), QTime(0, 0));
}

// Writes into the held record and not into a copy, so text, mark and label differences disappear
// from later comparisons. Call blnDirty first if the answer matters, since its flag survives this
// call.
ZRDComparePtr ComparisonModel::objCompare()
{
    if (!m_record)
        return nullptr;
    m_record->strField27 = m_data.strField27;
    m_record->strField28 = m_data.strField28;
    m_record->strPreparedBy = m_data.strPreparedBy;
    m_record->vntData = m_data.vntData;
    m_record->vntSelected = m_data.vntSelected;
    return m_record;
}

void ComparisonModel::setVntCompanies(const QVector<ZRDCompanyPtr> &companies)
{
    // The warning does not stop the call; the companies are still set below.
    if (!m_record && !companies.isEmpty()) {
        const QString warning = QStringLiteral("Please set objCompare before setting vntCompanies \r\n"
                                               "and make sure the size of vntCompanies is the same as the number "
                                               "of companies in objCompare");
        if (m_warn)
            m_warn(warning);
        else
            qWarning("%s", qPrintable(warning));
    }
    m_data.vntCompanies = companies;
    m_data.intCompanyCount = int(companies.size());
    // Null slots count towards intCompanyCount but not here: a named company, a null slot and a
    // company with only a key of 7 give 3 companies, 2 of them active.
    m_data.intActiveCompanyCount = int(std::count_if(companies.cbegin(), companies.cend(), [](const ZRDCompanyPtr &c) {
        return c && (!c->strName.isEmpty() || !c->strSymbol.isEmpty() || c->lngCompanyID > 0);
    }));
}

void ComparisonModel::ReplaceCompanies(const QVector<ZRDCompanyPtr> &companies)
{
    // The key of each old column: the record's company key at that
    // position, else the key of the company shown there.
    auto oldKey = [this](int column) -> qint32 {
        const qint32 stored = m_record ? vb::at(m_record->vntCompanyID, column, 0) : 0;
        if (stored > 0)
            return stored;
        const ZRDCompanyPtr shown = vb::at(m_data.vntCompanies, column);
        return shown ? shown->lngCompanyID : 0;
    };
    // The longest of the three lists, so that a column is still searched when the others are
    // shorter.
    const int oldColumns = int(std::max({m_data.vntData.size(), m_data.vntOrigData.size(), m_data.vntCompanies.size()}));
    QVector<QStringList> data(companies.size());
    QVector<QStringList> stored(companies.size());
    QVector<QVector<bool>> marks(companies.size());
    // With old keys 10, 20, 30 and reloaded companies 10, 30, new column 1 takes the texts and
    // marks of old column 2. A company without a key above 0, or with one not found, starts with
    // empty lists. If an old key occurs twice, the first column wins.
    for (int j = 0; j < companies.size(); ++j) {
        const qint32 key = companies[j] ? companies[j]->lngCompanyID : 0;
        if (key <= 0)
            continue;
        for (int i = 0; i < oldColumns; ++i) {
            if (oldKey(i) != key)
                continue;
            data[j] = vb::at(m_data.vntData, i);
            stored[j] = vb::at(m_data.vntOrigData, i);
            marks[j] = vb::at(m_data.vntSelected, i);
            break;
        }
    }
    m_data.vntData = data;
    m_data.vntOrigData = stored;
    m_data.vntSelected = marks;
    // Comes last because oldKey reads the previous vntCompanies.
    setVntCompanies(companies);
}

QVector<qint32> ComparisonModel::DropDeletedCompanies()
{
    QVector<qint32> removed;
    if (!m_record)
        return removed;
    QVector<qint32> kept;
    for (const qint32 id : std::as_const(m_record->vntCompanyID)) {
        const bool present = std::any_of(m_data.vntCompanies.cbegin(), m_data.vntCompanies.cend(),
                                         [id](const ZRDCompanyPtr &c) { return c && c->lngCompanyID == id; });
        if (present)
            kept << id;
        else if (id > 0)
            removed << id;
    }
    // Set even when no key was removed. blnDirty compares texts, marks and labels but not the key
    // list, so a change to the keys alone would otherwise go unseen.
    m_dirty = true;
    m_record->vntCompanyID = kept;
    return removed;
}

// The record and the dirty flag stay, so blnDirty afterwards measures the emptied sheet against
// the record.
void ComparisonModel::Clear()
{
    m_data.Clear();
    m_data.enumGraySection = cosNone;
}

// ---------------------------------------------------------------------------
// Changed

bool ComparisonModel::IsDataChanged(const QVector<QStringList> &storedData,
                                    const QVector<QVector<bool>> &storedSelected) const
{
    // The walk follows the stored side only, so extra sheet columns or texts are not differences.
    // Stored "BUY" against "buy" with equal marks counts as unchanged.
    for (int c = 0; c < storedData.size(); ++c) {
        const QStringList &stored = storedData[c];
        if (stored.isEmpty())
            continue; // a position without texts
        if (c >= m_data.vntData.size() || c >= m_data.vntSelected.size() || c >= storedSelected.size())
            return true;
        const QStringList &sheet = m_data.vntData[c];
        const QVector<bool> &marks = m_data.vntSelected[c];
        const QVector<bool> &storedMarks = storedSelected[c];
        for (int k = 0; k < stored.size(); ++k) {
            if (k >= sheet.size() || k >= marks.size() || k >= storedMarks.size())
                return true;
            if (QString::compare(stored[k], sheet[k], Qt::CaseInsensitive) != 0 || storedMarks[k] != marks[k])
                return true;
        }
    }
    return false;
}

bool ComparisonModel::blnDirty()
{
    // Once the flag is set the comparison is skipped, so undoing an edit does not clear it. Labels
    // are compared with regard to case, unlike the texts.
    if (m_record && !m_dirty) {
        // A renamed user line is a change even when its texts stay.
        m_dirty = IsDataChanged(m_record->vntData, m_record->vntSelected)
                  || m_record->strField27 != m_data.strField27 || m_record->strField28 != m_data.strField28;
    }
    return m_dirty;
}

// ---------------------------------------------------------------------------
// Greyed sections

bool ComparisonModel::isSectionGrayed(int section) const
{
    // The value names the last section left open: with 2, sections 3 and 4 are grey.
    return m_data.enumGraySection != cosNone && m_data.enumGraySection < section;
}

bool ComparisonModel::IsCurrentObjectGrayed() const
{
    const int code = m_current.enumObject;
    // Each bound is the first greyed object code: with 2, code 8 is open and code 9 is grey.
    switch (m_data.enumGraySection) {
    case 1: return code >= 5;
    case 2: return code >= 9;
    case 3: return code >= 26;
    case 4: return code >= 34;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Menu and commands

void ComparisonModel::BuildPopupMenu(mdlMenu::PopupMenu &menu, int intObject) const
{
    const bool userLine = intObject == coSection4Row4 || intObject == coSection4Row5;
    const QString label = intObject == coSection4Row4   ? m_data.strField27
                          : intObject == coSection4Row5 ? m_data.strField28
                                                        : QString();
    mdlMenu::ClearMenu(menu);
    mdlMenu::AddItem(QStringLiteral("Edit Details"), cmdEditDetails, menu.mnuItem, false, false);
    mdlMenu::AddItem(text(176), cmdResetSelection, menu.mnuItem, false, false);
    mdlMenu::AddItem(text(191), cmdRefreshData, menu.mnuItem, false, false);
    mdlMenu::AddItem(text(236), cmdClearAllMarks, menu.mnuItem, false, false);
    mdlMenu::AddItem(QStringLiteral("-"), cmdSeparator, menu.mnuItem, false, false);
    // Greying is judged on m_current while the label comes from intObject, so the current object
    // must already be the one the menu is for.
    if (!IsCurrentObjectGrayed() && userLine) {
        mdlMenu::AddSubMenu(text(177), menu.mnuSubItem);
        bool standard = false;
        for (int index = FirstUserLine; index <= LastUserLine; ++index) {
            const QString entry = userLineLabel(index);
            if (entry.isEmpty())
                continue;
            const bool same = QString::compare(entry, label, Qt::CaseInsensitive) == 0;
            standard = standard || same;
            // The index doubles as the command tag, which is why DoSheetCommand handles 6, 8, 9
            // and 11 as standard entries.
            mdlMenu::AddSubMenuItem(entry, index, menu.mnuSubItemItem, same, true);
        }
        mdlMenu::AddItemBottom(text(179), cmdClearUserLine, menu.mnuItemBottom, false);
        // The last argument is true only for a label that is neither empty nor a standard entry,
        // ignoring case.
        mdlMenu::AddItemBottom(text(178), cmdDefineUserLine, menu.mnuItemBottom, !label.isEmpty() && !standard);
        mdlMenu::AddItemBottom(QStringLiteral("-"), cmdSeparator, menu.mnuItemBottom, false);
    }
    mdlMenu::AddItemBottom(text(167), cmdWhatsThis, menu.mnuItemBottom, false);
}

SheetRedraw ComparisonModel::DoSheetCommand(int tag, const DefineLineDialog &define)
{
    SheetRedraw redraw;
    const int object = m_current.enumObject;
    // Negative when the current object is not a user line; the commands for such lines then change
    // nothing and answer an empty redraw.
    const int row = rowOfUserObject(object);
    switch (tag) {
    case cmdResetSelection:
        MarkBestValues();
        redraw.sheet = true;
        break;
    case cmdRefreshData:
        CompileLines();
        redraw.sheet = true;
        break;
    case 6:
    case 8:
    case 9:
    case 11: {
        if (row < 0)
            break;
        const QStringList texts = ComputeUserLine(tag, object, false);
        ClearLineMarks(row);
        SetUserLine(row, userLineLabel(tag), texts);
        redraw.section = 4;
        redraw.companyHeader = true;
        break;
    }
    case cmdClearUserLine:
        if (row < 0)
            break;
        // One empty text per column, so the whole line is blanked.
        SetUserLine(row, QString(), QStringList(ColumnCount, QString()));
        redraw.section = 4;
        break;
    case cmdDefineUserLine: {
        if (row < 0 || !define)
            break;
        QStringList texts, names;
        for (int c = 0; c < m_data.vntData.size(); ++c) {
            texts << m_data.text(c, row);
            names << m_data.text(c, NameIndex); // present once the lines were computed
        }
        const QString label = object == coSection4Row4 ? m_data.strField27 : m_data.strField28;
        const std::optional<DefinedLine> line =
            define(text(186), text(187) + text(object == coSection4Row4 ? 162 : 163), label, texts, names);
        // Cancel leaves label and texts as they were and asks for no redraw.
        if (!line)
            break;
        SetUserLine(row, line->label, line->texts);
        redraw.section = 4;
        break;
    }
    case cmdClearAllMarks:
        for (int r = 0; r < LineCount; ++r)
            ClearLineMarks(r);
        redraw.sheet = true;
        break;
    default: break;
    }
    return redraw;
}
