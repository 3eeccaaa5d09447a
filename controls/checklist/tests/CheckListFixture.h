#pragma once

// A small company and a sheet drawn from it on a recording surface, for the
// check list's tests.

#include "CheckListData.h"
#include "CheckListLoad.h"
#include "CheckListSheet.h"
#include "GuiTestApp.h"
#include "Localizer.h"
#include "RecordingSurface.h"
#include "ZRDCompany.h"

#include <QMap>

// Sales 120 and 110 in the latest years and 60 and 55 five and six years
// back; EPS 2.00, 1.80 and 1.10, 1.00; highs 18, 16, 14, 12, 10 and lows
// half of them for the last five years (index 0 the last fiscal year).
inline ZRDCompanyPtr checkListCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Example Works");
    c->strUpdatedPerson = QStringLiteral("JD");
    c->datLastStudied = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    c->intLastFY = 2023;
    c->vntYSales = {120, 110, 100, 90, 80, 60, 55, 50, 45, 40};
    c->vntYEPS = {2.0, 1.8, 1.6, 1.4, 1.2, 1.1, 1.0, 0.9, 0.8, 0.7};
    c->vntYHigh = {18, 16, 14, 12, 10, 9, 8, 7, 6, 5};
    c->vntYLow = {9, 8, 7, 6, 5, 4, 4, 3, 3, 2};
    c->sngCurPrice = 15;
    c->sngLatestQEPS = 2.5f;
    c->vntOption->intUnit = 6;
    c->vntOption->strCurSymbol = QStringLiteral("$");
    return c;
}

inline QString checkListText(int id)
{
    static const Localizer strings(QStringLiteral(":/checklist/strings.tsv"));
    return strings.LoadString(id);
}

// A sheet of the company drawn as the screen draws it, 1200 pixels wide.
struct DrawnSheet
{
    CheckListData data;
    CheckListSheet sheet{data};
    RecordingSurface surface{QSizeF(1200, 5000), 96};

    explicit DrawnSheet(const ZRDCompanyPtr &company = checkListCompany())
    {
        guiTestApp();
        sheet.loadString = checkListText;
        data.lngDataColor = 0xFF0000;
        data.lngStrikeColor = 0xFF;
        data.blnShowHighlight = true;
        data.sngFontFactor = 1;
        data.enumGraySection = -1;
        data.enumMarkSection = -1;
        mdlCheckList::LoadSheet(data, company.get());
    }
    void draw()
    {
        surface.clear();
        surface.ScaleTwips();
        sheet.SetSheetMetrics(surface, 18000, 9000);
        surface.Scale(0, 0, 7.6, 5000 * 15);
        sheet.DrawSheet(surface, false);
    }
    // The value registered with an item's click area.
    QString value(int item) const
    {
        const auto &area = item < sheet.objClickAreas.size() ? sheet.objClickAreas[item] : nullptr;
        return area ? area->vntValue().toString() : QStringLiteral("<none>");
    }
    // Makes the item current as a hover over its area would.
    void hover(int item)
    {
        const auto &area = sheet.objClickAreas[item];
        const auto ul = area->objUpperLeft(), lr = area->objLowerRight();
        sheet.HitTestItem((ul->X + lr->X) / 2, (ul->Y + lr->Y) / 2, false);
    }
    bool click(int item)
    {
        hover(item);
        return sheet.ClickItem(surface);
    }
};

// The seven own answers of Parts 3 and 4 at once.
inline void setOwnAnswers(CheckListData &d, const QString &answer)
{
    for (QString *field : {&d.strPEChangeCompare, &d.strPast5YSold, &d.strUnusualPE, &d.strSalesObjMeet,
                           &d.strEPSObjMeet, &d.strEPSGrObjMeet, &d.strPriceCondition})
        *field = answer;
}
