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

#include <functional>

class QWidget;

namespace RefusedEntry {

// tell (may be empty) runs first, then the focus goes back to field (a
// text box or an editable drop list).
void returnTo(QWidget *field, std::function<void()> tell = {});

// Selects the whole text of a text box or of an editable drop list's box.
void selectWhole(QWidget *field);

} // namespace RefusedEntry
