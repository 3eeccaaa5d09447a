// Loading a company into the fields and reading it back.

#include "ZRDDataEntryImpl.h"
#include "DataEntryWidgets.h"

#include "DataEntryRules.h"
#include "ZRDCloneCompany.h"
#include "ZRDClock.h"
#include "mdlDataEntry.h"
#include "mdlKDFMisc.h"
#include "VB.h"
#include "zrdCompute.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace DataEntryRules;

zrdValue *ZRDDataEntry::Impl::valueObject()
{
    if (!value)
        value = std::make_unique<zrdValue>(std::make_shared<zrdCompute>());
    return value.get();
}

ZRDCompanyPtr ZRDDataEntry::objCompany()
{
    if (!m_company)
        return nullptr;
    d->readBack();
    return m_company;
}

void ZRDDataEntry::setObjCompany(const ZRDCompanyPtr &company)
{
    ZRDCompanyPtr copy = company ? ZRDCloneCompany().CloneZRDCompany(company) : std::make_shared<ZRDCompany>();
    if (!copy)
        return;
    d->load(copy);
}

QString ZRDDataEntry::Impl::priceText(double v) const
{
    return mdlDataEntry::FieldValueText(v, q->m_PriceFormat, false);
}

void ZRDDataEntry::Impl::load(const ZRDCompanyPtr &copy)
{
    const QDateTime today(ZRDClock::today(), QTime(0, 0));
    const QDateTime lastYearEnd(QDate(ZRDClock::today().year() - 1, 12, 31), QTime(0, 0));

    // Every field starts empty, so nothing of the previous company stays.
    q->m_company = copy;
    ZRDCompany &c = *copy;
    padCompanyArrays(c);
    if (!c.vntOption)
        c.vntOption = std::make_shared<ZRDOption>();
    q->Clear();
    hideTip();
    QuarterRealignPending = false;
    q->PeriodDateInEdit = false;
    quarterEdits.clear();
    yearsAdded.clear();

    SetUnitFactor();
    mdlDataEntry::FillDerivedValues(copy, valueObject());

    const QString N = q->m_NumberFormat;
    const double U = factor();
    auto show = [&](QLineEdit *e, double v, bool negatives) {
        mdlDataEntry::setTextAndTag(e, mdlDataEntry::FieldValueText(v, N, negatives));
    };
    show(txtPrefDiv, double(c.sngPrefDiv) * U, true);
    mdlDataEntry::setTextAndTag(txtTaxRate, mdlDataEntry::FieldValueText(c.sngTaxRate, q->m_PercentFormat, true));
    show(txtCommDiv, c.sngCurDiv, false);

    // Shown with line feeds: a visit of the notes is then no edit, and the
    // stored line ends stay.
    DataEntryWidgets::setShownText(txtNotes, DataEntryWidgets::shownLines(c.strNotes));
    mdlDataEntry::setTextAndTag(txtVLSafety, c.strVLSafety);
    mdlDataEntry::setTextAndTag(txtVLTimelines, c.strVLTimeliness);
    mdlDataEntry::setTextAndTag(txtTel, c.strPhoneNumber);
    mdlDataEntry::setTextAndTag(txtContactPerson, c.strContactName);
    mdlDataEntry::setTextAndTag(txtInternet, c.strURLAddress);
    mdlDataEntry::setTextAndTag(txtCountry, c.strCountry);
    mdlDataEntry::setTextAndTag(txtZip, c.strPostalCode);
    mdlDataEntry::setTextAndTag(txtState, c.strProvState);
    mdlDataEntry::setTextAndTag(txtCity, c.strCity);
    mdlDataEntry::setTextAndTag(txtAddress2, c.strAddress2);
    mdlDataEntry::setTextAndTag(txtAddress1, c.strAddress1);

    // The latest quarter. A newest-slot date that is no date would leave
    // every quarterly row without an index: both dates get usable values.
    if (!mdlKDFMisc::IsValidDate(c.datLatestQData)) {
        c.datLatestQEnding = lastYearEnd;
        c.datLatestQData = addQuarters(c.datLatestQEnding, 4);
    } else if (!mdlKDFMisc::IsValidDate(c.datLatestQEnding)) {
        c.datLatestQEnding = lastDayOfMonth(addQuarters(c.datLatestQData, -4));
    }
    txtLastQDate->setText(vb::formatDate(c.datLatestQEnding, q->m_DateFormat));
    quarterEdits.clear(c.datLatestQEnding, c.sngLatestQEPS);

    if (!mdlKDFMisc::IsValidDate(c.datLastFY))
        c.datLastFY = lastYearEnd;
    if (c.intLastFY == 0)
        c.intLastFY = c.datLastFY.date().year();
    mdlDataEntry::setTextAndTag(txtDateofLastFY, vb::formatDate(c.datLastFY, q->m_DateFormat));
    txtLastFY->setText(QString::number(c.intLastFY));

    for (auto [combo, textValue] : {std::pair{cmbExchange, c.strExchange}, std::pair{cmbIndustry, c.strIndustry},
                                    std::pair{cmbSource, c.strDataSource}}) {
        const QSignalBlocker block(combo);
        combo->setEditText(textValue);
        if (combo->lineEdit())
            combo->lineEdit()->setCursorPosition(0); // a long name shows its start
        mdlDataEntry::setFieldTag(combo, textValue);
    }
    const QString lead = c.vntJAnalysis ? QString::number(c.vntJAnalysis->intLeadPeriod) : QString();
    cmbReportingPeriod->setEditText(lead);
    mdlDataEntry::setFieldTag(cmbReportingPeriod, lead);

    show(txtDilutedShares, double(c.sngACS) * U, true);
    show(txtCommonShares, double(c.sngCSO) * U, true);
    show(txtPreferredShares, double(c.sngPrefStock) * U, true);
    show(txtInstitutional, c.sngInstHoldings, true);
    show(txtInsiderHolding, mdlDataEntry::PercentShown(c.sngInsideOwnership), true);
    show(txtTotalDebt, double(c.sngTotalDebt) * U, true);
    show(txtTotalCap, double(c.sngTotalCap) * U, true);
    show(txtLast4QEPS, c.sngLatestQEPS, true);
    show(txtEPSProj, c.sngEPSNextYearEst, true);

    if (!mdlKDFMisc::IsValidDate(c.datDataUpdated))
        c.datDataUpdated = ZRDClock::now();
    if (!mdlKDFMisc::IsValidDate(c.datLastStudied))
        c.datLastStudied = ZRDClock::now();
    mdlDataEntry::setTextAndTag(txtPriceUpdate, vb::formatDate(c.datDataUpdated, q->m_DateFormat));
    mdlDataEntry::setTextAndTag(txtLastUpdate, vb::formatDate(c.datLastStudied, q->m_DateFormat));
    mdlDataEntry::setTextAndTag(txtDateOfSource, c.datDataCreated.isValid() && !vb::isZeroDate(c.datDataCreated)
                                                     ? vb::formatDate(c.datDataCreated, q->m_DateFormat)
                                                     : QString());
    dateChanged.clear();

    // Prices always load in decimal form.
    mdlDataEntry::setTextAndTag(txt52WLow, priceText(c.sngLowPrice52W));
    mdlDataEntry::setTextAndTag(txt52WHigh, priceText(c.sngHighPrice52W));
    mdlDataEntry::setTextAndTag(txtCurrentPrice, priceText(c.sngCurPrice));
    if (q->m_FractionDisplay) {
        // A second company shown while fractions are on also starts in
        // decimals; the option follows what is shown.
        q->m_FractionDisplay = false;
        optDisplay[0]->setChecked(true);
    }
    mdlDataEntry::setTextAndTag(txtName, c.strName);
    // Shown whole, so that a longer stored symbol is not cut by a look.
    txtSymbol->setMaxLength(std::max(DataEntryRules::SymbolLength, int(c.strSymbol.size())));
    mdlDataEntry::setTextAndTag(txtSymbol, c.strSymbol);

    showYearlyColumns();

    const QString symbol = c.vntOption->strCurSymbol.isEmpty() ? QStringLiteral("$") : c.vntOption->strCurSymbol;
    txtCurSymbol->setText(symbol);
    mdlDataEntry::setFieldTag(txtCurSymbol, symbol);
    ShowCurrencyUnit();
    ShowEquityColumn(!c.vntOption->blnBookVal);
    ShowPreTaxColumn(c.vntOption->blnTaxRate);

    RefreshQuarterRows();
    ShowQuarterlyValues();

    chkLockInfo->setChecked(c.vntOption->blnLockBasicInfo);
    lockClicked();

    snapToWorkingSize();
    // As the year and quarter fields are filled, the control counts as
    // changed; the host clears the flag after the load.
    q->m_blnDirty = true;
}

void ZRDDataEntry::Impl::readBack()
{
    ZRDCompany &c = *q->m_company;
    if (!q->CommEquityData)
        deriveCommonEquity(c.vntYComEquity, c.vntYShareOust, c.vntYBookVal);
    if (q->TaxRateData) {
        derivePreTaxIncome(c.vntYPTI, c.vntYTaxRate, c.vntYNetInc);
        derivePreTaxIncome(c.vntQPTI, c.vntQTaxRate, c.vntQNetInc);
    } else {
        deriveTaxRate(c.vntYTaxRate, c.vntYPTI, c.vntYNetInc);
        deriveTaxRate(c.vntQTaxRate, c.vntQPTI, c.vntQNetInc);
    }
    const QDateTime latest = parseEnteredDate(txtLastQDate->text());
    if (latest.isValid())
        c.datLatestQEnding = latest;
    // The latest four as they stand now, should the latest quarter have
    // moved since one of them was typed.
    quarterEdits.store(c);
    mdlDataEntry::FillDerivedValues(q->m_company, valueObject());
    if (c.vntJAnalysis) {
        const double lead = vb::val(cmbReportingPeriod->currentText());
        c.vntJAnalysis->intLeadPeriod = std::isfinite(lead) && std::fabs(lead) < 1e9 ? int(lead) : 0;
    }
    if (!c.vntOption)
        c.vntOption = std::make_shared<ZRDOption>();
    c.vntOption->strCurSymbol = txtCurSymbol->text();
    c.vntOption->blnBookVal = !q->CommEquityData;
    c.vntOption->blnTaxRate = q->TaxRateData;
    c.vntOption->blnLockBasicInfo = chkLockInfo->checkState() == Qt::Checked;
}
