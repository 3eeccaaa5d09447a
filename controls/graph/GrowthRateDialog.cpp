/*
 * Lets the user edit two growth rates as plain text. The caller goes through enumJudgment, which
 * fills the fields with prepare, blocks in exec and copies the texts out; the reset flags are read
 * from the object afterwards. Keys are screened by eventFilter before a field sees them, and each
 * resulting text change runs onTextChanged, which controls OK, adds the percent sign and drops a
 * reset flag whose text was edited away. Cancelling restores the opening texts before the dialog
 * closes.
 */
#include "GrowthRateDialog.h"
#include "OneLineBox.h"

#include "DialogLook.h"
#include "EntryKeys.h"

#include "mdlKDFMiscNumbers.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GrowthRateDialog::GrowthRateDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Est. Future Sales (2) and Future EPS (4) Growth"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto *frame = new QGroupBox(this);
    auto *fields = new QHBoxLayout(frame);
    const char *captions[2] = {"Est.EPS Gr. %", "Est.Sales Gr. %"};
    // Built in the order 1, 0 so that sales stands on the left, while the indexes keep their
    // meaning.
    for (int i : {1, 0}) {
        auto *label = new QLabel(QString::fromLatin1(captions[i]), frame);
        m_fields[i] = new QLineEdit(frame);
        OneLineBox::keepOnOneLine(m_fields[i]);
        m_fields[i]->setObjectName(QStringLiteral("txtValue%1").arg(i));
        label->setBuddy(m_fields[i]);
        m_fields[i]->installEventFilter(this);
        fields->addWidget(label);
        fields->addWidget(m_fields[i]);
        connect(m_fields[i], &QLineEdit::textChanged, this, [this, i] { onTextChanged(i); });
    }

    // A letter each: one shared by both would only move between them.
    m_reset[1] = new QPushButton(QStringLiteral("Reset &Sales Gr.%"), this);
    m_reset[0] = new QPushButton(QStringLiteral("Reset &EPS Gr.%"), this);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_cancel = new QPushButton(mdlDialogLook::CancelCaption(), this);
    m_ok->setDefault(true);
    for (int i : {0, 1}) {
        // Buttons in a dialog are auto-default, so a focused reset button would otherwise take the
        // Enter key away from OK.
        m_reset[i]->setAutoDefault(false);
        connect(m_reset[i], &QPushButton::clicked, this, [this, i] { onReset(i); });
    }
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Stored by hand because enumJudgment returns m_result and not the value of exec; accept
        // alone would leave it at 2.
        m_result = 1;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &GrowthRateDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_reset[1]);
    buttons->addWidget(m_reset[0]);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab runs through the fields, OK and Cancel before the reset buttons, although those stand to
    // the left of OK.
    setTabOrder(m_fields[1], m_fields[0]);
    setTabOrder(m_fields[0], m_ok);
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_reset[1]);
    setTabOrder(m_reset[1], m_reset[0]);
    EntryKeys::dropUnusedAccessKeys(*this);
}

QString GrowthRateDialog::text(int index) const
{
    return m_fields[index]->text();
}

void GrowthRateDialog::prepare(const QString &strEPSValue, const QString &strEPSReset, const QString &strRevValue,
                               const QString &strRevReset, int intItem)
{
    EPSReset = REVReset = EPSStartPoint = false;
    m_result = 2;
    // Flags and reset texts are set before the fields are filled, because setText runs
    // onTextChanged, which reads both.
    m_resetText = {strEPSReset, strRevReset};
    m_fields[1]->setText(strRevValue);
    // Read back from the field and not from the parameter: by now onTextChanged has added the
    // percent sign, so "12.5" is kept as "12.5%".
    m_openingText[1] = m_fields[1]->text();
    m_fields[0]->setText(strEPSValue);
    m_openingText[0] = m_fields[0]->text();
    EPSStartPoint = intItem != 5;
}

int GrowthRateDialog::enumJudgment(const QString &strEPSValue, const QString &strEPSReset,
                                   const QString &strRevValue, const QString &strRevReset,
                                   QString &strEPSJudgment, QString &strRevJudgment, int intItem)
{
    prepare(strEPSValue, strEPSReset, strRevValue, strRevReset, intItem);
    exec();
    strRevJudgment = text(1);
    strEPSJudgment = text(0);
    return m_result;
}

void GrowthRateDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_fields[EPSStartPoint ? 0 : 1]->setFocus();
}

void GrowthRateDialog::reject()
{
    // enumJudgment reads the fields after closing, so the opening texts have to be back by then.
    // The change also clears a reset flag if the opening text differs from the reset text.
    m_fields[0]->setText(m_openingText[0]);
    m_fields[1]->setText(m_openingText[1]);
    m_result = 2;
    QDialog::reject();
}

void GrowthRateDialog::onTextChanged(int index)
{
    // Set while the percent sign is being added, so that the inner setText does not run this
    // method again.
    if (m_adjusting)
        return;
    QLineEdit *field = m_fields[index];
    const QString t = field->text();
    // OK waits for a rate other than 0 in the field just edited, read as
    // the graph reads it, stray characters of a pasted text passed over
    // ("$12.5" is 12.5).
    m_ok->setEnabled(mdlKDFMisc::ParseNumber(t) != 0);
    if (!t.trimmed().isEmpty() && !t.endsWith(QLatin1Char('%'))) {
        // The percent sign follows the number; the caret stays in front of it.
        const int caret = field->cursorPosition();
        m_adjusting = true;
        field->setText(t + QLatin1Char('%'));
        // Typing "12" leaves the caret at 2; the text becomes "12%", three characters long, and
        // the smaller of 2 and 2 keeps the caret before the sign.
        field->setCursorPosition(std::min(caret, int(field->text().size()) - 1));
        m_adjusting = false;
    }
    bool &flag = index == 0 ? EPSReset : REVReset;
    // A reset holds as long as the field shows exactly the reset text with its percent sign;
    // editing it turns the rate into a typed one.
    if (flag && field->text().compare(m_resetText[index] + QLatin1Char('%'), Qt::CaseInsensitive) != 0)
        flag = false;
}

void GrowthRateDialog::onReset(int index)
{
    (index == 0 ? EPSReset : REVReset) = true;
    // The flag is raised before the text changes, so onTextChanged can compare the new text with
    // the reset text and leave the flag standing.
    m_fields[index]->setText(m_resetText[index]);
}

bool GrowthRateDialog::acceptsKey(const QString &text, int caret, int selectionLength, QChar key)
{
    const bool selected = selectionLength > 0;
    if (key == QLatin1Char('.'))
        return !(text.contains(QLatin1Char('.')) && !selected);
    if (key == QLatin1Char('-')) {
        if (text.startsWith(QLatin1Char('-')))
            return selected && (caret == 0 || caret == 1);
        return caret == 0;
    }
    if (key.isDigit() && key.unicode() < 128) {
        // The percent sign counts in the length. In "12.5%" point is 3 and two characters follow
        // it, so another digit behind the point is refused, while one in front of it is taken.
        const int point = text.indexOf(QLatin1Char('.')) + 1; // 1-based, 0 for none
        const bool afterPoint = point > 0 && text.size() - point >= 2 && caret >= point;
        return !(!selected && afterPoint);
    }
    return false;
}

bool GrowthRateDialog::eventFilter(QObject *watched, QEvent *event)
{
    for (int i : {0, 1}) {
        if (watched != m_fields[i])
            continue;
        QLineEdit *field = m_fields[i];
        if (event->type() == QEvent::FocusIn) {
            // Queued because a mouse click sets the caret after the focus arrives and would undo a
            // selection made right here.
            QMetaObject::invokeMethod(field, &QLineEdit::selectAll, Qt::QueuedConnection);
            field->setStyleSheet(QStringLiteral("background-color: #FFFF80;"));
        } else if (event->type() == QEvent::FocusOut) {
            field->setStyleSheet(QStringLiteral("background-color: #FFFFFF;"));
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (EntryKeys::retypeAsDecimalPoint(key, field))
                return true;
            const QString typed = key->text();
            // Editing and moving keys pass; a character must be one the rate can hold.
            if (typed.size() != 1 || !typed[0].isPrint() || key->modifiers() & Qt::ControlModifier)
                return false;
            // With a selection, its start stands for the caret, which is how acceptsKey expects a
            // replacement to be described.
            const int caret = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
            const int selection = field->hasSelectedText() ? int(field->selectedText().size()) : 0;
            return !acceptsKey(field->text(), caret, selection, typed[0]) && EntryKeys::refuseKey();
        }
    }
    return QDialog::eventFilter(watched, event);
}
