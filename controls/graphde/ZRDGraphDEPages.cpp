// The pages of the graph data-entry control as they are created: every
// field at its place in twips, its help ids, paste kind and key filter.

#include "ZRDGraphDE.h"
#include "DialogLook.h"
#include "OneLineBox.h"

#include "DataEntryWidgets.h"
#include "DropList.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using EntryKeys::EntryKind;

// Positions and sizes on these pages are given in twips and turned into pixels for this widget. At
// 96 dpi a pixel is 15 twips, so the usual field height of 285 comes to 19 pixels.
int ZRDGraphDE::px(int twips) const
{
    return DataEntryWidgets::pixels(*this, twips);
}

void ZRDGraphDE::place(QWidget *w, int x, int y, int width, int height) const
{
    DataEntryWidgets::place(*this, w, x, y, width, height);
}

// Makes a widget known to the control: its spec is found by pointer, the widget itself by object
// name, and its events pass through this object's filter. The object name must be set before the
// call, since it is read here as the key, and it must be unique, because a second widget of the
// same name would take the first one's place in m_byName.
void ZRDGraphDE::registerField(QWidget *w, const FieldSpec &spec)
{
    m_specs.insert(w, spec);
    m_byName.insert(w->objectName(), w);
    w->installEventFilter(this);
}

QLabel *ZRDGraphDE::label(QWidget *page, const QString &name, const QString &caption, int x, int y, int w, int h,
                          Qt::Alignment align)
{
    // A press on a caption hides the tip.
    return DataEntryWidgets::caption(*this, page, name, caption, x, y, w, h, align, this);
}

// Builds a text box that is ready for use: placed, coloured, limited in length and registered. The
// spec is stored by value, so callers may pass a temporary or change their own copy afterwards.
QLineEdit *ZRDGraphDE::lineEdit(QWidget *page, const QString &name, int x, int y, int w, int h, int maxLength,
                                const FieldSpec &spec, Qt::Alignment align)
{
    auto *e = DataEntryWidgets::textBox(*this, page, name, x, y, w, h, maxLength, align);
    DataEntryWidgets::setFieldColours(e);
    // textEdited comes from the user's editing and not from setText(), so filling the box from the
    // program does not mark the data as changed.
    connect(e, &QLineEdit::textEdited, this, [this]() { markDirty(); });
    registerField(e, spec);
    return e;
}

// A maxLength above 0 makes an editable box with that limit; 0 makes a plain pick list. The pick
// list gets no connection to markDirty() here, so its caller has to connect whatever a choice
// should do, as is done for cmbUnits.
QComboBox *ZRDGraphDE::comboBox(QWidget *page, const QString &name, int x, int y, int w, int h, int maxLength,
                                const FieldSpec &spec)
{
    auto *c = new QComboBox(page);
    c->setObjectName(name);
    place(c, x, y, w, h);
    // Combo boxes read as fields.
    DataEntryWidgets::setFieldColours(c);
    if (maxLength > 0) {
        c->setEditable(true);
        // Text typed and confirmed with Enter stays in the edit part and is not added to the list.
        c->setInsertPolicy(QComboBox::NoInsert);
        DropList::keepTyping(c);
        c->lineEdit()->setMaxLength(maxLength);
        OneLineBox::keepOnOneLine(c);
        // In an editable combo box the typing goes to the inner line edit, which is a widget of
        // its own. It therefore needs the event filter and the spec as well; with the combo box
        // alone registered, its keys would not be matched to a field. Only the combo box is
        // entered by name.
        c->lineEdit()->installEventFilter(this);
        m_specs.insert(c->lineEdit(), spec);
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this]() { markDirty(); });
        // activated is sent for a choice made by the user, not for an index set by the program.
        // Even then isChoiceAnEdit() decides whether the choice counts as a change.
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, c](int index) {
            if (DataEntryWidgets::isChoiceAnEdit(c, index))
                markDirty();
        });
    }
    registerField(c, spec);
    return c;
}

// Two arrow buttons stacked in a plain container, with one callback that is told the direction.
// The container and both buttons carry the same spec, so a press on either arrow leads to the same
// help and the same data box. Only the container is entered by name.
QWidget *ZRDGraphDE::upDown(QWidget *page, const QString &name, int x, int y, int w, int h, const FieldSpec &spec,
                            std::function<void(bool up)> onClick)
{
    auto *box = new QWidget(page);
    box->setObjectName(name);
    place(box, x, y, w, h);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Up comes first because the layout fills from the top. The buttons are named after the
    // container: spnQuarter gives spnQuarterUp and spnQuarterDown.
    for (bool up : {true, false}) {
        auto *b = new QToolButton(box);
        b->setObjectName(name + (up ? QStringLiteral("Up") : QStringLiteral("Down")));
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        // Clicking an arrow leaves the focus where it was, so stepping a value does not make the
        // user leave the current field. It also keeps the arrows out of the Tab order.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
        // The callback is copied into each connection, since the parameter is gone by the time a
        // button is clicked.
        connect(b, &QToolButton::clicked, this, [onClick, up]() { onClick(up); });
        b->installEventFilter(this);
        m_specs.insert(b, spec);
    }
    registerField(box, spec);
    return box;
}

QFrame *ZRDGraphDE::line(QWidget *page, int x1, int y, int x2)
{
    return DataEntryWidgets::rule(*this, page, x1, y, x2);
}

// Creates the first page's fields in reading order, and that order matters: setFocusOrder() leaves
// this page as it was made and continues after txtInstitutionalHolding. A field created after that
// one would not get its place in the Tab chain from here.
void ZRDGraphDE::createOtherDataPage(QWidget *p)
{
    auto spec = [](Role role, int help, int paste, EntryKind keys, bool sign = false, bool calendar = false) {
        FieldSpec s;
        s.role = role;
        s.helpId = help;
        // The assistant id is the help id less 10000, so 12108 gives 2108. The specs written out
        // by hand on the quarterly page keep the same distance.
        s.assistantId = help - 10000;
        s.pasteKind = paste;
        s.calendar = calendar;
        s.filtered = true;
        s.keys = keys;
        s.takesSign = sign;
        return s;
    };
    // Labels passed through here are created empty. The widget is queued with its string id and an
    // English fallback, so its text can be set, and set again, apart from its creation.
    auto caption = [this](QWidget *w, int id, const char *fallback) {
        m_captions.append({w, id, QString::fromLatin1(fallback)});
    };
    auto *instructions = label(p, QStringLiteral("lblOtherDataInstructions"), QString(), 240, 240, 4215, 495,
                               Qt::AlignLeft | Qt::AlignTop);
    caption(instructions, 106, "Other data Instructions");
    caption(label(p, QStringLiteral("lblCoName"), QString(), 0, 930, 1425, 285), 108, "Company Name");
    txtCoName = lineEdit(p, QStringLiteral("txtCoName"), 1560, 840, 2895, 285, 30,
                         spec(Role::CoName, 12108, 8, EntryKind::Free), Qt::AlignLeft);
    caption(label(p, QStringLiteral("lblSymbol"), QString(), 0, 1290, 1425, 285), 109, "Ticker Symbol");
    txtSymbol = lineEdit(p, QStringLiteral("txtSymbol"), 1560, 1200, 1575, 285, 20,
                         spec(Role::Symbol, 12109, 8, EntryKind::UpperCase), Qt::AlignLeft);
    caption(label(p, QStringLiteral("lblExchange"), QString(), 0, 1650, 1425, 285), 110, "Exchange Traded");
    // One spec serves the three editable combo boxes, with only the role changed before each call.
    // They set no help id or paste kind, so those keep the defaults of FieldSpec.
    FieldSpec free;
    free.filtered = true;
    free.role = Role::Exchange;
    cmbExchange = comboBox(p, QStringLiteral("cmbExchange"), 1560, 1560, 2895, 315, 20, free);
    caption(label(p, QStringLiteral("lblIndustry"), QString(), 0, 2030, 1425, 285), 101, "Industry");
    free.role = Role::Industry;
    cmbIndustry = comboBox(p, QStringLiteral("cmbIndustry"), 1560, 1965, 2895, 315, 50, free);
    caption(label(p, QStringLiteral("lblDateKDF"), QString(), 4560, 930, 1305, 195), 111, "Date of Study");
    txtDateKDF = lineEdit(p, QStringLiteral("txtDateKDF"), 6000, 840, 1215, 285, 15,
                          spec(Role::DateKDF, 12111, 7, EntryKind::Free, false, true));
    // The source box reaches further left than the column, past the short
    // symbol box, so that a name such as "Annual report" shows whole.
    caption(label(p, QStringLiteral("lblDataSource"), QString(), 4095, 1290, 1305, 285), 119, "Source of Data");
    free.role = Role::DataSource;
    cmbDataSource = comboBox(p, QStringLiteral("cmbDataSource"), 5460, 1200, 1755, 315, 28, free);
    lblUnits = label(p, QStringLiteral("lblUnits"), QString(), 4560, 1665, 1335, 195);
    caption(lblUnits, 120, "Units");
    // A separate spec, because the units are picked and not typed: there is no key filtering to
    // ask for, and a maxLength of 0 keeps the box from being editable.
    FieldSpec units;
    units.role = Role::Units;
    cmbUnits = comboBox(p, QStringLiteral("cmbUnits"), 6000, 1560, 1215, 315, 0, units);
    // comboBox() connects nothing for a pick list, so this is the one handler a choice of units
    // reaches from here.
    connect(cmbUnits, qOverload<int>(&QComboBox::activated), this, [this](int index) { unitChosen(index); });
    lblCurrSymbol = label(p, QStringLiteral("lblCurrSymbol"), QString(), 4200, 2030, 1665, 285);
    caption(lblCurrSymbol, 112, "Currency Symbol");
    txtCurrSymbol = lineEdit(p, QStringLiteral("txtCurrSymbol"), 6000, 1965, 1215, 285, 4,
                             spec(Role::CurrSymbol, 12112, 8, EntryKind::Free), Qt::AlignLeft);
    txtCurrSymbol->setEnabled(false); // shows the company's symbol; nothing here changes it

    // The rule is the first member of the block that runs from here to the bottom of the page. It
    // is appended directly because no other line needs a pointer to it.
    m_sharesBlock.append(line(p, 120, 2460, 7200));
    auto *diluted = label(p, QStringLiteral("lblDilutedShare"), QString(), 120, 2640, 1785, 285,
                          Qt::AlignLeft | Qt::AlignVCenter);
    caption(diluted, 113, "Diluted Shares");
    auto *outstanding = label(p, QStringLiteral("lblOutShare"), QString(), 3960, 2640, 1785, 285,
                              Qt::AlignLeft | Qt::AlignVCenter);
    caption(outstanding, 114, "Outstanding Shares");
    // This caption and the others given as literal text are not queued in m_captions. They are
    // kept as members, so code that changes their wording can reach them directly.
    lblDilutedComShares = label(p, QStringLiteral("lblDilutedComShares"), QStringLiteral("Common Shares (000)"), 0,
                                3045, 2025, 285);
    // The last argument lets the field take a sign. The share counts, total debt and total capital
    // have it; the two holdings fields below do not.
    txtDilutedComShare = lineEdit(p, QStringLiteral("txtDilutedComShare"), 2160, 3000, 1215, 285, 20,
                                  spec(Role::DilutedComShare, 12116, 4, EntryKind::Numeric, true));
    lblOutComShare =
        label(p, QStringLiteral("lblOutComShare"), QStringLiteral("Common Shares (000)"), 3720, 3045, 2145, 285);
    txtOutComShare = lineEdit(p, QStringLiteral("txtOutComShare"), 6000, 3000, 1215, 285, 20,
                              spec(Role::OutComShare, 12118, 4, EntryKind::Numeric, true));
    lblOutPrefShare =
        label(p, QStringLiteral("lblOutPrefShare"), QStringLiteral("Preferred Shares (000)"), 3720, 3405, 2145, 285);
    txtOutPrefShare = lineEdit(p, QStringLiteral("txtOutPrefShare"), 6000, 3360, 1215, 285, 20,
                               spec(Role::OutPrefShare, 12117, 4, EntryKind::Numeric, true));
    auto *line4 = line(p, 120, 3840, 7200);
    lblTotalDebt = label(p, QStringLiteral("lblTotalDebt"), QStringLiteral("Total Debt $ (000)"), 0, 4130, 2025, 285);
    txtTotalDebt = lineEdit(p, QStringLiteral("txtTotalDebt"), 2160, 4080, 1215, 285, 20,
                            spec(Role::TotalDebt, 12102, 4, EntryKind::Numeric, true));
    auto *insider = label(p, QStringLiteral("lblInsiderHolding"), QString(), 3840, 4130, 2025, 285);
    caption(insider, 104, "Ins. Holdings (%)");
    txtInsiderHolding = lineEdit(p, QStringLiteral("txtInsiderHolding"), 6000, 4080, 1215, 285, 10,
                                 spec(Role::InsiderHolding, 12104, 4, EntryKind::Numeric));
    lblTotalCapital =
        label(p, QStringLiteral("lblTotalCapital"), QStringLiteral("Total Capital $ (000)"), 0, 4480, 2025, 285);
    txtTotalCapital = lineEdit(p, QStringLiteral("txtTotalCapital"), 2160, 4440, 1215, 285, 20,
                               spec(Role::TotalCapital, 12107, 4, EntryKind::Numeric, true));
    auto *institutional = label(p, QStringLiteral("lblInstitutionalHolding"), QString(), 3840, 4480, 2025, 285);
    caption(institutional, 105, "Inst. Holdings (000)");
    txtInstitutionalHolding = lineEdit(p, QStringLiteral("txtInstitutionalHolding"), 6000, 4440, 1215, 285, 10,
                                       spec(Role::InstHoldings, 12105, 4, EntryKind::Numeric));
    // Gathers the captions, boxes and second rule of the lower half, so that they can be treated
    // as one group with the rule appended earlier. A widget added to this part of the page has to
    // be listed here too, or it will be left out of whatever is done to the group.
    m_sharesBlock << diluted << outstanding << lblDilutedComShares << txtDilutedComShare << lblOutComShare
                  << txtOutComShare << lblOutPrefShare << txtOutPrefShare << line4 << lblTotalDebt << txtTotalDebt
                  << insider << txtInsiderHolding << lblTotalCapital << txtTotalCapital << institutional
                  << txtInstitutionalHolding;
}

// Builds the sales, EPS and prices pages together, since they share the fiscal year and the same
// grid of rows. The page widgets must already be in m_pages.
void ZRDGraphDE::createYearlyPages()
{
    // The tab constants count from 1 and m_pages from 0, hence the subtraction here and in the
    // next two lines.
    QWidget *sales = m_pages[tabYearlySales - 1];
    QWidget *eps = m_pages[tabYearlyEPS - 1];
    QWidget *prices = m_pages[tabYearlyPrices - 1];
    auto caption = [this](QWidget *w, int id, const char *fallback) {
        m_captions.append({w, id, QString::fromLatin1(fallback)});
    };
    // The calendar flag also picks the key filter: a date box takes free text, while the others
    // take numeric keys. A row of -1 marks a field outside the grid; grid fields pass their own
    // row, so one role covers a whole column.
    auto spec = [](Role role, int help, int paste, bool sign = false, bool calendar = false, int row = -1) {
        FieldSpec s;
        s.role = role;
        s.row = row;
        s.helpId = help;
        s.assistantId = help - 10000;
        s.pasteKind = paste;
        s.calendar = calendar;
        s.filtered = true;
        s.keys = calendar ? EntryKind::Free : EntryKind::Numeric;
        s.takesSign = sign;
        return s;
    };
    // The buttons on the three pages differ in name, place and help id but share one role and one
    // action. AddNewYear() is not told which page the click came from.
    auto button = [this](QWidget *page, const QString &name, int x, int y, int help) {
        auto *b = new QPushButton(page);
        b->setObjectName(name);
        place(b, x, y, 1335, 365);
        FieldSpec s;
        s.role = Role::AddYear;
        s.helpId = help;
        s.assistantId = help - 10000;
        s.pasteKind = 8;
        registerField(b, s);
        connect(b, &QPushButton::clicked, this, [this]() { AddNewYear(); });
        return b;
    };
    // The data link makes the field menu treat the text box, not the arrows, as the tip's data
    // control. The box must therefore be created before its up-down control, or a null pointer
    // would be stored.
    auto spinSpec = [](int help, QWidget *data) {
        FieldSpec s;
        s.role = Role::SpinYear;
        s.helpId = help;
        s.assistantId = help - 10000;
        s.pasteKind = 4;
        s.data = data;
        return s;
    };

    // Sales.
    caption(label(sales, QStringLiteral("lblSalesInstructions"), QString(), 240, 240, 4215, 735,
                  Qt::AlignLeft | Qt::AlignTop),
            203, "Sales Instructions");
    caption(label(sales, QStringLiteral("lblSalesLastFiscalYear"), QString(), 4560, 285, 1320, 255), 201,
            "Last Fiscal Year");
    txtSalesLastFiscalYear = lineEdit(sales, QStringLiteral("txtSalesLastFiscalYear"), 6000, 200, 495, 285, 4,
                                      spec(Role::SalesLastFY, 12202, 4));
    // The up-down controls of all three pages call spinYear() with the direction alone, so
    // stepping the year works the same from whichever page it is done.
    upDown(sales, QStringLiteral("spnSalesLastFY"), 6500, 200, 240, 288, spinSpec(12202, txtSalesLastFiscalYear),
           [this](bool up) { spinYear(up); });
    caption(label(sales, QStringLiteral("lblSalesDateLastFY"), QString(), 4560, 690, 1320, 195), 204,
            "Date of Last FY");
    // Paste kind 7 lets only a date be pasted, and the last flag offers the calendar in the field
    // menu.
    txtSalesDateLastFY = lineEdit(sales, QStringLiteral("txtSalesDateLastFY"), 6000, 600, 1125, 285, 15,
                                  spec(Role::SalesDateLastFY, 12203, 7, false, true));
    caption(button(sales, QStringLiteral("cmdSalesAddYear"), 5880, 4440, 12204), 205, "Add new year");

    // EPS.
    caption(label(eps, QStringLiteral("lblEPSInstructions"), QString(), 240, 240, 4215, 735,
                  Qt::AlignLeft | Qt::AlignTop),
            303, "EPS Instructions");
    caption(label(eps, QStringLiteral("lblEPSLastFiscalYear"), QString(), 4560, 285, 1320, 255), 301,
            "Last Fiscal Year");
    txtEPSLastFiscalYear = lineEdit(eps, QStringLiteral("txtEPSLastFiscalYear"), 6000, 200, 495, 285, 4,
                                    spec(Role::EPSLastFY, 12302, 4));
    upDown(eps, QStringLiteral("spnEPSLastFY"), 6500, 200, 240, 288, spinSpec(12302, txtEPSLastFiscalYear),
           [this](bool up) { spinYear(up); });
    caption(label(eps, QStringLiteral("lblEPSDateLastFY"), QString(), 4560, 690, 1320, 195), 304, "Date of Last FY");
    txtEPSDateLastFY = lineEdit(eps, QStringLiteral("txtEPSDateLastFY"), 6000, 600, 1125, 285, 15,
                                spec(Role::EPSDateLastFY, 12303, 7, false, true));
    caption(button(eps, QStringLiteral("cmdEPSAddYear"), 5880, 4440, 12304), 305, "Add new year");

    // Prices.
    caption(label(prices, QStringLiteral("lblPriceFiscalYear"), QString(), 240, 360, 735, 435, Qt::AlignCenter), 401,
            "Fiscal Year");
    // The high, low and price headings start empty and are not queued in m_captions, so giving
    // them text is left to code that uses these members.
    lblPriceHighPrice = label(prices, QStringLiteral("lblPriceHighPrice"), QString(), 1440, 360, 975, 435,
                              Qt::AlignCenter);
    lblPriceLowPrice = label(prices, QStringLiteral("lblPriceLowPrice"), QString(), 3240, 360, 975, 435,
                             Qt::AlignCenter);
    lblPrice = label(prices, QStringLiteral("lblPrice"), QString(), 5040, 360, 1935, 435, Qt::AlignCenter);
    line(prices, 240, 960, 7200);
    caption(label(prices, QStringLiteral("lblCurrentPrice"), QString(), 4560, 1380, 1320, 195), 405, "Current price");
    txtCurrentPrice = lineEdit(prices, QStringLiteral("txtCurrentPrice"), 6000, 1320, 1185, 285, 15,
                               spec(Role::CurrentPrice, 12405, 4));
    caption(label(prices, QStringLiteral("lbl52WHigh"), QString(), 4560, 2100, 1320, 195), 411, "52Week High");
    txt52WHigh = lineEdit(prices, QStringLiteral("txt52WHigh"), 6000, 2040, 1185, 285, 15, spec(Role::High52W, 12411, 4));
    caption(label(prices, QStringLiteral("lbl52WLow"), QString(), 4560, 2820, 1320, 195), 412, "52Week Low");
    txt52WLow = lineEdit(prices, QStringLiteral("txt52WLow"), 6000, 2760, 1185, 285, 15, spec(Role::Low52W, 12412, 4));
    caption(button(prices, QStringLiteral("cmdPriceAddYear"), 5880, 4440, 12409), 409, "Add new year");

    // Index 0 is the symbol on the sales page and index 1 the one on the EPS page. Both stand
    // level with the top row of their grid and start as "$".
    lblCurrencySymbol.append(label(sales, QStringLiteral("lblCurrencySymbol0"), QStringLiteral("$"), 2310, 1200, 195, 285));
    lblCurrencySymbol.append(label(eps, QStringLiteral("lblCurrencySymbol1"), QStringLiteral("$"), 2310, 1200, 195, 285));

    // Ten rows each: row 9 (the oldest year) at the top, row 0 at the bottom.
    txtYearlySales.resize(graphde::YearRows);
    txtYearlyEPS.resize(graphde::YearRows);
    txtYearlyHighPrice.resize(graphde::YearRows);
    txtYearlyLowPrice.resize(graphde::YearRows);
    lblYearlySales.resize(graphde::YearRows);
    lblYearlyEPS.resize(graphde::YearRows);
    lblYear.resize(graphde::YearRows);
    // Counting down creates the rows from the top of the page to the bottom. With ten rows 360
    // twips apart, row 9 gets 1200 + 0 * 360 = 1200 and row 0 gets 1200 + 9 * 360 = 4440.
    for (int r = graphde::YearRows - 1; r >= 0; --r) {
        const int top = 1200 + (graphde::YearRows - 1 - r) * 360;
        const QString n = QString::number(r);
        lblYearlySales[r] = label(sales, QStringLiteral("lblYearlySales") + n, QString(), 0, top + 40, 2280, 195);
        // Of the grid columns only EPS takes a sign, as a loss per share is negative; sales and
        // prices do not.
        txtYearlySales[r] = lineEdit(sales, QStringLiteral("txtYearlySales") + n, 2520, top, 1575, 285, 20,
                                     spec(Role::YearlySales, 12201, 4, false, false, r));
        lblYearlyEPS[r] = label(eps, QStringLiteral("lblYearlyEPS") + n, QString(), 480, top + 40, 1800, 195);
        txtYearlyEPS[r] = lineEdit(eps, QStringLiteral("txtYearlyEPS") + n, 2520, top, 1095, 285, 15,
                                   spec(Role::YearlyEPS, 12301, 4, true, false, r));
        lblYear[r] = label(prices, QStringLiteral("lblYear") + n, QString(), 240, top + 40, 480, 195, Qt::AlignCenter);
        txtYearlyHighPrice[r] = lineEdit(prices, QStringLiteral("txtYearlyHighPrice") + n, 1320, top, 1185, 285, 15,
                                         spec(Role::YearlyHigh, 12402, 4, false, false, r));
        txtYearlyLowPrice[r] = lineEdit(prices, QStringLiteral("txtYearlyLowPrice") + n, 3120, top, 1185, 285, 15,
                                        spec(Role::YearlyLow, 12403, 4, false, false, r));
    }
    // The bottom row's year is the last fiscal year's box.
    txtPriceLastFiscalYear = lineEdit(prices, QStringLiteral("txtPriceLastFiscalYear"), 240, 4440, 495, 285, 4,
                                      spec(Role::PriceLastFY, 12401, 4));
    upDown(prices, QStringLiteral("spnPriceLastFY"), 740, 4440, 240, 288, spinSpec(12401, txtPriceLastFiscalYear),
           [this](bool up) { spinYear(up); });
    // The year box covers this label's place. The label is still created, so lblYear can be
    // indexed by any row without a test for null.
    lblYear[0]->hide();
}

// Has to run after all pages and the window's buttons exist, and with them in the same window,
// because setTabOrder() only links widgets of one window. The up-down controls and txtQDateLastFY
// are left out, as they take no focus.
void ZRDGraphDE::setFocusOrder()
{
    // Tab goes as the pages read. The sales and EPS pages: the fiscal year
    // and its end above the grid, the grid down from its top row, then the
    // button below it. The prices page: the grid (a row's high before its
    // low), the boxes beside it, the last fiscal year (the year column's
    // bottom row), the button. The quarterly page: the rows, then the boxes
    // below them. The window's buttons follow, from the left; the disabled
    // pages are passed over.
    QVector<QWidget *> order;
    order << txtSalesLastFiscalYear << txtSalesDateLastFY;
    for (int r = graphde::YearRows - 1; r >= 0; --r)
        order << txtYearlySales[r];
    order << field(QStringLiteral("cmdSalesAddYear")) << txtEPSLastFiscalYear << txtEPSDateLastFY;
    for (int r = graphde::YearRows - 1; r >= 0; --r)
        order << txtYearlyEPS[r];
    order << field(QStringLiteral("cmdEPSAddYear"));
    for (int r = graphde::YearRows - 1; r >= 0; --r)
        order << txtYearlyHighPrice[r] << txtYearlyLowPrice[r];
    order << txtCurrentPrice << txt52WHigh << txt52WLow << txtPriceLastFiscalYear
          << field(QStringLiteral("cmdPriceAddYear"));
    for (int q = 0; q < graphde::QuarterRows; ++q)
        order << txtQSales[q] << txtQEPS[q];
    order << txtLastQDate << cmbReportingPeriod << field(QStringLiteral("cmdAddQuarter")) << m_chkShowAgain
          << m_cmdApply << m_cmdHelp << m_cmdOK << m_cmdCancel;
    // The other data page keeps the order its fields were made in, before
    // these.
    QWidget *previous = txtInstitutionalHolding;
    for (QWidget *w : std::as_const(order)) {
        // A missing widget is skipped without moving previous on, so its neighbours are linked to
        // each other and the chain stays whole.
        if (!w)
            continue;
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void ZRDGraphDE::createQuarterlyPage(QWidget *p)
{
    auto caption = [this](QWidget *w, int id, const char *fallback) {
        m_captions.append({w, id, QString::fromLatin1(fallback)});
    };
    caption(label(p, QStringLiteral("lblQuarterlyInstructions"), QString(), 240, 240, 4572, 492,
                  Qt::AlignLeft | Qt::AlignTop),
            508, "Quarterly Instructions");
    caption(label(p, QStringLiteral("lblQHeader"), QString(), 840, 760, 2052, 408, Qt::AlignCenter), 503,
            "Fiscal Year");
    lblQHeaderSales = label(p, QStringLiteral("lblQHeaderSales"), QString(), 3360, 760, 1575, 408, Qt::AlignCenter);
    lblQHeaderEPS = label(p, QStringLiteral("lblQHeaderEPS"), QString(), 5520, 760, 1092, 408, Qt::AlignCenter);
    line(p, 600, 1200, 6600);

    // A fixed-pitch font gives every character the same width, so the quarter, year and month
    // parts line up from one row to the next.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(8.25);
    txtQSales.resize(graphde::QuarterRows);
    txtQEPS.resize(graphde::QuarterRows);
    lblQuarter.resize(graphde::QuarterRows);
    // All rows are created at the same height, 1320 for the boxes and 1365 for the labels; unlike
    // in the yearly grids, the row number does not enter the position here.
    for (int q = 0; q < graphde::QuarterRows; ++q) {
        const QString n = QString::number(q);
        lblQuarter[q] = label(p, QStringLiteral("lblQuarter") + n, QStringLiteral("Qx FY 199x (mmm 199x)"), 240, 1365,
                              2640, 285);
        lblQuarter[q]->setFont(fixed);
        // Declared inside the loop so that each quarter starts from a fresh spec. The sales box
        // stores its copy first; the changes made after that, among them takesSign, apply to the
        // EPS box alone. Moving the spec out of the loop would let the sales boxes from the second
        // row on take a sign.
        FieldSpec s;
        s.role = Role::QSales;
        s.row = q;
        s.helpId = 12504;
        s.assistantId = 2504;
        s.pasteKind = 4;
        s.filtered = true;
        s.keys = EntryKind::Numeric;
        txtQSales[q] = lineEdit(p, QStringLiteral("txtQSales") + n, 3360, 1320, 1575, 285, 20, s);
        s.role = Role::QEPS;
        s.helpId = 12505;
        s.assistantId = 2505;
        s.takesSign = true;
        txtQEPS[q] = lineEdit(p, QStringLiteral("txtQEPS") + n, 5520, 1320, 1095, 285, 15, s);
    }
    line(p, 600, 4300, 6600);
    caption(label(p, QStringLiteral("lblLastQuarterDate"), QString(), 360, 4490, 1680, 195), 502,
            "Date of Last Quarter");
    FieldSpec date;
    date.role = Role::LastQDate;
    date.helpId = 12502;
    date.assistantId = 2502;
    // Kind 8 accepts any text that is not empty, so here a paste need not be a date, unlike in the
    // fiscal year-end boxes of kind 7.
    date.pasteKind = 8;
    date.filtered = true;
    txtLastQDate = lineEdit(p, QStringLiteral("txtLastQDate"), 2160, 4400, 1125, 285, 15, date);
    // This is added to the connection lineEdit() already made. Slots run in the order they were
    // connected, so the data is marked dirty before latestQuarterEdited() sees the text.
    connect(txtLastQDate, &QLineEdit::textEdited, this, [this](const QString &t) { latestQuarterEdited(t); });
    // Copied from the date's spec to keep its help ids and paste kind. Key filtering is turned
    // off, since nothing is typed into the arrows, and the data link leads back to the date box.
    FieldSpec spin = date;
    spin.role = Role::SpinQuarter;
    spin.filtered = false;
    spin.data = txtLastQDate;
    upDown(p, QStringLiteral("spnQuarter"), 3285, 4400, 240, 285, spin, [this](bool up) { spinQuarter(up); });
    caption(label(p, QStringLiteral("lblQDateLastFY"), QString(), 360, 4750, 1680, 195), 501, "Date of Last FY End");
    FieldSpec fyEnd;
    fyEnd.role = Role::QDateLastFY;
    fyEnd.helpId = 12501;
    fyEnd.assistantId = 2501;
    fyEnd.pasteKind = 7;
    txtQDateLastFY = lineEdit(p, QStringLiteral("txtQDateLastFY"), 2160, 4710, 1215, 285, 15, fyEnd, Qt::AlignLeft);
    // It shows the fiscal-year end the yearly pages edit; it is not a
    // second place to type it.
    txtQDateLastFY->setReadOnly(true);
    txtQDateLastFY->setFrame(false);
    txtQDateLastFY->setFocusPolicy(Qt::NoFocus);
    QPalette pal = txtQDateLastFY->palette();
    // The base takes the button colour of the control, so the box reads as plain text on the page
    // and not as a field to fill in. This must follow lineEdit(), which gives the box its field
    // colours.
    mdlDialogLook::SetEnabledColour(pal, QPalette::Base, palette().color(QPalette::Button));
    mdlDialogLook::SetEnabledColour(pal, QPalette::Text, Qt::black);
    txtQDateLastFY->setPalette(pal);

    // Built directly and not through comboBox(), so it has no spec, no event filter and no entry
    // by name. It starts hidden; its place in the Tab chain is passed over for as long as it stays
    // so.
    cmbReportingPeriod = new QComboBox(p);
    cmbReportingPeriod->setObjectName(QStringLiteral("cmbReportingPeriod"));
    place(cmbReportingPeriod, 4800, 4680, 780, 315);
    cmbReportingPeriod->hide();
    connect(cmbReportingPeriod, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { reportPeriodChosen(index); });

    auto *add = new QPushButton(p);
    add->setObjectName(QStringLiteral("cmdAddQuarter"));
    place(add, 5640, 4440, 1575, 365);
    FieldSpec addSpec;
    addSpec.role = Role::AddQuarter;
    addSpec.helpId = 12509;
    addSpec.assistantId = 2509;
    addSpec.pasteKind = 8;
    // The object name is set above, before this call, so that field() lookups by "cmdAddQuarter"
    // such as the one in setFocusOrder() have a key to find.
    registerField(add, addSpec);
    connect(add, &QPushButton::clicked, this, [this]() { AddQuarter(true); });
    caption(add, 509, "Add new quarter");
}
