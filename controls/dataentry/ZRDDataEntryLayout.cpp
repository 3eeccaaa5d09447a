// The widgets of the data-entry control: five pages under a tab strip, the
// buttons below them and the tip box. Positions follow the control's
// design in twips (15 twips to a pixel at 96 dpi).

#include "ZRDDataEntryImpl.h"
#include "ButtonFocus.h"
#include "OneLineBox.h"

#include "DataEntryRules.h"
#include "DropList.h"
#include "mdlDataEntry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace {

// Builds the control's widgets and enters them in the tables that the rest of the control works
// from. build() makes the frame, then calls the five page builders, which go mostly through
// label(), unitLabel(), lineEdit() and combo(). Those helpers place a widget and also record it,
// in captions, lblLabel, lblUnit or fields. Registered widgets get the control as event filter,
// and fields tells what each of them is. Creation order doubles as Tab order except where
// setTabOrder changes it, so moving a line here can change how Tab runs. Quarter rows have their
// own add and remove methods, which keep several parallel vectors in step.
constexpr int CellHeight = 19; // 285 twips
// Yearly columns stand 60 pixels apart, so a cell of 49 leaves a gap of 11, just enough for the
// currency symbol before the second column.
constexpr int CellWidth = 49;  // 735 twips

} // namespace

// Makes a caption that can be found again by its number in lblLabel. Numbers have to be unique
// across all pages: a second label with the same number would replace the first in the map, though
// both would stay on screen.
QLabel *ZRDDataEntry::Impl::label(QWidget *parent, int index, int textId, const QString &caption, QRect rect)
{
    auto *l = new QLabel(caption, parent);
    l->setGeometry(rect);
    l->setObjectName(QStringLiteral("lblLabel%1").arg(index));
    // A negative index keeps the label out of the map.
    if (index >= 0)
        lblLabel.insert(index, l);
    // A text id of 0 means that the caption has no entry in the string table. Such a label keeps
    // the text given here, as the colour swatches do with their empty text.
    if (textId > 0)
        captions.append({l, textId, caption});
    return l;
}

// Like label(), for captions that belong to lblUnit. They wrap by default because the grid
// headings are narrow; a caption with just one line of height has to switch that off again.
QLabel *ZRDDataEntry::Impl::unitLabel(QWidget *parent, int index, int textId, const QString &caption, QRect rect)
{
    auto *l = new QLabel(caption, parent);
    l->setGeometry(rect);
    l->setWordWrap(true);
    l->setObjectName(QStringLiteral("lblUnit%1").arg(index));
    // Indexes do not arrive in order: the company page makes 0, then 10, then 1 to 3. Making 10
    // grows the vector to 11 entries and leaves 1 to 9 null until their turn. Numbers 4 to 9 come
    // from the later pages, so the vector has no gaps only once build() has run.
    if (lblUnit.size() <= index)
        lblUnit.resize(index + 1);
    lblUnit[index] = l;
    if (textId > 0)
        captions.append({l, textId, caption});
    return l;
}

// Symbols are numbered by the order of the calls, with no index passed in. The company page makes
// seven, 0 to 6, and putting a new one between them would renumber those after it.
QLabel *ZRDDataEntry::Impl::currencyLabel(QWidget *parent, QRect rect)
{
    auto *l = new QLabel(QStringLiteral("$"), parent);
    l->setGeometry(rect);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setObjectName(QStringLiteral("lblCurrency%1").arg(lblCurrency.size()));
    lblCurrency.append(l);
    return l;
}

// Enters a widget in fields and lets the control see its events first. What the widget is travels
// in the Field: the kind, the data id and, for a grid cell, its row and column. Registering the
// same widget again replaces its entry.
void ZRDDataEntry::Impl::registerField(QWidget *w, Kind kind, int id, int row, int column)
{
    Field f;
    f.kind = kind;
    f.id = id;
    f.row = row;
    f.column = column;
    fields.insert(w, f);
    // Named as the field table names it (a grid cell with its row), so
    // that a field can be told by its name.
    if (const zrdde::DataEntryFieldInfo *info = zrdde::DataEntryField(id);
        info && *info->control && w->objectName().isEmpty()) {
        const QString name = QString::fromLatin1(info->control);
        // Examples: a plain field takes the table's name as it stands, while the cell in row 3
        // gets that name followed by 3. A widget named beforehand, such as a combo box, keeps its
        // own name.
        w->setObjectName(row >= 0 ? name + QString::number(row) : name);
    }
    w->installEventFilter(q);
    // An editable combo box holds a line edit that receives events of its own. Both objects are
    // watched and both lead to the same Field, so it does not matter which one an event names. The
    // box must be editable before it is registered, since lineEdit() is null until then.
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (combo->lineEdit()) {
            combo->lineEdit()->installEventFilter(q);
            fields.insert(combo->lineEdit(), f);
        }
    }
}

// Makes a single-line field and registers it. A maxLength of 0 leaves Qt's own limit in place.
QLineEdit *ZRDDataEntry::Impl::lineEdit(QWidget *parent, Kind kind, int id, QRect rect, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setGeometry(rect);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setContextMenuPolicy(Qt::NoContextMenu); // the field menu replaces the edit's own
    OneLineBox::keepOnOneLine(e);
    registerField(e, kind, id);
    return e;
}

QComboBox *ZRDDataEntry::Impl::combo(QWidget *parent, const QString &name, int id, QRect rect)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    // Has to come before registerField(), which looks for the inner line edit.
    c->setEditable(true);
    // Pressing Enter on typed text must not add that text to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    DropList::keepTyping(c);
    OneLineBox::keepOnOneLine(c);
    c->setGeometry(rect);
    registerField(c, Kind::Combo, id);
    return c;
}

// Runs once, before anything else touches the widgets, since the pointers in Impl are null until
// then. The frame comes first, then the pages, then the buttons.
void ZRDDataEntry::Impl::build()
{
    q->setAutoFillBackground(true);
    QFont f = q->font();
    // Set before the children exist; they inherit it, and each page takes it over when it joins
    // the control.
    f.setPointSizeF(8.25);
    q->setFont(f);

    tbsDataEntry = new QTabBar(q);
    tbsDataEntry->setObjectName(QStringLiteral("tbsDataEntry"));
    tbsDataEntry->setDrawBase(false);
    tbsDataEntry->setExpanding(false);
    const char *tabCaptions[] = {"&Company Data", "&Yearly Data", "&Quarterly Data", "Company &Other", "O&ptions"};
    for (const char *c : tabCaptions)
        tbsDataEntry->addTab(QString::fromLatin1(c));
    tbsDataEntry->setGeometry(0, 0, px(8070), px(360));
    tbsDataEntry->installEventFilter(q);

    pages = new QStackedWidget(q);
    pages->setGeometry(px(60), px(360), px(7950), px(4980));
    // Each page joins the window when it is first shown (showPage): the
    // window then styles, lays out and paints one page on opening, not
    // five. Its fields exist from the start, so loading the company and
    // writing it back never depend on which pages were seen.
    for (int t = 1; t <= 5; ++t) {
        page[t] = new QWidget;
        page[t]->setObjectName(QStringLiteral("fraDE%1").arg(9 + t));
    }
    buildCompanyPage(page[toCompany]);
    buildYearlyPage(page[toYearly]);
    buildQuarterlyPage(page[toQuarterly]);
    buildOtherPage(page[toOther]);
    buildOptionsPage(page[toOptions]);

    // The button row starts at 360 pixels. Buttons are 24 high and begin 2 higher, at 358, just
    // below the pages, which end at 24 + 332 = 356.
    const int y = px(5400);
    cmdAddYear = new QPushButton(QStringLiteral("&Add New Year"), q);
    cmdAddYear->setGeometry(px(60), y - 2, px(1500), 24);
    // The design caption is read back from the button, so it is written in one place only. The
    // other buttons do the same.
    captions.append({cmdAddYear, 563, cmdAddYear->text()});
    cmdRemoveYear = new QPushButton(QStringLiteral("&Remove Year"), q);
    cmdRemoveYear->setGeometry(px(1620), y - 2, px(1500), 24);
    captions.append({cmdRemoveYear, 564, cmdRemoveYear->text()});
    cmdAddYear->hide();
    cmdRemoveYear->hide();

    chkLockInfo = new QCheckBox(QStringLiteral("Lock Data"), q);
    chkLockInfo->setObjectName(QStringLiteral("chkLockInfo"));
    chkLockInfo->setGeometry(px(3600), y, px(1300), px(255) + 4);
    captions.append({chkLockInfo, 562, chkLockInfo->text()});
    // Entered by hand instead of through registerField(), with no grid position. As kind Free,
    // leaving the box writes nothing.
    fields.insert(chkLockInfo, Field{Kind::Free, doLockInfo, -1, -1});
    chkLockInfo->installEventFilter(q);

    cmdHelp = new QPushButton(QStringLiteral("&Help"), q);
    cmdHelp->setGeometry(px(5000), y - 2, px(960), 24);
    captions.append({cmdHelp, 576, cmdHelp->text()});
    cmdOK = new QPushButton(QStringLiteral("O&K"), q);
    cmdOK->setGeometry(px(6000), y - 2, px(960), 24);
    captions.append({cmdOK, 574, cmdOK->text()});
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), q);
    cmdCancel->setGeometry(px(7020), y - 2, px(960), 24);
    captions.append({cmdCancel, 575, cmdCancel->text()});
    // Cancel has no entry in fields, yet its keys must be seen: Tab pressed here goes round to the
    // first of the page's fields (TabFocus::FirstInOrder).
    cmdCancel->installEventFilter(q);
    cmdAddYear->setObjectName(QStringLiteral("cmdAddYear"));
    cmdRemoveYear->setObjectName(QStringLiteral("cmdRemoveYear"));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // In a QDialog an auto-default button is pressed by Enter, so Enter in a field could otherwise
    // set off one of these.
    for (QPushButton *b : {cmdAddYear, cmdRemoveYear, cmdHelp, cmdOK, cmdCancel})
        b->setAutoDefault(false);

    // Made after the other children of the control, so it is stacked above them and can lie over a
    // page.
    tip = new zrdde::FieldTipBox(q);
    tip->hide();
}

// Two columns of ten rows each. A field with a currency symbol splits the width of a date field:
// 12 pixels for the symbol, a gap of 2 and 81 for the edit, 95 in all, so the right edges line up.
void ZRDDataEntry::Impl::buildCompanyPage(QWidget *p)
{
    const int labelW = 98;
    // The right column's fields sit at the page's right edge, so that its
    // captions have room for the longest unit word ("Preferred Shares
    // (Thousands)").
    const int x1 = 102, x2 = 431;
    // Rows are 24 pixels apart: row 0 starts at 6 and row 9 at 6 + 9 * 24 = 222.
    auto row = [](int i) { return 6 + i * 24; };

    label(p, 0, 500, QStringLiteral("Name"), QRect(4, row(0), labelW, CellHeight));
    txtName = lineEdit(p, Kind::Text, doName, QRect(x1, row(0), 150, CellHeight));
    label(p, 1, 501, QStringLiteral("Symbol"), QRect(4, row(1), labelW, CellHeight));
    txtSymbol = lineEdit(p, Kind::Caps, doSymbol, QRect(x1, row(1), 70, CellHeight), DataEntryRules::SymbolLength);
    label(p, 2, 502, QStringLiteral("Exchange"), QRect(4, row(2), labelW, CellHeight));
    cmbExchange = combo(p, QStringLiteral("cmbExchange"), doExchange, QRect(x1, row(2), 150, 21));
    label(p, 3, 503, QStringLiteral("Industry"), QRect(4, row(3), labelW, CellHeight));
    cmbIndustry = combo(p, QStringLiteral("cmbIndustry"), doIndustry, QRect(x1, row(3), 150, 21));
    label(p, 5, 505, QStringLiteral("Source"), QRect(4, row(4), labelW, CellHeight));
    cmbSource = combo(p, QStringLiteral("cmbSource"), doSource, QRect(x1, row(4), 150, 21));
    label(p, 7, 506, QStringLiteral("Last Update"), QRect(4, row(5), labelW, CellHeight));
    txtLastUpdate = lineEdit(p, Kind::Date, doLastStudied, QRect(x1, row(5), 95, CellHeight));
    label(p, 33, 163, QStringLiteral("Date of Source"), QRect(4, row(6), labelW, CellHeight));
    txtDateOfSource = lineEdit(p, Kind::Date, doDateOfSource, QRect(x1, row(6), 95, CellHeight));
    label(p, 8, 508, QStringLiteral("Current Price"), QRect(4, row(7), labelW, CellHeight));
    currencyLabel(p, QRect(x1, row(7), 12, CellHeight));
    txtCurrentPrice = lineEdit(p, Kind::Unsigned, doCurrentPrice, QRect(x1 + 14, row(7), 81, CellHeight));
    label(p, 9, 509, QStringLiteral("52 Week High"), QRect(4, row(8), labelW, CellHeight));
    currencyLabel(p, QRect(x1, row(8), 12, CellHeight));
    txt52WHigh = lineEdit(p, Kind::Unsigned, do52WHigh, QRect(x1 + 14, row(8), 81, CellHeight));
    label(p, 10, 510, QStringLiteral("52 Week Low"), QRect(4, row(9), labelW, CellHeight));
    currencyLabel(p, QRect(x1, row(9), 12, CellHeight));
    txt52WLow = lineEdit(p, Kind::Unsigned, do52WLow, QRect(x1 + 14, row(9), 81, CellHeight));

    const int l2 = 258;
    // 431 - 2 - 258 = 171 pixels, which ends 2 before the symbol at 431.
    const int captionW = x2 - 2 - l2;          // beside a currency symbol
    // 431 + 12 - 258 = 185 pixels, which ends at 443, 2 before the edit at 445. Use it only in
    // rows that have no symbol, or the caption would run under it.
    const int wideCaptionW = x2 + 12 - l2;     // without one
    label(p, 14, 108, QStringLiteral("Price Update Date"), QRect(l2, row(0), captionW, CellHeight));
    txtPriceUpdate = lineEdit(p, Kind::Date, doPriceUpdatedDate, QRect(x2, row(0), 95, CellHeight));
    label(p, 12, 513, QStringLiteral("ACE EPS Projection"), QRect(l2, row(1), captionW, CellHeight));
    currencyLabel(p, QRect(x2, row(1), 12, CellHeight));
    txtEPSProj = lineEdit(p, Kind::Signed, doACEEPSProj, QRect(x2 + 14, row(1), 81, CellHeight));
    label(p, 54, 546, QStringLiteral("Common Dividends"), QRect(l2, row(2), captionW, CellHeight));
    currencyLabel(p, QRect(x2, row(2), 12, CellHeight));
    txtCommDiv = lineEdit(p, Kind::Unsigned, doCommDiv, QRect(x2 + 14, row(2), 81, CellHeight));
    unitLabel(p, 0, 514, QStringLiteral("Total Debt"), QRect(l2, row(3), captionW, CellHeight));
    currencyLabel(p, QRect(x2, row(3), 12, CellHeight)); // symbol 3
    txtTotalDebt = lineEdit(p, Kind::Signed, doTotalDebt, QRect(x2 + 14, row(3), 81, CellHeight));
    unitLabel(p, 10, 577, QStringLiteral("Total Capital"), QRect(l2, row(4), captionW, CellHeight));
    currencyLabel(p, QRect(x2, row(4), 12, CellHeight)); // symbol 6 in the design
    txtTotalCap = lineEdit(p, Kind::Unsigned, doTotalCap, QRect(x2 + 14, row(4), 81, CellHeight));
    label(p, 18, 515, QStringLiteral("Insider Holding (%)"), QRect(l2, row(5), captionW, CellHeight));
    txtInsiderHolding = lineEdit(p, Kind::Signed, doInsiderHolding, QRect(x2 + 14, row(5), 81, CellHeight));
    label(p, 11, 516, QStringLiteral("Institutional"), QRect(l2, row(6), captionW, CellHeight));
    txtInstitutional = lineEdit(p, Kind::Signed, doInstitutional, QRect(x2 + 14, row(6), 81, CellHeight));
    unitLabel(p, 1, 517, QStringLiteral("Preferred Shares"), QRect(l2, row(7), wideCaptionW, CellHeight));
    txtPreferredShares = lineEdit(p, Kind::Signed, doPrefShares, QRect(x2 + 14, row(7), 81, CellHeight));
    unitLabel(p, 2, 518, QStringLiteral("Common Shares"), QRect(l2, row(8), wideCaptionW, CellHeight));
    txtCommonShares = lineEdit(p, Kind::Signed, doCommShares, QRect(x2 + 14, row(8), 81, CellHeight));
    unitLabel(p, 3, 519, QStringLiteral("Diluted Shares"), QRect(l2, row(9), wideCaptionW, CellHeight));
    txtDilutedShares = lineEdit(p, Kind::Signed, doDilutedShares, QRect(x2 + 14, row(9), 81, CellHeight));
    // These captions have a single row of 19 pixels, so a wrapped second line would be cut off.
    // The indexes are the five unit captions made above; other entries of lblUnit are still null
    // here.
    for (int i : {0, 10, 1, 2, 3})
        lblUnit[i]->setWordWrap(false);

    // Made and registered like any other field, so txtPreparer is not null after build(). The
    // explicit hide() matters: without it the field would appear together with its page.
    txtPreparer = lineEdit(p, Kind::Text, doUpdatedBy, QRect(0, 0, 10, 10));
    txtPreparer->hide();
    label(p, 13, 507, QStringLiteral("Updated by"), QRect(0, 0, 10, 10))->hide();
}

// The grid is a wide widget inside a narrower viewport, which clips it; scrolling moves the grid
// to the left under the viewport. Whatever must stay in sight meanwhile, the years and the newest
// year's field, is a child of the page instead.
void ZRDDataEntry::Impl::buildYearlyPage(QWidget *p)
{
    fraYearViewport = new QWidget(p);
    fraYearViewport->setObjectName(QStringLiteral("fraDE1"));
    fraYearViewport->setGeometry(px(660), px(195), px(7215), 50 + 10 * DataEntryRules::RowStep + 2);
    fraYearGrid = new QWidget(fraYearViewport);
    fraYearGrid->setObjectName(QStringLiteral("fraDE2"));
    // 545 pixels wide in a viewport of 481. The first eight columns fit, the eighth ending at 479,
    // while the ninth starts at 490 and needs scrolling.
    fraYearGrid->setGeometry(0, 0, px(8175), fraYearViewport->height());

    label(p, 28, 520, QStringLiteral("Year"), QRect(2, fraYearViewport->y() + 30, 40, 17))
        ->setAlignment(Qt::AlignCenter);

    const int gridTop = 50;
    struct Col
    {
        QVector<QLineEdit *> *cells;
        int id;
        Kind kind;
    };
    // Heading captions first.
    auto heading = [&](int column, QLabel *l) {
        l->setParent(fraYearGrid);
        l->setGeometry(10 + column * 60 - 5, 4, 59, 44);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        l->setWordWrap(true);
    };
    heading(0, unitLabel(fraYearGrid, 6, 521, QStringLiteral("Revenue"), QRect()));
    // Made without label(), so it is neither in lblLabel nor in captions. This column and the one
    // under lblYOption2 have two possible meanings, chosen on the options page.
    lblYOption = new QLabel(QStringLiteral("Pre-Tax Income"), fraYearGrid);
    lblYOption->setObjectName(QStringLiteral("lblYOption"));
    heading(1, lblYOption);
    heading(2, unitLabel(fraYearGrid, 5, 522, QStringLiteral("Net Inc."), QRect()));
    lblYOption2 = new QLabel(QStringLiteral("Common Equity"), fraYearGrid);
    lblYOption2->setObjectName(QStringLiteral("lblYOption2"));
    heading(3, lblYOption2);
    heading(4, label(fraYearGrid, 29, 523, QStringLiteral("Basic EPS"), QRect()));
    heading(5, label(fraYearGrid, 30, 524, QStringLiteral("Dividends Declared"), QRect()));
    // Spans the High and Low columns: 109 pixels from 370 reach 479, the right edge of the Low
    // cells.
    QLabel *market = label(fraYearGrid, 32, 525, QStringLiteral("Market Price"), QRect(10 + 6 * 60, 4, 109, 17));
    market->setAlignment(Qt::AlignCenter);
    label(fraYearGrid, 26, 526, QStringLiteral("High"), QRect(10 + 6 * 60, 30, CellWidth, 17))
        ->setAlignment(Qt::AlignCenter);
    label(fraYearGrid, 31, 527, QStringLiteral("Low"), QRect(10 + 7 * 60, 30, CellWidth, 17))
        ->setAlignment(Qt::AlignCenter);
    // With text id 0 this heading stays out of captions.
    heading(8, unitLabel(fraYearGrid, 4, 0, QStringLiteral("Shares Outstanding"), QRect()));
    lblYOptionVal = new QLabel(QStringLiteral("$"), fraYearGrid);
    // Column 0 ends at 59 and column 1 starts at 70, so the symbol fills 59 to 69, beside the
    // first row only.
    lblYOptionVal->setGeometry(10 + 60 - 11, gridTop, 10, CellHeight);

    // The order must match the heading numbers above, because the position in this table sets a
    // cell's place on screen, its index in yearColumns and its Field::column.
    const Col cols[] = {
        {&txtSales, doYRevenue, Kind::YearCell},   {&txtYOption, doYPTI, Kind::YearCell},
        {&txtYNetInc, doYNetInc, Kind::YearCell},  {&txtYOption2, doYCommEq, Kind::YearCell},
        {&txtYEPS, doYEPS, Kind::YearCell},        {&txtDiv, doYDividend, Kind::YearCell},
        {&txtHigh, doYHigh, Kind::YearCell},       {&txtLow, doYLow, Kind::YearCell},
        {&txtCSO, doYCSO, Kind::YearCell},
    };
    // The grid's first row in page coordinates, 13 + 50 = 63. Year labels and the year field are
    // placed from it to stand level with cells that belong to another parent.
    const int rowsTop = fraYearViewport->y() + gridTop;
    // Stands at row 9, where the nine year labels leave off, and takes at most four characters.
    // Being made before the cells, it would come ahead of the whole grid in Tab order if
    // setTabOrder below did not move it.
    txtLastFY = lineEdit(p, Kind::LastFY, doLastFY, QRect(3, rowsTop + 9 * DataEntryRules::RowStep, 39, CellHeight), 4);
    txtLastFY->setAlignment(Qt::AlignCenter);
    for (int c = 0; c < 9; ++c)
        yearColumns.append(cols[c].cells);
    // Rows form the outer loop because creation order is Tab order; with the loops swapped, Tab
    // would run down the columns. Each column's vector still fills from the top, so a cell's index
    // in it equals its Field::row.
    for (int r = 0; r < DataEntryRules::YearRows; ++r) {
        for (int c = 0; c < 9; ++c) {
            auto *e = new QLineEdit(fraYearGrid);
            e->setGeometry(10 + c * 60, gridTop + r * DataEntryRules::RowStep, CellWidth, CellHeight);
            e->setAlignment(Qt::AlignRight);
            e->setContextMenuPolicy(Qt::NoContextMenu);
            OneLineBox::keepOnOneLine(e);
            registerField(e, cols[c].kind, cols[c].id, r, c);
            cols[c].cells->append(e);
        }
    }
    // Tab reads the grid as it stands: row after row from the top, each
    // along its columns; the newest year's row starts with its year field,
    // where the others show their year.
    QWidget::setTabOrder(txtCSO[DataEntryRules::YearRows - 2], txtLastFY);

    for (int k = 0; k < 9; ++k) {
        auto *l = new QLabel(fraYearViewport->parentWidget());
        l->setGeometry(3, rowsTop + k * DataEntryRules::RowStep, 39, CellHeight);
        l->setAlignment(Qt::AlignCenter);
        l->setObjectName(QStringLiteral("lblYear%1").arg(k));
        l->installEventFilter(q);
        // Labels take no input, but with an entry and the event filter the control can tell which
        // year row the mouse is on.
        fields.insert(l, Field{Kind::Free, doYearLabel, k, -1});
        lblYear.append(l);
    }

    hscrYearly = new QScrollBar(Qt::Horizontal, p);
    hscrYearly->setGeometry(px(810), fraYearViewport->y() + fraYearViewport->height() + 2, px(7055), 16);
    // The range is 545 - 481 = 64. At 64 the grid stands at -64 and its right edge meets that of
    // the viewport. Single steps go 0, 30, 60, 64, and a page step reaches the end at once.
    hscrYearly->setRange(0, fraYearGrid->width() - fraYearViewport->width());
    hscrYearly->setSingleStep(30);
    hscrYearly->setPageStep(fraYearViewport->width());
    QObject::connect(hscrYearly, &QScrollBar::valueChanged, q, [this](int v) {
        // The tip goes first, since the field it belongs to is about to move away from under it.
        hideTip();
        fraYearGrid->move(-v, 0);
    });

    const int bottom = hscrYearly->y() + 22;
    label(p, 19, 528, QStringLiteral("Date of Last FY"), QRect(4, bottom, 96, CellHeight));
    txtDateofLastFY = lineEdit(p, Kind::FYDate, doLastFYDate, QRect(100, bottom, 84, CellHeight));
    txtDateofLastFY->setAlignment(Qt::AlignCenter);
    label(p, 4, 578, QStringLiteral("Last 4Q EPS"), QRect(196, bottom, 70, CellHeight));
    txtLast4QEPS = lineEdit(p, Kind::Signed, doLast4QEPS, QRect(268, bottom, 60, CellHeight));
    // The legend's colour sample, reachable as lblLabel[16]. It has no text and shows its
    // palette's background, which a label paints only with autoFillBackground on.
    QLabel *legendBox = label(p, 16, 0, QString(), QRect(346, bottom + 3, 12, 12));
    legendBox->setAutoFillBackground(true);
    legendBox->setFrameShape(QFrame::Box);
    QLabel *legend = label(p, 15, 570, QStringLiteral("Required Yearly Data"), QRect(362, bottom - 2, 166, 32));
    legend->setWordWrap(true);
    legend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Quarter rows sit in a widget of their own inside a viewport, so that more rows can exist than
// fit. Just the first row is made here; addQuarterRow() makes further ones.
void ZRDDataEntry::Impl::buildQuarterlyPage(QWidget *p)
{
    label(p, 6, 530, QStringLiteral("Quarter"), QRect(12, 30, 184, 17))->setAlignment(Qt::AlignCenter);
    // Takes the left edge of the cells below: 62 pixels from x - 6 are centred over a cell of 50.
    // The four positions must match those in addQuarterRow().
    auto heading = [&](QLabel *l, int x) {
        l->setGeometry(x - 6, 4, 62, 44);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        l->setWordWrap(true);
    };
    heading(unitLabel(p, 7, 521, QStringLiteral("Revenue"), QRect()), px(3340));
    heading(label(p, 22, 531, QStringLiteral("Earnings Per Share"), QRect()), px(4420));
    lblQOption = new QLabel(QStringLiteral("Pre-Tax Income"), p);
    lblQOption->setObjectName(QStringLiteral("lblQOption"));
    heading(lblQOption, px(5500));
    heading(unitLabel(p, 8, 532, QStringLiteral("Net Income"), QRect()), px(6580));

    fraQuarterViewport = new QWidget(p);
    fraQuarterViewport->setObjectName(QStringLiteral("fraDE4"));
    fraQuarterViewport->setGeometry(0, px(765), px(7935), DataEntryRules::FittingQuarterRows * DataEntryRules::RowStep + 6);
    fraQuarterRows = new QWidget(fraQuarterViewport);
    fraQuarterRows->setObjectName(QStringLiteral("fraDE3"));
    fraQuarterRows->setGeometry(0, 0, px(7400), DataEntryRules::RowStep);
    addQuarterRow(0); // the rows come before the latest-quarter field in tab order
    for (int i = 0; i < 3; ++i) {
        // Children of the viewport and not of the rows, so they keep their place at the top
        // visible line however the rows are moved.
        auto *l = new QLabel(QStringLiteral("$"), fraQuarterViewport);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblQValue.append(l);
    }
    // Entries 0, 1 and 2 stand before revenue, earnings per share and net income. The pre-tax
    // column's symbol is held apart, in lblQOptionVal. Each ends one pixel before its cell: 223 -
    // 12 + 11 = 222.
    lblQValue[0]->setGeometry(px(3340) - 12, 3, 11, CellHeight);
    lblQValue[1]->setGeometry(px(4420) - 12, 3, 11, CellHeight);
    lblQValue[2]->setGeometry(px(6580) - 12, 3, 11, CellHeight);
    lblQOptionVal = new QLabel(QStringLiteral("$"), fraQuarterViewport);
    lblQOptionVal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblQOptionVal->setGeometry(px(5500) - 12, 3, 11, CellHeight);

    vscrQuarterly = new QScrollBar(Qt::Vertical, fraQuarterViewport);
    vscrQuarterly->setGeometry(px(7500), 2, 17, fraQuarterViewport->height() - 4);
    vscrQuarterly->hide();
    QObject::connect(vscrQuarterly, &QScrollBar::valueChanged, q, [this](int v) { quarterScrolled(v); });

    const int bottom = fraQuarterViewport->y() + fraQuarterViewport->height() + 8;
    label(p, 25, 529, QStringLiteral("Date of Last Quarter"), QRect(4, bottom, 126, CellHeight));
    txtLastQDate = lineEdit(p, Kind::LastQDate, doLastQDate, QRect(px(1980), bottom, 80, CellHeight));
    txtLastQDate->setAlignment(Qt::AlignCenter);
    spnUp = new QToolButton(p);
    spnUp->setObjectName(QStringLiteral("spnQuarterUp"));
    spnUp->setArrowType(Qt::UpArrow);
    spnUp->setGeometry(px(1980) + 81, bottom, 16, CellHeight / 2);
    spnDown = new QToolButton(p);
    spnDown->setObjectName(QStringLiteral("spnQuarterDown"));
    spnDown->setArrowType(Qt::DownArrow);
    // The two arrows share the height of the date field: 19 / 2 gives 9 for the upper one, and the
    // lower takes the remaining 10, so no gap is left between them.
    spnDown->setGeometry(px(1980) + 81, bottom + CellHeight / 2, 16, CellHeight - CellHeight / 2);
    for (QToolButton *b : {spnUp, spnDown})
        b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(spnUp, &QToolButton::clicked, q, [this] { spinQuarter(1); });
    QObject::connect(spnDown, &QToolButton::clicked, q, [this] { spinQuarter(-1); });
    cmdAddQuarter = new QPushButton(QStringLiteral("&Add New Quarter"), p);
    cmdAddQuarter->setObjectName(QStringLiteral("cmdAddQuarter"));
    cmdAddQuarter->setAutoDefault(false);
    cmdAddQuarter->setGeometry(px(5490), bottom, px(1845), 24);
    captions.append({cmdAddQuarter, 579, cmdAddQuarter->text()});
    QObject::connect(cmdAddQuarter, &QPushButton::clicked, q, [this] { addQuarterClicked(); });

    // Text id 528 also serves label 19 on the yearly page. That works because captions has one
    // entry for each widget, not for each id.
    label(p, 66, 528, QStringLiteral("Date of Last FY"), QRect(4, bottom + 24, 126, CellHeight));
    lblDatOfLastFY = new QLabel(p);
    lblDatOfLastFY->setObjectName(QStringLiteral("lblDatOfLastFY"));
    lblDatOfLastFY->setGeometry(px(1980), bottom + 24, 100, CellHeight);
    lblDatOfLastFY->setAlignment(Qt::AlignCenter);
}

// Appends one row: its label, its four cells and its place in rowDates. r must be the present
// number of rows, since the widgets are appended to their vectors while r goes into their names,
// positions and Field::row.
void ZRDDataEntry::Impl::addQuarterRow(int r)
{
    auto *l = new QLabel(fraQuarterRows);
    l->setGeometry(px(180), 5 + r * DataEntryRules::RowStep, px(2760), 17);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setObjectName(QStringLiteral("lblQLabel%1").arg(r));
    l->installEventFilter(q);
    fields.insert(l, Field{Kind::Free, doQuarterLabel, r, -1});
    // Qt does not show a child added to a parent that is already visible, so rows added later need
    // this, as do their cells below.
    l->show();
    lblQLabel.append(l);
    // Three parallel tables: entry c of each gives the vector, the data id and the left edge of
    // column c.
    QVector<QLineEdit *> *cols[] = {&txtRevenue, &txtEPS, &txtQOption, &txtNetInc};
    const int ids[] = {doQRevenue, doQEPS, doQPTI, doQNetInc};
    const int xs[] = {px(3340), px(4420), px(5500), px(6580)};
    for (int c = 0; c < 4; ++c) {
        auto *e = new QLineEdit(fraQuarterRows);
        e->setGeometry(xs[c], 3 + r * DataEntryRules::RowStep, 50, CellHeight);
        e->setAlignment(Qt::AlignRight);
        e->setContextMenuPolicy(Qt::NoContextMenu); // white with blue text from the control's palette
        OneLineBox::keepOnOneLine(e);
        registerField(e, Kind::QuarterCell, ids[c], r, c);
        cols[c]->append(e);
        e->show();
    }
    // Tab order: a new row follows the previous one.
    if (r > 0)
        QWidget::setTabOrder(txtNetInc[r - 1], txtRevenue[r]);
    // Only the first cell was moved above, so the other three have to be drawn after it one by
    // one; otherwise Tab would go from revenue straight on to what follows the rows.
    for (int c = 1; c < 4; ++c)
        QWidget::setTabOrder((*cols[c - 1])[r], (*cols[c])[r]);
    // The new row starts with an invalid date until one is assigned.
    rowDates.resize(lblQLabel.size());
}

// Deletes the widgets of a row and closes the gap in the vectors. Rows after r are not renumbered,
// so their names, positions and Field::row agree with the vectors only if r is the last row. With
// six rows, removing row 5 leaves 0 to 4 consistent.
void ZRDDataEntry::Impl::removeQuarterRow(int r)
{
    // Entries are keyed by address, so they go before the widget does: an event raised during its
    // destruction finds no Field, and a later widget at the same address inherits nothing.
    fields.remove(lblQLabel[r]);
    delete lblQLabel[r];
    for (QVector<QLineEdit *> *col : {&txtRevenue, &txtEPS, &txtQOption, &txtNetInc}) {
        fields.remove((*col)[r]);
        dateChanged.remove((*col)[r]);
        delete (*col)[r];
    }
    lblQLabel.removeAt(r);
    txtRevenue.removeAt(r);
    txtEPS.removeAt(r);
    txtQOption.removeAt(r);
    txtNetInc.removeAt(r);
    // Drops the date at the end, whatever r is, which is the removed row's date when the last row
    // goes.
    rowDates.resize(lblQLabel.size());
}

// Fits the height of the rows' widget to the number of rows and keeps its width. With no rows it
// still has the height of one. The 4 extra pixels allow for the cells starting 3 below the top of
// their row.
void ZRDDataEntry::Impl::layoutQuarterRows()
{
    fraQuarterRows->resize(fraQuarterRows->width(), qMax(1, lblQLabel.size()) * DataEntryRules::RowStep + 4);
}

void ZRDDataEntry::Impl::buildOtherPage(QWidget *p)
{
    auto row = [](int i) { return 6 + i * 24; };
    struct Def
    {
        QLineEdit **edit;
        int labelIndex;
        int textId;
        const char *caption;
        int id;
    };
    // Each entry holds the address of a member pointer, through which the loop stores the new
    // field. The second address line has index -1 and so gets no caption.
    const Def defs[] = {
        {&txtAddress1, 42, 533, "Address", doAddress1},
        {&txtAddress2, -1, 0, "", doAddress2},
        {&txtCity, 43, 534, "City", doCity},
        {&txtState, 44, 535, "State/Province", doState},
        {&txtZip, 45, 536, "Zip/Postal", doZip},
        {&txtCountry, 46, 537, "Country", doCountry},
        {&txtInternet, 49, 538, "Internet", doInternetURL},
        {&txtContactPerson, 47, 539, "Contact Person", doContactPerson},
        {&txtTel, 48, 540, "Tel", doTel},
    };
    int i = 0;
    for (const Def &d : defs) {
        if (d.labelIndex >= 0)
            label(p, d.labelIndex, d.textId, QString::fromLatin1(d.caption), QRect(4, row(i), 100, CellHeight));
        *d.edit = lineEdit(p, Kind::Text, d.id, QRect(106, row(i), 200, CellHeight));
        // Counts every entry, with or without a caption, so City stands in row 2, at 54 pixels.
        // The nine entries fill rows 0 to 8, and what follows starts at row 9.
        ++i;
    }
    label(p, 51, 542, QStringLiteral("VL Timelines"), QRect(4, row(9), 100, CellHeight));
    txtVLTimelines = lineEdit(p, Kind::Text, doVLTimelines, QRect(106, row(9), 60, CellHeight));
    label(p, 52, 543, QStringLiteral("VL Safety"), QRect(4, row(10), 100, CellHeight));
    txtVLSafety = lineEdit(p, Kind::Text, doVLSafety, QRect(106, row(10), 60, CellHeight));
    // Shares row 9 with the timelines field, so the two must not be visible together. Both sets
    // start hidden, at the end of this method.
    label(p, 53, 544, QStringLiteral("Reporting Period"), QRect(4, row(9), 100, CellHeight));
    // Set up like combo() but not made by it, because that would register kind Combo. As kind
    // Free, leaving this box writes nothing.
    cmbReportingPeriod = new QComboBox(p);
    cmbReportingPeriod->setObjectName(QStringLiteral("cmbReportingPeriod"));
    cmbReportingPeriod->setEditable(true);
    cmbReportingPeriod->setInsertPolicy(QComboBox::NoInsert);
    DropList::keepTyping(cmbReportingPeriod);
    OneLineBox::keepOnOneLine(cmbReportingPeriod);
    cmbReportingPeriod->setGeometry(106, row(9), 60, 21);
    registerField(cmbReportingPeriod, Kind::Free, doReportingPeriod);

    label(p, 50, 541, QStringLiteral("Notes"), QRect(320, row(0), 200, CellHeight));
    txtNotes = new QPlainTextEdit(p);
    txtNotes->setGeometry(320, row(1), 200, 200);
    // Otherwise Tab would type a tab character into the notes and the keyboard could not move on.
    txtNotes->setTabChangesFocus(true);
    txtNotes->setContextMenuPolicy(Qt::NoContextMenu);
    registerField(txtNotes, Kind::Notes, doNotes);

    // Kept hidden: filled and cleared with the page, never edited.
    unitLabel(p, 9, 545, QStringLiteral("Preferred Dividends"), QRect())->hide();
    txtPrefDiv = lineEdit(p, Kind::Signed, doPrefDiv, QRect(0, 0, 10, 10));
    label(p, 56, 547, QStringLiteral("Est. Tax Rate (%)"), QRect())->hide();
    txtTaxRate = lineEdit(p, Kind::Signed, doEstTaxRate, QRect(0, 0, 10, 10));
    txtPrefDiv->hide();
    txtTaxRate->hide();

    // The casts give the list one element type, which the loop needs to deduce it. Labels 51 to 53
    // exist by now; looking up a missing number with [] would put a null pointer into the map.
    for (QWidget *w : {static_cast<QWidget *>(lblLabel[51]), static_cast<QWidget *>(lblLabel[52]),
                       static_cast<QWidget *>(txtVLTimelines), static_cast<QWidget *>(txtVLSafety),
                       static_cast<QWidget *>(lblLabel[53]), static_cast<QWidget *>(cmbReportingPeriod)})
        w->hide();
}

// Four sets of options and the colour buttons. Radio buttons exclude one another among those with
// the same parent, so each set needs a group box of its own.
void ZRDDataEntry::Impl::buildOptionsPage(QWidget *p)
{
    auto group = [&](int index, int textId, const char *caption, QRect rect) {
        auto *g = new QGroupBox(QString::fromLatin1(caption), p);
        g->setObjectName(QStringLiteral("fraDE%1").arg(index));
        g->setGeometry(rect);
        captions.append({g, textId, g->title()});
        return g;
    };
    // Makes one option and enters it as kind Free. Options of one set share a data id, so the id
    // tells the set and not which button it is; their numbered names are given further down.
    auto radio = [&](QGroupBox *g, int textId, const char *caption, int y, int id) {
        auto *r = new QRadioButton(QString::fromLatin1(caption), g);
        r->setGeometry(10, y, g->width() - 16, 20);
        captions.append({r, textId, r->text()});
        fields.insert(r, Field{Kind::Free, id, -1, -1});
        r->installEventFilter(q);
        return r;
    };

    QGroupBox *unit = group(7, 548, "Currency Unit ", QRect(6, 8, 256, 96));
    optCurrency[0] = radio(unit, 549, "Thousands", 20, doUnit);
    optCurrency[1] = radio(unit, 550, "Millions", 44, doUnit);
    optCurrency[2] = radio(unit, 551, "Billions", 68, doUnit);
    for (int i = 0; i < 3; ++i)
        QObject::connect(optCurrency[i], &QRadioButton::clicked, q, [this, i] { optCurrencyClicked(i); });

    QGroupBox *display = group(9, 552, "Currency Display", QRect(268, 8, 260, 96));
    // Has no data id of its own, so -1 is passed and the name is set by hand.
    txtCurSymbol = lineEdit(display, Kind::Free, -1, QRect(10, 20, 40, CellHeight));
    txtCurSymbol->setObjectName(QStringLiteral("txtCurSymbol"));
    optDisplay[0] = radio(display, 560, "Decimal", 44, doDisplayOption);
    optDisplay[1] = radio(display, 561, "Fractional", 68, doDisplayOption);
    for (int i = 0; i < 2; ++i)
        QObject::connect(optDisplay[i], &QRadioButton::clicked, q, [this, i] {
            hideTip();
            // Button 0 is decimal and button 1 fractional, so only i == 1 turns fractions on.
            q->setFractionDisplay(i == 1);
        });
    // Unlike clicked, textChanged also comes when code sets the text, so the symbols follow a
    // value put in by code as well as one typed.
    QObject::connect(txtCurSymbol, &QLineEdit::textChanged, q, [this] { ShowCurrencySymbol(); });

    QGroupBox *pti = group(5, 553, "Pre-tax Income or Tax Rate ", QRect(6, 112, 256, 72));
    optPTI[0] = radio(pti, 554, "Pre-Tax Income", 20, doPTI_TaxRate);
    optPTI[1] = radio(pti, 555, "Tax Rate", 44, doPTI_TaxRate);
    for (int i = 0; i < 2; ++i)
        QObject::connect(optPTI[i], &QRadioButton::clicked, q, [this, i] { optPTIClicked(i); });

    QGroupBox *ce = group(6, 556, "Common Equity or Book Value ", QRect(268, 112, 260, 72));
    optCommEq[0] = radio(ce, 557, "Common Equity", 20, doCommEq_BookVal);
    optCommEq[1] = radio(ce, 558, "Book Value", 44, doCommEq_BookVal);
    for (int i = 0; i < 2; ++i)
        QObject::connect(optCommEq[i], &QRadioButton::clicked, q, [this, i] { optCommEqClicked(i); });

    for (int i = 0; i < 3; ++i)
        optCurrency[i]->setObjectName(QStringLiteral("optCurrency%1").arg(i));
    for (int i = 0; i < 2; ++i) {
        optDisplay[i]->setObjectName(QStringLiteral("optDisplay%1").arg(i));
        optPTI[i]->setObjectName(QStringLiteral("optPTI%1").arg(i));
        optCommEq[i]->setObjectName(QStringLiteral("optCommEq%1").arg(i));
    }
    // Starting choices are decimals, millions, pre-tax income and common equity. Millions is
    // button 1, not 0.
    optDisplay[0]->setChecked(true);
    optCurrency[1]->setChecked(true);
    optPTI[0]->setChecked(true);
    optCommEq[0]->setChecked(true);
    ButtonFocus::tabToChosenOption({optCurrency[0], optCurrency[1], optCurrency[2]});
    ButtonFocus::tabToChosenOption({optDisplay[0], optDisplay[1]});
    ButtonFocus::tabToChosenOption({optPTI[0], optPTI[1]});
    ButtonFocus::tabToChosenOption({optCommEq[0], optCommEq[1]});

    // The colours below the options, across the page: beside them the
    // options' titles ("Common Equity or Book Value") had no room.
    QGroupBox *colors = group(8, 559, "Colors", QRect(6, 192, 522, 96));
    struct Row
    {
        int swatch;
        int textId;
        const char *caption;
        int button;
    };
    // The last number is the button's index, which differs from its place on the page: the second
    // row, at y = 44, is cmdColor[2] and the third is cmdColor[1]. cmdColorClicked() gets this
    // index, so rows can be reordered without changing what a button does.
    const Row rows[] = {{23, 573, "Locked Company Data", 0}, {24, 572, "Required Yearly Data", 2},
                        {27, 571, "Quarterly Shade", 1}};
    int y = 20;
    for (const Row &r : rows) {
        // The swatch is numbered in lblLabel and has no text id. Its caption is a separate label
        // without a number, so that one is entered in captions by hand.
        QLabel *swatch = label(colors, r.swatch, 0, QString(), QRect(6, y + 3, 14, 14));
        swatch->setAutoFillBackground(true);
        swatch->setFrameShape(QFrame::Box);
        QLabel *caption = new QLabel(QString::fromLatin1(r.caption), colors);
        caption->setGeometry(24, y, 200, 20);
        captions.append({caption, r.textId, caption->text()});
        auto *b = new QPushButton(QStringLiteral("..."), colors);
        b->setAutoDefault(false);
        b->setGeometry(230, y, 20, 20);
        b->setObjectName(QStringLiteral("cmdColor%1").arg(r.button));
        cmdColor[r.button] = b;
        // Copied for the lambda, because r refers to a local table that is gone by the time the
        // button is clicked.
        const int index = r.button;
        QObject::connect(b, &QPushButton::clicked, q, [this, index] { cmdColorClicked(index); });
        y += 24;
    }
}
