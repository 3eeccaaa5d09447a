/*
 * Gives the data-entry control its field help: the ids behind each field, the pop-up menu, the tip
 * box and its colours, along with the focus order and the saved properties. assignHelpIds stores
 * the ids as dynamic properties on the widgets, and ShowFieldPopUp later reads them back from the
 * widget that asked for the menu. It copies them into m_tip before the menu runs, so that showTip
 * only has to lay out the labels made by buildTipBox. The pages must be built before ids and focus
 * order are assigned, since widgets that are still null are passed over silently. m_tip comes into
 * being at the first pop-up, which is why the tip functions check for null.
 */
#include "ZRDAnalysisDE.h"
#include "ZRDAnalysisDEUi.h"

#include "DialogLook.h"
#include "VB.h"
#include "clsToolTip.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"
#include "mdlKDFMiscWidgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPalette>
#include <QToolTip>

using namespace AnalysisDE;

// ---------------------------------------------------------------------------
// Field help: ids, pop-up menu, tip box; property bag and colour pass

namespace {

void setHelp(QWidget *w, int helpId, int assistantId, int pasteKind, QWidget *data = nullptr)
{
    // A null widget is skipped, so callers can list every field without testing whether it was
    // built.
    if (!w)
        return;
    w->setProperty("helpId", helpId);
    w->setProperty("assistantId", assistantId);
    w->setProperty("pasteKind", pasteKind);
    // Stored as a QObject pointer because ShowFieldPopUp reads the property back with that exact
    // type; storing the QWidget type would tie both places to another conversion.
    if (data)
        w->setProperty("dataField", QVariant::fromValue(static_cast<QObject *>(data)));
}

// Decides whether the Paste command is enabled. Kinds 2 to 6 want a number, 7 wants a date, and
// other kinds take any text that is not blank. It only gates the menu: the text pasted is the
// clipboard's own, not the trimmed copy tested here.
bool pasteAllowed(int kind, const QString &clip)
{
    const QString t = clip.trimmed();
    if (t.isEmpty())
        return false;
    if (kind >= 2 && kind <= 6) {
        // A number in the C locale, or a mixed fraction such as "12 3/4".
        bool ok = false;
        t.toDouble(&ok);
        if (!ok)
            mdlKDFMisc::FractionTextToDecimal(t).toDouble(&ok);
        return ok;
    }
    if (kind == 7)
        return vb::isDate(t);
    return true;
}

// Numbering starts at 1 so that an action without data, whose toInt() is 0, matches no command and
// falls to the default case.
enum PopUpCommand { cmdUndo = 1, cmdCut, cmdCopy, cmdPaste, cmdDelete, cmdSelectAll, cmdAssistant, cmdWhatsThis };

} // namespace

void ZRDAnalysisDE::assignHelpIds()
{
    // 11000 + 100 x page + field is both the explanation and its help topic;
    // the assistant knows the field as 2000 + 100 x page + field.
    static const int fieldOf[ColumnCount] = {4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7};
    for (int c = 0; c < ColumnCount; ++c) {
        const int page = pageOf(Column(c));
        for (QLineEdit *box : ui->cols[c])
            setHelp(box, 11000 + 100 * page + fieldOf[c], 2000 + 100 * page + fieldOf[c], 4);
    }
    // The year box is field 3 of its page, so page 2 gives 11203 and 2203. The spin buttons share
    // its ids and name the box as their data field, which makes the tip treat the box as the data
    // behind the button.
    for (int p = 1; p <= 3; ++p) {
        setHelp(ui->fy[p], 11003 + 100 * p, 2003 + 100 * p, 4);
        setHelp(ui->spinUp[p], 11003 + 100 * p, 2003 + 100 * p, 4, ui->fy[p]);
        setHelp(ui->spinDown[p], 11003 + 100 * p, 2003 + 100 * p, 4, ui->fy[p]);
    }
    setHelp(ui->addYear[1], 11109, 2109, 8);
    setHelp(ui->addYear[2], 11210, 2210, 8);
    setHelp(ui->addYear[3], 11313, 2313, 8);
    for (QRadioButton *b : ui->optTaxRatePTI)
        setHelp(b, 11108, 2108, 2);
    for (QRadioButton *b : ui->optComEqBkVal)
        setHelp(b, 11208, 2208, 2);
    setHelp(ui->txtEOSIndustryAvg, 11211, 2211, 4);
    setHelp(ui->txtROEIndustryAvg, 11212, 2212, 4);
    setHelp(ui->txtPriceCurrentPrice, 11309, 2309, 4);
    setHelp(ui->txtPrice52WHigh, 11310, 2310, 4);
    setHelp(ui->txtPrice52WLow, 11311, 2311, 4);
    setHelp(ui->txtPriceCommonDividends, 11312, 2312, 4);
    for (QRadioButton *b : ui->optOptionsPTI)
        setHelp(b, 11108, 2108, 2);
    setHelp(ui->fraOptions[0], 11108, 2108, 2);
    for (QRadioButton *b : ui->optOptionsBookValue)
        setHelp(b, 11208, 2208, 2);
    setHelp(ui->fraOptions[1], 11208, 2208, 2);
    for (QRadioButton *b : std::as_const(ui->optOptionsUnits))
        setHelp(b, 11209, 11209, 2);
    setHelp(ui->fraOptions[2], 11209, 2209, 2);
    setHelp(ui->lblOptions, 11904, 11904, 0);
    for (int p = 1; p <= 4; ++p)
        setHelp(ui->pages[p], 11900 + p, 11900 + p, 0);
    setHelp(ui->tabs, 11999, 11999, 0);
    // Has to stay last, because it finds its widgets by the helpId property set above. Line edits
    // are left out of this pass.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w->property("helpId").isValid() && !qobject_cast<QLineEdit *>(w))
            w->installEventFilter(this);
    }
}

// Builds one flat list of widgets in the wanted order, then links neighbours with setTabOrder.
// Within a page the rows run from the oldest year to the latest, which is index 0.
void ZRDAnalysisDE::setFocusOrder()
{
    const Column orders[3][4] = {
        {Column::EOSSales, Column::EOSNetIncome, Column::EOSPreTaxIncome, Column::EOSTaxRate},
        {Column::ROENetIncome, Column::ROEEPS, Column::ROEComEquity, Column::ROEBookValue},
        {Column::PriceHigh, Column::PriceLow, Column::PriceEPS, Column::PriceDividend},
    };
    const QVector<QWidget *> beside[3] = {
        {ui->optTaxRatePTI[0], ui->optTaxRatePTI[1], ui->txtEOSIndustryAvg},
        {ui->optComEqBkVal[0], ui->optComEqBkVal[1], ui->txtROEIndustryAvg},
        {ui->txtPriceCurrentPrice, ui->txtPriceCommonDividends, ui->txtPrice52WHigh, ui->txtPrice52WLow},
    };
    QVector<QWidget *> order;
    for (int p = 0; p < 3; ++p) {
        const int page = p + 1;
        // Counts down to row 0, and the year box goes in just before that row, so it is reached
        // right ahead of the latest year's figures.
        for (int i = HeldYears - 1; i >= 0; --i) {
            if (i == 0)
                order << ui->fy[page];
            for (Column c : orders[p])
                order << ui->cols[int(c)].value(i);
        }
        order << beside[p] << ui->addYear[page];
    }
    order << ui->optOptionsPTI[0] << ui->optOptionsPTI[1] << ui->optOptionsBookValue[1]
          << ui->optOptionsBookValue[0];
    // A QMap iterates by ascending key, so the unit buttons follow their key order whatever order
    // they were added in.
    for (QRadioButton *b : std::as_const(ui->optOptionsUnits))
        order << b;
    order << ui->chkShowAgain << ui->cmdOK << ui->cmdApply << ui->cmdCancel << ui->cmdHelp << ui->tabs;
    // Hidden fields and the pages not in front are passed over.
    QWidget *previous = nullptr;
    for (QWidget *w : std::as_const(order)) {
        if (!w)
            continue;
        // Each call links one pair, so the chain holds only if previous is the last widget really
        // used; a null entry must not replace it.
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void ZRDAnalysisDE::buildTipBox()
{
    m_picToolTip = new QWidget(this);
    m_picToolTip->setObjectName(QStringLiteral("picToolTip"));
    // Siblings created later lie on top, so the order here is border, background, then the two
    // labels. Creating the background last would cover the text.
    m_shaBorder = new QWidget(m_picToolTip);
    m_shaBackground = new QWidget(m_picToolTip);
    m_lblToolTip = new QLabel(m_picToolTip);
    m_lblMoreHelp = new QLabel(m_picToolTip);
    // Without this QLabel guesses the format and could render a text that looks like markup as
    // rich text.
    m_lblToolTip->setTextFormat(Qt::PlainText);
    m_lblMoreHelp->setTextFormat(Qt::PlainText);
    QFont linkFont(QStringLiteral("MS Sans Serif"), 8);
    linkFont.setUnderline(true);
    m_lblMoreHelp->setFont(linkFont);
    m_lblToolTip->setFont(QFont(QStringLiteral("Arial"), 8));
    m_lblMoreHelp->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so mouse events on the link reach the control through its
    // event filter.
    m_lblMoreHelp->installEventFilter(this);
    m_picToolTip->hide();
}

// Colours the whole dialog first and the tip box afterwards; the other way round the dialog's
// colours would overwrite those of the tip. It may run before buildTipBox, in which case only the
// dialog is coloured.
void ZRDAnalysisDE::ApplyColours()
{
    mdlDialogLook::ApplyDialogColours(this);
    if (!m_picToolTip)
        return;
    // The tip box keeps its own colours.
    const QPalette tip = QToolTip::palette();
    for (QWidget *w : std::initializer_list<QWidget *>{m_shaBackground, m_lblToolTip, m_lblMoreHelp}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
        p.setColor(QPalette::WindowText, w == m_lblMoreHelp ? QColor(0, 0, 255) : tip.color(QPalette::ToolTipText));
        w->setPalette(p);
        // A plain child widget does not paint its palette's Window colour by itself, so the new
        // colour shows only with this switched on.
        w->setAutoFillBackground(true);
    }
    QPalette border = m_shaBorder->palette();
    border.setColor(QPalette::Window, QColor(128, 128, 128));
    m_shaBorder->setPalette(border);
    m_shaBorder->setAutoFillBackground(true);
    m_picToolTip->setAutoFillBackground(false);
}

void ZRDAnalysisDE::hideTip()
{
    if (m_tip)
        m_tip->Hide();
    if (m_picToolTip)
        m_picToolTip->hide();
}

// Relies on what ShowFieldPopUp last put into m_tip, and does nothing before the first pop-up.
void ZRDAnalysisDE::showTip()
{
    if (!m_tip)
        return;
    // Converts pixels to units of 1440 to the inch: at 96 dpi one pixel is 15 units. A reported
    // dpi of 0 falls back to 96, which avoids a division by zero.
    const double tpp = 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96);
    const QWidget *page = ui->stack;
    // The box stays inside the pages.
    const float width = float((page->x() + page->width()) * tpp);
    const float height = float((page->y() + page->height()) * tpp);
    m_tip->Show(m_lblToolTip, m_lblMoreHelp, m_shaBackground, m_shaBorder, m_picToolTip, width, height);
}

// isVisible() is also false while a parent is hidden, so a tip on a hidden control does not count
// as visible.
bool ZRDAnalysisDE::tipVisible() const { return m_picToolTip && m_picToolTip->isVisible(); }
QString ZRDAnalysisDE::tipText() const { return m_lblToolTip ? m_lblToolTip->text() : QString(); }
QLabel *ZRDAnalysisDE::moreHelpLink() const { return m_lblMoreHelp; }

// Fills m_tip from the source's properties, offers the menu and carries out the choice. m_tip is
// reused between calls, so every field the tip depends on is set again here.
void ZRDAnalysisDE::ShowFieldPopUp(QWidget *source, const QPoint &globalPos)
{
    hideTip();
    if (!source)
        return;
    if (!m_tip)
        m_tip = std::make_unique<clsToolTip>();
    int helpId = source->property("helpId").toInt();
    int assistantId = source->property("assistantId").toInt();
    if (source == ui->tabs) {
        // The tab under the pointer; beyond the last tab, 99.
        const int t = mdlKDFMisc::TabAtPosition(ui->tabs, ui->tabs->mapFromGlobal(globalPos).x());
        // Tab t gets the id that assignHelpIds gave page t, for example 11902 for tab 2, and 11999
        // is the id of the tab bar itself.
        helpId = assistantId = 11900 + (t > 0 ? t : 99);
    }
    auto *data = qobject_cast<QWidget *>(source->property("dataField").value<QObject *>());
    m_tip->ctlSource = source;
    // Without a dataField property the cast gives null, and the source stands for its own data.
    m_tip->ctlData = data ? data : source;
    m_tip->idAssistantObject = assistantId;
    m_tip->idMoreHelpCaption = 12;
    m_tip->idMoreHelpContextID = helpId;
    m_tip->idWhatsThisMsg = helpId;
    m_tip->AllowPaste = source->property("pasteKind").toInt();
    m_tip->setLocalizer([this](int id) { return text(id, QString()); });
    const double tpp = 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96);
    const QPoint at = mapFromGlobal(globalPos);
    m_tip->xPos = float(at.x() * tpp);
    // One source height is added to the pointer's position: with the pointer at y 100 and a field
    // 20 pixels high, at 96 dpi, this is 120 x 15 = 1800.
    m_tip->yPos = float((at.y() + source->height()) * tpp);

    auto *edit = qobject_cast<QLineEdit *>(source);
    const bool editable = edit && !edit->isReadOnly();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPopUp"));
    const auto add = [&](int command, int id, bool enabled, bool visible) {
        QAction *a = menu.addAction(text(id, QString()));
        a->setData(command);
        a->setEnabled(enabled);
        a->setVisible(visible);
    };
    const auto separator = [&](bool visible) { menu.addSeparator()->setVisible(visible); };
    const bool selected = editable && edit->hasSelectedText();
    add(cmdUndo, 6, editable && edit->isUndoAvailable(), editable);
    separator(editable);
    add(cmdCut, 7, selected, editable);
    add(cmdCopy, 8, selected, editable);
    add(cmdPaste, 9, editable && pasteAllowed(m_tip->AllowPaste, QApplication::clipboard()->text()), editable);
    add(cmdDelete, 10, selected, editable);
    separator(editable);
    add(cmdSelectAll, 11, editable && !edit->text().isEmpty(), editable);
    separator(editable);
    add(cmdAssistant, 4, true, false); // offered to no user; the signal stays for hosts
    add(cmdWhatsThis, 5, true, helpId > 0);

    // The runner, when set, chooses in place of the blocking exec. A null result means the menu
    // was closed without a choice.
    QAction *chosen = m_menuRunner ? m_menuRunner(menu, globalPos) : menu.exec(globalPos);
    if (!chosen)
        return;
    // The editing commands use edit unchecked; they are enabled only when the source is an
    // editable line edit, so edit is not null there.
    switch (chosen->data().toInt()) {
    case cmdUndo: edit->undo(); break;
    case cmdCut: edit->cut(); break;
    case cmdCopy: edit->copy(); break;
    case cmdPaste:
        // Pasted text does not pass the key filter; leaving the field checks it.
        edit->insert(QApplication::clipboard()->text());
        edit->setFocus(Qt::OtherFocusReason);
        markDirty();
        break;
    case cmdDelete:
        edit->del();
        markDirty();
        break;
    case cmdSelectAll: edit->selectAll(); break;
    case cmdAssistant: emit Assistant(assistantId, text(assistantId, QString())); break;
    case cmdWhatsThis: showTip(); break;
    default: break;
    }
}

// Restores the bag that WriteProperties makes, under the same four names. A missing or invalid
// entry takes the default given here.
void ZRDAnalysisDE::ReadProperties(const QVariantMap &bag)
{
    const auto value = [&bag](const char *name, const QVariant &fallback) {
        const auto it = bag.constFind(QString::fromLatin1(name));
        return it != bag.constEnd() && it->isValid() ? *it : fallback;
    };
    setCurrentTab(value("CurrentTab", 2).toInt());
    setProgramPlatform(value("ProgramPlatform", 0).toInt());
    setIsDirty(value("IsDirty", false).toBool());
    setShowTabs(value("ShowTabs", 2).toInt());
}

QVariantMap ZRDAnalysisDE::WriteProperties() const
{
    return {
        {QStringLiteral("CurrentTab"), m_currentTab},
        {QStringLiteral("ProgramPlatform"), m_platform},
        {QStringLiteral("IsDirty"), m_dirty},
        {QStringLiteral("ShowTabs"), ShowTabs()},
    };
}
