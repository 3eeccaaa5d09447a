// What the fields of the graph data-entry control do when they are left,
// typed into or clicked: the store into the held values, the checks of
// years and dates, the up-downs, adding a year or a quarter, the calendar
// and the row movement of the grids.

#include "ZRDGraphDE.h"

#include "DataEntryWidgets.h"
#include "DropList.h"
#include "GridWalk.h"
#include "Localizer.h"
#include "RefusedEntry.h"
#include "VB.h"
#include "ZRDClock.h"
#include "clsToolTip.h"
#include "frmCalendar.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"
#include "mdlKDFMiscWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QScopedValueRollback>
#include <QTimer>

using namespace graphde;
using EntryKeys::FilterEntryKey;
using EntryKeys::FilterResult;
using GridWalk::NavigateQuarterRows;
using GridWalk::NavigateYearRows;
using RowTarget = GridWalk::Target;

namespace {

// Gives the text editor behind a field: the field itself, or the inner line edit of a combo box. A
// combo box that is not editable has none, so the result can be null; leaveField then stores an
// empty text and handleKeyPress lets the key pass.
QLineEdit *editOf(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e;
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->lineEdit();
    return nullptr;
}

// Turns a button caption into a message title: "&Add" becomes "Add". The text comes in by value,
// so the caller's caption keeps its shortcut mark.
QString removeAmpersands(QString text)
{
    mdlKDFMisc::ReplaceString(text, QStringLiteral("&"), QString());
    return text;
}

} // namespace

// An id above 0 is looked up in the string table, with the fallback as its default. With 0 or -1
// the fallback is used as it stands, which is how callers pass a message they have already put
// together, or an empty one.
void ZRDGraphDE::refuse(QWidget *field, int messageId, const QString &fallback)
{
    // takeEntry reads this flag once leaveField has returned; the handlers themselves return
    // nothing about a refusal.
    m_refused = true;
    // Nothing of the entry is kept: the field shows the stored value again,
    // and the focus comes back to it once the user has been told.
    DataEntryWidgets::restoreShownText(field);
    const QString message = messageId > 0 ? text(messageId, fallback) : fallback;
    RefusedEntry::refuse(field, message, [this](const QString &title, const QString &why) {
        ask(QMessageBox::Warning, title, why, QMessageBox::Ok, QMessageBox::Ok);
    });
}

// ---------------------------------------------------------------------------
// Leaving a field

void ZRDGraphDE::focusChanged(QWidget *old, QWidget *now)
{
    // While leaveField runs, m_leaving is set and further focus changes are ignored. Without that,
    // a focus change caused by the store itself would start a second store inside the first.
    if (!DataEntryWidgets::focusLeavesField(old, now) || m_leaving)
        return;
    QWidget *owner = old;
    // In an editable combo box the focus sits on the inner line edit, while the field's record is
    // looked up under the box. The box is therefore taken as the field that was left.
    if (auto *combo = qobject_cast<QComboBox *>(old->parentWidget()); combo && combo->lineEdit() == old)
        owner = combo;
    if (!m_specs.contains(owner) || !isAncestorOf(owner))
        return;
    // Cancel is judged for this focus change alone: leaving a date field for
    // the Cancel button does not check or store the date.
    leaveField(owner, now == m_cmdCancel);
}

// Stores a field without waiting for the focus to leave it. Cancel plays no part here, so a date
// field is checked like any other.
bool ZRDGraphDE::takeEntry(QWidget *field)
{
    if (field && m_specs.contains(field))
        leaveField(field, false);
    return !m_refused;
}

// Takes an edited text through four steps: format it, read the number, check its limit, then scale
// and store it. The result is true only when target was written; false means either unedited or
// refused, and m_refused tells the two apart.
bool ZRDGraphDE::storeNumber(QWidget *field, const QString &format, bool keepZero, double &target, double scale,
                             mdlKDFMisc::FigureKind kind)
{
    auto *e = qobject_cast<QLineEdit *>(field);
    if (!e || !isEdited(e))
        return false;
    // The number is read from the formatted text, not from the raw entry, so the stored value
    // agrees with what the field shows afterwards.
    const QString cleaned = FormatFieldText(e->text(), format, keepZero);
    const std::optional<double> number = FieldNumber(cleaned);
    if (!number) {
        refuse(e, 56, QStringLiteral("The text is not a number."));
        return false;
    }
    // Totals and share counts are typed in the company's unit.
    const bool inUnit = kind == mdlKDFMisc::FigureKind::Total || kind == mdlKDFMisc::FigureKind::Shares;
    // Whether a minus is allowed comes from the field's record, the same setting that
    // handleKeyPress hands to the key filter.
    const mdlKDFMisc::FieldSign sign =
        m_specs.value(field).takesSign ? mdlKDFMisc::FieldSign::Either : mdlKDFMisc::FieldSign::None;
    // The limit check gets the inverse of the scale, to relate a figure typed in units to its full
    // size: with a scale of 0.001 it is passed 1000. The other kinds pass 1, as does a scale of 0,
    // which cannot be inverted.
    const QString tooLarge =
        mdlKDFMisc::FigureLimitMessage(e->text(), *number, kind, sign, inUnit && scale != 0 ? 1 / scale : 1.0);
    if (!tooLarge.isEmpty()) {
        refuse(e, -1, tooLarge);
        return false;
    }
    // Target is written only after both checks have passed, so a refused entry leaves the held
    // value as it was.
    target = *number * scale;
    setShown(e, cleaned);
    return true;
}

// Works on a double copy because storeNumber writes through a double reference. The
// single-precision target is touched only after a successful store.
bool ZRDGraphDE::storeSingle(QWidget *field, const QString &format, bool keepZero, float &target, double scale,
                             mdlKDFMisc::FigureKind kind)
{
    double value = target;
    if (!storeNumber(field, format, keepZero, value, scale, kind))
        return false;
    target = float(value);
    return true;
}

// The one place where a field's text becomes a held value. The role in the field's record picks
// the handler, and fields with no case of their own, such as the up-downs, store nothing.
void ZRDGraphDE::leaveField(QWidget *w, bool towardsCancel)
{
    const FieldSpec spec = m_specs.value(w);
    // The guard puts m_leaving back on each way out, including the early returns below.
    QScopedValueRollback<bool> guard(m_leaving, true);
    // Cleared at the start, so that afterwards the flag speaks of this field alone.
    m_refused = false;
    GraphDEValues &v = m_values;
    // Until m_formats has been filled, the formats are worked out from the edition.
    const NumberFormats f = m_formats.amount.isEmpty() ? FormatsFor(m_platform) : m_formats;
    // Worked out afresh at each leave, so a unit chosen in the meantime counts. It applies to
    // totals, sales and share counts; prices and per-share figures are stored with a scale of 1.
    const double typedToHeld = UnitScale(v.m_intUnit, 6);
    auto storeText = [this, w](QString &target) {
        if (!isEdited(w))
            return;
        QLineEdit *e = editOf(w);
        target = e ? e->text().trimmed() : QString();
        setShown(w, target);
    };
    using mdlKDFMisc::FigureKind;
    // Stores into one element of a yearly or quarterly array. An index outside the array is passed
    // over without a message, which matters for quarters, where the index is the row plus a moving
    // offset.
    auto storeElement = [&](QVector<double> &array, int index, const QString &format, double scale,
                            FigureKind kind) {
        if (index < 0 || index >= array.size())
            return;
        double value = array[index];
        if (storeNumber(w, format, false, value, scale, kind))
            array[index] = value;
    };
    switch (spec.role) {
    case Role::CoName: storeText(v.m_strName); break;
    case Role::Symbol: storeText(v.m_strSymbol); break;
    case Role::Exchange: storeText(v.m_strExchange); break;
    case Role::Industry: storeText(v.m_strIndustry); break;
    case Role::DataSource: storeText(v.m_strDataSource); break;
    case Role::DateKDF: {
        if (!isEdited(w))
            break;
        const QDateTime date = vb::parseDate(txtDateKDF->text().trimmed());
        if (!date.isValid()) {
            refuse(w, 53, QStringLiteral("The date is not valid."));
            break;
        }
        v.m_datLastStudied = date;
        setShown(w, vb::formatDate(date, QStringLiteral("mmm/dd/yyyy")));
        break;
    }
    case Role::OutComShare: storeSingle(w, f.amount, true, v.m_sngCSO, typedToHeld, FigureKind::Shares); break;
    case Role::OutPrefShare: storeSingle(w, f.amount, true, v.m_sngPSO, typedToHeld, FigureKind::Shares); break;
    case Role::DilutedComShare: storeSingle(w, f.amount, true, v.m_sngACS, typedToHeld, FigureKind::Shares); break;
    case Role::TotalDebt: storeSingle(w, f.amount, true, v.m_sngTotalDebt, typedToHeld, FigureKind::Total); break;
    case Role::TotalCapital: storeSingle(w, f.amount, true, v.m_sngTotalCap, typedToHeld, FigureKind::Total); break;
    // Insider ownership is held as a fraction: 12.5 typed is stored as 0.125. The institutional
    // holding on the next line is held as typed, so 12.5 stays 12.5; the two scales must not be
    // swapped.
    case Role::InsiderHolding: storeSingle(w, f.percent, true, v.m_sngInsideOwnership, 0.01, FigureKind::Percent); break;
    case Role::InstHoldings: storeSingle(w, f.eps, true, v.m_sngInstHoldings, 1.0, FigureKind::Percent); break;
    case Role::YearlySales: {
        // Held at single precision, as the figures of the graph are.
        double value = vb::at(v.m_vntYSales, spec.row);
        if (storeNumber(w, f.amount, false, value, typedToHeld, FigureKind::Total) && spec.row < v.m_vntYSales.size())
            v.m_vntYSales[spec.row] = double(float(value));
        break;
    }
    case Role::YearlyEPS: storeElement(v.m_vntYEPS, spec.row, f.eps, 1.0, FigureKind::PerShare); break;
    case Role::YearlyHigh: storeElement(v.m_vntYHigh, spec.row, f.price, 1.0, FigureKind::Price); break;
    case Role::YearlyLow: storeElement(v.m_vntYLow, spec.row, f.price, 1.0, FigureKind::Price); break;
    case Role::High52W: storeSingle(w, f.price, false, v.m_sngHighPrice52W, 1.0, FigureKind::Price); break;
    case Role::Low52W: storeSingle(w, f.price, false, v.m_sngLowPrice52W, 1.0, FigureKind::Price); break;
    // The entry is read into a local variable, so ApplyCurrentPrice is called while the held
    // values still contain the old price. The rows are redrawn only when it reports true.
    case Role::CurrentPrice: {
        float price = v.m_sngCurPrice;
        const float before = price;
        if (!storeSingle(w, f.price, false, price, 1.0, FigureKind::Price))
            break;
        v.m_sngCurPrice = before;
        if (ApplyCurrentPrice(v, price))
            RefreshRowCaptions();
        break;
    }
    // The sales, EPS and price pages each have a box for the same fiscal year, so one handler
    // serves all three.
    case Role::SalesLastFY:
    case Role::EPSLastFY:
    case Role::PriceLastFY: leaveFiscalYear(txtOf(w)); break;
    case Role::SalesDateLastFY:
    case Role::EPSDateLastFY: leaveFiscalDate(txtOf(w), towardsCancel); break;
    case Role::LastQDate: leaveLatestQuarter(txtLastQDate, towardsCancel); break;
    // The page is a window on the stored quarters, and QuarterOffset says how far down it starts.
    // With an offset of 2, row 3 of the page is element 5 of the array.
    case Role::QSales:
        storeElement(v.m_vntQSales, spec.row + QuarterOffset(v), f.amount, typedToHeld, FigureKind::Total);
        break;
    // Does not go through storeElement, because m_quarterEdits has to be told of each quarterly
    // EPS that was taken, and storeElement does not report whether it stored anything.
    case Role::QEPS: {
        const int index = spec.row + QuarterOffset(v);
        if (index < 0 || index >= v.m_vntQEPS.size())
            break;
        double value = v.m_vntQEPS[index];
        if (storeNumber(w, f.eps, false, value, 1.0, FigureKind::PerShare)) {
            v.m_vntQEPS[index] = value;
            m_quarterEdits.quarterTaken(index, v.m_datLatestQEnding, v.m_datLatestQData);
        }
        break;
    }
    default: break;
    }
}

QLineEdit *ZRDGraphDE::txtOf(QWidget *w) const
{
    return qobject_cast<QLineEdit *>(w);
}

// Stores the last fiscal year from whichever of the three boxes was left. An emptied box, or one
// holding only blanks, counts as the previous calendar year and is not refused.
void ZRDGraphDE::leaveFiscalYear(QLineEdit *field)
{
    if (!field || !isEdited(field))
        return;
    QString typed = field->text().trimmed();
    if (typed.isEmpty())
        typed = QString::number(PreviousCalendarYear());
    const std::optional<int> year = FiscalYearFromText(typed);
    if (!year) {
        refuse(field, 50, QStringLiteral("The fiscal year is not valid."));
        return;
    }
    m_values.m_intLastFY = *year;
    // Every page shows the one year: all three boxes and the row captions.
    RefreshRowCaptions();
}

// Stores a new fiscal year end, moved to the last day of its month: Mar/15/2009 becomes
// Mar/31/2009. If the latest quarter shown does not fit the new end, nothing is stored yet and the
// user is asked first.
void ZRDGraphDE::leaveFiscalDate(QLineEdit *field, bool towardsCancel)
{
    if (!field || towardsCancel || !isEdited(field))
        return;
    const QString typed = FormatFieldText(field->text(), QStringLiteral("mmm/dd/yyyy"), false);
    field->setText(typed);
    const std::optional<QDateTime> date = FiscalDateFromText(typed);
    if (!date) {
        refuse(field, 53, QStringLiteral("The date is not valid."));
        return;
    }
    const QDateTime newEnd = mdlKDFMisc::LastDayOfMonth(*date);
    const QDateTime shownQuarter = vb::parseDate(txtLastQDate->text().trimmed());
    // The conflict matters only when the quarterly page is on the strip and holds data. In all
    // other cases the new end is taken without a question.
    if (ShowTabs() == 5 && blnExistsQuarterlyData() && !IsQuarterMonthOf(newEnd, shownQuarter)) {
        // The quarter dates would no longer fall on quarter ends: the user
        // decides which date to correct, and only OK takes the new end.
        m_refused = true;
        const int pageLeft = m_specs.value(field).role == Role::SalesDateLastFY ? tabYearlySales : tabYearlyEPS;
        QPointer<QLineEdit> target(field);
        // The question waits for the event loop, so it opens after leaveField has returned and
        // m_leaving is clear again. The field is held by a QPointer because it may be gone by
        // then.
        QTimer::singleShot(0, this, [this, target, newEnd, pageLeft]() {
            const QString message = text(613) + QStringLiteral("\n\n") + text(615) + QStringLiteral("\n") + text(616);
            const auto answer = ask(QMessageBox::Question, QApplication::applicationDisplayName(), message,
                                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
            if (answer == QMessageBox::Ok) {
                // Only the year end is written here; MoveFiscalYearEnd is not called on this path.
                // The user is taken to the latest quarter's date to bring it into line.
                m_values.m_datLastFY = newEnd;
                m_isDirty = true;
                RefreshRowCaptions();
                setCurrentTab(tabQuarterly);
                txtLastQDate->setFocus(Qt::OtherFocusReason);
                txtLastQDate->selectAll();
            } else {
                RefreshRowCaptions(); // the held end back in the field
                // The page is switched before the focus is set, since a field on a hidden page
                // could not take the focus at once.
                setCurrentTab(pageLeft);
                if (target) {
                    target->setFocus(Qt::OtherFocusReason);
                    target->selectAll();
                }
            }
        });
        return;
    }
    MoveFiscalYearEnd(m_values, newEnd);
    RefreshRowCaptions();
}

void ZRDGraphDE::latestQuarterEdited(const QString &typed)
{
    // A full date typed ("Sep/15/2008") snaps to its month end at once.
    const QString trimmed = typed.trimmed();
    // A date in the form mmm/dd/yyyy has 11 characters. Shorter text is still being typed and is
    // left alone.
    if (trimmed.size() != 11)
        return;
    const QDateTime date = vb::parseDate(trimmed);
    if (!date.isValid())
        return;
    const QString snapped = vb::formatDate(mdlKDFMisc::LastDayOfMonth(date), QStringLiteral("mmm/dd/yyyy"));
    // Once the text is the month end, nothing more is set. Sep/15/2008 becomes Sep/30/2008, and a
    // further call with that text changes nothing, so the replacement cannot go on triggering
    // itself.
    if (snapped != typed)
        txtLastQDate->setText(snapped);
}

// Takes the date of the top quarter in three checks: it must be a date, its month must be a
// quarter end of the fiscal year, and the quarter must be among those stored. Each failure is
// refused with its own message id or text.
void ZRDGraphDE::leaveLatestQuarter(QLineEdit *field, bool towardsCancel)
{
    if (towardsCancel || !isEdited(field))
        return;
    const QDateTime typed = vb::parseDate(field->text().trimmed());
    if (!typed.isValid()) {
        refuse(field, 0, QString()); // a beep, as for any text that is no date
        return;
    }
    const QDateTime date = mdlKDFMisc::LastDayOfMonth(typed);
    field->setText(vb::formatDate(date, QStringLiteral("mmm/dd/yyyy")));
    // The allowed months lie 0, 1, 2 and 3 quarters after the fiscal year end. For a year ending
    // in November these are November, February, May and August, so Sep/30 is refused and the
    // message lists those four.
    if (!IsQuarterMonthOf(m_values.m_datLastFY, date)) {
        const QDateTime fy = m_values.m_datLastFY;
        auto month = [&](int quarters) {
            return MonthName(MonthEndAfterQuarters(fy, quarters).date().month(), [this](int id) { return text(id); });
        };
        const QString message = text(613) + QStringLiteral("\n\n") + text(614) + QStringLiteral("\n\n\t") + month(0) +
                                QStringLiteral("\n\t") + month(1) + QStringLiteral(",\n\t") + month(2) +
                                QStringLiteral(",\n\t") + month(3) + QStringLiteral(".");
        refuse(field, -1, message);
        return;
    }
    // The typed quarter becomes the top row, when it is one of the stored
    // quarters; otherwise it is refused rather than dropped.
    if (!MoveShownQuarter(m_values, date)) {
        refuse(field, 57, QStringLiteral("The quarter lies outside the stored quarters."));
        return;
    }
    m_isDirty = true;
    RefreshRowCaptions();
}

// ---------------------------------------------------------------------------
// Up-downs and adding

void ZRDGraphDE::spinYear(bool up)
{
    hideTip();
    // Text still being typed is stored first, because the refresh below rewrites the fields. If it
    // is refused, the click does nothing.
    if (!takeFocusedEntry())
        return;
    int &year = m_values.m_intLastFY;
    // The year stays within 1900 and 3000: a click up at 3000 or down at 1900 is ignored and does
    // not mark the data as changed.
    if (up ? year >= 3000 : year <= 1900)
        return;
    year += up ? 1 : -1;
    // A change made before the control was first shown does not count as the user's, but a flag
    // already set stays set.
    m_isDirty = m_isDirty || m_blnShown;
    RefreshRowCaptions();
}

// Moves the window over the stored quarters: k is its distance from the newest quarter, s the
// number of quarters per click. Down goes back in time, up comes forward, and up at the newest
// quarter adds a new one.
void ZRDGraphDE::spinQuarter(bool up)
{
    hideTip();
    if (!takeFocusedEntry())
        return;
    const int k = QuarterOffset(m_values);
    const int s = QuarterStep(m_values);
    if (!up) {
        // The window may not run past the oldest slot. If there were 20 slots and a step of 2,
        // offset 18 would be the last and a further click down would be ignored.
        if (k >= QuarterSlots - s)
            return;
        m_values.m_datLatestQEnding = MonthEndAfterQuarters(m_values.m_datLatestQEnding, -s);
        m_isDirty = m_isDirty || m_blnShown; // the shown quarter is stored with the company
        RefreshRowCaptions();
        return;
    }
    if (k >= s) {
        m_values.m_datLatestQEnding = MonthEndAfterQuarters(m_values.m_datLatestQEnding, s);
        m_isDirty = m_isDirty || m_blnShown;
        RefreshRowCaptions();
        return;
    }
    // No stored quarter is left above. The user is asked only when adding one would drop data at
    // the other end.
    AddQuarter(AddingQuarterDropsData(m_values));
}

void ZRDGraphDE::AddNewYear()
{
    hideTip();
    if (!takeFocusedEntry())
        return;
    QAbstractButton *add = qobject_cast<QAbstractButton *>(field(QStringLiteral("cmdSalesAddYear")));
    const QString title = removeAmpersands(add ? add->text() : QString());
    if (ask(QMessageBox::Warning, title, text(51, QStringLiteral("Add a new fiscal year?")),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // The qualifier is needed: inside this method the plain name finds the member, not the
    // function that works on the values. The same holds for AddQuarter below.
    graphde::AddNewYear(m_values);
    // Before the control is shown the values still change, but neither the changed flag nor the
    // layout is touched.
    if (m_blnShown) {
        m_isDirty = true;
        layoutPages();
    }
}

// With blnAsk false the quarter is added without a question; a pending entry that is refused still
// stops it.
void ZRDGraphDE::AddQuarter(bool blnAsk)
{
    hideTip();
    if (!takeFocusedEntry())
        return;
    const QString title = removeAmpersands(text(509, QStringLiteral("Add new quarter")));
    if (blnAsk && ask(QMessageBox::Warning, title, text(52, QStringLiteral("Add a new quarter?")),
                      QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    graphde::AddQuarter(m_values);
    if (m_blnShown) {
        m_isDirty = true;
        layoutPages();
    }
}

// Opens the calendar on the date in the field, or on today when the text is no date. A picked date
// only goes into the field; checking and storing it is left to leaveField, as for a typed one.
void ZRDGraphDE::showCalendarFor(QLineEdit *field)
{
    if (!field || field->isReadOnly())
        return;
    QDateTime start = vb::parseDate(field->text().trimmed());
    if (!start.isValid())
        start = QDateTime(ZRDClock::today(), QTime(0, 0));
    std::optional<QDateTime> picked;
    // The calendar runs its own event loop, during which the field may be destroyed. The pointer
    // is checked before the field is used again.
    QPointer<QLineEdit> guard(field);
    if (pickDate) {
        picked = pickDate(start);
    } else {
        frmCalendar calendar(this);
        calendar.setSelectedDate(start);
        calendar.exec();
        // An empty Tag means that no date was picked, and the field then keeps its text.
        if (!calendar.Tag().isEmpty())
            picked = calendar.SelectedDate();
    }
    if (!guard)
        return;
    if (picked) {
        field->setText(vb::formatDate(*picked, QStringLiteral("mmm/dd/yyyy")));
        markDirty();
    }
    field->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Keys

void ZRDGraphDE::focusRow(QVector<QLineEdit *> &column, int row)
{
    if (row >= 0 && row < column.size() && column[row]->isEnabled() && column[row]->isVisible()) {
        column[row]->setFocus(Qt::TabFocusReason);
        column[row]->selectAll();
    }
}

// Moves between the cells of a grid with Enter and the Ctrl or arrow keys; true means the key was
// used. Sales and EPS on the yearly pages are single columns and name themselves as their
// neighbour, while high and low, and quarterly sales and EPS, are pairs.
bool ZRDGraphDE::handleRowKeys(QWidget *w, const FieldSpec &spec, QKeyEvent *event)
{
    int key = event->key();
    // The mask drops the keypad modifier, so an arrow key that carries it still counts as a plain
    // one below.
    Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool yearly = spec.role == Role::YearlySales || spec.role == Role::YearlyEPS ||
                        spec.role == Role::YearlyHigh || spec.role == Role::YearlyLow;
    QVector<QLineEdit *> *column = nullptr, *other = nullptr;
    switch (spec.role) {
    case Role::YearlySales: column = other = &txtYearlySales; break;
    case Role::YearlyEPS: column = other = &txtYearlyEPS; break;
    case Role::YearlyHigh: column = &txtYearlyHighPrice; other = &txtYearlyLowPrice; break;
    case Role::YearlyLow: column = &txtYearlyLowPrice; other = &txtYearlyHighPrice; break;
    case Role::QSales: column = &txtQSales; other = &txtQEPS; break;
    case Role::QEPS: column = &txtQEPS; other = &txtQSales; break;
    default: return false;
    }
    const int row = spec.row;
    const int lastRow = int(column->size()) - 1;
    bool shift = mods & Qt::ShiftModifier;
    bool tabAfterLast = false;
    if (enter) {
        // Yearly rows count from the bottom, so row 0 is the last cell of the column. The high
        // column is excepted, because Enter goes on from there to the low column.
        if (yearly)
            tabAfterLast = row == 0 && spec.role != Role::YearlyHigh;
        else
            tabAfterLast = spec.role == Role::QEPS && row == lastRow;
    } else {
        // Plain Up and Down act like Ctrl+Up and Ctrl+Down. Any other key without Ctrl alone is
        // handed back, so digits reach the filter and plain Left and Right still move the cursor.
        if (mods == Qt::NoModifier && (key == Qt::Key_Up || key == Qt::Key_Down))
            mods = Qt::ControlModifier;
        if (mods != Qt::ControlModifier)
            return false;
        shift = false;
        // The first cells leave Ctrl+Up and Ctrl+Left to the field.
        const bool first = yearly ? row == lastRow && spec.role != Role::YearlyLow
                                  : row == 0 && spec.role == Role::QSales;
        if (first && (key == Qt::Key_Up || key == Qt::Key_Left))
            return false;
    }
    const RowTarget target = yearly ? NavigateYearRows(key, shift, row, lastRow, tabAfterLast)
                                    : NavigateQuarterRows(key, shift, row, lastRow, QuarterStep(m_values),
                                                          tabAfterLast);
    switch (target.where) {
    case RowTarget::None: return false;
    case RowTarget::SameColumn: focusRow(*column, target.row); break;
    case RowTarget::NextColumn:
    case RowTarget::PreviousColumn: focusRow(*other, target.row); break;
    // Home goes to the first cell of the whole grid, End to its last. From a low price, Home leads
    // to the top of the high column; from a high price, End leads to the bottom of the low column.
    case RowTarget::Home: focusRow(yearly ? (spec.role == Role::YearlyLow ? txtYearlyHighPrice : *column) : txtQSales,
                                   yearly ? lastRow : 0);
        break;
    case RowTarget::End: focusRow(yearly ? (spec.role == Role::YearlyHigh ? txtYearlyLowPrice : *column) : txtQEPS,
                                  yearly ? 0 : lastRow);
        break;
    case RowTarget::TabOut: focusNextChild(); break;
    }
    (void)w;
    return true;
}

// The order matters: grid movement comes first, then Enter as a step to the next field, then
// shortcuts, and only printable single characters reach the filter. False hands the key on to the
// field.
bool ZRDGraphDE::handleKeyPress(QWidget *w, const FieldSpec &spec, QKeyEvent *event)
{
    if (handleRowKeys(w, spec, event))
        return true;
    if (!spec.filtered)
        return false;
    QLineEdit *edit = editOf(w);
    if (!edit)
        return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false; // shortcuts (copy, paste, undo) stay the field's
    const QString typed = event->text();
    if (typed.size() != 1 || !typed[0].isPrint())
        return false; // arrows, Delete, Backspace
    if (spec.keys == EntryKeys::EntryKind::Numeric && EntryKeys::retypeAsDecimalPoint(event, w))
        return true;
    // The filter gets the selected text as well, because a typed key replaces the selection: a
    // character that would be a second one in the full text may be fine once the selection is
    // gone.
    const FilterResult result = FilterEntryKey(typed[0], spec.keys, spec.takesSign, edit->text(), edit->selectedText());
    if (result.key.isNull())
        return EntryKeys::refuseKey();
    // The filter may return a different character. It is inserted here and the event is used up,
    // otherwise the field would add the typed one too.
    if (result.key != typed[0]) {
        edit->insert(QString(result.key));
        markDirty();
        return true;
    }
    return false;
}

void ZRDGraphDE::comboFocused(QComboBox *combo, Qt::FocusReason reason)
{
    // The list closing, or the window coming back, returns the focus to
    // the box: that is no reason to open the list again.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    // The flag works once: it is cleared here, so the next time the units box is entered its list
    // opens as usual.
    if (combo == cmbUnits && m_blnSkipUnitsDropDown) {
        // The unit was just picked from the list.
        m_blnSkipUnitsDropDown = false;
        return;
    }
    if (combo->isEditable() && combo->lineEdit())
        combo->lineEdit()->selectAll();
    DropList::openOnEntry(combo, reason);
}

// Watches the fields, the tab strip and the tip's link. True keeps the event from the widget;
// false lets the widget handle it as usual.
bool ZRDGraphDE::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (w == lblMoreHelp) {
            // The topic is read before the tip is hidden, so it belongs to the tip that was
            // clicked.
            const int topic = m_tip ? m_tip->idMoreHelpContextID : 0;
            hideTip();
            if (mouse->button() == Qt::LeftButton && topic > 0)
                emit MoreHelp(topic);
            return true;
        }
        hideTip();
        if (mouse->button() != Qt::RightButton)
            return false;
        if (w == m_tabs) {
            const int tab = mdlKDFMisc::TabAtPosition(m_tabs, mouse->position().x());
            FieldSpec s;
            s.role = Role::Page;
            // Tab 3 gives topic 12903; a click beside the tabs gives 12999. The first five numbers
            // match those of helpRequested.
            s.helpId = s.assistantId = 12900 + (tab > 0 ? tab : 99);
            ShowFieldMenu(m_tabs, s, mouse->globalPosition().toPoint());
            return true;
        }
        const auto it = m_specs.constFind(w);
        if (it == m_specs.constEnd() || it->helpId <= 0)
            return false;
        // The up-down has no text of its own, so its menu is opened for the date field it moves.
        QWidget *source = it->role == Role::SpinQuarter ? txtLastQDate : w;
        ShowFieldMenu(source, *it, mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // A widget without a record yields an empty one, with no calendar and no role, so its
        // double click passes through.
        const FieldSpec spec = m_specs.value(w);
        if (spec.calendar || spec.role == Role::LastQDate) {
            showCalendarFor(qobject_cast<QLineEdit *>(w));
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // F1 and Escape are handled before the record is looked up, so they also work on watched
        // widgets that are not fields.
        if (key->key() == Qt::Key_F1) {
            hideTip();
            helpRequested();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            hideTip();
            emit UnloadRequest(-1);
            return true;
        }
        const auto it = m_specs.constFind(w);
        if (it == m_specs.constEnd())
            return false;
        return handleKeyPress(w, *it, key);
    }
    case QEvent::FocusIn:
        // Each path from here returns false, because the widget must still receive the focus event
        // itself.
        if (!DataEntryWidgets::focusEntersField(w, *static_cast<QFocusEvent *>(event)))
            return false;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            DataEntryWidgets::selectWholeOnceFocused(e);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            comboFocused(c, static_cast<QFocusEvent *>(event)->reason());
        return false;
    case QEvent::MouseMove:
        if (w == lblMoreHelp) {
            // The link shows the string table's link pointer, looked up on
            // every move as the table may have changed with the edition.
            const auto cursor = m_strings ? m_strings->LoadPicture(101, Localizer::PictureKind::Cursor)
                                          : std::optional<QCursor>();
            if (cursor)
                lblMoreHelp->setCursor(*cursor);
            else
                lblMoreHelp->unsetCursor();
        }
        return false;
    default:
        return false;
    }
}

void ZRDGraphDE::keyReleaseEvent(QKeyEvent *event)
{
    hideTip();
    QWidget::keyReleaseEvent(event);
}

void ZRDGraphDE::mousePressEvent(QMouseEvent *event)
{
    hideTip();
    QWidget::mousePressEvent(event);
}

// Asks for the topic of the current page, 12901 to 12905. With no tab current, at 0, no help is
// requested.
void ZRDGraphDE::helpRequested()
{
    if (m_currentTab >= 1 && m_currentTab <= 5)
        emit MoreHelp(12900 + m_currentTab);
}
