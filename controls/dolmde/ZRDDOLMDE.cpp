// The review data-entry control: its children at their places, the display
// step, the grid's fill, typing and leaving a cell, the quarter window, the
// right-click menu with its tip, and the stored properties.

#include "ZRDDOLMDE.h"
#include "DialogLook.h"
#include "OneLineBox.h"

#include "DataEntryWidgets.h"

#include "ClassicKeys.h"
#include "EntryKeys.h"
#include "FieldMenu.h"
#include "GridWalk.h"
#include "Localizer.h"
#include "RefusedEntry.h"
#include "TextDump.h"
#include "VB.h"
#include "ZRDFactory.h"
#include "clsToolTip.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"
#include "mdlKDFMiscWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <cmath>

using namespace dolmde;

namespace {

// These properties tie a line edit to its place in the grid. A valid row property is also the test
// by which the event code tells a grid cell from the read-only date box.
const char *const RowProperty = "dolmdeRow";
const char *const ColumnProperty = "dolmdeColumn";
// The formats decide what is kept as well as what is shown: leaveCell stores the number it reads
// back from the formatted text, so an EPS typed as 1.256 is held as 1.26.
const QString EPSFormat = QStringLiteral("0.00");
const QString AmountFormat = QStringLiteral("0.000");
const QString TaxRateFormat = QStringLiteral("0.00");

// Numbering starts at 1 because the menu's separators are added with command 0.
enum MenuCommand { cmdUndo = 1, cmdCut, cmdCopy, cmdPaste, cmdDelete, cmdSelectAll, cmdWhatsThis };

} // namespace

void registerZRD_DOLMDE(ZRDFactory &factory)
{
    // The sibling edition reads the same texts.
    registerControlStrings(factory, QStringLiteral("DOLMDE"), QStringLiteral(":/dolmde/strings.tsv"));
}

// The children must exist before setProgramPlatform picks the texts. Nothing is displayed yet, as
// m_shown is still false; captions arrive with the first show.
ZRDDOLMDE::ZRDDOLMDE(QWidget *parent, ZRDFactory *factory)
    : DataEntryControl(parent)
    , m_factory(factory ? factory : &ZRDFactory::instance())
{
    setObjectName(QStringLiteral("ZRDDOLMDE"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    setFont(font);
    // A factory shared between controls may already hold the strings, so they are registered just
    // when missing.
    if (!m_factory->isRegistered(QStringLiteral("IZRD_DOLMDE.Localizer")))
        registerZRD_DOLMDE(*m_factory);
    m_values.reset();
    createChildren();
    setProgramPlatform(0);

}

ZRDDOLMDE::~ZRDDOLMDE() = default;

int ZRDDOLMDE::px(int twips) const
{
    return DataEntryWidgets::pixels(*this, twips);
}

void ZRDDOLMDE::place(QWidget *w, int x, int y, int width, int height) const
{
    DataEntryWidgets::place(*this, w, x, y, width, height);
}

// Without a localizer the fallback is shown, so callers that can run in that state pass a usable
// English text.
QString ZRDDOLMDE::text(int id, const QString &fallback) const
{
    // Every text ends up on a widget: a stored line break must break it.
    return DataEntryWidgets::shownLines(m_strings ? m_strings->LoadString(id, fallback) : fallback);
}

// Builds the widgets once, without captions; display and FillQuarterlyGrid supply those later. The
// event filter put on the children is what brings right clicks, F1, Escape and the cell keys to
// eventFilter, so a new child needs it too.
void ZRDDOLMDE::createChildren()
{
    // The page, the buttons under it and a margin: the host lays the
    // control out at this size.
    setFixedSize(px(8700), px(7085));
    auto palette = [](QWidget *w, const QColor &back, const QColor &fore) {
        QPalette p = w->palette();
        mdlDialogLook::SetEnabledColour(p, QPalette::Base, back);
        mdlDialogLook::SetEnabledColour(p, QPalette::Text, fore);
        w->setPalette(p);
    };
    auto label = [this](QWidget *parent, const char *name, int x, int y, int w, int h, Qt::Alignment align) {
        auto *l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(align);
        // Heights above 300 are the instruction and header labels, which may hold several lines;
        // the one-line labels, at 195 to 285, must not wrap.
        l->setWordWrap(h > 300);
        // Plain text keeps a translated caption from being read as markup.
        l->setTextFormat(Qt::PlainText);
        place(l, x, y, w, h);
        l->installEventFilter(this);
        return l;
    };

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tbDataEntry"));
    m_tabs->setExpanding(false);
    place(m_tabs, 0, 0, 8655, 400);
    m_tabs->installEventFilter(this);
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        // QTabBar reports -1 for a click beside the tabs, which names no page.
        if (index < 0)
            return;
        // "GRDE" and the page number.
        m_currentTab = m_tabs->tabData(index).toString().mid(4).toInt();
        // A click on a tab leaves the focus alone, unlike setCurrentTab, which moves it to the
        // latest quarter.
        ShowCurrentTab(false);
    });

    m_page = new QFrame(this);
    m_page->setObjectName(QStringLiteral("picDataEntry1"));
    m_page->setFrameShape(QFrame::StyledPanel);
    place(m_page, 120, 480, 8415, 6015);
    m_page->installEventFilter(this);

    m_lblQuarterlyInstructions = label(m_page, "lblQuarterlyInstructions", 240, 240, 7000, 495, Qt::AlignLeft | Qt::AlignTop);
    m_lblQHeader = label(m_page, "lblQHeader", 840, 765, 2055, 600, Qt::AlignCenter);
    m_lblQHeaderRevenue = label(m_page, "lblQHeaderRevenue", 3240, 765, 1095, 600, Qt::AlignCenter);
    m_lblQHeaderEPS = label(m_page, "lblQHeaderEPS", 4440, 765, 855, 600, Qt::AlignCenter);
    m_lblTRPTI = label(m_page, "lblTRPTI", 5400, 765, 1095, 600, Qt::AlignCenter);
    m_lblNetIncome = label(m_page, "lblNetIncome", 6600, 765, 1095, 600, Qt::AlignCenter);

    // m_picParent is the window and m_picChild the much taller sheet of rows behind it. Being a
    // child widget, the sheet is clipped to the window, and scrolling merely moves it up.
    m_picParent = new QWidget(m_page);
    m_picParent->setObjectName(QStringLiteral("picParent"));
    place(m_picParent, 600, 1490, 7215, 3300);
    m_picChild = new QWidget(m_picParent);
    m_picChild->setObjectName(QStringLiteral("picChild"));
    m_picChild->installEventFilter(this);
    m_sclQuarter = new QScrollBar(Qt::Vertical, m_page);
    m_sclQuarter->setObjectName(QStringLiteral("sclQuarter"));
    place(m_sclQuarter, 7900, 1490, 255, 3335);
    // The bar counts in layout units rather than pixels, so its range holds at other screen
    // resolutions and is converted here.
    connect(m_sclQuarter, &QScrollBar::valueChanged, this,
            [this](int value) { m_picChild->move(0, -px(value)); });

    // Cells are created row by row, and Qt's default tab order follows creation: Tab goes through
    // sales, EPS, tax rate or pre-tax income and net income, then on to the next quarter.
    for (int n = 0; n < Rows; ++n) {
        auto *rowLabel = label(m_picChild, "lblQuarter", 0, n == 0 ? 195 : 200 + 360 * n, 2520, 285,
                               Qt::AlignRight | Qt::AlignVCenter);
        QFont mono(QStringLiteral("Liberation Mono"));
        mono.setPointSizeF(8.25);
        rowLabel->setFont(mono);
        m_lblQuarter << rowLabel;
        const int lefts[4] = {2640, 3840, 4800, 6000};
        const int widths[4] = {1095, 855, 1095, 1095};
        // The order of these names must agree with the column values Sales, EPS, TaxRatePTI and
        // NetIncome, which index m_cells and are compared with ColumnProperty elsewhere.
        const char *names[4] = {"txtQRevenue", "txtQEPS", "txtQTRPTI", "txtQNetIncome"};
        for (int c = 0; c < 4; ++c) {
            auto *e = new QLineEdit(m_picChild);
            e->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(names[c])).arg(n));
            e->setMaxLength(15);
            OneLineBox::keepOnOneLine(e);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Turns off Qt's own edit menu; the right press caught in eventFilter opens the
            // control's menu instead.
            e->setContextMenuPolicy(Qt::NoContextMenu);
            e->setProperty(RowProperty, n);
            e->setProperty(ColumnProperty, c);
            palette(e, Qt::white, QColor(0, 0, 255));
            place(e, lefts[c], 120 + 360 * n, widths[c], 285);
            e->installEventFilter(this);
            // textChanged is raised by texts set from code as well as by typing. Testing m_shown
            // keeps fills made before the first display from marking the data as changed.
            connect(e, &QLineEdit::textChanged, this, [this] {
                if (m_shown)
                    setIsDirty(true);
            });
            m_cells[c] << e;
        }
    }
    // The last row starts at 200 + 360 * 35 and is 285 high; with a margin of 30 the sheet comes
    // to 13115.
    const int childHeight = 200 + 360 * 35 + 285 + 30;
    m_picChild->setGeometry(0, 0, px(7200), px(childHeight));
    // 13115 * 0.75 is 9836.25, so the maximum is 9836. Together with the window's 3300 that
    // reaches 13136, just past the sheet's end, so the last row can be seen whole.
    // ScrollValueForRow's fractions depend on this ratio.
    const int maximum = int(vb::roundHalfEven(childHeight * 0.75));
    m_sclQuarter->setRange(0, maximum);
    m_sclQuarter->setSingleStep(maximum / 10);
    m_sclQuarter->setPageStep(maximum / 5);

    for (int y : {1400, 4875}) {
        auto *line = new QFrame(m_page);
        line->setFrameShape(QFrame::HLine);
        place(line, 600, y, 7560, 15);
    }
    m_lblLastQuarterDate = label(m_page, "lblLastQuarterDate", 120, 5250, 1680, 195, Qt::AlignRight | Qt::AlignVCenter);
    m_txtLastQDate = new QLineEdit(m_page);
    m_txtLastQDate->setObjectName(QStringLiteral("txtLastQDate"));
    m_txtLastQDate->setReadOnly(true);
    m_txtLastQDate->setMaxLength(15);
    m_txtLastQDate->setContextMenuPolicy(Qt::NoContextMenu);
    palette(m_txtLastQDate, Qt::white, QColor(0, 0, 255));
    place(m_txtLastQDate, 1920, 5160, 1125, 285);
    m_txtLastQDate->installEventFilter(this);
    m_spinUp = new QToolButton(m_page);
    m_spinUp->setObjectName(QStringLiteral("spnQuarterUp"));
    m_spinUp->setArrowType(Qt::UpArrow);
    place(m_spinUp, 3060, 5160, 240, 143);
    m_spinDown = new QToolButton(m_page);
    m_spinDown->setObjectName(QStringLiteral("spnQuarterDown"));
    m_spinDown->setArrowType(Qt::DownArrow);
    place(m_spinDown, 3060, 5303, 240, 142);
    for (QToolButton *b : {m_spinUp, m_spinDown}) {
        // Clicking an arrow leaves the focus in the grid, so no focus change stores the entry
        // being typed; spinClicked has to take it itself.
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
    }
    connect(m_spinUp, &QToolButton::clicked, this, [this] { spinClicked(true); });
    connect(m_spinDown, &QToolButton::clicked, this, [this] { spinClicked(false); });
    m_lblTaxRatePTI = label(m_page, "lblTaxRatePTI", 4200, 5160, 2160, 675, Qt::AlignLeft | Qt::AlignTop);
    m_cboTaxRatePTI = new QComboBox(m_page);
    m_cboTaxRatePTI->setObjectName(QStringLiteral("cboTaxRatePTI"));
    place(m_cboTaxRatePTI, 6480, 5280, 1695, 315);
    m_cboTaxRatePTI->installEventFilter(this);
    connect(m_cboTaxRatePTI, &QComboBox::currentIndexChanged, this, &ZRDDOLMDE::taxRateChosen);
    m_lblQDateLastFY = label(m_page, "lblQDateLastFY", 120, 5700, 1680, 195, Qt::AlignRight | Qt::AlignVCenter);
    m_lblDateLastFY = label(m_page, "lblDateLastFY", 1920, 5700, 1215, 255, Qt::AlignLeft | Qt::AlignVCenter);

    m_chkShowAgain = new QCheckBox(this);
    m_chkShowAgain->setObjectName(QStringLiteral("chkShowAgain"));
    place(m_chkShowAgain, 120, 6600, 3500, 365);
    m_chkShowAgain->installEventFilter(this);
    connect(m_chkShowAgain, &QCheckBox::clicked, this, [this](bool checked) {
        // Clearing the box after the first display says what that does.
        if (checked != m_showAgain && !checked && m_shown)
            ask(QMessageBox::Information, text(215, QStringLiteral("TARN Tessel")),
                text(214, QStringLiteral("You have asked that this data entry window not automatically appear "
                                         "again.\rThis window can be accessed through the menu item 'Review / "
                                         "Enter data' which is accessible from the 'View' menu.")),
                QMessageBox::Ok, QMessageBox::Ok);
        m_showAgain = checked;
    });
    auto button = [this](const char *name, int x, int width) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog an auto-default button would answer Enter, which in the grid means one row
        // down.
        b->setAutoDefault(false);
        place(b, x, 6600, width, 365);
        b->installEventFilter(this);
        return b;
    };
    m_cmdAddQuarter = button("cmdAddQuarter", 3720, 1575);
    m_cmdHelp = button("cmdHelp", 5400, 975);
    m_cmdOK = button("cmdOK", 6480, 975);
    m_cmdCancel = button("cmdCancel", 7560, 975);
    connect(m_cmdAddQuarter, &QPushButton::clicked, this, &ZRDDOLMDE::AddNewQuarterAsked);
    connect(m_cmdHelp, &QPushButton::clicked, this, &ZRDDOLMDE::helpRequested);
    // The buttons just tell the host. Edits stay in m_values until the host calls objCompanyData,
    // so after a cancel the company is untouched as long as the host does not read it back.
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { emit UnloadRequest(0); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { emit UnloadRequest(-1); });

    // The tip box: a frame with a shadow, a background, the text and a link.
    m_picToolTip = new QFrame(this);
    m_picToolTip->setObjectName(QStringLiteral("picToolTip"));
    // Siblings created later lie on top, so the order here is shadow, background, text and link.
    m_shaBorder = new QWidget(m_picToolTip);
    m_shaBackground = new QWidget(m_picToolTip);
    // A plain QWidget paints no background of its own unless asked to, and the palette colours set
    // below would not show.
    for (QWidget *w : {m_shaBorder, m_shaBackground})
        w->setAutoFillBackground(true);
    QPalette shadow = m_shaBorder->palette();
    shadow.setColor(QPalette::Window, QColor(128, 128, 128));
    m_shaBorder->setPalette(shadow);
    QPalette back = m_shaBackground->palette();
    back.setColor(QPalette::Window, vb::colorFromLong(qint32(0x80000018)));
    m_shaBackground->setPalette(back);
    m_lblToolTip = new QLabel(m_picToolTip);
    m_lblToolTip->setTextFormat(Qt::PlainText);
    m_lblMoreHelp = new QLabel(QStringLiteral("more help"), m_picToolTip);
    m_lblMoreHelp->setTextFormat(Qt::PlainText);
    QFont linkFont = m_lblMoreHelp->font();
    linkFont.setUnderline(true);
    m_lblMoreHelp->setFont(linkFont);
    QPalette link = m_lblMoreHelp->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_lblMoreHelp->setPalette(link);
    m_lblMoreHelp->setCursor(Qt::PointingHandCursor);
    // The link is a plain label; the filter turns a mouse release on it into MoreHelp.
    m_lblMoreHelp->installEventFilter(this);
    m_picToolTip->hide();

    // Comes last because it reaches just the children that exist by now. The line edits and the
    // combo box keep their own colours, and the tip's parts are left out so that the link stays
    // blue.
    for (QWidget *w : findChildren<QWidget *>())
        if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w) && !w->inherits("QComboBoxPrivateContainer")
            && w->parentWidget() != m_picToolTip && w != m_picToolTip) {
            QPalette p = w->palette();
            mdlDialogLook::SetEnabledColour(p, QPalette::WindowText, Qt::black);
            w->setPalette(p);
        }
}

// --- Interface -----------------------------------------------------------------------------

void ZRDDOLMDE::setIsDirty(bool dirty)
{
    // The signal goes out even when the flag keeps its value, so a host sees one for each changed
    // text.
    m_dirty = dirty;
    emit PropertyChanged(QStringLiteral("IsDirty"));
}

// Loads an empty company instead of none: objCompanyData then returns that object with what the
// user types, whereas after a null company it returns null.
void ZRDDOLMDE::Clear()
{
    setObjCompanyData(std::make_shared<ZRDCompany>());
}

// Before the first show this merely chooses the localizer; afterwards the captions on screen are
// renewed at once.
void ZRDDOLMDE::setProgramPlatform(int edition)
{
    m_platform = edition;
    m_strings = m_factory->create<Localizer>(edition == 1 ? QStringLiteral("iZRD_QXP_DOLMDE.Localizer")
                                                           : QStringLiteral("IZRD_DOLMDE.Localizer"));
    if (m_shown)
        display();
}

int ZRDDOLMDE::ShowTabs() const
{
    return m_tabs->count();
}

// Rebuilds the tabs from nothing. Captions stay empty until display sets them, and the page number
// travels in the tab data, from which a click reads it back. Removing and adding tabs does not
// touch m_currentTab, since the bar reports clicks alone to this control.
void ZRDDOLMDE::setShowTabs(int count)
{
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (int i = 1; i <= count; ++i) {
        const int index = m_tabs->addTab(QString());
        m_tabs->setTabData(index, QStringLiteral("GRDE%1").arg(i));
    }
    m_tabs->setVisible(m_tabs->count() >= 1);
    emit PropertyChanged(QStringLiteral("ShowTabs"));
    if (m_shown)
        display();
}

void ZRDDOLMDE::setCurrentTab(int tab)
{
    m_currentTab = tab;
    // The number is kept even when the bar has no such tab: ReadProperties sets the current tab
    // before it builds the tabs.
    if (tab >= 1 && tab <= m_tabs->count())
        m_tabs->setCurrentIndex(tab - 1);
    ShowCurrentTab(true);
    emit PropertyChanged(QStringLiteral("CurrentTab"));
}

// Takes over a company, or null for none. The pointer is shared, not copied from: the figures are
// worked on in m_values, and objCompanyData later writes them into this same object.
void ZRDDOLMDE::setObjCompanyData(const ZRDCompanyPtr &company)
{
    m_quarterEdits.clear();
    if (!company) {
        m_currentTab = 1;
        m_values.reset();
        m_company.reset();
        if (m_shown)
            display();
    } else {
        m_company = company;
        LoadCompany(m_values, *company);
        // Must follow LoadCompany, which supplies the study's latest quarter used here as the
        // starting point for tracking EPS edits.
        m_quarterEdits.clear(m_values.datLatestQEnding, company->sngLatestQEPS);
    }
    // The choice between tax rate and pre-tax income; choosing refills the
    // grid.
    const QSignalBlocker block(m_cboTaxRatePTI);
    // Unblocked, clear() would signal index -1, taxRateChosen would read that as pre-tax income,
    // and the choice just loaded would be lost before the index is set from it.
    m_cboTaxRatePTI->clear();
    m_cboTaxRatePTI->addItem(text(20, QStringLiteral("Pre-Tax Income")), 0);
    // The item data carries the choice: 0 for pre-tax income, non-zero for the tax rate.
    m_cboTaxRatePTI->addItem(text(21, QStringLiteral("Tax Rate")), -1);
    m_cboTaxRatePTI->setCurrentIndex(m_values.blnTaxRate ? 1 : 0);
    // The blocked signal did not reach taxRateChosen, so it is called by hand; this is also what
    // fills the grid with the new company.
    taxRateChosen(m_cboTaxRatePTI->currentIndex());
    // Stays last, as filling the cells above can raise the flag through textChanged.
    setIsDirty(false);
}

// Writes the held figures into the company and returns it. A focused entry that is refused does
// not stop this: its cell has gone back to the held figure, and that one is stored.
ZRDCompanyPtr ZRDDOLMDE::objCompanyData()
{
    // The cell being typed in holds its entry once the host reads back.
    takeFocusedEntry();
    if (m_company) {
        StoreCompany(m_values, *m_company);
        // Runs after StoreCompany, so whatever both write ends up as the edit record has it.
        m_quarterEdits.store(*m_company);
    }
    return m_company;
}

void ZRDDOLMDE::Refresh()
{
    // Showing the same data again is no edit, yet the refill can raise the flag; the earlier state
    // is put back afterwards.
    const bool dirty = m_dirty;
    if (m_shown)
        display();
    setIsDirty(dirty);
}

void ZRDDOLMDE::setBlnShowAgain(bool value)
{
    if (value == m_showAgain)
        return;
    // setChecked does not raise clicked, so the box's own handler stays out and the message
    // appears once, from here.
    m_chkShowAgain->setChecked(value);
    // As a click on the box would: clearing it after the display explains it.
    if (!value && m_shown)
        ask(QMessageBox::Information, text(215, QStringLiteral("TARN Tessel")),
            text(214, QStringLiteral("You have asked that this data entry window not automatically appear again.")),
            QMessageBox::Ok, QMessageBox::Ok);
    m_showAgain = value;
}

// Puts the focus in the sales cell of the study's latest quarter. When that quarter lies outside
// the 36 rows, neither the focus nor the scroll position changes.
void ZRDDOLMDE::SetCurrentTabFocus()
{
    if (m_currentTab != tabQuarterlyData)
        return;
    const int row = LatestQuarterRow(m_values);
    if (row < 0)
        return;
    ScrollToRow(row);
    m_cells[Sales][row]->setFocus(Qt::OtherFocusReason);
}

void ZRDDOLMDE::ReadProperties(const QVariantMap &bag)
{
    // A stored value that is no integer counts as missing and gives the fallback.
    auto number = [&](const char *key, int fallback) {
        bool ok = false;
        const int v = bag.value(QLatin1String(key), fallback).toInt(&ok);
        return ok ? v : fallback;
    };
    setCurrentTab(number("CurrentTab", 1));
    setProgramPlatform(number("ProgramPlatform", 0));
    const QString dirty = bag.value(QStringLiteral("IsDirty"), QStringLiteral("0")).toString();
    // WriteProperties stores a bool, whose text is "true", while a bag of plain texts may hold
    // "1"; both are understood, and other texts mean unchanged data.
    setIsDirty(dirty == QLatin1String("1") || dirty.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    setShowTabs(number("ShowTabs", 1));
}

QVariantMap ZRDDOLMDE::WriteProperties() const
{
    return {{QStringLiteral("CurrentTab"), m_currentTab},
            {QStringLiteral("ProgramPlatform"), m_platform},
            {QStringLiteral("IsDirty"), m_dirty},
            {QStringLiteral("ShowTabs"), m_tabs->count()}};
}

// The bounds test makes this the way in for rows and columns that come from outside; m_cells
// indexed directly has no such answer for a bad index.
QLineEdit *ZRDDOLMDE::cell(int column, int row) const
{
    return column >= 0 && column < 4 && row >= 0 && row < Rows ? m_cells[column][row] : nullptr;
}

QLabel *ZRDDOLMDE::rowLabel(int row) const
{
    return row >= 0 && row < Rows ? m_lblQuarter[row] : nullptr;
}

// Lists the texts with ids from 1 to 10000, one per line with a tab after the id. Without a
// localizer or a table the list is empty but is still handed on.
QString ZRDDOLMDE::ListResourceItems(const QString &strFile)
{
    QStringList lines;
    if (m_strings) {
        if (const auto table = m_strings->GetStringTable(1, 10000))
            for (const Localizer::StringTableRow &row : *table)
                lines << row.value(0).toString() + QLatin1Char('\t') + row.value(1).toString();
    }
    return TextDump::writeToTempFolder(strFile, QStringLiteral("DOLMDE.txt"), lines, true, openUrl);
}

// --- Display and the grid -------------------------------------------------------------------

void ZRDDOLMDE::showEvent(QShowEvent *event)
{
    // Runs at each show, not just the first, so captions and figures are current again and the
    // focus returns to the latest quarter.
    QWidget::showEvent(event);
    display();
}

void ZRDDOLMDE::display()
{
    // Tab captions have the ids 221 and up; the first tab alone has a fallback text.
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabText(i, text(220 + i + 1, i == 0 ? QStringLiteral("Quarterly data") : QString()));
    m_cmdHelp->setText(text(209, QStringLiteral("&Help")));
    m_cmdOK->setText(text(210, QStringLiteral("&OK")));
    m_cmdCancel->setText(text(211, QStringLiteral("Cancel")));
    m_cmdAddQuarter->setText(text(212, QStringLiteral("&Add new Quarter")));
    m_chkShowAgain->setText(text(213, QStringLiteral("Show this window automatically")));
    m_lblTaxRatePTI->setText(text(223, QStringLiteral("Tax Rate / Pre-Tax Income")));
    m_lblQuarterlyInstructions->setText(
        text(201, QStringLiteral("Enter/review quarterly data. Click OK when done.")));
    m_lblQHeader->setText(text(200, QStringLiteral("Quarter Ending")));
    // The order of the last three steps matters. The fill comes while m_shown is still false the
    // first time, so it does not count as an edit; ShowCurrentTab comes after the flag is set,
    // because it gives no focus before that.
    FillQuarterlyGrid();
    m_shown = true;
    ShowCurrentTab(true);
}

// Texts from code go through here and not through setText, so that leaveCell can tell them from
// what the user typed.
void ZRDDOLMDE::setCellText(QLineEdit *cell, const QString &value)
{
    DataEntryWidgets::setShownText(cell, value);
}

// Overwrites the cells with the held figures, and with them any entry not yet taken. That is why
// spinClicked and AddNewQuarterAsked take the focused entry before they come here.
void ZRDDOLMDE::FillQuarterlyGrid()
{
    // Amounts are held as 10^6. In unit 9 the factor is 0.001, so a held 250 shows as "0.250"; in
    // unit 6 it is 1.
    const double factor = UnitFactor(6, m_values.intUnit);
    auto amount = [&](const QVector<double> &series, int n) {
        // A held 0 shows as an empty cell, so a quarter without data and a true zero look the
        // same.
        return FormatEntry(vb::cstrDouble(vb::at(series, n) * factor), AmountFormat, false);
    };
    for (int n = 0; n < Rows; ++n) {
        setCellText(m_cells[EPS][n], FormatEntry(vb::cstrDouble(vb::at(m_values.vntQEPS, n)), EPSFormat, false));
        setCellText(m_cells[Sales][n], amount(m_values.vntQSales, n));
        // One column serves two series. Both stay held whatever the choice, so switching loses
        // nothing; the tax rate is a percentage and is not scaled.
        setCellText(m_cells[TaxRatePTI][n],
                    m_values.blnTaxRate
                        ? FormatEntry(vb::cstrDouble(vb::at(m_values.vntQTaxRate, n)), TaxRateFormat, false)
                        : amount(m_values.vntQPTI, n));
        setCellText(m_cells[NetIncome][n], amount(m_values.vntQNetInc, n));
    }
    const QString suffix =
        UnitSuffix(m_values.intUnit, text(101, QStringLiteral("|(000)|(Mil.)|(Bil.)|(Tril.)|")));
    m_lblLastQuarterDate->setText(text(202, QStringLiteral("Date of Last Quarter")));
    m_lblQDateLastFY->setText(text(203, QStringLiteral("Date of Last FY")));
    m_lblQHeaderRevenue->setText(text(204, QStringLiteral("Sales")) + QStringLiteral("\n") + suffix);
    m_lblQHeaderEPS->setText(text(205, QStringLiteral("EPS")));
    m_lblNetIncome->setText(text(206, QStringLiteral("Net Income")) + QStringLiteral("\n") + suffix);
    // The suffix names the unit of scaled amounts, so the tax rate's header goes without it.
    m_lblTRPTI->setText(m_values.blnTaxRate
                            ? text(207, QStringLiteral("Tax Rate\r(%)"))
                            : text(208, QStringLiteral("Pre-Tax Income")) + QStringLiteral("\n") + suffix);
    // Labels and shading depend on the same two dates, so refreshing them here spares the callers
    // a second step after moving a quarter.
    SetLatestQuarter();
}

void ZRDDOLMDE::SetLatestQuarter()
{
    // Left empty without a company, which makes RowLabels give the short captions with no year.
    std::optional<QDateTime> lastFY;
    int lastFYNumber = 0;
    if (m_company) {
        lastFY = m_company->datLastFY;
        lastFYNumber = m_company->intLastFY;
        m_lblDateLastFY->setText(vb::formatDate(m_company->datLastFY, QStringLiteral("mmm/dd/yyyy")));
    }
    m_txtLastQDate->setText(vb::formatDate(m_values.datLatestQEnding, QStringLiteral("mmm/dd/yyyy")));
    const QVector<RowLabel> rows = RowLabels(m_values, lastFY, lastFYNumber);
    for (int n = 0; n < Rows; ++n) {
        m_lblQuarter[n]->setText(rows[n].caption);
        QFont f = m_lblQuarter[n]->font();
        // Set for both states, since the row that was the latest before must lose its bold type
        // when the date moves.
        f.setBold(rows[n].latest);
        m_lblQuarter[n]->setFont(f);
        for (int c = 0; c < 4; ++c) {
            QLineEdit *e = m_cells[c][n];
            // The shade is the enabled look: disabled, a cell greys as
            // every disabled box does.
            QPalette p = e->palette();
            mdlDialogLook::SetEnabledColour(p, QPalette::Base, rows[n].background);
            e->setPalette(p);
            QFont cf = e->font();
            cf.setBold(rows[n].latest);
            e->setFont(cf);
        }
    }
}

// Runs for a choice by the user and, called directly, for a newly loaded company. The refill is
// needed because the third column changes its series, its format and its header.
void ZRDDOLMDE::taxRateChosen(int index)
{
    m_values.blnTaxRate = m_cboTaxRatePTI->itemData(index).toInt() != 0;
    FillQuarterlyGrid();
}

void ZRDDOLMDE::ShowCurrentTab(bool setFocus)
{
    // Enabling matters beyond the look: helpRequested sends nothing while the page is disabled.
    // Page 1 is the one with content, so other numbers leave an empty area.
    m_page->setEnabled(m_currentTab == 1);
    m_page->setVisible(m_currentTab == 1);
    if (m_currentTab == 1 && setFocus && m_shown)
        SetCurrentTabFocus();
}

void ZRDDOLMDE::ScrollToRow(int row)
{
    // Moves in steps of nine rows and not row by row: going from row 8 to row 9 turns to the next
    // block, while going from 9 to 17 does not scroll.
    m_sclQuarter->setValue(ScrollValueForRow(row, m_sclQuarter->maximum()));
}

// --- Typing and leaving a cell ------------------------------------------------------------

bool ZRDDOLMDE::takeEntry(QWidget *field)
{
    // Answers true when there is nothing to take: no field, a widget that is no line edit, or the
    // date box, which carries no row. False means a refused entry, and the caller should stop.
    auto *cell = qobject_cast<QLineEdit *>(field);
    return !cell || !cell->property(RowProperty).isValid() || leaveCell(cell);
}

// Takes a typed entry into the held series. True means stored or unchanged, false means refused
// with the held figure shown again. The checks come before the store, so a refused entry leaves
// the series as it was.
bool ZRDDOLMDE::leaveCell(QLineEdit *cell)
{
    const int c = cell->property(ColumnProperty).toInt();
    const int n = cell->property(RowProperty).toInt();
    // Only an edit writes back: a cell passed through keeps its held value
    // at full precision.
    if (!DataEntryWidgets::isEdited(cell))
        return true;
    // The third column's entry goes to whichever series is on show, so format, limit and target
    // all follow this one test.
    const bool taxRate = c == TaxRatePTI && m_values.blnTaxRate;
    const QString format = c == EPS ? EPSFormat : taxRate ? TaxRateFormat : AmountFormat;
    const QString typed = cell->text();
    QVector<double> *series = c == Sales      ? &m_values.vntQSales
                              : c == EPS      ? &m_values.vntQEPS
                              : c == NetIncome ? &m_values.vntQNetInc
                              : taxRate       ? &m_values.vntQTaxRate
                                              : &m_values.vntQPTI;
    if (n >= series->size())
        series->resize(Rows);
    // With unit 3 the factor is 1000: 1500 typed as sales is held as 1.5 and shows again as
    // "1500.000". EPS and the tax rate are held as typed.
    const bool scaled = c != EPS && !taxRate;
    // Refused: the held figure shows again, and once the focus change that
    // brought us here has settled the user is told and the focus comes back
    // to the cell.
    const auto refuse = [&](const QString &why) {
        const double held = vb::at(*series, n) * (scaled ? UnitFactor(6, m_values.intUnit) : 1.0);
        setCellText(cell, FormatEntry(vb::cstrDouble(held), format, false));
        // The callback captures this alone: it runs after leaveCell has returned, when the locals
        // that refuse holds by reference are gone.
        RefusedEntry::refuse(cell, why, [this](const QString &title, const QString &said) {
            ask(QMessageBox::Warning, title, said, QMessageBox::Ok, QMessageBox::Ok);
        });
    };
    // A text that is no number (a paste) is never kept as 0.
    if (!IsNumberEntry(typed)) {
        refuse(text(22, QStringLiteral("\"%1\" is not a number. Type a number such as 12.5 or 12 1/2."))
                   .replace(QLatin1String("%1"), typed.trimmed()));
        return false;
    }
    // Brings the text to its final form before it is stored, such as "12 3/4" to "12.750" for an
    // amount. The comparison avoids a needless textChanged, which would mark the data as changed.
    const QString cleaned = FormatEntry(typed, format, false);
    if (cleaned != cell->text())
        cell->setText(cleaned);
    // Reading back the cleaned text keeps the held figure equal to the one shown. An emptied cell
    // and a typed 0 both give "" and are stored as 0.
    const double value = EntryNumber(cleaned).value_or(0.0);
    using mdlKDFMisc::FigureKind;
    const QString tooLarge =
        mdlKDFMisc::FigureLimitMessage(typed, value, c == EPS ? FigureKind::PerShare
                                                     : taxRate ? FigureKind::Percent
                                                               : FigureKind::Total,
                                       c == Sales ? mdlKDFMisc::FieldSign::None : mdlKDFMisc::FieldSign::Either,
                                       scaled ? UnitFactor(6, m_values.intUnit) : 1.0);
    // An empty message means the figure is within the limits. The check needs the typed text and
    // the unit factor as well as the value, since amounts are typed in the company's unit but held
    // in millions.
    if (!tooLarge.isEmpty()) {
        refuse(tooLarge);
        return false;
    }
    (*series)[n] = scaled ? mdlKDFMisc::SafeDivide(value, UnitFactor(6, m_values.intUnit)) : value;
    // From now on this text counts as the shown one, so leaving the cell again without typing does
    // not write the rounded figure a second time.
    DataEntryWidgets::rememberShownText(cell, cleaned);
    // A row number names a quarter just in relation to the two dates, which may move later, so
    // they are passed along with it.
    if (c == EPS)
        m_quarterEdits.quarterTaken(n, m_values.datLatestQEnding, m_values.datLatestQData);
    return true;
}

void ZRDDOLMDE::focusRow(int column, int row)
{
    if (QLineEdit *e = cell(column, row))
        e->setFocus(Qt::OtherFocusReason);
}

// True means the key is used up here, false lets the line edit handle it. Navigation comes first,
// then shortcuts, and what remains is a typed character for the numeric filter.
bool ZRDDOLMDE::cellKeyPress(QLineEdit *cell, QKeyEvent *event)
{
    using namespace ClassicKeys;
    const int c = cell->property(ColumnProperty).toInt();
    const int n = cell->property(RowProperty).toInt();
    const QVector<QWidget *> column(m_cells[c].begin(), m_cells[c].end());
    // To the right of net income lies sales again, through the remainder; to the left of sales
    // there is nothing, so that column stands in for its own neighbour.
    const QVector<QWidget *> right(m_cells[(c + 1) % 4].begin(), m_cells[(c + 1) % 4].end());
    const int leftColumn = c == Sales ? Sales : c - 1;
    const QVector<QWidget *> left(m_cells[leftColumn].begin(), m_cells[leftColumn].end());
    auto walk = [&](int key) {
        GridWalk::NavigateGridKey(key, column, n, right, left, m_cells[Sales][0], m_cells[NetIncome][Rows - 1]);
        // Asks where the focus really went instead of working out the target, since the walk may
        // leave it where it was.
        if (auto *now = qobject_cast<QLineEdit *>(QApplication::focusWidget()); now && now->property(RowProperty).isValid())
            ScrollToRow(now->property(RowProperty).toInt());
    };
    const int key = event->key();
    // Tab and Shift+Tab belong to the tab order: the filter below would
    // take their tab character for a refused entry and keep the focus.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    // Enter goes one quarter down, so a column can be typed from top to bottom without the arrow
    // keys.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        walk(KeyDown);
        return true;
    }
    // Leaves out the keypad modifier, so that arrows and digits from the numeric keypad count as
    // plain keys.
    Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Up and Down have no use in a one-line field, so they walk the grid without Ctrl. Left,
    // Right, Home and End do so with Ctrl alone or not at all, because the caret needs them.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && mods == Qt::NoModifier)
        mods = Qt::ControlModifier;
    if (mods == Qt::ControlModifier) {
        const int code = vbKeyCode(key);
        // The top left cell has nothing above it, so the key is used up without a walk.
        if (c == Sales && code == KeyUp && n == 0)
            return true;
        // Ctrl+Left brings the row into view and then stays with the field, which moves its caret.
        if (code == KeyLeft) {
            ScrollToRow(n);
            return false;
        }
        if (code == KeyUp || code == KeyDown || code == KeyRight || code == KeyHome || code == KeyEnd) {
            walk(code);
            return true;
        }
        return false;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        return false; // shortcuts (copy, paste) stay the field's
    const QString typed = event->text();
    // Arrows, function keys and the like carry no text and pass to the field unfiltered.
    if (typed.size() != 1)
        return false;
    const QChar ch = typed[0];
    // Backspace and Delete do carry one control character as their text. Without this line the
    // filter would judge them as typed characters.
    if (ch == QChar(8) || key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return false;
    if (EntryKeys::retypeAsDecimalPoint(event, cell))
        return true;
    // The filter judges the character against the text already there and the selection it would
    // replace. It sees typing alone; pasted text gets past it and is tested in leaveCell.
    const EntryKeys::FilterResult result =
        EntryKeys::FilterEntryKey(ch, EntryKeys::EntryKind::Numeric, c != Sales, cell->text(), cell->selectedText());
    // A refused character is signed; Escape and the like type nothing anyway.
    if (result.key.isNull() && ch.isPrint())
        return EntryKeys::refuseKey();
    // A null result means the character is refused, and true then keeps it from the field.
    return result.key.isNull();
}

// --- Quarter window ---------------------------------------------------------------------------

void ZRDDOLMDE::spinClicked(bool up)
{
    hideTip();
    // A refused entry ends the click here, as the refill below would replace the cells while the
    // user is still to be told.
    if (!takeFocusedEntry())
        return;
    setIsDirty(true);
    // The distance equals the highlighted row. At 2, up moves the date a quarter on and the
    // highlight to row 1; at 0 there is no newer row left and a new quarter is offered. Down stops
    // at 35, the oldest row.
    const int k = QuarterDistance(m_values.datLatestQEnding, m_values.datLatestQData);
    if (up) {
        if (k > 0) {
            m_values.datLatestQEnding = MovedByQuarters(m_values.datLatestQEnding, 1);
            FillQuarterlyGrid();
        } else {
            AddNewQuarterAsked();
        }
    } else if (k < Rows - 1) {
        m_values.datLatestQEnding = MovedByQuarters(m_values.datLatestQEnding, -1);
        FillQuarterlyGrid();
    }
    // Worked out again, since the date may have moved or a quarter may have been added.
    const int row = LatestQuarterRow(m_values);
    if (row >= 0)
        ScrollToRow(row);
}

void ZRDDOLMDE::AddNewQuarterAsked()
{
    if (!takeFocusedEntry())
        return;
    QString title = text(212, QStringLiteral("Add new Quarter"));
    // The title is the button's caption, and the ampersand that marks its shortcut there would
    // show as a character in a message title.
    mdlKDFMisc::ReplaceString(title, QStringLiteral("&"), QString());
    const QString question =
        text(216, QStringLiteral("Adding a new quarter of data will cause the oldest quarter to be permanently "
                                 "deleted. Click 'OK' to add a new quarter or 'Cancel' to quit."));
    // Cancel is the default button and any answer but OK ends here, because the oldest quarter
    // cannot be brought back afterwards.
    if (ask(QMessageBox::Warning, title, question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    // Moves both dates by one quarter, so the highlighted row number stays the same while the
    // figures slide one row down and row 0 becomes empty.
    AddNewQuarter(m_values);
    setIsDirty(true);
    FillQuarterlyGrid();
    m_sclQuarter->setValue(0);
    ScrollToRow(0);
    // The focus waits in the new quarter's first cell, ready for typing.
    focusRow(Sales, 0);
}

// --- Menu, tip and help ---------------------------------------------------------------------------

int ZRDDOLMDE::itemIdOf(QWidget *w, const QPoint &at) const
{
    // Cells are told apart by column alone, so the 36 rows of a column share one help id. The
    // third column has two, following the series on show.
    if (auto *e = qobject_cast<QLineEdit *>(w); e && e->property(ColumnProperty).isValid()) {
        switch (e->property(ColumnProperty).toInt()) {
        case Sales: return 2022;
        case EPS: return 2023;
        case TaxRatePTI: return m_values.blnTaxRate ? 2024 : 2025;
        default: return 2026;
        }
    }
    if (w == m_lblQuarterlyInstructions) return 2001;
    if (w == m_lblQHeader) return 2002;
    if (w == m_lblQHeaderRevenue) return 2003;
    if (w == m_lblQHeaderEPS) return 2004;
    if (w == m_lblTRPTI) return m_values.blnTaxRate ? 2005 : 2006;
    if (w == m_lblNetIncome) return 2007;
    if (w == m_lblLastQuarterDate || w == m_txtLastQDate || w == m_spinUp || w == m_spinDown) return 2008;
    if (w == m_lblQDateLastFY || w == m_lblDateLastFY) return 2009;
    if (w == m_cmdAddQuarter) return 2010;
    if (w == m_chkShowAgain) return 2011;
    if (w == m_cmdHelp) return 2012;
    if (w == m_cmdOK) return 2013;
    if (w == m_cmdCancel) return 2014;
    if (w == m_tabs) {
        // The tab under the pointer, or 99 beside the tabs.
        const int tab = mdlKDFMisc::TabAtPosition(m_tabs, at.x());
        // Tab 1 gives 2021, the same id as the page itself; a click beside the tabs gives 2119.
        return 2020 + (tab > 0 ? tab : 99);
    }
    return 2021; // the page and the grid's surface
}

void ZRDDOLMDE::hideTip()
{
    if (m_tip)
        m_tip->Hide();
}

bool ZRDDOLMDE::tipVisible() const
{
    return m_picToolTip->isVisible();
}

QString ZRDDOLMDE::tipText() const
{
    return m_lblToolTip->text();
}

// Fills in the tip for the clicked widget, then offers the menu. The tip is prepared first because
// What's This shows it from these fields without knowing the widget.
void ZRDDOLMDE::showEditMenuFor(QWidget *item, const QPoint &pointer)
{
    // Made on first use, which is why hideTip and showWhatsThis test the pointer.
    if (!m_tip)
        m_tip = std::make_unique<clsToolTip>();
    hideTip();
    const int id = itemIdOf(item, pointer);
    auto *edit = qobject_cast<QLineEdit *>(item);
    // The date box is a line edit too, but read-only, so its menu holds What's This alone.
    const bool editable = edit && !edit->isReadOnly();
    m_tip->ctlSource = item;
    m_tip->ctlData = item;
    m_tip->idWhatsThisMsg = id;
    m_tip->idMoreHelpContextID = id;
    m_tip->idAssistantObject = id;
    m_tip->idMoreHelpCaption = 12;
    m_tip->AllowPaste = editable ? 4 : 0;
    m_tip->setLocalizer([this](int textId) { return text(textId); });
    // Twips per pixel: 1440 to the inch, so 15 at 96 dpi. The tip's positions are in twips while
    // the widgets give pixels, and a resolution reported as 0 falls back to 96.
    const double tpp = 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96);
    const QPoint at = item->mapTo(this, QPoint(0, item->height()));
    m_tip->xPos = float(at.x() * tpp);
    m_tip->yPos = float((at.y() + item->height()) * tpp);

    mdlMenu::FieldMenu items;
    auto add = [&](int command, int textId, const char *fallback, bool enabled) {
        mdlMenu::AddFieldMenuItem(text(textId, QString::fromLatin1(fallback)), command, items, !enabled);
    };
    auto separator = [&] { mdlMenu::AddFieldMenuItem(QStringLiteral("-"), 0, items, false); };
    if (editable) {
        const mdlMenu::FieldEditState state = mdlMenu::ReadEditState(edit);
        const QString clip = state.clipboardText.trimmed();
        // Paste is offered for a clipboard that reads as a figure, directly or as a fraction: "12
        // 3/4" enables it, a word does not. Ctrl+V does not come this way, so leaveCell still
        // tests the result.
        const bool numeric = !clip.isEmpty()
                             && (vb::isNumeric(clip) || vb::isNumeric(mdlKDFMisc::FractionTextToDecimal(clip)));
        add(cmdUndo, 6, "Undo", state.canUndo);
        separator();
        add(cmdCut, 7, "Cut", state.hasSelection);
        add(cmdCopy, 8, "Copy", state.hasSelection);
        add(cmdPaste, 9, "Paste", numeric);
        add(cmdDelete, 10, "Delete", state.hasSelection);
        separator();
        add(cmdSelectAll, 11, "Select All", !state.isEmpty);
        separator();
    }
    add(cmdWhatsThis, 5, "What's This", true);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPopUp"));
    mdlMenu::fillMenu(&menu, items);
    // execMenu can be replaced from outside, for instance to pick an entry without opening a
    // popup; while it is unset nothing is chosen and the method ends.
    QAction *chosen = execMenu ? execMenu(&menu, item->mapToGlobal(QPoint(0, item->height()))) : nullptr;
    if (!chosen)
        return;
    const int command = chosen->data().toInt();
    if (command == cmdWhatsThis) {
        showWhatsThis();
        return;
    }
    if (!edit)
        return;
    switch (command) {
    case cmdUndo: edit->undo(); break;
    case cmdCut: edit->cut(); break;
    case cmdCopy: edit->copy(); break;
    case cmdPaste:
        // Inserts the clipboard text as it is, replacing the selection; blanks and fractions are
        // sorted out when the cell is left.
        edit->insert(QApplication::clipboard()->text());
        edit->setFocus(Qt::OtherFocusReason);
        break;
    case cmdDelete: edit->del(); break;
    case cmdSelectAll: edit->selectAll(); break;
    default: break;
    }
    hideTip();
}

void ZRDDOLMDE::showWhatsThis()
{
    if (!m_tip)
        return;
    const double tpp = 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96);
    m_lblMoreHelp->setText(text(12, QStringLiteral("more help")));
    // The box built in createChildren is handed over in its parts, and the page's lower right
    // corner goes in as twips, the unit used for xPos and yPos.
    m_tip->Show(m_lblToolTip, m_lblMoreHelp, m_shaBackground, m_shaBorder, m_picToolTip,
                float((m_page->x() + m_page->width()) * tpp), float((m_page->y() + m_page->height()) * tpp));
}

void ZRDDOLMDE::helpRequested()
{
    if (m_page->isEnabled())
        emit MoreHelp(2020 + 1);
}

// Escape clicks the Cancel button rather than signalling by itself, so both ways out stay the
// same.
void ZRDDOLMDE::releasedKey(int key)
{
    if (key == Qt::Key_F1)
        helpRequested();
    else if (key == Qt::Key_Escape)
        m_cmdCancel->click();
}

void ZRDDOLMDE::keyPressEvent(QKeyEvent *event)
{
    // Notes the press so that the release can be matched to it. An Escape pressed in a message box
    // and released here should not close the control as well.
    m_releaseKeys.watch(event);
    QWidget::keyPressEvent(event);
}

void ZRDDOLMDE::keyReleaseEvent(QKeyEvent *event)
{
    hideTip();
    if (m_releaseKeys.releasedHere(event))
        releasedKey(event->key());
    QWidget::keyReleaseEvent(event);
}

void ZRDDOLMDE::mousePressEvent(QMouseEvent *event)
{
    hideTip();
    QWidget::mousePressEvent(event);
}

// Watches the children; true ends the event here, false lets the child have it. Releases of F1 and
// Escape, cell keys, the right-click menu and the storing of a left cell all start from this
// place.
bool ZRDDOLMDE::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (watched == m_lblMoreHelp) {
            // The id is read before the tip is hidden. For a sales cell it is 2022, so the host
            // receives 24022.
            const int id = m_tip ? m_tip->idMoreHelpContextID : 0;
            hideTip();
            emit MoreHelp(22000 + id);
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        // A press on the link must leave the tip standing, or the release that opens the help
        // would have nothing to land on.
        if (watched != m_lblMoreHelp) {
            hideTip();
            if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton && w) {
                showEditMenuFor(w, static_cast<QMouseEvent *>(event)->position().toPoint());
                return true;
            }
        }
        break;
    case QEvent::KeyPress: {
        // F1 and Escape act when released (below); their press goes no
        // further, so that the window does not act on it first.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F1 || key == Qt::Key_Escape) {
            m_releaseKeys.watch(static_cast<QKeyEvent *>(event));
            event->accept();
            return true;
        }
        // Grid cells decide about their keys in cellKeyPress; its answer says whether the line
        // edit still sees the key.
        if (auto *e = qobject_cast<QLineEdit *>(watched); e && e->property(RowProperty).isValid())
            return cellKeyPress(e, static_cast<QKeyEvent *>(event));
        // The up-down's arrows take no focus: Up and Down on the latest
        // quarter's box click them.
        if (watched == m_txtLastQDate && (key == Qt::Key_Up || key == Qt::Key_Down)
            && !(static_cast<QKeyEvent *>(event)->modifiers()
                 & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            spinClicked(key == Qt::Key_Up);
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        // A key released anywhere in the control reaches the control's own
        // handling, also where a field keeps its key releases to itself (a
        // grid cell does).
        auto *key = static_cast<QKeyEvent *>(event);
        hideTip();
        if (key->key() == Qt::Key_F1 || key->key() == Qt::Key_Escape) {
            if (m_releaseKeys.releasedHere(key))
                releasedKey(key->key());
            // Handled: the parents the release would travel on to do not
            // see it again.
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (auto *e = qobject_cast<QLineEdit *>(watched); e && e->property(RowProperty).isValid()
            && DataEntryWidgets::focusEntersField(e, *static_cast<QFocusEvent *>(event))) {
            // A cell reached by Tab or Shift+Tab out of view brings its row
            // into view, as the keys that walk the grid do; so does a
            // refused cell the focus comes back to.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // The cell's rectangle as seen from the grid's window. The window must contain it
            // whole, so a row cut off at the edge is scrolled as well.
            const QRect inView(e->mapTo(m_picParent, QPoint(0, 0)), e->size());
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason)
                && !m_picParent->rect().contains(inView))
                ScrollToRow(e->property(RowProperty).toInt());
            // Typing replaces the whole entry; after the press that gave the
            // focus has placed the caret.
            DataEntryWidgets::selectWholeOnceFocused(e);
        }
        break;
    case QEvent::FocusOut:
        // The answer of leaveCell is not needed: the focus has already gone, and a refusal
        // arranges its own return to the cell.
        if (auto *e = qobject_cast<QLineEdit *>(watched); e && e->property(RowProperty).isValid()
            && DataEntryWidgets::focusLeavesField(*static_cast<QFocusEvent *>(event)))
            leaveCell(e);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
