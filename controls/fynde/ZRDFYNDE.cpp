// The guide data-entry control: creation of its pages and boxes, the
// published interface, the display of the held figures and the stored
// properties.

#include "ZRDFYNDE.h"

#include "DialogLook.h"
#include "DataEntryWidgets.h"

#include "Localizer.h"
#include "ReportTipFrame.h"
#include "VB.h"
#include "ZRDClock.h"
#include "ZRDFactory.h"
#include "clsToolTip.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace fynde;

namespace {

// The control was designed 7785 twips wide, but nothing stands right of the
// tab strip's 7215, and the window it lives in was designed to show the strip
// and no more. The window is laid round the whole control, so the control
// takes the strip's width: otherwise an empty grey strip stands right of the
// pages.
constexpr int StripWidth = 7215;
constexpr int ControlWidth = StripWidth;
constexpr int ControlHeight = 6840;
constexpr int StripHeight = 6240;
constexpr int ButtonsTop = 6360;
// The height of the panel of 36 quarter rows, and the scroll range that
// moves it: three quarters of it, so that rows 27 to 35 come into view.
constexpr int QuarterPanelHeight = 120 + 35 * 360 + 285 + 30;

} // namespace

void registerZRD_FYNDE(ZRDFactory &factory)
{
    registerControlStrings(factory, QStringLiteral("FYNDE"), QStringLiteral(":/fynde/fynde_strings.tsv"),
                           QStringLiteral(":/fynde/fynde_strings_qxp.tsv"));
}

// The font is set before createControls, since child widgets inherit it and the tab strip takes
// its height from it. Captions from the string table and figures are only filled in by the first
// Show, so the boxes are still empty when this ends.
ZRDFYNDE::ZRDFYNDE(QWidget *parent, ZRDFactory *factory)
    : DataEntryControl(parent)
    , m_factory(factory ? factory : &ZRDFactory::instance())
{
    setObjectName(QStringLiteral("ZRDFYNDE"));
    // Arial's metrics (its desktop substitute): a price of four digits and
    // three decimals fits its box.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    setFont(font);
    // A factory that lacks the control's string tables is given them, so the
    // boxes never go without their texts.
    if (!m_factory->isRegistered(QStringLiteral("IZRD_FYNDE.Localizer")))
        registerZRD_FYNDE(*m_factory);

    m_values.reset();
    m_formats = FormatsFor(0);
    // SetLatestQuarter writes the bands by index and does not lengthen the list, so it must have
    // all its rows from here on.
    m_rowBands = QVector<bool>(QuarterRows, true);
    // The main edition's table, as a control placed without stored
    // properties has it.
    m_strings = m_factory->create<Localizer>(QStringLiteral("IZRD_FYNDE.Localizer"));
    createControls();

    connect(qApp, &QApplication::focusChanged, this, &ZRDFYNDE::focusChanged);
}

ZRDFYNDE::~ZRDFYNDE()
{
    // The child widgets are deleted later, by the base class. If one of them held the focus, its
    // loss would otherwise call the slot after this class's members are gone.
    disconnect(qApp, &QApplication::focusChanged, this, &ZRDFYNDE::focusChanged);
}

// ---------------------------------------------------------------------------
// Creation

int ZRDFYNDE::px(int twips) const
{
    return DataEntryWidgets::pixels(*this, twips);
}

double ZRDFYNDE::twipsPerPixel() const
{
    // A twip is 1/1440 inch, so at 96 dots per inch this gives 15. The fallback keeps a resolution
    // of 0 from dividing by zero.
    return 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96);
}

void ZRDFYNDE::place(QWidget *w, int x, int y, int width, int height) const
{
    DataEntryWidgets::place(*this, w, x, y, width, height);
}

// Ties a widget to its description and routes its events through this control's filter.
// baseColorOf finds a box's role and row through this entry; registering a widget again replaces
// the entry.
void ZRDFYNDE::registerField(QWidget *w, const FieldInfo &info)
{
    m_fields.insert(w, info);
    w->installEventFilter(this);
}

QLabel *ZRDFYNDE::label(QWidget *parent, const QString &name, int x, int y, int w, int h, Qt::Alignment align)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setTextFormat(Qt::PlainText);
    place(l, x, y, w, h);
    return l;
}

QLineEdit *ZRDFYNDE::figureBox(QWidget *parent, const QString &name, int x, int y, int w, int h, int maxLength,
                               const FieldInfo &info)
{
    auto *e = DataEntryWidgets::textBox(*this, parent, name, x, y, w, h, maxLength, Qt::AlignRight);
    // Text comes in by keys and by the control's paste only, both through
    // the key filter.
    e->setAcceptDrops(false);
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    DataEntryWidgets::setFieldColours(e);
    // textEdited fires for the user's changes and not for setText, so a text set from code does
    // not count as an edit.
    connect(e, &QLineEdit::textEdited, this, &ZRDFYNDE::boxEdited);
    registerField(e, info);
    return e;
}

QPushButton *ZRDFYNDE::button(const QString &name, QWidget *parent, int x, int y, int w, int h)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then press
    // whichever one has the focus.
    b->setAutoDefault(false);
    place(b, x, y, w, h);
    return b;
}

QFrame *ZRDFYNDE::whiteLine(QWidget *parent, int x1, int y, int x2)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Plain);
    f->setStyleSheet(QStringLiteral("color: white;"));
    place(f, x1, y - 15, x2 - x1, 30);
    return f;
}

void ZRDFYNDE::createControls()
{
    // The colour scheme: button face around black captions, white boxes
    // with blue figures (the boxes set their own).
    QPalette pal = palette();
    mdlDialogLook::SetEnabledColour(pal, QPalette::Window, QApplication::palette().color(QPalette::Button));
    mdlDialogLook::SetEnabledColour(pal, QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tbDataEntry"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    m_tabs->installEventFilter(this);
    // The bar has no tabs yet, so its size hint may be empty; 330 twips then stand in. The stack
    // takes what is left, so bar and stack together fill StripHeight.
    const int tabHeight = m_tabs->sizeHint().height() > 0 ? m_tabs->sizeHint().height() : px(330);
    m_tabs->setGeometry(0, 0, px(StripWidth), tabHeight);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("picDataEntryFrames"));
    m_stack->setFrameShape(QFrame::StyledPanel);
    m_stack->setGeometry(0, tabHeight, px(StripWidth), px(StripHeight) - tabHeight);
    // Page 1 gets the quarterly rows and page 2 the prices further down. The pages start without a
    // parent; addWidget hands them to the stack, which then owns them.
    for (int n = 1; n <= 2; ++n) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("picDataEntry%1").arg(n));
        FieldInfo s;
        s.role = Role::Other;
        s.whatsThis = n == 1 ? 2024 : 2025;
        registerField(page, s);
        m_stack->addWidget(page);
        m_pages.append(page);
    }
    for (int n = 1; n <= 2; ++n) {
        const int index = m_tabs->addTab(QString());
        m_tabs->setTabData(index, QStringLiteral("GRDE%1").arg(n));
    }
    // Listens to clicks rather than to changes of the current tab, so setCurrentIndex called from
    // code does not come back here. A click beside the tabs arrives with index -1.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0)
            return;
        // The tab's key names its page; the choice is stored without a
        // property notice and without touching the changed flag.
        const QString key = m_tabs->tabData(index).toString();
        bool ok = false;
        // Drops the four letters in front: GRDE2 leaves 2. A key without a number changes nothing.
        const int tab = key.mid(4).toInt(&ok);
        if (!ok)
            return;
        m_tabs->setCurrentIndex(index);
        m_currentTab = tab;
        ShowCurrentTab();
    });

    createQuarterlyPage(m_pages[0]);
    createPricePage(m_pages[1]);

    m_chkShowAgain = new QCheckBox(this);
    m_chkShowAgain->setObjectName(QStringLiteral("chkShowAgain"));
    place(m_chkShowAgain, 120, ButtonsTop, 2835, 365);
    // Each entry pairs a widget with the id of its caption in the string table. Show goes through
    // this list, so a widget missing from it keeps the text it was created with.
    m_captions.append({m_chkShowAgain, 17});
    connect(m_chkShowAgain, &QCheckBox::clicked, this, &ZRDFYNDE::showAgainClicked);
    registerField(m_chkShowAgain, FieldInfo{Role::Other, -1, 2015, 0, nullptr});

    m_cmdHelp = button(QStringLiteral("cmdHelp"), this, 4080, ButtonsTop, 975, 365);
    m_cmdOK = button(QStringLiteral("cmdOK"), this, 5160, ButtonsTop, 975, 365);
    m_cmdCancel = button(QStringLiteral("cmdCancel"), this, 6240, ButtonsTop, 975, 365);
    // These texts are also the fallbacks: Show passes the present text along with the id, for use
    // when the table has no caption of its own.
    m_cmdHelp->setText(QStringLiteral("&Help"));
    m_cmdOK->setText(QStringLiteral("&OK"));
    m_cmdCancel->setText(QStringLiteral("Cancel"));
    m_captions.append({m_cmdHelp, 14});
    m_captions.append({m_cmdOK, 2});
    m_captions.append({m_cmdCancel, 3});
    registerField(m_cmdHelp, FieldInfo{Role::Other, -1, 2016, 0, nullptr});
    registerField(m_cmdCancel, FieldInfo{Role::Other, -1, 2017, 0, nullptr});
    registerField(m_cmdOK, FieldInfo{Role::Other, -1, 2018, 0, nullptr});
    connect(m_cmdOK, &QPushButton::clicked, this, &ZRDFYNDE::okClicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this]() { emit UnloadRequest(-1); });
    connect(m_cmdHelp, &QPushButton::clicked, this, [this]() { helpRequested(); });
    setFixedSize(px(ControlWidth), px(ControlHeight));

    // The tip box: a grey shadow under the tip's background, the text and
    // the "more help" link.
    const ReportTipWidgets tip = ReportTipWidgets::build(this, QColor(128, 128, 128), false, this);
    m_picToolTip = tip.frame;
    m_shaBorder = tip.border;
    m_shaBackground = tip.background;
    m_lblToolTip = tip.text;
    m_lblMoreHelp = tip.link;

    // The order of the Tab key: the price grid row by row, the buttons, then
    // the quarterly page's controls and boxes, last the show-again box.
    QWidget *previous = nullptr;
    // Links each widget to the one chained before it; the first call only remembers its widget.
    // The widgets named below must exist by now, so this comes after both pages are built.
    auto chain = [&previous](QWidget *w) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    };
    // Column 5 is the left-most and box numbers run backwards in time, so the first stop is 5 * 12
    // + 12 - 1 = 71, the oldest January, and the last is box 0, the newest December.
    for (int month = 1; month <= 12; ++month)
        for (int column = 5; column >= 0; --column)
            chain(m_txtPrice[column * 12 + 12 - month]);
    for (QWidget *w : {static_cast<QWidget *>(m_cmdAddYear), static_cast<QWidget *>(m_cmdHelp),
                       static_cast<QWidget *>(m_cmdOK), static_cast<QWidget *>(m_cmdCancel),
                       static_cast<QWidget *>(m_tabs), static_cast<QWidget *>(m_cmdAddQuarter),
                       static_cast<QWidget *>(m_txtLastQDate), static_cast<QWidget *>(m_sclQuarter)})
        chain(w);
    for (QLineEdit *e : m_txtQEPS)
        chain(e);
    chain(m_chkShowAgain);
}

void ZRDFYNDE::createQuarterlyPage(QWidget *p)
{
    m_lblQuarterlyInstructions = label(p, QStringLiteral("lblQuarterlyInstructions"), 240, 140, 6300, 592,
                                       Qt::AlignLeft);
    m_lblQuarterlyInstructions->setWordWrap(true);
    m_captions.append({m_lblQuarterlyInstructions, 50});
    registerField(m_lblQuarterlyInstructions, FieldInfo{Role::Other, -1, 2010, 0, nullptr});
    m_lblQHeader = label(p, QStringLiteral("lblQHeader"), 840, 765, 2055, 285, Qt::AlignHCenter);
    m_captions.append({m_lblQHeader, 19});
    registerField(m_lblQHeader, FieldInfo{Role::Other, -1, 2013, 0, nullptr});
    m_lblQHeaderEPS = label(p, QStringLiteral("lblQHeaderEPS"), 3720, 765, 1095, 285, Qt::AlignHCenter);
    m_captions.append({m_lblQHeaderEPS, 20});
    registerField(m_lblQHeaderEPS, FieldInfo{Role::Other, -1, 2012, 0, nullptr});
    whiteLine(p, 600, 1080, 6600);

    // picParent is a window 3300 twips high onto the much taller picChild. Qt clips a child to its
    // parent, so moving picChild upwards is all that scrolling takes.
    m_picParent = new QWidget(p);
    m_picParent->setObjectName(QStringLiteral("picParent"));
    place(m_picParent, 600, 1200, 5775, 3300);
    registerField(m_picParent, FieldInfo{Role::Other, -1, 2024, 0, nullptr});
    m_picChild = new QWidget(m_picParent);
    m_picChild->setObjectName(QStringLiteral("picChild"));
    place(m_picChild, 0, 0, 4575, QuarterPanelHeight);
    registerField(m_picChild, FieldInfo{Role::Other, -1, 2024, 0, nullptr});
    QFont mono(QStringLiteral("Liberation Mono"));
    // If the named font is missing, the hint asks for another of fixed width, so that the
    // right-aligned captions keep their columns.
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(8.25);
    for (int k = 0; k < QuarterRows; ++k) {
        // The label's top comes to 120 + 360 * k, the same as its box, so caption and figure stand
        // level: both at 1200 for row 3.
        QLabel *l = label(m_picChild, QStringLiteral("lblQuarter%1").arg(k), 0, 195 + 360 * k - 75, 2880, 285,
                          Qt::AlignRight);
        l->setFont(mono);
        registerField(l, FieldInfo{Role::Other, k, 2006, 0, nullptr});
        m_lblQuarter.append(l);
        m_txtQEPS.append(figureBox(m_picChild, QStringLiteral("txtQEPS%1").arg(k), 3000, 120 + 360 * k, 1335, 285,
                                   15, FieldInfo{Role::EPS, k, 2005, 4, nullptr}));
    }

    m_sclQuarter = new QScrollBar(Qt::Vertical, p);
    m_sclQuarter->setObjectName(QStringLiteral("sclQuarter"));
    place(m_sclQuarter, 6360, 1200, 255, 3300);
    // Scroll values are twips: 13035 * 0.75 = 9776.25 gives 9776. Scrolled fully down, the view
    // runs from 9776 to 13076 and so takes in the panel's end at 13035.
    const int max = int(vb::roundHalfEven(QuarterPanelHeight * 0.75));
    m_sclQuarter->setRange(0, max);
    m_sclQuarter->setSingleStep(max / 10);
    m_sclQuarter->setPageStep(max / 5);
    m_sclQuarter->setValue(0);
    connect(m_sclQuarter, &QScrollBar::valueChanged, this, &ZRDFYNDE::quarterScrolled);
    whiteLine(p, 600, 4635, 6600);

    m_lblLastQuarterDate = label(p, QStringLiteral("lblLastQuarterDate"), 120, 5010 - 45, 1920, 285, Qt::AlignRight);
    m_captions.append({m_lblLastQuarterDate, 21});
    m_txtLastQDate = new QLineEdit(p);
    m_txtLastQDate->setObjectName(QStringLiteral("txtLastQDate"));
    m_txtLastQDate->setReadOnly(true);
    m_txtLastQDate->setMaxLength(15);
    m_txtLastQDate->setContextMenuPolicy(Qt::NoContextMenu);
    place(m_txtLastQDate, 2160, 4920, 1125, 285);
    registerField(m_txtLastQDate, FieldInfo{Role::Other, -1, 2007, 0, nullptr});
    registerField(m_lblLastQuarterDate, FieldInfo{Role::Other, -1, 2007, 0, m_txtLastQDate});

    m_spnQuarter = new QWidget(p);
    m_spnQuarter->setObjectName(QStringLiteral("spnQuarter"));
    place(m_spnQuarter, 3280, 4920, 240, 285);
    auto *layout = new QVBoxLayout(m_spnQuarter);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const FieldInfo spinSpec{Role::Other, -1, 2007, 0, m_txtLastQDate};
    for (bool up : {true, false}) {
        auto *b = new QToolButton(m_spnQuarter);
        b->setObjectName(up ? QStringLiteral("spnQuarterUp") : QStringLiteral("spnQuarterDown"));
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
        // Every click counts: the up-down has no range of its own.
        connect(b, &QToolButton::clicked, this, [this, up]() { SpinQuarter(up); });
        registerField(b, spinSpec);
        (up ? m_spinUp : m_spinDown) = b;
    }
    registerField(m_spnQuarter, spinSpec);

    m_cmdAddQuarter = button(QStringLiteral("cmdAddQuarter"), p, 4920, 5160, 1815, 365);
    m_cmdAddQuarter->setText(QStringLiteral("Add &Quarter"));
    m_captions.append({m_cmdAddQuarter, 16});
    registerField(m_cmdAddQuarter, FieldInfo{Role::Other, -1, 2008, 0, nullptr});
    connect(m_cmdAddQuarter, &QPushButton::clicked, this, &ZRDFYNDE::AddNewQuarter);

    m_lblQDateLastFY = label(p, QStringLiteral("lblQDateLastFY"), 120, 5355, 1920, 255, Qt::AlignRight);
    m_captions.append({m_lblQDateLastFY, 22});
    registerField(m_lblQDateLastFY, FieldInfo{Role::Other, -1, 2009, 0, nullptr});
    m_lblDateLastFY = label(p, QStringLiteral("lblDateLastFY"), 2160, 5355, 1215, 255, Qt::AlignLeft);
    registerField(m_lblDateLastFY, FieldInfo{Role::Other, -1, 2009, 0, nullptr});
}

void ZRDFYNDE::createPricePage(QWidget *p)
{
    m_lblPriceInstructions = label(p, QStringLiteral("lblPriceInstructions"), 240, 140, 6300, 560, Qt::AlignLeft);
    m_lblPriceInstructions->setWordWrap(true);
    m_captions.append({m_lblPriceInstructions, 51});
    registerField(m_lblPriceInstructions, FieldInfo{Role::Other, -1, 2023, 0, nullptr});
    for (int y = 0; y < 6; ++y) {
        QLabel *l = label(p, QStringLiteral("lblYear%1").arg(y), 5880 - 960 * y, 720, 855, 255, Qt::AlignHCenter);
        registerField(l, FieldInfo{Role::Other, y, 2021, 0, nullptr});
        m_lblYear.append(l);
    }
    for (int m = 0; m < 12; ++m) {
        QLabel *l = label(p, QStringLiteral("lblMonth%1").arg(m), 0, 990 + 360 * m, 1020, 255, Qt::AlignRight);
        registerField(l, FieldInfo{Role::Other, m, 2022, 0, nullptr});
        m_lblMonth.append(l);
    }
    for (int i = 0; i < PriceBoxes; ++i) {
        // Twelve boxes fill a column from the bottom up. Box 0 stands at 5880, 4920, the newest
        // December; box 11 at 5880, 960, the January of that year; box 12 starts the next column
        // to the left at 4920, 4920.
        m_txtPrice.append(figureBox(p, QStringLiteral("txtPrice%1").arg(i), 5880 - 960 * (i / 12),
                                    960 + 360 * (11 - i % 12), 855, 285, 20, FieldInfo{Role::Price, i, 2020, 4, nullptr}));
    }
    m_cmdAddYear = button(QStringLiteral("cmdAddYear"), p, 5160, 5340, 1575, 365);
    m_cmdAddYear->setText(QStringLiteral("Add &Year"));
    m_captions.append({m_cmdAddYear, 15});
    registerField(m_cmdAddYear, FieldInfo{Role::Other, -1, 2019, 0, nullptr});
    connect(m_cmdAddYear, &QPushButton::clicked, this, &ZRDFYNDE::AddYearCommand);
}

// ---------------------------------------------------------------------------
// For hosts and tests

QLineEdit *ZRDFYNDE::priceBox(int box) const
{
    // An index off the grid gives null, as in the other accessors below, so callers have to test
    // the result.
    return box >= 0 && box < m_txtPrice.size() ? m_txtPrice[box] : nullptr;
}

QLineEdit *ZRDFYNDE::epsBox(int row) const
{
    return row >= 0 && row < m_txtQEPS.size() ? m_txtQEPS[row] : nullptr;
}

QLabel *ZRDFYNDE::quarterLabel(int row) const
{
    return row >= 0 && row < m_lblQuarter.size() ? m_lblQuarter[row] : nullptr;
}

QLabel *ZRDFYNDE::yearLabel(int column) const
{
    return column >= 0 && column < m_lblYear.size() ? m_lblYear[column] : nullptr;
}

QLabel *ZRDFYNDE::monthLabel(int row) const
{
    return row >= 0 && row < m_lblMonth.size() ? m_lblMonth[row] : nullptr;
}

QWidget *ZRDFYNDE::page(int n) const
{
    return n >= 1 && n <= m_pages.size() ? m_pages[n - 1] : nullptr;
}

bool ZRDFYNDE::entryRefused(QLineEdit *box) const
{
    return box && box->property(RefusedProperty).toBool();
}

QString ZRDFYNDE::text(int id, const QString &fallback) const
{
    return m_strings ? m_strings->LoadString(id, fallback) : fallback;
}

// ---------------------------------------------------------------------------
// The published interface

void ZRDFYNDE::setBlnShowAgain(bool value)
{
    if (value == m_blnShowAgain)
        return;
    // Ticking the box runs its own click handling, which takes the value.
    m_chkShowAgain->setChecked(value);
    // setChecked from code does not emit clicked, the signal showAgainClicked is connected to, so
    // the handler is called directly.
    showAgainClicked(value);
}

void ZRDFYNDE::setIsDirty(bool value)
{
    // The notice goes out on every call, even if the flag already had this value, so a listener
    // that sets the flag in return needs a check of its own.
    m_isDirty = value;
    emit PropertyChanged(QStringLiteral("IsDirty"));
}

void ZRDFYNDE::Clear()
{
    setObjCompanyData(nullptr);
}

void ZRDFYNDE::setProgramPlatform(int edition)
{
    m_platform = edition;
    m_tabs->setVisible(edition == 1);
    m_strings = m_factory->create<Localizer>(edition == 1 ? QStringLiteral("iZRD_QXP_FYNDE.Localizer")
                                                          : QStringLiteral("IZRD_FYNDE.Localizer"));
    m_formats = FormatsFor(edition);
    // The table and the formats are both replaced before this redraw, which reads them. Before the
    // first display there is nothing to redraw; showEvent does it then.
    if (m_blnShown)
        Show();
}

int ZRDFYNDE::ShowTabs() const
{
    return m_tabs->count();
}

void ZRDFYNDE::setShowTabs(int count)
{
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    // New tabs carry only their key. Show writes the captions, for the first two tabs at most. A
    // count of 0 or less leaves no tab and hides the strip.
    for (int i = 1; i <= count; ++i) {
        const int index = m_tabs->addTab(QString());
        m_tabs->setTabData(index, QStringLiteral("GRDE%1").arg(i));
    }
    m_tabs->setVisible(m_tabs->count() > 0);
    emit PropertyChanged(QStringLiteral("ShowTabs"));
    if (m_blnShown)
        Show();
}

void ZRDFYNDE::setCurrentTab(int tab)
{
    m_currentTab = tab;
    if (tab >= 1 && tab <= m_tabs->count())
        m_tabs->setCurrentIndex(tab - 1);
    ShowCurrentTab();
    emit PropertyChanged(QStringLiteral("CurrentTab"));
}

// Reading the company is what writes the edits into it: until then they live only in m_values and
// m_quarterEdits. The pointer returned is the one that was set, so the caller's own object
// changes.
ZRDCompanyPtr ZRDFYNDE::objCompanyData()
{
    if (!m_company)
        return nullptr;
    m_values.store(*m_company);
    m_quarterEdits.store(*m_company);
    return m_company;
}

void ZRDFYNDE::setObjCompanyData(const ZRDCompanyPtr &company)
{
    m_company = company;
    // Edits kept from the company before must not reach the new one at the next read.
    m_quarterEdits.clear();
    if (!company) {
        // Back to the state of a new control; the edition, its table and
        // formats stay.
        m_values.reset();
        m_currentTab = tabMonthlyPrices;
        Show();
        setIsDirty(false);
        return;
    }
    m_values.load(*company);
    // Has to follow the load, because latestQEnding is taken from the freshly loaded values.
    m_quarterEdits.clear(m_values.latestQEnding, company->sngLatestQEPS);
    FillFields();
    // Comes last, so that nothing the filling does can leave a new company marked as changed.
    setIsDirty(false);
}

void ZRDFYNDE::Refresh()
{
    // Keeps the flag over the redraw, so a refresh neither hides unsaved changes nor invents any.
    const bool dirty = m_isDirty;
    if (m_blnShown)
        Show();
    setIsDirty(dirty);
}

void ZRDFYNDE::SetCurrentTabFocus()
{
    focusCurrentTab();
}

void ZRDFYNDE::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing fills the control. Show rewrites each box from the held figures, so
    // running it every time would wipe out a refused text still standing in one.
    if (!m_blnShown)
        Show();
}

// ---------------------------------------------------------------------------
// Display

void ZRDFYNDE::Show()
{
    for (int n = 1; n <= m_tabs->count() && n <= 2; ++n)
        m_tabs->setTabText(n - 1, text(n * 100, m_tabs->tabText(n - 1)));
    // Labels and buttons share no text method, hence the casts. The text shown now is handed over
    // as the fallback, so a caption without a table entry can stay as it is.
    for (const Caption &c : m_captions) {
        QString fallback;
        if (auto *l = qobject_cast<QLabel *>(c.widget))
            fallback = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(c.widget))
            fallback = b->text();
        const QString caption = text(c.id, fallback);
        if (auto *l = qobject_cast<QLabel *>(c.widget))
            l->setText(caption);
        else if (auto *b = qobject_cast<QAbstractButton *>(c.widget))
            b->setText(caption);
    }
    if (m_lblMoreHelp)
        m_lblMoreHelp->setText(text(12, QStringLiteral("more help")));
    FillFields();
    m_blnShown = true;
    // Comes after FillFields, because placing the focus needs the marked row and the enabled state
    // of the boxes, which are worked out there.
    ShowCurrentTab();
}

void ZRDFYNDE::setBoxText(QLineEdit *box, const QString &value)
{
    DataEntryWidgets::setShownText(box, value);
    // Any text set this way ends an earlier refusal, with its red ground and its tip.
    markBox(box, false);
}

void ZRDFYNDE::markBox(QLineEdit *box, bool refused, const QString &typed, const QString &why)
{
    box->setProperty(RefusedProperty, refused);
    if (refused) {
        QString tip = why.isEmpty() ? text(1004, QStringLiteral("\"%1\" is not a number. Type a number such as 12.5 or 12 3/4.")) : why;
        tip.replace(QStringLiteral("%1"), typed);
        box->setToolTip(tip);
    } else {
        box->setToolTip(QString());
    }
    QPalette pal = box->palette();
    // Without a group named, setColor changes all of them, so the disabled colour has to be set
    // after it.
    pal.setColor(QPalette::Base, refused ? QColor(255, 200, 200) : baseColorOf(box));
    // A closed box (a month after the latest price) reads as closed.
    pal.setColor(QPalette::Disabled, QPalette::Base, palette().color(QPalette::Window));
    box->setPalette(pal);
}

QColor ZRDFYNDE::baseColorOf(QLineEdit *box) const
{
    const FieldInfo info = m_fields.value(box);
    if (info.role != Role::EPS)
        return Qt::white;
    // The mark is tested before the band, so yellow wins over the fiscal year's colour.
    if (info.index == m_markedRow)
        return MarkedRowColor();
    return RowColor(m_rowBands.value(info.index, true));
}

void ZRDFYNDE::FillFields()
{
    m_filling = true;
    const QDateTime latest = m_values.latestMonth;
    for (int y = 0; y < m_lblYear.size(); ++y)
        m_lblYear[y]->setText(QString::number(YearOfColumn(y, latest)));
    for (int box = 0; box < m_txtPrice.size(); ++box) {
        QLineEdit *e = m_txtPrice[box];
        // Box and element numbers differ unless the latest month is December: with June, boxes 0
        // to 5 are closed and box 6 shows prices[0].
        const int index = PriceIndexOfBox(box, latest);
        // A month after the latest price holds no element: empty and closed.
        e->setEnabled(index >= 0);
        setBoxText(e, index >= 0 ? FigureText(vb::at(m_values.prices, index), m_formats.price) : QString());
    }
    for (int m = 0; m < m_lblMonth.size(); ++m)
        m_lblMonth[m]->setText(vb::monthName(m + 1));
    for (int k = 0; k < m_txtQEPS.size(); ++k)
        setBoxText(m_txtQEPS[k], FigureText(vb::at(m_values.qEPS, k), m_formats.eps));
    m_filling = false;
    // The boxes were coloured above with the marked row and bands of the earlier figures. This
    // works out the new ones and colours the boxes again, so it cannot be left out after a fill.
    SetLatestQuarter();
}

void ZRDFYNDE::SetLatestQuarter()
{
    const QDateTime lastFY = m_company ? m_company->datLastFY : QDateTime();
    if (m_company)
        m_lblDateLastFY->setText(vb::formatDate(lastFY, QStringLiteral("mmm/dd/yyyy")));
    m_txtLastQDate->setText(vb::formatDate(m_values.latestQEnding, QStringLiteral("mmm/dd/yyyy")));
    const QVector<QuarterRow> rows = QuarterRowLabels(m_values.latestQData, lastFY, m_company ? m_company->intLastFY : 0);
    // baseColorOf reads this row and the bands, so both are stored before the second loop colours
    // the boxes.
    m_markedRow = MarkedRow(m_values);
    for (int k = 0; k < m_lblQuarter.size() && k < rows.size(); ++k) {
        const bool marked = k == m_markedRow;
        m_lblQuarter[k]->setText(rows[k].caption);
        QFont f = m_lblQuarter[k]->font();
        f.setBold(marked);
        m_lblQuarter[k]->setFont(f);
        m_rowBands[k] = rows[k].band;
    }
    for (int k = 0; k < m_txtQEPS.size(); ++k) {
        QLineEdit *e = m_txtQEPS[k];
        QFont ef = e->font();
        ef.setBold(k == m_markedRow);
        e->setFont(ef);
        // A refused box keeps its red until its text is set anew or the mark is taken off.
        if (!entryRefused(e)) {
            // The band is the enabled look; disabled, the box greys.
            QPalette pal = e->palette();
            mdlDialogLook::SetEnabledColour(pal, QPalette::Base, baseColorOf(e));
            e->setPalette(pal);
        }
    }
}

void ZRDFYNDE::ShowCurrentTab()
{
    if (m_currentTab >= 1 && m_currentTab <= 2)
        m_stack->setCurrentIndex(m_currentTab - 1);
    // The page not shown is disabled. A number other than 1 or 2 leaves the stack on its present
    // page but disables both pages.
    for (int n = 1; n <= 2; ++n)
        m_pages[n - 1]->setEnabled(n == m_currentTab);
    // The focus is taken only when the control can be seen, so setting up a hidden control does
    // not pull it away from a field elsewhere.
    if (isVisible())
        focusCurrentTab();
}

void ZRDFYNDE::focusCurrentTab()
{
    if (m_currentTab == tabQuarterlyData) {
        if (m_markedRow >= 0) {
            // Scrolls first, so the box is in view when it gets the focus. With no marked row,
            // nothing moves.
            ScrollQuarterIntoView(m_markedRow);
            if (m_txtQEPS[m_markedRow]->isEnabled())
                m_txtQEPS[m_markedRow]->setFocus(Qt::OtherFocusReason);
        }
    } else if (m_currentTab == tabMonthlyPrices) {
        // Picks the box of today's month, or -1 if today lies after the latest month; the focus
        // then stays where it is.
        const int box = PriceFocusBox(m_values.latestMonth);
        if (box >= 0 && m_txtPrice[box]->isEnabled())
            m_txtPrice[box]->setFocus(Qt::OtherFocusReason);
    }
}

void ZRDFYNDE::ScrollQuarterIntoView(int row)
{
    // Setting the bar's value is enough: its valueChanged signal leads to quarterScrolled, which
    // moves the panel. A value the bar already has sends no signal, and the panel then stays put.
    m_sclQuarter->setValue(QuarterScrollValue(row, m_sclQuarter->maximum()));
}

void ZRDFYNDE::quarterScrolled(int value)
{
    // The value is the distance in twips from the panel's top, so the panel moves up by that much:
    // 3300 is about 220 pixels at 96 dots per inch.
    m_picChild->move(0, -px(value));
}

// ---------------------------------------------------------------------------
// Stored properties

void ZRDFYNDE::ReadProperties(const QVariantMap &bag)
{
    auto value = [&](const char *name, const QVariant &def) { return bag.value(QString::fromLatin1(name), def); };
    setCurrentTab(value("CurrentTab", 2).toInt());
    // Reading the edition is what gives a loaded control its string table.
    setProgramPlatform(value("ProgramPlatform", 0).toInt());
    setIsDirty(false);
    // Comes after the edition, so it is the tab count that settles whether the strip shows;
    // setProgramPlatform hides it for every edition but 1.
    setShowTabs(value("ShowTabs", 2).toInt());
}

QVariantMap ZRDFYNDE::WriteProperties() const
{
    // The keys must stay those ReadProperties asks for, or a stored value is silently replaced by
    // its default.
    return {
        {QStringLiteral("CurrentTab"), m_currentTab},
        {QStringLiteral("ProgramPlatform"), m_platform},
        {QStringLiteral("ShowTabs"), ShowTabs()},
    };
}
