#pragma once

// What every data-entry field does with an entry it refuses. The field has
// been left (the focus is already on the next field, or on a button) and
// shows again what is stored; then, once that focus change has settled, the
// user is told why (a message, or a beep the caller gives) and the focus
// comes back to the field with its whole text selected, so that the next
// keys type over it instead of landing in whatever field the focus went on
// to. Nothing is told to a window that has gone meanwhile (Cancel, Escape);
// a field whose page was left meanwhile is told about but not given the
// focus.
//
// The message is shown from the event loop, never from the focus handler
// that refused the entry: a message box opened inside a focus change moves
// the focus again when it closes.
//
// Every window says a refusal alike: a warning with OK under the one title
// of messageTitle(), whichever window or page the field is on.

#include <QString>

#include <functional>

class QWidget;

namespace RefusedEntry {

// tell (may be empty) runs first, then the focus goes back to field (a
// text box or an editable drop list).
void returnTo(QWidget *field, std::function<void()> tell = {});

// The title of every message that says why an entry was refused: the
// program's name as the desktop shows it ("Tessel"), never the name of the
// window or page the field happens to be on.
QString messageTitle();

// Shows a window's message: title and text, a warning with OK (each window
// has its own hook, so that its tests can answer it).
using Teller = std::function<void(const QString &title, const QString &why)>;

// The refusal of field's entry said as every window says it: once the focus
// change that left the field has settled, why is told through tell under
// messageTitle() (an empty why gives a beep instead), then the focus comes
// back to the field with its whole text selected.
void refuse(QWidget *field, const QString &why, Teller tell);

// Selects the whole text of a text box or of an editable drop list's box.
void selectWhole(QWidget *field);

} // namespace RefusedEntry
