#pragma once

// Companies and helpers the data report's tests share: a company with
// every field of the report filled, the report's own string table, and a
// model laid out on a recording surface as a screen pass would lay it out.

#include "DataReportModel.h"
#include "GuiTestApp.h"
#include "Localizer.h"
#include "RecordingSurface.h"
#include "VB.h"
#include "ZRDCompany.h"

#include <QDateTime>

#include <memory>

inline QDateTime testDay(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

inline QColor vbColour(qint32 bgr)
{
    return vb::colorFromLong(bgr);
}

inline const Localizer &reportStrings()
{
    static const Localizer strings(QStringLiteral(":/datareport/strings.tsv"));
    return strings;
}

// Ten years ending 2023, quarters to Sep 2023, prices, capital, an address
// and two paragraphs of notes.
inline std::shared_ptr<ZRDCompany> filledCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Example Works");
    c->strSymbol = QStringLiteral("EXW");
    c->strExchange = QStringLiteral("NYSE");
    c->strIndustry = QStringLiteral("Machine tools");
    c->strDataSource = QStringLiteral("Annual report");
    c->datLastStudied = testDay(2024, 3, 15);
    c->datDataUpdated = testDay(2024, 3, 14);
    c->datLastFY = testDay(2023, 12, 31);
    c->datLatestQEnding = testDay(2023, 9, 30);
    c->datLatestQData = testDay(2023, 9, 30);
    c->intLastFY = 2023;
    c->sngCurPrice = 42.5f;
    c->sngHighPrice52W = 48.25f;
    c->sngLowPrice52W = 31.125f;
    c->sngEPSNextYearEst = 3.1f;
    c->sngCommDiv = 0.8f;
    c->sngTotalDebt = 120.5f;
    c->sngTotalCap = 980.25f;
    c->sngInsideOwnership = 0.125f;
    c->sngInstHoldings = 250;
    c->sngPrefStock = 12;
    c->sngCSO = 45.5f;
    c->sngACS = 47;
    c->strAddress1 = QStringLiteral("12 Mill Road");
    c->strCity = QStringLiteral("Springfield");
    c->strProvState = QStringLiteral("IL");
    c->strPostalCode = QStringLiteral("62701");
    c->strCountry = QStringLiteral("USA");
    c->strURLAddress = QStringLiteral("www.exampleworks.example");
    c->strContactName = QStringLiteral("Jo Reed");
    c->strPhoneNumber = QStringLiteral("555-0100");
    for (int i = 0; i < 10; ++i) {
        c->vntYSales[i] = 1200 * std::pow(1.11, 9 - i);
        c->vntYPTI[i] = c->vntYSales[i] * 0.14;
        c->vntYTaxRate[i] = 30 + i * 0.5;
        c->vntYNetInc[i] = c->vntYPTI[i] * 0.7;
        c->vntYBookVal[i] = 18 - i;
        c->vntYComEquity[i] = 900 - 40 * i;
        c->vntYEPS[i] = 2.9 - 0.2 * i;
        c->vntYDiv[i] = 0.8 - 0.05 * i;
        c->vntYHigh[i] = 50 - 2.5 * i;
        c->vntYLow[i] = 30 - 1.5 * i;
        c->vntYShareOust[i] = 45.5;
    }
    for (int i = 0; i < ZRDCompany::QuarterCount; ++i) {
        c->vntQSales[i] = 400 - 2 * i;
        c->vntQEPS[i] = 0.75 - 0.01 * i;
        c->vntQTaxRate[i] = 31;
        c->vntQPTI[i] = 56 - i;
        c->vntQNetInc[i] = 39 - 0.5 * i;
    }
    c->strNotes = QStringLiteral("Steady maker of small machine tools.\r\nWatch the debt.");
    return c;
}

// A model with the company laid out by a screen pass on a recording
// surface of the width given (pixels at 96 dpi), on a 1920-pixel screen.
struct LaidOutReport
{
    DataReportModel model;
    RecordingSurface surface;
    double rowHeight = 0;
    double bottom = 0;

    explicit LaidOutReport(const ZRDCompany *company, int widthPixels = 1200, bool showHeader = true)
        : surface(QSizeF(widthPixels, 4000), 96)
    {
        guiTestApp();
        model.InitProperties();
        model.setShowHeader(showHeader);
        model.setUserMode(1);
        model.setObjCompany(company);
        model.setReady();
        draw(widthPixels);
    }

    void draw(int controlWidthPixels)
    {
        surface.clear();
        rowHeight = model.SetupScreenPass(surface, controlWidthPixels * 15.0, 1920 * 15.0);
        bottom = model.DrawScreenBands(surface);
    }
};
