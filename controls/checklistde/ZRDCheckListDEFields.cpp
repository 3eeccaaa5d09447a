// What the fields of the check-list data entry do when they are left, typed
// into or clicked: the store into the held values, the checks of numbers,
// years and dates, the year arrows, adding a year, the calendar, the field
// menu with its tip, and the dialog's buttons and keys.

#include "ZRDCheckListDE.h"

#include "DataEntryWidgets.h"
#include "DropList.h"
#include "EntryKeys.h"
#include "GridWalk.h"
#include "RefusedEntry.h"
#include "VB.h"
#include "ZRDClock.h"
#include "clsToolTip.h"
#include "mdlKDFMiscNumbers.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

using namespace checklistde;

namespace {

// Makes a button caption fit for a message title by dropping the mnemonic marks, so "Add &Year"
// reads "Add Year". Each ampersand goes, a doubled one included.
QString withoutAmpersands(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

// Midnight of the clock's date, written in the same pattern in which leaveField shows the study
// date, so the text can be parsed back when the field is left.
QString todayText()
{
    return vb::formatDate(QDateTime(ZRDClock::now().date(), QTime(0, 0)), QStringLiteral("mmm/dd/yyyy"));
}

// Whether a field takes a sign, as its refusals say.
mdlKDFMisc::FieldSign checkListFieldSign(bool takesSign)
{
    return takesSign ? mdlKDFMisc::FieldSign::Either : mdlKDFMisc::FieldSign::None;
}

// The menu's commands.
enum MenuCommand { CmdUndo = 1, CmdCut, CmdCopy, CmdPaste, CmdDelete, CmdSelectAll, CmdCalendar, CmdWhatsThis };

} // namespace

// Callers that already hold a complete message pass -1 as the id and the message as the fallback.
// They also put the stored value back with setShown beforehand where they reformat it, because
// this routine restores the shown text.
void ZRDCheckListDE::refuse(QWidget *field, int messageId, const QString &fallback)
{
    // leaveField returns nothing, so this flag is how takeEntry learns of a refusal and how OK and
    // Add Year come to stop.
    m_refused = true;
    // Nothing of the entry is kept: the field shows the stored value again,
    // and the focus comes back to it once the user has been told.
    DataEntryWidgets::restoreShownText(field);
    // The message is handed over as a callback that goes through ask, which keeps it replaceable
    // like the other messages of the control.
    RefusedEntry::refuse(field, text(messageId, fallback), [this](const QString &title, const QString &why) {
        ask(QMessageBox::Warning, title, why, QMessageBox::Ok, QMessageBox::Ok);
    });
}

// ---------------------------------------------------------------------------
// Leaving a field

void ZRDCheckListDE::focusChanged(QWidget *old, QWidget *now)
{
    if (!DataEntryWidgets::focusLeavesField(old, now))
        return;
    QWidget *owner = old;
    // In an editable combo box the inner line edit holds the focus, but the specs are kept under
    // the combo box. Without this step an exchange or industry would not be found below and its
    // text would not be stored.
    if (auto *combo = qobject_cast<QComboBox *>(old->parentWidget()); combo && combo->lineEdit() == old)
        owner = combo;
    // Widgets without a spec have nothing to store, and a widget outside this control is not its
    // concern.
    if (!m_specs.contains(owner) || !isAncestorOf(owner))
        return;
    // Cancel takes nothing back: leaving a field for it checks nothing.
    if (now == m_cmdCancel)
        return;
    leaveField(owner);
}

// Runs the same store as leaving the field does, but while the focus stays where it is. A field
// without a spec is passed over.
bool ZRDCheckListDE::takeEntry(QWidget *field)
{
    if (field && m_specs.contains(field))
        leaveField(field);
    return !m_refused;
}

// The role picks the branch. Each one returns early for an unedited field, then stores the value
// and shows it in its final form, or refuses it and leaves the held value as it was.
void ZRDCheckListDE::leaveField(QWidget *w)
{
    // Cleared before any check, so that afterwards the flag speaks of this field alone and not of
    // an earlier refusal.
    m_refused = false;
    const FieldSpec spec = m_specs.value(w);
    auto *e = qobject_cast<QLineEdit *>(w);
    auto *combo = qobject_cast<QComboBox *>(w);
    switch (spec.role) {
    case Role::CoName:
    case Role::Symbol:
    case Role::CurSymbol: {
        if (!e || !isEdited(e))
            return;
        const QString trimmed = e->text().trimmed();
        QString &target = spec.role == Role::CoName ? m_values.m_strCoName
                          : spec.role == Role::Symbol ? m_values.m_strSymbol
                                                       : m_values.m_strCurSymbol;
        target = trimmed;
        setShown(e, trimmed);
        // Before the first show there are no captions to bring up to date; the held symbol is
        // enough then.
        if (spec.role == Role::CurSymbol && m_blnShown)
            showControl(); // every caption with the symbol
        return;
    }
    case Role::Exchange:
    case Role::Industry: {
        if (!combo || !isEdited(combo))
            return;
        const QString trimmed = combo->currentText().trimmed();
        (spec.role == Role::Exchange ? m_values.m_strExchange : m_values.m_strIndustry) = trimmed;
        setShown(combo, trimmed);
        return;
    }
    case Role::DateKDF: {
        if (!e || !isEdited(e))
            return;
        // A date that cannot be read is not refused: today at midnight takes its place, and the
        // field shows it.
        QDateTime date = vb::parseDate(e->text().trimmed());
        if (!date.isValid())
            date = QDateTime(ZRDClock::now().date(), QTime(0, 0));
        m_values.m_dtmStudyDate = date;
        setShown(e, vb::formatDate(date, QStringLiteral("mmm/dd/yyyy")));
        return;
    }
    case Role::CurrentPrice:
    case Role::Last4QEPS: {
        if (!e || !isEdited(e))
            return;
        double &target = spec.role == Role::CurrentPrice ? m_values.m_curCurrentPrice : m_values.m_curLast4QEPS;
        // Size is checked on the raw text, before formatting, so the message about a figure that
        // is too large comes ahead of the general one about numbers.
        const QString tooLarge = EntrySizeMessage(
            e->text(), spec.role == Role::CurrentPrice ? mdlKDFMisc::FigureKind::Price : mdlKDFMisc::FigureKind::PerShare,
            checkListFieldSign(spec.takesSign));
        if (!tooLarge.isEmpty()) {
            // The stored number becomes the shown text first; refuse then restores that text. In
            // the other order the field would not show the freshly formatted stored value when the
            // message appears.
            setShown(e, FormatEntry(vb::cstrDouble(target), m_formats.value, false));
            refuse(e, -1, tooLarge);
            return;
        }
        // The number is read from the formatted text and not from the raw entry, so what is stored
        // and what is shown come from the same string.
        const QString formatted = FormatEntry(e->text(), m_formats.value, false);
        const std::optional<double> number = EntryNumber(formatted);
        // A negative number is refused here as well when the field takes no sign, since pasted
        // text has not passed the key filter.
        if (!number || (*number < 0 && !spec.takesSign)) {
            setShown(e, FormatEntry(vb::cstrDouble(target), m_formats.value, false));
            refuse(e, 54, tr("Enter a number, such as 12.5 or 12 1/2."));
            return;
        }
        // The value passes through single precision and is then rounded to four decimals, ties to
        // even. An entry that arrives as 123456.78 becomes 123456.78125 as a float and is stored
        // as 123456.7812.
        target = vb::roundHalfEven(double(float(*number)), 4);
        setShown(e, formatted);
        return;
    }
    case Role::SalesLastFY:
    case Role::EPSLastFY:
    case Role::PriceLastFY:
        if (e)
            leaveYearBox(e);
        return;
    case Role::YearlySales:
    case Role::YearlyEPS:
    case Role::YearlyHigh:
    case Role::YearlyLow:
    case Role::YearlyPriceEPS:
        if (e)
            storeGridCell(e, spec);
        return;
    default: return;
    }
}

// Serves the last-year boxes of the sales, EPS and price pages alike; all three set the one held
// fiscal year.
void ZRDCheckListDE::leaveYearBox(QLineEdit *box)
{
    if (!isEdited(box))
        return;
    // A blank box is not an error: it takes the default year, which then goes through the same
    // check as a typed one.
    if (box->text().trimmed().isEmpty())
        box->setText(QString::number(DefaultLastFiscalYear()));
    if (!IsValidFiscalYear(box->text())) {
        // The stored year shows again and the focus comes back to the box.
        refuse(box, 50, tr("Enter a fiscal year from 1900 to 3000."));
        return;
    }
    // Rounds half to even, so a fraction that passed the check would end on the even year: 2001.5
    // gives 2002, and so does 2002.5.
    setLastFiscalYear(int(vb::roundHalfEven(vb::toNumber(box->text().trimmed()).value_or(0))));
}

// Changes the held year and refreshes the captions without marking anything dirty; stepYear does
// the marking itself.
void ZRDCheckListDE::setLastFiscalYear(int year)
{
    m_values.m_intLastFiscalYear = year;
    RefreshYearCaptions();
}

// The empty result for other roles matters: handleKeyPress uses it to tell grid cells from single
// fields.
QVector<QLineEdit *> ZRDCheckListDE::columnOf(Role role) const
{
    switch (role) {
    case Role::YearlySales: return m_txtYearlySales;
    case Role::YearlyEPS: return m_txtYearlyEPS;
    case Role::YearlyHigh: return m_txtYearlyHigh;
    case Role::YearlyLow: return m_txtYearlyLow;
    case Role::YearlyPriceEPS: return m_txtYearlyPriceEPS;
    default: return {};
    }
}

// True means that a value was stored. False covers an unedited cell and a row without a held value
// as well as a refusal, so callers that need to know of a refusal look at m_refused instead.
bool ZRDCheckListDE::storeGridCell(QLineEdit *cell, const FieldSpec &spec)
{
    if (!isEdited(cell))
        return false;
    const bool sales = spec.role == Role::YearlySales;
    const QString &format = sales ? m_formats.sales : m_formats.value;
    // Both EPS roles end in the last branch and so write to the same array.
    QVector<double> &array = sales                                    ? m_values.m_vntYSales
                             : spec.role == Role::YearlyHigh          ? m_values.m_vntYHigh
                             : spec.role == Role::YearlyLow           ? m_values.m_vntYLow
                                                                      : m_values.m_vntYEPS;
    const int row = spec.row;
    // The row is checked against the held array and not against the column of cells, since the
    // index is used on the array below.
    if (row < 0 || row >= array.size())
        return false;
    // Factor from the held figure to the shown one. With a factor of 1000, a held 12.5 shows as
    // 12500, and an entry of 12500 is brought back to 12.5 by the opposite factor when it is
    // stored. Other columns are shown as held.
    const double shownScale = sales ? UnitFactor(6, m_values.m_lngUnit) : 1.0;
    using mdlKDFMisc::FigureKind;
    const FigureKind kind = sales ? FigureKind::Total
                            : spec.role == Role::YearlyHigh || spec.role == Role::YearlyLow ? FigureKind::Price
                                                                                            : FigureKind::PerShare;
    if (const QString tooLarge = EntrySizeMessage(cell->text(), kind, checkListFieldSign(spec.takesSign), shownScale); !tooLarge.isEmpty()) {
        setShown(cell, FormatEntry(vb::cstrDouble(array[row] * shownScale), format, false));
        refuse(cell, -1, tooLarge);
        return false;
    }
    const QString formatted = FormatEntry(cell->text(), format, false);
    // Zero is stored below as a plain 0.0, so a parsed negative zero does not stay in the array.
    const std::optional<double> number = EntryNumber(formatted);
    if (!number || (*number < 0 && !spec.takesSign)) {
        setShown(cell, FormatEntry(vb::cstrDouble(array[row] * shownScale), format, false));
        refuse(cell, 54, tr("Enter a number, such as 12.5 or 12 1/2."));
        return false;
    }
    // Sales are typed in the unit shown and held in millions.
    array[row] = *number == 0 ? 0.0 : double(float(sales ? *number * UnitFactor(m_values.m_lngUnit, 6) : *number));
    setShown(cell, formatted);
    // The two EPS columns show one series.
    if (spec.role == Role::YearlyEPS || spec.role == Role::YearlyPriceEPS) {
        // The twin cell is on the other page, which may be hidden, so the test is isVisibleTo that
        // page: would the cell be seen if its page were in front? A plain isVisible would skip it,
        // and the column would show the old figure. A row missing from the other column yields
        // null and is passed over.
        const QVector<QLineEdit *> other = spec.role == Role::YearlyEPS ? m_txtYearlyPriceEPS : m_txtYearlyEPS;
        if (QLineEdit *mirror = other.value(row); mirror && mirror->isVisibleTo(m_pages[spec.role == Role::YearlyEPS ? 4 : 3]))
            setShown(mirror, formatted);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Year arrows, Add Year, the calendar

void ZRDCheckListDE::stepYear(int step)
{
    hideTip();
    const int year = m_values.m_intLastFiscalYear + step;
    // Both ends are allowed. From 3000 an upward step gives 3001 and is dropped without a message,
    // leaving the year and the dirty state alone.
    if (year < 1900 || year > 3000)
        return;
    setLastFiscalYear(year);
    markDirty();
}

void ZRDCheckListDE::addYear()
{
    // The entry still in the focused field must be stored before the rows change; otherwise
    // fillCells would refill the cells from values that lack it. A refused entry stops the command
    // before the question is asked.
    if (!takeFocusedEntry())
        return;
    const QString caption = withoutAmpersands(m_cmdEPSAddYear->text());
    if (ask(QMessageBox::Warning, caption, text(51, tr("Add a new fiscal year?")),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    // The held values change first, because the cells and captions are then filled from them.
    // Before the control is shown, only the held values change.
    AddFiscalYear(m_values);
    if (m_blnShown) {
        setIsDirty(true);
        fillCells();
        RefreshYearCaptions();
    }
}

void ZRDCheckListDE::pickDateInto(QLineEdit *box)
{
    if (!pickDate)
        return;
    const QDateTime shown = vb::parseDate(box->text().trimmed());
    // The calendar opens on the date in the box, or on today when the text is not a date.
    const std::optional<QDateTime> picked =
        pickDate(shown.isValid() ? shown : QDateTime(ZRDClock::now().date(), QTime(0, 0)));
    if (picked) {
        box->setText(vb::formatDate(*picked, QStringLiteral("mmm/dd/yyyy")));
        markDirty();
    }
    // The date is stored when the box is left.
    box->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Keys

bool ZRDCheckListDE::navigateGrid(QWidget *field, const FieldSpec &spec, int qtKey, bool shift, bool enter)
{
    Q_UNUSED(field);
    // A target that is missing, hidden or disabled leaves the focus where it is, though the key
    // still counts as handled.
    const auto focus = [](QLineEdit *target) {
        if (target && target->isVisible() && target->isEnabled())
            target->setFocus(Qt::OtherFocusReason);
    };
    const int row = spec.row;
    if (spec.role == Role::YearlySales || spec.role == Role::YearlyEPS) {
        // Row 0 on top; the rows an edition lacks are passed over, and the
        // column is its own neighbour on both sides.
        const QVector<QLineEdit *> column = columnOf(spec.role);
        // The walk counts positions among the rows in use, not row numbers, and the result is
        // turned back through this list. With rows 0, 1, 2 and 5, position 3 means row 5.
        const QVector<int> rows = salesRows();
        const int position = int(rows.indexOf(row)), last = int(rows.size()) - 1;
        if (position < 0)
            return false;
        // At the top cell Up and Left are swallowed, so the walk does not carry the focus round to
        // another cell.
        if (!enter && row == 0 && (qtKey == Qt::Key_Up || qtKey == Qt::Key_Left))
            return true;
        const GridWalk::Target t =
            GridWalk::NavigateQuarterRows(qtKey, shift, position, last, 1, enter && position == last);
        switch (t.where) {
        case GridWalk::Target::None: return false;
        case GridWalk::Target::Home: focus(column.value(rows.first())); break;
        case GridWalk::Target::End: focus(column.value(rows.last())); break;
        case GridWalk::Target::TabOut: focusNextChild(); break;
        default: focus(column.value(rows.value(t.row))); break;
        }
        return true;
    }
    // The price block: three columns read as one ring, row 0 (the last
    // fiscal year) at the bottom.
    const QVector<QVector<QLineEdit *>> ring = {m_txtYearlyHigh, m_txtYearlyLow, m_txtYearlyPriceEPS};
    // Columns are numbered High 0, Low 1 and EPS 2, in the order of the ring above.
    const int c = spec.role == Role::YearlyHigh ? 0 : spec.role == Role::YearlyLow ? 1 : 2;
    // High in row 4 is where the ring begins, the cell Home goes to, so going back from here stays
    // put.
    if (!enter && c == 0 && row == 4 && (qtKey == Qt::Key_Up || qtKey == Qt::Key_Left))
        return true;
    const GridWalk::Target t = GridWalk::NavigateYearRows(qtKey, shift, row, 4, enter && c == 2);
    switch (t.where) {
    case GridWalk::Target::None: return false;
    case GridWalk::Target::SameColumn: focus(ring[c].value(t.row)); break;
    case GridWalk::Target::NextColumn: focus(ring[(c + 1) % 3].value(t.row)); break;
    // Adding 2 steps back one column without a negative remainder: from column 0 it gives 2, from
    // column 2 it gives 1.
    case GridWalk::Target::PreviousColumn: focus(ring[(c + 2) % 3].value(t.row)); break;
    case GridWalk::Target::Home: focus(m_txtYearlyHigh.value(4)); break;
    case GridWalk::Target::End: focus(m_txtYearlyPriceEPS.value(0)); break;
    case GridWalk::Target::TabOut: focusNextChild(); break;
    }
    return true;
}

// The result goes straight back from eventFilter: true keeps the key from the field, false lets
// the field treat it as usual. Enter and the grid moves are settled before the text filter is
// reached.
bool ZRDCheckListDE::handleKeyPress(QWidget *field, const FieldSpec &spec, QKeyEvent *event)
{
    hideTip();
    const int key = event->key();
    // Other modifier bits, such as the one for the numeric keypad, are dropped, since the tests
    // below compare for exact equality.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool grid = !columnOf(spec.role).isEmpty();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter moves on inside the control as Tab does; no line break.
        if (grid)
            return navigateGrid(field, spec, key, mods & Qt::ShiftModifier, true);
        focusNextChild();
        return true;
    }
    if (grid && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right
                 || key == Qt::Key_Home || key == Qt::Key_End)) {
        // Up and Down move as with Ctrl held; the other keys move only with
        // Ctrl alone and otherwise keep their meaning in the text.
        const bool plainUpDown = (key == Qt::Key_Up || key == Qt::Key_Down) && mods == Qt::NoModifier;
        // Shift+Up matches neither condition and stays with the field, as does a plain Left or
        // Home, which moves the cursor in the text.
        if (plainUpDown || mods == Qt::ControlModifier)
            return navigateGrid(field, spec, key, false, false);
        return false;
    }
    // Typed characters pass the key filter of the field.
    const QString typed = event->text();
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (auto *combo = qobject_cast<QComboBox *>(field))
        edit = combo->lineEdit();
    // Only a single printable character is filtered. Backspace and shortcuts such as Ctrl+V go to
    // the field untouched, which is why pasted text has to be checked when the field is left.
    if (!edit || typed.size() != 1 || (mods & (Qt::ControlModifier | Qt::AltModifier)) || !typed.at(0).isPrint())
        return false;
    const EntryKeys::EntryKind kind = spec.numeric     ? EntryKeys::EntryKind::Numeric
                                      : spec.upperCase ? EntryKeys::EntryKind::UpperCase
                                                       : EntryKeys::EntryKind::Free;
    // This comes before the filter, so a key retyped as the decimal point is not first judged as
    // the character it arrived with.
    if (kind == EntryKeys::EntryKind::Numeric && EntryKeys::retypeAsDecimalPoint(event, field))
        return true;
    const EntryKeys::FilterResult r =
        EntryKeys::FilterEntryKey(typed.at(0), kind, spec.takesSign, edit->text(), edit->selectedText());
    // A null character from the filter means that the key is not accepted in this field.
    if (r.key.isNull())
        return EntryKeys::refuseKey();
    // The filter may replace the character, as when a small letter becomes a capital. The
    // replacement is inserted over any selection and the original key is used up, or both would
    // appear.
    if (r.key != typed.at(0)) {
        edit->insert(QString(r.key));
        markDirty();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The field menu and its tip

void ZRDCheckListDE::hideTip() { m_tip->Hide(); }

// The tip object is filled before the menu opens because runMenuCommand takes the source field
// from it, and the link in the tip its help topic. A source that is not a line edit gets only the
// What's This entry.
void ZRDCheckListDE::showPopUpMenu(QWidget *source, const FieldSpec &spec, const QPoint &pos)
{
    m_tip->ctlSource = source;
    m_tip->ctlData = spec.data ? spec.data : source;
    m_tip->idAssistantObject = spec.assistantId;
    m_tip->idMoreHelpCaption = 12;
    m_tip->idMoreHelpContextID = spec.helpId;
    m_tip->idWhatsThisMsg = spec.helpId;
    m_tip->AllowPaste = spec.pasteKind;
    // A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 twips. A click at y 105 in a
    // field 20 pixels high puts the tip at 105 + 40 = 145 pixels, or 2175 twips.
    const double twips = 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96);
    const QPoint at = source->mapTo(this, pos) + QPoint(0, 2 * source->height());
    m_tip->xPos = float(at.x() * twips);
    m_tip->yPos = float(at.y() * twips);

    auto *edit = qobject_cast<QLineEdit *>(source);
    QMenu menu(this);
    const auto add = [&menu](const QString &caption, int command, bool enabled) {
        QAction *a = menu.addAction(caption);
        a->setData(command);
        a->setEnabled(enabled);
        return a;
    };
    if (edit) {
        const QString clip = QApplication::clipboard()->text();
        bool paste = !clip.isEmpty();
        // Kinds 2 to 6 offer Paste only for a clipboard that reads as a number, kind 7 only for a
        // date; the remaining kinds take any text that is not empty.
        if (paste && spec.pasteKind >= 2 && spec.pasteKind <= 6) {
            paste = EntryNumber(clip).has_value();
        } else if (paste && spec.pasteKind == 7) {
            paste = vb::isDate(clip);
        }
        const bool selected = edit->hasSelectedText();
        add(text(6, tr("Undo")), CmdUndo, edit->isUndoAvailable());
        menu.addSeparator();
        add(text(7, tr("Cut")), CmdCut, selected);
        add(text(8, tr("Copy")), CmdCopy, selected);
        add(text(9, tr("Paste")), CmdPaste, paste);
        add(text(10, tr("Delete")), CmdDelete, selected);
        menu.addSeparator();
        add(text(11, tr("Select All")), CmdSelectAll, !edit->text().isEmpty());
        if (spec.calendar) {
            menu.addSeparator();
            add(text(13, tr("Calendar")), CmdCalendar, true);
        }
        menu.addSeparator();
    }
    if (spec.helpId >= 1)
        add(text(5, tr("What's This")), CmdWhatsThis, true);
    // The chosen action belongs to the local menu, so its command number is read before this
    // function ends.
    QAction *chosen = execMenu ? execMenu(&menu, source->mapToGlobal(pos)) : nullptr;
    if (chosen && chosen->data().isValid())
        runMenuCommand(chosen->data().toInt());
}

void ZRDCheckListDE::runMenuCommand(int command)
{
    // Handled ahead of the cast below, because the tip is also offered on the tab strip and other
    // sources that are not line edits.
    if (command == CmdWhatsThis) {
        const double twips = 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96);
        m_tip->Show(m_tipText, m_tipLink, m_tipBackground, m_tipShadow, m_tipBox, float(width() * twips),
                    float(height() * twips));
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(m_tip->ctlSource.data());
    if (!edit)
        return;
    switch (command) {
    case CmdUndo: edit->undo(); break;
    case CmdCut: edit->cut(); break;
    case CmdCopy: edit->copy(); break;
    case CmdPaste:
        // Pasted text is checked as typed text is, when the field is left.
        edit->insert(QApplication::clipboard()->text());
        // The check depends on the field being left, so the field has to hold the focus after the
        // paste.
        edit->setFocus(Qt::OtherFocusReason);
        break;
    case CmdDelete: edit->del(); break;
    case CmdSelectAll: edit->selectAll(); break;
    case CmdCalendar: pickDateInto(edit); break;
    default: break;
    }
    // Copy and Select All change nothing, and the calendar marks the data itself, only when a date
    // was picked.
    if (command == CmdCut || command == CmdPaste || command == CmdDelete || command == CmdUndo)
        markDirty();
}

// ---------------------------------------------------------------------------
// Buttons and events

void ZRDCheckListDE::okClicked()
{
    // A default button or shortcut can fire without moving the focus, so the entry in progress is
    // stored here. If it is refused, the dialog stays open.
    if (!takeFocusedEntry())
        return;
    emit UnloadRequest(0);
}

void ZRDCheckListDE::cancelClicked() { emit UnloadRequest(-1); }

// The first enabled page decides the topic: page 3 asks for 2903. Page numbers start at 1 because
// entry 0 of the list is unused.
void ZRDCheckListDE::helpClicked()
{
    for (int n = 1; n <= 4; ++n) {
        if (m_pages[n]->isEnabled()) {
            emit MoreHelp(2900 + n);
            return;
        }
    }
}

void ZRDCheckListDE::keyPressEvent(QKeyEvent *event)
{
    // Notes the press so that the release can be matched to it later.
    m_releaseKeys.watch(event);
    QWidget::keyPressEvent(event);
}

void ZRDCheckListDE::keyReleaseEvent(QKeyEvent *event)
{
    // F1 and Esc act when released, whichever field has the focus, and
    // only after their press went to the control.
    const int key = event->key();
    if (key == Qt::Key_F1 || key == Qt::Key_Escape) {
        // Without this match, an Esc that closed a message box would, on its release, cancel the
        // whole dialog too.
        if (m_releaseKeys.releasedHere(event)) {
            if (key == Qt::Key_F1)
                helpClicked();
            else
                cancelClicked();
        }
    } else {
        QWidget::keyReleaseEvent(event);
    }
    hideTip();
}

void ZRDCheckListDE::mousePressEvent(QMouseEvent *event)
{
    hideTip();
    QWidget::mousePressEvent(event);
}

// Sees the events of the watched widgets before they do; true ends the event here. The spec is
// looked up once, for the combo box itself when the event came from its inner line edit.
bool ZRDCheckListDE::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (watched == m_tipLink && event->type() == QEvent::MouseButtonPress) {
        // The topic is sent before the tip is hidden, while its number still belongs to the tip on
        // screen.
        emit MoreHelp(m_tip->idMoreHelpContextID);
        hideTip();
        return true;
    }
    QWidget *owner = w;
    if (w)
        if (auto *combo = qobject_cast<QComboBox *>(w->parentWidget()); combo && combo->lineEdit() == w)
            owner = combo;
    const auto spec = m_specs.constFind(owner);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        hideTip();
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The exchange and industry boxes are left out, so a right click there goes on to the
        // widget itself.
        if (mouse->button() == Qt::RightButton && spec != m_specs.constEnd()
            && spec->role != Role::Exchange && spec->role != Role::Industry) {
            // A copy, because the help numbers of the tab strip depend on the tab clicked and must
            // not change the registered spec.
            FieldSpec s = *spec;
            if (s.role == Role::Tabs) {
                const int index = m_tabs->tabAt(mouse->position().toPoint());
                // The second tab has index 1 and gives 2902 and 3902. A click beside the tabs
                // gives index -1 and so 2999 and 3999.
                const int n = index >= 0 ? index + 1 : 99;
                s.helpId = 2900 + n;
                s.assistantId = 3900 + n;
            }
            showPopUpMenu(owner, s, mouse->position().toPoint());
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (owner == m_txtDateKDF) {
            pickDateInto(m_txtDateKDF);
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (!DataEntryWidgets::focusEntersField(w, *static_cast<QFocusEvent *>(event)))
            break;
        // Only the combo box's own focus event counts, not that of its inner edit, so one entry
        // does not ask for the list twice. The units box does not open by itself.
        if (auto *combo = qobject_cast<QComboBox *>(owner); combo && combo == w && combo != m_cmbUnits) {
            // Entering an exchange or industry opens its list.
            DropList::openOnEntry(combo, static_cast<QFocusEvent *>(event)->reason());
        }
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // Filled in before the selection below, so that the selection covers the new date and
            // typing replaces it.
            if (owner == m_txtDateKDF && !vb::isDate(e->text().trimmed()))
                e->setText(todayText());
            DataEntryWidgets::selectWholeOnceFocused(e);
        }
        break;
    case QEvent::KeyRelease: {
        // F1 and Esc act when released, whichever field has the focus, and
        // only after their press went to the control.
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_F1 || key == Qt::Key_Escape) {
            hideTip();
            if (m_releaseKeys.releasedHere(keyEvent)) {
                if (key == Qt::Key_F1)
                    helpClicked();
                else
                    cancelClicked();
            }
            // Used up even when the press went elsewhere, so the release does not travel on to
            // keyReleaseEvent as well.
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        // Has to come before handleKeyPress, whose return ends this function for every field with
        // a spec.
        m_releaseKeys.watch(static_cast<QKeyEvent *>(event));
        if (spec != m_specs.constEnd())
            return handleKeyPress(owner, *spec, static_cast<QKeyEvent *>(event));
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
