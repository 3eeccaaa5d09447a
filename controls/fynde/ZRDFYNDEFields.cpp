// What the figure boxes of the guide data-entry control do when they are
// typed into, pasted into, left or walked with the keys, and the commands of
// the pages: Add Year, Add Quarter, the quarter up-down, the scroll bar, the
// show-again box, Help, OK and Cancel.

#include "ZRDFYNDE.h"
#include "DataEntryWidgets.h"

#include "mdlKDFMiscNumbers.h"

#include "EntryKeys.h"
#include "GridWalk.h"
#include "Localizer.h"
#include "RefusedEntry.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

using namespace fynde;
using EntryKeys::EntryKind;
using EntryKeys::FilterEntryKey;
using EntryKeys::FilterResult;
using GridWalk::Target;

namespace {

QString withoutAmpersands(QString text)
{
    mdlKDFMisc::ReplaceString(text, QStringLiteral("&"), QString());
    return text;
}

// The first price box of the grid that holds an element: the latest month.
int firstShownBox(const QDateTime &latestMonth)
{
    return BoxOfPriceIndex(0, latestMonth);
}

} // namespace

// ---------------------------------------------------------------------------
// Typing and leaving a box

void ZRDFYNDE::boxEdited()
{
    if (m_blnShown && !m_filling)
        setIsDirty(true);
}

void ZRDFYNDE::focusChanged(QWidget *old, QWidget *now)
{
    if (now && !isAncestorOf(now) && now != this)
        hideTip();
    auto *box = qobject_cast<QLineEdit *>(old);
    if (!box || !isAncestorOf(box) || !DataEntryWidgets::focusLeavesField(old, now))
        return;
    const Role role = m_fields.value(box).role;
    if (role == Role::Price || role == Role::EPS)
        takeBox(box);
}

bool ZRDFYNDE::takeEntry(QWidget *field)
{
    auto *box = qobject_cast<QLineEdit *>(field);
    if (!box)
        return true;
    const Role role = m_fields.value(box).role;
    return (role != Role::Price && role != Role::EPS) || takeBox(box);
}

bool ZRDFYNDE::leaveBox(QLineEdit *box)
{
    // A box the user did not change keeps its figure as it was stored, not
    // as it was rounded for the box.
    if (!DataEntryWidgets::isEdited(box))
        return true;
    const FieldInfo info = m_fields.value(box);
    QVector<double> *array = nullptr;
    int index = -1;
    if (info.role == Role::Price) {
        array = &m_values.prices;
        index = PriceIndexOfBox(info.index, m_values.latestMonth);
    } else if (info.role == Role::EPS) {
        array = &m_values.qEPS;
        index = info.index;
    }
    if (!array || index < 0 || index >= array->size())
        return true;
    const QString format = info.role == Role::Price ? m_formats.price : m_formats.eps;
    const QString typed = box->text().trimmed();
    const QString shown = FormatEntry(typed, format);
    // A figure beyond what a price or an EPS can be is refused, and the
    // stored figure stays.
    if (const std::optional<double> number = vb::toNumber(QString(shown).remove(QLatin1Char(' ')))) {
        // A price box takes no sign, an EPS box either.
        const bool price = info.role == Role::Price;
        const QString tooLarge = mdlKDFMisc::FigureLimitMessage(
            typed, *number, price ? mdlKDFMisc::FigureKind::Price : mdlKDFMisc::FigureKind::PerShare,
            price ? mdlKDFMisc::FieldSign::None : mdlKDFMisc::FieldSign::Either);
        if (!tooLarge.isEmpty()) {
            setBoxText(box, FigureText((*array)[index], format));
            markBox(box, true, typed, tooLarge);
            refuseBox(box);
            return false;
        }
    }
    const std::optional<float> figure = EntryFigure(shown);
    if (!figure) {
        // A text that is no number (a paste) is refused as every data entry
        // refuses it: the stored figure stays and shows again, and the user
        // is told why with the focus back in the box.
        setBoxText(box, FigureText((*array)[index], format));
        markBox(box, true, typed);
        refuseBox(box);
        return false;
    }
    // The figure is the number the box now shows, at single precision.
    (*array)[index] = *figure == 0.0f ? 0.0 : double(*figure);
    setBoxText(box, shown);
    return true;
}

void ZRDFYNDE::refuseBox(QLineEdit *box)
{
    // Until the user has been told, OK keeps the window open: what was
    // typed would otherwise go without a word as the window closes.
    m_refusedBox = box;
    QPointer<QLineEdit> refused(box);
    RefusedEntry::refuse(box, box->toolTip(), [this, refused](const QString &title, const QString &why) {
        ask(QMessageBox::Warning, title, why, QMessageBox::Ok, QMessageBox::Ok);
        if (m_refusedBox == refused)
            m_refusedBox = nullptr;
    });
}

bool ZRDFYNDE::takeBox(QLineEdit *box)
{
    const FieldInfo info = m_fields.value(box);
    const bool quarter = info.role == Role::EPS && DataEntryWidgets::isEdited(box);
    const bool kept = leaveBox(box);
    // A quarter's EPS taken tells the four-quarter EPS; a refused entry
    // left the figure as it was.
    if (quarter && kept)
        m_quarterEdits.quarterTaken(info.index, m_values.latestQEnding, m_values.latestQData);
    return kept;
}

void ZRDFYNDE::okClicked()
{
    // A box still being edited is taken first, so OK carries what it shows.
    takeFocusedEntry();
    // A refusal not yet told keeps the window open; the message comes, and
    // the focus goes back to the box.
    if (QLineEdit *box = m_refusedBox; box && box->isVisible() && box->isEnabled())
        return;
    emit UnloadRequest(0);
}

void ZRDFYNDE::pasteInto(QLineEdit *box, const QString &text)
{
    if (!box || box->isReadOnly() || !box->isEnabled())
        return;
    const FieldInfo info = m_fields.value(box);
    const bool takesSign = info.role == Role::EPS;
    // Each character passes the filter as if it were typed where the
    // selection is, so a paste can hold nothing a key could not.
    QString current = box->text();
    int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    int end = box->hasSelectedText() ? start + int(box->selectedText().size()) : start;
    QString accepted;
    bool dropped = false;
    for (const QChar pasted : text) {
        if (pasted == QLatin1Char('\r') || pasted == QLatin1Char('\n') || pasted == QLatin1Char('\t'))
            continue;
        // "1234,5" copied from a German desktop is 1234.5, not 12345.
        const QChar c = EntryKeys::figureCharacter(pasted);
        const QString selected = current.mid(start, end - start);
        const FilterResult result = FilterEntryKey(c, EntryKind::Numeric, takesSign, current, selected);
        if (result.key.isNull() || result.moveToNext) {
            dropped = true;
            continue;
        }
        current = current.left(start) + result.key + current.mid(end);
        accepted += result.key;
        start = end = start + 1;
    }
    // What the figure could not take is not left out without a sign.
    if (dropped)
        EntryKeys::refuseKey();
    if (accepted.isEmpty())
        return;
    const QString before = box->text();
    box->insert(accepted); // keeps the box's length limit and its undo
    if (box->text() != before)
        boxEdited();
}

// ---------------------------------------------------------------------------
// Keys

void ZRDFYNDE::focusPriceRow(int row)
{
    // Rows of the walk are elements: element r is in box r + the first
    // shown box.
    QLineEdit *box = priceBox(BoxOfPriceIndex(row, m_values.latestMonth));
    if (box && box->isEnabled()) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
    }
}

void ZRDFYNDE::focusEpsRow(int row)
{
    QLineEdit *box = epsBox(row);
    if (box && box->isEnabled()) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        ScrollQuarterIntoView(row);
    }
}

bool ZRDFYNDE::handleGridKey(QLineEdit *box, const FieldInfo &info, QKeyEvent *event)
{
    const int key = event->key();
    Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool price = info.role == Role::Price;
    const int first = firstShownBox(m_values.latestMonth);
    const int row = price ? info.index - first : info.index;
    const int lastRow = price ? PriceBoxes - 1 - first : QuarterRows - 1;
    if (row < 0)
        return false;

    if (enter) {
        // Enter never reaches the box's text.
        Target target;
        if (price)
            target = GridWalk::NavigateYearRows(key, mods & Qt::ShiftModifier, row, lastRow, row == 0);
        else
            target = GridWalk::NavigateQuarterRows(Qt::Key_Down, false, row, lastRow, 1, false);
        switch (target.where) {
        case Target::SameColumn:
        case Target::NextColumn:
        case Target::PreviousColumn:
            price ? focusPriceRow(target.row) : focusEpsRow(target.row);
            break;
        case Target::TabOut:
            focusNextChild();
            break;
        default:
            break;
        }
        return true;
    }

    if (mods == Qt::NoModifier && (key == Qt::Key_Up || key == Qt::Key_Down))
        mods = Qt::ControlModifier;
    if (mods != Qt::ControlModifier)
        return false;
    const bool navigation = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left ||
                            key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
    if (!navigation)
        return false; // Ctrl+C, Ctrl+Z and the like stay the box's
    // The first box (January of the oldest year, the top quarter) has
    // nowhere to go up or left.
    const bool topBox = price ? row == lastRow : row == 0;
    if (topBox && (key == Qt::Key_Up || key == Qt::Key_Left))
        return true;
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        if (!price)
            ScrollQuarterIntoView(row);
        return true;
    }
    const Target target = price ? GridWalk::NavigateYearRows(key, false, row, lastRow, false)
                                : GridWalk::NavigateQuarterRows(key, false, row, lastRow, 1, false);
    switch (target.where) {
    case Target::SameColumn:
    case Target::NextColumn:
    case Target::PreviousColumn:
        price ? focusPriceRow(target.row) : focusEpsRow(target.row);
        break;
    case Target::Home:
        price ? focusPriceRow(lastRow) : focusEpsRow(0);
        break;
    case Target::End:
        price ? focusPriceRow(0) : focusEpsRow(lastRow);
        break;
    default:
        break;
    }
    (void)box;
    return true;
}

bool ZRDFYNDE::handleKeyPress(QLineEdit *box, const FieldInfo &info, QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteInto(box, QApplication::clipboard()->text());
        return true;
    }
    if (handleGridKey(box, info, event))
        return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false; // copy, cut, undo and select all stay the box's
    const QString typed = event->text();
    if (typed.size() != 1 || !typed[0].isPrint())
        return false; // arrows, Delete, Backspace
    if (EntryKeys::retypeAsDecimalPoint(event, box))
        return true;
    const FilterResult result =
        FilterEntryKey(typed[0], EntryKind::Numeric, info.role == Role::EPS, box->text(), box->selectedText());
    if (result.key.isNull())
        return EntryKeys::refuseKey();
    return result.moveToNext;
}

void ZRDFYNDE::keyPressEvent(QKeyEvent *event)
{
    // F1 and Esc act when the key is released; their press goes no further.
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Escape) {
        m_releaseKeys.watch(event);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZRDFYNDE::keyReleaseEvent(QKeyEvent *event)
{
    hideTip();
    // Only a release whose press went to the control acts (not the Escape
    // that closed a question of the control).
    const bool paired = m_releaseKeys.releasedHere(event);
    if (event->key() == Qt::Key_F1 && !event->isAutoRepeat()) {
        if (paired)
            helpRequested();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        event->accept();
        if (paired)
            emit UnloadRequest(-1);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ZRDFYNDE::mousePressEvent(QMouseEvent *event)
{
    hideTip();
    QWidget::mousePressEvent(event);
}

void ZRDFYNDE::focusOutEvent(QFocusEvent *event)
{
    hideTip();
    QWidget::focusOutEvent(event);
}

bool ZRDFYNDE::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (w == m_lblMoreHelp) {
            const int topic = m_tip ? m_tip->idMoreHelpContextID : 0;
            if (mouse->button() == Qt::LeftButton && topic > 0)
                emit MoreHelp(topic);
            hideTip();
            m_lblMoreHelp->unsetCursor();
            return true;
        }
        hideTip();
        const auto it = m_fields.constFind(w);
        if (w == m_tabs && mouse->button() == Qt::RightButton) {
            const int tab = mdlKDFMisc::TabAtPosition(m_tabs, mouse->position().x());
            FieldInfo s;
            s.role = Role::Other;
            s.whatsThis = tab == 1 ? 2024 : tab == 2 ? 2025 : 2026;
            ShowPopUpMenu(m_tabs, s, mouse->globalPosition().toPoint(), mouse->position().toPoint());
            return true;
        }
        if (it == m_fields.constEnd())
            return false;
        auto *box = qobject_cast<QLineEdit *>(w);
        if (mouse->button() == Qt::MiddleButton && box && (it->role == Role::Price || it->role == Role::EPS)) {
            // The desktop's selection paste goes through the filter too.
            box->setFocus(Qt::MouseFocusReason);
            pasteInto(box, QApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        if (mouse->button() != Qt::RightButton)
            return false;
        if (it->whatsThis <= 0)
            return false;
        ShowPopUpMenu(it->source ? it->source : w, *it, mouse->globalPosition().toPoint(),
                      mouse->position().toPoint());
        return true;
    }
    case QEvent::KeyRelease: {
        // F1 and Esc act on release wherever the focus is; a box would
        // keep their release to itself.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1 || key->key() == Qt::Key_Escape) {
            keyReleaseEvent(key);
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        m_releaseKeys.watch(key);
        // The up-down's arrows take no focus: Up and Down on the latest
        // quarter's box click them.
        if (w == m_txtLastQDate && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            SpinQuarter(key->key() == Qt::Key_Up);
            return true;
        }
        auto *box = qobject_cast<QLineEdit *>(w);
        const auto it = m_fields.constFind(w);
        if (!box || it == m_fields.constEnd() || (it->role != Role::Price && it->role != Role::EPS))
            return false;
        return handleKeyPress(box, *it, key);
    }
    case QEvent::FocusIn: {
        auto *box = qobject_cast<QLineEdit *>(w);
        const auto it = m_fields.constFind(w);
        if (box && it != m_fields.constEnd() && (it->role == Role::Price || it->role == Role::EPS)
            && DataEntryWidgets::focusEntersField(box, *static_cast<QFocusEvent *>(event))) {
            // The whole text is selected, so the first key replaces it; a
            // row reached by Tab comes into view.
            DataEntryWidgets::selectWholeOnceFocused(box);
            if (it->role == Role::EPS)
                ScrollQuarterIntoView(it->index);
        }
        return false;
    }
    case QEvent::Wheel:
        if (w == m_picParent || w == m_picChild || m_fields.value(w).role == Role::EPS) {
            const int steps = static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
            m_sclQuarter->setValue(m_sclQuarter->value() - steps * m_sclQuarter->singleStep());
            return true;
        }
        return false;
    case QEvent::MouseMove:
        if (w == m_lblMoreHelp) {
            const auto cursor = m_strings ? m_strings->LoadPicture(101, Localizer::PictureKind::Cursor)
                                          : std::optional<QCursor>();
            if (cursor)
                m_lblMoreHelp->setCursor(*cursor);
            else
                m_lblMoreHelp->setCursor(Qt::PointingHandCursor);
        }
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Commands

void ZRDFYNDE::helpRequested()
{
    for (int n = 1; n <= m_pages.size(); ++n) {
        if (m_pages[n - 1]->isEnabled()) {
            emit MoreHelp(22000 + n);
            return;
        }
    }
}

void ZRDFYNDE::showAgainClicked(bool ticked)
{
    if (ticked != m_blnShowAgain && !ticked && m_blnShown)
        ask(QMessageBox::Information, text(18), text(1002), QMessageBox::Ok, QMessageBox::Ok);
    m_blnShowAgain = ticked;
}

void ZRDFYNDE::AddYearCommand()
{
    hideTip();
    if (!takeFocusedEntry())
        return;
    const QString title = withoutAmpersands(text(15, m_cmdAddYear->text()));
    // A guide that cannot go on is told so at once, not after a question
    // whose Yes would do nothing.
    const QDateTime lastFY = m_company ? m_company->datLastFY : QDateTime();
    if (!CanAddYear(m_values, lastFY)) {
        ask(QMessageBox::Critical, title, text(1003), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (ask(QMessageBox::Warning, title, text(1000), QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    AddYear(m_values, lastFY);
    setIsDirty(true);
    FillFields();
    const int box = PriceFocusBox(m_values.latestMonth);
    if (box >= 0 && m_txtPrice[box]->isEnabled())
        m_txtPrice[box]->setFocus(Qt::OtherFocusReason);
}

void ZRDFYNDE::AddNewQuarter()
{
    hideTip();
    if (!takeFocusedEntry())
        return;
    const QString title = withoutAmpersands(text(16, m_cmdAddQuarter->text()));
    if (ask(QMessageBox::Warning, title, text(1001), QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) !=
        QMessageBox::Ok)
        return;
    fynde::AddNewQuarter(m_values);
    setIsDirty(true);
    FillFields();
    m_sclQuarter->setValue(0);
    ScrollQuarterIntoView(0);
    m_txtQEPS[0]->setFocus(Qt::OtherFocusReason);
}

void ZRDFYNDE::SpinQuarter(bool up)
{
    hideTip();
    if (!takeFocusedEntry())
        return;
    setIsDirty(true);
    if (up) {
        if (UpNeedsNewQuarter(m_values)) {
            AddNewQuarter();
        } else {
            SpinQuarterUp(m_values);
            FillFields();
        }
    } else if (SpinQuarterDown(m_values)) {
        FillFields();
    }
    if (m_markedRow >= 0)
        ScrollQuarterIntoView(m_markedRow);
}
