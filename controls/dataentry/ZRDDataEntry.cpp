/*
 * Runs the data-entry control: it sets up the tabbed form, exposes its settings as properties and
 * turns what the user does into signals for the host. The public class holds the property values,
 * the private Impl holds the widgets, and both read the same m_company, which may be null. Every
 * accepted tab change ends in tabSwitch, which shows the page, moves the focus and reports the new
 * tab. Typed values are taken by leaveField, which sets refused when it rejects one, so OK leaves
 * the focused field before it asks the host to close.
 */
#include "ZRDDataEntry.h"
#include "DataEntryWidgets.h"

#include "DialogLook.h"
#include "DataEntryRules.h"
#include "ZRDCloneCompany.h"
#include "ZRDClock.h"
#include "ZRDDataEntryImpl.h"
#include "ZRDFactory.h"
#include "mdlDataEntry.h"
#include "mdlKDFMisc.h"
#include "VB.h"
#include "zrdCompute.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QAbstractItemModel>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

using Rules = DataEntryRules::QuarterRow;

// ---------------------------------------------------------------------------
// Creation

ZRDDataEntry::ZRDDataEntry(QWidget *parent, ZRDFactory *factory)
    : QWidget(parent), d(std::make_unique<Impl>(this))
{
    // Without a factory from the caller the shared one is used, and the registration runs only
    // when the localizer's name is not yet known there, so a second control does not register
    // again. A caller's own factory is used as it is; nothing gets registered in it.
    if (!factory) {
        factory = &ZRDFactory::instance();
        if (!factory->isRegistered(QString::fromLatin1(DataEntryLocalizerName)))
            registerZRD_DataEntry(*factory);
    }
    d->factory = factory;

    d->build();
    d->layoutQuarterRows();
    // Starting from 1 makes the setVisibleQuarters(9) further down a real change; for an equal
    // value that setter returns before it adds any row.
    m_VisibleQuarters = 1;

    // The edition follows the program's title unless the host sets Platform.
    const bool sibling = QGuiApplication::applicationDisplayName().contains(QStringLiteral("ZRD QXP "),
                                                                           Qt::CaseInsensitive);
    m_Platform = sibling ? 1 : 0;
    // A missing localizer does not stop construction: captionFrom then keeps the design captions
    // and text() answers with the resource number. The timer is tied to this, so the warning is
    // dropped if the control is destroyed before it fires.
    if (!d->createStrings(m_Platform)) {
        // Shown once the constructor has returned, so that a host (or a
        // test) can still install its prompt first.
        QTimer::singleShot(0, this, [this] {
            d->warn(QStringLiteral("Data Entry\rBad or missing Localizer object"));
        });
    }
    d->LoadCaptions();

    Clear();
    d->txtCurSymbol->setText(QStringLiteral("$"));
    mdlDataEntry::setFieldTag(d->txtCurSymbol, QStringLiteral("$"));
    for (QComboBox *c : {d->cmbIndustry, d->cmbExchange, d->cmbSource, d->cmbReportingPeriod})
        c->clear();
    // Agrees with the first tab, so the tabSwitch at the end of the constructor emits no TabChange
    // while the strip still stands there.
    LastTab = 1;
    d->ApplyStandardColors();
    setVisibleQuarters(9);
    d->paintYearShade();
    d->paintBack(d->lblLabel.value(23), m_ShadeColorLocked);
    d->paintBack(d->lblLabel.value(27), m_ShadeColorQuarter);

    // The connections are made only after the fields have been filled, so that the texts set by
    // Clear above do not arrive in the change handlers as if they were entries.
    connect(d->tbsDataEntry, &QTabBar::currentChanged, this, [this](int) { d->tabSwitch(); });
    // Tabs count from 1, so the first one asks for topic 3064, which is 3000 plus that tab's
    // DataEntryObject value 64; the fifth asks for 3068.
    connect(d->cmdHelp, &QPushButton::clicked, this, [this] { emit MoreHelp(3063 + CurrentTab()); });
    connect(d->cmdOK, &QPushButton::clicked, this, [this] { d->okClicked(); });
    // The host tells the two ways out by the number: -1 for Cancel here, 0 from okClicked. The
    // control does not close itself.
    connect(d->cmdCancel, &QPushButton::clicked, this, [this] { emit UnloadRequest(-1); });
    connect(d->cmdAddYear, &QPushButton::clicked, this, [this] { d->addYearClicked(1); });
    connect(d->cmdRemoveYear, &QPushButton::clicked, this, [this] { d->addYearClicked(-1); });
    connect(d->chkLockInfo, &QCheckBox::clicked, this, [this] { d->lockClicked(); });
    connect(d->tip, &zrdde::FieldTipBox::MoreHelp, this, &ZRDDataEntry::MoreHelp);
    connect(d->txtLastFY, &QLineEdit::textChanged, this, [this] { d->lastFYChanged(); });
    connect(d->txtLastQDate, &QLineEdit::textChanged, this, [this] { d->lastQDateChanged(); });
    connect(d->txtDateofLastFY, &QLineEdit::textChanged, this, [this] {
        // Runs on each change of the text, so the label shows the formatted date as soon as the
        // entry can be read as one, and the raw text until then.
        const QDateTime date = DataEntryRules::parseEnteredDate(d->txtDateofLastFY->text());
        d->lblDatOfLastFY->setText(date.isValid() ? vb::formatDate(date, m_DateFormat)
                                                  : d->txtDateofLastFY->text());
    });
    // textEdited fires for typing only, not for setText, so dates filled in by the program never
    // enter dateChanged; okClicked relies on that set to know which dates the user touched.
    for (QLineEdit *e : {d->txtLastUpdate, d->txtPriceUpdate, d->txtDateOfSource})
        connect(e, &QLineEdit::textEdited, this, [this, e] { d->dateChanged.insert(e); });
    for (QComboBox *c : {d->cmbExchange, d->cmbIndustry, d->cmbSource}) {
        connect(c, &QComboBox::currentTextChanged, this, [this, c] {
            // The Tag follows the text while it is typed.
            if (DataEntryWidgets::takeEdit(c)) {
                d->comboEdited.insert(c);
                m_blnDirty = true;
            }
        });
    }
    // activated is emitted only for a choice made by the user, so setting the combo box from code
    // does not mark the data dirty here.
    connect(d->cmbReportingPeriod, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (DataEntryWidgets::takeEdit(d->cmbReportingPeriod)) {
            m_blnDirty = true;
        }
    });
    // This signal covers the whole application, not just this control. The new widget is null when
    // the application itself loses the focus; the tip and CancelHasFocus then stay as they are.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && !isAncestorOf(now))
            d->hideTip(); // the focus left the control
        // Only a registered field clears the flag again. Moving from Cancel to another button or
        // to a widget outside the control leaves it set.
        if (now == d->cmdCancel)
            CancelHasFocus = true;
        else if (now && d->fields.contains(now))
            CancelHasFocus = false;
    });

    d->tabSwitch();
    d->snapToWorkingSize();
    // Setting the control up is not an edit. The member is written directly because setBlnDirty
    // does more than store the flag.
    m_blnDirty = false;
}

ZRDDataEntry::~ZRDDataEntry()
{
    // The children go while the private part still exists, with no field
    // handling on the way out.
    disconnect(qApp, nullptr, this, nullptr);
    // From here on eventFilter hands nothing to the Impl, so the focus and hide events of dying
    // children do not start field handling.
    d->destroying = true;
    for (QWidget *&unseen : d->page) {
        // The deletion of direct children below cannot reach a page without a parent, so such
        // pages are deleted here. Shown pages do have a parent and must be left to that call, or
        // they would be deleted twice.
        if (unseen && !unseen->parent()) {
            delete unseen; // a page never shown never joined the window
            unseen = nullptr;
        }
    }
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void ZRDDataEntry::setPromptFunction(PromptFunction prompt)
{
    d->prompt = std::move(prompt);
}

bool ZRDDataEntry::Impl::createStrings(int edition)
{
    // The old localizer goes first, so an edition other than 0 or 1, or a factory that cannot
    // create the object, leaves strings null and the result false.
    strings.reset();
    if (edition == 0)
        strings = factory->create<DataEntryLocalizer>(QString::fromLatin1(DataEntryLocalizerName));
    else if (edition == 1)
        strings = factory->create<DataEntryLocalizer>(QString::fromLatin1(DataEntryLocalizerNameQXP));
    return strings != nullptr;
}

QString ZRDDataEntry::Impl::text(int id) const
{
    // Keeps a message readable without a localizer: text(613) gives "Resource ID: 613".
    if (!strings)
        return QStringLiteral("Resource ID: %1").arg(id);
    return strings->text(id);
}

QMessageBox::StandardButton ZRDDataEntry::Impl::ask(const QString &message, QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton,
                                                      QMessageBox::Icon icon, const QString &title)
{
    // An installed prompt replaces the message box altogether and its return value is the answer.
    // It receives no title, so the title matters only for the box below.
    if (prompt)
        return prompt(message, buttons, defaultButton, icon);
    QMessageBox box(icon, title.isEmpty() ? QGuiApplication::applicationDisplayName() : title, message, buttons, q);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void ZRDDataEntry::Impl::warn(const QString &message)
{
    ask(message, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning);
}

void ZRDDataEntry::Impl::captionFrom(QWidget *w, int id, const QString &design)
{
    // The design caption is the fallback: it is used when there is no localizer and also when the
    // loaded string is empty or only blanks, so a gap in the string table does not wipe out a
    // caption.
    QString caption = design;
    if (strings) {
        const QString loaded = strings->LoadString(id);
        if (!loaded.trimmed().isEmpty())
            caption = loaded;
    }
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(caption);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(caption);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(caption);
}

void ZRDDataEntry::Impl::LoadCaptions()
{
    for (const Caption &c : std::as_const(captions))
        captionFrom(c.widget, c.id, c.design);
    // The unit word is appended again by the next unit caption refresh.
    q->UnitText.clear();
    if (q->m_company)
        ShowUnitCaptions();
}

void ZRDDataEntry::Impl::HideEditionFields()
{
    if (q->m_Platform != 1)
        return;
    for (QWidget *w : {static_cast<QWidget *>(lblUnit[0]), static_cast<QWidget *>(lblUnit[10]),
                       static_cast<QWidget *>(lblLabel.value(18)), static_cast<QWidget *>(lblLabel.value(11)),
                       static_cast<QWidget *>(lblCurrency.value(5)), static_cast<QWidget *>(lblCurrency.value(6)),
                       static_cast<QWidget *>(txtTotalDebt), static_cast<QWidget *>(txtTotalCap),
                       static_cast<QWidget *>(txtInsiderHolding), static_cast<QWidget *>(txtInstitutional),
                       static_cast<QWidget *>(lblUnit[1]), static_cast<QWidget *>(lblUnit[2]),
                       static_cast<QWidget *>(lblUnit[3]), static_cast<QWidget *>(txtPreferredShares),
                       static_cast<QWidget *>(txtCommonShares), static_cast<QWidget *>(txtDilutedShares)}) {
        // value() gives null for an index that has no label, hence the test before hiding.
        if (w)
            w->hide();
    }
}

void ZRDDataEntry::Impl::ApplyStandardColors()
{
    // Entry fields white with blue text, captions black. Set once on the
    // control, every field inherits it, also the quarterly rows added later;
    // only a shaded field carries a palette of its own (paintBack).
    QPalette pal = q->palette();
    mdlDialogLook::SetEnabledColour(pal, QPalette::Base, Qt::white);
    mdlDialogLook::SetEnabledColour(pal, QPalette::Text, Qt::blue);
    mdlDialogLook::SetEnabledColour(pal, QPalette::WindowText, Qt::black);
    q->setPalette(pal);
}

void ZRDDataEntry::Impl::snapToWorkingSize()
{
    if (q->m_company) {
        tbsDataEntry->move(0, 0);
        q->setFixedSize(px(8070), px(5835));
    } else {
        // Without a company the control is a small square; its pages lie
        // beyond it.
        if (resizeGuard)
            return;
        // setFixedSize can deliver a resize event at once; with the guard up, a call that comes
        // back here during it returns without resizing again.
        resizeGuard = true;
        q->setFixedSize(px(382.5), px(382.5));
        resizeGuard = false;
    }
}

// ---------------------------------------------------------------------------
// Published properties

void ZRDDataEntry::setBlnDirty(bool value)
{
    m_blnDirty = value;
    // Clearing the mark is more than storing a flag: with a company loaded it also runs readBack.
    // Code that wants only the flag changed writes m_blnDirty itself.
    if (!value && m_company)
        d->readBack();
}

void ZRDDataEntry::setUserMode(int value)
{
    m_UserMode = value;
    // Mode 0 puts the locked and year shades back to the default through their setters, so
    // repainting and signals follow. The quarter shade is not touched. Colours meant to last must
    // therefore be set after the mode, as ReadProperties does.
    if (value == 0) {
        setShadeColorYear(DefaultShadeColor);
        setShadeColorLocked(DefaultShadeColor);
    }
    emit propertyChanged(QStringLiteral("UserMode"));
}

void ZRDDataEntry::setShadeColorLocked(qint32 value)
{
    if (value == m_ShadeColorLocked)
        return;
    m_ShadeColorLocked = value;
    d->paintBack(d->lblLabel.value(23), value);
    d->ApplyLockShade();
    // The year shade is painted after the lock shade, as in ClearCompanyPage, so it has the last
    // word on any field that both of them paint.
    d->paintYearShade();
    m_blnDirty = true;
    emit propertyChanged(QStringLiteral("ShadeColorLocked"));
}

void ZRDDataEntry::setShadeColorYear(qint32 value)
{
    if (value != m_ShadeColorYear) {
        m_ShadeColorYear = value;
        m_blnDirty = true;
        // The entry fields are white themselves, so a white year shade cannot be seen; labels 15
        // and 16 are shown only for another colour.
        const bool show = value != White;
        d->lblLabel.value(15)->setVisible(show);
        d->lblLabel.value(16)->setVisible(show);
    }
    d->paintYearShade();
    emit propertyChanged(QStringLiteral("ShadeColorYear"));
}

void ZRDDataEntry::setShadeColorQuarter(qint32 value)
{
    // An equal value is skipped only while the lock box is ticked. Otherwise the same colour still
    // repaints, marks the data dirty and signals.
    if (d->locked() && value == m_ShadeColorQuarter)
        return;
    m_ShadeColorQuarter = value;
    d->paintBack(d->lblLabel.value(27), value);
    // Called for the RefreshQuarterRows it does when the quarterly page is showing. It also hides
    // the tip and moves the focus to the page's first field.
    d->tabSwitch();
    m_blnDirty = true;
    emit propertyChanged(QStringLiteral("ShadeColorQuarter"));
}

void ZRDDataEntry::setVisibleQuarters(int value)
{
    if (value == m_VisibleQuarters)
        return;
    // Out-of-range requests are clamped, not refused: 0 gives one row, and anything above
    // MaxQuarterRows gives that many.
    value = qBound(1, value, DataEntryRules::MaxQuarterRows);
    m_VisibleQuarters = value;
    // Rows are removed and added at the end only, so the row indexes stay without gaps and the
    // remaining rows keep theirs. lblQLabel's size serves as the row count.
    while (d->lblQLabel.size() > value)
        d->removeQuarterRow(d->lblQLabel.size() - 1);
    while (d->lblQLabel.size() < value)
        d->addQuarterRow(d->lblQLabel.size());
    d->layoutQuarterRows();
    if (m_company) {
        d->RefreshQuarterRows();
        d->ShowQuarterlyValues();
    } else {
        d->ApplyLockShade();
    }
    d->paintYearShade();
    // Looks like a no-op but is not: it applies the present lock state to the rows that were just
    // added.
    d->setLocked(d->locked());
    d->SetupQuarterlyScroll();
    emit propertyChanged(QStringLiteral("VisibleQuarters"));
}

void ZRDDataEntry::setShowReportingPeriod(bool value)
{
    m_ShowReportingPeriod = value;
    d->cmbReportingPeriod->setVisible(value);
    d->lblLabel.value(53)->setVisible(value);
    emit propertyChanged(QStringLiteral("ShowReportingPeriod"));
}

void ZRDDataEntry::setShowVLs(bool value)
{
    m_ShowVLs = value;
    for (QWidget *w : {static_cast<QWidget *>(d->lblLabel.value(51)), static_cast<QWidget *>(d->lblLabel.value(52)),
                       static_cast<QWidget *>(d->txtVLTimelines), static_cast<QWidget *>(d->txtVLSafety)})
        w->setVisible(value);
    const int timelinesTop = d->txtVLTimelines->y();
    // Places the reporting period one row below the second field, at the spacing of the two. With
    // the fields at 100 and 130 the combo box goes to 2 * 130 - 100 = 160; with both hidden it
    // moves up to 100.
    const int top = value ? 2 * d->txtVLSafety->y() - timelinesTop : timelinesTop;
    d->cmbReportingPeriod->move(d->cmbReportingPeriod->x(), top);
    d->lblLabel.value(53)->move(d->lblLabel.value(53)->x(), top);
    emit propertyChanged(QStringLiteral("ShowVLs"));
}

int ZRDDataEntry::CurrentTab() const
{
    return d->tbsDataEntry->currentIndex() + 1;
}

void ZRDDataEntry::setCurrentTab(int value)
{
    // A number outside the tabs is ignored without a signal, which is why SetNext and SetPrevious
    // wrap before they call this.
    if (value < toCompany || value > toOptions)
        return;
    // The tab bar emits currentChanged only for a real change, so for the current tab tabSwitch is
    // called directly to refresh page and focus. In the other branch the signal calls it.
    if (d->tbsDataEntry->currentIndex() == value - 1)
        d->tabSwitch();
    else
        d->tbsDataEntry->setCurrentIndex(value - 1);
    emit propertyChanged(QStringLiteral("CurrentTab"));
}

void ZRDDataEntry::setPercentFormat(const QString &value)
{
    m_PercentFormat = value;
    emit propertyChanged(QStringLiteral("PercentFormat"));
}

void ZRDDataEntry::setDateFormat(const QString &value)
{
    // Only stores the format; the setter rewrites no date that is already shown. Later users such
    // as ClearCompanyPage pick it up.
    m_DateFormat = value;
    emit propertyChanged(QStringLiteral("DateFormat"));
}

void ZRDDataEntry::setNumberFormat(const QString &value)
{
    m_NumberFormat = value;
    emit propertyChanged(QStringLiteral("NumberFormat"));
}

void ZRDDataEntry::setFractionDisplay(bool value)
{
    if (value == m_FractionDisplay)
        return;
    // Stored before the radio button is switched, so that a call coming back from the button with
    // the same value ends at the test above and the prices are converted once.
    m_FractionDisplay = value;
    QRadioButton *option = d->optDisplay[value ? 1 : 0];
    if (!option->isChecked())
        option->setChecked(true);
    d->convertPriceFields(value);
    emit propertyChanged(QStringLiteral("FractionDisplay"));
}

namespace {

// Replaces a combo box's list while its text (the company's value) stays.
void fillNames(QComboBox *combo, const QVariant &value)
{
    // Without the blocker, emptying and filling the list would emit currentTextChanged, and its
    // handler could mark the data dirty although the user changed nothing.
    const QSignalBlocker block(combo);
    const QString text = combo->currentText();
    if (mdlDataEntry::FillComboFromList(value, combo)) {
        combo->model()->sort(0); // the lists are shown in order
        // Filling and sorting can leave a list entry in the edit field, so the company's own text
        // is put back, even when the new list does not contain it.
        combo->setEditText(text);
    }
}

} // namespace

void ZRDDataEntry::setVntSource(const QVariant &value)
{
    fillNames(d->cmbSource, value);
}

void ZRDDataEntry::setVntExchange(const QVariant &value)
{
    fillNames(d->cmbExchange, value);
}

void ZRDDataEntry::setVntIndustry(const QVariant &value)
{
    fillNames(d->cmbIndustry, value);
}

void ZRDDataEntry::setBorderStyle(int value)
{
    if (value != 0 && value != 1)
        return;
    m_BorderStyle = value;
    // The frame is drawn in paintEvent, so a new style shows only after a repaint.
    update();
    emit propertyChanged(QStringLiteral("BorderStyle"));
}

bool ZRDDataEntry::setPlatform(int value)
{
    m_Platform = value;
    emit propertyChanged(QStringLiteral("Platform"));
    // The new platform is already stored and announced when this fails. The caller learns of the
    // failure from the result, and the captions on screen stay as they were because LoadCaptions
    // is not reached.
    if (!d->createStrings(value)) {
        d->warn(QStringLiteral("Data Entry\rBad or missing Localizer object"));
        return false;
    }
    d->LoadCaptions();
    return true;
}

// ---------------------------------------------------------------------------
// Stored properties

void ZRDDataEntry::InitProperties()
{
    // A newly placed control starts with nine quarterly rows.
    setVisibleQuarters(9);
}

void ZRDDataEntry::ReadProperties(const QVariantMap &bag)
{
    auto number = [&](const char *name, qint64 fallback) -> qint64 {
        const QVariant v = bag.value(QString::fromLatin1(name));
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        // A missing entry and one that cannot be read as a number both give the fallback, so an
        // incomplete bag still yields a working control.
        return v.isValid() && ok ? n : fallback;
    };
    auto flag = [&](const char *name, bool fallback) {
        const QVariant v = bag.value(QString::fromLatin1(name));
        if (!v.isValid())
            return fallback;
        if (v.typeId() == QMetaType::Bool)
            return v.toBool();
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        // Any number but 0 counts as true, so both 1 and -1 switch a flag on; text that is not a
        // number gives the fallback.
        return ok ? n != 0 : fallback;
    };
    // The platform comes first because it brings the strings and captions, and the mode comes
    // before the colours because mode 0 resets two of them. Swapping those would lose stored
    // shades.
    setPlatform(int(number("Platform", 0)));
    setUserMode(int(number("UserMode", 0)));
    setShadeColorLocked(qint32(number("ShadeColorLocked", DefaultShadeColor)));
    setShadeColorYear(qint32(number("ShadeColorYear", DefaultShadeColor)));
    setShadeColorQuarter(qint32(number("ShadeColorQuarter", DefaultShadeColor)));
    setVisibleQuarters(int(number("VisibleQuarters", 9)));
    setShowReportingPeriod(flag("ShowReportingPeriod", false));
    setShowVLs(flag("ShowVLs", false));
    setCurrentTab(int(number("CurrentTab", 1)));
    setBorderStyle(int(number("BorderStyle", 0)));
    setFractionDisplay(flag("FractionDisplay", false));
    d->HideEditionFields();
    if (m_Platform == 1) {
        d->lblLabel.value(15)->setText(d->text(613));
        // The tab strip counts from 0, so 3 is the tab that CurrentTab() calls 4.
        d->tbsDataEntry->setTabText(3, d->text(614));
    }
}

QVariantMap ZRDDataEntry::WriteProperties()
{
    QVariantMap bag;
    bag.insert(QStringLiteral("Platform"), m_Platform);
    bag.insert(QStringLiteral("UserMode"), m_UserMode);
    bag.insert(QStringLiteral("ShadeColorLocked"), m_ShadeColorLocked);
    bag.insert(QStringLiteral("VisibleQuarters"), m_VisibleQuarters);
    bag.insert(QStringLiteral("ShowReportingPeriod"), m_ShowReportingPeriod);
    bag.insert(QStringLiteral("ShowVLs"), m_ShowVLs);
    // Stored counting from 1, the form in which ReadProperties passes it to setCurrentTab.
    bag.insert(QStringLiteral("CurrentTab"), CurrentTab());
    d->tbsDataEntry->setCurrentIndex(CurrentTab() - 1);
    bag.insert(QStringLiteral("CommEquityData"), CommEquityData);
    bag.insert(QStringLiteral("TaxRateData"), TaxRateData);
    bag.insert(QStringLiteral("BorderStyle"), m_BorderStyle);
    bag.insert(QStringLiteral("FractionDisplay"), m_FractionDisplay);
    bag.insert(QStringLiteral("ShadeColorQuarter"), m_ShadeColorQuarter);
    bag.insert(QStringLiteral("ShadeColorYear"), m_ShadeColorYear);
    return bag;
}

// ---------------------------------------------------------------------------
// Tabs, buttons and clearing

void ZRDDataEntry::Impl::hideTip()
{
    if (tip)
        tip->HideTipBox();
}

// Also runs when the tab has not changed, as a refresh of page, buttons and focus; only the
// TabChange signal depends on a real change.
void ZRDDataEntry::Impl::tabSwitch(TabFocus focus)
{
    hideTip();
    const int tab = q->CurrentTab();
    showPage(tab);
    cmdAddYear->setVisible(tab == toYearly);
    cmdRemoveYear->setVisible(tab == toYearly);
    if (tab == toQuarterly)
        RefreshQuarterRows();
    if (focus == TabFocus::FirstInOrder)
        focusFirstInOrder(tab);
    else
        focusFirstField(tab);
    if (tab != q->LastTab) {
        // Updated before the signal, so a handler that switches tabs again is compared with the
        // new tab and the same change is not reported twice.
        q->LastTab = tab;
        emit q->TabChange(tab);
    }
}

void ZRDDataEntry::Impl::showPage(int tab)
{
    if (tab < toCompany || tab > toOptions)
        return;
    QWidget *shown = page[tab];
    // A page stays out of the stack, without a parent, until it is first shown. Adding it happens
    // once; later calls only bring it to the front.
    if (pages->indexOf(shown) < 0) {
        pages->addWidget(shown); // the page takes the control's font and colours here
        buttonsLastInTabOrder(shown);
    }
    pages->setCurrentWidget(shown);
}

void ZRDDataEntry::Impl::buttonsLastInTabOrder(QWidget *joined)
{
    // A page joins the window's Tab order at its end. The buttons below
    // the pages go behind it again, so that the order reads as the window
    // is drawn: the tab strip at the top, the page's fields, the buttons.
    QWidget *last = nullptr;
    // The focus chain is a ring. The walk starts behind the page and ends at the first widget
    // outside it or back at the page, which leaves in last the page's final widget that takes the
    // focus itself.
    for (QWidget *w = joined->nextInFocusChain(); w != joined && joined->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            last = w;
    }
    // A page with nothing to focus gives no place to hang the buttons on, so their order stays
    // unchanged.
    if (!last)
        return;
    for (QWidget *button : {static_cast<QWidget *>(cmdAddYear), static_cast<QWidget *>(cmdRemoveYear),
                            static_cast<QWidget *>(chkLockInfo), static_cast<QWidget *>(cmdHelp),
                            static_cast<QWidget *>(cmdOK), static_cast<QWidget *>(cmdCancel)}) {
        QWidget::setTabOrder(last, button);
        // Each button becomes the anchor for the next, which chains all six in the order of the
        // list.
        last = button;
    }
}

void ZRDDataEntry::Impl::focusFirstField(int tab)
{
    QWidget *target = nullptr;
    switch (tab) {
    case toCompany:
        // With no name yet the entry starts at the name; for a company already named it starts at
        // the current price.
        target = txtName->text().isEmpty() ? static_cast<QWidget *>(txtName) : txtCurrentPrice;
        break;
    case toYearly:
        target = txtLastFY;
        break;
    case toQuarterly:
        // Index 4 is the fifth row. With fewer rows value() gives null and the focus stays where
        // it is.
        target = txtRevenue.value(4);
        break;
    case toOther:
        target = txtAddress1;
        break;
    case toOptions:
        for (QRadioButton *r : optCurrency) {
            if (r->isChecked())
                target = r;
        }
        break;
    }
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

void ZRDDataEntry::Impl::focusFirstInOrder(int tab)
{
    // The page's fields follow one another in the window's Tab order, from
    // the one at its top left.
    QWidget *shown = tab >= toCompany && tab <= toOptions ? page[tab] : nullptr;
    if (!shown)
        return;
    // Goes once round the ring and passes over widgets outside the page instead of stopping at
    // them. Hidden, disabled and click-only widgets are skipped too; if none qualifies, the focus
    // does not move.
    for (QWidget *w = shown->nextInFocusChain(); w && w != shown; w = w->nextInFocusChain()) {
        if (shown->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void ZRDDataEntry::SetNext()
{
    d->hideTip();
    // Stepping on from tab 5 leads to 1, and SetPrevious goes from 1 to 5 in the same way.
    int tab = CurrentTab() + 1;
    if (tab > 5)
        tab = 1;
    setCurrentTab(tab);
}

void ZRDDataEntry::SetPrevious()
{
    d->hideTip();
    int tab = CurrentTab() - 1;
    if (tab <= 0)
        tab = 5;
    setCurrentTab(tab);
}

QWidget *ZRDDataEntry::Impl::focusedField() const
{
    // The window's own focus widget: the application's is none while the
    // window is not the active one (another program in front, a desktop
    // that has not activated the new dialog yet), and the typed value
    // would be lost.
    QWidget *w = q->window()->focusWidget();
    // The focus may sit on an inner part, such as the line edit of an editable combo box, so the
    // search climbs the parents to the first registered field. It gives null when it reaches the
    // control without finding one.
    while (w && !fields.contains(w))
        w = w->parentWidget() && w->parentWidget() != q ? w->parentWidget() : nullptr;
    return w;
}

// The arrows, the quarter labels and the buttons' accelerators that move
// the years or quarters leave the focus where it is, and the move shows
// every cell again from the company: a figure still in its cell would be
// lost. The period boxes themselves are left alone, as their own leaving
// moves the periods.
bool ZRDDataEntry::Impl::takeTypedCell()
{
    QWidget *w = focusedField();
    if (!w)
        return true;
    const Kind kind = fields.value(w).kind;
    // True means the caller may go on: there was no cell to take, or it was accepted. Only a
    // refused cell gives false, and the caller must then not move the periods.
    if (kind != Kind::YearCell && kind != Kind::QuarterCell)
        return true;
    leaveField(w);
    return !refused;
}

void ZRDDataEntry::Impl::okClicked()
{
    // A value typed into the focused field is taken as the field is left,
    // also when OK was reached by its accelerator without a focus change.
    // One that is refused keeps the window open.
    if (QWidget *w = focusedField()) {
        leaveField(w);
        if (refused)
            return;
    }
    // Dates still marked as typed are taken as well, although the focus may be elsewhere by now.
    // The first refusal ends the closing.
    for (QLineEdit *e : {txtLastUpdate, txtPriceUpdate, txtDateOfSource}) {
        if (dateChanged.contains(e)) {
            leaveField(e);
            if (refused)
                return;
        }
    }
    // A period date still being edited keeps the window open, even if no field was refused.
    if (q->PeriodDateInEdit)
        return;
    emit q->UnloadRequest(0);
}

void ZRDDataEntry::Clear()
{
    d->ClearCompanyPage();
    d->ClearQuarterlyPage();
    d->ClearYearlyPage();
    d->ClearOtherPage();
}

void ZRDDataEntry::Impl::ClearCompanyPage()
{
    for (QLineEdit *e : {txtName, txtSymbol, txtPreparer, txtCurrentPrice, txt52WHigh, txt52WLow, txtEPSProj,
                         txtTotalCap, txtLast4QEPS, txtTotalDebt, txtInsiderHolding, txtInstitutional,
                         txtPreferredShares, txtCommonShares, txtDilutedShares})
        mdlDataEntry::setTextAndTag(e, QString());
    const QString today = vb::formatDate(ZRDClock::today(), q->m_DateFormat);
    for (QLineEdit *e : {txtLastUpdate, txtDateOfSource, txtPriceUpdate}) {
        // The dates show today but get an empty tag and leave dateChanged, so okClicked does not
        // treat them as typed.
        e->setText(today);
        mdlDataEntry::setFieldTag(e, QString());
        dateChanged.remove(e);
    }
    chkLockInfo->setChecked(false);
    // setChecked does not emit clicked, so lockClicked does not run; unlocking and repainting have
    // to be done here by hand.
    setLocked(false);
    ApplyLockShade();
    paintYearShade();
    for (QComboBox *c : {cmbIndustry, cmbExchange, cmbSource}) {
        // Keeps the emptied text from reaching the currentTextChanged handler, which could mark
        // the cleared form as edited.
        const QSignalBlocker block(c);
        c->setEditText(QString());
        comboEdited.remove(c);
    }
}

void ZRDDataEntry::Impl::ClearQuarterlyPage()
{
    for (int r = 0; r < lblQLabel.size(); ++r) {
        lblQLabel[r]->clear();
        mdlDataEntry::setFieldTag(lblQLabel[r], QString());
        // rowDates runs parallel to the row widgets, so an emptied row must lose its date as well,
        // or the old quarter would live on behind a blank label.
        rowDates[r] = QDateTime();
        for (QLineEdit *e : {txtRevenue[r], txtEPS[r], txtQOption[r], txtNetInc[r]})
            mdlDataEntry::setTextAndTag(e, QString());
    }
    // Changing the text fires textChanged and with it lastQDateChanged; the flag is up for just
    // that time to mark the change as made by code. ClearYearlyPage does the same with lastFYBusy.
    lastQBusy = true;
    mdlDataEntry::setTextAndTag(txtLastQDate, QString());
    lastQBusy = false;
}

void ZRDDataEntry::Impl::ClearYearlyPage()
{
    for (QLabel *l : std::as_const(lblYear))
        l->clear();
    for (QVector<QLineEdit *> *col : std::as_const(yearColumns)) {
        for (QLineEdit *e : std::as_const(*col))
            mdlDataEntry::setTextAndTag(e, QString());
    }
    lastFYBusy = true;
    mdlDataEntry::setTextAndTag(txtLastFY, QString());
    lastFYBusy = false;
    mdlDataEntry::setTextAndTag(txtDateofLastFY, QString());
}

void ZRDDataEntry::Impl::ClearOtherPage()
{
    for (QLineEdit *e : {txtAddress1, txtAddress2, txtCity, txtState, txtZip, txtCountry, txtInternet,
                         txtContactPerson, txtTel, txtVLTimelines, txtVLSafety, txtPrefDiv, txtCommDiv, txtTaxRate})
        mdlDataEntry::setTextAndTag(e, QString());
    mdlDataEntry::setTextAndTag(txtNotes, QString());
    cmbReportingPeriod->setEditText(QString());
    mdlDataEntry::setFieldTag(cmbReportingPeriod, QString());
}

std::optional<int> ZRDDataEntry::Impl::QuarterOffset() const
{
    // An empty result means there is no company to compare with, which callers must tell apart
    // from an offset of 0.
    if (!q->m_company)
        return std::nullopt;
    return DataEntryRules::quarterOffset(DataEntryRules::parseEnteredDate(txtLastQDate->text()),
                                         q->m_company->datLatestQData);
}

bool ZRDDataEntry::Impl::locked() const
{
    return chkLockInfo->isChecked();
}

void ZRDDataEntry::ScrollMouse(int &KeyCode, int &Shift)
{
    Q_UNUSED(Shift)
    QScrollBar *bar = nullptr;
    if (CurrentTab() == toQuarterly)
        bar = d->vscrQuarterly;
    else if (CurrentTab() == toYearly)
        bar = d->hscrYearly;
    if (!bar)
        return;
    // 40 moves one step forward and 38 one step back, held within the bar's range. Other codes do
    // nothing, and the yearly page scrolls sideways with the same codes.
    if (KeyCode == 40)
        bar->setValue(qMin(bar->maximum(), bar->value() + bar->singleStep()));
    else if (KeyCode == 38)
        bar->setValue(qMax(bar->minimum(), bar->value() - bar->singleStep()));
}

bool ZRDDataEntry::blnExistsQuarterlyData() const
{
    if (!m_company)
        return false;
    auto anyValue = [](const QVector<double> &values) {
        for (double v : values) {
            if (v != 0)
                return true;
        }
        return false;
    };
    auto anyText = [](const QVector<QLineEdit *> &cells) {
        for (QLineEdit *e : cells) {
            // A blank cell and a typed 0 both count as no data.
            if (vb::val(e->text()) != 0)
                return true;
        }
        return false;
    };
    const ZRDCompany &c = *m_company;
    // Stored figures and cells are both checked, since a typed figure may not have reached the
    // company yet, and the company may hold quarters that no visible row shows.
    if (anyValue(c.vntQSales) || anyText(d->txtRevenue) || anyValue(c.vntQEPS) || anyText(d->txtEPS)
        || anyValue(c.vntQNetInc) || anyText(d->txtNetInc))
        return true;
    // Tax rates count as data only while TaxRateData is set; otherwise figures in that column do
    // not change the answer.
    if (TaxRateData && (anyValue(c.vntQTaxRate) || anyText(d->txtQOption)))
        return true;
    return false;
}

// ---------------------------------------------------------------------------
// Events

bool ZRDDataEntry::eventFilter(QObject *watched, QEvent *event)
{
    // d is still null while the Impl is being constructed, and destroying is set on the way out;
    // in both cases events take the default path.
    if (d && !d->destroying && d->filterEvent(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ZRDDataEntry::keyReleaseEvent(QKeyEvent *event)
{
    d->hideTip();
    if (event->key() == Qt::Key_F1) {
        // F1 asks for the same topic as the Help button and is not passed on to the parent.
        emit MoreHelp(3063 + CurrentTab());
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ZRDDataEntry::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_BorderStyle == 1) {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
        // so both are taken in by 1; at a width of 100 the frame runs from 0 to 99 and stays
        // visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ZRDDataEntry::mousePressEvent(QMouseEvent *event)
{
    d->hideTip();
    QWidget::mousePressEvent(event);
}
