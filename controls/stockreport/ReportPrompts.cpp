/*
 * Turns one typed answer into a percentage, date, number or text for the caller. The prompts for
 * numbers and dates show the stored value as formatted text and read the returned text themselves;
 * the dialog only limits keys and length. An out-of-range percentage or an unusable date is asked
 * for again, while a text that is no number falls back to the old value. With the real prompter
 * the text comes from a modal Dialog, whose mode flags are set for each question and steer its OK
 * button and key filter.
 */
#include "ReportPrompts.h"
#include "OneLineBox.h"

#include "DialogLook.h"
#include "EntryKeys.h"
#include "Explanation.h"
#include "ReportFormats.h"
#include "SafeDivide.h"
#include "VB.h"
#include "ZRDClock.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

IReportPrompter::~IReportPrompter() = default;

std::optional<QString> DialogPrompter::strJudgment(const QString &strCaption, const QString &strValue, bool blnNum,
                                                   bool blnAllowNull, int nMaxLength)
{
    // A fresh window for every question, gone when it is answered.
    Dialog dialog(m_parent);
    return dialog.strJudgment(strCaption, strValue, blnNum, blnAllowNull, nMaxLength);
}

std::optional<QString> DialogPrompter::strExplanation(const QString &strOldValue, const QString &strCaption)
{
    Explanation dialog(m_parent);
    return dialog.askExplanation(strOldValue, strCaption);
}

void DialogPrompter::beep()
{
    QApplication::beep();
}

namespace {

// A typed number: the text read in the C locale, thousands separators (as
// the shown value carries them) left out. "1,234.50" -> 1234.5.
std::optional<double> typedNumber(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(u',');
    // Blank text, or commas alone, gives nullopt; each caller decides what that means.
    if (plain.isEmpty())
        return std::nullopt;
    return vb::toNumber(plain);
}

QString withoutAmpersands(const QString &text)
{
    QString result = text;
    mdlKDFMisc::ReplaceString(result, QStringLiteral("&"), QString());
    return result;
}

} // namespace

std::optional<float> PromptPercent(IReportPrompter &prompter, const QString &strCaption, float sngValue,
                                   const QString &strFormat)
{
    const double shown = double(sngValue) * 100;
    // Formatted once, outside the loop: after a refused answer the question starts from the stored
    // value again, not from the refused text.
    const QString shownText = DataItem::formatValue(shown, strFormat);
    for (;;) {
        const std::optional<QString> answer = prompter.strJudgment(strCaption, shownText, true, true, 0);
        if (!answer)
            return std::nullopt;
        // Blank input must become 0 before the number test below, which would otherwise keep the
        // old value.
        const QString typed = answer->trimmed().isEmpty() ? QStringLiteral("0") : *answer;
        const std::optional<double> number = typedNumber(typed);
        if (!number)
            return sngValue;
        // Both limits are allowed: 999.9 gives 9.999, while 1,000 beeps and asks again. The number
        // is rounded to single precision before it is divided.
        if (*number >= -999.9 && *number <= 999.9)
            return float(mdlKDFMisc::SafeDivide(double(float(*number)), 100.0));
        prompter.beep();
    }
}

std::optional<QDateTime> PromptDate(IReportPrompter &prompter, const QString &strCaption, const QVariant &vntValue,
                                    const QString &strFormat)
{
    QDateTime start = vntValue.toDateTime();
    // Only a real date or date-time value is taken over; a text that would convert to a date
    // counts as none, and today is shown instead.
    if (vntValue.typeId() != QMetaType::QDateTime && vntValue.typeId() != QMetaType::QDate)
        start = QDateTime();
    if (!mdlKDFMisc::IsValidDate(start))
        start = QDateTime(ZRDClock::today(), QTime(0, 0));
    const QString shownText = DataItem::formatValue(start, strFormat);
    for (;;) {
        const std::optional<QString> answer = prompter.strJudgment(strCaption, shownText, false, true, 0);
        if (!answer)
            return std::nullopt;
        const QString typed = answer->trimmed();
        // A null date in a filled optional means "clear the date", an empty optional means
        // "cancelled"; the caller must tell the two apart.
        if (typed.isEmpty())
            return QDateTime();
        // A date the stored record could not keep (before 2 Jan 1900, after
        // 30 Nov 2999) is refused like a text that is no date.
        const QDateTime date = vb::parseDate(typed);
        // The time of day is dropped, so an accepted date starts at midnight.
        if (date.isValid() && mdlKDFMisc::IsValidDate(date))
            return QDateTime(date.date(), QTime(0, 0));
        prompter.beep();
    }
}

std::optional<QVariant> PromptNumber(IReportPrompter &prompter, const QString &strCaption, const QVariant &vntValue,
                                     const QString &strFormat)
{
    const QString shownText = DataItem::formatValue(vntValue, strFormat);
    const std::optional<QString> answer = prompter.strJudgment(strCaption, shownText, true, true, 0);
    if (!answer)
        return std::nullopt;
    // No second question here: a blank or unreadable answer hands back the old value with its own
    // type.
    if (!typedNumber(*answer))
        return vntValue;
    // The result stays text, so typed decimals survive: "1,234.50" returns "1234.50", not 1234.5.
    QString plain = answer->trimmed();
    plain.remove(u',');
    return QVariant(plain);
}

std::optional<QString> PromptText(IReportPrompter &prompter, const QString &strCaption, const QString &strValue,
                                  int nMaxLength)
{
    return prompter.strJudgment(withoutAmpersands(strCaption), strValue, false, true, nMaxLength);
}

// ---------------------------------------------------------------------------

Dialog::Dialog(QWidget *parent)
    : QDialog(parent), m_txtValue(new QLineEdit(this)), m_cmdOK(new QPushButton(tr("&OK"), this)),
      m_cmdCancel(new QPushButton(mdlDialogLook::CancelCaption(), this)), m_label(new QLabel(tr("New Value"), this))
{
    setWindowTitle(tr("Dialog Caption"));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    setModal(true);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(frame);
    row->addWidget(m_label);
    row->addWidget(m_txtValue, 1);
    m_label->setBuddy(m_txtValue);
    // 2745 twips at 96 dpi.
    m_txtValue->setMinimumWidth(183);
    // Lets eventFilter see keys and focus changes before the box does; the numeric typing rules
    // depend on it.
    m_txtValue->installEventFilter(this);
    OneLineBox::keepOnOneLine(m_txtValue);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    m_cmdOK->setDefault(true);
    m_cmdOK->setAutoDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setTabOrder(m_txtValue, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);

    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_txtValue, &QLineEdit::textChanged, this, &Dialog::updateOk);
    applyAnswerDialogLook(this);
    EntryKeys::dropUnusedAccessKeys(*this);
    mdlDialogLook::KeepTitleWhole(this);
}

std::optional<QString> Dialog::strJudgment(const QString &strCaption, const QString &strValue, bool blnNum,
                                           bool blnAllowNull, int nMaxLength)
{
    setWindowTitle(mdlDialogLook::CommandTitle(strCaption));
    // Both flags must be set before setText, because its textChanged signal runs updateOk, which
    // reads them.
    m_blnNum = blnNum;
    m_blnAllowNull = blnAllowNull;
    // Numbers come in by key only: pasting or dropping would pass the key
    // rules.
    m_txtValue->setContextMenuPolicy(blnNum ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    m_txtValue->setAcceptDrops(!blnNum);
    // Set before the text, since QLineEdit cuts a longer text to the limit. 32767 is its usual
    // default length, used when the caller passes 0.
    m_txtValue->setMaxLength(nMaxLength > 0 ? nMaxLength : 32767);
    m_txtValue->setText(strValue);
    // Needed beside the signal: textChanged stays silent when the new text equals the old one,
    // such as an empty value in a fresh box.
    updateOk();
    m_txtValue->selectAll();
    m_txtValue->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_txtValue->text();
}

// Runs on each change of the text and once per question, so that OK follows what is typed.
void Dialog::updateOk()
{
    if (m_blnAllowNull)
        m_cmdOK->setEnabled(true);
    else if (m_blnNum)
        m_cmdOK->setEnabled(mdlKDFMisc::ParseNumber(m_txtValue->text()) > 0);
}

// Returning true swallows the key; returning false lets the box handle it.
bool Dialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtValue && event->type() == QEvent::FocusIn) {
        // With everything selected, the first digit typed replaces the old value.
        m_txtValue->selectAll();
    } else if (watched == m_txtValue && m_blnNum && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Tested before the empty-text rule below: a shortcut such as Shift+Insert can carry no
        // text and would pass there.
        if (key == QKeySequence::Paste || key == QKeySequence::Cut || key == QKeySequence::Copy ||
            key == QKeySequence::Undo || key == QKeySequence::Redo)
            return true;
        const QString text = key->text();
        // Arrow and function keys carry no text and pass. The editing and closing keys are named
        // because they may carry a control character.
        if (text.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
            key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        if (EntryKeys::retypeAsDecimalPoint(key, m_txtValue))
            return true;
        const QChar c = text.at(0);
        if (text.size() == 1 && c >= u'0' && c <= u'9')
            return false;
        // The whole text is searched, so each sign is let in once: with "12.5" in the box a "-"
        // passes, a further "." does not.
        if (text.size() == 1 && (c == u'.' || c == u'-') && !m_txtValue->text().contains(c))
            return false;
        // Control characters are swallowed without calling refuseKey; for a printable character
        // its result decides.
        return !c.isPrint() || EntryKeys::refuseKey();
    }
    return QDialog::eventFilter(watched, event);
}
