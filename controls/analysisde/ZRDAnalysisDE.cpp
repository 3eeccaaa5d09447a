/*
 * Runs the entry pages for a company's yearly sales, earnings, equity and price figures: it builds
 * the widgets, shows what m_model holds and passes typed text to the model. showPass sets
 * captions, column choices and figures, then ends in showCurrentPage, which fills the boxes again
 * and places the focus. Keys typed in a box are screened by eventFilter, and leaveField checks the
 * finished entry and stores or refuses it. OK, Apply, a tab change, the year arrows and AddNewYear
 * call commitFocusedField first. m_filling marks changes made by the program, m_shown tells
 * whether the first show pass has run, and m_refused carries the outcome of the last box left.
 */
#include "ZRDAnalysisDE.h"

#include "EntryKeys.h"
#include "OneLineBox.h"
#include "ZRDAnalysisDEUi.h"


#include "ButtonFocus.h"
#include "DataEntryWidgets.h"
#include "DialogLook.h"
#include "RefusedEntry.h"
#include "TextDump.h"
#include "VB.h"
#include "clsToolTip.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"
#include "mdlKDFMiscWidgets.h"

#include <algorithm>

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace AnalysisDE;

namespace {

// Texts the control shows until its string table answers, by id. Ids
// without a design text of their own (messages) carry the text a user
// needs to understand them.
const QMap<int, QString> &designTexts()
{
    // The code computes with these ids: 100 * page + n gives the texts of a page, so 203 is the
    // Fiscal Year heading of page 2, and 11900 + page is the help topic of a page. Renumbering an
    // entry can therefore leave a caption empty somewhere else. The map is built on the first call
    // and shared by later calls.
    static const QMap<int, QString> texts = {
        {1, QStringLiteral("&Apply")},
        {2, QStringLiteral("&OK")},
        {3, QStringLiteral("Cancel")},
        {4, QStringLiteral("Assistant")},
        {5, QStringLiteral("What's This?")},
        {6, QStringLiteral("Undo")},
        {7, QStringLiteral("Cut")},
        {8, QStringLiteral("Copy")},
        {9, QStringLiteral("Paste")},
        {10, QStringLiteral("Delete")},
        {11, QStringLiteral("Select All")},
        {12, QStringLiteral("More Help...")},
        {13, QStringLiteral("&Help")},
        // What's This of the fields (the id is also the help topic).
        {11103, QStringLiteral("The last full fiscal year. The rows above it are the years before.")},
        {11104, QStringLiteral("Sales (revenue) of each fiscal year, in the unit shown.")},
        {11105, QStringLiteral("Net income of each fiscal year, in the unit shown.")},
        {11106, QStringLiteral("Pre-tax income of each fiscal year, in the unit shown.")},
        {11107, QStringLiteral("The income tax rate of each fiscal year, in percent.")},
        {11108, QStringLiteral("Whether pre-tax figures are entered as a tax rate or as pre-tax income.")},
        {11109, QStringLiteral("Moves every figure one year back and starts a new latest year.")},
        {11203, QStringLiteral("The last full fiscal year. The rows above it are the years before.")},
        {11204, QStringLiteral("Net income of each fiscal year, in the unit shown.")},
        {11205, QStringLiteral("Earnings per share of each fiscal year.")},
        {11206, QStringLiteral("Common equity of each fiscal year, in the unit shown.")},
        {11207, QStringLiteral("Book value per share of each fiscal year.")},
        {11208, QStringLiteral("Whether equity is entered as common equity or as book value per share.")},
        {11209, QStringLiteral("The unit money amounts are shown and typed in.")},
        {11210, QStringLiteral("Moves every figure one year back and starts a new latest year.")},
        {11211, QStringLiteral("The industry's average pre-tax profit on sales over the last five years.")},
        {11212, QStringLiteral("The industry's average return on equity over the last five years.")},
        {11303, QStringLiteral("The last full fiscal year. The rows above it are the years before.")},
        {11304, QStringLiteral("The highest price of each fiscal year.")},
        {11305, QStringLiteral("The lowest price of each fiscal year.")},
        {11306, QStringLiteral("Earnings per share of each fiscal year.")},
        {11307, QStringLiteral("Dividend per share of each fiscal year.")},
        {11309, QStringLiteral("The present price of the stock.")},
        {11310, QStringLiteral("The highest price of the last 52 weeks.")},
        {11311, QStringLiteral("The lowest price of the last 52 weeks.")},
        {11312, QStringLiteral("The present yearly dividend per share.")},
        {11313, QStringLiteral("Moves every figure one year back and starts a new latest year.")},
        {11901, QStringLiteral("The EOS data: the yearly figures of earnings on sales.")},
        {11902, QStringLiteral("The ROE data: the yearly figures of return on equity.")},
        {11903, QStringLiteral("The price data: yearly prices, earnings and dividends, and the present price.")},
        {11904, QStringLiteral("How the figures are entered and in which unit.")},
        {11999, QStringLiteral("The pages of the analysis data entry.")},
        {50, QStringLiteral("Please enter a fiscal year from 1900 to 3000.")},
        {51, QStringLiteral("Add a new fiscal year? Every figure moves back one year and the newest year starts empty.")},
        {52, QStringLiteral("This window will no longer open by itself.~CR~You can open it from the menu at any time.")},
        {53, QStringLiteral("Data entry")},
        {54, QStringLiteral("\"%2\" shows as \"%3\" in this box, which holds at most %1 characters. Type a shorter "
                            "number, such as 12.5 or 12 1/2.")},
        {55, QStringLiteral("\"%1\" is not a number. Type a number such as 12.5 or 12 1/2.")},
        {60, QStringLiteral("Add new year")},
        {63, QStringLiteral("(000)")},
        {64, QStringLiteral("(Mil.)")},
        {65, QStringLiteral("(Bil.)")},
        {66, QStringLiteral("Show this window again")},
        {100, QStringLiteral("EOS Data")},
        {101, QStringLiteral("EOS Instructions")},
        {102, QStringLiteral("%1")},
        {103, QStringLiteral("Fiscal Year")},
        {104, QStringLiteral("Sales")},
        {105, QStringLiteral("Net Income")},
        {106, QStringLiteral("Pre-Tax Income")},
        {107, QStringLiteral("Tax Rate (%)")},
        {108, QStringLiteral("Tax Rate")},
        {109, QStringLiteral("Pre-Tax Income")},
        {110, QStringLiteral("EOS Instructions")},
        {200, QStringLiteral("ROE Data")},
        {201, QStringLiteral("ROE Instructions")},
        {202, QStringLiteral("%1")},
        {203, QStringLiteral("Fiscal Year")},
        {204, QStringLiteral("Net Income")},
        {205, QStringLiteral("EPS")},
        {206, QStringLiteral("Common Equity")},
        {207, QStringLiteral("Book Value")},
        {208, QStringLiteral("Common Equity")},
        {209, QStringLiteral("Book Value")},
        {210, QStringLiteral("ROE Instructions")},
        {211, QStringLiteral("Industry average over last 5 years")},
        {212, QStringLiteral("Industry average over last 5 years")},
        {300, QStringLiteral("Prices")},
        {302, QStringLiteral("%1")},
        {303, QStringLiteral("Fiscal Year")},
        {304, QStringLiteral("High Price")},
        {305, QStringLiteral("Low Price")},
        {306, QStringLiteral("EPS")},
        {307, QStringLiteral("Dividends")},
        {308, QStringLiteral("Current Prices / Dividends")},
        {309, QStringLiteral("Current Price")},
        {310, QStringLiteral("Current Div")},
        {311, QStringLiteral("52 Week High")},
        {312, QStringLiteral("52 Week Low")},
        {400, QStringLiteral("Options")},
        {401, QStringLiteral("Pre-tax Income or Tax Rate ")},
        {402, QStringLiteral("Tax Rate")},
        {403, QStringLiteral("Pre-Tax Income")},
        {404, QStringLiteral("Common Equity or Book Value ")},
        {405, QStringLiteral("Book Value")},
        {406, QStringLiteral("Common Equity")},
        {407, QStringLiteral("Set options as desired")},
        {408, QStringLiteral("Currency Units")},
        {409, QStringLiteral("Thousands")},
        {410, QStringLiteral("Millions")},
        {411, QStringLiteral("Billions")},
    };
    return texts;
}

// Field names by column; row i of a column is named "<name>_<i>".
const char *const ColumnNames[ColumnCount] = {
    "txtEOSYearlySales", "txtEOSYearlyNetIncome", "txtEOSYearlyPreTaxIncome", "txtEOSYearlyTaxRate",
    "txtROEYearlyNetIncome", "txtROEYearlyEPS", "txtROEYearlyComEquity", "txtROEYearlyBookValue",
    "txtPriceYearlyHighPrice", "txtPriceYearlyLowPrice", "txtPriceYearlyEPS", "txtPriceYearlyDividend",
};
// Pages are numbered from 1, so slot 0 is a blank and the page number can index the array
// directly.
const char *const FiscalYearNames[4] = {"", "txtEOSLastFiscalYear", "txtROELastFiscalYear", "txtPriceLastFiscalYear"};
const char *const SpinnerNames[4] = {"", "spnEOSLastFY", "spnROELastFY", "spnPriceLastFY"};

// Tells whether a yearly column may hold a negative figure: sales, prices and dividends may not,
// the other columns may. buildUi stores the answer in each box as the "signed" property, which
// later steers both the key filter and the limit check in leaveField.
bool signedColumn(Column c)
{
    return c != Column::EOSSales && c != Column::PriceHigh && c != Column::PriceLow && c != Column::PriceDividend;
}

// Removes the accelerator mark from a button caption so that it can serve as a plain window title.
QString stripAmpersands(QString text)
{
    mdlKDFMisc::ReplaceString(text, QStringLiteral("&"), QString());
    return text;
}

} // namespace

// buildUi has to come first, because the later steps work on the widgets it creates. Captions and
// figures stay unset here; they are filled in by the first show pass, so a text source or a
// company given before the control is shown costs no redraw.
ZRDAnalysisDE::ZRDAnalysisDE(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui>())
{
    buildUi();
    buildTipBox();
    assignHelpIds();
    setFocusOrder();
    // Also sets the number of visible rows, since setProgramPlatform passes the edition's year
    // count on to setDisplayYears.
    setProgramPlatform(0);
    setShowTabs(0);
    ui->chkShowAgain->setChecked(true);
    m_showAgain = true;
}

// Defined here and not in the header because the unique_ptr can only delete a Ui whose full type
// is known.
ZRDAnalysisDE::~ZRDAnalysisDE() = default;

// Asks the installed source first, then the built-in table, then uses the fallback. An empty
// string from the source still counts as an answer; the built-in text is used only when the source
// returns no value.
QString ZRDAnalysisDE::text(int id, const QString &fallback) const
{
    if (m_text) {
        if (const auto t = m_text(id))
            return *t;
    }
    return designTexts().value(id, fallback);
}

void ZRDAnalysisDE::setPromptFunction(PromptFunction prompt)
{
    m_prompt = std::move(prompt);
}

// Captions are written during a show pass, so a source that arrives after the first show needs
// another pass to become visible. Before that, the first show picks it up by itself.
void ZRDAnalysisDE::setTextSource(TextSource source)
{
    m_text = std::move(source);
    if (m_shown)
        showPass();
}

// An installed prompt function answers in place of the dialog, so the control can run with no
// message box on screen. Otherwise exec blocks here while an inner event loop goes on delivering
// events, so callers should have their state in order before they ask.
QMessageBox::StandardButton ZRDAnalysisDE::ask(const QString &message, const QString &title,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton, QMessageBox::Icon icon)
{
    if (m_prompt)
        return m_prompt(message, title, buttons, defaultButton, icon);
    QMessageBox box(icon, title, message, buttons, this);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

// ---------------------------------------------------------------------------
// Building the pages

namespace {

// The boxes and gaps of the pages at the sizes the control was designed at
// (twips): a box's own size hint (some seventeen characters wide) would
// stretch every column and the window far past its design width.
constexpr int BoxHeight = 285;
constexpr int AmountWidth = 1335;
constexpr int NarrowWidth = 735;
constexpr int PriceWidth = 855;
constexpr int FiscalYearWidth = 495;
constexpr int ColumnGap = 225;
constexpr int RowGap = 75; // a row every 360
constexpr int PageInset = 240;
constexpr int PageMargin = 120;

int px(const QWidget &scale, int twips)
{
    return DataEntryWidgets::pixels(scale, twips);
}

// The fixed size keeps the grid from reflowing when a figure gets longer. maxLength limits the
// typed text, and leaveField reads it again to check the length of the figure as it would be
// shown.
QLineEdit *numberBox(QWidget *parent, int maxLength, int widthTwips)
{
    auto *box = new QLineEdit(parent);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMaxLength(maxLength);
    OneLineBox::keepOnOneLine(box);
    box->setFixedSize(px(*parent, widthTwips), px(*parent, BoxHeight));
    return box;
}

// Picks the design width by column. A column without a case of its own gets the wide amount box.
int yearlyBoxWidth(Column c)
{
    switch (c) {
    case Column::EOSTaxRate:
    case Column::PriceEPS:
        return NarrowWidth;
    case Column::PriceHigh:
    case Column::PriceLow:
    case Column::PriceDividend:
        return PriceWidth;
    default:
        return AmountWidth;
    }
}

// A page's grid at the design's gaps and margins.
void setDesignSpacing(QGridLayout *grid, const QWidget &scale)
{
    grid->setHorizontalSpacing(px(scale, ColumnGap));
    grid->setVerticalSpacing(px(scale, RowGap));
    grid->setContentsMargins(px(scale, PageInset), px(scale, PageMargin), px(scale, PageMargin),
                             px(scale, PageMargin));
}

} // namespace

// Builds the whole widget tree once. Captions are left to showPass, which can run again when the
// unit, the entry mode or the text source changes.
void ZRDAnalysisDE::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    ui->tabs = new QTabBar(this);
    ui->tabs->setObjectName(QStringLiteral("tbDataEntry"));
    ui->stack = new QStackedWidget(this);
    outer->addWidget(ui->tabs);
    outer->addWidget(ui->stack, 1);

    // textEdited is emitted for typing only, not for setText, so filling a box from the model does
    // not mark the data as changed. The event filter is what brings the box's keys and focus
    // changes to eventFilter.
    const auto watch = [this](QLineEdit *box) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this] { markDirty(); });
    };

    // One yearly page: a header row, then rows from the oldest year (top)
    // to the latest (bottom), whose label cell holds the Fiscal Year box.
    const auto yearlyPage = [&](int page, QVector<std::pair<Column, int>> columns, QGridLayout *grid) {
        QWidget *w = ui->pages[page];
        ui->fyLabel[page] = new QLabel(w);
        // "Fiscal Year" over two lines, as narrow as the year box below it.
        ui->fyLabel[page]->setWordWrap(true);
        ui->fyLabel[page]->setFixedWidth(px(*this, NarrowWidth));
        grid->addWidget(ui->fyLabel[page], 0, 0);
        // Index 0 is the latest year while the grid starts with the oldest: with ten held years,
        // index 9 lands in grid row 1 below the header and index 0 in row 10.
        for (int i = HeldYears - 1; i >= 0; --i) {
            const int gridRow = HeldYears - i;
            if (i == 0) {
                auto *cell = new QWidget(w);
                auto *h = new QHBoxLayout(cell);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(px(*this, 20));
                ui->fy[page] = numberBox(cell, 4, FiscalYearWidth);
                ui->fy[page]->setObjectName(QLatin1String(FiscalYearNames[page]));
                // Four digits whatever the font.
                ui->fy[page]->setFixedWidth(std::max(ui->fy[page]->width(),
                                                     ui->fy[page]->fontMetrics().horizontalAdvance(
                                                         QStringLiteral("00000"))));
                // One up-down control: its halves one above the other.
                auto *spin = new QVBoxLayout;
                spin->setContentsMargins(0, 0, 0, 0);
                spin->setSpacing(0);
                // Its arrows take no focus of their own: Up and Down on the
                // year box do what they do.
                ui->spinUp[page] = new QToolButton(cell);
                ui->spinUp[page]->setArrowType(Qt::UpArrow);
                ui->spinDown[page] = new QToolButton(cell);
                ui->spinDown[page]->setArrowType(Qt::DownArrow);
                ui->spinUp[page]->setObjectName(QLatin1String(SpinnerNames[page]) + QLatin1String("Up"));
                ui->spinDown[page]->setObjectName(QLatin1String(SpinnerNames[page]) + QLatin1String("Down"));
                for (QToolButton *b : {ui->spinUp[page], ui->spinDown[page]})
                    b->setFocusPolicy(Qt::NoFocus);
                ui->spinUp[page]->setFixedSize(px(*this, 240), px(*this, 143));
                ui->spinDown[page]->setFixedSize(px(*this, 240), px(*this, 142));
                spin->addWidget(ui->spinUp[page]);
                spin->addWidget(ui->spinDown[page]);
                h->addWidget(ui->fy[page]);
                h->addLayout(spin);
                h->addStretch(1);
                grid->addWidget(cell, gridRow, 0);
                // The latest year has a box instead of a label. The null entry keeps the list in
                // step with the year indexes, so code that reads yearLabels must allow for it at
                // index 0.
                ui->yearLabels[page].append(nullptr);
                watch(ui->fy[page]);
                connect(ui->spinUp[page], &QToolButton::clicked, this, [this] { stepLastFY(+1); });
                connect(ui->spinDown[page], &QToolButton::clicked, this, [this] { stepLastFY(-1); });
            } else {
                auto *label = new QLabel(w);
                grid->addWidget(label, gridRow, 0);
                ui->yearLabels[page].append(label);
            }
        }
        // yearLabels was filled from index 9 down; store it by index.
        std::reverse(ui->yearLabels[page].begin(), ui->yearLabels[page].end());
        // Two columns may name the same grid column, as net income and pre-tax income do with 2,
        // and then lie on the same cells. showPass shows one of the pair and hides and disables
        // the other.
        for (const auto &[column, gridColumn] : columns) {
            auto &boxes = ui->cols[int(column)];
            // Boxes are stored by year index, not by place on screen, so one index reaches both
            // the box and the model's figure for that year.
            boxes.resize(HeldYears);
            for (int i = 0; i < HeldYears; ++i) {
                // The tax rate is tested first, then the page: 10 characters for the rate, 15 for
                // the price page and 20 for the other amounts.
                const int maxLength = column == Column::EOSTaxRate ? 10 : page == tabPriceData ? 15 : 20;
                auto *box = numberBox(w, maxLength, yearlyBoxWidth(column));
                box->setProperty("signed", signedColumn(column));
                box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(ColumnNames[int(column)])).arg(i));
                grid->addWidget(box, HeldYears - i, gridColumn);
                boxes[i] = box;
                // This map leads from a box back to its column and row. A box missing from it is
                // treated as a single field outside the year grid by leaveField, navigate,
                // figureFormat and figureKind.
                ui->yearly.insert(box, {column, i});
                watch(box);
            }
        }
        ui->addYear[page] = new QPushButton(w);
        ui->addYear[page]->setObjectName(QStringLiteral("cmdAddYear%1").arg(page));
        // With ten held years the button sits in grid row 11, right below the latest year. The
        // stretch two rows further down takes the spare height, so the year rows stay close
        // together.
        grid->addWidget(ui->addYear[page], HeldYears + 1, 1);
        connect(ui->addYear[page], &QPushButton::clicked, this, &ZRDAnalysisDE::AddNewYear);
        grid->setRowStretch(HeldYears + 3, 1);
    };

    // The pages must exist before the blocks below run, because yearlyPage and the grids use
    // ui->pages[p] as their parent.
    for (int p = 1; p <= 4; ++p) {
        ui->pages[p] = new QWidget(ui->stack);
        ui->pages[p]->setObjectName(QStringLiteral("picDataEntry%1").arg(p));
        ui->stack->addWidget(ui->pages[p]);
    }

    // EOS page.
    {
        auto *grid = new QGridLayout(ui->pages[1]);
        setDesignSpacing(grid, *this);
        ui->lblEOSSales = new QLabel(ui->pages[1]);
        ui->lblEOSNetIncome = new QLabel(ui->pages[1]);
        ui->lblEOSPreTaxIncome = new QLabel(ui->pages[1]);
        ui->lblEOSTaxRate = new QLabel(ui->pages[1]);
        grid->addWidget(ui->lblEOSSales, 0, 1);
        grid->addWidget(ui->lblEOSNetIncome, 0, 2);
        grid->addWidget(ui->lblEOSPreTaxIncome, 0, 2);
        grid->addWidget(ui->lblEOSTaxRate, 0, 3);
        yearlyPage(tabEOSData,
                   {{Column::EOSSales, 1}, {Column::EOSNetIncome, 2}, {Column::EOSPreTaxIncome, 2},
                    {Column::EOSTaxRate, 3}},
                   grid);
        auto *side = new QVBoxLayout;
        ui->lblEOSInstructions = new QLabel(ui->pages[1]);
        ui->lblEOSInstructions->setWordWrap(true);
        ui->lblEOSInstructions->setFixedWidth(px(*this, 1935));
        side->addWidget(ui->lblEOSInstructions);
        auto *group = new QButtonGroup(ui->pages[1]);
        for (int k = 0; k < 2; ++k) {
            ui->optTaxRatePTI[k] = new QRadioButton(ui->pages[1]);
            ui->optTaxRatePTI[k]->setObjectName(QStringLiteral("optTaxRatePTI%1").arg(k));
            group->addButton(ui->optTaxRatePTI[k], k);
            side->addWidget(ui->optTaxRatePTI[k]);
        }
        // idClicked is emitted for a click but not for setChecked, so showPass can set these
        // buttons without coming back into optionClicked. The first argument names the setting: 0
        // for this one, 1 for equity or book value, 2 for the unit.
        connect(group, &QButtonGroup::idClicked, this, [this](int k) { optionClicked(0, k); });
        ButtonFocus::tabToChosenOption({ui->optTaxRatePTI[0], ui->optTaxRatePTI[1]});
        ui->lblEOSIndustryAvg = new QLabel(ui->pages[1]);
        ui->lblEOSIndustryAvg->setWordWrap(true);
        ui->txtEOSIndustryAvg = numberBox(ui->pages[1], 20, AmountWidth);
        ui->txtEOSIndustryAvg->setObjectName(QStringLiteral("txtEOSIndustryAvg"));
        ui->txtEOSIndustryAvg->setProperty("signed", true);
        watch(ui->txtEOSIndustryAvg);
        side->addWidget(ui->lblEOSIndustryAvg);
        side->addWidget(ui->txtEOSIndustryAvg);
        side->addStretch(1);
        // The side panel spans the header, the year rows and the button row, HeldYears + 2 in all,
        // so its height is not forced onto any one row.
        grid->addLayout(side, 0, 4, HeldYears + 2, 1);
        // Room the page has beyond its columns stays on the right.
        grid->setColumnStretch(5, 1);
    }
    // ROE page.
    {
        auto *grid = new QGridLayout(ui->pages[2]);
        setDesignSpacing(grid, *this);
        ui->lblROENetIncome = new QLabel(ui->pages[2]);
        ui->lblROEEPS = new QLabel(ui->pages[2]);
        ui->lblROEComEquity = new QLabel(ui->pages[2]);
        ui->lblROEBookValue = new QLabel(ui->pages[2]);
        grid->addWidget(ui->lblROENetIncome, 0, 1);
        grid->addWidget(ui->lblROEEPS, 0, 1);
        grid->addWidget(ui->lblROEComEquity, 0, 2);
        grid->addWidget(ui->lblROEBookValue, 0, 2);
        yearlyPage(tabROEData,
                   {{Column::ROENetIncome, 1}, {Column::ROEEPS, 1}, {Column::ROEComEquity, 2},
                    {Column::ROEBookValue, 2}},
                   grid);
        auto *side = new QVBoxLayout;
        ui->lblROEInstructions = new QLabel(ui->pages[2]);
        ui->lblROEInstructions->setWordWrap(true);
        ui->lblROEInstructions->setFixedWidth(px(*this, 2000));
        side->addWidget(ui->lblROEInstructions);
        auto *group = new QButtonGroup(ui->pages[2]);
        for (int k = 0; k < 2; ++k) {
            ui->optComEqBkVal[k] = new QRadioButton(ui->pages[2]);
            ui->optComEqBkVal[k]->setObjectName(QStringLiteral("optComEqBkVal%1").arg(k));
            group->addButton(ui->optComEqBkVal[k], k);
            side->addWidget(ui->optComEqBkVal[k]);
        }
        connect(group, &QButtonGroup::idClicked, this, [this](int k) { optionClicked(1, k); });
        ButtonFocus::tabToChosenOption({ui->optComEqBkVal[0], ui->optComEqBkVal[1]});
        ui->lblROEIndustryAvg = new QLabel(ui->pages[2]);
        ui->lblROEIndustryAvg->setWordWrap(true);
        ui->txtROEIndustryAvg = numberBox(ui->pages[2], 20, AmountWidth);
        ui->txtROEIndustryAvg->setObjectName(QStringLiteral("txtROEIndustryAvg"));
        ui->txtROEIndustryAvg->setProperty("signed", true);
        watch(ui->txtROEIndustryAvg);
        side->addWidget(ui->lblROEIndustryAvg);
        side->addWidget(ui->txtROEIndustryAvg);
        side->addStretch(1);
        grid->addLayout(side, 0, 3, HeldYears + 2, 1);
        // Room the page has beyond its columns stays on the right.
        grid->setColumnStretch(4, 1);
    }
    // Price page.
    {
        QWidget *w = ui->pages[3];
        auto *grid = new QGridLayout(w);
        setDesignSpacing(grid, *this);
        for (int k = 0; k < 4; ++k) {
            ui->lblPrice[k] = new QLabel(w);
            grid->addWidget(ui->lblPrice[k], 0, k + 1);
        }
        yearlyPage(tabPriceData,
                   {{Column::PriceHigh, 1}, {Column::PriceLow, 2}, {Column::PriceEPS, 3}, {Column::PriceDividend, 4}},
                   grid);
        auto *side = new QGridLayout;
        side->setHorizontalSpacing(px(*this, 120));
        side->setVerticalSpacing(px(*this, RowGap));
        ui->lblPriceCurrentPriceDiv = new QLabel(w);
        ui->lblPriceCurrentPriceDiv->setWordWrap(true);
        ui->lblPriceCurrentPriceDiv->setFixedWidth(px(*this, 1815));
        side->addWidget(ui->lblPriceCurrentPriceDiv, 0, 0, 1, 2);
        // Takes the two pointers by reference so that it can fill the Ui members. These boxes get
        // no "signed" property; a missing property reads as false, so the key filter and the limit
        // check treat them as unsigned.
        const auto single = [&](QLabel *&label, QLineEdit *&box, int row) {
            label = new QLabel(w);
            box = numberBox(w, 15, PriceWidth);
            watch(box);
            side->addWidget(label, row, 0);
            side->addWidget(box, row, 1);
        };
        single(ui->lblPriceCurrentPrice, ui->txtPriceCurrentPrice, 1);
        single(ui->lblPriceCurrentDividend, ui->txtPriceCommonDividends, 2);
        single(ui->lblPrice52WHigh, ui->txtPrice52WHigh, 3);
        single(ui->lblPrice52WLow, ui->txtPrice52WLow, 4);
        ui->txtPriceCurrentPrice->setObjectName(QStringLiteral("txtPriceCurrentPrice"));
        ui->txtPriceCommonDividends->setObjectName(QStringLiteral("txtPriceCommonDividends"));
        ui->txtPrice52WHigh->setObjectName(QStringLiteral("txtPrice52WHigh"));
        ui->txtPrice52WLow->setObjectName(QStringLiteral("txtPrice52WLow"));
        side->setRowStretch(5, 1);
        grid->addLayout(side, 0, 5, HeldYears + 2, 1);
        // Room the page has beyond its columns stays on the right.
        grid->setColumnStretch(6, 1);
    }
    // Options page.
    {
        QWidget *w = ui->pages[4];
        auto *v = new QVBoxLayout(w);
        ui->lblOptions = new QLabel(w);
        v->addWidget(ui->lblOptions);
        // Makes a caption and a set of radio buttons. The button id is the option value itself,
        // which optionClicked can hand straight to the model. Each set needs its own button group:
        // radio buttons with the same parent would otherwise exclude one another across all three
        // sets.
        const auto frame = [&](int index, const QVector<std::pair<int, QRadioButton **>> &buttons, int group) {
            ui->fraOptions[index] = new QLabel(w);
            v->addWidget(ui->fraOptions[index]);
            auto *bg = new QButtonGroup(w);
            for (const auto &[value, slot] : buttons) {
                *slot = new QRadioButton(w);
                bg->addButton(*slot, value);
                v->addWidget(*slot);
            }
            connect(bg, &QButtonGroup::idClicked, this, [this, group](int k) { optionClicked(group, k); });
        };
        frame(0, {{0, &ui->optOptionsPTI[0]}, {1, &ui->optOptionsPTI[1]}}, 0);
        // Book value is listed first but keeps id 1 and array slot 1, so the order on the page may
        // change without touching the stored value.
        frame(1, {{1, &ui->optOptionsBookValue[1]}, {0, &ui->optOptionsBookValue[0]}}, 1);
        QRadioButton *units[3] = {};
        frame(2, {{3, &units[0]}, {6, &units[1]}, {9, &units[2]}}, 2);
        // Keyed by the unit value that setUnit receives and lngUnit holds, so showPass can find
        // the button to check without a translation step.
        ui->optOptionsUnits = {{3, units[0]}, {6, units[1]}, {9, units[2]}};
        for (auto it = ui->optOptionsUnits.cbegin(); it != ui->optOptionsUnits.cend(); ++it)
            it.value()->setObjectName(QStringLiteral("optOptionsUnits%1").arg(it.key()));
        ui->optOptionsPTI[0]->setObjectName(QStringLiteral("optOptionsPTI0"));
        ui->optOptionsPTI[1]->setObjectName(QStringLiteral("optOptionsPTI1"));
        ui->optOptionsBookValue[0]->setObjectName(QStringLiteral("optOptionsBookValue0"));
        ui->optOptionsBookValue[1]->setObjectName(QStringLiteral("optOptionsBookValue1"));
        ButtonFocus::tabToChosenOption({ui->optOptionsPTI[0], ui->optOptionsPTI[1]});
        ButtonFocus::tabToChosenOption({ui->optOptionsBookValue[0], ui->optOptionsBookValue[1]});
        ButtonFocus::tabToChosenOption({units[0], units[1], units[2]});
        v->addStretch(1);
    }

    auto *buttons = new QHBoxLayout;
    ui->chkShowAgain = new QCheckBox(this);
    ui->cmdOK = new QPushButton(this);
    ui->cmdApply = new QPushButton(this);
    ui->cmdCancel = new QPushButton(this);
    ui->cmdHelp = new QPushButton(this);
    ui->chkShowAgain->setObjectName(QStringLiteral("chkShowAgain"));
    ui->cmdOK->setObjectName(QStringLiteral("cmdOK"));
    ui->cmdApply->setObjectName(QStringLiteral("cmdApply"));
    ui->cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    ui->cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    ui->cmdApply->hide(); // offered to no user; the host still handles mode 1
    buttons->addWidget(ui->chkShowAgain);
    buttons->addStretch(1);
    for (QPushButton *b : {ui->cmdOK, ui->cmdApply, ui->cmdCancel, ui->cmdHelp})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    // The field being edited is taken first; one that is refused keeps the
    // window open.
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] {
        if (commitFocusedField())
            emit UnloadRequest(0);
    });
    connect(ui->cmdApply, &QPushButton::clicked, this, [this] {
        if (commitFocusedField())
            emit UnloadRequest(1);
    });
    // No field is committed here: the request to close goes out whatever the focused box holds.
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { emit UnloadRequest(-1); });
    connect(ui->cmdHelp, &QPushButton::clicked, this, &ZRDAnalysisDE::helpClicked);
    connect(ui->chkShowAgain, &QCheckBox::toggled, this, &ZRDAnalysisDE::showAgainClicked);
    connect(ui->tabs, &QTabBar::currentChanged, this, [this](int index) {
        // Lets only the user's own tab changes through. setShowTabs and setCurrentTab raise
        // m_filling around theirs, and the index is -1 when the last tab has been removed.
        if (m_filling || index < 0)
            return;
        // A click on a tab leaves the focus where it is: the box being
        // typed in is taken before its page goes, and one that is refused
        // keeps its page in front.
        if (!commitFocusedField()) {
            // The bar has already switched when the signal arrives, so a refusal has to switch it
            // back. The flag stops the signal from that second switch from running this handler
            // again.
            m_filling = true;
            ui->tabs->setCurrentIndex(m_currentTab - 1);
            m_filling = false;
            return;
        }
        bool ok = false;
        // The page number starts at position 4 of the tab data: "ANDE3" gives 3. Data without a
        // number there leaves m_currentTab as it was.
        const int page = ui->tabs->tabData(index).toString().mid(4, 9).toInt(&ok);
        if (ok)
            m_currentTab = page;
        showCurrentPage();
    });
}

// ---------------------------------------------------------------------------
// Published members

bool ZRDAnalysisDE::blnShowAgain() const
{
    return m_showAgain;
}

// Works through the check box, whose toggled signal reaches showAgainClicked and stores the value
// there. Switching the option off while the control is shown therefore brings up the same notice
// as a click does.
void ZRDAnalysisDE::setBlnShowAgain(bool value)
{
    if (value != m_showAgain)
        ui->chkShowAgain->setChecked(value);
}

// The notice appears only when the option goes from on to off after the first show pass. Switching
// it on, or setting it before that, is stored without a message.
void ZRDAnalysisDE::showAgainClicked(bool checked)
{
    if (m_showAgain != checked && !checked && m_shown) {
        QString message = text(52, QString());
        mdlKDFMisc::ReplaceString(message, QStringLiteral("~CR~"), QStringLiteral("\n"));
        ask(message, text(53, QString()), QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Information);
    }
    m_showAgain = checked;
}

int ZRDAnalysisDE::DisplayYears() const
{
    return ui->displayYears;
}

// Counts the visible rows from the latest year and keeps the number between 1 and HeldYears: a
// value of 5 leaves indexes 0 to 4 in view. The other rows are only hidden; nothing is removed
// from the model.
void ZRDAnalysisDE::setDisplayYears(int value)
{
    ui->displayYears = std::clamp(value, 1, HeldYears);
    for (int i = 0; i < HeldYears; ++i) {
        const bool visible = i < ui->displayYears;
        for (int p = 1; p <= 3; ++p) {
            if (QLabel *label = ui->yearLabels[p].value(i))
                label->setVisible(visible);
        }
        // For a moment this shows both columns of a shared grid cell. The show pass at the end
        // hides the one not in use; before the first show that is left to showEvent.
        for (auto &column : ui->cols) {
            if (QLineEdit *box = column.value(i))
                box->setVisible(visible);
        }
    }
    ApplyColours();
    if (m_shown)
        showPass();
}

// Notifies on every call, even when the value stays the same. Callers that want only the first
// change reported test m_dirty themselves, as markDirty and optionClicked do.
void ZRDAnalysisDE::setIsDirty(bool value)
{
    m_dirty = value;
    emit propertyChanged(QStringLiteral("IsDirty"));
}

// Ignores changes made before the first show pass or during a fill, since those come from the
// program. Once the data is dirty it stays quiet, so typing a figure gives one notification and
// not one for each key.
void ZRDAnalysisDE::markDirty()
{
    if (m_shown && !m_filling && !m_dirty)
        setIsDirty(true);
}

// Empties the data but leaves the user on the same page and in the same box. Both are noted first,
// because loading no company while the control is shown runs a show pass, and that moves the focus
// to the page's starting field.
void ZRDAnalysisDE::Clear()
{
    const int page = m_currentTab;
    QWidget *focused = focusWidget();
    setObjCompanyData(nullptr);
    setCurrentTab(page);
    if (focused)
        focused->setFocus();
}

// The ids come from the built-in table but the words come through text(), so the list shows what
// the installed source answers and leaves out ids that only the source knows.
QString ZRDAnalysisDE::ListResourceItems(const QString &strFile, bool blnOpen)
{
    // Written to a file of the temporary folder (never a fixed place outside
    // the user's folders), and opened only when written.
    QStringList lines;
    const QList<int> ids = designTexts().keys();
    for (int id : ids)
        lines << QString::number(id) + u'\t' + text(id, QString());
    return TextDump::writeToTempFolder(strFile, QStringLiteral("KDFAnalyDE.txt"), lines, blnOpen, openUrl);
}

// Any value other than 1 counts as 0. The model gets its edition first, because the year count is
// read from the model's formats two steps later. The platform also decides whether fillFields
// shows the industry averages.
void ZRDAnalysisDE::setProgramPlatform(int value)
{
    m_platform = value == 1 ? 1 : 0;
    m_model.setEdition(m_platform);
    ui->tabs->setVisible(m_platform == 1 || ui->tabs->count() > 0);
    setDisplayYears(m_model.formats.displayYears);
}

int ZRDAnalysisDE::ShowTabs() const
{
    return ui->tabs->count();
}

// Rebuilds the bar from nothing with at most four tabs, numbered from page 1; zero or less leaves
// it empty and hidden. New tabs have no caption until the next show pass supplies one.
void ZRDAnalysisDE::setShowTabs(int value)
{
    // Removing and adding tabs makes the bar emit currentChanged. The flag keeps that handler from
    // committing a box or changing the page while the bar is half built.
    m_filling = true;
    while (ui->tabs->count() > 0)
        ui->tabs->removeTab(0);
    for (int i = 1; i <= std::min(value, 4); ++i) {
        const int index = ui->tabs->addTab(QString());
        ui->tabs->setTabData(index, QStringLiteral("ANDE%1").arg(i));
    }
    m_filling = false;
    ui->tabs->setVisible(ui->tabs->count() > 0);
    emit propertyChanged(QStringLiteral("ShowTabs"));
    if (m_shown)
        showPass();
}

// The page is taken even when the bar has no tab for it, so one page can be shown without tabs. A
// number outside 1 to 4 is kept as well; showCurrentPage then disables the page area.
void ZRDAnalysisDE::setCurrentTab(int value)
{
    m_currentTab = value;
    m_filling = true;
    if (value >= 1 && value <= ui->tabs->count())
        ui->tabs->setCurrentIndex(value - 1);
    m_filling = false;
    showCurrentPage();
    emit propertyChanged(QStringLiteral("CurrentTab"));
}

ZRDCompanyPtr ZRDAnalysisDE::objCompanyData()
{
    // A field being edited has not been left yet: take its text first.
    commitFocusedField();
    // The write-back goes ahead even if the focused entry was refused. leaveField stores nothing
    // of a refused text, so the figure held before is the one that is written.
    return m_model.writeBack();
}

// Replaces the data and, once the control has been shown, redraws it. Passing no company also sets
// the platform back to 0. The dirty flag is cleared last, after the refill and the focus move, so
// that the new data starts out as unchanged.
void ZRDAnalysisDE::setObjCompanyData(const ZRDCompanyPtr &company)
{
    m_model.load(company);
    if (!company)
        setProgramPlatform(0);
    if (m_shown)
        showPass();
    setIsDirty(false);
}

// Starts at the oldest visible year, which is the top row on screen: with 5 display years that is
// index 4. The column follows the entry mode, because the other column of the pair is disabled and
// could not take the focus.
void ZRDAnalysisDE::SetCurrentTabFocus()
{
    const int top = ui->displayYears - 1;
    QWidget *target = nullptr;
    switch (m_currentTab) {
    case tabEOSData:
        target = ui->cols[int(m_model.lngTaxRatePTI == PreTaxIncome ? Column::EOSPreTaxIncome : Column::EOSNetIncome)]
                     .value(top);
        break;
    case tabROEData:
        target = ui->cols[int(m_model.lngComEqBkVal == BookValue ? Column::ROEBookValue : Column::ROEComEquity)]
                     .value(top);
        break;
    case tabPriceData: target = ui->cols[int(Column::PriceDividend)].value(top); break;
    case tabOptions: target = ui->optOptionsPTI[m_model.lngTaxRatePTI == PreTaxIncome ? 1 : 0]; break;
    default: break;
    }
    if (target && target->isEnabled())
        target->setFocus();
}

// Redraws from the model and keeps the dirty state, although the IsDirty notification goes out
// once more.
void ZRDAnalysisDE::Refresh()
{
    const bool dirty = m_dirty;
    if (m_shown)
        showPass();
    setIsDirty(dirty);
}

// Nothing moves until the focused entry has been accepted and the user has confirmed. A refused
// entry or any answer but OK returns before the model's years are touched.
void ZRDAnalysisDE::AddNewYear()
{
    // The button's accelerator leaves the focus in the box being typed in.
    if (!commitFocusedField())
        return;
    const QString title = stripAmpersands(ui->addYear[tabEOSData]->text());
    if (ask(text(51, QString()), title, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
            QMessageBox::Warning)
        != QMessageBox::Ok)
        return;
    m_model.addNewYear();
    // Before the first show there is nothing on screen to bring up to date; showEvent will draw
    // the moved years later.
    if (m_shown) {
        setIsDirty(true);
        showPass();
    }
}

// ---------------------------------------------------------------------------
// Show pass, fill and page switch

void ZRDAnalysisDE::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show needs the pass. showPass sets m_shown, so hiding the control and showing
    // it again leaves its boxes and page as they were.
    if (!m_shown)
        showPass();
}

// Sets everything that depends on the texts, the entry modes and the unit. It reads the model and
// writes to the widgets, so it can be run again after any change. Each run also puts the focus on
// the page's starting field by way of showCurrentPage.
void ZRDAnalysisDE::showPass()
{
    const QString unit = u' ' + text(m_model.unitTextId(), QString());
    const QString symbol = m_model.strCurSymbol;
    // Builds a two-line heading: with the symbol $ and the unit text (Mil.), id 104 gives "Sales"
    // and below it "$ (Mil.)". perShare leaves the unit out, because prices and per-share figures
    // do not change with it.
    const auto money = [&](int id) { return text(id, QString()) + QStringLiteral("\n") + symbol + unit; };
    const auto perShare = [&](int id) { return text(id, QString()) + QStringLiteral("\n") + symbol; };

    for (int p = 1; p <= ui->tabs->count(); ++p)
        ui->tabs->setTabText(p - 1, text(100 * p, QString()));
    ui->chkShowAgain->setText(text(66, QString()));
    ui->cmdHelp->setText(text(13, QString()));
    ui->cmdApply->setText(text(1, QString()));
    ui->cmdOK->setText(text(2, QString()));
    ui->cmdCancel->setText(text(3, QString()));
    for (int p = 1; p <= 3; ++p) {
        ui->fyLabel[p]->setText(text(100 * p + 3, QString()));
        ui->addYear[p]->setText(text(60, QString()));
    }

    // EOS: sales with net income and tax rate, or with pre-tax income.
    const bool pti = m_model.lngTaxRatePTI == PreTaxIncome;
    ui->lblEOSSales->setText(money(104));
    ui->lblEOSNetIncome->setText(money(105));
    ui->lblEOSPreTaxIncome->setText(money(106));
    ui->lblEOSTaxRate->setText(text(107, QString()));
    ui->lblEOSNetIncome->setVisible(!pti);
    ui->lblEOSPreTaxIncome->setVisible(pti);
    ui->lblEOSTaxRate->setVisible(!pti);
    for (int k = 0; k < 2; ++k) {
        // With a known source the entry mode is not offered on the data pages: the buttons are
        // hidden and the instructions change from text 101 to 110, and from 201 to 210 on the ROE
        // page.
        ui->optTaxRatePTI[k]->setVisible(!m_model.blnKnownSource);
        ui->optTaxRatePTI[k]->setText(text(108 + k, QString()));
        ui->optComEqBkVal[k]->setVisible(!m_model.blnKnownSource);
        ui->optComEqBkVal[k]->setText(text(208 + k, QString()));
    }
    ui->lblEOSInstructions->setText(text(m_model.blnKnownSource ? 110 : 101, QString()));
    // This mode has one pair of buttons here and a second pair on the Options page. Both are set,
    // so a choice made on one page shows on the other.
    ui->optTaxRatePTI[pti ? 1 : 0]->setChecked(true);
    ui->optOptionsPTI[pti ? 1 : 0]->setChecked(true);
    ui->lblEOSIndustryAvg->setText(text(211, QString()));

    // ROE: net income with common equity, or EPS with book value.
    const bool bv = m_model.lngComEqBkVal == BookValue;
    ui->lblROENetIncome->setText(money(204));
    ui->lblROEEPS->setText(perShare(205));
    ui->lblROEComEquity->setText(money(206));
    ui->lblROEBookValue->setText(perShare(207));
    ui->lblROENetIncome->setVisible(!bv);
    ui->lblROEComEquity->setVisible(!bv);
    ui->lblROEEPS->setVisible(bv);
    ui->lblROEBookValue->setVisible(bv);
    ui->lblROEInstructions->setText(text(m_model.blnKnownSource ? 210 : 201, QString()));
    ui->optComEqBkVal[bv ? 1 : 0]->setChecked(true);
    ui->optOptionsBookValue[bv ? 1 : 0]->setChecked(true);
    ui->lblROEIndustryAvg->setText(text(212, QString()));

    for (int i = 0; i < HeldYears; ++i) {
        const bool row = i < ui->displayYears;
        // A box is visible only if its row and its column are both in use, but whether it is
        // enabled depends on the column alone. navigate reads that flag from row 0 to learn which
        // columns take part. Sales and the price columns are missing below because they are in use
        // in every mode.
        const auto show = [&](Column c, bool on) {
            if (QLineEdit *box = ui->cols[int(c)].value(i)) {
                box->setVisible(row && on);
                box->setEnabled(on);
            }
        };
        show(Column::EOSPreTaxIncome, pti);
        show(Column::EOSNetIncome, !pti);
        show(Column::EOSTaxRate, !pti);
        show(Column::ROENetIncome, !bv);
        show(Column::ROEComEquity, !bv);
        show(Column::ROEEPS, bv);
        show(Column::ROEBookValue, bv);
    }

    // Prices.
    for (int k = 0; k < 4; ++k)
        ui->lblPrice[k]->setText(perShare(304 + k));
    ui->lblPriceCurrentPriceDiv->setText(text(308, QString()) + u' ' + symbol);
    ui->lblPriceCurrentPrice->setText(text(309, QString()));
    ui->lblPriceCurrentDividend->setText(text(310, QString()));
    ui->lblPrice52WHigh->setText(text(311, QString()));
    ui->lblPrice52WLow->setText(text(312, QString()));

    // Options.
    ui->fraOptions[0]->setText(text(401, QString()));
    ui->fraOptions[1]->setText(text(404, QString()));
    ui->fraOptions[2]->setText(text(408, QString()));
    ui->optOptionsPTI[0]->setText(text(402, QString()));
    ui->optOptionsPTI[1]->setText(text(403, QString()));
    ui->optOptionsBookValue[1]->setText(text(405, QString()));
    ui->optOptionsBookValue[0]->setText(text(406, QString()));
    ui->lblOptions->setText(text(407, QString()));
    // The caption follows from the unit value: 6 gives 409 + (6 / 3 - 1) = 410, which is Millions.
    for (auto it = ui->optOptionsUnits.cbegin(); it != ui->optOptionsUnits.cend(); ++it)
        it.value()->setText(text(409 + (it.key() / 3 - 1), QString()));
    // A unit that has no button leaves the present choice alone.
    if (QRadioButton *unitButton = ui->optOptionsUnits.value(m_model.lngUnit))
        unitButton->setChecked(true);

    fillFields();
    m_shown = true;
    showCurrentPage();
}

// Puts every box back to what the model holds, which is also how a refused entry is undone. The
// earlier m_filling is restored and not simply cleared, because leaveField calls this while its
// own update is still under way.
void ZRDAnalysisDE::fillFields()
{
    const bool filling = m_filling;
    m_filling = true;
    // Every box remembers the figure it shows: one left as it was stores
    // nothing (DataEntryWidgets::isEdited).
    using DataEntryWidgets::setShownText;
    for (int p = 1; p <= 3; ++p)
        setShownText(ui->fy[p], QString::number(m_model.intLastFY));
    // Only platform 1 shows the industry averages. On the other one their boxes are hidden but
    // still filled, so they are right if the platform changes.
    const bool sibling = m_platform == 1;
    ui->lblEOSIndustryAvg->setVisible(sibling);
    ui->txtEOSIndustryAvg->setVisible(sibling);
    ui->lblROEIndustryAvg->setVisible(sibling);
    ui->txtROEIndustryAvg->setVisible(sibling);
    setShownText(ui->txtEOSIndustryAvg, m_model.indusAvgPTIText());
    setShownText(ui->txtROEIndustryAvg, m_model.indusAvgROEText());
    setShownText(ui->txtPriceCurrentPrice, m_model.currentPriceText());
    setShownText(ui->txtPrice52WHigh, m_model.high52WText());
    setShownText(ui->txtPrice52WLow, m_model.low52WText());
    setShownText(ui->txtPriceCommonDividends, m_model.commDivText());
    for (int c = 0; c < ColumnCount; ++c) {
        for (int i = 0; i < ui->cols[c].size(); ++i)
            setShownText(ui->cols[c][i], m_model.fieldText(Column(c), i));
    }
    setYearCaptions();
    m_filling = filling;
}

// Works from the text of the year box, so fillFields must set that box first. With 2020 as the
// last year, index 1 reads 2019 and index 9 reads 2011. Index 0 has no label, and a box without a
// number leaves the old captions in place.
void ZRDAnalysisDE::setYearCaptions()
{
    for (int p = 1; p <= 3; ++p) {
        const auto year = vb::toNumber(ui->fy[p]->text());
        if (!year)
            continue;
        for (int i = 1; i < ui->yearLabels[p].size(); ++i) {
            QString caption = text(100 * p + 2, QString());
            mdlKDFMisc::ReplaceString(caption, QStringLiteral("%1"), QString::number(int(*year) - i));
            ui->yearLabels[p][i]->setText(caption);
        }
    }
}

// The boxes are filled before the focus moves. The box about to lose the focus then shows a held
// figure and no longer counts as edited, so leaving it stores nothing. A caller that wants to keep
// typed text must run commitFocusedField beforehand.
void ZRDAnalysisDE::showCurrentPage()
{
    fillFields();
    if (m_currentTab >= 1 && m_currentTab <= 4) {
        ui->stack->setCurrentWidget(ui->pages[m_currentTab]);
        ui->stack->setEnabled(true);
    } else {
        ui->stack->setEnabled(false);
    }
    SetCurrentTabFocus();
}

// Serves the buttons of the data pages and of the Options page alike: group picks the setting and
// value is the button id. The show pass runs even when the model reports no change, which keeps
// the two pairs of buttons for one setting in step.
void ZRDAnalysisDE::optionClicked(int group, int value)
{
    bool changed = false;
    if (group == 0)
        changed = m_model.setTaxRatePTI(value);
    else if (group == 1)
        changed = m_model.setComEqBkVal(value);
    else
        changed = m_model.setUnit(value);
    if (changed && m_shown && !m_dirty)
        setIsDirty(true);
    if (m_shown)
        showPass();
}

// The topic is 11900 plus the page number, so page 3 asks for 11903. Without a page from 1 to 4
// nothing is emitted.
void ZRDAnalysisDE::helpClicked()
{
    if (m_currentTab >= 1 && m_currentTab <= 4)
        emit MoreHelp(11900 + m_currentTab);
}

// ---------------------------------------------------------------------------
// Fields

QString ZRDAnalysisDE::figureFormat(const QLineEdit *box) const
{
    // The map is keyed by non-const pointers, so the cast serves the lookup only and the box is
    // not changed.
    if (const auto it = ui->yearly.constFind(const_cast<QLineEdit *>(box)); it != ui->yearly.cend())
        return m_model.columnFormat(it->first);
    const EditionFormats &f = m_model.formats;
    if (box == ui->txtPriceCurrentPrice || box == ui->txtPrice52WHigh || box == ui->txtPrice52WLow)
        return f.strFmtPrice;
    if (box == ui->txtPriceCommonDividends)
        return f.strFmtPerShare;
    if (box == ui->txtEOSIndustryAvg || box == ui->txtROEIndustryAvg)
        return f.strFmtPercent;
    // An empty format marks a box that holds no figure, as the fiscal year boxes do. leaveField
    // then skips the figure checks and lets enterLastFY judge the text.
    return QString();
}

// Chooses the kind of limit that a figure is checked against. The kind also decides whether the
// unit counts: leaveField scales the limit for Total and for no other kind.
mdlKDFMisc::FigureKind ZRDAnalysisDE::figureKind(const QLineEdit *box) const
{
    using mdlKDFMisc::FigureKind;
    if (const auto it = ui->yearly.constFind(const_cast<QLineEdit *>(box)); it != ui->yearly.cend()) {
        switch (it->first) {
        case Column::EOSSales:
        case Column::EOSNetIncome:
        case Column::EOSPreTaxIncome:
        case Column::ROENetIncome:
        case Column::ROEComEquity: return FigureKind::Total;
        case Column::EOSTaxRate: return FigureKind::Percent;
        case Column::PriceHigh:
        case Column::PriceLow: return FigureKind::Price;
        // Left for this case are the two EPS columns, book value and the dividends.
        default: return FigureKind::PerShare;
        }
    }
    if (box == ui->txtPriceCurrentPrice || box == ui->txtPrice52WHigh || box == ui->txtPrice52WLow)
        return FigureKind::Price;
    if (box == ui->txtEOSIndustryAvg || box == ui->txtROEIndustryAvg)
        return FigureKind::Percent;
    return FigureKind::PerShare;
}

// Undoes an entry and tells the user why. The boxes are filled before the message appears, so the
// bad text no longer counts as edited and cannot be refused a second time when the dialog takes
// the focus.
void ZRDAnalysisDE::refuse(QLineEdit *box, const QString &message)
{
    // Stays set until leaveField looks at a line edit again, so a commitFocusedField that finds no
    // focused field still answers false.
    m_refused = true;
    // Nothing of the entry is kept: the boxes show what is stored, and the
    // focus comes back to this one once the user has been told.
    fillFields();
    RefusedEntry::refuse(box, message, [this](const QString &title, const QString &why) {
        // No message is raised while another window is in front; the entry is undone all the same.
        if (window()->isActiveWindow())
            ask(why, title, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning);
    });
}

// Treats the focused box as if it had just been left and tells the caller whether it may go on.
// With no field in focus the outcome of the last leaveField stands, so an entry refused on the way
// to a button can still stop the button's action.
bool ZRDAnalysisDE::commitFocusedField()
{
    if (QWidget *focused = DataEntryWidgets::focusedField(this))
        leaveField(focused);
    return !m_refused;
}

// Takes an edited box's text to the model. A figure is checked for being a number, for size and
// for length, in that order; the first failure goes to refuse and ends the call with the model
// unchanged. On success the model returns the text to show, which may differ from the typed one,
// and setShownText records it so that leaving the box again stores nothing.
void ZRDAnalysisDE::leaveField(QWidget *field)
{
    auto *box = qobject_cast<QLineEdit *>(field);
    if (!box)
        return;
    m_refused = false;
    // A box the user only passed through keeps its figure as held, not as
    // rounded for the box.
    if (!DataEntryWidgets::isEdited(box))
        return;
    const QString typed = box->text();
    // A text the box cannot hold as a figure (no number, a figure beyond
    // what its kind can be, or one too long to show in the box) is refused:
    // the held figure stays and shows again in the box.
    if (const QString format = figureFormat(box); !format.isEmpty()) {
        const CleanEntry entry = FormatEntry(typed, format);
        const EntryCheck check = CheckEntry(typed, format, box->maxLength());
        if (check == EntryCheck::NotANumber) {
            refuse(box, text(55, QString()).replace(QLatin1String("%1"), typed.trimmed()));
            return;
        }
        // A figure too large for its kind is told so, whatever its length.
        if (entry.number) {
            const mdlKDFMisc::FigureKind kind = figureKind(box);
            // Only totals are typed in the chosen unit, so only their limit needs the unit factor.
            // Prices, per-share figures and percents pass 1.0.
            const bool inUnit = kind == mdlKDFMisc::FigureKind::Total;
            const QString message = mdlKDFMisc::FigureLimitMessage(
                typed, *entry.number, kind,
                box->property("signed").toBool() ? mdlKDFMisc::FieldSign::Either : mdlKDFMisc::FieldSign::None,
                inUnit ? UnitFactor(6, m_model.lngUnit) : 1.0);
            if (!message.isEmpty()) {
                refuse(box, message);
                return;
            }
        }
        // The box's most characters count what it shows, not what was
        // typed: the message says what the figure would show as.
        if (check == EntryCheck::TooLong) {
            QString message = text(54, QString());
            message.replace(QLatin1String("%1"), QString::number(box->maxLength()));
            message.replace(QLatin1String("%2"), typed.trimmed());
            message.replace(QLatin1String("%3"), entry.text);
            refuse(box, message);
            return;
        }
    }
    using DataEntryWidgets::setShownText;
    const bool filling = m_filling;
    m_filling = true;
    if (const auto it = ui->yearly.constFind(box); it != ui->yearly.cend()) {
        const auto [column, row] = *it;
        setShownText(box, m_model.enterYearly(column, row, typed));
        // One EPS array, two columns: both show the figure at once.
        if (column == Column::ROEEPS)
            setShownText(ui->cols[int(Column::PriceEPS)][row], box->text());
        else if (column == Column::PriceEPS)
            setShownText(ui->cols[int(Column::ROEEPS)][row], box->text());
    } else if (box == ui->fy[1] || box == ui->fy[2] || box == ui->fy[3]) {
        switch (m_model.enterLastFY(typed)) {
        case YearEntry::Accepted:
            // The last year stands on three pages and sets the captions of all earlier rows, so
            // everything is filled again and not just this box.
            fillFields();
            // The flag must go back before markDirty, which ignores calls made during a fill.
            m_filling = filling;
            markDirty();
            return;
        case YearEntry::Unchanged:
            setShownText(box, QString::number(m_model.intLastFY));
            break;
        case YearEntry::Refused:
            // Restored first because refuse may open a message box, and its event loop must not
            // run with m_filling still raised by this call.
            m_filling = filling;
            refuse(box, text(50, QString()));
            return;
        }
    } else if (box == ui->txtPriceCurrentPrice) {
        bool moved = false;
        // moved is the model's sign that this box alone is not enough; every box is then filled
        // again from the held figures.
        setShownText(box, m_model.enterCurrentPrice(typed, &moved));
        if (moved)
            fillFields();
    } else if (box == ui->txtPrice52WHigh) {
        setShownText(box, m_model.enterHigh52W(typed));
    } else if (box == ui->txtPrice52WLow) {
        setShownText(box, m_model.enterLow52W(typed));
    } else if (box == ui->txtPriceCommonDividends) {
        setShownText(box, m_model.enterCommDiv(typed));
    } else if (box == ui->txtEOSIndustryAvg) {
        setShownText(box, m_model.enterIndusAvgPTI(typed));
    } else if (box == ui->txtROEIndustryAvg) {
        setShownText(box, m_model.enterIndusAvgROE(typed));
    }
    m_filling = filling;
}

// Serves the arrow buttons and the Up and Down keys of the year box. The screen is touched only
// when the model takes the step. Nothing is typed on this path, so no textEdited arrives and
// markDirty has to be called here.
void ZRDAnalysisDE::stepLastFY(int step)
{
    // The arrows take no focus, and the move shows every box again from
    // the held figures: a figure still in its box is taken first.
    if (!commitFocusedField())
        return;
    if (m_model.stepLastFY(step)) {
        fillFields();
        markDirty();
    }
}

// The year grid: Up and Down (and Enter) walk a column and run on into the
// neighbouring one at its ends; Ctrl+Left/Right cross the columns; Ctrl+Home
// and Ctrl+End jump to the first and last cell; Enter after the last cell
// leaves the grid. Returns true when the key was used.
bool ZRDAnalysisDE::navigate(QWidget *field, int key, Qt::KeyboardModifiers modifiers)
{
    // Boxes outside the year grid, such as the fiscal year box, are turned down here and go on to
    // the later key rules of eventFilter.
    const auto it = ui->yearly.constFind(field);
    if (it == ui->yearly.cend())
        return false;
    const auto [column, row] = *it;
    const int page = pageOf(column);
    QVector<Column> order;
    // Collects the columns in use on this page in enum order: on the ROE page EPS and book value,
    // or net income and common equity. Disabled columns drop out, so the walk skips the hidden one
    // of each pair.
    for (int c = 0; c < ColumnCount; ++c) {
        if (pageOf(Column(c)) == page && ui->cols[c].value(0)->isEnabled())
            order.append(Column(c));
    }
    const int at = int(order.indexOf(column));
    if (at < 0 || order.isEmpty())
        return false;
    const int top = ui->displayYears - 1;
    const int n = int(order.size());
    // Adding n before the modulo lets the index wrap both ways: with the four price columns, -1
    // becomes 3 and 4 becomes 0. Nothing is stored here; the box left behind is dealt with by the
    // FocusOut case of eventFilter.
    const auto go = [&](int columnIndex, int r) {
        ui->cols[int(order[(columnIndex + n) % n])][r]->setFocus();
        return true;
    };
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Row indexes fall as the focus moves down the screen, because index 0 is the latest year at
    // the bottom: Down from row 3 goes to row 2.
    if ((key == Qt::Key_Down && !shift) || (enter && !shift)) {
        if (row > 0)
            return go(at, row - 1);
        if (enter && at == n - 1) {
            focusNextChild();
            return true;
        }
        // From the foot of a column the walk goes on at the oldest visible year of the next one.
        // In the last column Down wraps to the first, whereas Enter has already left the grid
        // above.
        return go(at + 1, top);
    }
    // The top cell of a grid's first column has nothing before it; the ROE
    // page's EPS column (first only while book value is entered) runs on to
    // the last column instead.
    const bool guarded = at == 0 && row == top && column != Column::ROEEPS;
    if (key == Qt::Key_Up || (enter && shift) || (key == Qt::Key_Down && shift)) {
        if (row < top)
            return go(at, row + 1);
        // In the guarded cell Up is used up without a move. Shift+Enter is let through and wraps
        // to the latest year of the last column.
        if (guarded && !enter)
            return true;
        return go(at - 1, 0);
    }
    if (ctrl && key == Qt::Key_Right)
        return go(at + 1, row);
    // The guard covers the top cell only. From a lower row of the first column, Ctrl+Left wraps to
    // the last column in the same row.
    if (ctrl && key == Qt::Key_Left)
        return guarded ? true : go(at - 1, row);
    if (ctrl && key == Qt::Key_Home)
        return go(0, top);
    if (ctrl && key == Qt::Key_End)
        return go(n - 1, 0);
    return false;
}

// Sees the events of the watched widgets before they do; returning true keeps an event from its
// widget. The order of the key tests matters: Escape and F1 come first, then moves in the year
// grid, then stepping the year, and the rules for typed characters last.
bool ZRDAnalysisDE::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lblMoreHelp && event->type() == QEvent::MouseButtonRelease) {
        // Read before hideTip, so that putting the tip away cannot cost the topic.
        const int topic = m_tip ? m_tip->idMoreHelpContextID : 0;
        hideTip();
        emit MoreHelp(topic);
        return true;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    // A widget that carries a help id gets the control's own pop-up, and the box's standard menu
    // does not appear.
    if (widget && event->type() == QEvent::ContextMenu && widget->property("helpId").isValid()) {
        ShowFieldPopUp(widget, static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    // There is no return here: the tip is put away and the event still takes its normal course.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyRelease)
        hideTip();
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (DataEntryWidgets::focusEntersField(box, *static_cast<QFocusEvent *>(event)))
            DataEntryWidgets::selectWholeOnceFocused(box);
        break;
    case QEvent::FocusOut:
        // Not every loss of focus counts as leaving the field. focusLeavesField judges the event,
        // and only then is the text checked and stored.
        if (DataEntryWidgets::focusLeavesField(*static_cast<QFocusEvent *>(event)))
            leaveField(box);
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            emit UnloadRequest(-1);
            return true;
        }
        if (key->key() == Qt::Key_F1) {
            helpClicked();
            return true;
        }
        // Comes before the character rules because Enter carries a one-character text and would
        // otherwise be judged by FilterKey.
        if (navigate(box, key->key(), key->modifiers()))
            return true;
        if ((box == ui->fy[1] || box == ui->fy[2] || box == ui->fy[3])
            && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            // A year typed into the box is taken first; one refused is told
            // about and stays to be put right.
            leaveField(box);
            if (!m_refused) {
                // leaveField has already settled the box, so the commit inside stepLastFY finds
                // nothing left to store. If 2019 is typed and accepted, Up takes 2019 first and
                // then asks the model to step on from there. Selecting the result lets the next
                // digit replace it.
                stepLastFY(key->key() == Qt::Key_Up ? +1 : -1);
                box->selectAll();
            }
            return true;
        }
        // Tab and Shift+Tab move on as in any dialog; the key rule below
        // would drop them as characters.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        const QString typed = key->text();
        if (typed.size() != 1 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false; // editing keys and shortcuts stay the box's own
        // Has to see the key before FilterKey does; a key it has handled must not be entered a
        // second time.
        if (EntryKeys::retypeAsDecimalPoint(key, box))
            return true;
        bool next = false;
        // The selection is passed along with the text because typing replaces it. The result is
        // tested only for zero, which drops the key; with any other value the event goes on and
        // the box inserts the character itself.
        const int pass = FilterKey(typed.at(0).unicode(), box->text(), box->selectedText(),
                                   box->property("signed").toBool(), &next);
        // The filter may answer a key with a move to the next field. The key is then used up and
        // leaves no character in the box.
        if (next) {
            focusNextChild();
            return true;
        }
        // A printable character that is turned down goes through refuseKey; a dropped control
        // character is swallowed without it.
        if (pass == 0 && typed.at(0).isPrint())
            return EntryKeys::refuseKey();
        return pass == 0;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// Handles Escape and F1 when the focus is not in a watched box, for instance on a radio button.
// For the boxes themselves eventFilter has already used these keys up.
void ZRDAnalysisDE::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit UnloadRequest(-1);
        return;
    }
    if (event->key() == Qt::Key_F1) {
        helpClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
