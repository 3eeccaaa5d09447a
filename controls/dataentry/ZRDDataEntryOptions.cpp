// The options tab: unit, the two switchable columns, price display,
// currency symbol, shading colours and the data lock.

#include "ZRDDataEntryImpl.h"
#include "DataEntryWidgets.h"
#include "DialogLook.h"

#include "DataEntryRules.h"
#include "mdlDataEntry.h"
#include "VB.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cmath>

using namespace DataEntryRules;

namespace {


} // namespace

// The result is 10 to the power (6 - unit), the multiplier from a stored figure to a shown one.
// Unit 3 gives 1000, unit 6 gives 1 and unit 9 gives 0.001, so a stored 2.5 shows as 2500 under
// unit 3. A missing company or option record, or a unit of 0, counts as unit 6.
double ZRDDataEntry::Impl::factor() const
{
    const int unit = q->m_company && q->m_company->vntOption ? q->m_company->vntOption->intUnit : 6;
    return std::pow(10.0, 6 - (unit == 0 ? 6 : unit));
}

void ZRDDataEntry::Impl::SetUnitFactor()
{
    if (!q->m_company || !q->m_company->vntOption)
        return;
    // A unit of 0 is written back as 6, because ShowUnitCaptions has no text for 0 and
    // optCurrencyClicked compares against the stored number.
    if (q->m_company->vntOption->intUnit == 0)
        q->m_company->vntOption->intUnit = 6;
    q->UnitFactor = unitFactor(q->m_company->vntOption->intUnit);
}

void ZRDDataEntry::Impl::ShowCurrencyUnit()
{
    const int unit = q->m_company && q->m_company->vntOption ? q->m_company->vntOption->intUnit : 6;
    // Unit 3 maps to button 0 and unit 9 to button 2; everything else, 0 included, falls to button
    // 1. optCurrencyClicked holds the reverse mapping, so the two must change together.
    QRadioButton *option = optCurrency[unit == 3 ? 0 : unit == 9 ? 2 : 1];
    if (!option->isChecked())
        option->setChecked(true);
    ShowUnitCaptions();
}

void ZRDDataEntry::Impl::ShowUnitCaptions()
{
    const int unit = q->m_company && q->m_company->vntOption ? q->m_company->vntOption->intUnit : 6;
    const QString unitText = unit == 3 ? text(408) : unit == 6 ? text(409) : unit == 9 ? text(410) : QString();
    for (QLabel *l : std::as_const(lblUnit)) {
        if (l)
            l->setText(mdlDataEntry::ReplaceCaptionTail(l->text(), q->UnitText, unitText));
    }
    // The old unit text is replaced only after the loop, since each label's caption tail is
    // swapped from the old text to the new one. The captions set below already use the new text.
    q->UnitText = unitText;
    // A tax rate carries no unit, so its caption is left alone while that column is shown.
    if (!q->TaxRateData) {
        lblQOption->setText(text(403) + unitText);
        lblYOption->setText(lblQOption->text());
    }
    if (q->CommEquityData)
        lblYOption2->setText(text(401) + unitText);
}

// Everything is redrawn from the stored figures, not from the text on screen, so switching units
// back and forth adds no rounding. Yearly EPS, dividends and prices are left out because they are
// shown with a factor of 1 under every unit.
void ZRDDataEntry::Impl::ShowUnitFields()
{
    if (!q->m_company)
        return;
    const ZRDCompany &c = *q->m_company;
    const QString N = q->m_NumberFormat;
    const double U = factor();
    const float F = float(U);
    auto show = [&](QLineEdit *e, double v) { mdlDataEntry::setTextAndTag(e, mdlDataEntry::FieldValueText(v, N, true)); };
    show(txtPrefDiv, c.sngPrefDiv * U);
    show(txtDilutedShares, c.sngACS * U);
    show(txtCommonShares, c.sngCSO * U);
    show(txtPreferredShares, c.sngPrefStock * U);
    show(txtTotalDebt, c.sngTotalDebt * U);
    show(txtTotalCap, c.sngTotalCap * U);
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYSales, txtSales, false, F, 0);
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYNetInc, txtYNetInc, true, F, 0);
    mdlDataEntry::ShowArrayInRow(true, N, c.vntYShareOust, txtCSO, true, F, 0);
    // The switchable yearly columns need redrawing only while they hold amounts; book value and
    // tax rate are drawn unscaled and read the same in each unit.
    if (q->CommEquityData)
        mdlDataEntry::ShowArrayInRow(true, N, c.vntYComEquity, txtYOption2, true, F, 0);
    if (!q->TaxRateData)
        mdlDataEntry::ShowArrayInRow(true, N, c.vntYPTI, txtYOption, true, F, 0);
    ShowQuarterlyValues();
    ShowUnitCaptions();
}

// Switches the second optional yearly column between common equity and book value. The share
// column, its unit label and the yearly scroll bar are visible only with book value. The cells'
// field ids are not touched here: optCommEqClicked and ShowPreTaxColumn set them, so another
// caller must see to them as well.
void ZRDDataEntry::Impl::ShowEquityColumn(bool commonEquity)
{
    if (!q->m_company)
        return;
    ZRDCompany &c = *q->m_company;
    q->CommEquityData = commonEquity;
    lblYOption2->setText(commonEquity ? text(401) + q->UnitText : text(400));
    for (QLineEdit *e : std::as_const(txtCSO))
        e->setVisible(!commonEquity);
    lblUnit[4]->setVisible(!commonEquity);
    hscrYearly->setVisible(!commonEquity);
    // The bar has just been hidden, so a grid left scrolled sideways could not be moved back by
    // the user.
    if (commonEquity)
        hscrYearly->setValue(0);
    if (!commonEquity)
        deriveCommonEquity(c.vntYComEquity, c.vntYShareOust, c.vntYBookVal);
    // CommEquityData already holds the new state here. If checking the button runs
    // optCommEqClicked, that handler finds nothing to switch and returns.
    QRadioButton *option = optCommEq[commonEquity ? 0 : 1];
    if (!option->isChecked())
        option->setChecked(true);
    if (commonEquity)
        mdlDataEntry::ShowArrayInRow(true, q->m_NumberFormat, c.vntYComEquity, txtYOption2, true, float(factor()), 0);
    else
        mdlDataEntry::ShowArrayInRow(true, q->m_NumberFormat, c.vntYBookVal, txtYOption2, true, 1.0f, 0);
}

void ZRDDataEntry::Impl::ShowPreTaxColumn(bool taxRate)
{
    if (!q->m_company)
        return;
    ZRDCompany &c = *q->m_company;
    q->TaxRateData = taxRate;
    lblQOption->setText(taxRate ? text(402) : text(403) + q->UnitText);
    lblYOption->setText(lblQOption->text());
    lblQOptionVal->setVisible(!taxRate);
    // The yearly grid's columns stand too close for a symbol between them:
    // one there read as a stray "$" beside the first revenue cell, and the
    // grid's other money columns carry none.
    lblYOptionVal->setVisible(false);
    // The derive calls run for the yearly and the quarterly arrays alike, and before any cell is
    // drawn, so both grids switch together on matching figures.
    if (taxRate) {
        derivePreTaxIncome(c.vntYPTI, c.vntYTaxRate, c.vntYNetInc);
        derivePreTaxIncome(c.vntQPTI, c.vntQTaxRate, c.vntQNetInc);
    } else {
        deriveTaxRate(c.vntYTaxRate, c.vntYPTI, c.vntYNetInc);
        deriveTaxRate(c.vntQTaxRate, c.vntQPTI, c.vntQNetInc);
    }
    QRadioButton *option = optPTI[taxRate ? 1 : 0];
    if (!option->isChecked())
        option->setChecked(true);
    // With no latest quarter the rows are drawn from offset 0 here, whereas ShowQuarterlyValues
    // empties and disables them in that case.
    const int offset = QuarterOffset().value_or(0);
    if (taxRate) {
        mdlDataEntry::ShowArrayInRow(true, q->m_NumberFormat, c.vntYTaxRate, txtYOption, true, 1.0f, 0);
        mdlDataEntry::ShowArrayInRow(false, q->m_NumberFormat, c.vntQTaxRate, txtQOption, true, 1.0f, offset);
    } else {
        mdlDataEntry::ShowArrayInRow(true, q->m_NumberFormat, c.vntYPTI, txtYOption, true, float(factor()), 0);
        mdlDataEntry::ShowArrayInRow(false, q->m_NumberFormat, c.vntQPTI, txtQOption, true, float(factor()), offset);
    }
    // The cells' field ids follow what the column holds.
    for (QLineEdit *e : std::as_const(txtYOption))
        fields[e].id = taxRate ? doYTaxRate : doYPTI;
    for (QLineEdit *e : std::as_const(txtQOption))
        fields[e].id = taxRate ? doQTaxRate : doQPTI;
    for (QLineEdit *e : std::as_const(txtYOption2))
        fields[e].id = q->CommEquityData ? doYCommEq : doYBookVal;
    setLocked(locked()); // cells shown again keep the lock
}

void ZRDDataEntry::Impl::ShowCurrencySymbol()
{
    QString symbol = txtCurSymbol->text();
    if (symbol.isEmpty()) {
        // With no symbol typed, the system's is cut from a formatted zero: the text before the
        // first 0. "$0.00" gives "$", while "0,00 €" starts with the 0 and gives an empty symbol,
        // as does a locale whose digits are not ASCII.
        const QString money = QLocale::system().toCurrencyString(0.0);
        const int zero = money.indexOf(QLatin1Char('0'));
        symbol = zero > 0 ? money.left(zero).trimmed() : QString();
    }
    for (QLabel *l : std::as_const(lblCurrency))
        l->setText(symbol);
    for (QLabel *l : std::as_const(lblQValue))
        l->setText(symbol);
    lblQOptionVal->setText(symbol);
    lblYOptionVal->setText(symbol);
}

void ZRDDataEntry::Impl::optCurrencyClicked(int i)
{
    hideTip();
    if (!q->m_company || !q->m_company->vntOption)
        return;
    // Buttons 0, 1 and 2 stand for units 3, 6 and 9.
    const int unit = 3 * (i + 1);
    if (unit == q->m_company->vntOption->intUnit)
        return;
    // The unit must be stored first, because SetUnitFactor and factor(), which the redraw relies
    // on, both read it from the option record. The stored figures themselves do not change.
    q->m_company->vntOption->intUnit = unit;
    SetUnitFactor();
    ShowUnitFields();
    markDirty();
}

void ZRDDataEntry::Impl::optPTIClicked(int i)
{
    hideTip();
    const bool taxRate = i == 1;
    // Choosing the column already shown must not mark the data as changed.
    if (taxRate == q->TaxRateData || !q->m_company)
        return;
    ShowPreTaxColumn(taxRate);
    markDirty();
}

void ZRDDataEntry::Impl::optCommEqClicked(int i)
{
    hideTip();
    const bool commonEquity = i == 0;
    if (commonEquity == q->CommEquityData || !q->m_company)
        return;
    ShowEquityColumn(commonEquity);
    for (QLineEdit *e : std::as_const(txtYOption2))
        fields[e].id = commonEquity ? doYCommEq : doYBookVal;
    setLocked(locked());
    markDirty();
}

void ZRDDataEntry::Impl::cmdColorClicked(int i)
{
    hideTip();
    const qint32 current = i == 0 ? q->m_ShadeColorLocked : i == 1 ? q->m_ShadeColorQuarter : q->m_ShadeColorYear;
    const QColor chosen = QColorDialog::getColor(vb::colorFromLong(current), q);
    // A cancelled dialog returns an invalid colour, and the old shade stays.
    if (!chosen.isValid())
        return;
    const qint32 bgr = vb::colorToLong(chosen);
    if (i == 0)
        q->setShadeColorLocked(bgr);
    else if (i == 1)
        q->setShadeColorQuarter(bgr);
    else
        q->setShadeColorYear(bgr);
}

// Accepts null, so callers can pass lblLabel.value() for a label that may be absent. Text fields
// paint their Base colour and labels their Window colour, so both roles are set and compared.
void ZRDDataEntry::Impl::paintBack(QWidget *w, qint32 bgr)
{
    if (!w)
        return;
    const bool label = qobject_cast<QLabel *>(w) != nullptr;
    // A label paints no background of its own unless it is told to fill it.
    if (label)
        w->setAutoFillBackground(true);
    // Loading and locking paint every field; each palette change costs its
    // events, so a field changes only when its colour does. An unshaded
    // field shows the control's white and needs no palette of its own.
    if (!label && bgr == ZRDDataEntry::White) {
        // Assigning a default palette also clears WA_SetPalette, so the next white request for
        // this field costs nothing.
        if (w->testAttribute(Qt::WA_SetPalette))
            w->setPalette(QPalette());
        return;
    }
    // The shade is the enabled look: a disabled field (a quarter row with
    // no stored quarter) greys as every disabled box does.
    const QColor c = vb::colorFromLong(bgr);
    if (w->testAttribute(Qt::WA_SetPalette) && w->palette().color(QPalette::Active, QPalette::Base) == c
        && w->palette().color(QPalette::Active, QPalette::Window) == c)
        return;
    QPalette pal = w->palette();
    mdlDialogLook::SetEnabledColour(pal, QPalette::Base, c);
    mdlDialogLook::SetEnabledColour(pal, QPalette::Window, c);
    w->setPalette(pal);
}

// Changes only whether fields accept typing; the colours are ApplyLockShade's work. Read-only
// rather than disabled keeps the text selectable.
void ZRDDataEntry::Impl::setLocked(bool lockedState)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (auto *e = qobject_cast<QLineEdit *>(it.key()))
            e->setReadOnly(lockedState);
        else if (auto *t = qobject_cast<QPlainTextEdit *>(it.key()))
            t->setReadOnly(lockedState);
    }
    // A combo box's list is kept shut while locked (see the event filter).
    for (QComboBox *c : {cmbExchange, cmbIndustry, cmbSource, cmbReportingPeriod}) {
        // Only an editable combo box has a line edit; for the others lineEdit() is null.
        if (c->lineEdit())
            c->lineEdit()->setReadOnly(lockedState);
    }
    txtCurSymbol->setReadOnly(lockedState);
}

void ZRDDataEntry::Impl::ApplyLockShade()
{
    const qint32 c = locked() ? q->m_ShadeColorLocked : White;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QWidget *w = qobject_cast<QWidget *>(it.key());
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
            // The line edit inside a combo box is skipped, since the box itself is painted.
            if (qobject_cast<QLineEdit *>(w) && qobject_cast<QComboBox *>(w->parentWidget()))
                continue;
            paintBack(w, c);
        }
    }
    // Row 4 stays yellow whether locked or not, so it is painted again after the loop above has
    // covered it.
    if (txtRevenue.size() > 4) {
        for (QLineEdit *e : {txtRevenue[4], txtEPS[4], txtQOption[4], txtNetInc[4]})
            paintBack(e, vb::color::Yellow);
    }
    // The quarterly rows keep their fiscal-year shading while unlocked.
    if (q->m_company)
        RefreshQuarterRows();
}

// Must run after ApplyLockShade, which paints every field in one colour and would wipe these
// cells. Platform 1 shades rows 5 to 9 in four columns; otherwise sales and EPS have row sets of
// their own.
void ZRDDataEntry::Impl::paintYearShade()
{
    const qint32 color = q->m_ShadeColorYear;
    if (q->m_Platform == 1) {
        for (int r = 5; r <= 9; ++r) {
            for (QVector<QLineEdit *> *col : {&txtSales, &txtYEPS, &txtHigh, &txtLow})
                paintBack((*col)[r], color);
        }
    } else {
        for (int r : {3, 4, 8, 9})
            paintBack(txtSales[r], color);
        for (int r = 3; r <= 9; ++r)
            paintBack(txtYEPS[r], color);
        for (int r = 5; r <= 9; ++r) {
            paintBack(txtHigh[r], color);
            paintBack(txtLow[r], color);
        }
    }
    paintBack(lblLabel.value(16), color);
    paintBack(txtLast4QEPS, color);
    paintBack(lblLabel.value(24), color);
}

void ZRDDataEntry::Impl::lockClicked()
{
    hideTip();
    // The read-only state comes first, then the general shade, then the year shade on top of it.
    setLocked(locked());
    ApplyLockShade();
    paintYearShade();
    if (!locked()) {
        paintBack(lblLabel.value(27), q->m_ShadeColorQuarter);
        tabSwitch();
    } else if (q->CurrentTab() == toQuarterly) {
        RefreshQuarterRows();
    }
    markDirty();
}

void ZRDDataEntry::Impl::convertPriceFields(bool toFraction)
{
    QVector<QLineEdit *> prices = {txtCurrentPrice, txt52WHigh, txt52WLow};
    prices += txtHigh;
    prices += txtLow;
    for (QLineEdit *e : std::as_const(prices)) {
        // The Tag follows the display form, so that a field shown again in
        // the other form does not count as typed into.
        const bool same = !DataEntryWidgets::isEdited(e);
        // The edited state is taken before this call because the conversion rewrites the text it
        // depends on. The first argument is false for fractions, hence the negation.
        mdlDataEntry::ConvertFractionField(!toFraction, e, same);
    }
}
