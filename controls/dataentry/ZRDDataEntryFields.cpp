// What the fields and grid cells do while the user works in them: keys,
// entering, leaving (the value goes into the company copy), the field menu
// and the date picker.

#include "ZRDDataEntryImpl.h"
#include "DataEntryWidgets.h"

#include "mdlKDFMiscNumbers.h"
#include "mdlKDFMiscWidgets.h"
#include "ClassicKeys.h"
#include "DataEntryRules.h"
#include "DropList.h"
#include "EntryKeys.h"
#include "FieldCommands.h"
#include "GridWalk.h"
#include "RefusedEntry.h"
#include "frmCalendar.h"
#include "mdlDataEntry.h"
#include "mdlKDFMisc.h"
#include "mdlMenu.h"
#include "VB.h"
#include "ZRDClock.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>

#include <cmath>
#include <limits>

using namespace DataEntryRules;

namespace {

// Money and share columns of the yearly grid (stored in millions).
bool yearColumnIsMoney(int column, bool taxRate, bool commonEquity)
{
    // Columns 1 and 3 change meaning with the options, so their answer must agree with the array
    // leaveYearCell picks: with taxRate set, column 1 goes to vntYTaxRate and must not be divided
    // by the unit factor. Columns 4 to 7 fall to the default and are kept as typed.
    switch (column) {
    case 0: // revenue
    case 2: // net income
    case 8: // shares outstanding
        return true;
    case 1:
        return !taxRate;
    case 3:
        return commonEquity;
    default:
        return false;
    }
}

// A typed number in the C locale, fractions allowed. A percent sign is no
// part of any field's number: the percentage fields take the percent
// itself (35 for 35 %), so "35%" is refused rather than read as 0.35.
std::optional<double> enteredNumber(const QString &text)
{
    if (text.contains(QLatin1Char('%')))
        return std::nullopt;
    const std::optional<double> number = mdlDataEntry::FieldTextToNumber(text, true);
    // Many company members are float, so a double beyond the float range, such as 1e39, is turned
    // down here, before any caller narrows it. The caller gets the same empty result as for text
    // that is no number.
    if (!number || !std::isfinite(*number) || std::fabs(*number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return number;
}

} // namespace

// Says whether a field accepts a minus sign. filterEvent uses it to filter the keys of grid cells
// and refuseTooLarge uses it to word the limit, so both follow one rule. In the yearly grid,
// columns 0, 5, 6 and 7 take no sign; in the quarterly grid that is column 0.
bool ZRDDataEntry::Impl::takesSign(const Field &f)
{
    switch (f.kind) {
    case Kind::YearCell: return !(f.column == 0 || f.column == 5 || f.column == 6 || f.column == 7);
    case Kind::QuarterCell: return f.column != 0;
    case Kind::Unsigned: return false;
    default: return true;
    }
}

// Returns true when the figure was refused; the caller must then return before it touches the
// company, because the field already shows its earlier text again. shownPerKept is how many shown
// units make one stored unit: the unit factor for money and shares, 1 for everything else.
bool ZRDDataEntry::Impl::refuseTooLarge(QLineEdit *w, double value, ::mdlKDFMisc::FigureKind kind, double shownPerKept)
{
    const ::mdlKDFMisc::FieldSign sign =
        takesSign(fields.value(w)) ? ::mdlKDFMisc::FieldSign::Either : ::mdlKDFMisc::FieldSign::None;
    const QString message = ::mdlKDFMisc::FigureLimitMessage(w->text(), value, kind, sign, shownPerKept);
    if (message.isEmpty())
        return false;
    refuseEntry(w, message + QStringLiteral(" The previous value is kept."));
    return true;
}

void ZRDDataEntry::Impl::refuseNumber(QLineEdit *w)
{
    // The message is put together before refuseEntry restores the field, so it quotes what the
    // user typed and not the earlier value.
    refuseEntry(w, QStringLiteral("\"%1\" is not a number. Type a number such as 12.5 (or 12 1/2 for a price); "
                                  "the previous value is kept.")
                       .arg(w->text()));
}

// The common path for every refused entry. It raises the refused flag, which leaveField lowers at
// the start of each leaving, and puts the earlier text back before the message goes out, so the
// field does not hold the bad text while the user reads. Callers that quote the typed text must
// read it beforehand.
void ZRDDataEntry::Impl::refuseEntry(QLineEdit *w, const QString &message)
{
    refused = true;
    DataEntryWidgets::restoreShownText(w);
    RefusedEntry::refuse(w, message, [this](const QString &title, const QString &why) {
        ask(why, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning, title);
    });
}

// ---------------------------------------------------------------------------
// Event routing

bool ZRDDataEntry::Impl::filterEvent(QObject *watched, QEvent *event)
{
    if (watched == cmdCancel) {
        // Plain Tab on the Cancel button goes on to tabSwitch instead of Qt's own focus chain.
        // With Shift or Ctrl held the key passes through unchanged.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab
            && !(static_cast<QKeyEvent *>(event)->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            tabSwitch(TabFocus::FirstInOrder);
            return true;
        }
        return false;
    }
    if (watched == tbsDataEntry) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(event);
            hideTip();
            if (me->button() == Qt::RightButton) {
                // TabAtPosition counts tabs from 1, and 0 means the press hit none. Adding 63
                // gives the field id: tab 1 becomes 64 (doTabCompany) and tab 5 becomes 68
                // (doTabOptions). A press beside the tabs becomes 4062, which is no
                // DataEntryObject, so RunFieldCommand does not treat it as a tab.
                int tab = ::mdlKDFMisc::TabAtPosition(tbsDataEntry, me->position().x());
                if (tab == 0)
                    tab = 3999;
                q->CurrentField = tab + 63;
                CurrentIndex = tab - 1;
                ShowFieldMenu(nullptr, q->CurrentField, me->globalPosition().toPoint());
                return true;
            }
        }
        return false;
    }

    auto it = fields.constFind(watched);
    if (it == fields.constEnd())
        return false;
    const Field f = it.value();
    QWidget *w = qobject_cast<QWidget *>(watched);
    // A combo box's line edit stands for its combo box.
    if (auto *combo = qobject_cast<QComboBox *>(w ? w->parentWidget() : nullptr); combo && fields.contains(combo))
        w = combo;

    // A combo box's line edit only reports mouse presses; the combo box
    // itself takes the focus and the keys.
    if (watched != w && event->type() != QEvent::MouseButtonPress)
        return false;

    switch (event->type()) {
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
            hideTip();
            // Help numbers are 3000 plus the id of the tab: on tab 1 this sends 3064, which is
            // 3000 + doTabCompany.
            emit q->MoreHelp(3063 + q->CurrentTab());
            return true;
        }
        return false;
    case QEvent::FocusIn:
        if (watched == w && DataEntryWidgets::focusEntersField(w, *static_cast<QFocusEvent *>(event))) {
            enterField(w, f);
            // Entering a combo box opens its list; a locked one stays shut.
            if (auto *combo = qobject_cast<QComboBox *>(w); combo && !locked())
                DropList::openOnEntry(combo, static_cast<QFocusEvent *>(event)->reason());
        }
        return false;
    case QEvent::FocusOut: {
        // A pop-up menu or another window taking the focus does not leave
        // the field; the field is left when the focus moves within the page.
        if (!DataEntryWidgets::focusLeavesField(*static_cast<QFocusEvent *>(event)))
            return false;
        // inLeave keeps a focus change that happens while a value is being taken, for instance
        // through a warning box, from starting a second leaving.
        if (watched == w && !inLeave)
            leaveField(w);
        return false;
    }
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        hideTip();
        // The press of F1 is let through untouched, because MoreHelp is raised on its release
        // above.
        if (ke->key() == Qt::Key_F1)
            return false;
        if (w == chkLockInfo) {
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                q->focusNextChild();
                return true;
            }
            return false;
        }
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // These keys would change the selection of a combo box or open its list, so they are
            // swallowed while the data is locked.
            if (locked() && (ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down || ke->key() == Qt::Key_F4
                             || ke->key() == Qt::Key_PageUp || ke->key() == Qt::Key_PageDown))
                return true;
            if (f.kind == Kind::Combo)
                return EntryKeys::FilterNumericKey(ke, true, true, combo, true, false);
            return false;
        }
        auto *edit = qobject_cast<QLineEdit *>(w);
        if (!edit)
            return false;
        // The third argument of FilterNumericKey is true for text and date kinds and false for
        // numbers, the fifth says whether a sign is accepted, and the last is true for Kind::Caps
        // alone. A new kind must be added here, or its keys go through unfiltered.
        switch (f.kind) {
        case Kind::YearCell:
        case Kind::QuarterCell:
            // Grid movement gets the key first. An Enter that gridKey does not use, such as
            // Ctrl+Enter, stops here instead of reaching the number filter.
            if (gridKey(edit, f, ke))
                return true;
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
                return true;
            return EntryKeys::FilterNumericKey(ke, true, false, edit, takesSign(f), false);
        case Kind::Text:
        case Kind::Date:
        case Kind::FYDate:
        case Kind::LastQDate:
            return EntryKeys::FilterNumericKey(ke, true, true, edit, true, false);
        case Kind::Caps:
            return EntryKeys::FilterNumericKey(ke, true, true, edit, true, true);
        case Kind::Unsigned:
            return EntryKeys::FilterNumericKey(ke, true, false, edit, false, false);
        case Kind::Signed:
        case Kind::LastFY:
            if (edit == txtDilutedShares && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter))
                return true;
            // In this field the Right arrow moves on to the next field wherever the cursor stands
            // in the text, and so does Shift+Enter.
            if (edit == txtInstitutional
                && (ke->key() == Qt::Key_Right
                    || ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
                        && ke->modifiers() == Qt::ShiftModifier))) {
                q->focusNextChild();
                return true;
            }
            return EntryKeys::FilterNumericKey(ke, true, false, edit, true, false);
        default:
            return false;
        }
    }
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        hideTip();
        if (watched == w && qobject_cast<QComboBox *>(w) && locked())
            return true; // the list stays shut while locked; its text can still be selected
        // Remembers the grid row of the pressed cell; fields outside a grid have a negative row
        // and leave the index alone.
        if (f.row >= 0)
            CurrentIndex = f.row;
        if (me->button() == Qt::RightButton && !qobject_cast<QComboBox *>(w)) {
            // A free field with a negative id has no menu of its own, so the press goes on to the
            // widget.
            if (f.kind == Kind::Free && f.id < 0)
                return false;
            ShowFieldMenu(w, f.id, me->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonDblClick:
        // For these two fields the calendar opens on today, whatever they show. The three dates
        // below open on the date already in the field.
        if (w == txtLastUpdate || w == txtPriceUpdate) {
            PickDateWithCalendar(static_cast<QLineEdit *>(w), true);
            return true;
        }
        if (w == txtDateOfSource || w == txtDateofLastFY || w == txtLastQDate) {
            PickDateWithCalendar(static_cast<QLineEdit *>(w), false);
            return true;
        }
        if (f.id == doQuarterLabel) {
            quarterLabelDoubleClicked(f.row);
            return true;
        }
        return false;
    case QEvent::Wheel:
        if (qobject_cast<QComboBox *>(w) && locked())
            return true;
        return false;
    default:
        return false;
    }
}

// Prepares a field that just got the focus: selects its text and scrolls its grid so that the cell
// can be seen. It also clears CancelHasFocus, since leaveField skips the two period dates while
// that flag is set.
void ZRDDataEntry::Impl::enterField(QWidget *w, const Field &f)
{
    q->CancelHasFocus = false;
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // The first and last columns scroll all the way to the end of the grid, not just as far as
        // the cell needs.
        if (f.kind == Kind::YearCell && hscrYearly->isVisible()) {
            if (f.column == 0)
                hscrYearly->setValue(hscrYearly->minimum());
            else if (f.column == 8)
                hscrYearly->setValue(hscrYearly->maximum());
        }
        mdlDataEntry::SelectAllTextBox(e);
        if (f.kind == Kind::QuarterCell)
            ScrollQuarterIntoView(f.row);
        if (f.kind == Kind::FYDate || f.kind == Kind::LastQDate)
            q->PeriodDateInEdit = true;
        if (f.kind == Kind::YearCell) {
            // Keep the focused cell inside the window while tabbing along a row.
            const int left = e->x() + fraYearGrid->x();
            // The cell's x lies in grid coordinates, and adding the grid's own x turns it into a
            // viewport position. Both branches leave a margin of 10 pixels: a cell at 400 with
            // width 60 in a viewport 300 wide sets the bar to 400 + 60 + 10 - 300 = 170.
            if (left < 0)
                hscrYearly->setValue(e->x() - 10);
            else if (left + e->width() > fraYearViewport->width())
                hscrYearly->setValue(e->x() + e->width() + 10 - fraYearViewport->width());
        }
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->lineEdit())
            c->lineEdit()->selectAll();
    }
}

// Sends a field that lost the focus to the routine for its kind, which checks the entry and writes
// it into the company copy. Without a company nothing is taken.
void ZRDDataEntry::Impl::leaveField(QWidget *w)
{
    if (!q->m_company || inLeave)
        return;
    const Field f = fields.value(w);
    // inLeave is lowered only at the end of this method. A case that returned early would leave it
    // set, and every later leaving would then be ignored, so each case must end in a break.
    inLeave = true;
    refused = false;
    switch (f.kind) {
    case Kind::Text:
    case Kind::Caps:
    case Kind::Notes:
        leaveTextField(w, f);
        break;
    case Kind::Unsigned:
    case Kind::Signed:
        leaveNumberField(static_cast<QLineEdit *>(w), f);
        break;
    case Kind::Date:
        leaveDateField(static_cast<QLineEdit *>(w), f);
        break;
    case Kind::Combo:
        leaveCombo(static_cast<QComboBox *>(w), f);
        break;
    case Kind::YearCell:
        leaveYearCell(static_cast<QLineEdit *>(w), f);
        break;
    case Kind::QuarterCell:
        leaveQuarterCell(static_cast<QLineEdit *>(w), f);
        break;
    case Kind::FYDate:
        // The two period dates are not taken while the user is on the way to Cancel. Both the flag
        // and the widget that has the focus are asked, and either one is enough to skip them.
        if (!(q->CancelHasFocus || QApplication::focusWidget() == cmdCancel))
            leaveFYDate();
        break;
    case Kind::LastQDate:
        if (!(q->CancelHasFocus || QApplication::focusWidget() == cmdCancel))
            leaveLastQDate();
        break;
    case Kind::LastFY:
        // A year left half typed goes back to the last one taken.
        if (DataEntryWidgets::isEdited(txtLastFY)) {
            // lastFYBusy stays up while refuseEntry changes the text of the year field, so that
            // the restored year can be told apart from typing.
            lastFYBusy = true;
            refuseEntry(txtLastFY, QStringLiteral("The last fiscal year must lie between %1 and %2.")
                                       .arg(MinLastFY)
                                       .arg(MaxLastFY));
            lastFYBusy = false;
        }
        break;
    case Kind::Free:
        // This kind writes nothing into the company here; an edit of txtCurSymbol merely raises
        // the changed flag.
        if (w == txtCurSymbol && zrdde::MarkFieldEdited(w, 13))
            markDirty();
        break;
    }
    inLeave = false;
}

// Copies an edited text into the company member that belongs to the field's id. A new text field
// needs a case here, or its text is not stored.
void ZRDDataEntry::Impl::leaveTextField(QWidget *w, const Field &f)
{
    hideTip();
    if (!zrdde::MarkFieldEdited(w, 13))
        return; // untouched: the stored text stays as it is
    markDirty();
    ZRDCompany &c = *q->m_company;
    const QString t = mdlDataEntry::fieldText(w);
    switch (f.id) {
    case doName: c.strName = t; break;
    case doSymbol: c.strSymbol = t; break;
    case doAddress1: c.strAddress1 = t; break;
    case doAddress2: c.strAddress2 = t; break;
    case doCity: c.strCity = t; break;
    case doState: c.strProvState = t; break;
    case doZip: c.strPostalCode = t; break;
    case doCountry: c.strCountry = t; break;
    case doInternetURL: c.strURLAddress = t; break;
    case doContactPerson: c.strContactName = t; break;
    case doTel: c.strPhoneNumber = t; break;
    // Notes can run over several lines and pass through storedLines first; the other texts are
    // stored just as fieldText returns them.
    case doNotes: c.strNotes = DataEntryWidgets::storedLines(t); break;
    case doVLTimelines: c.strVLTimeliness = t; break;
    case doVLSafety: c.strVLSafety = t; break;
    default: break;
    }
}

// Takes a number from a single field in a fixed order: parse, check the limit, settle the shown
// text, then store. Both checks return before anything is written, so a refused entry changes
// neither the company nor the changed flag.
void ZRDDataEntry::Impl::leaveNumberField(QLineEdit *w, const Field &f)
{
    hideTip();
    const bool price = w == txtCurrentPrice || w == txt52WHigh || w == txt52WLow;
    if (!DataEntryWidgets::isEdited(w))
        return; // untouched: the stored value keeps its full precision
    const QString typed = w->text().trimmed();
    const std::optional<double> number = enteredNumber(w->text());
    if (!number) {
        refuseNumber(w);
        return;
    }
    using ::mdlKDFMisc::FigureKind;
    // The factor is the number of shown units in one stored unit. With a factor of 1000, a typed
    // 2500 is kept as 2.5.
    const double U = factor();
    FigureKind kind = FigureKind::PerShare;
    double shownPerKept = 1;
    // The ids that get U here must be the same ones that are stored through money() in the second
    // switch. If the two lists drift apart, the limit is checked on another scale than the one the
    // value is kept in.
    switch (f.id) {
    case doCurrentPrice:
    case do52WHigh:
    case do52WLow: kind = FigureKind::Price; break;
    case doTotalDebt:
    case doTotalCap:
    case doPrefShares:
        kind = FigureKind::Total;
        shownPerKept = U;
        break;
    case doCommShares:
    case doDilutedShares:
        kind = FigureKind::Shares;
        shownPerKept = U;
        break;
    case doInsiderHolding:
    case doInstitutional: kind = FigureKind::Percent; break;
    default: break;
    }
    if (refuseTooLarge(w, *number, kind, shownPerKept))
        return;
    ZRDCompany &c = *q->m_company;
    double v = *number;
    QString shown = mdlDataEntry::ConvertFractionText(true, w->text());
    // Insider holdings are cut to one decimal, and the stored value is later made from this shown
    // text: 12.34 becomes "12.3" and is kept with that precision.
    if (w == txtInsiderHolding)
        shown = w->text().trimmed().isEmpty() ? QString() : vb::format(v, QStringLiteral("#0.0"));
    if (price && q->m_FractionDisplay)
        shown = ::mdlKDFMisc::FormatFractionPrice(mdlDataEntry::ConvertFractionText(true, typed), false);
    w->setText(shown);
    // The tag is set together with the text, so it records the entry as taken. Changing one
    // without the other would upset the edited test at the next leaving.
    mdlDataEntry::setFieldTag(w, shown);
    markDirty();

    // A factor of zero would divide by zero, so it stores 0 instead.
    auto money = [&](double x) { return float(U == 0 ? 0.0 : x / U); };
    // Rounds by writing the number in the current number format and reading it back: with "#0.00",
    // 1.237 is stored as 1.24. The institutional holdings and the last four quarters' EPS are kept
    // this way; the other fields are not rounded through the format.
    auto rounded = [&](double x) { return float(vb::val(vb::format(x, q->m_NumberFormat))); };
    switch (f.id) {
    case doCurrentPrice: {
        c.sngCurPrice = float(v);
        // A price above zero may stretch the 52-week range: at 45.5 with a high of 44 and a low of
        // 30, the high becomes 45.5 and the low stays. A price of zero or less is stored but must
        // not pull the low down with it.
        if (c.sngCurPrice > 0) {
            // The widened end of the range shows the price as the price
            // field shows it ("45.50" beside "45.50", a fraction beside a
            // fraction).
            auto widen = [&](QLineEdit *field, float &member) {
                member = c.sngCurPrice;
                field->setText(shown);
                mdlDataEntry::setFieldTag(field, shown);
            };
            if (c.sngCurPrice > c.sngHighPrice52W)
                widen(txt52WHigh, c.sngHighPrice52W);
            if (c.sngCurPrice < c.sngLowPrice52W)
                widen(txt52WLow, c.sngLowPrice52W);
        }
        break;
    }
    case do52WHigh: c.sngHighPrice52W = float(v); break;
    case do52WLow: c.sngLowPrice52W = float(v); break;
    case doACEEPSProj: c.sngEPSNextYearEst = float(v); break;
    case doCommDiv:
        // One field feeds two members, which have to stay equal.
        c.sngCommDiv = float(v);
        c.sngCurDiv = c.sngCommDiv;
        break;
    case doTotalDebt: c.sngTotalDebt = money(v); break;
    case doTotalCap: c.sngTotalCap = money(v); break;
    case doInsiderHolding: c.sngInsideOwnership = mdlDataEntry::PercentStored(shown); break;
    case doInstitutional: c.sngInstHoldings = rounded(v); break;
    case doPrefShares: c.sngPrefStock = money(v); break;
    case doCommShares: c.sngCSO = money(v); break;
    case doDilutedShares: c.sngACS = money(v); break;
    case doLast4QEPS:
        // The EPS figure for the last four quarters is kept in sngLatestQEPS, whatever that name
        // suggests.
        c.sngLatestQEPS = rounded(v);
        // The user's own figure stands until one of the four is typed
        // again or the latest quarter moves on.
        quarterEdits.clear(parseEnteredDate(txtLastQDate->text()), c.sngLatestQEPS);
        break;
    default: break;
    }
}

// Takes one of the three plain dates. The text has to parse and also pass IsValidDate; otherwise
// the earlier text returns and the company keeps its date.
void ZRDDataEntry::Impl::leaveDateField(QLineEdit *w, const Field &f)
{
    hideTip();
    // The mark left by the calendar is dropped on every leaving, whether or not the date is then
    // accepted.
    dateChanged.remove(w);
    if (!DataEntryWidgets::isEdited(w))
        return;
    const QString typed = w->text();
    const QDateTime date = parseEnteredDate(typed);
    if (!date.isValid() || !mdlKDFMisc::IsValidDate(date)) {
        // The field goes back to the date it showed; nothing is stored.
        refuseEntry(w, QStringLiteral("\"%1\" is not a valid date. Type a date such as %2.")
                           .arg(typed, vb::formatDate(ZRDClock::today(), q->m_DateFormat)));
        return;
    }
    mdlDataEntry::setFieldTag(w, typed);
    markDirty();
    ZRDCompany &c = *q->m_company;
    // The member names do not follow the field names: the date of the source goes to
    // datDataCreated and the date of the price to datDataUpdated.
    if (f.id == doLastStudied)
        c.datLastStudied = date;
    else if (f.id == doDateOfSource)
        c.datDataCreated = date;
    else if (f.id == doPriceUpdatedDate)
        c.datDataUpdated = date;
}

// Combo boxes are tracked in comboEdited rather than by a tag. The entry is removed before the
// text is stored, so one edit is taken once.
void ZRDDataEntry::Impl::leaveCombo(QComboBox *w, const Field &f)
{
    hideTip();
    if (!comboEdited.contains(w))
        return;
    comboEdited.remove(w);
    ZRDCompany &c = *q->m_company;
    const QString t = w->currentText();
    if (f.id == doExchange) {
        c.strExchange = t;
    } else if (f.id == doIndustry) {
        c.strIndustry = t;
    } else if (f.id == doSource) {
        c.strDataSource = t;
        // These sources report tax rates and book values per share.
        if (t.compare(QStringLiteral("S & P"), Qt::CaseInsensitive) == 0
            || t.compare(QStringLiteral("Value Line"), Qt::CaseInsensitive) == 0) {
            // setChecked does not emit clicked, so the click routines are called directly;
            // otherwise the buttons would change without the work that belongs to a click.
            optPTI[1]->setChecked(true);
            optPTIClicked(1);
            optCommEq[1]->setChecked(true);
            optCommEqClicked(1);
        }
    }
}

// Takes a cell of the yearly grid. The options decide which array columns 1 and 3 write to, so the
// limit, the unit factor and the target array must all be chosen from the same two flags.
void ZRDDataEntry::Impl::leaveYearCell(QLineEdit *w, const Field &f)
{
    hideTip();
    if (!DataEntryWidgets::isEdited(w))
        return; // untouched: the stored value keeps its full precision
    const QString typed = w->text().trimmed();
    const std::optional<double> number = enteredNumber(w->text());
    if (!number) {
        refuseNumber(w);
        return;
    }
    const double U = factor();
    const bool isMoney = yearColumnIsMoney(f.column, q->TaxRateData, q->CommEquityData);
    using ::mdlKDFMisc::FigureKind;
    FigureKind kind = FigureKind::PerShare;
    switch (f.column) {
    case 1: kind = q->TaxRateData ? FigureKind::Percent : FigureKind::Total; break;
    case 6:
    case 7: kind = FigureKind::Price; break;
    case 8: kind = FigureKind::Shares; break;
    default: kind = isMoney ? FigureKind::Total : FigureKind::PerShare; break;
    }
    if (refuseTooLarge(w, *number, kind, isMoney ? U : 1.0))
        return;
    ZRDCompany &c = *q->m_company;
    // The arrays run in the opposite direction to the grid: if there were ten rows, row 0 would go
    // to index 9 and row 9 to index 0.
    const int index = DataEntryRules::YearRows - 1 - f.row;
    QVector<double> *array = nullptr;
    switch (f.column) {
    case 0: array = &c.vntYSales; break;
    case 1: array = q->TaxRateData ? &c.vntYTaxRate : &c.vntYPTI; break;
    case 2: array = &c.vntYNetInc; break;
    case 3: array = q->CommEquityData ? &c.vntYComEquity : &c.vntYBookVal; break;
    case 4: array = &c.vntYEPS; break;
    case 5: array = &c.vntYDiv; break;
    case 6: array = &c.vntYHigh; break;
    case 7: array = &c.vntYLow; break;
    case 8: array = &c.vntYShareOust; break;
    default: return;
    }
    // The array may be shorter than the grid, so it is lengthened before the index is written;
    // without this the write could fall outside it.
    padArray(*array, DataEntryRules::YearRows);
    (*array)[index] = isMoney ? (U == 0 ? 0.0 : *number / U) : *number;

    QString shown = mdlDataEntry::ConvertFractionText(true, w->text());
    // The fraction is for display alone; the array already holds the number itself.
    if ((f.column == 6 || f.column == 7) && q->m_FractionDisplay)
        shown = ::mdlKDFMisc::FormatFractionPrice(shown, false);
    w->setText(shown);
    mdlDataEntry::setFieldTag(w, shown);
    markDirty();
    Q_UNUSED(typed)
}

// Takes a cell of the quarterly grid. Its row is first matched to a slot in the company's quarter
// arrays, and only then is the text read as a number.
void ZRDDataEntry::Impl::leaveQuarterCell(QLineEdit *w, const Field &f)
{
    hideTip();
    if (!DataEntryWidgets::isEdited(w))
        return;
    const std::optional<int> offset = QuarterOffset();
    // The offset moves a visible row to its slot: row 2 with an offset of 3 writes slot 5. With no
    // offset, or a slot outside 0 to QuarterCount - 1, the earlier text comes back without a
    // message, even if the typed text was no number.
    const int index = offset ? f.row + *offset : -1;
    if (!offset || index < 0 || index >= ZRDCompany::QuarterCount) {
        // No slot for this row: nothing can be kept, so nothing is taken.
        DataEntryWidgets::restoreShownText(w);
        return;
    }
    const std::optional<double> number = enteredNumber(w->text());
    if (!number) {
        refuseNumber(w);
        return;
    }
    ZRDCompany &c = *q->m_company;
    QVector<double> *array = nullptr;
    bool isMoney = false;
    // The column order here must match the list of columns in gridKey: revenue, EPS, the option
    // column, net income.
    switch (f.column) {
    case 0: array = &c.vntQSales; isMoney = true; break;
    case 1: array = &c.vntQEPS; break;
    case 2:
        array = q->TaxRateData ? &c.vntQTaxRate : &c.vntQPTI;
        isMoney = !q->TaxRateData;
        break;
    case 3: array = &c.vntQNetInc; isMoney = true; break;
    default: return;
    }
    const double U = factor();
    // Column 2 gets this far only when it shows tax rates; as pretax income it has already been
    // caught as money.
    const ::mdlKDFMisc::FigureKind kind = isMoney            ? ::mdlKDFMisc::FigureKind::Total
                                          : f.column == 2 ? ::mdlKDFMisc::FigureKind::Percent
                                                          : ::mdlKDFMisc::FigureKind::PerShare;
    if (refuseTooLarge(w, *number, kind, isMoney ? U : 1.0))
        return;
    padArray(*array, ZRDCompany::QuarterCount);
    (*array)[index] = isMoney ? (U == 0 ? 0.0 : *number / U) : *number;
    const QString shown = mdlDataEntry::ConvertFractionText(true, w->text());
    w->setText(shown);
    mdlDataEntry::setFieldTag(w, shown);
    markDirty();
    // A new quarterly EPS can change the sum of the last four quarters. The edit is recorded
    // before updateLast4QEPS runs, and both calls go by the date now in txtLastQDate.
    if (f.column == 1) {
        const QDateTime latest = parseEnteredDate(txtLastQDate->text());
        quarterEdits.quarterTaken(index, latest, c.datLatestQData);
        updateLast4QEPS(latest);
    }
}

// ---------------------------------------------------------------------------
// Grid keys

bool ZRDDataEntry::Impl::gridKey(QLineEdit *w, const Field &f, QKeyEvent *event)
{
    // True means the key is used up, even if the focus stayed where it was; false lets filterEvent
    // carry on with it. Keys are the classic codes: 13 Enter, 35 End, 36 Home, 37 Left, 38 Up, 39
    // Right, 40 Down. The shift value is 1 for Shift and 2 for Ctrl.
    const int key = ClassicKeys::vbKeyCode(event->key());
    int shift = ClassicKeys::vbShift(event->modifiers());
    const bool yearly = f.kind == Kind::YearCell;
    const bool sharesShown = !q->CommEquityData;

    QVector<QVector<QLineEdit *> *> cols;
    if (yearly) {
        cols = yearColumns;
        // Shares outstanding are the last column and drop out while common equity is shown. Column
        // 8 then fails the range test below, and its keys are not handled here.
        if (!sharesShown)
            cols.removeLast();
    } else {
        cols = {&txtRevenue, &txtEPS, &txtQOption, &txtNetInc};
    }
    const int n = cols.size();
    const int c = f.column;
    if (c >= n)
        return false;
    const int lastRow = cols[c]->size() - 1;
    auto focus = [&](int col, int row) {
        // A target outside the grid leaves the focus in place but still uses up the key, so
        // callers may pass a column or row one step too far.
        if (col < 0 || col >= n || row < 0 || row >= cols[col]->size())
            return true; // stays
        QLineEdit *target = (*cols[col])[row];
        // Moving the focus makes the old cell lose it first, and that is how its value is taken
        // through leaveField before the new cell is entered.
        if (target->isEnabled() && target->isVisible())
            target->setFocus(Qt::TabFocusReason);
        return true;
    };
    auto asWidgets = [](const QVector<QLineEdit *> &v) {
        QVector<QWidget *> out;
        for (QLineEdit *e : v)
            out.append(e);
        return out;
    };

    // Ctrl has to be held alone: Ctrl+Shift gives 3 and goes on to the movement within the column.
    if (shift == 2) {
        // Ctrl: moves across the grid.
        if (c == 0 && f.row == 0 && (key == 37 || key == 38))
            return true;
        // Ctrl+Left in the first column wraps to the last column of the row above: from row 3 it
        // goes to row 2. The first cell of the grid was dealt with just before, so the row cannot
        // become negative here.
        if (c == 0 && key == 37)
            return focus(n - 1, f.row - 1);
        if (c == n - 1 && f.row == lastRow && (key == 39 || key == 40))
            return true;
        if (c == n - 1 && key == 39) {
            // The yearly grid is scrolled back to its start before the focus goes to the first
            // column of the next row.
            if (yearly)
                hscrYearly->setValue(hscrYearly->minimum());
            return focus(0, f.row + 1);
        }
        if (yearly && c == 1 && key == 37 && hscrYearly->isVisible())
            hscrYearly->setValue(hscrYearly->minimum());
        QWidget *home = (*cols[0])[0];
        QWidget *end = (*cols[n - 1])[lastRow];
        // The neighbouring columns are taken modulo the column count, so both exist even at the
        // edges. The sideways wraps were handled above because they also change the row.
        const bool moved = GridWalk::NavigateGridKey(key, asWidgets(*cols[c]), f.row,
                                                         asWidgets(*cols[(c + 1) % n]),
                                                         asWidgets(*cols[(c + n - 1) % n]), home, end);
        if (yearly && sharesShown && c == 7 && key == 39)
            hscrYearly->setValue(hscrYearly->maximum());
        // Arrows, Home and End are used up even when nothing moved; otherwise the line edit would
        // move its own cursor by words or to the ends of the text.
        return moved || key == 35 || key == 36 || key == 37 || key == 38 || key == 39 || key == 40;
    }

    int k = key;
    // Left and Right without Ctrl are not grid keys; they stay with the cursor inside the cell.
    if (k != 13 && k != 38 && k != 40)
        return false;
    // A negative result means there is no move within this column; Enter may then still go on to
    // another one.
    const int target = GridWalk::MoveInColumnKey(f.row, shift, k, 0, lastRow);
    if (target >= 0)
        return focus(c, target);
    // Enter in the last row goes to the top of the next column. In the last column that target
    // lies outside the grid, so the focus stays.
    if (k == 13 && shift == 0 && f.row == lastRow)
        return focus(c + 1, 0);
    // Shift+Enter mirrors this: from the first row it goes to the bottom of the column on the
    // left, and in the first column it stays.
    if (k == 13 && shift == 1 && f.row == 0)
        return c > 0 ? focus(c - 1, cols[c - 1]->size() - 1) : true;
    // Enter always ends here, while Up and Down at the edge of a column are handed back to the key
    // filter.
    return k == 13;
}

// ---------------------------------------------------------------------------
// Field menu and date picker

void ZRDDataEntry::Impl::ShowFieldMenu(QWidget *control, int field, QPoint globalPos)
{
    hideTip();
    // CurrentField must be set before the menu runs, because RunFieldCommand reads the field from
    // there and is given only the command and the widget.
    q->CurrentField = field;
    QLineEdit *edit = qobject_cast<QLineEdit *>(control);
    std::unique_ptr<QMenu> menu(zrdde::CreateFieldMenu(q, strings.get(), field, edit ? edit : control));
    if (!menu)
        return;
    QAction *chosen = menu->exec(globalPos);
    // Closing the menu without a choice yields no action, and no command is run.
    if (!chosen)
        return;
    RunFieldCommand(chosen->data().toInt(), control);
}

void ZRDDataEntry::Impl::RunFieldCommand(int command, QWidget *control)
{
    // The field's tip: its help text placed at the field.
    zrdde::TipLocation where;
    // Tab ids are located on the tab bar and all others at their widget. The tip text is stored in
    // FieldTipText for every command, not just for the one that shows it.
    if (q->CurrentField >= doTabCompany && q->CurrentField <= doTabOptions)
        where = zrdde::LocateTabTip(strings.get(), q->CurrentField, tbsDataEntry, q, pages->y());
    else
        where = zrdde::LocateFieldTip(strings.get(), q->CurrentField, control, q);
    q->FieldTipText = where.text;
    // Command 0 is the tip itself and shows nothing when the field has no help text. The other
    // commands go to zrdde::RunFieldCommand.
    if (command == 0) {
        if (!where.text.isEmpty())
            tip->ShowTipBox(where, q->CurrentField);
        return;
    }
    zrdde::FieldCommandContext context;
    context.lastFiscalYear = txtLastFY;
    // A date picked through the menu starts from the date in the field, not from today.
    context.pickDate = [this](QLineEdit *e) { PickDateWithCalendar(e, false); };
    zrdde::RunFieldCommand(command, control, context);
}

// Lets the user pick a date and puts it into the field as text in the current date format. The
// company is not written here; that happens when the field is left and leaveDateField, or the
// routine for the period dates, takes the new text.
void ZRDDataEntry::Impl::PickDateWithCalendar(QLineEdit *field, bool startToday)
{
    if (!field)
        return;
    frmCalendar calendar(q);
    const QDateTime shown = parseEnteredDate(field->text());
    // An empty or unreadable field also opens the calendar on today, so it does not start from an
    // invalid date.
    if (startToday || field->text().isEmpty() || !shown.isValid())
        calendar.setSelectedDate(QDateTime(ZRDClock::today(), QTime(0, 0)));
    else
        calendar.setSelectedDate(shown);
    calendar.exec();
    // An empty Tag after the dialog closes means no date was taken, and the field keeps its text.
    if (calendar.Tag().isEmpty())
        return;
    field->setText(vb::formatDate(calendar.SelectedDate(), q->m_DateFormat));
    // Marks the field as changed by the calendar; for the plain dates, leaveDateField removes the
    // mark again.
    dateChanged.insert(field);
}
