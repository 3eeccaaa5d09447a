// The graph data-entry control: interface, lifecycle, layout and the refill
// of every field from the held values.

#include "ZRDGraphDE.h"

#include "DataEntryWidgets.h"
#include "DialogLook.h"

#include "Localizer.h"
#include "VB.h"
#include "ZRDFactory.h"
#include "clsToolTip.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

using namespace graphde;

namespace {

// Lengths in this control are twips and go through px() before they reach Qt; a raw number passed
// to setGeometry would mix the two units.
constexpr int ControlWidth = 7455;
constexpr int PagesHeight = 5160;

} // namespace

// Registers both editions' string tables under the control's name. The constructor calls it for a
// factory that lacks the first table, and setProgramPlatform later creates the Localizer of the
// edition in use.
void registerZRD_GraphDE(ZRDFactory &factory)
{
    registerControlStrings(factory, QStringLiteral("GraphDE"), QStringLiteral(":/graphde/graphde_strings.tsv"),
                           QStringLiteral(":/graphde/graphde_strings_qxp.tsv"));
}

// A null factory means the shared ZRDFactory::instance(). No string table is created here: until
// setProgramPlatform runs, text() answers with its fallbacks.
ZRDGraphDE::ZRDGraphDE(QWidget *parent, ZRDFactory *factory)
    : DataEntryControl(parent)
    , m_factory(factory ? factory : &ZRDFactory::instance())
{
    setObjectName(QStringLiteral("ZRDGraphDE"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    setFont(font);
    // A factory that lacks the control's string tables is given them, so the
    // fields never go without their texts.
    if (!m_factory->isRegistered(QStringLiteral("IZRD_GraphDE.Localizer")))
        registerZRD_GraphDE(*m_factory);

    m_values.reset();
    createPages();

    // The signal is application-wide, so the slot also hears focus moves in other windows.
    // Connecting after createPages means the fields exist before the first call.
    connect(qApp, &QApplication::focusChanged, this, &ZRDGraphDE::focusChanged);
}

ZRDGraphDE::~ZRDGraphDE()
{
    // Child widgets are destroyed in the QWidget base destructor and can move the focus as they
    // go. QObject would drop the connection later than that, when the members this slot relies on
    // are already gone.
    disconnect(qApp, &QApplication::focusChanged, this, &ZRDGraphDE::focusChanged);
}

// Builds every widget once; later calls of layoutPages set texts and positions on the same
// objects. Captions that depend on the string table go into m_captions as widget, text id and
// fallback, and layoutPages writes them from there.
void ZRDGraphDE::createPages()
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tbDataEntry"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    m_tabs->installEventFilter(this);
    // This height also fixes the top of the page stack, the button row and the control's total
    // height. layoutPages does not measure it again, so hiding the tab bar moves nothing.
    const int tabHeight = m_tabs->sizeHint().height() > 0 ? m_tabs->sizeHint().height() : px(330);
    m_tabs->setGeometry(0, 0, px(ControlWidth), tabHeight);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("picDataEntryFrames"));
    m_stack->setFrameShape(QFrame::StyledPanel);
    m_stack->setGeometry(0, tabHeight, px(ControlWidth), px(PagesHeight));
    // Pages are numbered from 1 as the tabs are, while m_pages counts from 0: page 3 is
    // m_pages[2], with help id 12903.
    for (int n = 1; n <= 5; ++n) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("picDataEntry%1").arg(n));
        page->installEventFilter(this);
        FieldSpec s;
        s.role = Role::Page;
        s.row = n;
        s.helpId = 12900 + n;
        s.assistantId = 12900 + n;
        m_specs.insert(page, s);
        m_stack->addWidget(page);
        m_pages.append(page);
    }
    const QStringList designed = {QStringLiteral("Other data"), QStringLiteral("Yearly Sales"),
                                  QStringLiteral("Yearly EPS"), QStringLiteral("Yearly Prices"),
                                  QStringLiteral("Quarterly data")};
    for (const QString &caption : designed)
        m_tabs->addTab(caption);
    // The click signal is used, not currentChanged, because setCurrentTab itself moves the bar's
    // index and setShowTabs removes tabs; neither may come back here as a page change. A click
    // beside the tabs arrives as -1 and is ignored.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            setCurrentTab(index + 1);
    });

    createOtherDataPage(m_pages[0]);
    createYearlyPages();
    createQuarterlyPage(m_pages[4]);

    const int buttonsTop = tabHeight + px(PagesHeight) + px(120);
    m_chkShowAgain = new QCheckBox(this);
    m_chkShowAgain->setObjectName(QStringLiteral("chkShowAgain"));
    m_chkShowAgain->setGeometry(px(180), buttonsTop, px(2835), px(365));
    m_chkShowAgain->setChecked(true);
    m_captions.append({m_chkShowAgain, 66, QStringLiteral("Show this window again")});
    // Reacts to clicked, which setChecked does not emit, so the initial tick above is silent. The
    // message appears when the tick goes from on to off and the control has been laid out.
    connect(m_chkShowAgain, &QCheckBox::clicked, this, [this](bool ticked) {
        const bool wasTicked = m_blnShowAgain;
        m_blnShowAgain = ticked;
        if (wasTicked && !ticked && m_blnShown) {
            QString message = text(54);
            // The string table marks line breaks as ~CR~.
            mdlKDFMisc::ReplaceString(message, QStringLiteral("~CR~"), QStringLiteral("\n"));
            ask(QMessageBox::Information, text(55), message, QMessageBox::Ok, QMessageBox::Ok);
        }
    });
    // Makes one button of the bottom row. An id of 0 adds no entry to m_captions, so the Help
    // button keeps its fallback text whatever the string table says.
    auto button = [this, buttonsTop](const char *name, int x, int id, const char *fallback) {
        auto *b = new QPushButton(QString::fromLatin1(fallback), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(px(x), buttonsTop, px(975), px(365));
        b->installEventFilter(this);
        if (id > 0)
            m_captions.append({b, id, QString::fromLatin1(fallback)});
        return b;
    };
    m_cmdApply = button("cmdApply", 3240, 1, "&Apply");
    m_cmdApply->hide();
    m_cmdApply->setEnabled(false);
    m_cmdHelp = button("cmdHelp", 4320, 0, "&Help");
    m_cmdOK = button("cmdOK", 5400, 2, "&OK");
    m_cmdCancel = button("cmdCancel", 6480, 3, "Cancel");
    // A field still being edited is taken first; one that is refused keeps
    // the window open.
    connect(m_cmdOK, &QPushButton::clicked, this, [this]() {
        if (takeFocusedEntry())
            emit UnloadRequest(0);
    });
    connect(m_cmdApply, &QPushButton::clicked, this, [this]() {
        if (takeFocusedEntry())
            emit UnloadRequest(1);
    });
    // Cancel does not call takeFocusedEntry, so a field with a refused entry cannot keep the user
    // from leaving.
    connect(m_cmdCancel, &QPushButton::clicked, this, [this]() { emit UnloadRequest(-1); });
    connect(m_cmdHelp, &QPushButton::clicked, this, [this]() { helpRequested(); });
    setFocusOrder();
    setFixedSize(px(ControlWidth) + 2, buttonsTop + px(365) + px(60));

    // The field tip: a grey frame with the text and the "more help" link.
    picToolTip = new QFrame(this);
    // The frame is created after the pages and buttons, and Qt stacks a new child above its older
    // siblings, so the tip covers the fields when it is shown.
    picToolTip->setObjectName(QStringLiteral("picToolTip"));
    picToolTip->hide();
    shaBorder = new QWidget(picToolTip);
    shaBorder->setAutoFillBackground(true);
    shaBorder->setPalette(QPalette(QColor(128, 128, 128)));
    shaBackground = new QWidget(picToolTip);
    shaBackground->setAutoFillBackground(true);
    shaBackground->setPalette(QPalette(QApplication::palette().color(QPalette::ToolTipBase)));
    lblToolTip = new QLabel(picToolTip);
    lblToolTip->setObjectName(QStringLiteral("lblToolTip"));
    // Plain text keeps Qt from reading a tip that contains "<" as rich text.
    lblToolTip->setTextFormat(Qt::PlainText);
    lblMoreHelp = new QLabel(picToolTip);
    lblMoreHelp->setObjectName(QStringLiteral("lblMoreHelp"));
    lblMoreHelp->setText(QStringLiteral("more help"));
    QFont link = lblMoreHelp->font();
    link.setUnderline(true);
    lblMoreHelp->setFont(link);
    lblMoreHelp->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    // With tracking on, the label gets mouse moves while no button is held, and the event filter
    // can see them.
    lblMoreHelp->setMouseTracking(true);
    lblMoreHelp->installEventFilter(this);
}

QWidget *ZRDGraphDE::field(const QString &name) const
{
    return m_byName.value(name);
}

// Counts from 1: page(1) is the first page, and page(0) or page(6) gives null.
QWidget *ZRDGraphDE::page(int n) const
{
    return n >= 1 && n <= m_pages.size() ? m_pages[n - 1] : nullptr;
}

// Without a string table the fallback is returned, which is an empty string where the caller names
// none.
QString ZRDGraphDE::text(int id, const QString &fallback) const
{
    return m_strings ? m_strings->LoadString(id, fallback) : fallback;
}

// ---------------------------------------------------------------------------
// Interface

bool ZRDGraphDE::blnExistsQuarterlyData() const
{
    // The texts of all nine rows are passed along with the company because entries reach the
    // company at the write-back in objCompanyData; until then a typed quarter may stand in the
    // fields alone.
    QStringList shown;
    for (int q = 0; q < QuarterRows; ++q)
        shown << txtQSales[q]->text() << txtQEPS[q]->text();
    return ExistsQuarterlyData(m_company.get(), shown);
}

// Goes through a click so that the handler in createPages keeps the tick and m_blnShowAgain
// together. Turning the option off from code therefore brings up the same message as a user's
// click.
void ZRDGraphDE::setBlnShowAgain(bool value)
{
    if (value == m_blnShowAgain)
        return;
    m_chkShowAgain->click();
}

// On the price page the focus goes to array row 9, the oldest year: 1999 when the last fiscal year
// is 2008. A disabled target is skipped and the focus stays where it was.
void ZRDGraphDE::SetCurrentTabFocus()
{
    QWidget *target = nullptr;
    switch (m_currentTab) {
    case tabOtherData: target = txtCoName; break;
    case tabYearlySales: target = txtSalesLastFiscalYear; break;
    case tabYearlyEPS: target = txtEPSLastFiscalYear; break;
    case tabYearlyPrices: target = txtYearlyHighPrice[YearRows - 1]; break;
    case tabQuarterly: target = txtLastQDate; break;
    default: break;
    }
    if (target && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

// Tells the host through PropertyChanged on each call, even when the value is the same; markDirty
// and the load change the flag without a signal.
void ZRDGraphDE::setIsDirty(bool value)
{
    m_isDirty = value;
    emit PropertyChanged(QStringLiteral("IsDirty"));
}

// Text written by the control's own refill, or before the first layout, does not count as an edit.
void ZRDGraphDE::markDirty()
{
    if (m_blnShown && !m_refreshing)
        m_isDirty = true;
}

void ZRDGraphDE::Clear()
{
    setObjCompanyData(nullptr);
}

// Chooses the string table and the number formats, so it belongs before the calls that need them:
// setShowTabs takes its captions from the table, and LoadCompany decides the reporting period by
// the edition.
void ZRDGraphDE::setProgramPlatform(int edition)
{
    m_platform = edition;
    m_tabs->setVisible(edition == 1 && m_tabs->count() > 0);
    m_strings = m_factory->create<Localizer>(edition == 1 ? QStringLiteral("iZRD_QXP_GraphDE.Localizer")
                                                          : QStringLiteral("IZRD_GraphDE.Localizer"));
    m_formats = FormatsFor(edition);
    // Semi-annual reporting exists in edition 1 alone; in other editions a period left at 1 would
    // hide every second quarter row.
    if (edition != 1)
        m_values.m_intReportPeriod = 0;
    if (m_blnShown)
        layoutPages();
}

int ZRDGraphDE::ShowTabs() const
{
    return m_tabs->count();
}

// Rebuilds the tabs with captions 100, 200 and so on. A count above 5 gives five tabs, and 0 or
// less leaves none and hides the bar. setProgramPlatform also sets the bar's visibility, by
// edition, so the later of the two calls decides.
void ZRDGraphDE::setShowTabs(int count)
{
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (int i = 1; i <= count && i <= 5; ++i) {
        const int index = m_tabs->addTab(text(i * 100));
        m_tabs->setTabData(index, QStringLiteral("GRDE%1").arg(i));
    }
    m_tabs->setVisible(m_tabs->count() > 0);
    emit PropertyChanged(QStringLiteral("ShowTabs"));
    if (m_blnShown)
        layoutPages();
}

// The page number is kept even when the bar has no such tab: with one tab, setCurrentTab(4) still
// opens the price page and leaves the bar's index alone. A number outside 1..5 leaves the open
// page as it is.
void ZRDGraphDE::setCurrentTab(int tab)
{
    m_currentTab = tab;
    if (tab >= 1 && tab <= m_tabs->count())
        m_tabs->setCurrentIndex(tab - 1);
    ShowCurrentPage();
    emit PropertyChanged(QStringLiteral("CurrentTab"));
}

// Reading this property writes: each call stores the held values into the same company object that
// setObjCompanyData received, so the host's copy changes too.
ZRDCompanyPtr ZRDGraphDE::objCompanyData()
{
    if (!m_company)
        return nullptr;
    // The source rule may overwrite the company's option flags, so it runs when the source text
    // differs from the one loaded. The comparison is exact, and a change of case alone counts.
    StoreCompany(m_values, *m_company, m_values.m_strDataSource != m_loadedDataSource);
    // The company now stands on the new years: an Apply and then OK move
    // them once.
    m_values.m_yearsMoved = 0;
    // The four-quarter EPS is not among the held values, so StoreCompany leaves it to the recorded
    // quarter edits. They are applied after the held quarters are in the company.
    m_quarterEdits.store(*m_company);
    return m_company;
}

void ZRDGraphDE::setObjCompanyData(const ZRDCompanyPtr &company)
{
    // Keeps a shared reference to the host's object. The load copies from it, and edits stay in
    // m_values until objCompanyData is called.
    m_company = company;
    m_quarterEdits.clear();
    if (!company) {
        // Back to the defaults; the edition, its table and formats stay.
        const int reportPeriod = m_values.m_intReportPeriod;
        m_values.reset();
        m_values.m_intReportPeriod = reportPeriod;
        m_loadedDataSource.clear();
        m_currentTab = tabOtherData;
        // Before the first layout each list goes back to a single empty entry; once the control
        // has been shown, the lists the host supplied stay for the next company.
        if (!m_blnShown) {
            m_exchangeList = m_industryList = m_dataSourceList = QStringList{QString()};
        }
        // layoutPages ends by refilling the fields itself, so either branch shows the defaults.
        // Before the first show the full layout is left to showEvent.
        if (m_blnShown)
            layoutPages();
        else
            RefreshRowCaptions();
        m_isDirty = false;
        return;
    }
    // The repairs depend on m_platform: edition 0 forces the reporting period to 0, so the edition
    // has to be set before the company.
    LoadCompany(m_values, *company, m_platform);
    // Follows the load because it starts from the repaired top quarter, not from a possibly
    // invalid date in the company.
    m_quarterEdits.clear(m_values.m_datLatestQEnding, company->sngLatestQEPS);
    // The text to compare with at the write-back, taken from the held values so that an untouched
    // field compares equal.
    m_loadedDataSource = m_values.m_strDataSource;
    if (m_blnShown)
        layoutPages();
    else
        RefreshRowCaptions();
    m_isDirty = false;
}

// Fills a combo box without losing what is typed in it. The kept list has the host's order while
// the box shows a copy sorted without regard to case: "b", "A" is kept as given and shown as "A",
// "b".
void ZRDGraphDE::fillList(QComboBox *combo, const QVariant &list, QStringList &kept)
{
    const QString current = combo->currentText();
    combo->clear();
    QStringList names;
    if (list.canConvert<QStringList>() &&
        (list.typeId() == QMetaType::QStringList || list.typeId() == QMetaType::QVariantList))
        names = list.toStringList();
    // A value that is no list at all is kept as one empty entry; an empty list stays empty.
    if (names.isEmpty() && list.typeId() != QMetaType::QStringList && list.typeId() != QMetaType::QVariantList) {
        kept = QStringList{QString()};
    } else {
        kept = names;
        names.sort(Qt::CaseInsensitive);
        combo->addItems(names);
    }
    // Adding items to an empty combo box selects the first one, so the selection is removed. That
    // also clears the edit text, which is why the saved text is put back last.
    combo->setCurrentIndex(-1);
    combo->setEditText(current);
}

void ZRDGraphDE::setIndustryList(const QVariant &list)
{
    fillList(cmbIndustry, list, m_industryList);
}

void ZRDGraphDE::setExchangeList(const QVariant &list)
{
    fillList(cmbExchange, list, m_exchangeList);
}

void ZRDGraphDE::setDataSourceList(const QVariant &list)
{
    fillList(cmbDataSource, list, m_dataSourceList);
}

void ZRDGraphDE::Refresh()
{
    // The refill must not alter whether the company counts as changed, so the flag is saved and
    // set again; setIsDirty also tells the host.
    const bool dirty = m_isDirty;
    if (m_blnShown)
        layoutPages();
    setIsDirty(dirty);
}

void ZRDGraphDE::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs for the first show alone unless the host has caused a layout before: layoutPages sets
    // m_blnShown, and showing a hidden control again refills nothing.
    if (!m_blnShown)
        layoutPages();
}

// ---------------------------------------------------------------------------
// Layout

void ZRDGraphDE::layoutPages()
{
    // The unit must be 3, 6 or 9 before it is used below, both to select the combo entry and to
    // scale the amounts.
    if (m_values.m_intUnit != 3 && m_values.m_intUnit != 9)
        m_values.m_intUnit = 6;
    m_refreshing = true;
    cmbUnits->clear();
    const int units[] = {3, 6, 9};
    const char *unitNames[] = {"Thousands", "Millions", "Billions"};
    for (int i = 0; i < 3; ++i) {
        // The unit travels as item data, so unitChosen reads 3, 6 or 9 whatever the translated
        // name is.
        cmbUnits->addItem(text(60 + i, QString::fromLatin1(unitNames[i])), units[i]);
        if (units[i] == m_values.m_intUnit)
            cmbUnits->setCurrentIndex(i);
    }
    // The tab's present text is the fallback, so a missing string does not blank a caption.
    for (int n = 1; n <= m_tabs->count(); ++n)
        m_tabs->setTabText(n - 1, text(n * 100, m_tabs->tabText(n - 1)));
    for (const Caption &c : m_captions) {
        const QString caption = text(c.id, c.fallback);
        if (auto *l = qobject_cast<QLabel *>(c.widget))
            l->setText(caption);
        else if (auto *b = qobject_cast<QAbstractButton *>(c.widget))
            b->setText(caption);
    }
    // The suffix starts with a blank, which the quarterly sales header relies on: symbol and
    // suffix are joined directly there, giving "$ (Mil.)" for unit 6.
    const QString suffix = UnitSuffix(m_values.m_intUnit, [this](int id) { return text(id); });
    const QString symbol = m_values.m_strCurSymbol;
    lblDilutedComShares->setText(text(116, QStringLiteral("Common Shares")) + QStringLiteral(" ") + suffix);
    lblOutComShare->setText(text(118, QStringLiteral("Common Shares")) + QStringLiteral(" ") + suffix);
    lblOutPrefShare->setText(text(117, QStringLiteral("Preferred Shares")) + QStringLiteral(" ") + suffix);
    lblTotalDebt->setText(text(102, QStringLiteral("Total Debt")) + QStringLiteral(" ") + symbol + QStringLiteral(" ") +
                          suffix);
    lblTotalCapital->setText(text(107, QStringLiteral("Total Capital")) + QStringLiteral(" ") + symbol +
                             QStringLiteral(" ") + suffix);
    lblPriceHighPrice->setText(text(402, QStringLiteral("High Price")) + QStringLiteral("\n") + symbol);
    lblPriceLowPrice->setText(text(403, QStringLiteral("Low Price")) + QStringLiteral("\n") + symbol);
    lblPrice->setText(text(410, QStringLiteral("Current Prices")) + QStringLiteral("\n") + symbol);
    lblQHeaderSales->setText(text(504, QStringLiteral("Sales")) + QStringLiteral("\n") + symbol + suffix);
    lblQHeaderEPS->setText(text(505, QStringLiteral("EPS")) + QStringLiteral("\n") + symbol);
    applyEditionVisibility();

    cmbReportingPeriod->clear();
    cmbReportingPeriod->addItem(text(511, QStringLiteral("Quarterly")), 0);
    cmbReportingPeriod->addItem(text(512, QStringLiteral("Semi-Annual")), 1);
    cmbReportingPeriod->setCurrentIndex(m_values.m_intReportPeriod == 1 ? 1 : 0);

    // The sibling edition spaces its rows a little wider; 330 twips is the
    // most that keeps the ninth row above the line over the date fields.
    const int step = m_platform == 0 ? 320 : 330;
    for (int q = 0; q < QuarterRows; ++q) {
        // The ninth row (q = 8) starts at 1320 + 320 * 8 = 3880 in edition 0 and at 1320 + 330 * 8
        // = 3960 otherwise, where the field ends at 4245.
        place(txtQSales[q], 3360, 1320 + step * q, 1575, 285);
        place(txtQEPS[q], 5520, 1320 + step * q, 1095, 285);
        place(lblQuarter[q], 240, 1365 + step * q - 40, 2640, 285);
    }
    // Must be off before the refill: RefreshRowCaptions restores the flag it finds, and one left
    // on would make markDirty ignore later edits.
    m_refreshing = false;
    RefreshRowCaptions();
    m_blnShown = true;
    ShowCurrentPage();
}

// The currency symbol can be edited in edition 1 and the shares block in edition 0; any other
// edition shows neither.
void ZRDGraphDE::applyEditionVisibility()
{
    lblCurrSymbol->setVisible(m_platform == 1);
    txtCurrSymbol->setVisible(m_platform == 1);
    for (QWidget *w : m_sharesBlock)
        w->setVisible(m_platform == 0);
}

void ZRDGraphDE::ShowCurrentPage()
{
    if (m_currentTab >= 1 && m_currentTab <= 5) {
        // Disabling the other pages takes their fields out of the Tab order. It has to come before
        // the focus call below, since a field on a disabled page reports itself disabled and would
        // be passed over.
        for (int n = 1; n <= 5; ++n)
            m_pages[n - 1]->setEnabled(n == m_currentTab);
        m_stack->setCurrentIndex(m_currentTab - 1);
    }
    if (isVisible())
        SetCurrentTabFocus();
}

void ZRDGraphDE::setShown(QWidget *w, const QString &value)
{
    DataEntryWidgets::setShownText(w, value);
}

bool ZRDGraphDE::isEdited(QWidget *w) const
{
    return DataEntryWidgets::isEdited(w);
}

void ZRDGraphDE::RefreshRowCaptions()
{
    // layoutPages and other callers may already be refreshing, so the earlier state is put back at
    // the end instead of plain false.
    const bool wasRefreshing = m_refreshing;
    m_refreshing = true;
    const GraphDEValues &v = m_values;
    // Before setProgramPlatform has run there are no formats yet, and they are worked out from the
    // edition.
    const NumberFormats f = m_formats.amount.isEmpty() ? FormatsFor(m_platform) : m_formats;
    // Amounts are held in millions, so the factor is 10^6 / 10^unit: 1000 for thousands and 0.001
    // for billions. A held 12.5 shows as 12500 in thousands. Per-share figures, prices and
    // percentages are not scaled.
    const double show = UnitScale(6, v.m_intUnit);
    auto number = [](double value, const QString &format, bool keepZero) {
        return FormatFieldText(vb::cstrDouble(value), format, keepZero);
    };
    auto single = [](float value, const QString &format, bool keepZero) {
        return FormatFieldText(vb::cstrSingle(value), format, keepZero);
    };
    const QString dateFormat = QStringLiteral("mmm/dd/yyyy");

    setShown(txtCoName, v.m_strName);
    setShown(txtSymbol, v.m_strSymbol);
    setShown(cmbExchange, v.m_strExchange);
    setShown(cmbIndustry, v.m_strIndustry);
    setShown(txtDateKDF, vb::formatDate(v.m_datLastStudied, dateFormat));
    setShown(txtCurrSymbol, v.m_strCurSymbol);
    setShown(cmbDataSource, v.m_strDataSource);
    // Share counts, debt, capital and holdings keep a 0 visible (last argument true); in the
    // prices and the yearly and quarterly figures a 0 shows as an empty field.
    setShown(txtDilutedComShare, single(float(v.m_sngACS * show), f.amount, true));
    setShown(txtOutComShare, single(float(v.m_sngCSO * show), f.amount, true));
    setShown(txtOutPrefShare, single(float(v.m_sngPSO * show), f.amount, true));
    setShown(txtTotalDebt, single(float(v.m_sngTotalDebt * show), f.amount, true));
    setShown(txtTotalCapital, single(float(v.m_sngTotalCap * show), f.amount, true));
    // Insider ownership is held as a fraction, and 0.125 shows as 12.5. Institutional holdings are
    // shown as held, without a factor.
    setShown(txtInsiderHolding, single(v.m_sngInsideOwnership * 100, f.percent, true));
    setShown(txtInstitutionalHolding, single(v.m_sngInstHoldings, f.eps, true));

    const QString fyEnd = vb::formatDate(v.m_datLastFY, dateFormat);
    const QString year = QString::number(v.m_intLastFY);
    setShown(txtSalesDateLastFY, fyEnd);
    setShown(txtEPSDateLastFY, fyEnd);
    setShown(txtQDateLastFY, fyEnd);
    setShown(txtSalesLastFiscalYear, year);
    setShown(txtEPSLastFiscalYear, year);
    setShown(txtPriceLastFiscalYear, year);
    setShown(txtCurrentPrice, single(v.m_sngCurPrice, f.price, false));
    setShown(txt52WHigh, single(v.m_sngHighPrice52W, f.price, false));
    setShown(txt52WLow, single(v.m_sngLowPrice52W, f.price, false));

    for (int r = 0; r < YearRows; ++r) {
        setShown(txtYearlySales[r], number(vb::at(v.m_vntYSales, r) * show, f.amount, false));
        setShown(txtYearlyEPS[r], number(vb::at(v.m_vntYEPS, r), f.eps, false));
        setShown(txtYearlyHighPrice[r], number(vb::at(v.m_vntYHigh, r), f.price, false));
        setShown(txtYearlyLowPrice[r], number(vb::at(v.m_vntYLow, r), f.price, false));
    }

    // A top quarter after the newest data (k < 0) has no stored element to
    // show: the quarter rows are emptied and disabled until it is moved.
    const int k = QuarterOffset(v);
    for (int r = 0; r < QuarterRows; ++r) {
        // Semi-annual reporting uses rows 0, 2, 4, 6 and 8. The rows between are hidden, but their
        // stored values stay in the arrays.
        const bool shown = v.m_intReportPeriod == 0 || r % 2 == 0;
        // With the data quarter at Dec 2008 and the top row at Sep 2008, k is 1 and row 0 shows
        // element 1. At k = 30, rows 6 to 8 would need elements 36 to 38, past the last one, and
        // are closed.
        const int index = r + k;
        const bool usable = shown && index >= 0 && index < QuarterSlots;
        for (QLineEdit *e : {txtQSales[r], txtQEPS[r]}) {
            e->setEnabled(usable);
            e->setVisible(shown);
        }
        setShown(txtQSales[r], usable ? number(vb::at(v.m_vntQSales, index) * show, f.amount, false) : QString());
        setShown(txtQEPS[r], usable ? number(vb::at(v.m_vntQEPS, index), f.eps, false) : QString());
        lblQuarter[r]->setVisible(shown);
    }
    SetLatestQuarter(v.m_datLatestQEnding, v.m_datLastFY);
    for (QLabel *l : lblCurrencySymbol)
        l->setText(v.m_strCurSymbol);

    const QString suffix = UnitSuffix(v.m_intUnit, [this](int id) { return text(id); });
    // For a last fiscal year of 2008, row 0 reads 2008 and row 9 reads 1999. The unit suffix goes
    // on the sales captions alone, since EPS is per share.
    const QStringList sales = YearRowCaptions(v.m_intLastFY, text(202, QStringLiteral("Sales for %1")), suffix);
    const QStringList eps = YearRowCaptions(v.m_intLastFY, text(302, QStringLiteral("EPS for %1")), QString());
    const QStringList years = YearRowCaptions(v.m_intLastFY, text(407, QStringLiteral("%1")), QString());
    for (int r = 0; r < YearRows; ++r) {
        lblYearlySales[r]->setText(sales[r]);
        lblYearlyEPS[r]->setText(eps[r]);
        lblYear[r]->setText(years[r]);
    }
    m_refreshing = wasRefreshing;
}

void ZRDGraphDE::SetLatestQuarter(const QDateTime &dtLatestQuarterDate, const QDateTime &dtLastFYDate)
{
    // Changes what is displayed, not the held dates. The caller passes both dates, while the
    // fiscal year number and the reporting period come from m_values, which must be up to date by
    // then.
    setShown(txtLastQDate, vb::formatDate(dtLatestQuarterDate, QStringLiteral("mmm/dd/yyyy")));
    const QVector<QuarterRowLabel> rows =
        QuarterRowLabels(dtLatestQuarterDate, dtLastFYDate, m_values.m_intLastFY, m_values.m_intReportPeriod);
    for (int r = 0; r < rows.size() && r < QuarterRows; ++r) {
        lblQuarter[r]->setText(rows[r].caption);
        // The row's date is kept on the label as text such as "Sep/30/2008", apart from the
        // caption.
        lblQuarter[r]->setProperty("Tag", rows[r].tag);
        QFont font = lblQuarter[r]->font();
        font.setBold(rows[r].bold);
        lblQuarter[r]->setFont(font);
        // The row's shade is its enabled look; a closed row greys as every
        // disabled box does.
        for (QLineEdit *e : {txtQSales[r], txtQEPS[r]}) {
            QPalette pal = e->palette();
            mdlDialogLook::SetEnabledColour(pal, QPalette::Base, rows[r].background);
            e->setPalette(pal);
        }
    }
}

// Switching the unit converts no stored amount: they stay in millions, and the refill in
// layoutPages scales them anew. An index of -1 has no item data, reads as 0 and is ignored.
void ZRDGraphDE::unitChosen(int index)
{
    const int unit = cmbUnits->itemData(index).toInt();
    if (unit <= 0 || m_values.m_intUnit <= 0 || unit == m_values.m_intUnit)
        return;
    m_blnSkipUnitsDropDown = true;
    m_values.m_intUnit = unit;
    if (m_blnShown) {
        // Set here because the refill that follows runs with m_refreshing on and marks nothing as
        // changed.
        m_isDirty = true;
        layoutPages();
    }
    // layoutPages has moved the focus to the page's first field if the control is visible, so it
    // is given back to the unit box.
    cmbUnits->setFocus(Qt::OtherFocusReason);
}

void ZRDGraphDE::reportPeriodChosen(int index)
{
    int period = cmbReportingPeriod->itemData(index).toInt();
    if (period != 0 && period != 1)
        period = 0;
    // Choosing the period that is already set does not mark the company as changed.
    if (period != m_values.m_intReportPeriod)
        m_isDirty = true;
    m_values.m_intReportPeriod = period;
    // The period affects the quarter rows and their labels, so a refill is enough and the unit
    // list and captions need no rebuild.
    if (m_blnShown)
        RefreshRowCaptions();
}

// ---------------------------------------------------------------------------
// Stored properties

void ZRDGraphDE::ReadProperties(const QVariantMap &bag)
{
    // A missing entry falls back to page 1, edition 0 and one tab.
    auto value = [&](const char *name, const QVariant &def) { return bag.value(QString::fromLatin1(name), def); };
    setCurrentTab(value("CurrentTab", 1).toInt());
    // Reading the edition is what gives a loaded control its string table.
    setProgramPlatform(value("ProgramPlatform", 0).toInt());
    // A changed flag is never stored: a set that holds one (written by an
    // older host) starts the control unchanged all the same.
    setIsDirty(false);
    // Comes after the edition because the tab captions are read without a fallback and need its
    // string table. It also has the last word on whether the tab bar is visible.
    setShowTabs(value("ShowTabs", 1).toInt());
}

// The keys must match those in ReadProperties. ShowTabs is the number of tabs present, so a count
// above 5 given to setShowTabs is stored as 5.
QVariantMap ZRDGraphDE::WriteProperties() const
{
    return {
        {QStringLiteral("CurrentTab"), m_currentTab},
        {QStringLiteral("ProgramPlatform"), m_platform},
        {QStringLiteral("ShowTabs"), ShowTabs()},
    };
}
