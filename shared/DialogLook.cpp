#include "DialogLook.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace {

const QColor Blue(0, 0, 255);
const QColor LightYellow(255, 255, 128);

void setColours(QWidget *w, const QColor &base, const QColor &text, bool editable)
{
    QPalette p = w->palette();
    if (editable) {
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::Text, text);
    } else {
        p.setColor(QPalette::Window, base);
        p.setColor(QPalette::Button, base);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::ButtonText, text);
    }
    w->setPalette(p);
}

bool isEditBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w);
}

// Selects the text once the focus event is over: a mouse press that gave the
// focus would otherwise place the cursor and drop the selection.
class SelectOnFocus : public QObject
{
public:
    SelectOnFocus(QLineEdit *box, bool highlight) : QObject(box), m_box(box), m_highlight(highlight) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::FocusIn) {
            QPointer<QLineEdit> box = m_box;
            QTimer::singleShot(0, m_box, [box] {
                if (box && box->hasFocus())
                    box->selectAll();
            });
            if (m_highlight)
                setColours(m_box, LightYellow, Blue, true);
        } else if (event->type() == QEvent::FocusOut && m_highlight) {
            setColours(m_box, Qt::white, Blue, true);
        }
        return false;
    }

private:
    QLineEdit *m_box;
    bool m_highlight;
};

} // namespace

namespace mdlDialogLook {

void ApplyDialogColours(QWidget *dialog)
{
    if (!dialog)
        return;
    const QColor face = dialog->palette().color(QPalette::Button);
    dialog->setAutoFillBackground(true);
    setColours(dialog, face, Qt::black, false);
    for (QWidget *child : dialog->findChildren<QWidget *>()) {
        if (isEditBox(child))
            setColours(child, Qt::white, Blue, true);
        else
            setColours(child, face, Qt::black, false);
    }
}

void SelectAllOnFocus(QLineEdit *textBox, bool blnHighlight)
{
    if (!textBox)
        return;
    textBox->installEventFilter(new SelectOnFocus(textBox, blnHighlight));
}

} // namespace mdlDialogLook
