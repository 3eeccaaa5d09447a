/*
 * Asks for one number in a modal dialog and hands it back as displayed. Each fill records both the
 * value and its text, and each text change decides whether OK is enabled. Confirming compares the
 * box with the recorded text to choose between the kept value and the parsed one. An event filter
 * screens typed characters before the box receives them, using the rules in the namespace at the
 * top.
 */
#include "JudgmentDialog.h"
#include "OneLineBox.h"

#include "DialogLook.h"
#include "EntryKeys.h"
#include "VB.h"
#include "mdlKDFMiscNumbers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mdlJudgment {

bool KeyAccepted(QChar key, const QString &text, bool hasSelection, bool blnAllowNegative)
{
    if (key == u'\b')
        return true;
    if (key != u'$' && key != u'.' && key != u'-')
        return true;
    // Tested before the selection is considered, so a selection does not let "-" in.
    if (key == u'-' && !blnAllowNegative)
        return false;
    return !(text.contains(key) && !hasSelection);
}

QString ValueText(const QString &strPrefix, float value, const QString &strFormat)
{
    return strPrefix + vb::formatSingle(value, strFormat);
}

bool ValueAccepted(const QString &text, bool blnAllowNegative)
{
    const float v = mdlKDFMisc::ParseNumber(text);
    // Zero fails in both modes. The test sees the text, not the value behind it: 0.004 shown as
    // "0.00" cannot be confirmed.
    return v > 0 || (v < 0 && blnAllowNegative);
}

} // namespace mdlJudgment

JudgmentDialog::JudgmentDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dialog Caption"));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    auto *frame = new QGroupBox(this);
    auto *label = new QLabel(tr("New Value"), frame);
    m_value = new QLineEdit(frame);
    OneLineBox::keepOnOneLine(m_value);
    m_value->setMinimumWidth(140);
    label->setBuddy(m_value);
    auto *row = new QHBoxLayout(frame);
    row->addWidget(label);
    row->addWidget(m_value, 1);

    m_reset = new QPushButton(tr("&Reset"), this);
    m_ok = new QPushButton(tr("&OK"), this);
    m_cancel = new QPushButton(mdlDialogLook::CancelCaption(), this);
    m_ok->setDefault(true);
    // Buttons in a dialog are auto-default, so a focused Reset or Cancel would otherwise take
    // Enter from OK.
    m_reset->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_reset);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    mdlDialogLook::ApplyDialogColours(this);
    mdlDialogLook::KeepTitleWhole(this);
    mdlDialogLook::SelectAllOnFocus(m_value);
    EntryKeys::dropUnusedAccessKeys(*this);
    m_value->installEventFilter(this);
    connect(m_value, &QLineEdit::textChanged, this, &JudgmentDialog::textChanged);
    // The value is read at the click, so this single connection serves every later prepare.
    connect(m_reset, &QPushButton::clicked, this, [this] { fill(m_resetValue); });
    connect(m_ok, &QPushButton::clicked, this, &JudgmentDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

JudgmentDialog::~JudgmentDialog() = default;

void JudgmentDialog::prepare(const QString &strCaption, float sngValue, float sngReset, const QString &strPrefix,
                             const QString &strFormat, bool blnAllowNegative)
{
    setWindowTitle(strCaption);
    // These fields come before fill, which formats with the prefix and format and checks the text
    // against the sign rule.
    m_allowNegative = blnAllowNegative;
    m_prefix = strPrefix;
    m_format = strFormat;
    m_resetValue = sngReset;
    m_start = sngValue;
    // Preset so that a cancelled dialog has the unscaled start as its result; only confirm
    // replaces it.
    m_result = sngValue;
    fill(sngValue);
}

float JudgmentDialog::sngJudgment(const QString &strCaption, float sngValue, float sngReset,
                                  const QString &strPrefix, const QString &strFormat, bool blnAllowNegative,
                                  bool &blnChanged)
{
    prepare(strCaption, sngValue, sngReset, strPrefix, strFormat, blnAllowNegative);
    m_value->setFocus();
    const bool confirmed = exec() == QDialog::Accepted;
    // A confirmed result is on the displayed scale, so the start is scaled to match: an untouched
    // 0.35 under a percentage format is compared as 35 with 35.
    blnChanged = confirmed && m_result != m_start * displayScale();
    return m_result;
}

void JudgmentDialog::fill(float value)
{
    m_filledValue = value;
    m_filledText = mdlJudgment::ValueText(m_prefix, value, m_format);
    m_value->setText(m_filledText);
    textChanged(m_filledText); // also when the text was already the same
    if (m_value->hasFocus())
        m_value->selectAll();
}

void JudgmentDialog::textChanged(const QString &text)
{
    m_ok->setEnabled(mdlJudgment::ValueAccepted(text, m_allowNegative));
}

void JudgmentDialog::confirm()
{
    if (!m_ok->isEnabled())
        return;
    // An untouched box gives back the value it shows, not its rounded text.
    const QString text = m_value->text();
    // Text typed back to exactly what was filled also counts as untouched. With 0.3456 shown as
    // "34.6%", OK gives 34.56, while an edit to "34.7%" gives 34.7.
    m_result = text == m_filledText ? m_filledValue * displayScale() : mdlKDFMisc::ParseNumber(text);
    accept();
}

bool JudgmentDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_value && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Runs ahead of the key rule, so a key handled here is not tested again below.
        if (EntryKeys::retypeAsDecimalPoint(key, m_value))
            return true;
        const QString typed = key->text();
        // Keys with no text and control characters such as Backspace skip the rule and go on to
        // the box.
        if (typed.size() == 1 && typed.at(0).isPrint()
            && !mdlJudgment::KeyAccepted(typed.at(0), m_value->text(), m_value->hasSelectedText(), m_allowNegative))
            return EntryKeys::refuseKey(); // refused without a message
    }
    return QDialog::eventFilter(watched, event);
}
