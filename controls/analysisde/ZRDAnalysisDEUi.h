#pragma once

// The widgets of the analysis data-entry control, shared by the files
// that build the pages, fill them and give their fields help.

#include "ZRDAnalysisDE.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVector>

#include <utility>

namespace AnalysisDE {

// The yearly columns of the pages, four a page.
inline constexpr int ColumnCount = 12;

// The page a column stands on.
inline int pageOf(Column c)
{
    if (c <= Column::EOSTaxRate)
        return tabEOSData;
    if (c <= Column::ROEBookValue)
        return tabROEData;
    return tabPriceData;
}

} // namespace AnalysisDE

struct ZRDAnalysisDE::Ui
{
    QTabBar *tabs = nullptr;
    QStackedWidget *stack = nullptr;
    QWidget *pages[5] = {};
    QCheckBox *chkShowAgain = nullptr;
    QPushButton *cmdOK = nullptr, *cmdApply = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;

    QVector<QLineEdit *> cols[AnalysisDE::ColumnCount];
    QVector<QLabel *> yearLabels[4];      // by page 1..3
    QLineEdit *fy[4] = {};                // the Fiscal Year boxes, by page
    QToolButton *spinUp[4] = {}, *spinDown[4] = {};
    QPushButton *addYear[4] = {};
    QLabel *fyLabel[4] = {};
    QRadioButton *optTaxRatePTI[2] = {}, *optComEqBkVal[2] = {};
    QRadioButton *optOptionsPTI[2] = {}, *optOptionsBookValue[2] = {};
    QMap<int, QRadioButton *> optOptionsUnits;
    QLabel *fraOptions[3] = {};
    QLabel *lblOptions = nullptr;

    QLabel *lblEOSSales = nullptr, *lblEOSNetIncome = nullptr, *lblEOSPreTaxIncome = nullptr,
           *lblEOSTaxRate = nullptr, *lblEOSInstructions = nullptr, *lblEOSIndustryAvg = nullptr;
    QLineEdit *txtEOSIndustryAvg = nullptr;
    QLabel *lblROENetIncome = nullptr, *lblROEEPS = nullptr, *lblROEComEquity = nullptr, *lblROEBookValue = nullptr,
           *lblROEInstructions = nullptr, *lblROEIndustryAvg = nullptr;
    QLineEdit *txtROEIndustryAvg = nullptr;
    QLabel *lblPrice[4] = {};
    QLabel *lblPriceCurrentPriceDiv = nullptr, *lblPriceCurrentPrice = nullptr, *lblPriceCurrentDividend = nullptr,
           *lblPrice52WHigh = nullptr, *lblPrice52WLow = nullptr;
    QLineEdit *txtPriceCurrentPrice = nullptr, *txtPrice52WHigh = nullptr, *txtPrice52WLow = nullptr,
              *txtPriceCommonDividends = nullptr;

    QHash<QObject *, std::pair<AnalysisDE::Column, int>> yearly;
    int displayYears = AnalysisDE::HeldYears;
};
