// The calculator's answers to the user: typing and leaving the fields,
// keys, the buttons' commands and resets, the yearly values panel, the
// pop-up menus (the fields' edit menu, the labels' and buttons' help menu,
// the start values' choice) and the tip with its More Help link.

#include "ZRDPrefProcedure.h"
#include "DataEntryWidgets.h"

#include "EntryKeys.h"
#include "FieldMenu.h"
#include "RefusedEntry.h"
#include "VB.h"
#include "mdlKDFMiscWidgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace {

// Commands of the pop-up menus beside the edit menu's own ids.
constexpr int cmdAction = 6001;
constexpr int cmdAssistant = 6002;
// Both menus that offer a start value, the one after a reset and the submenu in the edit menu, use
// these two ids, so either handler can tell the yearly from the quarterly choice.
constexpr int cmdYearly = 6120;
constexpr int cmdQuarterly = 6121;
// This is not a command but the id of a text, handed to the tip as the caption of its link.
constexpr int textMoreHelp = 6109;

// The field ids in the order of the focus moves, and each one's first field
// (Home) and last field (End).
constexpr int navigationOrder[] = {idStartRevenue, idRevenueGrowth, idPTIRev, idTaxRate, idPrefDivPaid,
                                   idNumShares,    idStartEPS,      idResultEPSGrowth, idResultEPS};

// Gives 0 for an id the model has no field for, so callers can store the result without a check of
// their own.
int helpIdOf(int id)
{
    const PrefProcField *f = PrefProcModel::field(id);
    return f ? f->helpId : 0;
}

// The label action's caption and what it puts into its field.
struct LabelAction
{
    // The id is the key ShowLabelPopupMenu searches by. Fields without a row here, such as the two
    // results, get a menu with help alone.
    int id;
    // A text id, turned into the shown caption through m_model.text when the menu is built.
    int caption;
    // The number format for the default value, kept as plain characters so that the table can be
    // constexpr. It becomes a QString when the menu opens.
    const char *format;
};
constexpr LabelAction labelActions[] = {
    {idStartRevenue, 10019, "0.000"}, {idRevenueGrowth, 10021, "0.0"}, {idPTIRev, 10018, "0.0"},
    {idTaxRate, 10017, "0.0"},        {idPrefDivPaid, 10022, "0.000"}, {idNumShares, 10023, "0.000"},
    {idStartEPS, 10020, "0.00"},
};

// The reset buttons' help ids.
int resetHelpId(int id)
{
    // The two result fields have no case here and fall to 0, as does any other id without a reset
    // topic.
    switch (id) {
    case idTaxRate: return 7030;
    case idPTIRev: return 7031;
    case idStartRevenue: return 7032;
    case idStartEPS: return 7033;
    case idRevenueGrowth: return 7034;
    case idPrefDivPaid: return 7035;
    case idNumShares: return 7036;
    default: return 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Fields

bool ZRDPrefProcedure::leaveField(int id)
{
    // Stores what the user typed into the field and returns false only when the entry was refused.
    // Unknown ids, result fields and unedited boxes return true, so callers can read false as
    // "stop here". Both FocusOut and the commands come through here.
    QLineEdit *box = field(id);
    const PrefProcField *f = PrefProcModel::field(id);
    // A figure wider than its box shows its start once the box is left.
    if (box && !box->hasFocus())
        box->setCursorPosition(0);
    if (!box || !f || f->result || !DataEntryWidgets::isEdited(box))
        return true; // a field the user did not change keeps its stored value
    // On success shown receives the text to display. On failure tooLarge tells the two refusals
    // apart: when it is empty the entry counts as not a number, otherwise it is itself the
    // message.
    QString shown;
    QString tooLarge;
    if (!m_model.storeFieldText(id, box->text(), &shown, &tooLarge)) {
        // Not a number, or too large a figure: refused, and the stored value
        // shows again.
        const QString typed = box->text();
        // The typed text was copied just before this, because the box is now overwritten with the
        // stored value and the message still has to quote the entry.
        mdlKDFMisc::ShowFigureInEditBox(box, m_model.fieldText(id), font());
        // The text is read back from the box, so what is remembered is what the box really holds
        // after the figure was fitted into it.
        DataEntryWidgets::rememberShownText(box, box->text());
        const QString message = tooLarge.isEmpty() ? QStringLiteral("\"%1\" is not a number.").arg(typed) : tooLarge;
        // The box is noted before refuse is called, since the callback below compares against it
        // and clears it once the message has been given.
        m_refusedBox = box;
        // The callback may outlive the box. A QPointer turns null when the box is destroyed, where
        // a plain pointer would dangle.
        QPointer<QLineEdit> refused(box);
        RefusedEntry::refuse(box, message, [this, refused](const QString &title, const QString &why) {
            if (m_messageBox)
                m_messageBox(why, title);
            // Clears the mark only if it still belongs to this refusal, so a later refusal in
            // another field keeps its own.
            if (m_refusedBox == refused)
                m_refusedBox = nullptr;
        });
        return false;
    }
    // The model's version of the entry replaces the typed one, and remembering it makes the box
    // count as unchanged until the next edit.
    mdlKDFMisc::ShowFigureInEditBox(box, shown, font());
    DataEntryWidgets::rememberShownText(box, box->text());
    return true;
}

bool ZRDPrefProcedure::leaveFocusedField()
{
    // When the focus is on a button or outside the control there is no field to store, and that
    // counts as success.
    const int id = idOfBox(QApplication::focusWidget());
    return id == idNone || leaveField(id);
}

// Puts a calculated value into a field and stores it at once through leaveField. An infinite or
// NaN value, or an id without a box, leaves everything as it was.
void ZRDPrefProcedure::putFieldText(int id, double value, const QString &format)
{
    QLineEdit *box = field(id);
    if (!box || !std::isfinite(value))
        return;
    QString text = PrefProcModel::formatValue(value, format);
    // The format may add a percent sign, but the field is to hold a bare number: "35.0%" goes in
    // as "35.0".
    text.remove(u'%');
    box->setText(text);
    // leaveField passes over boxes that do not count as edited, so the mark has to come before
    // that call.
    DataEntryWidgets::markEdited(box);
    // What an action puts into a field counts in the next calculation, as
    // if the user had typed it and left the field.
    leaveField(id);
}

bool ZRDPrefProcedure::event(QEvent *event)
{
    // F1 and Esc act when the key is released, from any field or button.
    if (event->type() == QEvent::KeyRelease) {
        // Holding a key down produces repeated release events. Leaving those out gives one request
        // for one real release.
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat() && (key->key() == Qt::Key_F1 || key->key() == Qt::Key_Escape)) {
            HideToolTip();
            if (key->key() == Qt::Key_F1)
                emit MoreHelp(7999);
            else
                emit UnloadRequest(-1);
            // Taking the event here keeps it from travelling on to the parent widget, which could
            // answer the same key a second time.
            return true;
        }
    }
    return QWidget::event(event);
}

void ZRDPrefProcedure::mouseMoveEvent(QMouseEvent *event)
{
    // Converts pixels to the units the tip is placed in. At 96 dots per inch the factor is 15, so
    // x = 10 is kept as 150. The max guards against a division by zero.
    const double tpp = 1440.0 / std::max(1, logicalDpiX());
    PointerX = float(event->position().x() * tpp);
    PointerY = float(event->position().y() * tpp);
    // The pointer is over bare background here, so the help topic of the last control it crossed
    // no longer applies.
    m_tip.idMoreHelpContextID = 0;
    QWidget::mouseMoveEvent(event);
}

// Sees the events of the child widgets before they do. Returning true ends the event here,
// returning false lets the child handle it as usual. Keys are tested first, then the watched
// object is matched group by group, and each group returns by itself, so the order of the groups
// matters only for shared types.
bool ZRDPrefProcedure::eventFilter(QObject *watched, QEvent *event)
{
    const double tpp = 1440.0 / std::max(1, logicalDpiX());
    const QEvent::Type type = event->type();

    // Keys that end in the control: F1 and Esc on release (the press is
    // taken so that a dialog around the control does not close on it).
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1 || key->key() == Qt::Key_Escape) {
            // The release is handed to this control's own event method, so F1 and Esc do the same
            // from a child as from the control itself. The press is taken without any action.
            if (type == QEvent::KeyRelease)
                return this->event(event);
            return true;
        }
    }

    // The number fields.
    if (auto *box = qobject_cast<QLineEdit *>(watched)) {
        const int id = idOfBox(box);
        const PrefProcField *f = PrefProcModel::field(id);
        if (!f)
            return false;
        // Cases that return false still let the line edit do its own work, such as drawing the
        // cursor or inserting the character.
        switch (type) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            // The clipboard keys are refused in the fields: the edit menu
            // offers cut, copy and paste.
            if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)
                || key->matches(QKeySequence::Cut)) {
                // Accepting the ShortcutOverride tells Qt to deliver the key as an ordinary press
                // instead of firing a shortcut for it. That press then comes here again and is
                // taken too, so neither the window nor the box acts on it.
                event->accept();
                return true;
            }
            // Everything below acts on the key. It must run for the KeyPress alone, or a single
            // stroke would move the focus or calculate twice.
            if (type == QEvent::ShortcutOverride)
                return false;
            // Tab and Shift+Tab walk the window's tab order: the fields,
            // Calculate, the resets, Help, OK and Cancel. The key filter
            // below would take the tab character as a key it refuses.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return false;
            // Field moves: right and down to the next field, left and up to
            // the one before, Home to the first, End to the last.
            const int at = int(std::find(std::begin(navigationOrder), std::end(navigationOrder), id)
                               - std::begin(navigationOrder));
            // Stays -1 for keys that are not field moves, and those go on to the Enter and
            // character handling below.
            int target = -1;
            switch (key->key()) {
            case Qt::Key_Right:
            // The index is held within 0 to 8, so moves stop at the ends instead of wrapping. From
            // idTaxRate at 3, Down gives 4 (idPrefDivPaid) and Up gives 2 (idPTIRev); from
            // idResultEPS at 8, Down stays at 8.
            case Qt::Key_Down: target = std::min(at + 1, 8); break;
            case Qt::Key_Left:
            case Qt::Key_Up: target = std::max(at - 1, 0); break;
            case Qt::Key_Home: target = id == idNumShares ? 3 : 0; break;
            case Qt::Key_End: target = 8; break;
            default: break;
            }
            if (target >= 0) {
                // Moving the focus sends this field a FocusOut, which passes through this same
                // filter and stores the entry. No explicit leaveField is needed here.
                field(navigationOrder[target])->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // A refused entry keeps the focus in its field: the message
                // comes, and nothing is calculated from it.
                if (!f->result) {
                    // The field is stored here first so that a refusal ends the key before
                    // Calculate and before the focus moves on.
                    if (!leaveField(id))
                        return true;
                    Calculate();
                }
                // In a result field Enter skips the storing and the calculation and just moves to
                // the next control.
                focusNextChild();
                return true;
            }
            const QString typed = key->text();
            // Keys that produce no text, and combinations with Ctrl or Alt, are not characters to
            // be filtered. They go to the line edit unchanged.
            if (typed.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            const QChar c = typed.front();
            // Character 8 is Backspace. It has a text of its own, so without this test it would
            // reach the numeric filter.
            if (c == QChar(8))
                return false;
            // A true result means the key has already been dealt with, and the original press must
            // not also reach the box.
            if (EntryKeys::retypeAsDecimalPoint(key, box))
                return true;
            // The filter gets the whole text and the selection as well as the character, so it can
            // judge the key by what the field already holds. A null key in the result means
            // refused.
            const EntryKeys::FilterResult r = EntryKeys::FilterEntryKey(c, EntryKeys::EntryKind::Numeric, true,
                                                                        box->text(), box->selectedText());
            // Refused printable characters go through refuseKey; a refused control character is
            // dropped below without it.
            if (r.key.isNull() && c.isPrint())
                return EntryKeys::refuseKey();
            return r.key.isNull(); // a refused key is dropped
        }
        case QEvent::FocusIn:
            // The panel follows the input field being entered. Result fields leave it on the
            // series it last showed, so moving to a result does not change the yearly values.
            if (!f->result && DataEntryWidgets::focusEntersField(box, *static_cast<QFocusEvent *>(event))) {
                // The series is set before the panel is drawn, because the panel's mouse handling
                // further down reads the same ShownSeries.
                m_model.ShownSeries = m_model.seriesOfField(id);
                ShowYearlyValues();
            }
            return false;
        case QEvent::FocusOut:
            // The return value is not needed: a refusal has already been noted in m_refusedBox,
            // where a following Calculate or OK can take account of it.
            if (DataEntryWidgets::focusLeavesField(*static_cast<QFocusEvent *>(event)))
                leaveField(id);
            return false;
        case QEvent::MouseButtonPress: {
            HideToolTip();
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                // Opens the control's own menu and takes the press. The ContextMenu event is taken
                // below as well, so the line edit's standard menu does not appear in addition.
                ShowEditPopupMenu(id);
                return true;
            }
            return false;
        }
        // Remembers the topic under the pointer and lets the move go on, so selecting text with
        // the mouse still works.
        case QEvent::MouseMove: m_tip.idMoreHelpContextID = f->helpId; return false;
        case QEvent::ContextMenu: return true;
        default: return false;
        }
    }

    // The field labels.
    for (const Row &row : m_rows) {
        if (watched != row.label)
            continue;
        if (type == QEvent::MouseMove)
            m_tip.idMoreHelpContextID = helpIdOf(row.id);
        if (type == QEvent::MouseButtonPress) {
            HideToolTip();
            if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
                ShowLabelPopupMenu(row.id);
            // Any press on a label ends here: the right button has opened the menu, the others
            // just hide the tip.
            return true;
        }
        return false;
    }

    // The buttons: help on hover, a help menu on a right press.
    if (auto *button = qobject_cast<QPushButton *>(watched)) {
        // The Help button gets no help topic or menu of its own, and its events pass through
        // untouched.
        if (button == m_help)
            return false;
        // A button that matches nothing below keeps topic 0 and no field, which are the values the
        // menu and the hover then use.
        int helpId = 0, fieldId = idNone;
        if (button == m_calculate) {
            helpId = 7013;
            fieldId = idResultEPS;
        } else if (button == m_apply) {
            helpId = 7014;
        } else if (button == m_ok) {
            helpId = 7015;
        } else if (button == m_cancel) {
            helpId = 7016;
        } else {
            // Reset buttons are found through their row, which also gives the field the help is
            // about. Rows without a reset button simply do not match.
            for (const Row &row : m_rows) {
                if (row.reset == button) {
                    helpId = resetHelpId(row.id);
                    fieldId = row.id;
                }
            }
        }
        if (type == QEvent::MouseMove)
            m_tip.idMoreHelpContextID = helpId;
        if (type == QEvent::MouseButtonPress) {
            HideToolTip();
            if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
                showFieldPopup(button, fieldId, 0, false, idNothing, helpId, false, {});
                // Taking the right press keeps the button from seeing it. A left press falls
                // through to false, so normal clicking still works.
                return true;
            }
        }
        return false;
    }

    // The yearly values panel.
    for (int i = 0; i < 10; ++i) {
        // A copy of the shared pointer keeps the series alive while a menu opened below is
        // running, even if ShownSeries is changed meanwhile. It may be null, so each use tests it.
        const std::shared_ptr<colYearlyValues> series = m_model.ShownSeries;
        const colYearlyValues::Entry entry = series ? series->Item(QString::number(i)) : nullptr;
        if (watched == m_values[i]) {
            // Striking out happens on the release of the left button. The press is taken below and
            // does nothing beyond hiding the tip or opening the menu.
            if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                ToggleValueStrikeOut(i);
            if (type == QEvent::MouseButtonPress) {
                HideToolTip();
                if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton && series) {
                    // The strike-out item appears only for entries that allow it, with a check
                    // mark when the entry is already struck out. Choosing it runs the same toggle
                    // as a left click.
                    showFieldPopup(m_values[i], series->AssistantObjectID, 6000, entry && entry->AllowStrikeOut(),
                                   idCheck, series->WhatsThisResourceID, entry && entry->Strikeout(),
                                   [this, i] { ToggleValueStrikeOut(i); });
                }
                return true;
            }
            if (type == QEvent::MouseMove) {
                // The hand cursor marks the values a click can strike out; the others, and rows
                // without an entry, show the arrow.
                m_values[i]->setCursor(entry && entry->AllowStrikeOut() ? Qt::PointingHandCursor : Qt::ArrowCursor);
                m_tip.idMoreHelpContextID = series ? series->WhatsThisResourceID : 0;
            }
            return false;
        }
        // The year cells belong to the same series as the values beside them but offer help alone,
        // so no action is passed.
        if (watched == m_years[i]) {
            if (type == QEvent::MouseButtonPress) {
                HideToolTip();
                if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton && series)
                    showFieldPopup(m_years[i], series->AssistantObjectID, 0, false, idCheck,
                                   series->WhatsThisResourceID, false, {});
                return true;
            }
            if (type == QEvent::MouseMove)
                m_tip.idMoreHelpContextID = series ? series->WhatsThisResourceID : 0;
            return false;
        }
    }
    if (watched == m_yearlyCaption) {
        // Unlike the cells above, the caption opens its menu even without a series, with 0 in
        // place of both ids.
        const std::shared_ptr<colYearlyValues> series = m_model.ShownSeries;
        const int help = series ? series->WhatsThisResourceID : 0;
        if (type == QEvent::MouseButtonPress) {
            HideToolTip();
            if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
                showFieldPopup(m_yearlyCaption, series ? series->AssistantObjectID : 0, 0, false, idNothing, help,
                               false, {});
            return true;
        }
        if (type == QEvent::MouseMove)
            m_tip.idMoreHelpContextID = help;
        return false;
    }

    // The frames record where the pointer is; a press hides the tip.
    if (watched == m_fraValues || watched == m_fraResult || watched == m_fraYrValues) {
        auto *frame = static_cast<QWidget *>(watched);
        if (type == QEvent::MouseMove) {
            // The event's position is relative to the frame. Adding the frame's own position gives
            // the parent's coordinates: a pointer at 10 in a frame at 20 counts as 30, which is
            // 450 at 96 dots per inch.
            const QPointF at = static_cast<QMouseEvent *>(event)->position() + QPointF(frame->pos());
            PointerX = float(at.x() * tpp);
            PointerY = float(at.y() * tpp);
            if (watched != m_fraResult)
                m_tip.idMoreHelpContextID = 0;
        } else if (type == QEvent::MouseButtonPress) {
            HideToolTip();
            if (watched != m_fraValues)
                m_tip.idMoreHelpContextID = 0;
        }
        return false;
    }

    // The tip: its link asks for help, a press on its text hides it.
    if (watched == m_tipParts.link && type == QEvent::MouseButtonRelease) {
        bool ok = false;
        // The topic is read from the link before the tip is hidden. If the property is not a whole
        // number, ok stays false and the tip just closes.
        const int id = m_tipParts.link->property("Tag").toString().toInt(&ok);
        HideToolTip();
        if (ok)
            emit MoreHelp(id);
        return true;
    }
    if (watched == m_tipParts.text && type == QEvent::MouseButtonPress) {
        HideToolTip();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Commands

void ZRDPrefProcedure::Calculate()
{
    // A value typed into the field that has the focus counts; a refused one
    // is told first, and nothing is calculated from it.
    leaveFocusedField();
    // This also catches an entry refused a moment earlier, when a click on the button took the
    // focus out of the field. In that case leaveFocusedField finds no field and reports nothing.
    if (refusalPending())
        return;
    // Only Done changes the display. The other outcomes show a message and leave the figures on
    // screen as they are.
    switch (m_model.Calculate()) {
    case PrefProcModel::CalcResult::Done: DisplayValues(); break;
    case PrefProcModel::CalcResult::SameAsStart: showMessage(m_model.text(5000)); break;
    case PrefProcModel::CalcResult::NoStartEPS: showMessage(m_model.text(5001)); break;
    case PrefProcModel::CalcResult::NotANumber: showMessage(m_model.text(5002)); break;
    }
}

void ZRDPrefProcedure::ClickOK()
{
    // OK over a refused entry (its field left by the press on OK) keeps the
    // window open: the user is told, and the focus goes back to the field.
    leaveFocusedField();
    if (refusalPending())
        return;
    // The values are committed before the request goes out, so whoever answers the signal already
    // finds them in place. Esc sends -1 from the event method without a commit, OK sends 0.
    m_model.CommitOK();
    emit UnloadRequest(0);
}

void ZRDPrefProcedure::ResetField(int id)
{
    // An entry still being typed is dealt with before the model changes, so that it is not left
    // half done behind the reset.
    leaveFocusedField();
    if (id == idStartRevenue || id == idStartEPS) {
        m_resetTarget = id;
        const float quarterly = id == idStartEPS ? m_model.QuarterlyStartEPS : m_model.QuarterlyStartRevenue;
        // Written as a negation so that zero, negative and NaN values all count as "no quarterly
        // value". With 0 the yearly default goes in at once; with 1.2 the user is asked to choose.
        if (!(quarterly > 0)) {
            m_model.ApplyStartValue(id, id == idStartEPS ? m_model.DefaultStartEPS : m_model.DefaultStartRevenue);
            DisplayValues();
            field(id)->setFocus();
            return;
        }
        showStartValueMenu(id);
        return;
    }
    m_model.Reset(id);
    DisplayValues();
    field(id)->setFocus();
}

void ZRDPrefProcedure::ToggleValueStrikeOut(int row)
{
    // The model decides whether the row can be struck out. When it says no, nothing has changed
    // and nothing is redrawn.
    if (!m_model.ToggleValueStrikeOut(row))
        return;
    showSeriesRow(row);
    DisplayValues();
}

// ---------------------------------------------------------------------------
// Menus

QAction *ZRDPrefProcedure::runMenu(QMenu &menu)
{
    // Without a runner the result is null, which the callers treat as a menu closed without a
    // choice. The menus live on the callers' stacks, so a runner has to finish with the menu
    // before it returns.
    return m_menuRunner ? m_menuRunner(menu, QCursor::pos()) : nullptr;
}

// The shared menu of labels, buttons and the yearly panel: an optional action followed by What's
// This. The onAction function runs only when that action is chosen, so callers without one pass an
// empty function.
void ZRDPrefProcedure::showFieldPopup(QWidget *source, int fieldId, int actionCaption, bool actionVisible,
                                      int action, int helpId, bool checked, std::function<void()> onAction)
{
    m_tip.idAction = action;
    m_tip.idAssistantObject = fieldId;
    m_tip.idMoreHelpCaption = textMoreHelp;
    m_tip.idMoreHelpContextID = helpId;
    m_tip.idWhatsThisMsg = helpId;
    m_tip.ctlSource = source;
    // The position is kept before the menu opens, because choosing an item moves the pointer away
    // from the place the tip should refer to.
    m_tip.xPos = PointerX;
    m_tip.yPos = PointerY;
    mdlMenu::FieldMenu items;
    if (actionVisible) {
        mdlMenu::AddFieldMenuItem(m_model.text(actionCaption), cmdAction, items, false);
        // last() must be taken before the separator is added, or the check mark would land on the
        // separator. It applies to idCheck actions; for a command the checked argument has no
        // effect.
        items.last().checked = action == idCheck && checked;
        mdlMenu::AddFieldMenuItem(QStringLiteral("-"), 0, items, false);
    }
    mdlMenu::AddFieldMenuItem(m_model.text(idWhatsThis), idWhatsThis, items, false);
    QMenu menu(this);
    mdlMenu::fillMenu(&menu, items);
    QAction *chosen = runMenu(menu);
    if (!chosen)
        return;
    const int code = chosen->data().toInt();
    if (code == cmdAction && onAction)
        onAction();
    else if (code == idWhatsThis)
        ShowToolTip(helpId);
    else if (code == cmdAssistant)
        emit AssistantRequest(fieldId, m_model.text(fieldId));
}

void ZRDPrefProcedure::ShowLabelPopupMenu(int id)
{
    const PrefProcField *f = PrefProcModel::field(id);
    if (!f)
        return;
    for (const LabelAction &a : labelActions) {
        if (a.id != id)
            continue;
        const QString format = QString::fromLatin1(a.format);
        // The function keeps its own copies of the id and the format. The default is asked of the
        // model when the item is chosen, not when the menu is built.
        showFieldPopup(fieldLabel(id), id, a.caption, true, idCommand, f->helpId, false,
                       [this, id, format] { putFieldText(id, m_model.labelDefault(id), format); });
        return;
    }
    // The result labels: help only.
    showFieldPopup(fieldLabel(id), id, 0, false, idCommand, f->helpId, false, {});
}

void ZRDPrefProcedure::ShowEditPopupMenu(int id)
{
    QLineEdit *box = field(id);
    const PrefProcField *f = PrefProcModel::field(id);
    if (!box || !f)
        return;
    // The focus comes first, so the edit commands below act on the box the user is in. The popup
    // reason lets the focus helpers tell this from ordinary entry.
    box->setFocus(Qt::PopupFocusReason);
    const mdlMenu::FieldEditState state = mdlMenu::ReadEditState(box);
    const bool locked = state.readOnly;
    m_tip.idAssistantObject = id;
    m_tip.idMoreHelpCaption = textMoreHelp;
    m_tip.idMoreHelpContextID = f->helpId;
    m_tip.idWhatsThisMsg = f->helpId;
    m_tip.ctlSource = box;
    // The tip is anchored at the box's lower left corner, mapped into this control's coordinates
    // and then scaled. This menu belongs to the field, so the pointer position is not used.
    m_tip.xPos = float((box->mapTo(this, QPoint(0, box->height())).x()) * 1440.0 / std::max(1, logicalDpiX()));
    m_tip.yPos = float((box->mapTo(this, QPoint(0, box->height())).y()) * 1440.0 / std::max(1, logicalDpiX()));

    // What a paste would make of the text must still be a number the field
    // takes, as typing it would.
    QString pasted = box->text();
    // With a selection the cursor may stand at either end, so the start of the selection is used.
    // For "12.5" with "2" selected and "7" on the clipboard, removing gives "1.5" and inserting at
    // 1 gives "17.5", which is then tested.
    const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    pasted.remove(caret, box->selectedText().size());
    pasted.insert(caret, state.clipboardText);
    const bool pasteOK = !locked && state.clipboardHasText && PrefProcModel::isEntryNumber(pasted);

    // Defaults: the field's reset value in the field's own format; the
    // start fields choose between the yearly and the four-quarter value.
    const bool start = id == idStartRevenue || id == idStartEPS;
    // Stays 0 for fields other than the two start fields, which rules out the choice of two values
    // for them.
    const float alternative = id == idStartRevenue ? m_model.QuarterlyStartRevenue
                              : id == idStartEPS   ? m_model.QuarterlyStartEPS
                                                   : 0.0f;
    const bool hasDefault = !f->result;
    // Exactly one kind of reset is offered for an input field: a single item, or a submenu when a
    // four-quarter value above zero exists. Result fields get neither.
    const bool plainReset = hasDefault && !(start && alternative > 0);

    mdlMenu::FieldMenu items;
    // The last argument disables an item, so the conditions that permit a command are passed
    // negated.
    mdlMenu::AddFieldMenuItem(m_model.text(idUndo), idUndo, items, !(state.canUndo && !locked));
    mdlMenu::AddFieldMenuItem(QStringLiteral("-"), 0, items, false);
    mdlMenu::AddFieldMenuItem(m_model.text(idCut), idCut, items, !(state.hasSelection && !locked));
    // Copying changes nothing, so unlike Cut and Delete it stays available in a locked box.
    mdlMenu::AddFieldMenuItem(m_model.text(idCopy), idCopy, items, !state.hasSelection);
    mdlMenu::AddFieldMenuItem(m_model.text(idPaste), idPaste, items, !pasteOK);
    mdlMenu::AddFieldMenuItem(m_model.text(idDelete), idDelete, items, !(state.hasSelection && !locked));
    mdlMenu::AddFieldMenuItem(QStringLiteral("-"), 0, items, false);
    mdlMenu::AddFieldMenuItem(m_model.text(idSelectAll), idSelectAll, items, state.isEmpty);
    mdlMenu::AddFieldMenuItem(QStringLiteral("-"), 0, items, false);
    if (plainReset)
        mdlMenu::AddFieldMenuItem(m_model.text(idResetToDefault), idResetToDefault, items, false);
    if (start && alternative > 0) {
        // The factor scales the revenue for display alone; per-share values are shown as they are.
        // With a factor of 0.001 a revenue of 2500 would be listed as 2.500, while the model is
        // still given 2500.
        const double f6 = PrefProcModel::UnitFactor(6, m_model.unit());
        const bool eps = id == idStartEPS;
        const QString symbol = m_model.CurrencySymbol;
        const float yearly = eps ? m_model.DefaultStartEPS : m_model.DefaultStartRevenue;
        // This item only opens the submenu. The choice comes back as the id of one of its
        // children.
        mdlMenu::FieldMenuItem choose;
        choose.caption = m_model.text(idResetToDefault);
        mdlMenu::AddFieldMenuItem(m_model.text(eps ? 3015 : 3013) + QStringLiteral(" = ") + symbol
                                      + PrefProcModel::formatValue(eps ? yearly : yearly * f6, QString::fromLatin1(eps ? "0.00" : "0.000")),
                                  cmdYearly, choose.children, false);
        mdlMenu::AddFieldMenuItem(m_model.text(eps ? 3016 : 3014) + QStringLiteral(" = ") + symbol
                                      + PrefProcModel::formatValue(eps ? alternative : alternative * f6,
                                                                 QString::fromLatin1(eps ? "0.00" : "0.000")),
                                  cmdQuarterly, choose.children, false);
        items << choose;
        mdlMenu::AddFieldMenuItem(QStringLiteral("-"), 0, items, false);
    }
    mdlMenu::AddFieldMenuItem(m_model.text(idWhatsThis), idWhatsThis, items, false);

    QMenu menu(this);
    mdlMenu::fillMenu(&menu, items);
    QAction *chosen = runMenu(menu);
    if (!chosen)
        return;
    // An old tip is removed before the command runs. What's This then puts up a new one at the
    // position set above.
    HideToolTip();
    switch (chosen->data().toInt()) {
    case idUndo: box->undo(); break;
    case idCut:
        // The lock is tested again here, so the command does not depend on the menu having
        // disabled the item.
        if (!locked)
            box->cut();
        break;
    case idCopy: box->copy(); break;
    case idPaste: {
        // The clipboard is read afresh, since its content may have changed while the menu was
        // open. The trial text is therefore built and tested again before anything is inserted.
        const QString clip = QApplication::clipboard()->text();
        QString result = box->text();
        const int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        result.remove(at, box->selectedText().size());
        result.insert(at, clip);
        if (!locked && PrefProcModel::isEntryNumber(result))
            box->insert(clip);
        break;
    }
    case idDelete:
        // Inserting an empty string replaces the selection with nothing and, unlike setText, keeps
        // the step in the undo history.
        if (!locked && box->hasSelectedText())
            box->insert(QString());
        break;
    case idSelectAll: box->selectAll(); break;
    case idResetToDefault: {
        // Only the text of the box is set here. The model gets it when the field is left or a
        // command stores it, unlike putFieldText, which stores at once.
        QString text = PrefProcModel::formatValue(m_model.offeredDefault(id), QString::fromLatin1(f->format));
        text.remove(u'%');
        box->setText(text);
        DataEntryWidgets::markEdited(box);
        box->setFocus();
        break;
    }
    case cmdYearly:
    case cmdQuarterly:
        m_resetTarget = id;
        // Start values go straight into the model, unscaled, and DisplayValues then brings the box
        // up to date. The quarterly item exists only for a start field, so alternative holds that
        // field's value here.
        m_model.ApplyStartValue(id, chosen->data().toInt() == cmdYearly
                                        ? (id == idStartEPS ? m_model.DefaultStartEPS : m_model.DefaultStartRevenue)
                                        : alternative);
        DisplayValues();
        box->setFocus();
        break;
    case idWhatsThis: ShowToolTip(f->helpId); break;
    default: break;
    }
}

// Lets the user choose between the two start values after a reset. The id must be one of the two
// start fields, as anything but idStartEPS is handled as revenue; ResetField calls it only when
// the quarterly value is above zero.
void ZRDPrefProcedure::showStartValueMenu(int id)
{
    const bool eps = id == idStartEPS;
    const double f6 = PrefProcModel::UnitFactor(6, m_model.unit());
    const float yearly = eps ? m_model.DefaultStartEPS : m_model.DefaultStartRevenue;
    const float quarterly = eps ? m_model.QuarterlyStartEPS : m_model.QuarterlyStartRevenue;
    const QString symbol = m_model.CurrencySymbol;
    mdlMenu::FieldMenu items;
    mdlMenu::AddFieldMenuItem(m_model.text(eps ? 3015 : 3013) + QStringLiteral(" = ") + symbol
                                  + PrefProcModel::formatValue(eps ? yearly : yearly * f6, QString::fromLatin1(eps ? "0.00" : "0.000")),
                              cmdYearly, items, false);
    mdlMenu::AddFieldMenuItem(m_model.text(eps ? 3016 : 3014) + QStringLiteral(" = ") + symbol
                                  + PrefProcModel::formatValue(eps ? quarterly : quarterly * f6, QString::fromLatin1(eps ? "0.00" : "0.000")),
                              cmdQuarterly, items, false);
    mdlMenu::AddFieldMenuItem(QStringLiteral("-"), 0, items, false);
    mdlMenu::AddFieldMenuItem(m_model.text(idWhatsThis), idWhatsThis, items, false);
    // What's This from this menu tells about the choice, just below the
    // field's right end.
    QLineEdit *box = field(id);
    const double tpp = 1440.0 / std::max(1, logicalDpiX());
    // The lower right corner is mapped from the box to this control, because the box may sit
    // inside a frame with coordinates of its own.
    const QPoint corner = box->mapTo(this, QPoint(box->width(), box->height()));
    m_tip.ctlSource = box;
    m_tip.idAssistantObject = 0;
    m_tip.idMoreHelpCaption = textMoreHelp;
    m_tip.xPos = float(corner.x() * tpp);
    m_tip.yPos = float(corner.y() * tpp);
    QMenu menu(this);
    mdlMenu::fillMenu(&menu, items);
    QAction *chosen = runMenu(menu);
    if (!chosen)
        return;
    switch (chosen->data().toInt()) {
    case cmdYearly:
    case cmdQuarterly:
        // The raw values read at the top are applied, not the scaled figures from the captions, so
        // rounding for display does not reach the model.
        m_model.ApplyStartValue(id, chosen->data().toInt() == cmdYearly ? yearly : quarterly);
        DisplayValues();
        box->setFocus();
        break;
    // The topic is about the choice between the two values, not the field's own topic that the
    // edit menu shows.
    case idWhatsThis: ShowToolTip(eps ? 7038 : 7037); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// The tip

void ZRDPrefProcedure::ShowToolTip(int helpId)
{
    // The position and source in m_tip must already be set; the menu methods do this before they
    // run their menus. The control's size is passed in the same units as that position.
    const double tpp = 1440.0 / std::max(1, logicalDpiX());
    m_tip.idWhatsThisMsg = helpId;
    m_tip.idMoreHelpContextID = helpId;
    m_tip.idMoreHelpCaption = textMoreHelp;
    m_tip.Show(m_tipParts, float(width() * tpp), float(height() * tpp));
}

void ZRDPrefProcedure::HideToolTip()
{
    m_tip.Hide();
}

bool ZRDPrefProcedure::toolTipVisible() const
{
    return m_tipParts.isVisible();
}

QString ZRDPrefProcedure::toolTipText() const
{
    // Gives the label's text whether or not the tip is showing, so toolTipVisible has to be asked
    // separately. Before the label exists the text is empty.
    return m_tipParts.text ? m_tipParts.text->text() : QString();
}
