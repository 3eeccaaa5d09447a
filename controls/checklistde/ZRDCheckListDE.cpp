/*
 * Keeps a working copy of a company's figures and shows it on four pages, of which only the
 * current tab's page is visible and enabled. Taking a company loads the copy and, once the control
 * has been shown, repaints every field; asking for the company writes the copy back into the same
 * object. Two flags steer the rest: m_blnShown holds back painting and dirty marks until the first
 * show, and m_filling marks changes made by the code itself. Edition, unit, tabs and company all
 * end in showControl, which rebuilds captions, layout and texts from the copy.
 */
#include "ZRDCheckListDE.h"

#include "DataEntryWidgets.h"

#include "Localizer.h"
#include "TextDump.h"
#include "VB.h"
#include "clsToolTip.h"
#include "frmCalendar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QToolTip>
#include <QVBoxLayout>

using namespace checklistde;

namespace {


} // namespace

// The build order matters. ReadProperties comes last because its setters use the tab bar and all
// four pages, the values and the formats. m_blnShown is still false at that point, so these
// setters store their state without running showControl.
ZRDCheckListDE::ZRDCheckListDE(QWidget *parent)
    : DataEntryControl(parent), m_strings(std::make_unique<Localizer>(QStringLiteral(":/checklistde/strings.tsv"))),
      m_tip(std::make_unique<clsToolTip>())
{
    setObjectName(QStringLiteral("ZRDCheckListDE"));
    // The form's small sans-serif type, so that the twips layout holds.
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    // A click on a bare part of the control takes the focus out of the field being edited, while
    // the Tab key never stops on the control itself.
    setFocusPolicy(Qt::ClickFocus);
    createFrame();
    createBasicPage(m_pages[1]);
    createYearlyPages();

    // The tip box: a shadow, a face, the text and the "more help" link.
    m_tipBox = new QWidget(this);
    m_tipBox->setObjectName(QStringLiteral("picToolTip"));
    m_tipShadow = new QWidget(m_tipBox);
    // A plain child widget does not paint its palette's window colour unless this is on; without
    // it the shadow and the face below would stay transparent.
    m_tipShadow->setAutoFillBackground(true);
    QPalette shadow = m_tipShadow->palette();
    shadow.setColor(QPalette::Window, QColor(128, 128, 128));
    m_tipShadow->setPalette(shadow);
    m_tipBackground = new QWidget(m_tipBox);
    m_tipBackground->setAutoFillBackground(true);
    QPalette face = m_tipBackground->palette();
    face.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    m_tipBackground->setPalette(face);
    m_tipText = new QLabel(m_tipBox);
    m_tipText->setFont(QFont(QStringLiteral("Arial"), 8));
    m_tipLink = new QLabel(m_tipBox);
    QFont link(QStringLiteral("Arial"), 8);
    link.setUnderline(true);
    m_tipLink->setFont(link);
    QPalette blue = m_tipLink->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_tipLink->setPalette(blue);
    m_tipLink->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the control watches the link's events through its own
    // event filter.
    m_tipLink->installEventFilter(this);
    m_tipBox->hide();
    m_tip->setLocalizer([this](int id) { return text(id); });

    // Held as a function object, so the modal calendar can be replaced by another source of dates.
    // An empty Tag once the dialog has closed gives no date, which lets a caller tell a dismissed
    // calendar from a picked day.
    pickDate = [this](const QDateTime &start) -> std::optional<QDateTime> {
        frmCalendar calendar(this);
        calendar.setSelectedDate(start);
        calendar.exec();
        if (calendar.Tag().isEmpty())
            return std::nullopt;
        return calendar.SelectedDate();
    };

    // This signal reports focus moves in the whole application, so the slot is also called for
    // widgets that do not belong to this control.
    connect(qApp, &QApplication::focusChanged, this, &ZRDCheckListDE::focusChanged);
    m_values.reset();
    m_formats = FormatsFor(0);
    // The pages, the buttons under them and a margin: the host lays the
    // control out at this size.
    setFixedSize(px(6300), px(4900));
    // An empty bag gives the start state: tab 1, edition 0, not dirty, one tab.
    ReadProperties(QVariantMap());
}

ZRDCheckListDE::~ZRDCheckListDE()
{
    // QObject would drop the connection itself, but only in its own destructor, after the members
    // of this class are gone. Child widgets destroyed before that can still move the focus and
    // would call the slot on a half-destroyed control.
    disconnect(qApp, &QApplication::focusChanged, this, &ZRDCheckListDE::focusChanged);
}

QString ZRDCheckListDE::text(int id, const QString &fallback) const
{
    return m_strings ? m_strings->LoadString(id, fallback) : fallback;
}

// An unknown name gives null.
QWidget *ZRDCheckListDE::field(const QString &name) const { return m_byName.value(name); }
// Pages are numbered from 1 like the tabs; 0 and anything above 4 give null.
QWidget *ZRDCheckListDE::page(int n) const { return n >= 1 && n <= 4 ? m_pages[n] : nullptr; }

// ---------------------------------------------------------------------------
// Published members

void ZRDCheckListDE::setBlnShowAgain(bool value)
{
    // The check box and the member are set through the same routine as a click, so switching off
    // by code also brings up the notice once the control has been shown. An unchanged value
    // returns here and shows nothing.
    if (value == m_blnShowAgain)
        return;
    m_chkShowAgain->setChecked(value);
    showAgainClicked(value);
}

void ZRDCheckListDE::showAgainClicked(bool checked)
{
    // The notice appears only on a change from on to off and only after the first show, so a host
    // that sets the option beforehand is not interrupted. The test needs the old value, which is
    // why the member is stored last.
    if (checked != m_blnShowAgain && !checked && m_blnShown) {
        QString notice = text(52);
        notice.replace(QStringLiteral("~CR~"), QStringLiteral("\n"));
        ask(QMessageBox::Information, text(53), notice, QMessageBox::Ok, QMessageBox::Ok);
    }
    m_blnShowAgain = checked;
}

// Emits PropertyChanged even when the value stays the same.
void ZRDCheckListDE::setIsDirty(bool value)
{
    m_blnIsDirty = value;
    emit PropertyChanged(QStringLiteral("IsDirty"));
}

// The entry point for edits by the user: changes before the first show or during a programmatic
// fill leave the flag alone.
void ZRDCheckListDE::markDirty()
{
    if (m_blnShown && !m_filling)
        setIsDirty(true);
}

void ZRDCheckListDE::Clear() { setObjCompanyData(nullptr); }

void ZRDCheckListDE::fillList(QComboBox *combo, const QVariant &list)
{
    // Clearing an editable combo box also empties its text. The text is put back afterwards, so an
    // exchange or industry that is not in the new list survives.
    const QString kept = combo->currentText();
    combo->setUpdatesEnabled(false);
    combo->clear();
    QStringList items;
    // canConvert alone would also accept a single string, which converts to a list of one; the
    // type test limits the input to real lists. Anything else leaves the list empty.
    if (list.canConvert<QStringList>() && (list.typeId() == QMetaType::QStringList || list.typeId() == QMetaType::QVariantList))
        items = list.toStringList();
    items.sort(Qt::CaseInsensitive); // the lists are kept sorted
    combo->addItems(items);
    combo->setEditText(kept);
    combo->setUpdatesEnabled(true);
}

void ZRDCheckListDE::setExchangeList(const QVariant &list)
{
    m_vntExchangeList = list;
    fillList(m_cmbExchange, list);
}

void ZRDCheckListDE::setIndustryList(const QVariant &list)
{
    m_vntIndustryList = list;
    fillList(m_cmbIndustry, list);
}

void ZRDCheckListDE::setProgramPlatform(int edition)
{
    m_lngProgramPlatform = edition;
    m_tabs->setVisible(edition == 1);
    // Must precede showControl, which writes every number with these formats.
    m_formats = FormatsFor(edition);
    emit PropertyChanged(QStringLiteral("ProgramPlatform"));
    if (m_blnShown)
        showControl();
}

int ZRDCheckListDE::ShowTabs() const { return m_tabs->count(); }

void ZRDCheckListDE::setShowTabs(int count)
{
    // Removing and adding tabs changes the bar's current index and so emits signals; the flag
    // marks them as not coming from the user.
    QScopedValueRollback<bool> filling(m_filling, true);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    // At most four tabs, one for each page: a count of 6 gives four, while 0 or less gives none
    // and hides the bar. The titles stay empty until showControl sets them.
    for (int i = 1; i <= std::min(count, 4); ++i) {
        const int index = m_tabs->addTab(QString());
        m_tabs->setTabData(index, QStringLiteral("CLDE%1").arg(i));
    }
    m_tabs->setVisible(m_tabs->count() > 0);
    emit PropertyChanged(QStringLiteral("ShowTabs"));
    if (m_blnShown)
        showControl();
}

// The page shown follows m_lngCurrentTab, not the bar, so a page can be shown without having a
// tab. A number outside 1 to 4 is stored as well and leaves all four pages hidden.
void ZRDCheckListDE::setCurrentTab(int tab)
{
    m_lngCurrentTab = tab;
    {
        QScopedValueRollback<bool> filling(m_filling, true);
        if (tab >= 1 && tab <= m_tabs->count())
            m_tabs->setCurrentIndex(tab - 1);
    }
    ShowCurrentTabPanel();
    emit PropertyChanged(QStringLiteral("CurrentTab"));
}

void ZRDCheckListDE::ShowCurrentTabPanel()
{
    for (int n = 1; n <= 4; ++n) {
        m_pages[n]->setVisible(n == m_lngCurrentTab);
        m_pages[n]->setEnabled(n == m_lngCurrentTab);
    }
    SetCurrentTabFocus();
}

void ZRDCheckListDE::SetCurrentTabFocus()
{
    QWidget *target = nullptr;
    switch (m_lngCurrentTab) {
    case tabBasicData: target = m_txtCoName; break;
    case tabYearlySales: target = m_txtSalesLastFY; break;
    case tabYearlyEPS: target = m_txtEPSLastFY; break;
    // Index 4 is the oldest of the five price years and sits in the top row, so the focus starts
    // where the page is read first.
    case tabYearlyPrices: target = m_txtYearlyHigh.value(4); break;
    default: break;
    }
    // isVisibleTo ignores whether the control itself is on screen yet, so the focus can be
    // prepared before the first show. A field on a hidden page, or one that is hidden itself, is
    // passed over.
    if (target && target->isVisibleTo(this))
        target->setFocus(Qt::OtherFocusReason);
}

void ZRDCheckListDE::Refresh()
{
    const bool dirty = m_blnIsDirty;
    if (m_blnShown)
        showControl();
    // Written straight to the member, so a repaint neither changes the dirty state nor emits
    // PropertyChanged.
    m_blnIsDirty = dirty;
}

// The company is kept by shared pointer, but its figures are copied into m_values; edits reach it
// only through objCompanyData. Null empties the form, which is how Clear works. The dirty flag is
// cleared last, after the repaint.
void ZRDCheckListDE::setObjCompanyData(const ZRDCompanyPtr &company)
{
    m_objCompany = company;
    // Every working member is reset first, so nothing of the company shown
    // before survives; the edition's number formats stay.
    if (company)
        LoadCompany(m_values, *company);
    else
        m_values.reset();
    if (m_blnShown)
        showControl();
    setIsDirty(false);
}

// Not a plain read: each call writes the working values into the company before returning it. The
// dirty flag is not touched, and with no company set nothing is written.
ZRDCompanyPtr ZRDCheckListDE::objCompanyData()
{
    if (!m_objCompany)
        return nullptr;
    StoreCompany(m_values, *m_objCompany);
    // The company now stands on the new years: an Apply and then OK move
    // them once.
    m_values.m_intYearsAdded = 0;
    return m_objCompany;
}

QString ZRDCheckListDE::ListResourceItems(const QString &strFile)
{
    QStringList lines;
    if (m_strings) {
        // Each entry becomes a line of number, tab and text. Without a string table the list stays
        // empty and the file is still written.
        if (const auto table = m_strings->GetStringTable(1, 10000)) {
            for (const Localizer::StringTableRow &row : *table)
                lines << QStringLiteral("%1\t%2").arg(row.value(0).toInt()).arg(row.value(1).toString());
        }
    }
    // A plain file in the temporary folder, and only that file is opened.
    return TextDump::writeToTempFolder(strFile, QStringLiteral("ChkListDE.txt"), lines, true, openUrl);
}

void ZRDCheckListDE::ReadProperties(const QVariantMap &bag)
{
    // A missing key and an invalid value both take the fallback. The fallbacks must match the
    // values WriteProperties leaves out, or a saved state would come back different.
    const auto value = [&bag](const char *name, const QVariant &fallback) {
        const auto it = bag.constFind(QString::fromLatin1(name));
        return it != bag.constEnd() && it->isValid() ? *it : fallback;
    };
    setCurrentTab(value("CurrentTab", 1).toInt());
    setProgramPlatform(value("ProgramPlatform", 0).toInt());
    setIsDirty(value("IsDirty", false).toBool());
    setShowTabs(value("ShowTabs", 1).toInt());
}

QVariantMap ZRDCheckListDE::WriteProperties() const
{
    QVariantMap bag;
    if (m_lngCurrentTab != 1)
        bag.insert(QStringLiteral("CurrentTab"), m_lngCurrentTab);
    if (m_lngProgramPlatform != 0)
        bag.insert(QStringLiteral("ProgramPlatform"), m_lngProgramPlatform);
    if (m_blnIsDirty)
        bag.insert(QStringLiteral("IsDirty"), true);
    if (ShowTabs() != 1)
        bag.insert(QStringLiteral("ShowTabs"), ShowTabs());
    return bag;
}

// ---------------------------------------------------------------------------
// The show routine

void ZRDCheckListDE::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show fills the form; hiding and showing it again leaves the texts as they
    // stand.
    if (!m_blnShown)
        showControl();
}

void ZRDCheckListDE::setShown(QWidget *w, const QString &value)
{
    DataEntryWidgets::setShownText(w, value);
}

bool ZRDCheckListDE::isEdited(QWidget *w) const
{
    return DataEntryWidgets::isEdited(w);
}

// The numbers are years back from the last fiscal year. With 2004 as that year, edition 1 lists
// 2004 down to 2000, and the other editions list 2004, 2003, 1999 and 1998.
QVector<int> ZRDCheckListDE::salesRows() const
{
    return m_lngProgramPlatform == 1 ? QVector<int>{0, 1, 2, 3, 4} : QVector<int>{0, 1, 5, 6};
}

void ZRDCheckListDE::placeRows()
{
    // Sales and EPS rows one under another from row 0; the price rows from
    // the oldest year on top to the last fiscal year at the bottom, with the
    // last-fiscal-year box and its arrows in the bottom row.
    const QVector<int> rows = salesRows();
    for (int i = 0; i <= 6; ++i) {
        // The index i stays tied to the year and only the position on the page closes up. In
        // edition 0, row 5 has position 2 and so top 960 + 720 = 1680, while rows 2 to 4 get -1
        // and are hidden.
        const int position = int(rows.indexOf(i));
        const bool shown = position >= 0;
        for (QWidget *w : {static_cast<QWidget *>(m_lblYearlySales[i]), static_cast<QWidget *>(m_txtYearlySales[i]),
                           static_cast<QWidget *>(m_lblYearlyEPS[i]), static_cast<QWidget *>(m_txtYearlyEPS[i])})
            w->setVisible(shown);
        if (!shown)
            continue;
        const int top = 960 + 360 * position;
        place(m_lblYearlySales[i], 240, top + 45, 1850, 225);
        place(m_txtYearlySales[i], 2640, top, 1575, 285);
        place(m_lblYearlyEPS[i], 240, top + 45, 2580, 225);
        place(m_txtYearlyEPS[i], 3360, top, 1095, 285);
    }
    for (int i = 0; i <= 4; ++i) {
        const int top = 840 + (4 - i) * 360;
        place(m_lblYear[i], 240, top + 40, 555, 225);
        place(m_txtYearlyHigh[i], 1440, top, 1095, 285);
        place(m_txtYearlyLow[i], 3000, top, 1095, 285);
        place(m_txtYearlyPriceEPS[i], 4680, top, 1095, 285);
    }
    // The year box covers the year label of row 0.
    m_lblYear[0]->hide();
    place(m_txtPriceLastFY, 180, 840 + 4 * 360, 615, 285);
    place(m_spnPriceFY, 800, 840 + 4 * 360, 240, 285);

    // Focus order: each page's fields as a user reads them.
    QWidget *previous = m_txtCoName;
    for (QWidget *w : {static_cast<QWidget *>(m_txtSymbol), static_cast<QWidget *>(m_cmbExchange),
                       static_cast<QWidget *>(m_cmbIndustry), static_cast<QWidget *>(m_txtDateKDF)}) {
        // setTabOrder puts the second widget right after the first, so each chain must be built
        // from front to back.
        setTabOrder(previous, w);
        previous = w;
    }
    previous = m_txtSalesLastFY;
    // Only the rows of this edition join the chain, so it has to be rebuilt whenever the edition
    // changes.
    for (int i : rows) {
        setTabOrder(previous, m_txtYearlySales[i]);
        previous = m_txtYearlySales[i];
    }
    setTabOrder(previous, m_cmbUnits);
    setTabOrder(m_cmbUnits, m_txtCurSymbol);
    setTabOrder(m_txtCurSymbol, m_cmdSalesAddYear);
    previous = m_txtEPSLastFY;
    for (int i : rows) {
        setTabOrder(previous, m_txtYearlyEPS[i]);
        previous = m_txtYearlyEPS[i];
    }
    setTabOrder(previous, m_cmdEPSAddYear);
    previous = nullptr;
    // The price grid is walked across each row, oldest year first, which matches the layout from
    // top to bottom.
    for (int i = 4; i >= 0; --i) {
        for (QWidget *w : {static_cast<QWidget *>(m_txtYearlyHigh[i]), static_cast<QWidget *>(m_txtYearlyLow[i]),
                           static_cast<QWidget *>(m_txtYearlyPriceEPS[i])}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    setTabOrder(previous, m_txtCurrentPrice);
    setTabOrder(m_txtCurrentPrice, m_txtLast4QEPS);
    setTabOrder(m_txtLast4QEPS, m_txtPriceLastFY);
}

void ZRDCheckListDE::fillCells()
{
    // Sales are kept in millions, so the factor is 1000 for thousands, 1 for millions and 0.001
    // for billions: a stored 12.5 shows as 12500 in thousands. Only the text is scaled; the stored
    // value does not change.
    const double toShown = UnitFactor(6, m_values.m_lngUnit);
    for (int i = 0; i <= 6; ++i) {
        setShown(m_txtYearlySales[i],
                 FormatEntry(vb::cstrDouble(vb::at(m_values.m_vntYSales, i, 0.0) * toShown), m_formats.sales, false));
        setShown(m_txtYearlyEPS[i],
                 FormatEntry(vb::cstrDouble(vb::at(m_values.m_vntYEPS, i, 0.0)), m_formats.value, false));
    }
    for (int i = 0; i <= 4; ++i) {
        setShown(m_txtYearlyHigh[i],
                 FormatEntry(vb::cstrDouble(vb::at(m_values.m_vntYHigh, i, 0.0)), m_formats.value, false));
        setShown(m_txtYearlyLow[i],
                 FormatEntry(vb::cstrDouble(vb::at(m_values.m_vntYLow, i, 0.0)), m_formats.value, false));
        // The same yearly EPS array feeds this column and the EPS page, so both must be refilled
        // when one of them changes.
        setShown(m_txtYearlyPriceEPS[i],
                 FormatEntry(vb::cstrDouble(vb::at(m_values.m_vntYEPS, i, 0.0)), m_formats.value, false));
    }
}

void ZRDCheckListDE::fillFields()
{
    setShown(m_txtCoName, m_values.m_strCoName);
    setShown(m_txtSymbol, m_values.m_strSymbol);
    setShown(m_cmbExchange, m_values.m_strExchange);
    setShown(m_cmbIndustry, m_values.m_strIndustry);
    setShown(m_txtDateKDF, vb::formatDate(m_values.m_dtmStudyDate, QStringLiteral("mmm/dd/yyyy")));
    setShown(m_txtCurSymbol, m_values.m_strCurSymbol);
    setShown(m_txtCurrentPrice, FormatEntry(vb::cstrDouble(m_values.m_curCurrentPrice), m_formats.value, false));
    setShown(m_txtLast4QEPS, FormatEntry(vb::cstrDouble(m_values.m_curLast4QEPS), m_formats.value, false));
}

void ZRDCheckListDE::RefreshYearCaptions()
{
    const QString year = QString::number(m_values.m_intLastFiscalYear);
    for (QLineEdit *box : {m_txtSalesLastFY, m_txtEPSLastFY, m_txtPriceLastFY})
        setShown(box, year);
    QString unit;
    switch (m_values.m_lngUnit) {
    case 3: unit = text(63, QStringLiteral("(000)")); break;
    case 9: unit = text(65, QStringLiteral("(Bil.)")); break;
    default:
        m_values.m_lngUnit = 6;
        unit = text(64, QStringLiteral("(Mil.)"));
        break;
    }
    const QString salesPattern = text(202), epsPattern = text(302);
    for (int i = 0; i <= 6; ++i) {
        // Row i stands for i years before the last fiscal year: with 2004, row 5 is captioned
        // 1999.
        const int y = m_values.m_intLastFiscalYear - i;
        m_lblYearlySales[i]->setText(YearCaption(salesPattern, y) + QLatin1Char(' ') + unit);
        m_lblYearlyEPS[i]->setText(YearCaption(epsPattern, y));
    }
    for (int i = 0; i <= 4; ++i)
        m_lblYear[i]->setText(QString::number(m_values.m_intLastFiscalYear - i));
}

void ZRDCheckListDE::showControl()
{
    // Programmatic fills never count as edits.
    QScopedValueRollback<bool> filling(m_filling, true);
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabText(i, text((i + 1) * 100));
    // The present caption serves as the fallback, so an entry missing from the string table leaves
    // the text as it is.
    m_chkShowAgain->setText(text(66, m_chkShowAgain->text()));
    m_cmdHelp->setText(text(14, m_cmdHelp->text()));
    m_cmdApply->setText(text(1, m_cmdApply->text()));
    m_cmdOK->setText(text(2, m_cmdOK->text()));
    m_cmdCancel->setText(text(3, m_cmdCancel->text()));
    m_lblUnits->setText(text(204, m_lblUnits->text()));

    // Refilling the box moves its current index, which is one reason m_filling has to be set by
    // now. Each item carries the power of ten as its data, so unitChosen does not depend on the
    // translated names.
    m_cmbUnits->clear();
    const struct
    {
        int id;
        const char *fallback;
        int unit;
    } units[] = {{60, "Thousands", 3}, {61, "Millions", 6}, {62, "Billions", 9}};
    for (const auto &u : units) {
        m_cmbUnits->addItem(text(u.id, QString::fromLatin1(u.fallback)), u.unit);
        if (m_values.m_lngUnit == u.unit)
            m_cmbUnits->setCurrentIndex(m_cmbUnits->count() - 1);
    }

    const struct
    {
        const char *name;
        int id;
    } captions[] = {{"lblCoName", 101}, {"lblSymbol", 102}, {"lblExchange", 103}, {"lblIndustry", 104},
                    {"lblDate", 106}, {"lblCurSymbol", 205}, {"lblSalesLastFiscalYear", 201},
                    {"lblEPSLastFiscalYear", 301}, {"lblPriceFiscalYear", 401}, {"lblCurrentPrice", 405},
                    {"lblLast4QEPS", 406}, {"lblBasicInstructions", 105}, {"lblSalesInstructions", 203},
                    {"lblEPSInstructions", 303}};
    for (const auto &c : captions) {
        // A name without a registered label gives null and is skipped.
        if (QLabel *l = m_labels.value(QString::fromLatin1(c.name)))
            l->setText(text(c.id, l->text()));
    }
    const QString lineBreak = QStringLiteral("\n");
    m_lblPriceHigh->setText(text(402, QStringLiteral("High Price")) + lineBreak + m_values.m_strCurSymbol);
    m_lblPriceLow->setText(text(403, QStringLiteral("Low Price")) + lineBreak + m_values.m_strCurSymbol);
    m_lblPriceEPS->setText(text(404, QStringLiteral("EPS")) + lineBreak + m_values.m_strCurSymbol);
    m_lblCurSymbol->setVisible(m_lngProgramPlatform == 1);
    m_txtCurSymbol->setVisible(m_lngProgramPlatform == 1);
    for (QPushButton *b : {m_cmdSalesAddYear, m_cmdEPSAddYear}) {
        b->setText(text(2905, b->text()));
        const QWidget *page = b->parentWidget();
        // Placed from the page's lower right corner, 120 twips in from both edges.
        b->move(page->width() - b->width() - px(120), page->height() - b->height() - px(120));
        b->setVisible(true);
        b->setEnabled(true);
    }
    placeRows();
    for (QLabel *l : m_lblCurrencySymbol)
        if (l)
            l->setText(m_values.m_strCurSymbol);
    fillCells();
    fillFields();
    // From here on the setters repaint at once and edits can mark the form dirty, though m_filling
    // still holds that back until this routine returns.
    m_blnShown = true;
    RefreshYearCaptions();
    // The colours: fields white with blue text.
    for (auto it = m_specs.cbegin(); it != m_specs.cend(); ++it) {
        if (qobject_cast<QLineEdit *>(it.key()) || qobject_cast<QComboBox *>(it.key()))
            DataEntryWidgets::setFieldColours(it.key());
    }
    ShowCurrentTabPanel();
    // ShowCurrentTabPanel has just focused the page's first field; on a visible control Cancel
    // takes the focus over, so callers that want it elsewhere must set it after showControl.
    if (isVisible())
        m_cmdCancel->setFocus(Qt::OtherFocusReason);
}

void ZRDCheckListDE::unitChosen(int index)
{
    const int unit = index >= 0 ? m_cmbUnits->itemData(index).toInt() : 0;
    // No selection (index -1) gives unit 0 and ends here, as does choosing the present unit again,
    // so neither marks the form dirty.
    if (unit < 1 || m_values.m_lngUnit < 1 || unit == m_values.m_lngUnit)
        return;
    // A sales cell being edited is stored in the unit it was typed in.
    takeFocusedEntry();
    // The order counts: 1500 typed under thousands is 1.5 million, but taken after a switch to
    // billions it would be read as 1500 billion. The stored sales need no conversion, since
    // showControl only rescales what is displayed.
    m_values.m_lngUnit = unit;
    if (m_blnShown) {
        setIsDirty(true);
        showControl();
    }
    // showControl may have moved the focus to Cancel; this returns it to the box the user was
    // working in.
    m_cmbUnits->setFocus(Qt::OtherFocusReason);
}

// Also false while the control itself is hidden, even if the tip box has been opened.
bool ZRDCheckListDE::tipVisible() const { return m_tipBox->isVisible(); }
QString ZRDCheckListDE::tipText() const { return m_tipText->text(); }
