/*
 * Builds and places widgets from twips, and holds the rules for focus and edits that entry fields
 * share. The state sits in dynamic properties on each field, so any QWidget can carry it without a
 * subclass. An edit runs from setShownText, which records a baseline, through isEdited, which
 * compares against it, to takeEdit or restoreShownText, which set a new baseline or go back to the
 * old one.
 */
#include "DataEntryWidgets.h"
#include "DialogLook.h"
#include "OneLineBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace DataEntryWidgets {

namespace {

// These names are the keys of the per-field state; a property that was never set reads as "" or
// false.
const char *const ShownTextProperty = "dataEntryShownText";
const char *const EditedProperty = "dataEntryMarkedEdited";
const char *const AwayProperty = "dataEntryFocusAway";

// Notes on the field whether the focus last went from it to another
// window, so that the focus coming back can be told from the focus coming
// in.
class AwayWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every focus loss overwrites the note, so leaving by Tab after an earlier window switch
        // clears it. Returning false lets the field handle the event as usual.
        if (event->type() == QEvent::FocusOut)
            watched->setProperty(AwayProperty,
                                 static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason);
        return false;
    }
};

} // namespace

bool focusLeavesField(const QFocusEvent &event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

bool focusLeavesField(const QWidget *old, const QWidget *now)
{
    if (!old)
        return false;
    // A pop-up's widget is a window of its own.
    if (now)
        return now->window() == old->window();
    // None has the focus: another window took the keyboard, or the field
    // gave the focus up while its window kept it.
    return QApplication::activeWindow() == old->window();
}

bool focusEntersField(QWidget *field, const QFocusEvent &event)
{
    if (!field)
        return true;
    // A valid property marks a field that already has its watch, so repeated focus events install
    // just one. The watch is a child of the field and is deleted with it. The first focus-in
    // counts as entering, since the note starts as false.
    if (!field->property(AwayProperty).isValid()) {
        field->setProperty(AwayProperty, false);
        field->installEventFilter(new AwayWatch(field));
    }
    // A pop-up closing gives the focus back as a move within the window.
    return !(event.reason() == Qt::ActiveWindowFocusReason && field->property(AwayProperty).toBool());
}

QString fieldText(const QWidget *field)
{
    if (auto *e = qobject_cast<const QLineEdit *>(field))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(field))
        return c->currentText();
    if (auto *l = qobject_cast<const QLabel *>(field))
        return l->text();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(field))
        return p->toPlainText();
    if (auto *b = qobject_cast<const QAbstractButton *>(field))
        return b->text();
    return QString();
}

QString shownLines(const QString &stored)
{
    QString shown = stored;
    // The pair has to go first: replacing single carriage returns before it would turn "\r\n" into
    // "\n\n".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString storedLines(const QString &shown)
{
    // Reducing every break to a line feed first keeps an existing "\r\n" from becoming "\r\r\n".
    QString stored = shownLines(shown);
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

int pixels(const QWidget &scale, int twips)
{
    const int dpi = scale.logicalDpiX() > 0 ? scale.logicalDpiX() : 96;
    // Dividing by 1440.0 keeps the fraction for rounding: 100 twips at 120 dpi are 8.33, so 8
    // pixels.
    return int(std::lround(twips * dpi / 1440.0));
}

void place(const QWidget &scale, QWidget *w, int x, int y, int width, int height)
{
    // Position and size are rounded separately, so neighbouring widgets can differ by a pixel from
    // the sum of their twips.
    w->setGeometry(pixels(scale, x), pixels(scale, y), pixels(scale, width), pixels(scale, height));
}

QLabel *caption(const QWidget &scale, QWidget *page, const QString &name, const QString &text, int x, int y, int w,
                int h, Qt::Alignment align, QObject *watcher)
{
    auto *l = new QLabel(text, page);
    l->setObjectName(name);
    l->setAlignment(align);
    l->setWordWrap(h > 300);
    place(scale, l, x, y, w, h);
    if (watcher)
        l->installEventFilter(watcher);
    return l;
}

QLineEdit *textBox(const QWidget &scale, QWidget *page, const QString &name, int x, int y, int w, int h, int maxLength,
                   Qt::Alignment align)
{
    auto *e = new QLineEdit(page);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setAlignment(align | Qt::AlignVCenter);
    e->setContextMenuPolicy(Qt::NoContextMenu);
    OneLineBox::keepOnOneLine(e);
    place(scale, e, x, y, w, h);
    return e;
}

void setFieldColours(QWidget *field)
{
    QPalette pal = field->palette();
    mdlDialogLook::SetEnabledColour(pal, QPalette::Base, Qt::white);
    mdlDialogLook::SetEnabledColour(pal, QPalette::Text, QColor(0, 0, 255));
    field->setPalette(pal);
}

void setShownText(QWidget *field, const QString &value)
{
    if (!field)
        return;
    // Remembered before the text is set, so a slot run by the widget's change signal already
    // compares with the new value and sees no edit.
    rememberShownText(field, value);
    if (auto *e = qobject_cast<QLineEdit *>(field))
        e->setText(value);
    else if (auto *c = qobject_cast<QComboBox *>(field))
        c->setEditText(value);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(field)) {
        // The box may alter the text it is given, so the baseline is read back from it; otherwise
        // the untouched field would count as edited.
        p->setPlainText(value);
        rememberShownText(field, p->toPlainText());
    }
}

void rememberShownText(QWidget *field, const QString &value)
{
    if (!field)
        return;
    field->setProperty(ShownTextProperty, value);
    // An invalid QVariant removes the dynamic property, so each new baseline also drops the mark
    // left by markEdited.
    field->setProperty(EditedProperty, QVariant());
}

QString shownText(const QWidget *field)
{
    return field ? field->property(ShownTextProperty).toString() : QString();
}

bool isEdited(const QWidget *field)
{
    if (!field)
        return false;
    // The mark is needed for a value equal to the baseline: with "5" shown and "5" put in by a
    // menu command, the texts match and the mark alone makes it an edit.
    return field->property(EditedProperty).toBool() || fieldText(field) != shownText(field);
}

bool isChoiceAnEdit(const QComboBox *combo, int row)
{
    return combo && row >= 0 && isEdited(combo);
}

void markEdited(QWidget *field)
{
    if (field)
        field->setProperty(EditedProperty, true);
}

bool takeEdit(QWidget *field)
{
    if (!isEdited(field))
        return false;
    // Taking the edit makes the current text the baseline, so a second call straight after returns
    // false. A caller that then refuses the entry can no longer get the earlier text from
    // restoreShownText.
    rememberShownText(field, fieldText(field));
    return true;
}

void restoreShownText(QWidget *field)
{
    // Goes through setShownText, so the edited mark is cleared along with the text.
    setShownText(field, shownText(field));
}

void selectWholeOnceFocused(QLineEdit *box)
{
    if (!box)
        return;
    QPointer<QLineEdit> held(box);
    const QString shown = box->text();
    // A zero timer fires once control returns to the event loop, after the current event is
    // handled. With box as its context the call is dropped if the box is destroyed first, and the
    // focus is checked again because it may have moved on.
    QTimer::singleShot(0, box, [held, shown] {
        if (held && held->hasFocus() && held->text() == shown)
            held->selectAll();
    });
}

QWidget *focusedField(const QWidget *control)
{
    QWidget *w = control ? control->window()->focusWidget() : nullptr;
    // The window's focus widget can belong to another part of the window. isAncestorOf is false
    // for the control itself, so focus on the control gives null too.
    if (!w || !control->isAncestorOf(w))
        return nullptr;
    // The focus sits on the combo's inner line edit, but the shown text and the mark are kept on
    // the combo, so that is what callers need.
    if (auto *combo = qobject_cast<QComboBox *>(w->parentWidget()); combo && combo->lineEdit() == w)
        return combo;
    return w;
}

QFrame *rule(const QWidget &scale, QWidget *page, int x1, int y, int x2)
{
    auto *f = new QFrame(page);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    // The frame is 30 twips high and centred on y: for y = 1000 it starts at 985 and is 2 pixels
    // high at 96 dpi. x2 must not be less than x1, or the width turns negative.
    place(scale, f, x1, y - 15, x2 - x1, 30);
    return f;
}

} // namespace DataEntryWidgets
