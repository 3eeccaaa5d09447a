// The yearly grid with the last fiscal year, and the quarterly rows with
// the latest quarter: year and quarter moves, row captions and shading,
// scrolling and the checks of the two period dates.

#include "ZRDDataEntryImpl.h"
#include "DataEntryWidgets.h"

#include "DataEntryRules.h"
#include "mdlDataEntry.h"
#include "mdlKDFMisc.h"
#include "VB.h"
#include "YearMove.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>

using namespace DataEntryRules;

namespace {


// Opening of the refusals shown when a year or quarter is to be added or removed while the lock is
// on.
const QString lockedText = QStringLiteral("Data is locked!\r\r");

} // namespace

QString ZRDDataEntry::Impl::MonthName(int month) const
{
    if (month < 1 || month > 12)
        return QString();
    // Month names are strings 601 to 612, so month 1 reads 601 and month 12 reads 612.
    return text(600 + month);
}

// ---------------------------------------------------------------------------
// Yearly grid

void ZRDDataEntry::Impl::showYearlyColumns()
{
    if (!q->m_company)
        return;
    const ZRDCompany &c = *q->m_company;
    const QString N = q->m_NumberFormat;
    const float F = float(factor());
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYShareOust, txtCSO, true, F, 0);
    mdlDataEntry::ShowArrayInRow(true, q->m_PriceFormat, c.vntYLow, txtLow, false, 1.0f, 0);
    mdlDataEntry::ShowArrayInRow(true, q->m_PriceFormat, c.vntYHigh, txtHigh, false, 1.0f, 0);
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYDiv, txtDiv, false, 1.0f, 0);
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYEPS, txtYEPS, true, 1.0f, 0);
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYNetInc, txtYNetInc, true, F, 0);
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYSales, txtSales, false, F, 0);
}

// Moves the yearly data by n years, forward when positive, and redraws the whole grid. Returns the
// record of an earlier add when this move undoes it, and nothing otherwise, so that
// ShiftLastFiscalYear can also restore the date.
std::optional<ZRDDataEntry::Impl::YearAdded> ZRDDataEntry::Impl::ShiftYearlyData(int n)
{
    if (!q->m_company || n == 0)
        return std::nullopt;
    ZRDCompany &c = *q->m_company;
    // Every yearly row moves, shown or not, with everything kept by year,
    // so that no series keeps its values under the wrong years. A year
    // taken back after this window added one gives back what the add took.
    std::optional<YearAdded> takenBack;
    // Each add is pushed on yearsAdded with empty dates, which ShiftLastFiscalYear fills in. Only
    // the newest entry can be taken back, and only by a move of the same size: after two single
    // adds, two single removals undo them in reverse order, and a third goes to MoveYearlyRows.
    if (n > 0) {
        yearsAdded.append({YearMove::AddYears(c, n), QDateTime(), QDateTime()});
    } else if (!yearsAdded.isEmpty() && yearsAdded.last().taken.years() == -n) {
        takenBack = yearsAdded.takeLast();
        YearMove::TakeBack(c, takenBack->taken);
    } else {
        YearMove::MoveYearlyRows(c, n, YearMove::Afresh::DrawnFromTheYears);
    }
    const QString N = q->m_NumberFormat;
    const float F = float(factor());
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYSales, txtSales, false, F, 0);
    // The switchable columns are drawn from whichever series is on show, with the unit factor only
    // for amounts.
    if (q->TaxRateData)
        mdlDataEntry::ShowArrayInRow(true, N, c.vntYTaxRate, txtYOption, true, 1.0f, 0);
    else
        mdlDataEntry::ShowArrayInRow(true, N, c.vntYPTI, txtYOption, true, F, 0);
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYNetInc, txtYNetInc, true, F, 0);
    if (q->CommEquityData)
        mdlDataEntry::ShowArrayInRow(true, N, c.vntYComEquity, txtYOption2, true, F, 0);
    else
        mdlDataEntry::ShowArrayInRow(true, N, c.vntYBookVal, txtYOption2, true, 1.0f, 0);
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYEPS, txtYEPS, true, 1.0f, 0);
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYDiv, txtDiv, false, 1.0f, 0);
    // Prices keep the form they load in.
    mdlDataEntry::ShowArrayInRow(true, q->m_PriceFormat, c.vntYHigh, txtHigh, true, 1.0f, 0);
    mdlDataEntry::ShowArrayInRow(true, q->m_PriceFormat, c.vntYLow, txtLow, true, 1.0f, 0);
    // The cells were just filled in the plain price format, so fraction display has to be applied
    // again to both price columns.
    if (q->m_FractionDisplay) {
        for (QVector<QLineEdit *> *col : {&txtHigh, &txtLow}) {
            for (QLineEdit *e : std::as_const(*col))
                mdlDataEntry::ConvertFractionField(false, e, true);
        }
    }
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYShareOust, txtCSO, true, F, 0);
    return takenBack;
}

void ZRDDataEntry::Impl::ShiftLastFiscalYear(int n)
{
    if (n == 0 || !q->m_company)
        return;
    // The rows move even if the date field cannot be read. In that case an added entry keeps its
    // empty dates, which match no valid date later, so taking it back uses the plain date move.
    const std::optional<YearAdded> takenBack = ShiftYearlyData(n);
    const QDateTime date = parseEnteredDate(txtDateofLastFY->text());
    if (!date.isValid())
        return;
    QDateTime moved = ::mdlKDFMisc::FiscalYearEndAfter(date, n);
    // A year taken back ends where it ended before the add, unless the end
    // was typed since: a leap year's Feb 28 goes on to the month's last
    // day, Feb 28, which a plain move back would take to Feb 29.
    if (takenBack && takenBack->endAfter == date)
        moved = takenBack->endBefore;
    if (!mdlKDFMisc::IsValidDate(moved))
        return;
    // ShiftYearlyData has just appended an entry for a positive n, so last() exists. Both ends are
    // kept so that a removal can tell whether the date was typed over in between.
    if (n > 0) {
        yearsAdded.last().endBefore = date;
        yearsAdded.last().endAfter = moved;
    }
    q->m_company->datLastFY = moved;
    txtDateofLastFY->setText(vb::formatDate(moved, q->m_DateFormat));
    if (DataEntryWidgets::takeEdit(txtDateofLastFY)) {
        markDirty();
    }
}

// Adds or removes one year after the lock, a typed cell, the year range and the user's answer have
// been checked, in that order. No data move until all four allow it.
void ZRDDataEntry::Impl::addYearClicked(int direction)
{
    if (locked()) {
        warn(lockedText + (direction > 0 ? QStringLiteral("You must unlock data to add a new year.")
                                         : QStringLiteral("You must unlock data to remove a year.")));
        return;
    }
    hideTip();
    // A cell still being typed in must be taken first, because the move redraws the grid and would
    // overwrite its text.
    if (!takeTypedCell())
        return;
    const int y = int(vb::val(txtLastFY->text()));
    // The year field refuses years outside its range; a move that would
    // leave it is refused before any data moves.
    if (y + direction < MinLastFY || y + direction > MaxLastFY) {
        warn(QStringLiteral("The last fiscal year must lie between %1 and %2.").arg(MinLastFY).arg(MaxLastFY));
        return;
    }
    // An add names the oldest year shown, which drops out: with 2020 as the last year that is
    // 2011. A removal names the last year itself.
    const QString question = direction > 0
        ? text(404) + QLatin1Char(' ') + QString::number(y - 9) + QLatin1Char(' ') + text(405) + QLatin1Char('\r')
              + text(406)
        : text(407) + QLatin1Char(' ') + QString::number(y) + QLatin1Char(' ') + text(405) + QLatin1Char('\r')
              + text(406);
    if (ask(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::NoIcon) != QMessageBox::Yes)
        return;
    // The data and the date move before the year text changes, because lastFYChanged stores the
    // new year together with datLastFY as it stands then.
    ShiftLastFiscalYear(direction);
    txtLastFY->setText(QString::number(y + direction));
}

// Takes a year once the field is full, so that the first digits of a year are not judged as a
// year. It also follows text set by code.
void ZRDDataEntry::Impl::lastFYChanged()
{
    if (lastFYBusy)
        return;
    const QString t = txtLastFY->text();
    if (t.size() < txtLastFY->maxLength())
        return;
    const double y = vb::val(t);
    if (y < MinLastFY || y > MaxLastFY) {
        // Restoring the old text changes the field again; the flag keeps that change from running
        // this method a second time.
        lastFYBusy = true;
        DataEntryWidgets::restoreShownText(txtLastFY);
        lastFYBusy = false;
        warn(QStringLiteral("The last fiscal year must lie between %1 and %2.").arg(MinLastFY).arg(MaxLastFY));
        return;
    }
    const int year = int(y);
    hideTip();
    // The tag holds the last year taken, so setting the same year again does not mark the data as
    // changed.
    if (t != mdlDataEntry::fieldTag(txtLastFY)) {
        mdlDataEntry::setFieldTag(txtLastFY, t);
        markDirty();
    }
    // The last of ten labels carries the fiscal year itself: for 2020, label 0 reads 2011 and
    // label 9 reads 2020.
    for (int k = 0; k < lblYear.size(); ++k)
        lblYear[k]->setText(QString::number(year - 9 + k));
    // Add New Year has moved the rows and the date already; a year typed
    // only names the years anew.
    if (q->m_company)
        YearMove::StoreLastFY(*q->m_company, 0, year, q->m_company->datLastFY);
    // RefreshQuarterRows reads the fiscal year from this field, so captions on view must be
    // rebuilt.
    if (q->CurrentTab() == toQuarterly)
        RefreshQuarterRows();
}

// Checks and stores the fiscal-year end when its field is left, then makes the latest quarter
// agree with it. Without quarterly data the quarter date simply follows; with data the user is
// asked, and leaveLastQDate finishes the job.
void ZRDDataEntry::Impl::leaveFYDate()
{
    QLineEdit *field = txtDateofLastFY;
    if (!q->m_company)
        return;
    ZRDCompany &c = *q->m_company;
    const QString typed = field->text();
    const QDateTime date = parseEnteredDate(typed);
    // A refused date is replaced by the stored one in both text and tag, so the restored text does
    // not count as an edit. The yearly tab is brought forward before the field gets the focus.
    auto refuse = [&](const QString &message) {
        field->setText(vb::formatDate(c.datLastFY, q->m_DateFormat));
        mdlDataEntry::setFieldTag(field, field->text());
        warn(message);
        if (q->CurrentTab() != toYearly)
            q->setCurrentTab(toYearly);
        field->setFocus();
    };
    if (!date.isValid()) {
        refuse(QStringLiteral("\"%1\" is not a date. Type a date such as %2.")
                   .arg(typed, vb::formatDate(c.datLastFY, q->m_DateFormat)));
        return;
    }
    // A date out of the range the system keeps is refused, so that the
    // field never shows a date other than the one stored.
    if (!mdlKDFMisc::IsValidDate(date)) {
        refuse(QStringLiteral("\"%1\" is not a valid fiscal-year end. Type a date after Jan/01/1900 and "
                              "before Dec/01/2999.")
                   .arg(typed));
        return;
    }
    // The text is put in the standard format before it is compared with the tag, so the same date
    // typed another way is no change.
    field->setText(vb::formatDate(date, q->m_DateFormat));
    if (!DataEntryWidgets::takeEdit(field)) {
        q->PeriodDateInEdit = false; // not changed: nothing to take
        return;
    }
    markDirty();
    // A date typed names the years anew; it adds none.
    YearMove::StoreLastFY(c, 0, c.intLastFY, date);

    // With no quarterly figures to misplace, the latest quarter can take the fiscal-year end
    // without asking.
    if (!q->blnExistsQuarterlyData()) {
        txtLastQDate->setText(field->text());
        // Read back from the field rather than from the date above, because lastQDateChanged may
        // have moved the text to the end of its month.
        c.datLatestQData = parseEnteredDate(txtLastQDate->text());
        RefreshQuarterRows();
        ShowQuarterlyValues();
    } else {
        const QDateTime lastQ = parseEnteredDate(txtLastQDate->text());
        if (IsQuarterMonth(date, lastQ)) {
            QuarterRealignPending = false;
        } else {
            const QString question = text(615) + QStringLiteral("\r\n\r\n") + text(617) + QStringLiteral("\r\n")
                                     + text(618);
            // The new fiscal-year end is already stored at this point. OK sends the user to
            // correct the quarter date; Cancel returns to this field with the date kept.
            if (ask(question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Question)
                == QMessageBox::Ok) {
                // leaveLastQDate looks at this flag to realign the data date once a fitting
                // quarter has been entered.
                QuarterRealignPending = true;
                q->PeriodDateInEdit = false;
                q->setCurrentTab(toQuarterly);
                txtLastQDate->setFocus();
                // The quarter date as it stands before the correction is noted here, since
                // realignment needs both the old and the new one.
                PreviousQuarterDate = parseEnteredDate(txtLastQDate->text());
                return;
            }
            q->setCurrentTab(toYearly);
            field->setFocus();
        }
    }
    q->PeriodDateInEdit = false;
}

// ---------------------------------------------------------------------------
// Quarterly rows

void ZRDDataEntry::Impl::RefreshQuarterRows()
{
    const QDateTime fyEnd = parseEnteredDate(txtDateofLastFY->text());
    const QDateTime latest = parseEnteredDate(txtLastQDate->text());
    const int lastFY = int(vb::val(txtLastFY->text()));
    const QVector<QuarterRow> rows = quarterRows(fyEnd, lastFY, latest, lblQLabel.size());
    const bool isLocked = locked();
    for (int r = 0; r < rows.size(); ++r) {
        const QuarterRow &row = rows[r];
        // The lock colour wins over the fiscal-year shade, and white is left for unshaded rows.
        // Row 4's yellow is painted last and covers all of them.
        const qint32 color = isLocked ? q->m_ShadeColorLocked : row.shaded ? q->m_ShadeColorQuarter : White;
        for (QLineEdit *e : {txtRevenue[r], txtEPS[r], txtQOption[r], txtNetInc[r]})
            paintBack(e, color);
        if (r == 4)
            paintBack(lblQLabel[r], vb::color::Yellow);
        else
            lblQLabel[r]->setAutoFillBackground(false);
        lblQLabel[r]->setText(mdlDataEntry::QuarterRowCaption(row.quarter, row.fiscalYear, row.date, strings.get()));
        mdlDataEntry::setFieldTag(lblQLabel[r], vb::formatDate(row.date, QStringLiteral("Short Date")));
        // MakeRoomForQuarter and quarterLabelDoubleClicked work from these dates, so they are only
        // as current as the last refresh.
        rowDates[r] = row.date;
    }
    if (txtRevenue.size() > 4) {
        for (QLineEdit *e : {txtRevenue[4], txtEPS[4], txtQOption[4], txtNetInc[4]})
            paintBack(e, vb::color::Yellow);
    }
}

// Fills the quarterly cells from the stored series, starting at the offset that QuarterOffset
// gives for the latest quarter. Callers that change the quarter run RefreshQuarterRows first, so
// captions and values move together.
void ZRDDataEntry::Impl::ShowQuarterlyValues()
{
    if (!q->m_company)
        return;
    const ZRDCompany &c = *q->m_company;
    const std::optional<int> offset = QuarterOffset();
    const QString N = q->m_NumberFormat;
    const float F = float(factor());
    if (!offset) {
        // Without a latest quarter no row has an index: nothing can be
        // shown or typed.
        for (QVector<QLineEdit *> *col : {&txtRevenue, &txtEPS, &txtQOption, &txtNetInc}) {
            for (QLineEdit *e : std::as_const(*col)) {
                mdlDataEntry::setTextAndTag(e, QString());
                e->setEnabled(false);
            }
        }
        return;
    }
    mdlDataEntry::ShowArrayInRow(false, N, c.vntQSales, txtRevenue, false, F, *offset);
    mdlDataEntry::ShowArrayInRow(false, N, c.vntQEPS, txtEPS, true, 1.0f, *offset);
    mdlDataEntry::ShowArrayInRow(false, N, c.vntQNetInc, txtNetInc, true, F, *offset);
    if (q->TaxRateData)
        mdlDataEntry::ShowArrayInRow(false, N, c.vntQTaxRate, txtQOption, true, 1.0f, *offset);
    else
        mdlDataEntry::ShowArrayInRow(false, N, c.vntQPTI, txtQOption, true, F, *offset);
    // The cells have just been filled again, so the lock is put back on them.
    setLocked(locked());
    // The rows show the latest quarter as it now stands; the four-quarter
    // EPS follows a move of it.
    updateLast4QEPS(parseEnteredDate(txtLastQDate->text()));
}

void ZRDDataEntry::Impl::SetupQuarterlyScroll()
{
    // The window shows FittingQuarterRows rows; the bar reaches every row
    // beyond them.
    const int extra = q->m_VisibleQuarters - FittingQuarterRows;
    // When all rows fit, the bar is hidden and the rows go back to the top. quarterScrolled is
    // called directly because setValue(0) sends no signal if the value is 0 already.
    if (extra <= 0) {
        vscrQuarterly->hide();
        vscrQuarterly->setValue(0);
        quarterScrolled(0);
        return;
    }
    vscrQuarterly->setMinimum(0);
    // One row is one RowStep, so three rows beyond the window give a range of 3 * RowStep.
    vscrQuarterly->setMaximum(extra * RowStep);
    vscrQuarterly->setSingleStep(RowStep);
    vscrQuarterly->setPageStep(2 * RowStep);
    vscrQuarterly->setValue(0);
    vscrQuarterly->show();
}

void ZRDDataEntry::Impl::quarterScrolled(int value)
{
    hideTip();
    const int step = vscrQuarterly->singleStep();
    // The integer division rounds down to whole rows, so no row is cut at the top: with both steps
    // at 20, a value of 50 moves the frame up by 40. A step of 0 leaves it at the top.
    const int top = step > 0 ? (value / step) * RowStep : 0;
    fraQuarterRows->move(0, -top);
}

void ZRDDataEntry::Impl::ScrollQuarterIntoView(int row)
{
    // isHidden() is true only for a bar hidden on purpose; isVisible() would also be false while
    // the bar's tab is not on show.
    if (vscrQuarterly->isHidden())
        return;
    // The value counts rows scrolled out at the top, one step a row; the
    // row is brought just inside the window on the side it lies beyond.
    const int step = qMax(1, vscrQuarterly->singleStep());
    const int first = vscrQuarterly->value() / step;
    // In a window of 8 rows with row 0 on top, asking for row 10 scrolls to 10 - 8 + 1 = 3, which
    // shows rows 3 to 10. A row already in view leaves the bar alone.
    if (row < first)
        vscrQuarterly->setValue(row * step);
    else if (row > first + FittingQuarterRows - 1)
        vscrQuarterly->setValue((row - FittingQuarterRows + 1) * step);
}

// Moves the stored quarters by n and datLatestQData with them, so that each figure stays with its
// own quarter. A positive n makes room for later quarters. A quarterly series added to the company
// must be added here too, or its values would end up under the wrong dates.
void ZRDDataEntry::Impl::ShiftQuarterlyData(int n)
{
    if (!q->m_company || n == 0)
        return;
    ZRDCompany &c = *q->m_company;
    // All quarterly series move with the newest slot's date, shown or not.
    for (QVector<double> *a : {&c.vntQSales, &c.vntQEPS, &c.vntQTaxRate, &c.vntQPTI, &c.vntQNetInc,
                               &c.vntQDeprec, &c.vntQCSO, &c.vntQDiv})
        mdlDataEntry::ShiftArray(n, *a);
    mdlDataEntry::ShiftArray(n, c.vntQExDiv);
    c.datLatestQData = addQuarters(c.datLatestQData, n);
}

// Brings the four-quarter EPS in line with the given latest quarter. An invalid date or an
// unchanged figure leaves the record, the field and the changed mark as they are.
void ZRDDataEntry::Impl::updateLast4QEPS(const QDateTime &latest)
{
    if (!q->m_company)
        return;
    ZRDCompany &c = *q->m_company;
    if (!latest.isValid())
        return;
    const float figure = quarterEdits.figure(c.sngLatestQEPS, latest, c.datLatestQData, c.vntQEPS,
                                             float(vb::at(c.vntYEPS, 0)));
    if (figure == c.sngLatestQEPS)
        return;
    c.sngLatestQEPS = figure;
    txtLast4QEPS->setText(vb::formatSingle(c.sngLatestQEPS, q->m_NumberFormat));
    // Taking the edit brings the tag up to the text just set, so the field does not later count as
    // typed into.
    if (DataEntryWidgets::takeEdit(txtLast4QEPS)) {
        markDirty();
    }
}

// Checks whether the top row, moved on by n quarters, still has a stored slot, and shifts the data
// if it has none. Returns false only when the user declines. It relies on rowDates from before the
// move, so it must run before RefreshQuarterRows.
bool ZRDDataEntry::Impl::MakeRoomForQuarter(int n)
{
    if (!q->m_company || rowDates.isEmpty())
        return true;
    const ZRDCompany &c = *q->m_company;
    const QDateTime t = addQuarters(rowDates[0], n);
    // A negative result means the top row would pass the newest slot by that many quarters: -2
    // asks for a shift of 2.
    const int m = quarterDiff(t, c.datLatestQData);
    if (m >= 0)
        return true;
    // The month named depends on the size of the shift: a shift of one gives 34 quarters back, as
    // in addQuarterClicked, and a shift of two gives 33.
    const QString question = text(412) + QLatin1Char(' ')
                             + vb::formatDate(addQuarters(c.datLatestQData, -(35 + m)), QStringLiteral("MMM YYYY"))
                             + QLatin1Char(' ') + text(405) + QLatin1Char('\r') + text(406);
    if (ask(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Question) != QMessageBox::Yes)
        return false;
    // The quarterly data move as far as the rows do, so that every row
    // keeps a slot.
    ShiftQuarterlyData(-m);
    return true;
}

void ZRDDataEntry::Impl::addQuarterClicked()
{
    if (locked()) {
        warn(lockedText + QStringLiteral("You must unlock data to add a new quarter."));
        return;
    }
    if (!q->m_company)
        return;
    hideTip();
    // Typed text is taken while the rows still stand for their old quarters.
    if (!takeTypedCell())
        return;
    const ZRDCompany &c = *q->m_company;
    const QString question = text(412) + QLatin1Char(' ')
                             + vb::formatDate(addQuarters(c.datLatestQData, -34), QStringLiteral("MMM YYYY"))
                             + QLatin1Char(' ') + text(405) + QLatin1Char('\r') + text(406);
    if (ask(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Question) != QMessageBox::Yes)
        return;
    const QDateTime current = parseEnteredDate(txtLastQDate->text());
    if (!current.isValid())
        return;
    // The data and the latest quarter both go on by one quarter. The date field is set before the
    // refresh because the rows are built from its text.
    ShiftQuarterlyData(1);
    const QDateTime next = addQuarters(current, 1);
    txtLastQDate->setText(vb::formatDate(next, q->m_DateFormat));
    RefreshQuarterRows();
    ShowQuarterlyValues();
}

// Moves the latest quarter by one step either way. An empty field is only filled with the stored
// quarter end, and an incomplete date gets a beep, without a move in either case.
void ZRDDataEntry::Impl::spinQuarter(int direction)
{
    if (!q->m_company)
        return;
    hideTip();
    if (!takeTypedCell())
        return;
    if (txtLastQDate->text().isEmpty()) {
        readBack();
        txtLastQDate->setText(vb::formatDate(q->m_company->datLatestQEnding, q->m_DateFormat));
        return;
    }
    if (!isCompleteDate(txtLastQDate->text(), q->m_DateFormat)) {
        QApplication::beep();
        return;
    }
    // The date is brought to its month end before the quarters are counted, and stays so even if
    // the move is declined.
    const QDateTime date = lastDayOfMonth(parseEnteredDate(txtLastQDate->text()));
    txtLastQDate->setText(vb::formatDate(date, q->m_DateFormat));
    const QDateTime moved = addQuarters(date, direction);
    // Going back needs no new slot, so the question can come up only on a move forward.
    if (direction < 0 || MakeRoomForQuarter(1)) {
        txtLastQDate->setText(vb::formatDate(moved, q->m_DateFormat));
        RefreshQuarterRows();
        ShowQuarterlyValues();
    }
    // Noted whether or not the move took place, as the starting date for a later realignment.
    PreviousQuarterDate = parseEnteredDate(txtLastQDate->text());
}

// Makes the double-clicked row's quarter the latest one, asking first if the data must shift to
// hold the rows above it.
void ZRDDataEntry::Impl::quarterLabelDoubleClicked(int row)
{
    if (!q->m_company || row < 0 || row >= rowDates.size())
        return;
    hideTip();
    if (!takeTypedCell())
        return;
    // A copy is taken because RefreshQuarterRows overwrites rowDates before this method ends.
    const QDateTime date = rowDates[row];
    // Four later quarters are shown above the latest one. If the chosen quarter lies two before
    // the newest slot, n is 4 - 2 = 2; at four or more before it, n is 0 or less and no room is
    // needed.
    const int n = 4 - quarterDiff(date, q->m_company->datLatestQData);
    if (n <= 0 || MakeRoomForQuarter(n)) {
        txtLastQDate->setText(vb::formatDate(date, q->m_DateFormat));
        RefreshQuarterRows();
        ShowQuarterlyValues();
    }
    PreviousQuarterDate = parseEnteredDate(txtLastQDate->text());
}

void ZRDDataEntry::Impl::lastQDateChanged()
{
    if (lastQBusy)
        return;
    const QString t = txtLastQDate->text();
    // Half-typed text is left alone, so the field does not change under the user's hands before
    // the date is complete.
    if (!isCompleteDate(t, q->m_DateFormat))
        return;
    const QDateTime date = lastDayOfMonth(parseEnteredDate(t));
    const QString monthEnd = vb::formatDate(date, q->m_DateFormat);
    if (monthEnd != t) {
        // Setting the month end changes the text again; the flag stops that change from running
        // this method a second time.
        lastQBusy = true;
        txtLastQDate->setText(monthEnd);
        lastQBusy = false;
    }
    const QDateTime tagDate = parseEnteredDate(mdlDataEntry::fieldTag(txtLastQDate));
    // The tag holds the last date taken. A date no whole quarter away from it is not treated as a
    // change.
    if (!tagDate.isValid() || quarterDiff(tagDate, date) != 0) {
        markDirty();
        mdlDataEntry::setFieldTag(txtLastQDate, monthEnd);
    }
}

// Checks the latest quarter when its field is left, realigns the stored data if leaveFYDate asked
// for it, and redraws the rows. The two refusals return early with PeriodDateInEdit untouched and
// the focus back in the field.
void ZRDDataEntry::Impl::leaveLastQDate()
{
    if (!q->m_company)
        return;
    ZRDCompany &c = *q->m_company;
    const QDateTime typed = parseEnteredDate(txtLastQDate->text());
    if (!typed.isValid()) {
        // The typed text is kept for the message, because the field is overwritten before the
        // warning appears.
        const QString bad = txtLastQDate->text();
        readBack();
        txtLastQDate->setText(vb::formatDate(c.datLatestQEnding, q->m_DateFormat));
        warn(QStringLiteral("\"%1\" is not a date. Type the end of the latest quarter, such as %2.")
                 .arg(bad, vb::formatDate(c.datLatestQEnding, q->m_DateFormat)));
        if (q->CurrentTab() != toQuarterly)
            q->setCurrentTab(toQuarterly);
        txtLastQDate->setFocus();
        return;
    }
    if (isCompleteDate(txtLastQDate->text(), q->m_DateFormat)) {
        const QDateTime date = lastDayOfMonth(typed);
        txtLastQDate->setText(vb::formatDate(date, q->m_DateFormat));
        if (isCompleteDate(lblDatOfLastFY->text(), q->m_DateFormat)) {
            const QDateTime fyEnd = parseEnteredDate(lblDatOfLastFY->text());
            if (!IsQuarterMonth(fyEnd, date)) {
                const int m = fyEnd.date().month();
                // Counts months round the end of the year: for a fiscal year ending in November,
                // month(3) is (11 - 1 + 3) % 12 + 1 = 2, February.
                auto month = [&](int add) { return MonthName((m - 1 + add) % 12 + 1); };
                const QString message = text(615) + QStringLiteral("\r\n\r\n") + text(616) + QStringLiteral("\r\n\r\n\t")
                                        + month(0) + QStringLiteral("\r\n\t") + month(3) + QStringLiteral(",\r\n\t")
                                        + month(6) + QStringLiteral(",\r\n\t") + month(9) + QLatin1Char('.');
                ask(message, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning);
                if (q->CurrentTab() != toQuarterly)
                    q->setCurrentTab(toQuarterly);
                txtLastQDate->setFocus();
                return;
            }
            // Reached only with a quarter that fits the fiscal year, so a refused date leaves the
            // realignment pending for the next try.
            if (QuarterRealignPending) {
                readBack();
                c.datLatestQData = realignQuarterDataDate(c.datLatestQEnding, PreviousQuarterDate, c.datLatestQData);
                QuarterRealignPending = false;
            }
        }
    }
    // Read again, since the text may have been moved to its month end above. The room needed is
    // counted after the realignment, which can change datLatestQData.
    const QDateTime date = parseEnteredDate(txtLastQDate->text());
    const int n = 4 - quarterDiff(date, c.datLatestQData);
    if (n > 0)
        MakeRoomForQuarter(n);
    RefreshQuarterRows();
    ShowQuarterlyValues();
    q->PeriodDateInEdit = false;
}
