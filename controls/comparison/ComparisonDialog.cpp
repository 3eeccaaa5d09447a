/*
 * Builds and runs the modal window that takes a line caption and five company texts. The
 * constructor lays out the boxes, fixes the tab order and installs an event filter on every box,
 * which turns Enter into a step along that order. The name setter decides which rows can be
 * edited, while the texts pass in and out by row number, independent of the names. The buttons
 * record the result before they close the window, so a caller can read it once the modal loop
 * ends.
 */
#include "ComparisonDialog.h"
#include "OneLineBox.h"

#include "DialogLook.h"
#include "EntryKeys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Counted after each "&" has been doubled, so a name with ampersands shows fewer characters of its
// own.
constexpr int nameLength = 23;

} // namespace

ComparisonDialog::ComparisonDialog(QWidget *parent) : QDialog(parent)
{
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    setModal(true);

    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    m_define = new QLabel(frame);
    m_define->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_define->setTextFormat(Qt::PlainText);
    m_value = new QLineEdit(frame);
    m_value->setObjectName(QStringLiteral("txtValue"));
    OneLineBox::keepOnOneLine(m_value);
    grid->addWidget(m_define, 0, 0);
    grid->addWidget(m_value, 0, 1, 1, 2);
    for (int i = 0; i < Rows; ++i) {
        m_names[i] = new QLabel(frame);
        m_names[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_texts[i] = new QLineEdit(frame);
        m_texts[i]->setObjectName(QStringLiteral("txtCompany%1").arg(i));
        OneLineBox::keepOnOneLine(m_texts[i]);
        // A company name is shown as it is, "&" included.
        m_names[i]->setTextFormat(Qt::PlainText);
        grid->addWidget(m_names[i], i + 1, 0);
        grid->addWidget(m_texts[i], i + 1, 1);
    }
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // The design's proportions: labels 2490 twips, value boxes 945.
    grid->setColumnMinimumWidth(0, 166);
    grid->setColumnMinimumWidth(1, 63);

    m_ok = new QPushButton(tr("&OK"), this);
    m_cancel = new QPushButton(mdlDialogLook::CancelCaption(), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {m_ok, m_cancel}) {
        // QDialog makes its push buttons auto-default unless told otherwise, and Enter would then
        // press one of them.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    mdlDialogLook::KeepTitleWhole(this);

    // The result is stored before done() ends the modal loop, so it is already in place when the
    // caller continues.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_result = QStringLiteral("1");
        hide();
        done(Accepted);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_result = QStringLiteral("2");
        hide();
        done(Rejected);
    });

    // Enter moves with focusNextChild, so this chain also fixes where Enter leads: caption, the
    // five company boxes, OK, Cancel. Disabled boxes are passed over.
    setTabOrder(m_value, m_texts[0]);
    for (int i = 0; i + 1 < Rows; ++i)
        setTabOrder(m_texts[i], m_texts[i + 1]);
    setTabOrder(m_texts[Rows - 1], m_ok);
    setTabOrder(m_ok, m_cancel);

    mdlDialogLook::ApplyDialogColours(this);
    for (QLineEdit *box : {m_value, m_texts[0], m_texts[1], m_texts[2], m_texts[3], m_texts[4]}) {
        mdlDialogLook::SelectAllOnFocus(box);
        box->installEventFilter(this);
    }
    EntryKeys::dropUnusedAccessKeys(*this);
    // At least the design's size (5535 x 3510 twips); larger fonts grow it.
    setMinimumSize(369, 234);
    adjustSize();
}

// Gives a disabled box the dialog's window colour as its base, so it blends into the background.
// The text stays in the box, which is why vntDefine still returns it.
void ComparisonDialog::setRowEnabled(int i, bool enabled)
{
    QLineEdit *box = m_texts[i];
    box->setEnabled(enabled);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, enabled ? QColor(Qt::white) : palette().color(QPalette::Window));
    box->setPalette(p);
}

void ComparisonDialog::setVntNames(const QStringList &names)
{
    for (int i = 0; i < Rows; ++i) {
        if (i < names.size()) {
            const QString &name = names[i];
            // An empty name inside the list disables its row but keeps its place, so row i still
            // belongs to company i.
            setRowEnabled(i, !name.isEmpty());
            // The cut counts an "&" twice, as the label's own text doubles it.
            QString shown = QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")).left(nameLength);
            // Counts the ampersands at the end of the cut text. An even run consists of whole
            // pairs; an odd run ends in half a pair. With 22 letters followed by "&", the doubled
            // text has 24 characters, the cut leaves one "&" of the two, and the chop leaves the
            // 22 letters.
            qsizetype trailing = 0;
            while (trailing < shown.size() && shown[shown.size() - 1 - trailing] == QLatin1Char('&'))
                ++trailing;
            if (trailing % 2 == 1)
                shown.chop(1); // the cut took half of a doubled ampersand
            m_names[i]->setText(shown.replace(QStringLiteral("&&"), QStringLiteral("&")));
        } else {
            m_names[i]->clear();
            setRowEnabled(i, false);
        }
    }
}

void ComparisonDialog::setVntDefine(const QStringList &texts)
{
    // Bounded by both counts: surplus texts are ignored, and a short list does not clear the
    // remaining boxes.
    for (int i = 0; i < Rows && i < texts.size(); ++i)
        m_texts[i]->setText(texts[i]);
}

QStringList ComparisonDialog::vntDefine() const
{
    QStringList texts;
    for (QLineEdit *box : m_texts)
        texts << box->text();
    return texts;
}

// Sees a key before the box does. Returning true ends its handling, so Enter reaches neither the
// box nor keyPressEvent; other keys go on as usual.
bool ComparisonDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && qobject_cast<QLineEdit *>(watched)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ComparisonDialog::keyPressEvent(QKeyEvent *event)
{
    // Neither button answers Enter or Escape.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QDialog's own handler would close the window on Escape, so these keys are accepted here
        // and not passed on. They arrive when the focused widget, such as a button, has left them
        // unhandled.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
