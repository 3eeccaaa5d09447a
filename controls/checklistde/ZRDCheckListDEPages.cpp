// The frame and the four pages of the check-list data entry as they are
// created: every field at its place in twips, with its help ids, paste kind
// and key rule.

#include "ZRDCheckListDE.h"
#include "OneLineBox.h"

#include "DataEntryWidgets.h"
#include "DropList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

int ZRDCheckListDE::px(int twips) const
{
    return DataEntryWidgets::pixels(*this, twips);
}

void ZRDCheckListDE::place(QWidget *w, int x, int y, int width, int height) const
{
    DataEntryWidgets::place(*this, w, x, y, width, height);
}

// The object name has to be set before this call, since it is read here as the key of m_byName.
// m_specs is keyed by the widget itself, which suits a lookup from the object an event came from.
void ZRDCheckListDE::registerField(QWidget *w, const FieldSpec &spec)
{
    m_specs.insert(w, spec);
    m_byName.insert(w->objectName(), w);
    w->installEventFilter(this);
}

QLabel *ZRDCheckListDE::label(QWidget *page, const QString &name, const QString &caption, int x, int y, int w, int h,
                              Qt::Alignment align)
{
    // A press on a caption hides the tip.
    QLabel *l = DataEntryWidgets::caption(*this, page, name, caption, x, y, w, h, align, this);
    m_labels.insert(name, l);
    return l;
}

QLineEdit *ZRDCheckListDE::lineEdit(QWidget *page, const QString &name, int x, int y, int w, int h, int maxLength,
                                    const FieldSpec &spec, Qt::Alignment align)
{
    auto *e = DataEntryWidgets::textBox(*this, page, name, x, y, w, h, maxLength, align);
    // textEdited comes from the user's typing and pasting, not from setText, so filling the boxes
    // from a company does not call markDirty. With textChanged in its place, merely showing a
    // company would mark the control changed.
    connect(e, &QLineEdit::textEdited, this, [this]() { markDirty(); });
    registerField(e, spec);
    return e;
}

QComboBox *ZRDCheckListDE::comboBox(QWidget *page, const QString &name, int x, int y, int w, int h,
                                    const FieldSpec &spec)
{
    auto *c = new QComboBox(page);
    c->setObjectName(name);
    place(c, x, y, w, h);
    c->setContextMenuPolicy(Qt::NoContextMenu);
    registerField(c, spec);
    return c;
}

// The arrows work on the one fiscal year the pages share: stepYear gets a step of 1 or -1 and no
// box, so the three spinners act alike. yearBox goes into the arrows' FieldSpec and ties them to
// the box they stand beside.
QWidget *ZRDCheckListDE::spinner(QWidget *page, const QString &name, int x, int y, QLineEdit *yearBox, int helpId)
{
    // Two arrows beside a last-fiscal-year box, one year a click.
    auto *box = new QWidget(page);
    box->setObjectName(name);
    place(box, x, y, 240, 285);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *up = new QToolButton(box);
    auto *down = new QToolButton(box);
    up->setObjectName(name + QStringLiteral("Up"));
    down->setObjectName(name + QStringLiteral("Down"));
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {up, down}) {
        // Without focus of its own, an arrow leaves the focus where it was, so a click on it does
        // not count as leaving the box being typed in.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
        b->installEventFilter(this);
        m_specs.insert(b, FieldSpec{Role::Spin, -1, helpId, helpId + 1000, 4, false, false, false, false, yearBox});
    }
    connect(up, &QToolButton::clicked, this, [this] { stepYear(1); });
    connect(down, &QToolButton::clicked, this, [this] { stepYear(-1); });
    m_byName.insert(name, box);
    return box;
}

void ZRDCheckListDE::createFrame()
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tbDataEntry"));
    m_tabs->setDrawBase(true);
    m_tabs->installEventFilter(this);
    m_specs.insert(m_tabs, FieldSpec{Role::Tabs});
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("pageFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    place(frame, 0, 0, 6255, 4335);
    // The strip's height as it is with tabs, before ShowTabs makes them.
    m_tabs->addTab(QStringLiteral("Basic Data"));
    const int tabHeight = m_tabs->sizeHint().height();
    // Adding and removing this tab makes the strip emit currentChanged. The handlers are not
    // connected yet, so nothing asks for a panel before m_pages has been filled.
    m_tabs->removeTab(0);
    m_tabs->setGeometry(0, 0, px(6255), tabHeight);
    // The frame starts one pixel up, overlapping the strip's lower edge, and its height makes up
    // for that, so its bottom stays at px(4335) whatever the tab height. With px(4335) at 289 and
    // a strip 30 high, it starts at 29, is 260 high and ends at 289.
    frame->setGeometry(0, tabHeight - 1, px(6255), px(4335) - tabHeight + 1);
    // Pages are numbered from 1 like the tab keys, so slot 0 holds no page and a walk over m_pages
    // has to start at 1 or test for null.
    m_pages.resize(5);
    for (int n = 1; n <= 4; ++n) {
        auto *page = new QWidget(frame);
        page->setObjectName(QStringLiteral("picDataEntry%1").arg(n));
        page->setGeometry(frame->rect().adjusted(1, 1, -1, -1));
        page->installEventFilter(this);
        // The help ids follow the page number: page 3 gets 2903 and 3903, and 2903 is what the
        // Help button sends while that page is shown.
        m_specs.insert(page, FieldSpec{Role::Page, n, 2900 + n, 3900 + n});
        m_pages[n] = page;
    }
    // tabBarClicked also comes for a press on the tab that is current already, where
    // currentChanged stays silent; index is -1 when the press hit no tab. A press on another tab
    // reaches both handlers, so ShowCurrentTabPanel can run twice with the same page.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        // The page number is read from the tab's key ("CLDE" and the number).
        if (index < 0)
            return;
        // The key decides, not the index, so the page stays right even where the two do not line
        // up. For "CLDE4", mid(4) leaves "4"; a key without a number would give 0.
        m_lngCurrentTab = m_tabs->tabData(index).toString().mid(4).toInt();
        ShowCurrentTabPanel();
    });
    // Needed for tab changes made without the mouse, such as with the arrow keys. The index is -1
    // once the last tab is gone, and while m_filling is set a change leaves the current page as it
    // was.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0 || m_filling)
            return;
        m_lngCurrentTab = m_tabs->tabData(index).toString().mid(4).toInt();
        ShowCurrentTabPanel();
    });

    m_cmdApply = new QPushButton(tr("&Apply"), this);
    m_cmdHelp = new QPushButton(tr("&Help"), this);
    m_cmdOK = new QPushButton(tr("&OK"), this);
    m_cmdCancel = new QPushButton(tr("Cancel"), this);
    m_cmdApply->setObjectName(QStringLiteral("cmdApply"));
    m_cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(m_cmdApply, 2040, 4440, 975, 365);
    place(m_cmdHelp, 3120, 4440, 975, 365);
    place(m_cmdOK, 4200, 4440, 975, 365);
    place(m_cmdCancel, 5280, 4440, 975, 365);
    // Apply is never offered by this control.
    m_cmdApply->hide();
    m_cmdApply->setEnabled(false);
    // The buttons reach the event filter without an entry in m_specs, as do the line edits inside
    // the two editable combo boxes, so the filter cannot count on a spec for every object it
    // watches.
    for (QPushButton *b : {m_cmdApply, m_cmdHelp, m_cmdOK, m_cmdCancel})
        b->installEventFilter(this);
    connect(m_cmdOK, &QPushButton::clicked, this, &ZRDCheckListDE::okClicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &ZRDCheckListDE::cancelClicked);
    connect(m_cmdHelp, &QPushButton::clicked, this, &ZRDCheckListDE::helpClicked);
    m_chkShowAgain = new QCheckBox(tr("Check1"), this);
    m_chkShowAgain->setObjectName(QStringLiteral("chkShowAgain"));
    place(m_chkShowAgain, 180, 4480, 2775, 315);
    connect(m_chkShowAgain, &QCheckBox::clicked, this, &ZRDCheckListDE::showAgainClicked);
}

void ZRDCheckListDE::createBasicPage(QWidget *page)
{
    label(page, QStringLiteral("lblBasicInstructions"), tr("Basic Data Instructions"), 240, 240, 5700, 495,
          Qt::AlignLeft | Qt::AlignTop);
    label(page, QStringLiteral("lblCoName"), tr("Company Name"), 120, 1050, 1905, 285);
    m_txtCoName = lineEdit(page, QStringLiteral("txtCoName"), 2160, 960, 3375, 285, 30,
                           FieldSpec{Role::CoName, -1, 2101, 3101, 8}, Qt::AlignLeft);
    label(page, QStringLiteral("lblSymbol"), tr("Ticker Symbol"), 120, 1410, 1905, 285);
    m_txtSymbol = lineEdit(page, QStringLiteral("txtSymbol"), 2160, 1320, 1215, 285, 20,
                           FieldSpec{Role::Symbol, -1, 2102, 3102, 8, false, false, true}, Qt::AlignLeft);
    label(page, QStringLiteral("lblExchange"), tr("Exchange Traded"), 120, 1785, 1905, 285);
    m_cmbExchange = comboBox(page, QStringLiteral("cmbExchange"), 2160, 1680, 3375, 315, FieldSpec{Role::Exchange});
    label(page, QStringLiteral("lblIndustry"), tr("Industry"), 120, 2175, 1905, 285);
    m_cmbIndustry = comboBox(page, QStringLiteral("cmbIndustry"), 2160, 2085, 3375, 315, FieldSpec{Role::Industry});
    for (QComboBox *c : {m_cmbExchange, m_cmbIndustry}) {
        // Editable: a name that is not in the list is taken as typed.
        c->setEditable(true);
        // Without NoInsert, pressing Enter would add the typed name to the list.
        c->setInsertPolicy(QComboBox::NoInsert);
        DropList::keepTyping(c);
        OneLineBox::keepOnOneLine(c);
        // lineEdit() is null until setEditable(true), so this has to stay below it. The inner edit
        // is a widget of its own and receives the mouse presses inside it, which a filter on the
        // combo box alone would miss.
        c->lineEdit()->installEventFilter(this);
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this]() { markDirty(); });
        connect(c, &QComboBox::activated, this, [this, c](int index) {
            if (DataEntryWidgets::isChoiceAnEdit(c, index))
                markDirty();
        });
    }
    label(page, QStringLiteral("lblDate"), tr("Date"), 120, 2590, 1905, 285);
    m_txtDateKDF = lineEdit(page, QStringLiteral("txtDateKDF"), 2160, 2520, 1215, 285, 15,
                            FieldSpec{Role::DateKDF, -1, 2106, 3106, 8, true});
}

// Takes its parents from m_pages, so createFrame has to run first. The rows of a column are
// created at one spot, the sales boxes at 2640, 960 for example, and the add-year buttons at 0, 0;
// they lie on top of each other until they are moved.
void ZRDCheckListDE::createYearlyPages()
{
    QWidget *sales = m_pages[2], *eps = m_pages[3], *prices = m_pages[4];

    // Yearly sales: rows 0 to 6 made once; the edition shows some of them.
    label(sales, QStringLiteral("lblSalesInstructions"), tr("Sales Instructions"), 240, 240, 3360, 495,
          Qt::AlignLeft | Qt::AlignTop);
    label(sales, QStringLiteral("lblSalesLastFiscalYear"), tr("Last Fiscal Year"), 3660, 300, 1440, 255);
    m_txtSalesLastFY = lineEdit(sales, QStringLiteral("txtSalesLastFiscalYear"), 5160, 240, 615, 285, 4,
                                FieldSpec{Role::SalesLastFY, -1, 2201, 3201, 2, false, true});
    spinner(sales, QStringLiteral("spnSalesFY"), 5780, 240, m_txtSalesLastFY, 2201);
    // This method fills slots 0, 1, 5 and 6: one symbol each for the sales and EPS pages and two
    // for the prices page. Slots 2 to 4 stay null, so a loop over the vector has to test the
    // pointer.
    m_lblCurrencySymbol.resize(7);
    m_lblCurrencySymbol[0] = label(sales, QStringLiteral("lblCurrencySymbol0"), QStringLiteral("$"), 2160, 1020, 375,
                                   285);
    m_txtYearlySales.resize(7);
    m_lblYearlySales.resize(7);
    m_txtYearlyEPS.resize(7);
    m_lblYearlyEPS.resize(7);
    for (int i = 0; i <= 6; ++i) {
        m_lblYearlySales[i] = label(sales, QStringLiteral("lblYearlySales%1").arg(i), tr("Sales for 199x"), 240,
                                    1020, 1850, 195);
        // The loop number goes into both the object name and the FieldSpec: txtYearlySales3 has
        // index 3. The help ids are shared by the whole column, so the index is what tells one row
        // from another. Index 0 is the latest fiscal year, as in the company's arrays.
        m_txtYearlySales[i] = lineEdit(sales, QStringLiteral("txtYearlySales%1").arg(i), 2640, 960, 1575, 285, 20,
                                       FieldSpec{Role::YearlySales, i, 2200, 3200, 4, false, true});
        m_lblYearlyEPS[i] = label(eps, QStringLiteral("lblYearlyEPS%1").arg(i), tr("Earnings Per Share for 199x"),
                                  240, 1020, 2550, 195);
        // The EPS boxes are the ones with the last flag set, and their figures may be negative: in
        // the key test "-1.5-" stays as "-1.5" in txtLast4QEPS, while a sales box drops the minus
        // from "-7/8/".
        m_txtYearlyEPS[i] = lineEdit(eps, QStringLiteral("txtYearlyEPS%1").arg(i), 3360, 960, 1095, 285, 15,
                                     FieldSpec{Role::YearlyEPS, i, 2300, 3300, 4, false, true, false, true});
    }
    m_lblUnits = label(sales, QStringLiteral("lblUnits"), tr("Currency and share units are in"), 240, 3105, 2295, 195);
    // Built by hand and not through comboBox(), so it gets no FieldSpec and no event filter, and
    // has to be entered in m_byName here. Using activated keeps a setCurrentIndex from code from
    // running unitChosen.
    m_cmbUnits = new QComboBox(sales);
    m_cmbUnits->setObjectName(QStringLiteral("cmbUnits"));
    place(m_cmbUnits, 2640, 3000, 1575, 315);
    m_byName.insert(QStringLiteral("cmbUnits"), m_cmbUnits);
    connect(m_cmbUnits, &QComboBox::activated, this, &ZRDCheckListDE::unitChosen);
    m_lblCurSymbol = label(sales, QStringLiteral("lblCurSymbol"), tr("Currency Symbol"), 600, 3495, 1905, 285);
    m_txtCurSymbol = lineEdit(sales, QStringLiteral("txtCurSymbol"), 2640, 3420, 1575, 285, 4,
                              FieldSpec{Role::CurSymbol, -1, 2205, 3205, 8}, Qt::AlignLeft);
    m_cmdSalesAddYear = new QPushButton(tr("Add &new year"), sales);
    m_cmdSalesAddYear->setObjectName(QStringLiteral("cmdSalesAddYear"));
    place(m_cmdSalesAddYear, 0, 0, 1275, 365);
    connect(m_cmdSalesAddYear, &QPushButton::clicked, this, &ZRDCheckListDE::addYear);

    // Yearly EPS.
    label(eps, QStringLiteral("lblEPSInstructions"), tr("EPS Instructions"), 240, 240, 3360, 495,
          Qt::AlignLeft | Qt::AlignTop);
    label(eps, QStringLiteral("lblEPSLastFiscalYear"), tr("Last Fiscal Year"), 3660, 300, 1440, 255);
    m_txtEPSLastFY = lineEdit(eps, QStringLiteral("txtEPSLastFiscalYear"), 5160, 240, 615, 285, 4,
                              FieldSpec{Role::EPSLastFY, -1, 2301, 3301, 2, false, true});
    spinner(eps, QStringLiteral("spnEPSFY"), 5780, 240, m_txtEPSLastFY, 2301);
    m_lblCurrencySymbol[1] = label(eps, QStringLiteral("lblCurrencySymbol1"), QStringLiteral("$"), 2880, 1020, 375,
                                   285);
    m_cmdEPSAddYear = new QPushButton(tr("Add &new year"), eps);
    m_cmdEPSAddYear->setObjectName(QStringLiteral("cmdEPSAddYear"));
    place(m_cmdEPSAddYear, 0, 0, 1275, 365);
    connect(m_cmdEPSAddYear, &QPushButton::clicked, this, &ZRDCheckListDE::addYear);

    // Yearly prices: the oldest of the five years on top.
    label(prices, QStringLiteral("lblPriceFiscalYear"), tr("Fiscal Year"), 240, 240, 735, 435, Qt::AlignCenter);
    m_lblPriceHigh = label(prices, QStringLiteral("lblPriceHighPrice"), tr("High Price"), 1440, 240, 1095, 435,
                           Qt::AlignCenter);
    m_lblPriceLow = label(prices, QStringLiteral("lblPriceLowPrice"), tr("Low Price"), 3000, 240, 1095, 435,
                          Qt::AlignCenter);
    m_lblPriceEPS = label(prices, QStringLiteral("lblPriceEPS"), tr("EPS"), 4680, 240, 1095, 435, Qt::AlignCenter);
    for (QLabel *l : {m_lblPriceHigh, m_lblPriceLow, m_lblPriceEPS})
        l->setWordWrap(false);
    auto *rule = new QFrame(prices);
    rule->setFrameShape(QFrame::HLine);
    place(rule, 240, 710, 5520, 20);
    // Five rows here against seven on the EPS page. Cell i shows the same figure as
    // m_txtYearlyEPS[i], so code that copies an entry across has to check i first: rows 5 and 6
    // have no partner.
    m_txtYearlyHigh.resize(5);
    m_txtYearlyLow.resize(5);
    m_txtYearlyPriceEPS.resize(5);
    m_lblYear.resize(5);
    for (int i = 0; i <= 4; ++i) {
        m_lblYear[i] = label(prices, QStringLiteral("lblYear%1").arg(i), QStringLiteral("1997"), 240, 900, 480, 195,
                             Qt::AlignCenter);
        m_txtYearlyHigh[i] = lineEdit(prices, QStringLiteral("txtYearlyHighPrice%1").arg(i), 1440, 840, 1095, 285, 15,
                                      FieldSpec{Role::YearlyHigh, i, 2404, 3404, 4, false, true});
        m_txtYearlyLow[i] = lineEdit(prices, QStringLiteral("txtYearlyLowPrice%1").arg(i), 3000, 840, 1095, 285, 15,
                                     FieldSpec{Role::YearlyLow, i, 2405, 3405, 4, false, true});
        m_txtYearlyPriceEPS[i] = lineEdit(prices, QStringLiteral("txtYearlyPriceEPS%1").arg(i), 4680, 840, 1095, 285,
                                          15, FieldSpec{Role::YearlyPriceEPS, i, 2406, 3406, 4, false, true, false,
                                                        true});
    }
    m_txtPriceLastFY = lineEdit(prices, QStringLiteral("txtPriceLastFiscalYear"), 180, 840, 615, 285, 4,
                                FieldSpec{Role::PriceLastFY, -1, 2401, 3401, 2, false, true});
    m_spnPriceFY = spinner(prices, QStringLiteral("spnPriceFY"), 800, 840, m_txtPriceLastFY, 2401);
    auto *rule2 = new QFrame(prices);
    rule2->setFrameShape(QFrame::HLine);
    place(rule2, 360, 2870, 5400, 20);
    label(prices, QStringLiteral("lblCurrentPrice"), tr("Current price"), 240, 3180, 705, 435,
          Qt::AlignLeft | Qt::AlignVCenter);
    m_lblCurrencySymbol[5] = label(prices, QStringLiteral("lblCurrencySymbol5"), QStringLiteral("$"), 960, 3300, 375,
                                   285);
    m_txtCurrentPrice = lineEdit(prices, QStringLiteral("txtCurrentPrice"), 1440, 3240, 1095, 285, 15,
                                 FieldSpec{Role::CurrentPrice, -1, 2402, 3402, 4, false, true});
    label(prices, QStringLiteral("lblLast4QEPS"), tr("Last 4 quarters EPS"), 2640, 3180, 1485, 435,
          Qt::AlignRight | Qt::AlignVCenter);
    m_lblCurrencySymbol[6] = label(prices, QStringLiteral("lblCurrencySymbol6"), QStringLiteral("$"), 4200, 3300, 375,
                                   285);
    m_txtLast4QEPS = lineEdit(prices, QStringLiteral("txtLast4QEPS"), 4680, 3240, 1095, 285, 15,
                              FieldSpec{Role::Last4QEPS, -1, 2403, 3403, 4, false, true, false, true});
    // m_labels.value gives null for a name it does not hold, so renaming either caption above
    // without renaming it here would end in a call on null. Wrapping lets "Last 4 quarters EPS"
    // run over two lines.
    for (QLabel *l : {m_labels.value(QStringLiteral("lblCurrentPrice")), m_labels.value(QStringLiteral("lblLast4QEPS"))})
        l->setWordWrap(true);
}
