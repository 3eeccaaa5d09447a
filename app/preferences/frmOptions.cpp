/*
 * Fills a seven-tab options dialog from the settings, lights Apply when a control differs from its
 * stored value and writes the values back on Apply or OK. The constructor builds the pages and
 * connects the rules, which stay idle while m_settings is null; Initialize then sets that pointer
 * and loads the controls. Defaults changes only the controls of the tab in front. Display rows
 * share one index across displayKinds and the three box lists, and file types carry a mark that
 * tells applyFileTypes which entries to handle. The user level goes to the host, which may leave
 * the stored level as it was.
 */
#include "frmOptions.h"

#include "DialogLook.h"
#include "ProgramContext.h"
#include "ZRDRegistry.h"
#include "VB.h"
#include "WaitCursor.h"
#include "mdlKDFMiscShell.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr qint32 optionsHelpTopic = 16120;
// Item data on a file type: 0 as loaded, -1 once the user or Defaults has dealt with the entry.
// applyFileTypes skips entries without the -1.
constexpr int touchedRole = Qt::UserRole;
constexpr qint32 defaultForeColor = 0xFF0000;

// The first entry whose item data equals the value (as a 16-bit number);
// the selection stays when none does.
void SetComboByItemData(qint32 value, QComboBox *combo)
{
    // Both sides are cut to 16 bits, so a stored 65535 becomes -1 and finds the entry whose data
    // is -1.
    const qint16 wanted = qint16(value);
    for (int i = 0; i < combo->count(); ++i) {
        if (qint16(combo->itemData(i).toInt()) == wanted) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

QComboBox *fixedList(QWidget *parent, std::initializer_list<std::pair<const char *, int>> entries)
{
    auto *combo = new QComboBox(parent);
    for (const auto &[text, data] : entries)
        combo->addItem(QString::fromLatin1(text), data);
    // Adding to an empty combo box selects the first entry by itself. Going back to -1 keeps
    // "nothing chosen" distinct, and ApplyOptions leaves a setting alone while its list is at -1.
    combo->setCurrentIndex(-1);
    return combo;
}

QFrame *separator()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A page: its controls above, an etched line and a hint below.
QWidget *page(QLayout *content, const char *hint)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->addLayout(content);
    v->addStretch(1);
    v->addWidget(separator());
    auto *label = new QLabel(QString::fromLatin1(hint));
    label->setWordWrap(true);
    v->addWidget(label);
    return w;
}

} // namespace

// The order is a contract: position i here is row i on the Display page, entry i of its captions
// and entry i of m_backBoxes, m_foreBoxes and m_headerBoxes. A new kind needs its caption at the
// same position.
const QVector<qint32> &frmOptions::displayKinds()
{
    static const QVector<qint32> kinds = {2, 3, 4, 5, 8, 23, 24, 26, 27, 28, 29};
    return kinds;
}

// Kinds outside this list get a null entry in m_headerBoxes, so code that walks the boxes tests
// the pointer first.
bool frmOptions::hasHeaderBox(qint32 viewKind)
{
    switch (viewKind) {
    case 2:
    case 3:
    case 8:
    case 23:
    case 26:
    case 27:
    case 29:
        return true;
    default:
        return false;
    }
}

frmOptions::frmOptions(Host host, QWidget *parent)
    : QDialog(parent)
    , m_host(std::move(host))
{
    setWindowTitle(QStringLiteral("Options"));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    // The pages must exist before connectRules, which connects their controls, and before the loop
    // below, which finds the children to filter. A control added after that loop would miss F1 and
    // Ctrl+Tab.
    buildPages();
    ProgramContext::ApplyFormColors(this, false);
    connectRules();
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    installEventFilter(this);
}

frmOptions::~frmOptions() = default;

void frmOptions::buildPages()
{
    m_tabs = new QTabWidget;
    struct Tab
    {
        const char *caption;
        const char *tip;
    };

    // --- General ---------------------------------------------------------------------
    m_chkIntro = new QCheckBox(QStringLiteral("Show Introduction Form"));
    m_chkSplash = new QCheckBox(QStringLiteral("Display Startup Logo"));
    m_chkShowCircles = new QCheckBox(QStringLiteral("Show Alerts (Circles)"));
    m_chkShowHighlight = new QCheckBox(QStringLiteral("Show Yellow Highlights"));
    m_chkSoundEffect = new QCheckBox(QStringLiteral("Pelbo Sound Effects"));
    m_chkPelboAutoPopUp = new QCheckBox(QStringLiteral("Pelbo auto pop-up"));
    // The item data, not the text or the position, is what gets stored and compared. Here 25/50/25
    // is stored as 1.
    m_cmbZoning = fixedList(this, {{"33/33/33", 0}, {"25/50/25", 1}});
    m_txtInitials = new QLineEdit;
    // Fractional carries -1 because the stored flag is a bool that Initialize and the combo rule
    // turn into -1 or 0; ApplyOptions turns it back with != 0.
    m_cmbPriceFormat = fixedList(this, {{"Decimal", 0}, {"Fractional", -1}});
    m_cmbUserMode = fixedList(this, {{"Beginner", 0}, {"Experienced", 1}});
    m_txtEmail = new QLineEdit;
    m_txtPassword = new QLineEdit;
    m_txtPassword->setEchoMode(QLineEdit::Password);
    {
        auto *g = new QGridLayout;
        g->addWidget(m_chkIntro, 0, 0, 1, 2);
        g->addWidget(m_chkSplash, 0, 2, 1, 2);
        g->addWidget(m_chkShowCircles, 1, 0, 1, 2);
        g->addWidget(m_chkShowHighlight, 1, 2, 1, 2);
        g->addWidget(m_chkSoundEffect, 2, 0, 1, 2);
        g->addWidget(m_chkPelboAutoPopUp, 2, 2, 1, 2);
        g->addWidget(separator(), 3, 0, 1, 4);
        auto label = [](const char *text, QWidget *buddy) {
            auto *l = new QLabel(QString::fromLatin1(text));
            l->setBuddy(buddy);
            return l;
        };
        g->addWidget(label("&Zoning", m_cmbZoning), 4, 0);
        g->addWidget(m_cmbZoning, 4, 1);
        g->addWidget(label("User &Initials:", m_txtInitials), 4, 2);
        g->addWidget(m_txtInitials, 4, 3);
        g->addWidget(label("Display &prices as", m_cmbPriceFormat), 5, 0);
        g->addWidget(m_cmbPriceFormat, 5, 1);
        g->addWidget(label("User &Mode", m_cmbUserMode), 5, 2);
        g->addWidget(m_cmbUserMode, 5, 3);
        g->addWidget(separator(), 6, 0, 1, 4);
        auto *kud = new QLabel(QStringLiteral("TARN KUD Login"));
        QFont bold = kud->font();
        bold.setBold(true);
        kud->setFont(bold);
        g->addWidget(kud, 7, 0, 1, 4);
        g->addWidget(label("&E-mail Address:", m_txtEmail), 8, 0);
        g->addWidget(m_txtEmail, 8, 1);
        g->addWidget(label("Pass&word:", m_txtPassword), 8, 2);
        g->addWidget(m_txtPassword, 8, 3);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        m_tabs->addTab(page(g, "Click on the check boxes and select combo boxes to change options."),
                       QStringLiteral("General"));
    }

    // --- KDF Graph -------------------------------------------------------------------
    m_chkQFigures = new QCheckBox(QStringLiteral("Show Recent Q figures"));
    m_chkPTI = new QCheckBox(QStringLiteral("Show Pretax Income Plot"));
    m_chkZone = new QCheckBox(QStringLiteral("Show Price Zone Indicator"));
    m_cmbProjection = fixedList(this, {{"Mid Point", 0}, {"Least Squares", 1}});
    {
        auto *g = new QGridLayout;
        g->addWidget(m_chkQFigures, 0, 0, 1, 2);
        g->addWidget(m_chkPTI, 1, 0, 1, 2);
        g->addWidget(m_chkZone, 2, 0, 1, 2);
        auto *l = new QLabel(QStringLiteral("P&rojection Method:"));
        l->setBuddy(m_cmbProjection);
        g->addWidget(l, 3, 0);
        g->addWidget(m_cmbProjection, 3, 1);
        g->setColumnStretch(1, 1);
        m_tabs->addTab(page(g, "Click on the check boxes and select combo boxes to change options."),
                       QStringLiteral("KDF Graph"));
    }

    // --- KDF Analysis ----------------------------------------------------------------
    m_chkExtras = new QCheckBox(QStringLiteral("Show Part 3 - Extras"));
    {
        auto *v = new QVBoxLayout;
        v->addWidget(m_chkExtras);
        m_tabs->addTab(page(v, "Click on the check boxes to change options."), QStringLiteral("KDF Analysis"));
    }

    // --- FYN / DOLM ------------------------------------------------------------------
    m_cboFYNHighPEGuide = fixedList(this, {{"Use High PE (Column 2)", 1}, {"Use Low PE Guide * 1.5", 2}});
    m_cboFYNGraphPlotZoneStyle = fixedList(this, {{"TARN (plot lines)", 0}, {"ZRD (plot boxes)", 1}});
    m_cboDOLMTrendLines = fixedList(this, {{"No - do not plot trend lines", 0}, {"Yes - plot trend lines", 1}});
    {
        auto *v = new QVBoxLayout;
        auto group = [v](const char *heading, const char *label, QComboBox *combo) {
            auto *box = new QGroupBox(QString::fromLatin1(heading));
            auto *g = new QGridLayout(box);
            auto *l = new QLabel(QString::fromLatin1(label));
            l->setBuddy(combo);
            g->addWidget(l, 0, 0);
            g->addWidget(combo, 0, 1);
            g->setColumnStretch(1, 1);
            v->addWidget(box);
        };
        // "H" is Help's, on every page.
        group("FYN Report", "High PE &guide line calculation", m_cboFYNHighPEGuide);
        group("FYN Graph", "Price / PE &Zone plot style", m_cboFYNGraphPlotZoneStyle);
        group("DOLM Graphics", "Plot &Trend Lines", m_cboDOLMTrendLines);
        m_tabs->addTab(page(v, "Click on select combo boxes to change options."), QStringLiteral("FYN / DOLM"));
    }

    // --- Data Entry --------------------------------------------------------------------
    m_chkDataEntry = new QCheckBox(QStringLiteral("Show Data Entry Forms (Beginner Mode)"));
    m_cmdIndustry = new QPushButton(QStringLiteral("Edit &Industry List"));
    m_cmdExchange = new QPushButton(QStringLiteral("Edit E&xchange List"));
    m_cmdDataSource = new QPushButton(QStringLiteral("Edit Data &Source List"));
    // These would otherwise become the default button on focus, and Enter would open a list editor
    // instead of pressing OK.
    for (QPushButton *b : {m_cmdIndustry, m_cmdExchange, m_cmdDataSource})
        b->setAutoDefault(false);
    {
        auto *v = new QVBoxLayout;
        v->addWidget(m_chkDataEntry);
        v->addWidget(separator());
        for (QPushButton *b : {m_cmdIndustry, m_cmdExchange, m_cmdDataSource}) {
            auto *row = new QHBoxLayout;
            row->addWidget(b);
            row->addStretch(1);
            v->addLayout(row);
        }
        m_tabs->addTab(page(v, "Click on the check box and buttons to change options."), QStringLiteral("Data Entry"));
    }

    // --- Display -----------------------------------------------------------------------
    {
        auto *g = new QGridLayout;
        g->addWidget(new QLabel(QStringLiteral("Back Color")), 0, 1, Qt::AlignHCenter);
        g->addWidget(new QLabel(QStringLiteral("Fore Color")), 0, 2, Qt::AlignHCenter);
        g->addWidget(new QLabel(QStringLiteral("Show Header")), 0, 3, Qt::AlignHCenter);
        const char *captions[] = {"Varnet",   "KDF Graph", "KDF Analysis", "Stock Report", "Halvern",    "FYN Report",
                                  "FYN Graph", "DOLM A",   "DOLM B",       "DOLM Graph",   "DOLM Report"};
        const int box = 18;
        for (int i = 0; i < displayKinds().size(); ++i) {
            const qint32 kind = displayKinds()[i];
            g->addWidget(new QLabel(QString::fromLatin1(captions[i])), i + 1, 0);
            for (int column = 1; column <= 2; ++column) {
                // The button shows its colour as an icon that setBoxColor paints. Until Initialize
                // calls that, it is blank and boxColor reads 0.
                auto *b = new QToolButton;
                b->setFixedSize(box + 6, box + 6);
                b->setIconSize(QSize(box, box));
                b->setAutoRaise(false);
                b->setToolTip(QString::fromLatin1(captions[i]) + (column == 1 ? QStringLiteral(": back colour")
                                                                              : QStringLiteral(": fore colour")));
                g->addWidget(b, i + 1, column, Qt::AlignHCenter);
                (column == 1 ? m_backBoxes : m_foreBoxes).push_back(b);
                connect(b, &QToolButton::clicked, this, [this, b, column, kind] { chooseColor(b, column == 1, kind); });
            }
            QCheckBox *header = nullptr;
            if (hasHeaderBox(kind)) {
                header = new QCheckBox;
                header->setToolTip(QString::fromLatin1(captions[i]) + QStringLiteral(": show the header"));
                g->addWidget(header, i + 1, 3, Qt::AlignHCenter);
            }
            // Pushed even when null, or each later kind would find the header box of another row.
            m_headerBoxes.push_back(header);
        }
        g->setColumnStretch(0, 1);
        g->setVerticalSpacing(2);
        m_tabs->addTab(page(g, "Click on a color box to change color"), QStringLiteral("Display"));
    }

    // --- File Associations ------------------------------------------------------------
    m_lstDataFileTypes = new QListWidget;
    m_lstPriceFileTypes = new QListWidget;
    {
        auto *v = new QVBoxLayout;
        auto *intro = new QLabel(QStringLiteral("Select desired file types from list to associate with the program"));
        intro->setWordWrap(true);
        v->addWidget(intro);
        auto *h = new QHBoxLayout;
        for (auto [caption, list] : {std::pair{"&Data files", m_lstDataFileTypes},
                                     std::pair{"P&rice update files", m_lstPriceFileTypes}}) {
            auto *column = new QVBoxLayout;
            auto *l = new QLabel(QString::fromLatin1(caption));
            l->setBuddy(list);
            column->addWidget(l);
            column->addWidget(list);
            h->addLayout(column);
            // Mouse events on a list reach its viewport and not the list itself, so eventFilter
            // compares against the viewport for clicks.
            list->viewport()->installEventFilter(this);
            // A click on the box of a row that is not the current one ticks
            // it without making it current: a tick changed by any road marks
            // its entry, so that Apply registers or removes that type too.
            connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
                // Writing the mark changes the item and so raises itemChanged once more. That
                // second pass writes the same -1, which changes nothing, and the signals end
                // there.
                item->setData(touchedRole, -1);
                enableApplyIf(true);
            });
        }
        v->addLayout(h);
        m_lblOpenerLimit = new QLabel;
        m_lblOpenerLimit->setWordWrap(true);
        m_lblOpenerLimit->hide();
        v->addWidget(m_lblOpenerLimit);
        m_tabs->addTab(page(v, "Click on a list item to change option."), QStringLiteral("File Associations"));
    }
    // One text per tab in the order of the addTab calls above. ResetOptions also goes by this
    // order, with cases 0 to 6.
    const char *tips[] = {"General Options",      "KDF Graph Options", "KDF Analysis Options",
                          "FYN / DOLM Options",   "Data Entry Options", "Display Options",
                          "Setup file associations"};
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabToolTip(i, QString::fromLatin1(tips[i]));
    // Every tab in sight: the dialog is as wide as its seven tabs.
    m_tabs->tabBar()->setUsesScrollButtons(false);

    // Access keys that no page uses: without one, Alt and a letter typed
    // that letter into the field being edited.
    m_reset = new QPushButton(QStringLiteral("De&faults"));
    m_help = new QPushButton(QStringLiteral("&Help"));
    m_apply = new QPushButton(QStringLiteral("&Apply"));
    m_ok = new QPushButton(QStringLiteral("OK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_apply->setEnabled(false);
    // With autoDefault off on the others, Enter goes to OK, the one default button, wherever the
    // focus moves among them.
    for (QPushButton *b : {m_reset, m_help, m_apply, m_cancel})
        b->setAutoDefault(false);
    m_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_reset);
    buttons->addStretch(1);
    for (QPushButton *b : {m_help, m_apply, m_ok, m_cancel})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    // 6120 x 6015 twips as designed; larger when the desktop's text needs it.
    setMinimumSize(408, 401);
}

// --- Change rules -------------------------------------------------------------------------

void frmOptions::enableApplyIf(bool differs)
{
    if (differs)
        m_apply->setEnabled(true);
}

// Finds the stored value that belongs to a check box, so that one rule in connectRules can serve
// them. A box missing here compares against false, so a new box needs a line of its own.
// m_settings must be set.
bool frmOptions::storedBool(QCheckBox *box) const
{
    ZRDRegistry &s = *m_settings;
    if (box == m_chkIntro) return s.ShowIntroduction();
    if (box == m_chkSplash) return s.ShowSplash();
    if (box == m_chkShowCircles) return s.ShowAlert();
    if (box == m_chkShowHighlight) return s.ShowHighlight();
    if (box == m_chkSoundEffect) return s.WizSoundEffect();
    if (box == m_chkPelboAutoPopUp) return s.PelboAutoPopUp();
    if (box == m_chkQFigures) return s.ShowRecentQ();
    if (box == m_chkPTI) return s.ShowPTI();
    if (box == m_chkZone) return s.ShowZone();
    if (box == m_chkExtras) return s.ShowPart3Extra();
    if (box == m_chkDataEntry) return s.ShowDataEntry();
    return false;
}

// The colour for a view kind that has none stored; the host knows it per kind, and a fixed colour
// stands in when the host gives no function.
qint32 frmOptions::defaultBack(qint32 viewKind) const
{
    return m_host.defaultBackColor ? m_host.defaultBackColor(viewKind) : 0xFF0000;
}

// Connects each control to a comparison with its stored value. The lambdas read m_settings at the
// moment of the change, not at connection, so they work for whichever settings Initialize was
// given last and do nothing before it.
void frmOptions::connectRules()
{
    for (QCheckBox *box : {m_chkIntro, m_chkSplash, m_chkShowCircles, m_chkShowHighlight, m_chkSoundEffect,
                           m_chkPelboAutoPopUp, m_chkQFigures, m_chkPTI, m_chkZone, m_chkExtras, m_chkDataEntry}) {
        // The pre-tax plot, the zone indicator and the extras count only
        // while the stored level is Experienced.
        const bool experiencedOnly = box == m_chkPTI || box == m_chkZone || box == m_chkExtras;
        connect(box, &QCheckBox::toggled, this, [this, box, experiencedOnly](bool checked) {
            // The level tested is the stored one, not the one chosen in the box. With Beginner
            // stored, ticking the zone indicator does not light Apply by itself; choosing
            // Experienced does that through userLevelRule.
            if (!m_settings || (experiencedOnly && m_settings->UserMode() != 1))
                return;
            enableApplyIf(checked != storedBool(box));
        });
    }
    auto comboRule = [this](QComboBox *combo, std::function<qint32()> stored) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, stored](int index) {
            // Index -1 means that nothing is chosen and has no data to compare, so it is left out.
            // The pointer is tested before stored() runs, as that reads the settings.
            if (m_settings && index >= 0)
                enableApplyIf(combo->itemData(index).toInt() != stored());
        });
    };
    comboRule(m_cmbZoning, [this] { return m_settings->Zonning(); });
    comboRule(m_cmbPriceFormat, [this] { return m_settings->FractionPrice() ? -1 : 0; });
    comboRule(m_cmbProjection, [this] { return m_settings->ProjectionMethod(); });
    comboRule(m_cboFYNHighPEGuide, [this] { return m_settings->FYNHighPECalcMethod(); });
    comboRule(m_cboFYNGraphPlotZoneStyle, [this] { return m_settings->FYNGraphPlotZoneStyle(); });
    comboRule(m_cboDOLMTrendLines, [this] { return m_settings->DOLMGraphicsPlotTrendLines() ? 1 : 0; });
    connect(m_cmbUserMode, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The level also switches and resets other controls, so it has a method of its own in
        // place of comboRule.
        if (m_settings && index >= 0)
            userLevelRule();
    });
    // The initials and the password count letter case; the address does
    // not.
    connect(m_txtInitials, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_settings)
            enableApplyIf(text != m_settings->UserInitials());
    });
    connect(m_txtPassword, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Compared with the copy taken at loading, so typing does not ask the settings for the
        // password at each letter.
        if (m_settings)
            enableApplyIf(text != m_storedPassword);
    });
    connect(m_txtEmail, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_settings)
            enableApplyIf(QString::compare(text, m_settings->UserEmail(), Qt::CaseInsensitive) != 0);
    });
    for (int i = 0; i < displayKinds().size(); ++i) {
        if (QCheckBox *header = m_headerBoxes[i]) {
            const qint32 kind = displayKinds()[i];
            connect(header, &QCheckBox::toggled, this, [this, kind](bool checked) {
                if (m_settings)
                    enableApplyIf(checked != m_settings->GetShowHeader(kind));
            });
        }
    }

    connect(m_reset, &QPushButton::clicked, this, &frmOptions::ResetOptions);
    connect(m_help, &QPushButton::clicked, this, [this] {
        if (m_host.showHelp)
            m_host.showHelp(optionsHelpTopic);
    });
    connect(m_apply, &QPushButton::clicked, this, &frmOptions::ApplyOptions);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Apply lit means something differs or was marked. OK without a change therefore writes
        // nothing and does not have the views refreshed.
        if (m_apply->isEnabled())
            ApplyOptions();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &frmOptions::reject);
    auto listEditor = [this](QPushButton *button, int kind) {
        connect(button, &QPushButton::clicked, this, [this, kind] {
            if (m_host.editLookupList)
                m_host.editLookupList(kind);
        });
    };
    listEditor(m_cmdIndustry, 0);
    listEditor(m_cmdExchange, 1);
    listEditor(m_cmdDataSource, 2);
    // The lists live in the library: while it takes no writes their
    // editors are off, each saying why.
    const QString refusal = m_host.libraryWriteRefusal ? m_host.libraryWriteRefusal() : QString();
    for (QPushButton *b : {m_cmdIndustry, m_cmdExchange, m_cmdDataSource}) {
        b->setEnabled(refusal.isEmpty());
        b->setToolTip(refusal);
    }
}

// Runs when the level box changes, and from Initialize when it does not. Beginner forces a fixed
// set of values and locks their controls; Experienced unlocks them and leaves the values as they
// stand. Going to Beginner and back therefore does not bring the earlier ticks back.
void frmOptions::userLevelRule()
{
    const qint32 chosen = m_cmbUserMode->currentData().toInt();
    enableApplyIf(chosen != m_settings->UserMode());
    const bool experienced = chosen == 1;
    if (chosen == 0) {
        // These calls raise the controls' own signals, so the rules from connectRules run for each
        // one that really changes.
        m_chkShowCircles->setChecked(true);
        m_chkPTI->setChecked(false);
        m_chkZone->setChecked(false);
        m_chkExtras->setChecked(false);
        SetComboByItemData(0, m_cmbZoning);
        SetComboByItemData(0, m_cmbPriceFormat);
        SetComboByItemData(1, m_cmbProjection);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_chkShowCircles, m_chkPTI, m_chkZone, m_chkExtras,
                                                       m_cmbZoning, m_cmbPriceFormat, m_cmbProjection})
        w->setEnabled(experienced);
}

// --- Filling ----------------------------------------------------------------------------------

QString frmOptions::applicationPath() const
{
    return m_settings ? m_settings->programFile() : QString();
}

void frmOptions::fillFileTypes(QListWidget *list, const QString &extensions, bool dataFiles)
{
    // The stored ticks are no change of the user's.
    const QSignalBlocker quiet(list);
    list->clear();
    // Fields are counted from 1 and the first empty one ends the list, so "KDF|SDF" gives two
    // entries. An empty field in the middle would cut off those after it.
    for (int n = 1;; ++n) {
        const QString extension = mdlKDFMisc::GetDelimitedField(n, extensions, '|');
        if (extension.isEmpty())
            break;
        const QString description = dataFiles ? m_settings->GetDataFileDescription(extension)
                                              : m_settings->GetPriceFileDescription(extension);
        // The text is read back later: applyFileTypes and showOpenerLimit split it at the first "
        // - ", and ResetOptions takes its first three letters. A change of this format has to
        // reach those places too.
        auto *item = new QListWidgetItem(extension + QStringLiteral(" - ") + description, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setData(touchedRole, 0);
        item->setCheckState(m_settings->blnFileAssociationExists(extension, applicationPath()) ? Qt::Checked
                                                                                              : Qt::Unchecked);
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void frmOptions::Initialize(ZRDRegistry &settings)
{
    // Set before the controls, because their change rules and fillFileTypes read it. Only the
    // address is kept, so the settings must outlive the dialog's use. The rules compare each
    // loaded value with its own stored one.
    m_settings = &settings;
    m_apply->setEnabled(false);
    ZRDRegistry &s = settings;
    m_chkSplash->setChecked(s.ShowSplash());
    m_chkShowHighlight->setChecked(s.ShowHighlight());
    m_chkShowCircles->setChecked(s.ShowAlert());
    m_chkSoundEffect->setChecked(s.WizSoundEffect());
    m_chkIntro->setChecked(s.ShowIntroduction());
    m_chkPelboAutoPopUp->setChecked(s.PelboAutoPopUp());
    m_txtInitials->setText(s.UserInitials());
    m_txtEmail->setText(s.UserEmail());
    // The copy comes before setText: the text rule compares with m_storedPassword, and the other
    // order would light Apply on loading.
    m_storedPassword = s.UserPassword();
    m_txtPassword->setText(m_storedPassword);
    SetComboByItemData(s.Zonning(), m_cmbZoning);
    SetComboByItemData(s.FractionPrice() ? -1 : 0, m_cmbPriceFormat);
    m_chkQFigures->setChecked(s.ShowRecentQ());
    m_chkPTI->setChecked(s.ShowPTI());
    m_chkZone->setChecked(s.ShowZone());
    SetComboByItemData(s.ProjectionMethod(), m_cmbProjection);
    m_chkExtras->setChecked(s.ShowPart3Extra());
    SetComboByItemData(s.FYNHighPECalcMethod(), m_cboFYNHighPEGuide);
    SetComboByItemData(s.FYNGraphPlotZoneStyle(), m_cboFYNGraphPlotZoneStyle);
    SetComboByItemData(s.DOLMGraphicsPlotTrendLines() ? 1 : 0, m_cboDOLMTrendLines);
    m_chkDataEntry->setChecked(s.ShowDataEntry());
    for (int i = 0; i < displayKinds().size(); ++i) {
        if (QCheckBox *header = m_headerBoxes[i])
            header->setChecked(s.GetShowHeader(displayKinds()[i]));
    }
    fillFileTypes(m_lstDataFileTypes, s.DataFileAssociations(), true);
    fillFileTypes(m_lstPriceFileTypes, s.PriceFileAssociations(), false);
    showOpenerLimit();
    for (int i = 0; i < displayKinds().size(); ++i) {
        const qint32 kind = displayKinds()[i];
        // The default goes in with the request, so a kind without a stored back colour shows the
        // host's colour for it.
        setBoxColor(m_backBoxes[i], s.GetBackColor(kind, defaultBack(kind)));
        setBoxColor(m_foreBoxes[i], s.GetForeColor(kind));
    }
    // The level comes last because Beginner overrides values loaded above. The box signals only a
    // change of index: on a first load it goes from -1 to 0 or 1 and the rule runs by signal, but
    // loading the same level again raises none, so the rule is called by hand.
    const int before = m_cmbUserMode->currentIndex();
    SetComboByItemData(s.UserMode(), m_cmbUserMode);
    if (m_cmbUserMode->currentIndex() == before && before >= 0)
        userLevelRule();
    m_tabs->setCurrentIndex(0);
}

// --- Colours --------------------------------------------------------------------------------

void frmOptions::setBoxColor(QToolButton *box, qint32 colour)
{
    // The property is the real value; the icon only shows it. boxColor reads the property back for
    // comparing and saving.
    box->setProperty("colour", colour);
    QPixmap swatch(box->iconSize());
    swatch.fill(vb::colorFromLong(colour));
    QPainter frame(&swatch);
    frame.setPen(Qt::black);
    // A pen one pixel wide draws one past the rectangle's width and height. On an 18 pixel swatch
    // the frame is therefore 17 by 17, or its right and lower edges would fall outside.
    frame.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    // The painter has to let go of the pixmap before that is copied into the icon.
    frame.end();
    box->setIcon(QIcon(swatch));
}

qint32 frmOptions::boxColor(const QToolButton *box) const
{
    // A null box gives 0, and so does a box that never got a colour.
    return box ? box->property("colour").toInt() : 0;
}

QToolButton *frmOptions::backColorBox(qint32 viewKind) const
{
    // indexOf gives -1 for a kind that is not on the Display page, and the caller gets null.
    // headerBox can also return null for a kind on the page, when it has no header box.
    const int i = int(displayKinds().indexOf(viewKind));
    return i >= 0 ? m_backBoxes[i] : nullptr;
}

QToolButton *frmOptions::foreColorBox(qint32 viewKind) const
{
    const int i = int(displayKinds().indexOf(viewKind));
    return i >= 0 ? m_foreBoxes[i] : nullptr;
}

QCheckBox *frmOptions::headerBox(qint32 viewKind) const
{
    const int i = int(displayKinds().indexOf(viewKind));
    return i >= 0 ? m_headerBoxes[i] : nullptr;
}

void frmOptions::chooseColor(QToolButton *box, bool back, qint32 viewKind)
{
    const qint32 seed = boxColor(box);
    // Starting from the present colour means that a cancelled colour dialog, which returns an
    // invalid colour, changes nothing.
    qint32 chosen = seed;
    if (m_host.chooseColor) {
        chosen = m_host.chooseColor(seed);
    } else {
        const QColor picked = QColorDialog::getColor(vb::colorFromLong(seed), this);
        if (picked.isValid())
            chosen = vb::colorToLong(picked);
    }
    setBoxColor(box, chosen);
    if (!m_settings)
        return;
    // The comparison is with the stored colour, not with the one the box had. Picking red and then
    // the stored colour again compares equal the second time, though Apply stays lit from the
    // first.
    const qint32 stored = back ? m_settings->GetBackColor(viewKind, defaultBack(viewKind))
                               : m_settings->GetForeColor(viewKind);
    enableApplyIf(chosen != stored);
}

// --- File types ----------------------------------------------------------------------------

bool frmOptions::isTouched(const QListWidget *list, int row)
{
    // A row outside the list has no item and counts as not marked, and so does a null list.
    const QListWidgetItem *item = list ? list->item(row) : nullptr;
    return item && item->data(touchedRole).toInt() == -1;
}

// Marks the current row after a click or key, even if its tick is as before. On Apply a ticked
// entry is then registered once more, while an unticked one that has no association is passed
// over. With no current row nothing is marked.
void frmOptions::touchCurrent(QListWidget *list)
{
    const int row = list->currentRow();
    if (row >= 0)
        list->item(row)->setData(touchedRole, -1);
    for (int i = 0; i < list->count(); ++i)
        enableApplyIf(isTouched(list, i));
}

// The endings that the system types otherwise (".prc": e-books), where
// xdg-open with a window manager alone goes by the system's type: the
// page says so, as the user would otherwise find it out by a failed open.
void frmOptions::showOpenerLimit()
{
    QStringList shared;
    for (QListWidget *list : {m_lstDataFileTypes, m_lstPriceFileTypes}) {
        for (int i = 0; i < list->count(); ++i) {
            // The part before the first " - " is the ending: "SDF - TARN Tessel File" gives "SDF".
            const QString extension = list->item(i)->text().section(QStringLiteral(" - "), 0, 0);
            if (m_settings->SystemTypesExtensionOtherwise(extension))
                shared << extension;
        }
    }
    m_lblOpenerLimit->setText(QStringLiteral("Without a desktop environment (a window manager alone), xdg-open "
                                             "types %1 files as the system does and does not give them to the "
                                             "program: open them from the program's File menu.")
                                  .arg(shared.join(QStringLiteral(", "))));
    // Without such an ending the text above has a gap where the list belongs, but the label is
    // hidden then.
    m_lblOpenerLimit->setVisible(!shared.isEmpty());
}

// Registers or removes the marked types of one list and returns a line for each that failed, for
// ApplyOptions to show together. A failure does not stop the rest.
QStringList frmOptions::applyFileTypes(QListWidget *list)
{
    QStringList failed;
    const QString application = applicationPath();
    for (int i = 0; i < list->count(); ++i) {
        if (!isTouched(list, i))
            continue;
        QListWidgetItem *item = list->item(i);
        // The entry reads "SDF - TARN Tessel File" (fillFileTypes).
        const QString text = item->text();
        const QString extension = text.section(QStringLiteral(" - "), 0, 0);
        // From the second part to the end, so a description that itself holds " - " stays whole.
        const QString description = text.section(QStringLiteral(" - "), 1);
        const bool wanted = item->checkState() == Qt::Checked;
        if (wanted) {
            // For "SDF" the type name becomes "Tessel.SDFDocument". On success the loop goes on to
            // the next entry; on failure it falls through to the report below.
            if (m_settings->CreateFileAssociation(extension, QStringLiteral("Tessel.") + extension + QStringLiteral("Document"),
                                                  application, description))
                continue;
        } else if (m_settings->blnFileAssociationExists(extension, application)) {
            m_settings->DeleteFileAssociation(extension);
            // The deletion's result is not looked at here; an empty problem text is what counts as
            // success.
            if (m_settings->FileAssociationProblem().isEmpty())
                continue;
        } else {
            continue;
        }
        const QString cause = m_settings->FileAssociationProblem();
        failed << extension + QStringLiteral(": ")
                      + (cause.isEmpty() ? QStringLiteral("the program file cannot be registered") : cause);
        // The tick goes back to what is really registered. Signals are held, since this is no
        // choice of the user and must not light Apply again.
        const QSignalBlocker quiet(list);
        item->setCheckState(m_settings->blnFileAssociationExists(extension, application) ? Qt::Checked
                                                                                         : Qt::Unchecked);
    }
    return failed;
}

// --- Apply and Defaults ------------------------------------------------------------------------

void frmOptions::ApplyOptions()
{
    if (!m_settings)
        return;
    WaitCursor wait;
    ZRDRegistry &s = *m_settings;
    // Turned off before the work, so that a control changed later in this method, such as the
    // level box, can still light it again.
    m_apply->setEnabled(false);

    // The settings of one Apply are one write of the settings file: killed
    // half-way, the preferences are all as they were or all as applied.
    RegistryStore::Batch batch(s.store());
    s.setShowSplash(m_chkSplash->isChecked());
    s.setShowHighlight(m_chkShowHighlight->isChecked());
    s.setShowAlert(m_chkShowCircles->isChecked());
    s.setWizSoundEffect(m_chkSoundEffect->isChecked());
    s.setPelboAutoPopUp(m_chkPelboAutoPopUp->isChecked());
    s.setShowIntroduction(m_chkIntro->isChecked());
    // Each value goes through its setter whether it changed or not; the rules only decide if Apply
    // is lit, not what is written.
    s.setUserInitials(m_txtInitials->text());
    // The keyring is written only when the password changed.
    if (m_txtPassword->text() != m_storedPassword) {
        s.setUserPassword(m_txtPassword->text());
        m_storedPassword = m_txtPassword->text();
    }
    s.setUserEmail(m_txtEmail->text());
    if (m_cmbZoning->currentIndex() >= 0)
        s.setZonning(m_cmbZoning->currentData().toInt());
    // The host gets the value read back from the settings, so it hears the stored zoning even when
    // the list had no choice.
    if (m_host.setZoneType)
        m_host.setZoneType(s.Zonning());
    if (m_cmbPriceFormat->currentIndex() >= 0)
        s.setFractionPrice(m_cmbPriceFormat->currentData().toInt() != 0);
    // Read here but not stored here: the host receives it after the other settings are written.
    // With nothing chosen the stored level stands in, so no switch is asked for.
    const qint32 level = m_cmbUserMode->currentIndex() >= 0 ? m_cmbUserMode->currentData().toInt() : s.UserMode();

    s.setShowRecentQ(m_chkQFigures->isChecked());
    // In Beginner the box is off and unticked by userLevelRule, not by the user. Leaving the
    // setting alone keeps the earlier choice; the extras box below works the same way.
    if (m_chkPTI->isEnabled())
        s.setShowPTI(m_chkPTI->isChecked());
    s.setShowZone(m_chkZone->isChecked());
    if (m_cmbProjection->currentIndex() >= 0)
        s.setProjectionMethod(m_cmbProjection->currentData().toInt());
    if (m_chkExtras->isEnabled())
        s.setShowPart3Extra(m_chkExtras->isChecked());

    if (m_cboFYNHighPEGuide->currentIndex() >= 0)
        s.setFYNHighPECalcMethod(m_cboFYNHighPEGuide->currentData().toInt());
    if (m_cboFYNGraphPlotZoneStyle->currentIndex() >= 0)
        s.setFYNGraphPlotZoneStyle(m_cboFYNGraphPlotZoneStyle->currentData().toInt());
    if (m_cboDOLMTrendLines->currentIndex() >= 0)
        s.setDOLMGraphicsPlotTrendLines(m_cboDOLMTrendLines->currentData().toInt() != 0);
    s.setShowDataEntry(m_chkDataEntry->isChecked());

    for (int i = 0; i < displayKinds().size(); ++i) {
        if (QCheckBox *header = m_headerBoxes[i])
            s.SetShowHeader(displayKinds()[i], header->isChecked());
    }
    // The calls run inside the batch, but messages wait until the end, so no box stands open while
    // the settings are only half written.
    const QStringList failedTypes = applyFileTypes(m_lstDataFileTypes) + applyFileTypes(m_lstPriceFileTypes);
    for (int i = 0; i < displayKinds().size(); ++i) {
        s.SetBackColor(displayKinds()[i], boxColor(m_backBoxes[i]));
        s.SetForeColor(displayKinds()[i], boxColor(m_foreBoxes[i]));
    }
    // The write is finished before the host refreshes the views and takes the level, so both work
    // with the new settings.
    batch.commit();
    if (m_host.applyOptionsToAllViews)
        m_host.applyOptionsToAllViews();
    if (m_host.applyPreferences)
        m_host.applyPreferences(level);
    // A level switch the user declined leaves the stored level: the box
    // shows it again.
    if (s.UserMode() != level)
        SetComboByItemData(s.UserMode(), m_cmbUserMode);
    if (!failedTypes.isEmpty()) {
        // The wait cursor goes first, or it would stay over the message box while the user has to
        // click.
        wait.restore();
        mdlKDFMisc::ShowMessageBox(this,
                                   QStringLiteral("These file associations could not be changed:\n")
                                       + failedTypes.join(QLatin1Char('\n')),
                                   48, ProgramContext::programTitle());
    }
}

// Sets the defaults for the tab in front and leaves the other tabs alone. Nothing is stored until
// Apply or OK. Most controls light Apply through their own rules, so one already at its stored
// value does not.
void frmOptions::ResetOptions()
{
    // The level chosen in the box counts, even if it is not applied yet.
    const bool experienced = m_cmbUserMode->currentData().toInt() == 1;
    switch (m_tabs->currentIndex()) {
    case 0:
        for (QCheckBox *box : {m_chkIntro, m_chkSplash, m_chkShowCircles, m_chkShowHighlight, m_chkSoundEffect,
                               m_chkPelboAutoPopUp})
            box->setChecked(true);
        // The level, the initials and the login on this page are the user's own and keep their
        // values.
        SetComboByItemData(0, m_cmbZoning);
        SetComboByItemData(0, m_cmbPriceFormat);
        break;
    case 1:
        m_chkQFigures->setChecked(false);
        m_chkPTI->setChecked(experienced);
        // Follows the pre-tax box just set, so both are ticked for Experienced and both clear
        // otherwise.
        m_chkZone->setChecked(m_chkPTI->isChecked());
        SetComboByItemData(1, m_cmbProjection);
        break;
    case 2:
        m_chkExtras->setChecked(experienced);
        break;
    case 3:
        SetComboByItemData(2, m_cboFYNHighPEGuide);
        SetComboByItemData(0, m_cboFYNGraphPlotZoneStyle);
        SetComboByItemData(1, m_cboDOLMTrendLines);
        break;
    case 4:
        m_chkDataEntry->setChecked(true);
        break;
    case 5:
        for (int i = 0; i < displayKinds().size(); ++i) {
            setBoxColor(m_backBoxes[i], defaultBack(displayKinds()[i]));
            setBoxColor(m_foreBoxes[i], defaultForeColor);
            if (QCheckBox *header = m_headerBoxes[i])
                header->setChecked(true);
        }
        // Painting a colour box raises no signal, so no rule would notice the new colours; Apply
        // is lit directly, even if they are the same as before.
        m_apply->setEnabled(true);
        break;
    case 6:
        // The ticks Defaults changes are marked as touched, so that Apply
        // registers or removes those types.
        for (auto [list, wanted] : {std::pair{m_lstDataFileTypes, QStringList{"KDF", "SDF"}},
                                    std::pair{m_lstPriceFileTypes, QStringList{"PRC"}}}) {
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem *item = list->item(i);
                // The entry's first three letters are compared, so "KDF - " and its description
                // match "KDF". Types outside the wanted list are unticked.
                const Qt::CheckState state =
                    wanted.contains(item->text().left(3)) ? Qt::Checked : Qt::Unchecked;
                // Entries already in the default state are not marked, so Apply does not register
                // or remove them for this.
                if (item->checkState() != state) {
                    item->setCheckState(state);
                    item->setData(touchedRole, -1);
                    m_apply->setEnabled(true);
                }
            }
            if (list->count() > 0)
                list->setCurrentRow(0);
        }
        break;
    default:
        break;
    }
}

// --- Keys and lists --------------------------------------------------------------------------------

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat()) {
            if (m_host.showHelp)
                m_host.showHelp(optionsHelpTopic);
            // Taken here because an ignored key goes on to the parent widget, which has this
            // filter too, and Help would open again.
            return true;
        }
        for (QListWidget *list : {m_lstDataFileTypes, m_lstPriceFileTypes}) {
            // Runs when a key is let go, after the list has dealt with the press: the space bar
            // has changed the tick by then, and an arrow key has moved to the new row, which is
            // the one marked.
            if (watched == list)
                touchCurrent(list);
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag says only where the key sits and must not spoil the exact comparison
        // with Ctrl.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Tab && mods == Qt::ControlModifier) {
            // Wraps round: from tab 6 of seven, (6 + 1) % 7 gives 0. Taking the key keeps the tab
            // widget from moving on a second time by its own Ctrl+Tab.
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + 1) % m_tabs->count());
            return true;
        }
        // Ctrl+Shift+Tab goes nowhere.
        if (key->key() == Qt::Key_Backtab && (mods & Qt::ControlModifier))
            return true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        for (QListWidget *list : {m_lstDataFileTypes, m_lstPriceFileTypes}) {
            // The event is passed on, as the list still has to handle the click itself. Only the
            // mark is set here, on the row that the press made current.
            if (watched == list->viewport())
                touchCurrent(list);
        }
    }
    return QDialog::eventFilter(watched, event);
}
