#include "OneLineBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace {

// Where a text that comes into a one-line box ends: a line break, or a
// tab, which ends a cell of a row copied from a table ("ACM<tab>Acme
// Tools" pasted into the symbol box brings "ACM").
bool endsWhatComesIn(QChar c)
{
    switch (c.unicode()) {
    case 0x09: // tab
    case 0x0A: // LF
    case 0x0B: // vertical tab
    case 0x0C: // form feed
    case 0x0D: // CR
    case 0x85: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

qsizetype firstBreak(const QString &text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        if (endsWhatComesIn(text[i]))
            return i;
    }
    return -1;
}

// Sees every change of the box's text before the box takes it. What came
// in is the part of the new text that is not the old text's start or end;
// from its first line break on, that part is dropped.
class OneLineValidator final : public QValidator
{
public:
    explicit OneLineValidator(QLineEdit *box) : QValidator(box), m_box(box), m_before(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
        // Taking the cut text resets the box's edit history, and with it
        // its edited mark: the user's paste is an edit all the same.
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (m_cut)
                m_box->setModified(true);
            m_cut = false;
        });
    }

    State validate(QString &input, int &pos) const override
    {
        // Only an edit leaves something to undo; a text set whole does not.
        if (!m_box->isUndoAvailable())
            return Acceptable;
        const qsizetype shorter = std::min(input.size(), m_before.size());
        qsizetype start = 0;
        while (start < shorter && input[start] == m_before[start])
            ++start;
        qsizetype kept = 0; // the old text's end, still at the end
        while (kept < shorter - start && input[input.size() - 1 - kept] == m_before[m_before.size() - 1 - kept])
            ++kept;
        const qsizetype end = input.size() - kept;
        const qsizetype cut = firstBreak(input, start, end);
        if (cut < 0)
            return Acceptable;
        input.remove(cut, end - cut);
        pos = int(cut);
        m_cut = true;
        return Acceptable;
    }

private:
    QLineEdit *m_box;
    mutable QString m_before;
    mutable bool m_cut = false;
};

} // namespace

namespace OneLineBox {

void keepOnOneLine(QLineEdit *box)
{
    if (box && !dynamic_cast<const OneLineValidator *>(box->validator()))
        box->setValidator(new OneLineValidator(box));
}

void keepOnOneLine(QComboBox *box)
{
    if (box && box->lineEdit())
        keepOnOneLine(box->lineEdit());
}

} // namespace OneLineBox
