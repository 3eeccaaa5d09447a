/*
 * Asks for a free-text explanation in a modal dialog and hands it back as one line. askExplanation
 * loads the old text, runs the dialog and flattens the line breaks of an accepted answer. While
 * the user types, the document reports where text went in, and keepWithinMaxLength then cuts the
 * excess from that very stretch; the two handlers share m_editStart and m_editEnd and depend on
 * running in that order. applyAnswerDialogLook colours a dialog and the entry controls it already
 * holds.
 */
#include "Explanation.h"

#include "DialogLook.h"
#include "EntryKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

// Call it once the controls exist: it colours the children found at that moment, and those added
// later get no entry colours. A null dialog is ignored.
void applyAnswerDialogLook(QWidget *dialog)
{
    if (!dialog)
        return;
    const QColor face = QApplication::palette().color(QPalette::Button);
    QPalette window = dialog->palette();
    mdlDialogLook::SetEnabledColour(window, QPalette::Window, face);
    mdlDialogLook::SetEnabledColour(window, QPalette::WindowText, Qt::black);
    mdlDialogLook::SetEnabledColour(window, QPalette::Button, face);
    mdlDialogLook::SetEnabledColour(window, QPalette::ButtonText, Qt::black);
    dialog->setPalette(window);
    dialog->setAutoFillBackground(true);

    // Where the user types: white with blue text.
    const auto children = dialog->findChildren<QWidget *>();
    for (QWidget *child : children) {
        const bool entry = qobject_cast<QLineEdit *>(child) || qobject_cast<QPlainTextEdit *>(child) ||
                           qobject_cast<QComboBox *>(child) || qobject_cast<QListView *>(child);
        if (!entry)
            continue;
        // Starts from the child's own palette, so colours other than the two set here stay as they
        // were.
        QPalette p = child->palette();
        mdlDialogLook::SetEnabledColour(p, QPalette::Base, Qt::white);
        mdlDialogLook::SetEnabledColour(p, QPalette::Text, QColor(0, 0, 255));
        child->setPalette(p);
    }
}

Explanation::Explanation(QWidget *parent)
    : QDialog(parent), m_txtValue(new QPlainTextEdit(this)), m_cmdReset(new QPushButton(tr("Clea&r"), this)),
      m_cmdOK(new QPushButton(tr("&OK"), this)), m_cmdCancel(new QPushButton(mdlDialogLook::CancelCaption(), this))
{
    setWindowTitle(tr("Enter Explanation"));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    setModal(true);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_txtValue);
    // Without this, Tab would be typed into the text and the buttons could not be reached with it.
    m_txtValue->setTabChangesFocus(true);
    m_txtValue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtValue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 4845 x 1785 twips at 96 dpi.
    m_txtValue->setMinimumSize(323, 119);
    // The text box would take Enter as a line break; the filter sees the key first.
    m_txtValue->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdReset);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    m_cmdOK->setDefault(true);
    m_cmdOK->setAutoDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdReset, &QPushButton::clicked, m_txtValue, &QPlainTextEdit::clear);
    // The document emits contentsChange before the box emits textChanged, so the stretch is known
    // when keepWithinMaxLength runs. A change that only removes text sets the end to -1, meaning
    // there is nothing to cut.
    connect(m_txtValue->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        m_editStart = position;
        m_editEnd = added > 0 ? position + added : -1;
    });
    connect(m_txtValue, &QPlainTextEdit::textChanged, this, &Explanation::keepWithinMaxLength);
    applyAnswerDialogLook(this);
    EntryKeys::dropUnusedAccessKeys(*this);
    mdlDialogLook::KeepTitleWhole(this);
}

// Cuts at the place of the edit, not at the end of the text, so an insertion in the middle pushes
// nothing old out.
void Explanation::keepWithinMaxLength()
{
    const int end = m_editEnd;
    // Reset before anything is cut: removing text raises both signals again, and that inner call
    // must find no stretch and return. While m_loading is set nothing is cut, so a stored text
    // longer than the limit is shown whole.
    m_editEnd = -1;
    if (m_loading || end < 0)
        return;
    const int excess = int(m_txtValue->toPlainText().size()) - MaxLength;
    if (excess <= 0)
        return;
    // What was typed or pasted past the limit is dropped; the text there
    // was before stays.
    QTextCursor cut(m_txtValue->document());
    // Ten characters typed at 50 that leave the text 3 too long give an end of 60 and a cut from
    // 57 to 60. If the text was too long before and the excess is 20, the start is held at 50 and
    // only the new ten go.
    cut.setPosition(std::max(m_editStart, end - excess));
    cut.setPosition(end, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
}

// Empty when the dialog is left without accepting, which differs from an accepted empty text.
std::optional<QString> Explanation::askExplanation(const QString &strOldValue, const QString &strCaption)
{
    setWindowTitle(mdlDialogLook::CommandTitle(strCaption));
    m_loading = true;
    m_txtValue->setPlainText(strOldValue);
    m_loading = false;
    m_txtValue->moveCursor(QTextCursor::End);
    m_txtValue->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The stored answer is one line: each line break becomes one blank. A
    // plain-text box gives "\n" for Enter; a pasted CR LF arrives as "\n"
    // too, so every line feed of the box is a line break here.
    QString text = m_txtValue->toPlainText();
    // The pair goes first, so that it gives one blank; replacing the line feeds first would leave
    // a stray carriage return beside the blank.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    text.replace(QChar(0x2029), u' ');
    return text;
}

// A cancelled dialog gives the old value back, so the caller cannot tell it from an unchanged
// answer; askExplanation keeps the two apart.
QString Explanation::strExplanation(const QString &strOldValue, const QString &strCaption)
{
    return askExplanation(strOldValue, strCaption).value_or(strOldValue);
}

void Explanation::closeEvent(QCloseEvent *event)
{
    // Esc reaches reject() directly; only the frame's close comes here.
    if (m_closeBox == CloseBox::Confirms && isVisible()) {
        // Returns without the base handler, which would reject a dialog that is still visible and
        // lose the text.
        accept();
        event->accept();
        return;
    }
    QDialog::closeEvent(event);
}

bool Explanation::eventFilter(QObject *watched, QEvent *event)
{
    // Enter confirms, as the default button; Ctrl+Enter types a line break.
    if (watched == m_txtValue && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier) {
                // An inserted break counts towards the length limit like typed text, since it
                // raises the same signals.
                m_txtValue->insertPlainText(QStringLiteral("\n"));
            } else {
                accept();
            }
            // The press ends here in both cases, so the box does not add a line break of its own.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
