// The report's pop-up menu and the commands that change its answers.

#include "StockReportModel.h"

#include "Localizer.h"
#include "ReportFormats.h"
#include "ReportPrompts.h"
#include "VB.h"
#include "ZRDClock.h"
#include "mdlKDFMisc.h"

#include <optional>

namespace {

// Text ids of the menu and the editors.
enum : int {
    txtExplain0a = 2001,
    txtExplain1j = 2002,
    txtEdit7b = 2003,
    txtEdit8b = 2004,
    txtEdit8c = 2005,
    txtEdit8d = 2006,
    txtEdit8h = 2007,
    txtToggleHighlight = 2100,
    txtFraction = 2101,
    txtChoices = 2102,
    txtClearAnswer = 2103,
    txtTypeAnswer = 2104,
    txtClearRow = 2105,
    txtAssistant = 2106,
    txtWhatsThis = 2107,
    txtEdit8g = 10540,
};

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A cell as the text a text answer compares and edits with.
QString cellText(const QVariant &cell)
{
    // An unset cell gives an empty text, so clearing it again is no change in storeIfChanged.
    // Floats and doubles are converted separately, each at its own precision.
    switch (cell.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Float:
        return vb::cstrSingle(cell.toFloat());
    case QMetaType::Double:
        return vb::cstrDouble(cell.toDouble());
    default:
        return cell.toString();
    }
}

std::optional<double> cellNumber(const QVariant &cell)
{
    // Unset and blank cells count as 0, while dates and unreadable text give no value, so callers
    // can tell zero from not a number. Commas are dropped before parsing: "1,234.5" becomes
    // 1234.5.
    switch (cell.typeId()) {
    case QMetaType::UnknownType:
        return 0.0;
    case QMetaType::QString: {
        QString text = cell.toString().trimmed();
        if (text.isEmpty())
            return 0.0;
        text.remove(u',');
        return vb::toNumber(text);
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return std::nullopt;
    default:
        bool ok = false;
        const double v = cell.toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }
}

// Items whose editor opens on a left press, whatever their choice text.
bool hasEditor(int code)
{
    // Each item listed here needs its own branch in DoMenuCommand, because EditItemAt calls that
    // with an empty caption. An item handled by applyChoiceRule must stay out of the list: the
    // empty caption would be stored as its answer and wipe it.
    switch (code) {
    case clostrKDR0a:
    case clostrKDR1j:
    case clostrKDR7b:
    case clostrKDR8b:
    case clostrKDR8c:
    case clostrKDR8d:
    case clostrKDR8g:
    case clostrKDR8h:
        return true;
    default:
        return false;
    }
}

int countOf(const QString &text, QChar c)
{
    return int(text.count(c));
}

} // namespace

IReportPrompter &ZRDStockReportModel::prompter()
{
    // A prompter that has been set wins. Otherwise the dialog one is created at the first request
    // and kept by the model, so the returned reference stays valid between calls.
    if (m_prompter)
        return *m_prompter;
    if (!m_ownPrompter)
        m_ownPrompter = std::make_unique<DialogPrompter>();
    return *m_ownPrompter;
}

QString ZRDStockReportModel::NextChoice(const QString &strValue, const QString &strChoices)
{
    // Steps through the choices and then to blank: with "A|B|C", an empty value gives A, "a" gives
    // B, and C gives an empty text. A value not in the list, such as a typed answer, also goes to
    // empty, and the next step starts at A.
    const QStringList fields = strChoices.split(u'|');
    for (int k = 0; k < fields.size(); ++k) {
        if (sameText(fields[k], strValue))
            return k + 1 < fields.size() ? fields[k + 1] : QString();
    }
    return strValue.isEmpty() ? fields.value(0) : QString();
}

void ZRDStockReportModel::BuildReportMenu(mdlMenu::PopupMenu &menu) const
{
    mdlMenu::ClearMenu(menu);
    if (m_data.enumUserMode != 0) {
        mdlMenu::AddItem(LoadText(txtFraction), zrdFraction, menu.mnuItem, m_data.blnFractionPrice, false);
        mdlMenu::AddItem(QStringLiteral("-"), zrdSeparator, menu.mnuItem, false, false);
    }

    const int code = m_currentItem.enumObject;
    const StockReportSection section = StockReport::SectionOfItem(code);
    // A computed value is shown, never answered: it gets no choices and no
    // editor, only What's This.
    if (section != csSectionInvalid && SectionEnabled(section) && !StockReport::IsComputedItem(code)) {
        const QString choices = ChoiceText(code);
        // Counts separators, so 1 means two choices. A single choice without a separator gets no
        // submenu and takes the other branch.
        const int n = countOf(choices, u'|');
        bool added = false;
        if (n >= 1) {
            mdlMenu::AddSubMenu(LoadText(txtChoices), menu.mnuSubItem);
            // The caption is the answer itself: applyChoiceRule stores whatever caption it does
            // not recognise as a command.
            for (const QString &choice : choices.split(u'|'))
                mdlMenu::AddSubMenuItem(choice, code, menu.mnuSubItemItem, false, true);
            mdlMenu::AddItemBottom(LoadText(txtClearAnswer), code, menu.mnuItemBottom, false);
            mdlMenu::AddItemBottom(LoadText(txtTypeAnswer), code, menu.mnuItemBottom, false);
            added = true;
        } else {
            // Stays 0 for an item without choices or an editor of its own; such an item gets
            // neither an entry nor the separator.
            int textId = 0;
            if (code == clostrKDR0a)
                textId = txtExplain0a;
            else if (StockReport::ChoiceRowSlot(code) >= 0)
                textId = txtClearRow;
            else if (code == clostrKDR1j)
                textId = txtExplain1j;
            else if (code == clostrKDR7b)
                textId = txtEdit7b;
            else if (code == clostrKDR8b)
                textId = txtEdit8b;
            else if (code == clostrKDR8c)
                textId = txtEdit8c;
            else if (code == clostrKDR8d)
                textId = txtEdit8d;
            else if (code == clostrKDR8g)
                textId = txtEdit8g;
            else if (code == clostrKDR8h)
                textId = txtEdit8h;
            if (textId != 0) {
                mdlMenu::AddItemBottom(LoadText(textId), code, menu.mnuItemBottom, false);
                added = true;
            }
        }
        if (added)
            mdlMenu::AddItemBottom(QStringLiteral("-"), zrdSeparator, menu.mnuItemBottom, false);
    }
    mdlMenu::AddItemBottom(LoadText(txtWhatsThis), code, menu.mnuItemBottom, false);
}

int ZRDStockReportModel::storeIfChanged(int code, const QVariant &value)
{
    if (code < 0 || code >= m_items.size())
        return csSectionInvalid;
    // Case is ignored, so "yes" over a stored "Yes" counts as no change and the cell keeps its
    // spelling. The invalid section tells the caller that nothing was stored.
    if (sameText(value.toString(), cellText(m_items[code])))
        return csSectionInvalid;
    markChanged();
    m_items[code] = value;
    return StockReport::SectionOfCode(code);
}

int ZRDStockReportModel::applyChoiceRule(const QString &strCaption, int code, int maxLength)
{
    // Items 2h..2j and the other computed values sit inside the answer
    // ranges; an answer must never land in them.
    if (StockReport::IsComputedItem(code))
        return csSectionInvalid;
    QString value;
    // Commands are recognised by their localized caption, so these must be the same text ids
    // BuildReportMenu used. A cancelled prompt leaves the cell alone, whereas an empty typed
    // answer clears it. The length limit applies to the typed text only.
    if (sameText(strCaption, LoadText(txtClearAnswer))) {
        value.clear();
    } else if (sameText(strCaption, LoadText(txtTypeAnswer))) {
        const std::optional<QString> typed =
            PromptText(prompter(), LoadText(txtTypeAnswer), cellText(GetItemValue(code)), maxLength);
        if (!typed)
            return csSectionInvalid;
        value = *typed;
    } else {
        value = strCaption;
    }
    return storeIfChanged(code, value);
}

int ZRDStockReportModel::DoMenuCommand(const QString &strCaption, qint32 code)
{
    if (sameText(strCaption, LoadText(txtToggleHighlight))) {
        // Highlighting and fraction prices are display settings: they return a section but do not
        // mark the report as changed.
        m_data.blnShowHighLight = !m_data.blnShowHighLight;
        return csSection0;
    }
    if (sameText(strCaption, LoadText(txtFraction))) {
        m_data.blnFractionPrice = !m_data.blnFractionPrice;
        return csSection0;
    }
    // Must come before the branches on the item number. The What's This entry carries the current
    // item's number, so on a choice row it would otherwise clear the answer, and on an average it
    // would open the editor.
    if (sameText(strCaption, LoadText(txtAssistant)) || sameText(strCaption, LoadText(txtWhatsThis)))
        return csSectionInvalid;
    if (code < 0 || code >= m_items.size())
        return csSectionInvalid;

    if (code == clostrKDR0a || code == clostrKDR1j) {
        const int captionId = code == clostrKDR0a ? txtExplain0a : txtExplain1j;
        const std::optional<QString> text = prompter().strExplanation(cellText(m_items[code]), LoadText(captionId));
        return text ? storeIfChanged(code, *text) : csSectionInvalid;
    }
    if (const int slot = StockReport::ChoiceRowSlot(code); slot >= 0) {
        // Whatever the caption, a command on a choice row clears it. Only a row that held
        // something is marked as changed: an unset or blank cell reads as 0, while unreadable
        // content falls back to 1 and counts as an answer.
        if (cellNumber(m_items[slot]).value_or(1.0) != 0)
            markChanged();
        m_items[slot] = qint32(gapNone);
        return csSection0;
    }
    // These ranges also cover computed items, which applyChoiceRule turns away before storing.
    if ((code >= clostrKDR1a && code <= clostrKDR1i) || (code >= clostrKDR2a && code <= clostrKDR2n) ||
        (code >= clostrKDR3a && code <= clostrKDR3g) || (code >= clostrKDR4b && code <= clostrKDR4e) ||
        (code >= clostrKDR5a && code <= clostrKDR5k) || (code >= clostrKDR6b && code <= clostrKDR6j))
        return applyChoiceRule(strCaption, code, 80);
    if (code == clostrKDR7a || code == clostrKDR7c || code == clostrKDR7d || code == clostrKDR8e ||
        code == clostrKDR8f)
        return applyChoiceRule(strCaption, code, 20);
    if (code == clostrKDR7b) {
        const std::optional<QString> text = PromptText(prompter(), LoadText(txtEdit7b), cellText(m_items[code]), 20);
        return text ? storeIfChanged(code, *text) : csSectionInvalid;
    }
    if (code >= clostrKDR8b && code <= clostrKDR8d) {
        const QVariant stored = m_items[code];
        // Each average's editor is titled with its own menu entry: a window
        // for the transportation average titled for the industrial one
        // would ask for the wrong figure.
        const int captionId = code == clostrKDR8b ? txtEdit8b : code == clostrKDR8c ? txtEdit8c : txtEdit8d;
        const std::optional<QVariant> answer =
            PromptNumber(prompter(), LoadText(captionId), stored, DataItem::FORMAT_CURRENCY_2());
        if (!answer)
            return csSectionInvalid;
        // Compared as numbers at the field's precision: confirming the
        // shown value is no change, although the answer comes back as text.
        const std::optional<double> typed = cellNumber(*answer);
        // The answer is narrowed to float because the cell stores a float. An answer that cannot
        // be read or converted is dropped and the old value stays.
        const std::optional<float> newValue = typed ? vb::csng(*typed) : std::nullopt;
        if (!newValue)
            return csSectionInvalid;
        // A blank cell reads as 0, so answering 0 there changes nothing. If the old content is
        // unreadable there is no old value to compare, and the new number is stored.
        const std::optional<double> old = cellNumber(stored);
        const std::optional<float> oldValue = old ? vb::csng(*old) : std::nullopt;
        if (oldValue && *oldValue == *newValue)
            return csSectionInvalid;
        markChanged();
        m_items[code] = *newValue;
        return csSection8;
    }
    if (code == clostrKDR8g) {
        const QDateTime today(ZRDClock::today(), QTime(0, 0));
        // The prompt needs a date to open on. A cell without a valid date-time takes today at
        // midnight first, and keeps it even if the prompt is cancelled.
        if (m_items[code].typeId() != QMetaType::QDateTime || !m_items[code].toDateTime().isValid())
            m_items[code] = today;
        const QDateTime stored = m_items[code].toDateTime();
        const std::optional<QDateTime> answer =
            PromptDate(prompter(), LoadText(txtEdit8g), stored, DataItem::FORMAT_DATE_SHORT());
        if (!answer)
            return csSectionInvalid;
        // An invalid date in the answer is replaced by today. The comparison below looks at the
        // day only, so a different time on the same day is no change.
        const QDateTime newDate = mdlKDFMisc::IsValidDate(*answer) ? *answer : today;
        if (newDate.date() == stored.date())
            return csSectionInvalid;
        markChanged();
        m_items[code] = newDate;
        return csSection8;
    }
    if (code == clostrKDR8h) {
        // Blank or unreadable content opens the prompt at 0, and an answer equal to that start
        // value is not stored.
        const float stored = float(cellNumber(m_items[code]).value_or(0.0));
        const std::optional<float> answer =
            PromptPercent(prompter(), LoadText(txtEdit8h), stored, DataItem::FORMAT_FLOAT_2());
        if (!answer || *answer == stored)
            return csSectionInvalid;
        markChanged();
        m_items[code] = *answer;
        return csSection8;
    }
    return csSectionInvalid;
}

bool ZRDStockReportModel::ToggleChoiceBox()
{
    if (!m_data.blnPartEnabled[0])
        return false;
    const int n = m_currentItem.enumObject;
    const int slot = StockReport::ChoiceRowSlot(n);
    if (slot < 0 || slot >= m_items.size())
        return false;
    // The boxes of a row count from 1: item 7 in the row starting at 5 is choice 3. Clicking the
    // box already stored clears the row; clicking another replaces the choice, so a row never
    // holds two.
    const int choice = n - slot + 1;
    const std::optional<double> stored = cellNumber(m_items[slot]);
    m_items[slot] = qint32(stored && *stored == choice ? gapNone : choice);
    markChanged();
    return true;
}

int ZRDStockReportModel::EditItemAt()
{
    const int code = m_currentItem.enumObject;
    if (m_currentItem.blnReadOnly)
        return csSectionInvalid;
    const StockReportSection section = StockReport::SectionOfCode(code);
    if (section != csSectionInvalid && !SectionEnabled(section))
        return csSectionInvalid;
    const QString choices = ChoiceText(code);
    // Comes before the look at the choices, so an item with an editor opens it even when it also
    // has a choice list.
    if (hasEditor(code))
        return DoMenuCommand(QString(), code);
    if (choices.isEmpty()) {
        // Relies on ToggleChoiceBox to do nothing for an item that is not a box of a choice row.
        ToggleChoiceBox();
    } else if (code >= 0 && code < m_items.size() && !StockReport::IsComputedItem(code)) {
        const QString current = cellText(m_items[code]);
        const QString next = NextChoice(current, choices);
        // A cycled answer is a changed answer: the host must offer to save it.
        if (next != current) {
            markChanged();
            m_items[code] = next;
        }
    }
    // Returned whether or not anything changed, so the result alone does not tell the caller that
    // an answer was stored.
    return section;
}
