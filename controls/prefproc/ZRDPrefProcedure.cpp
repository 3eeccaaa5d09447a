/*
 * Builds the calculator's window and keeps it in step with a PrefProcModel, which holds the
 * figures. The constructor creates the controls once and gives them a first layout. After that
 * showRoutine is the full refresh: it sets the captions, has layoutControls measure them and
 * settle m_scale, then calls ShowYearlyValues, which places the yearly rows by that scale, and
 * DisplayValues, which fills the boxes and ends by switching OK on or off. The edition in
 * ProgramPlatform decides the string table and how many yearly rows can show.
 */
#include "ZRDPrefProcedure.h"
#include "DataEntryWidgets.h"
#include "OneLineBox.h"

#include "DialogLook.h"
#include "FontSubstitution.h"
#include "Localizer.h"
#include "VB.h"
#include "mdlKDFMiscWidgets.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// The design, in twips: a field's row top, and the parts of each row.
constexpr int rowTops[7] = {360, 720, 1080, 1440, 1800, 2160, 2520};
// The boxes of the input rows start at 3000, so a label ends 75 twips before its box.
constexpr int labelRight = 2925; // right-aligned labels end here
constexpr int labelLeftmost = 120;
// The yearly frame and the Cancel button both end at 7935 (5040 + 2895 and 7080 + 855), which
// leaves a margin of 90 at the right edge.
constexpr int controlWidth = 8025;
constexpr int controlHeight = 5160;
constexpr int padding = 150; // around a caption within its control

// The caption texts of the field labels (by field id) and their design
// captions.
struct LabelText
{
    // Matches a PrefProcField by its id; buildControls and showRoutine look rows up by it, so the
    // order of the table below does not matter.
    int id;
    int text;
    const char *design;
    const char *box; // the field's name
};
// The design captions stand until showRoutine finds a text in the string table, and stay for a
// text that is empty there.
constexpr LabelText labelTexts[] = {
    {idStartRevenue, 2003, "Start Sales (Millions)", "txtStartRevenue"},
    {idRevenueGrowth, 2005, "Sales growth (%)", "txtRevGrowth"},
    {idPTIRev, 2002, "Pre Tax Income on Sales (%)", "txtPTI"},
    {idTaxRate, 2001, "Tax Rate (%)", "txtTaxRate"},
    {idPrefDivPaid, 2006, "Preferred Dividends paid (Millions)", "txtPrefDivPaid"},
    {idNumShares, 2007, "Number of Shares (Millions)", "txtNumShares"},
    {idStartEPS, 2004, "Start EPS ($)", "txtStartEPS"},
    {idResultEPSGrowth, 2008, "Resultant EPS Growth (%)", "txtResEPSGrowth"},
    {idResultEPS, 2009, "Resultant EPS ($)", "txtResEPS"},
};

} // namespace

ZRDPrefProcedure::ZRDPrefProcedure(QWidget *parent) : QWidget(parent)
{
    // Comes before the controls are built, because layoutControls measures the captions in this
    // widget's font.
    setFont(FontSubstitution::fontFor(FontSpec{QStringLiteral("Arial"), 8.25}));
    setMouseTracking(true);
    buildControls();
    m_menuRunner = [](QMenu &menu, const QPoint &at) { return menu.exec(at); };
    // Messages go through a replaceable function, so showMessage works with another one as well;
    // this default opens a modal warning box over the calculator.
    m_messageBox = [this](const QString &text, const QString &title) {
        QMessageBox::warning(this, title, text);
    };
    layoutControls();
}

ZRDPrefProcedure::~ZRDPrefProcedure() = default;

// ---------------------------------------------------------------------------
// Controls and their layout

void ZRDPrefProcedure::buildControls()
{
    m_fraValues = new QGroupBox(QStringLiteral(" Adjust values "), this);
    m_fraResult = new QGroupBox(QStringLiteral(" EPS Results "), this);
    m_fraYrValues = new QGroupBox(QStringLiteral(" Yearly values "), this);
    // The table's order becomes the index in m_rows. layoutControls counts on it: rows 0 to 6 are
    // the inputs and rows 7 and 8 the results, each placed by coordinates of its own frame.
    const std::array<PrefProcField, 9> &table = PrefProcModel::fields();
    for (size_t i = 0; i < table.size(); ++i) {
        const PrefProcField &f = table[i];
        Row &row = m_rows[i];
        row.id = f.id;
        QWidget *frame = f.result ? m_fraResult : m_fraValues;
        row.label = new QLabel(frame);
        row.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.box = new QLineEdit(frame);
        for (const LabelText &t : labelTexts) {
            if (t.id == f.id) {
                row.label->setText(QString::fromLatin1(t.design));
                row.box->setObjectName(QString::fromLatin1(t.box));
            }
        }
        row.box->setAlignment(Qt::AlignRight);
        row.box->setMaxLength(f.maxLength);
        OneLineBox::keepOnOneLine(row.box); // a dropped text goes in by no key
        row.box->setReadOnly(f.result);
        // Keeps the line edit's built-in context menu from opening.
        row.box->setContextMenuPolicy(Qt::NoContextMenu);
        row.box->installEventFilter(this);
        row.box->setMouseTracking(true);
        mdlDialogLook::SelectAllOnFocus(row.box);
        row.label->installEventFilter(this);
        row.label->setMouseTracking(true);
        // The result rows get no reset button and keep a null pointer there, so code that walks
        // the rows tests row.reset before using it.
        if (!f.result) {
            row.reset = new QPushButton(QStringLiteral("R"), m_fraValues);
            // In a dialog Qt makes push buttons auto-default, and Enter in a box could then press
            // one of them. The buttons further down are set the same way.
            row.reset->setAutoDefault(false);
            row.reset->installEventFilter(this);
            // The lambda runs long after the loop has ended, so it takes its own copy of the id.
            const int id = f.id;
            connect(row.reset, &QPushButton::clicked, this, [this, id] { ResetField(id); });
        }
    }
    m_calculate = new QPushButton(QStringLiteral("&Calculate"), m_fraResult);
    m_help = new QPushButton(QStringLiteral("&Help"), this);
    m_apply = new QPushButton(QStringLiteral("&Apply"), this);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    // Cancel takes no letter: it throws the typed figures away, so it is
    // left to Escape and the mouse.
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton *b : {m_calculate, m_help, m_apply, m_ok, m_cancel}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    // Apply is never offered; it follows OK's enabled state all the same.
    m_apply->hide();
    m_apply->setEnabled(false);
    m_ok->setEnabled(false);
    connect(m_calculate, &QPushButton::clicked, this, &ZRDPrefProcedure::Calculate);
    connect(m_ok, &QPushButton::clicked, this, &ZRDPrefProcedure::ClickOK);
    connect(m_apply, &QPushButton::clicked, this, [this] { emit UnloadRequest(1); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { emit UnloadRequest(-1); });
    connect(m_help, &QPushButton::clicked, this, [this] { emit MoreHelp(7999); });

    m_yearlyCaption = new QLabel(m_fraYrValues);
    m_yearlyCaption->installEventFilter(this);
    // Row 0 stands for the latest fiscal year and each later row for one year earlier. Only the
    // first row shows until ShowYearlyValues decides which are needed.
    for (int i = 0; i < 10; ++i) {
        m_years[i] = new QLabel(QStringLiteral("Fiscal Year 1997"), m_fraYrValues);
        m_years[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_values[i] = new QLabel(m_fraYrValues);
        m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_values[i]->setFrameShape(QFrame::Box);
        // A label does not paint its palette's Window colour by itself; without this the
        // backgrounds that ShowYearlyValues sets would not appear.
        m_values[i]->setAutoFillBackground(true);
        // Without tracking, a widget gets mouse moves only while a button is held down, and the
        // event filter would miss plain hovering.
        m_values[i]->setMouseTracking(true);
        m_years[i]->installEventFilter(this);
        m_values[i]->installEventFilter(this);
        m_years[i]->setVisible(i == 0);
        m_values[i]->setVisible(i == 0);
    }
    for (QWidget *frame : {static_cast<QWidget *>(m_fraValues), static_cast<QWidget *>(m_fraResult),
                           static_cast<QWidget *>(m_fraYrValues)}) {
        frame->installEventFilter(this);
        frame->setMouseTracking(true);
    }

    // Tab order: the seven inputs, the two results, Calculate, the resets,
    // Help, Apply, OK, Cancel.
    QWidget *previous = nullptr;
    // Qt sets the tab order in pairs, so each call links the widget to the one before it; the
    // first call only remembers its widget.
    auto chain = [&previous](QWidget *w) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    };
    for (const Row &row : m_rows)
        chain(row.box);
    chain(m_calculate);
    for (const Row &row : m_rows) {
        if (row.reset)
            chain(row.reset);
    }
    for (QWidget *w : {static_cast<QWidget *>(m_help), static_cast<QWidget *>(m_apply),
                       static_cast<QWidget *>(m_ok), static_cast<QWidget *>(m_cancel)})
        chain(w);

    // The tip: a shadow, a background, the text and its link.
    m_tipParts = clsToolTipBox::build(this, this);
    m_tipParts.text->installEventFilter(this);

    // Edit boxes white with blue text, the rest in the button face; the tip
    // keeps its own colours.
    mdlDialogLook::ApplyDialogColours(this);
    // Has to follow ApplyDialogColours, which works on the whole widget; the text colour set next
    // goes on top of both.
    m_tipParts.applyColours();
    QPalette text = m_tipParts.text->palette();
    text.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    m_tipParts.text->setPalette(text);
    // The lambda asks the model at each call, so the tip follows a change of string table without
    // being set up again.
    m_tip.setLocalizer([this](int id) { return m_model.text(id); });
}

// Finds one factor that makes the widest caption fit its design width, then places everything by
// it. It has to run again whenever a caption changes, and it fixes the window's size anew each
// time.
void ZRDPrefProcedure::layoutControls()
{
    // The design holds its captions in the type it was drawn for; a wider
    // type scales the whole layout up so that no caption is cut.
    const double tpp = 1440.0 / std::max(1, logicalDpiX());
    const QFontMetrics metrics(font());
    // Gives the factor a caption needs. At 96 dpi a pixel is 15 twips, so a caption 200 pixels
    // wide needs (200 + 2) * 15 + 150 = 3180 twips; in an input label of 2805 that is a factor of
    // about 1.13.
    auto need = [&](const QString &text, int designWidth) {
        const double width = (metrics.horizontalAdvance(text) + 2) * tpp + padding;
        return width / designWidth;
    };
    // Starting at 1 means the layout can grow but never gets smaller than the design.
    double k = 1;
    for (const Row &row : m_rows) {
        const PrefProcField *f = PrefProcModel::field(row.id);
        // The widths measured against here are those given to place() further down (2205 for a
        // result label, 2805 for an input label); a change to one has to be made to the other.
        k = std::max(k, need(row.label->text(), f->result ? 2085 + 120 : labelRight - labelLeftmost));
    }
    // The figures are not measured: a figure too wide for its box is set
    // smaller or cut there, and never makes the window grow off the
    // screen.
    for (int i = 0; i < 10; ++i)
        k = std::max(k, need(m_years[i]->text(), 1230 + 105));
    k = std::max(k, need(m_yearlyCaption->text(), 2505));
    // The ampersand only marks the shortcut letter and takes no width. It is removed from a copy,
    // so the button keeps it.
    k = std::max(k, need(m_calculate->text().remove(u'&'), 880));
    for (QPushButton *b : {m_help, m_ok, m_cancel, m_apply})
        k = std::max(k, need(b->text().remove(u'&'), 855));
    for (QGroupBox *g : {m_fraValues, m_fraResult})
        k = std::max(k, need(g->title(), 4900 - 400));
    k = std::max(k, need(m_fraYrValues->title(), 2895 - 400));
    // Kept for ShowYearlyValues, which places the yearly rows later and must use the same factor.
    m_scale = k;

    // Design twips to screen pixels. At 96 dpi the control's width of 8025 is 535 pixels with a
    // factor of 1, and 607 with the factor of the example above.
    auto px = [&](double twips) { return int(std::lround(twips * k / tpp)); };
    auto place = [&](QWidget *w, double x, double y, double width, double height) {
        w->setGeometry(px(x), px(y), px(width), px(height));
    };
    place(m_fraValues, 0, 0, 4900, 3135);
    place(m_fraResult, 0, 3360, 4900, 1095);
    place(m_fraYrValues, 5040, 0, 2895, 4455);
    for (int i = 0; i < 7; ++i) {
        const Row &row = m_rows[i];
        place(row.label, labelLeftmost, rowTops[i] + 45, labelRight - labelLeftmost, 195);
        place(row.box, 3000, rowTops[i], 1335, 285);
        if (row.reset)
            place(row.reset, 4350, rowTops[i], 375, 285);
    }
    place(m_rows[7].label, 120, 280, 2205, 195);
    place(m_rows[8].label, 120, 650, 2205, 195);
    place(m_rows[7].box, 2520, 240, 1215, 285);
    place(m_rows[8].box, 2520, 600, 1215, 285);
    place(m_calculate, 3840, 600, 880, 285);
    place(m_yearlyCaption, 240, 360, 2505, 285);
    place(m_apply, 4200, 4620, 855, 375);
    place(m_help, 5160, 4620, 855, 375);
    place(m_ok, 6120, 4620, 855, 375);
    place(m_cancel, 7080, 4620, 855, 375);
    // The yearly rows are placed by the panel; the first one as designed.
    place(m_years[0], 120, 765, 1335, 195);
    place(m_values[0], 1510, 720, 1215, 285);
    // The window cannot be resized by the user; only a new layout changes its size.
    setFixedSize(px(controlWidth), px(controlHeight));
}

void ZRDPrefProcedure::applyLocalizer()
{
    // Edition 1 takes the sibling table and any other value the main one. The model keeps just the
    // pointer, and captions already on screen change only when showRoutine runs.
    m_model.setLocalizer(m_model.ProgramPlatform == 1 ? &PrefProcModel::siblingStrings()
                                                      : &PrefProcModel::mainStrings());
}

// ---------------------------------------------------------------------------
// Published members

void ZRDPrefProcedure::setCaption(const QString &caption)
{
    // The caption is also the title of the message boxes, through showMessage.
    m_model.Caption = caption;
    emit propertyChanged(QStringLiteral("Caption"));
}

void ZRDPrefProcedure::setObjCompanyData(const ZRDCompanyPtr &company)
{
    // The model takes its copy first, since both calls after it read the figures and series from
    // the model.
    m_model.setObjCompanyData(company);
    ShowYearlyValues();
    DisplayValues();
}

void ZRDPrefProcedure::setEnumDefaultMethod(int method)
{
    // Only the model is told; the boxes are not refilled here.
    m_model.setEnumDefaultMethod(method);
}

void ZRDPrefProcedure::setProgramPlatform(int edition)
{
    // Set before applyLocalizer, which chooses the table by it. The currency symbol is cleared
    // before showRoutine for a like reason: the captions are put together there with the symbol in
    // them.
    m_model.ProgramPlatform = edition;
    emit propertyChanged(QStringLiteral("ProgramPlatform"));
    applyLocalizer();
    if (edition == 1)
        m_model.CurrencySymbol.clear();
    showRoutine();
    ShowYearlyValues();
}

void ZRDPrefProcedure::ReadProperties(const QVariantMap &bag)
{
    // A missing key, a text that is no number, and an infinite or NaN value all come back as 0, so
    // a damaged bag cannot bring such values into the calculation.
    auto number = [&](const char *name) {
        bool ok = false;
        const double v = bag.value(QLatin1String(name), 0).toDouble(&ok);
        return ok && std::isfinite(v) ? float(v) : 0.0f;
    };
    m_model.Caption = bag.value(QStringLiteral("Caption"), QStringLiteral("Preferred Procedure Calculator")).toString();
    m_model.StartRevenue = number("StartRevenue");
    m_model.DefaultStartRevenue = number("DefaultStartRevenue");
    m_model.RevenueGrowth = number("RevenueGrowth");
    m_model.DefaultRevenueGrowth = number("DefaultRevenueGrowth");
    m_model.StartEPS = number("StartEPS");
    m_model.DefaultStartEPS = number("DefaultStartEPS");
    // The edition is kept without changing the texts.
    m_model.ProgramPlatform = int(number("ProgramPlatform"));
}

// The key names must stay the same as those in ReadProperties, where an unknown key silently reads
// as 0. Tax rate, margin, dividends and shares are not stored; they come with the company.
QVariantMap ZRDPrefProcedure::WriteProperties() const
{
    // Every key is stored, also at 0; a saved instance comes back in the
    // main edition and without results.
    return {{QStringLiteral("Caption"), m_model.Caption},
            {QStringLiteral("StartRevenue"), m_model.StartRevenue},
            {QStringLiteral("DefaultStartRevenue"), m_model.DefaultStartRevenue},
            {QStringLiteral("RevenueGrowth"), m_model.RevenueGrowth},
            {QStringLiteral("DefaultRevenueGrowth"), m_model.DefaultRevenueGrowth},
            {QStringLiteral("StartEPS"), m_model.StartEPS},
            {QStringLiteral("DefaultStartEPS"), m_model.DefaultStartEPS},
            {QStringLiteral("ResultEPSGrowth"), m_model.ResultEPSGrowth},
            {QStringLiteral("ResultEPS"), m_model.ResultEPS},
            {QStringLiteral("ProgramPlatform"), 0}};
}

// ---------------------------------------------------------------------------
// Showing

void ZRDPrefProcedure::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Refills the boxes from the model each time the widget is shown, so text typed but not yet
    // stored is replaced.
    showRoutine();
}

// The order matters: captions first, as layoutControls measures them; then the layout, as
// ShowYearlyValues needs its scale; the figures last.
void ZRDPrefProcedure::showRoutine()
{
    const QString unitName = m_model.UnitCaption();
    const QString symbol = m_model.CurrencySymbol;
    // Passing the control's present text as the design makes an empty table entry leave the
    // caption as it is.
    auto caption = [&](int id, const QString &design) {
        const QString t = m_model.text(id);
        return t.isEmpty() ? design : t;
    };
    m_fraValues->setTitle(caption(1001, m_fraValues->title()));
    m_fraResult->setTitle(caption(1002, m_fraResult->title()));
    m_fraYrValues->setTitle(caption(1003, m_fraYrValues->title()));
    for (const LabelText &t : labelTexts) {
        QLabel *label = fieldLabel(t.id);
        const QString base = m_model.text(t.text);
        if (base.isEmpty())
            continue; // the design caption stays
        // Built from the table's text each time and not from the label, so repeated calls do not
        // pile up units. With the unit name Millions and the symbol $ the ending is " (Millions -
        // $)", and without a symbol " (Millions)".
        QString text = base;
        switch (t.id) {
        case idStartRevenue:
        case idPrefDivPaid:
            text += QStringLiteral(" (") + unitName + (symbol.isEmpty() ? QString() : QStringLiteral(" - ") + symbol)
                    + QLatin1Char(')');
            break;
        case idStartEPS:
        case idResultEPS:
            if (!symbol.isEmpty())
                text += QStringLiteral(" (") + symbol + QLatin1Char(')');
            break;
        case idRevenueGrowth: text += QLatin1Char(' '); break;
        case idNumShares: text += QStringLiteral(" (") + unitName + QLatin1Char(')'); break;
        default: break;
        }
        label->setText(text);
    }
    // Has to come after the labels are set, because each series takes its field's finished
    // caption, which ShowYearlyValues then shows above the yearly values.
    const std::pair<std::shared_ptr<colYearlyValues>, int> captions[] = {
        {m_model.TaxRateSeries, idTaxRate},
        {m_model.PTIRevSeries, idPTIRev},
        {m_model.RevenueSeries, idStartRevenue},
        {m_model.EPSSeries, idStartEPS},
        {m_model.NumSharesSeries, idNumShares},
    };
    for (const auto &[series, id] : captions) {
        if (series)
            series->Caption = fieldLabel(id)->text();
    }
    m_calculate->setText(caption(4001, m_calculate->text()));
    m_help->setText(caption(4006, m_help->text()));
    m_apply->setText(caption(4002, m_apply->text()));
    m_ok->setText(caption(4003, m_ok->text()));
    m_cancel->setText(caption(4004, m_cancel->text()));
    // ShowYearlyValues writes the same years again, but layoutControls measures these texts before
    // that, so they must already be in place. With a last fiscal year of 2024 the rows run from
    // 2024 down to 2015.
    if (m_model.HeldCompany) {
        const QString prefix = m_model.text(4000);
        for (int i = 0; i < 10; ++i)
            m_years[i]->setText(prefix + QLatin1Char(' ') + QString::number(m_model.HeldCompany->intLastFY - i));
    }
    layoutControls();
    ShowYearlyValues();
    DisplayValues();
}

void ZRDPrefProcedure::DisplayValues()
{
    // Marks the text changes that follow as made by code and not typed by the user.
    m_filling = true;
    for (const Row &row : m_rows) {
        row.box->clear();
        mdlKDFMisc::ShowFigureInEditBox(row.box, m_model.fieldText(row.id), font());
        // Remembers what the box holds after filling rather than the model's string, so a later
        // comparison is made with what the user saw.
        DataEntryWidgets::rememberShownText(row.box, row.box->text());
    }
    m_filling = false;
    // Comes last because it reads the result box just filled.
    EnableCommitButtons();
}

void ZRDPrefProcedure::EnableCommitButtons()
{
    // OK (and Apply) once the projected EPS field reads as a number other
    // than 0.
    const std::optional<double> shown = vb::toNumber(field(idResultEPS)->text());
    // The text on screen decides, not the model's value. An empty box or one that reads 0.00
    // leaves OK off, while a negative figure such as -1.25 turns it on.
    const bool enabled = shown && *shown != 0;
    m_ok->setEnabled(enabled);
    m_apply->setEnabled(enabled);
}

// Redraws the whole yearly panel from the model's shown series, or as disabled placeholder rows
// when there is none. It sets row positions, so m_scale must be up to date.
void ZRDPrefProcedure::ShowYearlyValues()
{
    const double tpp = 1440.0 / std::max(1, logicalDpiX());
    auto px = [&](double twips) { return int(std::lround(twips * m_scale / tpp)); };
    // Edition 0 has room for ten years; the others show the latest five.
    const bool main = m_model.ProgramPlatform == 0;
    const QString prefix = m_model.text(4000) + QLatin1Char(' ');
    const ZRDCompanyPtr company = m_model.HeldCompany;
    const std::shared_ptr<colYearlyValues> series = m_model.ShownSeries;
    if (!series) {
        m_yearlyCaption->clear();
        for (int i = 0; i < 10; ++i) {
            m_years[i]->setEnabled(false);
            if (company)
                m_years[i]->setText(prefix + QString::number(company->intLastFY - i));
            // Without a series each value shows the table's placeholder text. Colours, font and
            // tip are put back too, since the row may still carry those of a series shown before.
            m_values[i]->setText(m_model.text(4005) + QLatin1Char(' '));
            QPalette p = m_values[i]->palette();
            p.setColor(QPalette::Window, Qt::white);
            mdlDialogLook::SetEnabledColour(p, QPalette::WindowText, Qt::black);
            m_values[i]->setPalette(p);
            m_values[i]->setFont(font());
            m_values[i]->setToolTip(QString());
            m_values[i]->setEnabled(false);
            const bool visible = i < 5 || main;
            m_years[i]->setVisible(visible);
            m_values[i]->setVisible(visible);
        }
        return;
    }
    m_yearlyCaption->setText(series->Caption.trimmed());
    const int top0 = main ? 720 : 800;
    // Ten rows step by 285 + 80 = 365, so the last runs from 4005 to 4290 and fits the frame's
    // 4455. Five rows step by 285 + 240 = 525, and the last ends at 3185.
    const int gap = 80 * (main ? 1 : 3);
    for (int i = 0; i < 10; ++i) {
        const int top = top0 + i * (285 + gap);
        m_values[i]->setGeometry(px(1510), px(top), px(1215), px(285));
        m_years[i]->setGeometry(px(120), px(top + 30 + 45), px(1335), px(195));
        if (company)
            m_years[i]->setText(prefix + QString::number(company->intLastFY - i));
        m_values[i]->clear();
        QPalette p = m_values[i]->palette();
        // The first rows, counted from the latest year, are the ones that may be struck. With
        // StrikeOutYears at 5, rows 0 to 4 take the series' strike-out colours and the rest stay
        // black on white.
        const bool strikeable = i < series->StrikeOutYears();
        p.setColor(QPalette::Window, vb::colorFromLong(strikeable ? series->DefaultStrikeOutBackColor() : 0xFFFFFF));
        mdlDialogLook::SetEnabledColour(p, QPalette::WindowText, vb::colorFromLong(strikeable ? series->DefaultStrikeOutForeColor() : 0));
        m_values[i]->setPalette(p);
        // Rows past the end of the series are hidden and disabled, and the loop moves on before
        // showSeriesRow asks for an entry.
        if (i >= series->Count()) {
            m_values[i]->setFont(font());
            for (QLabel *l : {m_years[i], m_values[i]}) {
                l->hide();
                l->setEnabled(false);
            }
            continue;
        }
        m_years[i]->setEnabled(true);
        // Runs after the palette is set, because the entry's own text colour replaces the row's
        // default one.
        showSeriesRow(i);
        m_values[i]->setEnabled(true);
        const bool visible = i < 5 || main;
        m_years[i]->setVisible(visible);
        m_values[i]->setVisible(visible);
    }
}

// Redraws the figure, strike-out and text colour of a single row and leaves its background and
// position as ShowYearlyValues set them. Without a series or an entry the row stays unchanged.
void ZRDPrefProcedure::showSeriesRow(int row)
{
    const std::shared_ptr<colYearlyValues> series = m_model.ShownSeries;
    // Entries are looked up by the row number as text, so the latest year is "0".
    const colYearlyValues::Entry entry = series ? series->Item(QString::number(row)) : nullptr;
    if (!entry)
        return;
    QLabel *value = m_values[row];
    // Starts from the widget's own font each time, so a year taken back loses its line.
    QFont f = font();
    f.setStrikeOut(entry->Strikeout());
    mdlKDFMisc::ShowFigureInLabel(value, entry->DisplayFormattedAmount(), f);
    QPalette p = value->palette();
    mdlDialogLook::SetEnabledColour(p, QPalette::WindowText, vb::colorFromLong(entry->ForeColor()));
    value->setPalette(p);
}

QLineEdit *ZRDPrefProcedure::field(int id) const
{
    for (const Row &row : m_rows) {
        if (row.id == id)
            return row.box;
    }
    return nullptr;
}

// Null for an id without a row. showRoutine uses the result unchecked, so every id in labelTexts
// needs a row in m_rows.
QLabel *ZRDPrefProcedure::fieldLabel(int id) const
{
    for (const Row &row : m_rows) {
        if (row.id == id)
            return row.label;
    }
    return nullptr;
}

// Null for the two result fields as well as for an unknown id.
QPushButton *ZRDPrefProcedure::resetButton(int id) const
{
    for (const Row &row : m_rows) {
        if (row.id == id)
            return row.reset;
    }
    return nullptr;
}

// Takes a plain QObject so that the object an event filter is given can be passed without a cast.
// Labels and reset buttons give idNone.
int ZRDPrefProcedure::idOfBox(const QObject *box) const
{
    for (const Row &row : m_rows) {
        if (row.box == box)
            return row.id;
    }
    return idNone;
}

void ZRDPrefProcedure::showMessage(const QString &text)
{
    // With an empty function the message is dropped without a sign.
    if (m_messageBox)
        m_messageBox(text, m_model.Caption);
}
