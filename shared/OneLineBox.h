#pragma once

// One-line boxes: a text box whose text becomes a one-line value (a
// company's name or symbol, an address line, a judgement's answer, a
// figure) never takes a line break or a tab in, since the value would then
// break a line of the exchange files, a field of the tab-separated price
// files, and show cut in every list. Every such box of
// the data-entry controls and of the dialogs that fill a company is kept
// so through keepOnOneLine, whatever brings a text in: typing, the
// clipboard keys, a field menu's Paste, the desktop's selection paste, a
// drop.

class QComboBox;
class QLineEdit;

namespace OneLineBox {

// From now on a text that comes into the box by an edit keeps its first
// line (up to a CR, LF, vertical tab, form feed, next line, line or
// paragraph separator) and of that its first cell (up to a tab), where the
// whole text would have gone: "ABC" with the caret after "A" and "x\ny"
// pasted -> "AxBC". The box's length limit
// holds as before, so what is kept is at most the room the box had left. A text the program
// puts into the box whole (a stored value shown) stays as it is: cutting
// it would change a value the user never touched (the files write its
// breaks as blanks). The box still counts as edited after a cut paste.
void keepOnOneLine(QLineEdit *box);
// The same for the edit of an editable combo box (none for a list only).
void keepOnOneLine(QComboBox *box);

} // namespace OneLineBox
