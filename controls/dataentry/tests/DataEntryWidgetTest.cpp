// The data-entry control driven as a user drives it: a company is loaded,
// fields are typed into and left, years and quarters are added, the data
// are locked, and the company handed back is checked.

#include "TestApplication.h"
#include "DataEntryWidgets.h"
#include "ZRDDataEntry.h"
#include "ZRDDataEntryImpl.h"

#include "DataEntryLocalizer.h"
#include "ZRDClock.h"
#include "ZRDFactory.h"
#include "QtPrinters.h"
#include "TestDates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

class ZRDDataEntryTestAccess
{
public:
    using Impl = ZRDDataEntry::Impl;
    static Impl &d(ZRDDataEntry &w) { return *w.d; }
    static int &currentField(ZRDDataEntry &w) { return w.CurrentField; }
};

namespace {

// A company with a little of everything, in millions.
ZRDCompanyPtr sampleCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Sample Tool Works");
    c->strSymbol = QStringLiteral("STW");
    c->strExchange = QStringLiteral("NYSE");
    c->sngCurPrice = 12.375f;
    c->sngHighPrice52W = 15.0f;
    c->sngLowPrice52W = 9.5f;
    c->sngCSO = 40.0f;
    c->sngACS = 44.0f;
    c->sngInsideOwnership = 0.125f;
    c->intLastFY = 2006;
    c->datLastFY = day(2006, 12, 31);
    c->datLatestQEnding = day(2007, 9, 30);
    c->datLatestQData = day(2008, 9, 30);
    c->vntOption->intUnit = 6;
    c->vntOption->blnTaxRate = false;
    c->vntOption->blnBookVal = false;
    for (int i = 0; i < 10; ++i) {
        c->vntYSales[i] = 100.0 + 10 * (9 - i);
        c->vntYNetInc[i] = 6.5 + i;
        c->vntYEPS[i] = 1.0 + 0.1 * i;
        c->vntYHigh[i] = 20.0 + i;
        c->vntYLow[i] = 10.0 + i;
        c->vntYShareOust[i] = 40.0;
        c->vntYBookVal[i] = 2.5;
        c->vntYLongTDebt[i] = 1000 + i;
    }
    c->vntYSales[0] = 1.5; // shown as 0.00 in billions
    c->vntQSales[4] = 30.0;
    c->vntQEPS[4] = 0.25;
    c->vntQEPS[5] = 0.25;
    c->vntQEPS[6] = 0.25;
    c->vntQEPS[7] = 0.25;
    return c;
}

} // namespace

// What the widget asked the user, and the answer every question gets.
struct DataEntryWidgetPrompt
{
    QStringList texts;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};

class DataEntryWidget : public ::testing::Test
{
protected:
    DataEntryWidget() : guard(QDate(2024, 3, 15))
    {
        dataEntryTestApp();
        w = std::make_unique<ZRDDataEntry>();
        w->setPromptFunction([this](const QString &text, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton, QMessageBox::Icon) {
            prompt.texts.append(text);
            return prompt.answer;
        });
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    ZRDDataEntryTestAccess::Impl &d() { return ZRDDataEntryTestAccess::d(*w); }

    void load(const ZRDCompanyPtr &c)
    {
        w->setObjCompany(c);
        w->setBlnDirty(false);
    }

    // Types text into a field as the user does (the old text selected
    // first) and leaves the field for another one.
    void type(QWidget *field, const QString &text, QWidget *next = nullptr)
    {
        field->setFocus(Qt::MouseFocusReason);
        if (auto *e = qobject_cast<QLineEdit *>(field))
            e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        leave(field, next);
    }

    void leave(QWidget *field, QWidget *next = nullptr)
    {
        if (!next)
            next = field == d().txtName ? static_cast<QWidget *>(d().txtSymbol) : d().txtName;
        if (!next->isVisible())
            next = d().cmdHelp;
        next->setFocus(Qt::MouseFocusReason);
        // A refused entry is told once the focus change has settled.
        QCoreApplication::processEvents();
    }

    ZRDFixedClock guard;
    std::unique_ptr<ZRDDataEntry> w;
    DataEntryWidgetPrompt prompt;
};

TEST_F(DataEntryWidget, LoadShowsTheCompanyInItsUnitsAndFormats)
{
    auto c = sampleCompany();
    c->vntOption->intUnit = 3;
    load(c);
    EXPECT_EQ(d().txtName->text(), "Sample Tool Works");
    EXPECT_EQ(d().cmbExchange->currentText(), "NYSE");
    EXPECT_EQ(d().txtCurrentPrice->text(), "12.375");
    EXPECT_EQ(d().txtInsiderHolding->text(), "12.50");
    EXPECT_EQ(d().txtCommonShares->text(), "40000.00"); // 40 million in thousands
    EXPECT_TRUE(d().optCurrency[0]->isChecked());
    EXPECT_EQ(d().txtSales[9]->text(), "1500.00");      // element 0 at the bottom row
    EXPECT_EQ(d().txtSales[0]->text(), "100000.00");    // element 9 at the top row
    EXPECT_EQ(d().txtLastFY->text(), "2006");
    EXPECT_EQ(d().lblYear[0]->text(), "1997");
    EXPECT_EQ(d().txtDateofLastFY->text(), "Dec/31/2006");
    EXPECT_EQ(d().txtLastQDate->text(), "Sep/30/2007");
    // Row 4 is the latest quarter, index 4 of the arrays.
    EXPECT_EQ(d().txtRevenue[4]->text(), "30000.00");
    EXPECT_EQ(d().txtEPS[4]->text(), "0.25");
    // Every field starts from its Tag: nothing counts as typed.
    for (QLineEdit *e : {d().txtName, d().txtCurrentPrice, d().txtSales[9], d().txtRevenue[4]})
        EXPECT_FALSE(DataEntryWidgets::isEdited(e)) << e->objectName().toStdString();
    EXPECT_FALSE(w->blnDirty());
}

TEST_F(DataEntryWidget, LoadResetsFieldsAndMendsMissingDates)
{
    load(sampleCompany());
    auto bare = std::make_shared<ZRDCompany>();
    bare->datLastFY = QDateTime();
    bare->intLastFY = 0;
    bare->datLatestQData = QDateTime();
    bare->vntYSales.resize(3); // short array from old data
    load(bare);
    EXPECT_EQ(d().txtName->text(), "");
    EXPECT_EQ(d().txtCurrentPrice->text(), "");
    EXPECT_EQ(d().txtSales[0]->text(), "");
    // December 31 of the year before today's, and that year.
    EXPECT_EQ(d().txtDateofLastFY->text(), "Dec/31/2023");
    EXPECT_EQ(d().txtLastFY->text(), "2023");
    ZRDCompanyPtr back = w->objCompany();
    EXPECT_EQ(back->vntYSales.size(), 10);
    EXPECT_EQ(back->datLatestQEnding, day(2023, 12, 31));
    EXPECT_EQ(back->datLatestQData, day(2024, 12, 31)); // the quarterly rows keep their slots
    EXPECT_EQ(d().QuarterOffset().value_or(99), 0);
}

TEST_F(DataEntryWidget, EditsGoIntoTheCopyAndTheHostKeepsItsCompany)
{
    auto host = sampleCompany();
    w->setVntExchange(QStringList{"NYSE", "AMEX"});
    load(host);
    w->setVntIndustry(QStringList{"Tools"}); // a list set later keeps the shown text
    w->setVntSource(QString("not a list"));   // changes nothing
    EXPECT_EQ(d().cmbExchange->count(), 2);
    EXPECT_EQ(d().cmbIndustry->count(), 1);
    EXPECT_EQ(d().cmbExchange->currentText(), "NYSE");
    EXPECT_FALSE(w->blnDirty());
    type(d().txtName, "Renamed Works");
    type(d().txtCommonShares, "50");
    w->setCurrentTab(ZRDDataEntry::toOther);
    type(d().txtNotes, "Watch the margins.", d().txtAddress1);
    type(d().txtCity, "Springfield", d().txtAddress1);
    ZRDCompanyPtr first = w->objCompany();
    EXPECT_EQ(first->strNotes, "Watch the margins.");
    EXPECT_EQ(first->strCity, "Springfield");
    w->setCurrentTab(ZRDDataEntry::toCompany);
    d().cmbExchange->setFocus();
    d().cmbExchange->lineEdit()->selectAll();
    QTest::keyClicks(d().cmbExchange, "AMEX");
    leave(d().cmbExchange);
    EXPECT_EQ(w->objCompany()->strExchange, "AMEX");
    EXPECT_EQ(first->strName, "Renamed Works");
    EXPECT_FLOAT_EQ(first->sngCSO, 50.0f);
    EXPECT_EQ(host->strName, "Sample Tool Works");
    EXPECT_TRUE(w->blnDirty());
    EXPECT_EQ(w->objCompany().get(), first.get()); // the same copy every time

    w->setObjCompany(nullptr);
    EXPECT_NE(w->objCompany().get(), first.get());
    EXPECT_EQ(w->objCompany()->strName, "");
}

TEST_F(DataEntryWidget, UntouchedFieldsKeepTheirStoredPrecision)
{
    auto c = sampleCompany();
    c->vntOption->intUnit = 9; // billions: 1.5 million shows as 0.00
    c->sngCurPrice = 12.3456f;
    load(c);
    w->setCurrentTab(ZRDDataEntry::toYearly);
    EXPECT_EQ(d().txtSales[9]->text(), "0.00");
    d().txtSales[9]->setFocus();
    leave(d().txtSales[9], d().txtSales[8]);
    w->setCurrentTab(ZRDDataEntry::toCompany);
    d().txtCurrentPrice->setFocus();
    leave(d().txtCurrentPrice);
    ZRDCompanyPtr back = w->objCompany();
    EXPECT_DOUBLE_EQ(back->vntYSales[0], 1.5);
    EXPECT_FLOAT_EQ(back->sngCurPrice, 12.3456f);
    EXPECT_FALSE(w->blnDirty());
}

TEST_F(DataEntryWidget, NumbersAreTypedInTheCLocaleAndFractions)
{
    load(sampleCompany());
    w->setCurrentTab(ZRDDataEntry::toYearly);
    struct Case
    {
        int row;
        QString typed;
        double stored;
        QString shown;
    };
    const Case cases[] = {
        {9, "12 3/4", 12.75, "12.75"},
        {8, "5-", -5.0, "-5"},      // a minus typed last is the sign
        {7, "3/8", 0.375, "0.375"},
        {6, "", 0.0, ""},           // a blank cell stores 0
    };
    for (const Case &k : cases) {
        type(d().txtYNetInc[k.row], k.typed, d().txtYEPS[k.row]);
        EXPECT_DOUBLE_EQ(w->objCompany()->vntYNetInc[9 - k.row], k.stored) << k.typed.toStdString();
        EXPECT_EQ(d().txtYNetInc[k.row]->text(), k.shown) << k.typed.toStdString();
    }
}

TEST_F(DataEntryWidget, TextThatIsNoNumberIsRefusedWithAMessage)
{
    load(sampleCompany());
    w->setCurrentTab(ZRDDataEntry::toYearly);
    // Pasted text passes the key filter; leaving the cell refuses it.
    for (const char *pasted : {"abc", "35%", "1.2.3", "3/0", "12 3/"}) {
        prompt.texts.clear();
        d().txtYEPS[9]->setFocus();
        d().txtYEPS[9]->setText(QString::fromLatin1(pasted));
        leave(d().txtYEPS[9], d().txtYEPS[8]);
        ASSERT_EQ(prompt.texts.size(), 1) << pasted;
        EXPECT_TRUE(prompt.texts[0].contains(QStringLiteral("\"%1\" is not a number").arg(pasted))) << pasted;
        EXPECT_EQ(d().txtYEPS[9]->text(), "1.00") << pasted;
    }
    EXPECT_DOUBLE_EQ(w->objCompany()->vntYEPS[0], 1.0);
    EXPECT_FALSE(w->blnDirty());
    prompt.texts.clear();

    w->setCurrentTab(ZRDDataEntry::toCompany);
    d().txtLastUpdate->setFocus();
    d().txtLastUpdate->setText("Feb/30/2020");
    leave(d().txtLastUpdate);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].contains("is not a valid date"));
    EXPECT_EQ(d().txtLastUpdate->text(), "Mar/15/2024"); // the date it showed
}

// A figure beyond what its field can hold (a price of twenty digits, a
// single's largest value) is refused with a message that names the largest
// the field takes, and the stored value stays; the largest itself is taken.
TEST_F(DataEntryWidget, AFigureBeyondItsFieldIsRefusedWithAMessage)
{
    load(sampleCompany());
    w->setCurrentTab(ZRDDataEntry::toYearly);
    const double high = w->objCompany()->vntYHigh[0];
    const QString highShown = d().txtHigh[9]->text();
    // Pasted, as a figure copied from elsewhere comes.
    auto paste = [this](QLineEdit *field, const QString &text, QLineEdit *next) {
        field->setFocus();
        field->setText(text);
        leave(field, next);
    };
    for (const char *typed : {"12345678901234567890", "300000000000000000000000000000000000000"}) {
        prompt.texts.clear();
        paste(d().txtHigh[9], QString::fromLatin1(typed), d().txtHigh[8]);
        ASSERT_EQ(prompt.texts.size(), 1) << typed;
        EXPECT_TRUE(prompt.texts[0].startsWith(QStringLiteral("\"%1\" is too large for a price").arg(typed)))
            << prompt.texts[0].toStdString();
        EXPECT_TRUE(prompt.texts[0].contains(QStringLiteral("100,000,000"))) << prompt.texts[0].toStdString();
        EXPECT_EQ(d().txtHigh[9]->text(), highShown) << typed;
    }
    EXPECT_DOUBLE_EQ(w->objCompany()->vntYHigh[0], high);
    EXPECT_FALSE(w->blnDirty());
    prompt.texts.clear();
    paste(d().txtHigh[9], QStringLiteral("100000000"), d().txtHigh[8]);
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_DOUBLE_EQ(w->objCompany()->vntYHigh[0], 1e8);

    // Sales shown in thousands take a thousand times the millions' largest.
    d().optCurrency[0]->click();
    prompt.texts.clear();
    paste(d().txtSales[9], QStringLiteral("2000000000000000"), d().txtSales[8]);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].contains(QStringLiteral("1,000,000,000,000,000"))) << prompt.texts[0].toStdString();

    w->setCurrentTab(ZRDDataEntry::toCompany);
    prompt.texts.clear();
    const float price = w->objCompany()->sngCurPrice;
    paste(d().txtCurrentPrice, QStringLiteral("-300000000000000000000000000000000000000"), d().txt52WHigh);
    EXPECT_EQ(prompt.texts.size(), 1);
    EXPECT_FLOAT_EQ(w->objCompany()->sngCurPrice, price);
}

// Typed key by key, a number field takes only what keeps it a number: a
// second point, a bar beside a point and a plus after the first character
// are dropped at the key, so what the field shows is what is stored. A
// malformed text pasted in is refused whole when the field is left.
TEST_F(DataEntryWidget, NumberFieldsTakeOnlyWellFormedKeysAndRefuseAPastedMalformedText)
{
    load(sampleCompany());
    w->setCurrentTab(ZRDDataEntry::toYearly);
    const struct
    {
        const char *typed;
        const char *shown;
        double stored;
    } cases[] = {{"1.2.3", "1.23", 1.23}, {"1..5", "1.5", 1.5}, {"12.5/8", "12.58", 12.58}, {"1+2", "12", 12}};
    for (const auto &c : cases) {
        prompt.texts.clear();
        type(d().txtYEPS[9], QString::fromLatin1(c.typed), d().txtYEPS[8]);
        EXPECT_TRUE(prompt.texts.isEmpty()) << c.typed;
        EXPECT_EQ(d().txtYEPS[9]->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_NEAR(w->objCompany()->vntYEPS[0], c.stored, 1e-5) << c.typed;
    }
    for (const char *pasted : {"1.2.3", "1/2/3", "5 /"}) {
        prompt.texts.clear();
        d().txtYEPS[9]->setFocus();
        d().txtYEPS[9]->selectAll();
        d().txtYEPS[9]->insert(QString::fromLatin1(pasted));
        leave(d().txtYEPS[9], d().txtYEPS[8]);
        ASSERT_EQ(prompt.texts.size(), 1) << pasted;
        EXPECT_TRUE(prompt.texts[0].contains(QStringLiteral("\"%1\" is not a number").arg(pasted))) << pasted;
        EXPECT_EQ(d().txtYEPS[9]->text(), "12") << pasted; // what it showed
    }
    EXPECT_DOUBLE_EQ(w->objCompany()->vntYEPS[0], 12.0);

    w->setCurrentTab(ZRDDataEntry::toCompany);
    prompt.texts.clear();
    type(d().txtCurrentPrice, QStringLiteral("12.3.75"), d().txt52WHigh);
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(d().txtCurrentPrice->text(), "12.375");
    EXPECT_FLOAT_EQ(w->objCompany()->sngCurPrice, 12.375f);
}

// A price above the 52-week high widens the range, and the high then shows
// the price as the price field does; a price inside the range leaves it.
TEST_F(DataEntryWidget, AWideningPriceShowsTheSameInTheHigh)
{
    load(sampleCompany());
    const QString low = d().txt52WLow->text();
    type(d().txtCurrentPrice, QStringLiteral("45.50"), d().txtEPSProj);
    EXPECT_EQ(d().txtCurrentPrice->text(), "45.50");
    EXPECT_EQ(d().txt52WHigh->text(), "45.50");
    EXPECT_FLOAT_EQ(w->objCompany()->sngHighPrice52W, 45.5f);
    EXPECT_EQ(d().txt52WLow->text(), low);
    type(d().txtCurrentPrice, QStringLiteral("20"), d().txtEPSProj);
    EXPECT_EQ(d().txt52WHigh->text(), "45.50");
    EXPECT_FLOAT_EQ(w->objCompany()->sngHighPrice52W, 45.5f);
}

TEST_F(DataEntryWidget, UnitsScaleWhatIsShownAndTyped)
{
    load(sampleCompany());
    const QString millionsCaption = d().lblUnit[6]->text();
    EXPECT_TRUE(millionsCaption.endsWith("(Millions)")) << millionsCaption.toStdString();
    d().optCurrency[0]->click(); // thousands
    EXPECT_TRUE(w->blnDirty());
    EXPECT_EQ(d().txtSales[9]->text(), "1500.00");
    EXPECT_EQ(d().lblUnit[6]->text(), "Revenue (Thousands)");
    d().optCurrency[2]->click(); // billions: the unit word is replaced, not added
    EXPECT_EQ(d().lblUnit[6]->text(), "Revenue (Billions)");
    d().optCurrency[0]->click();
    w->setCurrentTab(ZRDDataEntry::toYearly);
    type(d().txtSales[8], "2500", d().txtSales[7]);
    EXPECT_DOUBLE_EQ(w->objCompany()->vntYSales[1], 2.5);
    EXPECT_EQ(w->objCompany()->vntOption->intUnit, 3);
}

TEST_F(DataEntryWidget, ReadBackDerivesTheColumnsNotEntered)
{
    auto c = sampleCompany();
    c->vntYPTI[0] = 100;
    c->vntYNetInc[0] = 65;
    c->vntYNetInc[1] = -3; // a loss keeps its stored rate
    c->vntYTaxRate[1] = 20;
    c->vntOption->blnBookVal = true;
    load(c);
    ZRDCompanyPtr back = w->objCompany();
    EXPECT_NEAR(back->vntYTaxRate[0], 35.0, 1e-9);
    EXPECT_DOUBLE_EQ(back->vntYTaxRate[1], 20.0);
    EXPECT_DOUBLE_EQ(back->vntYComEquity[0], 100.0); // 40 million shares at 2.50
    EXPECT_FALSE(back->vntOption->blnTaxRate);
    EXPECT_TRUE(back->vntOption->blnBookVal);

    // Switching to tax rates keeps the entered column and derives the other.
    d().optPTI[1]->click();
    EXPECT_TRUE(w->blnDirty());
    EXPECT_EQ(d().txtYOption[9]->text(), "35.00");
    EXPECT_TRUE(w->objCompany()->vntOption->blnTaxRate);
}

TEST_F(DataEntryWidget, AddAndRemoveYearMoveTheHistory)
{
    auto c = sampleCompany();
    c->datLastFY = day(2004, 2, 29);
    c->intLastFY = 2004;
    load(c);
    w->setCurrentTab(ZRDDataEntry::toYearly);
    const QString bottom = d().txtYEPS[9]->text();
    const QString top = d().txtYEPS[0]->text();

    prompt.answer = QMessageBox::No;
    d().cmdAddYear->click();
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].contains("1995"));
    EXPECT_EQ(d().txtLastFY->text(), "2004");

    prompt.answer = QMessageBox::Yes;
    d().cmdAddYear->click();
    ZRDCompanyPtr back = w->objCompany();
    EXPECT_EQ(back->intLastFY, 2005);
    EXPECT_EQ(back->datLastFY, day(2005, 2, 28));
    EXPECT_EQ(d().txtYEPS[9]->text(), "");     // the new year is empty
    EXPECT_EQ(d().txtYEPS[8]->text(), bottom); // the old last year moved up
    EXPECT_DOUBLE_EQ(back->vntYLongTDebt[1], 1000.0); // unseen series move too
    EXPECT_EQ(d().lblYear[8]->text(), "2004");

    d().cmdRemoveYear->click();
    back = w->objCompany();
    EXPECT_EQ(back->intLastFY, 2004);
    // The end of February stays the end of February: Remove Year gives the
    // leap day back.
    EXPECT_EQ(back->datLastFY, day(2004, 2, 29));
    EXPECT_EQ(d().txtYEPS[9]->text(), bottom); // the added year went again
    EXPECT_EQ(d().txtYEPS[0]->text(), top);    // and 1995, which it took, is back
    EXPECT_DOUBLE_EQ(back->vntYLongTDebt[0], 1000.0);

    // A year removed with no year added before it takes the newest year
    // away and leaves the oldest empty.
    d().cmdRemoveYear->click();
    back = w->objCompany();
    EXPECT_EQ(back->intLastFY, 2003);
    EXPECT_DOUBLE_EQ(back->vntYEPS[0], 1.1); // the former 2003
    EXPECT_EQ(d().txtYEPS[0]->text(), "");
    EXPECT_EQ(back->vntYEPS[9], 0.0);
}

namespace {

// The study's judgement a year added starts afresh: the analysis' averages
// and estimates, then the graph's four growth rates.
QVector<float *> judgement(ZRDCompany &c)
{
    ZRDJAnalysis &a = *c.vntJAnalysis;
    return {&a.sngAvgLowPrice, &a.sngAvgPEHigh,     &a.sngAvgPELow,       &a.sngAvgPayout,    &a.sngProjAvgPEHigh,
            &a.sngProjAvgPELow, &a.sngProjAvgLowPrice, &a.sngRecentLow,    &a.sngEstHighPrice, &a.sngProjPriceLow,
            &a.sngEstLowEPS,    &a.sngEPSEstHigh,      &c.sngEPSProjGrRate, &c.sngRevProjGrRate, &c.sngEPSHistGrowth,
            &c.sngRevHistGrowth};
}

QVector<float> judgementOf(ZRDCompany c)
{
    QVector<float> figures;
    for (const float *f : judgement(c))
        figures << *f;
    return figures;
}

// A study judged in every record that keeps something by year: the
// analysis' averages and estimates, struck years up to the oldest, the
// portfolio guide's five rows and year, and the graph's four rates.
ZRDCompanyPtr judgedCompany()
{
    auto c = sampleCompany();
    c->intLatestFYNFY = 2007;
    float judged = 11;
    for (float *f : judgement(*c))
        *f = judged++ / 100;
    ZRDJAnalysis &a = *c->vntJAnalysis;
    a.vntStrikePEHigh[4] = true; // the oldest of the five
    a.vntStrikeROE[1] = true;
    c->vntJVNL->vntStrikePELow[4] = true;
    c->vntJGraph->vntStrike[9] = true;
    c->vntJPrefProc->vntStrikeTaxRate[4] = true;
    c->vntJFYN->vntHiPE = {20.5, 20.2, 19.9, 19.6, 19.3};
    c->vntJFYN->vntLowPE = {14.3, 14.1, 13.9, 13.7, 13.5};
    c->vntJFYN->vntBuyBelow = {30, 29, 28, 27, 26};
    c->vntJFYN->vntSellAbove = {50, 49, 48, 47, 46};
    return c;
}

// Everything a year move touches, as text, so that a difference names
// what differs.
QStringList keptByYear(const ZRDCompany &c)
{
    QStringList kept;
    const auto list = [&kept](const char *name, const auto &values) {
        QStringList shown;
        for (const auto &v : values)
            shown << QString::number(double(v));
        kept << QStringLiteral("%1 %2").arg(QLatin1String(name), shown.join(u' '));
    };
    const auto figure = [&kept](const char *name, double v) {
        kept << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(v);
    };
    figure("intLastFY", c.intLastFY);
    kept << QStringLiteral("datLastFY ") + c.datLastFY.toString(Qt::ISODate);
    figure("intLatestFYNFY", c.intLatestFYNFY);
    list("vntYSales", c.vntYSales);
    list("vntYEPS", c.vntYEPS);
    list("vntYHigh", c.vntYHigh);
    list("vntYLow", c.vntYLow);
    list("vntYLongTDebt", c.vntYLongTDebt);
    const ZRDJAnalysis &a = *c.vntJAnalysis;
    list("analysis struck P/E high", a.vntStrikePEHigh);
    list("analysis struck ROE", a.vntStrikeROE);
    list("check list struck P/E low", c.vntJVNL->vntStrikePELow);
    list("graph struck", c.vntJGraph->vntStrike);
    list("struck tax rate", c.vntJPrefProc->vntStrikeTaxRate);
    list("guide high P/E", c.vntJFYN->vntHiPE);
    list("guide low P/E", c.vntJFYN->vntLowPE);
    list("guide buy below", c.vntJFYN->vntBuyBelow);
    list("guide sell above", c.vntJFYN->vntSellAbove);
    list("judgement", judgementOf(c));
    return kept;
}

bool judgementCleared(const ZRDCompany &c)
{
    return judgementOf(c) == QVector<float>(judgementOf(c).size(), 0.0f);
}

} // namespace

// Remove Year after this window's Add New Year gives back what the add
// took (the oldest year, its struck years and guide row, the analysis'
// judgement, the graph's rates), also after two adds; a Remove Year beyond
// the adds, or after another company was loaded, clears as a year removed
// always does.
TEST_F(DataEntryWidget, RemoveYearGivesBackWhatAddNewYearTook)
{
    struct Road
    {
        const char *name;
        const char *clicks; // a: Add New Year, r: Remove Year, l: the same company loaded again
        bool asLoaded;      // the company ends as it was loaded
    };
    const Road roads[] = {
        {"add, remove", "ar", true},
        {"add, add, remove, remove", "aarr", true},
        {"add, remove, add, remove", "arar", true},
        {"remove alone", "r", false},
        {"add, remove, remove", "arr", false},
        {"add, load again, remove", "alr", false},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        const ZRDCompanyPtr loaded = judgedCompany();
        load(loaded);
        w->setCurrentTab(ZRDDataEntry::toYearly);
        int years = 0;
        for (const char *click = road.clicks; *click; ++click) {
            if (*click == 'l') {
                load(loaded);
                w->setCurrentTab(ZRDDataEntry::toYearly);
                years = 0;
                continue;
            }
            (*click == 'a' ? d().cmdAddYear : d().cmdRemoveYear)->click();
            years += *click == 'a' ? 1 : -1;
            ASSERT_EQ(d().txtLastFY->text(), QString::number(2006 + years));
            if (*click == 'a') {
                EXPECT_TRUE(judgementCleared(*w->objCompany())) << "a year added starts the judgement afresh";
            }
        }
        const ZRDCompanyPtr back = w->objCompany();
        if (road.asLoaded) {
            EXPECT_EQ(keptByYear(*back), keptByYear(*loaded));
            EXPECT_EQ(d().txtYEPS[0]->text(), "1.90") << "the oldest year shown again";
        } else {
            EXPECT_TRUE(judgementCleared(*back));
            EXPECT_EQ(back->vntYEPS[9], 0.0) << "an empty oldest year";
            EXPECT_EQ(back->vntJFYN->vntHiPE[4], 0.0) << "an empty oldest guide row";
        }
    }
}

// A year taken back ends the year where it ended before the add, even where
// the month-end rule alone would not come back (a leap year's Feb 28 goes on
// to Feb 28, the month's last day, and back to Feb 29); an end typed after
// the add moves back as typed.
TEST_F(DataEntryWidget, AYearTakenBackEndsTheYearWhereItEnded)
{
    const struct
    {
        const char *name;
        QDateTime end;
        QString typedAfterAdd; // empty: nothing typed
        QDateTime endAfterRemove;
    } cases[] = {
        {"a leap year's Feb 28", day(2004, 2, 28), QString(), day(2004, 2, 28)},
        {"the end of February", day(2003, 2, 28), QString(), day(2003, 2, 28)},
        {"an end typed after the add", day(2004, 2, 28), QStringLiteral("Aug/31/2005"), day(2004, 8, 31)},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        auto c = sampleCompany();
        c->intLastFY = t.end.date().year();
        c->datLastFY = t.end;
        // Quarters on the cycle of every end typed here.
        c->datLatestQEnding = day(t.end.date().year(), 11, 30);
        c->datLatestQData = day(t.end.date().year() + 1, 11, 30);
        load(c);
        w->setCurrentTab(ZRDDataEntry::toYearly);
        d().cmdAddYear->click();
        if (!t.typedAfterAdd.isEmpty())
            type(d().txtDateofLastFY, t.typedAfterAdd, d().txtLastFY);
        d().cmdRemoveYear->click();
        const ZRDCompanyPtr back = w->objCompany();
        EXPECT_EQ(back->intLastFY, t.end.date().year());
        EXPECT_EQ(back->datLastFY, t.endAfterRemove);
        EXPECT_EQ(d().txtDateofLastFY->text(), vb::formatDate(t.endAfterRemove, QStringLiteral("mmm/dd/yyyy")));
    }
}

TEST_F(DataEntryWidget, YearsOutsideTheRangeAreRefused)
{
    auto c = sampleCompany();
    c->intLastFY = 9900;
    c->datLastFY = day(2006, 12, 31);
    load(c);
    w->setCurrentTab(ZRDDataEntry::toYearly);
    d().cmdAddYear->click(); // to 9901: refused before any data moves
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].contains("between 1980 and 9900"));
    EXPECT_EQ(w->objCompany()->intLastFY, 9900);
    EXPECT_DOUBLE_EQ(w->objCompany()->vntYEPS[0], 1.0);

    for (const char *typed : {"1979", "9901", "20"}) {
        prompt.texts.clear();
        type(d().txtLastFY, QString::fromLatin1(typed), d().txtSales[9]);
        EXPECT_EQ(d().txtLastFY->text(), "9900") << typed;
        EXPECT_EQ(prompt.texts.size(), 1) << typed;
    }
    type(d().txtLastFY, "2005", d().txtSales[9]);
    EXPECT_EQ(w->objCompany()->intLastFY, 2005);
    EXPECT_EQ(d().lblYear[0]->text(), "1996");
}

TEST_F(DataEntryWidget, QuarterRowsAreCaptionedByFiscalYear)
{
    load(sampleCompany());
    w->setCurrentTab(ZRDDataEntry::toQuarterly);
    // Fiscal year ends in December 2006, latest quarter September 2007.
    EXPECT_EQ(d().lblQLabel[0]->text(), d().strings->LoadString(425) + " 2008 (Sep 2008)");
    EXPECT_EQ(d().lblQLabel[3]->text(), d().strings->LoadString(426) + " 2007 (Dec 2007)");
    EXPECT_EQ(d().lblQLabel[4]->text(), d().strings->LoadString(425) + " 2007 (Sep 2007)");
    EXPECT_EQ(d().lblQLabel[7]->text(), d().strings->LoadString(426) + " 2006 (Dec 2006)");
    // Alternate fiscal years are shaded, starting with the top group.
    const QColor shade = vb::colorFromLong(ZRDDataEntry::DefaultShadeColor);
    EXPECT_EQ(d().txtRevenue[0]->palette().color(QPalette::Base), shade);
    EXPECT_EQ(d().txtRevenue[3]->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(d().txtRevenue[4]->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(d().txtRevenue[7]->palette().color(QPalette::Base), shade);

    // The fourth quarter a year on belongs to its own fiscal year.
    type(d().txtLastQDate, "Dec/31/2007", d().txtRevenue[4]);
    EXPECT_EQ(d().lblQLabel[0]->text(), d().strings->LoadString(426) + " 2008 (Dec 2008)");
}

TEST_F(DataEntryWidget, AddQuarterAndSpinnerMoveTheLatestQuarter)
{
    load(sampleCompany());
    w->setCurrentTab(ZRDDataEntry::toQuarterly);
    prompt.answer = QMessageBox::No;
    d().cmdAddQuarter->click(); // always asks
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].contains("Mar 2000")); // 34 quarters before Sep 2008
    EXPECT_EQ(d().txtLastQDate->text(), "Sep/30/2007");

    prompt.answer = QMessageBox::Yes;
    d().cmdAddQuarter->click();
    ZRDCompanyPtr back = w->objCompany();
    EXPECT_EQ(back->datLatestQData, day(2008, 12, 30)); // the day is kept where the month has it
    EXPECT_EQ(back->datLatestQEnding, day(2007, 12, 31));
    EXPECT_DOUBLE_EQ(back->vntQSales[5], 30.0);
    EXPECT_EQ(d().txtRevenue[5]->text(), "30.00"); // moved down one row
    EXPECT_EQ(d().txtRevenue[4]->text(), "");

    d().spnDown->click(); // back one quarter, no question
    EXPECT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(d().txtLastQDate->text(), "Sep/30/2007");
    EXPECT_EQ(d().txtRevenue[4]->text(), "30.00");
}

// A figure still in its cell when the periods move (the arrow and the
// buttons' accelerators leave the focus in the cell) is taken first, and
// moves with its period.
TEST_F(DataEntryWidget, AFigureStillInItsCellIsTakenBeforeThePeriodsMove)
{
    struct Road
    {
        const char *name;
        bool yearly;
        std::function<void()> move;
        int index;        // where the typed figure lies after the move
        float fourQuarter; // the four-quarter EPS after it
    };
    const Road roads[] = {
        {"arrow", false, [this] { d().spnUp->click(); }, 4, 1.05f},
        {"Add Quarter", false, [this] { d().cmdAddQuarter->click(); }, 4, 1.05f},
        {"Add New Year", true, [this] { d().cmdAddYear->click(); }, 1, 0.9f},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        auto c = sampleCompany();
        c->sngLatestQEPS = 0.9f;
        load(c);
        w->setCurrentTab(road.yearly ? ZRDDataEntry::toYearly : ZRDDataEntry::toQuarterly);
        // The quarter after the latest (Dec 2007), or the last fiscal year.
        QLineEdit *cell = road.yearly ? d().txtYEPS[9] : d().txtEPS[3];
        cell->setFocus(Qt::MouseFocusReason);
        cell->selectAll();
        QTest::keyClicks(cell, "0.3");
        prompt.answer = QMessageBox::Yes;
        road.move();
        const ZRDCompanyPtr back = w->objCompany();
        const QVector<double> &eps = road.yearly ? back->vntYEPS : back->vntQEPS;
        EXPECT_DOUBLE_EQ(eps[road.index], 0.3);
        EXPECT_FLOAT_EQ(back->sngLatestQEPS, road.fourQuarter);
    }
}

TEST_F(DataEntryWidget, QuarterlyCellsWriteTheirSlot)
{
    auto c = sampleCompany();
    c->sngLatestQEPS = 0.9f; // the source's own figure
    load(c);
    w->setCurrentTab(ZRDDataEntry::toQuarterly);
    type(d().txtEPS[3], "0.5", d().txtEPS[2]);
    ZRDCompanyPtr back = w->objCompany();
    EXPECT_DOUBLE_EQ(back->vntQEPS[3], 0.5);
    // The quarter after the latest is none of the last four (rows 4 to 7).
    EXPECT_FLOAT_EQ(back->sngLatestQEPS, 0.9f);
    type(d().txtEPS[4], "0.5", d().txtEPS[5]);
    EXPECT_EQ(d().txtLast4QEPS->text(), "1.25");
    EXPECT_FLOAT_EQ(w->objCompany()->sngLatestQEPS, 1.25f);

    // A latest quarter two quarters on leaves the first rows without a slot.
    prompt.answer = QMessageBox::No;
    type(d().txtLastQDate, "Mar/31/2008", d().txtRevenue[4]);
    EXPECT_EQ(d().QuarterOffset().value_or(99), -2);
    EXPECT_FALSE(d().txtRevenue[0]->isEnabled());
    EXPECT_TRUE(d().txtRevenue[2]->isEnabled());
}

TEST_F(DataEntryWidget, LockMakesFieldsReadOnlyAndRefusesMoves)
{
    load(sampleCompany());
    d().chkLockInfo->click();
    EXPECT_TRUE(w->blnDirty());
    EXPECT_TRUE(d().txtName->isReadOnly());
    EXPECT_TRUE(d().txtSales[3]->isReadOnly());
    EXPECT_TRUE(d().cmbExchange->lineEdit()->isReadOnly());
    EXPECT_EQ(d().txtName->palette().color(QPalette::Base), vb::colorFromLong(ZRDDataEntry::DefaultShadeColor));

    w->setCurrentTab(ZRDDataEntry::toYearly);
    d().cmdAddYear->click();
    d().cmdRemoveYear->click();
    w->setCurrentTab(ZRDDataEntry::toQuarterly);
    d().cmdAddQuarter->click();
    ASSERT_EQ(prompt.texts.size(), 3);
    EXPECT_EQ(prompt.texts[0], "Data is locked!\r\rYou must unlock data to add a new year.");
    EXPECT_EQ(prompt.texts[1], "Data is locked!\r\rYou must unlock data to remove a year.");
    EXPECT_EQ(prompt.texts[2], "Data is locked!\r\rYou must unlock data to add a new quarter.");
    EXPECT_EQ(w->objCompany()->intLastFY, 2006);
    EXPECT_TRUE(w->objCompany()->vntOption->blnLockBasicInfo);

    d().chkLockInfo->click();
    EXPECT_FALSE(d().txtName->isReadOnly());
    EXPECT_FALSE(w->objCompany()->vntOption->blnLockBasicInfo);

    auto lockedCompany = sampleCompany();
    lockedCompany->vntOption->blnLockBasicInfo = true;
    load(lockedCompany);
    EXPECT_TRUE(d().chkLockInfo->isChecked());
    EXPECT_TRUE(d().txtCurrentPrice->isReadOnly());
}

// Entering the exchange box opens its list, which then takes the typing
// into the box and lets Tab move on; a box without names, or a locked
// one, keeps its list shut. The keys come through the window system, so
// an open list gets them first as on a desktop.
TEST_F(DataEntryWidget, EnteringAListBoxOpensItsListAndTypingStaysInTheBox)
{
    w->setVntExchange(QStringList{"NYSE", "AMEX"});
    w->setVntIndustry(QStringList{QString()}); // an empty lookup list
    load(sampleCompany());
    auto keys = [this] {
        QWidget *popup = QApplication::activePopupWidget();
        return popup ? popup->windowHandle() : w->windowHandle();
    };
    d().txtSymbol->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(keys(), Qt::Key_Tab);
    QTest::qWait(20); // the list opens once the focus has moved
    ASSERT_TRUE(d().cmbExchange->view()->isVisible());
    for (const char ch : QByteArray("Pacific"))
        QTest::keyClick(keys(), ch);
    EXPECT_EQ(d().cmbExchange->currentText(), "Pacific");
    QTest::keyClick(keys(), Qt::Key_Tab);
    QTest::qWait(20); // the list opens once the focus has moved
    EXPECT_FALSE(d().cmbExchange->view()->isVisible());
    EXPECT_TRUE(d().cmbIndustry->hasFocus());
    EXPECT_FALSE(d().cmbIndustry->view()->isVisible()) << "a list of one blank name";
    EXPECT_EQ(w->objCompany()->strExchange, "Pacific");

    d().chkLockInfo->click();
    d().txtSymbol->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(keys(), Qt::Key_Tab);
    QTest::qWait(20); // the list opens once the focus has moved
    EXPECT_TRUE(d().cmbExchange->hasFocus());
    EXPECT_FALSE(d().cmbExchange->view()->isVisible()) << "locked";
}

TEST_F(DataEntryWidget, PricesInFractionsDoNotChangeWhenPassedThrough)
{
    load(sampleCompany());
    w->setFractionDisplay(true);
    EXPECT_EQ(d().txtCurrentPrice->text(), "12 3/8");
    d().txtCurrentPrice->setFocus();
    leave(d().txtCurrentPrice);
    EXPECT_FALSE(w->blnDirty());
    type(d().txtCurrentPrice, "16.5");
    EXPECT_EQ(d().txtCurrentPrice->text(), "16 1/2");
    ZRDCompanyPtr back = w->objCompany();
    EXPECT_FLOAT_EQ(back->sngCurPrice, 16.5f);
    EXPECT_FLOAT_EQ(back->sngHighPrice52W, 16.5f); // the price widens the range
    EXPECT_EQ(d().txt52WHigh->text(), "16 1/2");
    w->setFractionDisplay(false);
    EXPECT_EQ(d().txtCurrentPrice->text(), "16.5");
    EXPECT_EQ(d().txt52WLow->text(), "9.5");
}

TEST_F(DataEntryWidget, TabsHelpAndClosing)
{
    load(sampleCompany());
    QSignalSpy tabs(w.get(), &ZRDDataEntry::TabChange);
    QSignalSpy help(w.get(), &ZRDDataEntry::MoreHelp);
    QSignalSpy unload(w.get(), &ZRDDataEntry::UnloadRequest);
    w->setCurrentTab(ZRDDataEntry::toOptions);
    w->SetNext();
    EXPECT_EQ(w->CurrentTab(), 1);
    w->SetPrevious();
    EXPECT_EQ(w->CurrentTab(), 5);
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs[0][0].toInt(), 5);
    w->setCurrentTab(ZRDDataEntry::toQuarterly);
    d().cmdHelp->click();
    d().txtRevenue[4]->setFocus();
    QTest::keyClick(d().txtRevenue[4], Qt::Key_F1);
    ASSERT_EQ(help.size(), 2);
    EXPECT_EQ(help[0][0].toInt(), 3066);
    EXPECT_EQ(help[1][0].toInt(), 3066);

    // OK reached by its accelerator takes what is typed into the field.
    w->setCurrentTab(ZRDDataEntry::toCompany);
    d().txtSymbol->setFocus();
    d().txtSymbol->selectAll();
    QTest::keyClicks(d().txtSymbol, "abc");
    d().cmdOK->animateClick();
    QTest::qWait(200);
    ASSERT_EQ(unload.size(), 1);
    EXPECT_EQ(unload[0][0].toInt(), 0);
    EXPECT_EQ(w->objCompany()->strSymbol, "ABC");
    d().cmdCancel->click();
    EXPECT_EQ(unload[1][0].toInt(), -1);
}

// The Symbol box takes 20 characters typed; a longer stored symbol shows
// whole, so that passing through the box writes it back as it was.
TEST_F(DataEntryWidget, TheSymbolBoxLimitsTypingButNotAStoredSymbol)
{
    auto c = sampleCompany();
    c->strSymbol = QStringLiteral("STW.PREFERRED.CLASS.B.2031");
    load(c);
    w->setCurrentTab(ZRDDataEntry::toCompany);
    EXPECT_EQ(d().txtSymbol->text(), c->strSymbol);
    d().txtSymbol->setFocus(Qt::TabFocusReason);
    d().txtName->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->objCompany()->strSymbol, c->strSymbol);

    load(sampleCompany());
    type(d().txtSymbol, QStringLiteral("abcdefghijklmnopqrstuvwxyz"), d().txtName);
    EXPECT_EQ(w->objCompany()->strSymbol, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
}

TEST_F(DataEntryWidget, OkTakesTheTypedFieldWhileAnotherWindowIsActive)
{
    // The desktop may not have made the window the active one (or the user
    // clicked elsewhere and came back with the mouse on OK): what is typed
    // in the window's focused field is still taken.
    load(sampleCompany());
    QSignalSpy unload(w.get(), &ZRDDataEntry::UnloadRequest);
    w->setCurrentTab(ZRDDataEntry::toCompany);
    d().txtSymbol->setFocus();
    d().txtSymbol->selectAll();
    QTest::keyClicks(d().txtSymbol, "xyz");
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    ASSERT_NE(QApplication::activeWindow(), w.get());
    d().cmdOK->click();
    ASSERT_EQ(unload.size(), 1);
    EXPECT_EQ(w->objCompany()->strSymbol, "XYZ");
}

TEST_F(DataEntryWidget, GridKeysRunDownColumnsAndAcrossRows)
{
    auto c = sampleCompany();
    c->vntOption->blnBookVal = true; // the shares column is shown
    load(c);
    w->setCurrentTab(ZRDDataEntry::toYearly);
    struct Case
    {
        QLineEdit *from;
        int key;
        Qt::KeyboardModifiers modifiers;
        QLineEdit *to;
    };
    auto &x = d();
    const Case cases[] = {
        {x.txtSales[3], Qt::Key_Return, Qt::NoModifier, x.txtSales[4]},
        {x.txtSales[9], Qt::Key_Down, Qt::NoModifier, x.txtYOption[0]},      // wraps into the next column
        {x.txtSales[0], Qt::Key_Up, Qt::NoModifier, x.txtSales[0]},          // stays
        {x.txtYNetInc[0], Qt::Key_Return, Qt::ShiftModifier, x.txtYOption[9]},
        {x.txtYEPS[2], Qt::Key_Right, Qt::ControlModifier, x.txtDiv[2]},
        {x.txtSales[2], Qt::Key_Left, Qt::ControlModifier, x.txtCSO[1]},      // the row above, last column
        {x.txtYEPS[5], Qt::Key_End, Qt::ControlModifier, x.txtCSO[9]},
        {x.txtYEPS[5], Qt::Key_Home, Qt::ControlModifier, x.txtSales[0]},
    };
    for (const Case &k : cases) {
        k.from->setFocus();
        QTest::keyClick(k.from, Qt::Key(k.key), k.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), k.to) << "key " << k.key;
    }
    // Without the shares column the grid ends at the low prices.
    d().optCommEq[0]->click();
    w->setCurrentTab(ZRDDataEntry::toYearly);
    x.txtYEPS[5]->setFocus();
    QTest::keyClick(x.txtYEPS[5], Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), x.txtLow[9]);

    w->setCurrentTab(ZRDDataEntry::toQuarterly);
    x.txtNetInc[8]->setFocus();
    QTest::keyClick(x.txtNetInc[8], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), x.txtNetInc[8]);
    x.txtRevenue[8]->setFocus();
    QTest::keyClick(x.txtRevenue[8], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), x.txtEPS[0]);
}

TEST_F(DataEntryWidget, FiscalYearEndOffTheQuarterCycleAsks)
{
    load(sampleCompany());
    w->setCurrentTab(ZRDDataEntry::toYearly);
    prompt.answer = QMessageBox::Cancel;
    type(d().txtDateofLastFY, "Nov/30/2006", d().txtLastFY);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(w->objCompany()->datLastFY, day(2006, 11, 30));
    EXPECT_EQ(w->CurrentTab(), 2);

    // A fiscal-year end on the cycle asks nothing.
    prompt.texts.clear();
    type(d().txtDateofLastFY, "Mar/31/2007", d().txtLastFY);
    EXPECT_TRUE(prompt.texts.isEmpty());

    // An unreadable date goes back to the stored one.
    type(d().txtDateofLastFY, "xyz", d().txtLastFY);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(d().txtDateofLastFY->text(), "Mar/31/2007");
}

TEST_F(DataEntryWidget, NewFiscalYearEndRealignsTheQuarters)
{
    load(sampleCompany());
    w->setCurrentTab(ZRDDataEntry::toYearly);
    prompt.answer = QMessageBox::Ok;
    type(d().txtDateofLastFY, "Jan/31/2007", d().txtLastFY);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(w->CurrentTab(), 3);
    EXPECT_EQ(QApplication::focusWidget(), d().txtLastQDate);

    // The latest quarter is moved onto the new cycle, one month on.
    type(d().txtLastQDate, "Oct/31/2007", d().txtRevenue[4]);
    EXPECT_EQ(prompt.texts.size(), 1);
    ZRDCompanyPtr back = w->objCompany();
    EXPECT_EQ(back->datLatestQEnding, QDateTime(QDate(2007, 10, 31), QTime(0, 0)));
    EXPECT_EQ(back->datLatestQData, QDateTime(QDate(2008, 10, 30), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(back->vntQSales[4], 30.0); // every value keeps its index
    EXPECT_EQ(d().txtRevenue[4]->text(), "30.00");

    // A latest quarter off the cycle is refused and keeps the focus.
    type(d().txtLastQDate, "Nov/30/2007", d().txtRevenue[4]);
    ASSERT_EQ(prompt.texts.size(), 2);
    EXPECT_TRUE(prompt.texts[1].contains("January"));
    EXPECT_EQ(QApplication::focusWidget(), d().txtLastQDate);
    QSignalSpy unload(w.get(), &ZRDDataEntry::UnloadRequest);
    d().cmdOK->click();
    EXPECT_EQ(unload.size(), 0); // OK waits for a date on the cycle
}

TEST_F(DataEntryWidget, WithoutQuarterlyDataTheFiscalYearEndStartsTheQuarters)
{
    EXPECT_FALSE(w->blnExistsQuarterlyData()); // no company
    auto c = sampleCompany();
    c->vntQSales.fill(0);
    c->vntQEPS.fill(0);
    c->vntQPTI[4] = 15; // pre-tax income alone does not count
    load(c);
    EXPECT_FALSE(w->blnExistsQuarterlyData());

    w->setCurrentTab(ZRDDataEntry::toYearly);
    type(d().txtDateofLastFY, "Jun/30/2007", d().txtLastFY);
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(d().txtLastQDate->text(), "Jun/30/2007");
    ZRDCompanyPtr back = w->objCompany();
    EXPECT_EQ(back->datLatestQData, QDateTime(QDate(2007, 6, 30), QTime(0, 0)));
    EXPECT_EQ(d().QuarterOffset().value_or(99), -4);
    EXPECT_FALSE(d().txtRevenue[3]->isEnabled()); // rows above the newest slot take nothing
    EXPECT_TRUE(d().txtRevenue[4]->isEnabled());

    auto rates = sampleCompany();
    rates->vntQSales.fill(0);
    rates->vntQEPS.fill(0);
    rates->vntQTaxRate[6] = 30;
    rates->vntOption->blnTaxRate = true;
    load(rates);
    EXPECT_TRUE(w->blnExistsQuarterlyData());
}

TEST_F(DataEntryWidget, FieldTipLinkAsksForTheFieldsHelp)
{
    load(sampleCompany());
    QSignalSpy help(w.get(), &ZRDDataEntry::MoreHelp);
    ZRDDataEntryTestAccess::currentField(*w) = ZRDDataEntry::doTotalCap;
    d().RunFieldCommand(0, d().txtTotalCap);
    ASSERT_TRUE(d().tip->isVisible());
    EXPECT_EQ(d().tip->tipText(), d().strings->LoadString(577));
    QTest::mouseClick(d().tip->moreHelpLink(), Qt::LeftButton);
    EXPECT_FALSE(d().tip->isVisible());
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0][0].toInt(), 3004);

    // The year commands of the menu move the last fiscal year's number.
    w->setCurrentTab(ZRDDataEntry::toYearly);
    ZRDDataEntryTestAccess::currentField(*w) = ZRDDataEntry::doYearLabel;
    d().RunFieldCommand(8, d().lblYear[3]);
    EXPECT_EQ(d().txtLastFY->text(), "2007");
    EXPECT_EQ(w->objCompany()->intLastFY, 2007);
}

TEST_F(DataEntryWidget, StoredPropertiesAndRowCount)
{
    w->ReadProperties(QVariantMap());
    EXPECT_EQ(w->VisibleQuarters(), 9);
    EXPECT_EQ(w->CurrentTab(), 1);
    EXPECT_EQ(w->ShadeColorQuarter(), ZRDDataEntry::DefaultShadeColor);
    EXPECT_EQ(w->Platform(), 0);
    const QVariantMap bag = w->WriteProperties();
    EXPECT_TRUE(bag.contains("CommEquityData"));
    EXPECT_TRUE(bag.contains("TaxRateData"));

    w->setVisibleQuarters(0);
    EXPECT_EQ(w->VisibleQuarters(), 1);
    EXPECT_EQ(d().lblQLabel.size(), 1);
    w->setVisibleQuarters(40);
    EXPECT_EQ(w->VisibleQuarters(), 35);
    EXPECT_EQ(d().txtNetInc.size(), 35);
    EXPECT_FALSE(d().vscrQuarterly->isHidden());
    // Every row can be scrolled into the window.
    d().ScrollQuarterIntoView(34);
    EXPECT_EQ(d().vscrQuarterly->value(), d().vscrQuarterly->maximum());
    w->setVisibleQuarters(9);
    EXPECT_TRUE(d().vscrQuarterly->isHidden());
}

TEST(DataEntryStrings, MissingStringTableWarnsAndKeepsDesignCaptions)
{
    dataEntryTestApp();
    ZRDFactory empty;
    ZRDDataEntry w(nullptr, &empty);
    QStringList texts;
    w.setPromptFunction([&](const QString &text, QMessageBox::StandardButtons, QMessageBox::StandardButton,
                            QMessageBox::Icon) {
        texts.append(text);
        return QMessageBox::Ok;
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], "Data Entry\rBad or missing Localizer object");
    EXPECT_EQ(ZRDDataEntryTestAccess::d(w).cmdOK->text(), "O&K");
    EXPECT_FALSE(w.setPlatform(1));
}
