/*
 * Runs one modal edit box for a single value. enumJudgment sets the mode and a cancelled result,
 * fills the box and blocks in exec while the slots and the event filter work on the same members.
 * In number mode a value meets three checks of growing strictness: the filter drops single keys,
 * textChanged switches OK, and okClicked has NumberValue judge the whole text. Only okClicked
 * turns the result into an accepted one, so every other way of closing counts as cancelled.
 */
#include "CheckListValueDialog.h"
#include "OneLineBox.h"

#include "CheckListData.h"
#include "DialogLook.h"
#include "EntryKeys.h"
#include "VB.h"
#include "mdlKDFMiscNumbers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

CheckListValueDialog::CheckListValueDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dialog Caption"));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    auto *frame = new QGroupBox(this);
    auto *label = new QLabel(tr("New Value"), frame);
    m_txtValue = new QLineEdit(frame);
    m_txtValue->setMaxLength(AnswerLengthLimit);
    OneLineBox::keepOnOneLine(m_txtValue);
    m_txtValue->setObjectName(QStringLiteral("txtValue"));
    label->setBuddy(m_txtValue);
    auto *row = new QHBoxLayout(frame);
    row->addWidget(label);
    row->addWidget(m_txtValue, 1);
    m_cmdOK = new QPushButton(tr("&OK"), this);
    m_cmdCancel = new QPushButton(mdlDialogLook::CancelCaption(), this);
    m_cmdOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    mdlDialogLook::ApplyDialogColours(this);
    mdlDialogLook::SelectAllOnFocus(m_txtValue);
    EntryKeys::dropUnusedAccessKeys(*this);
    m_txtValue->installEventFilter(this);
    connect(m_txtValue, &QLineEdit::textChanged, this, &CheckListValueDialog::textChanged);
    connect(m_cmdOK, &QPushButton::clicked, this, &CheckListValueDialog::okClicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    showMessage = [this](const QString &text) { QMessageBox::warning(this, windowTitle(), text); };
    resize(sizeHint().expandedTo(QSize(300, 110)));
    mdlDialogLook::KeepTitleWhole(this);
}

std::optional<double> CheckListValueDialog::NumberValue(const QString &text)
{
    // Commas go wherever they stand, not only at thousands: "1,2,5" is converted as "125".
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    const auto value = vb::toNumber(plain);
    // Written as not above 0, the test also turns away NaN, which fails every comparison.
    // Exponents, ampersands and a leading plus are refused in the text itself, whatever the
    // conversion makes of them.
    if (!value || !(*value > 0) || plain.contains(QLatin1Char('e'), Qt::CaseInsensitive)
        || plain.contains(QLatin1Char('&')) || plain.startsWith(QLatin1Char('+')))
        return std::nullopt;
    // Decimals are counted in the text, not in the value: "12.505" has 6 - 2 - 1 = 3 and fails,
    // and so does "12.500", while "12." has none and passes this test.
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point >= 0 && plain.size() - point - 1 > 2)
        return std::nullopt;
    return value;
}

bool CheckListValueDialog::AcceptsKey(QChar key, const QString &text, int caret, int selectedLength)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (key == QLatin1Char('.'))
        return point < 0 || selectedLength > 0;
    // isDigit also accepts the digits of other scripts; the upper bound leaves 0 to 9.
    if (!key.isDigit() || key.unicode() > '9')
        return false;
    // A typed digit replaces a selection, and without a point there are no decimals to count. In
    // "12.34" the test below refuses a digit at carets 3 to 5 and takes one at 0 to 2, where it
    // joins the whole part.
    if (selectedLength > 0 || point < 0)
        return true;
    // Two decimals already, and the caret after the point: refused.
    return !(text.size() - point - 1 >= 2 && caret > point);
}

bool CheckListValueDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtValue && m_number && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // These keys carry no text or a control character, so the tests below would swallow them.
        // Returning false hands them on to the box; returning true ends the key here.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
            || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
            || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Home
            || key->key() == Qt::Key_End || key->key() == Qt::Key_Delete)
            return false;
        if (EntryKeys::retypeAsDecimalPoint(key, m_txtValue))
            return true;
        if (typed.size() != 1)
            return true;
        const int selected = int(m_txtValue->selectedText().size());
        const int caret = m_txtValue->hasSelectedText() ? m_txtValue->selectionStart() : m_txtValue->cursorPosition();
        // A refused control character is swallowed quietly; for a printable one the result of
        // refuseKey decides.
        if (!AcceptsKey(typed.at(0), m_txtValue->text(), caret, selected))
            return !typed.at(0).isPrint() || EntryKeys::refuseKey();
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void CheckListValueDialog::textChanged(const QString &text)
{
    // Looser than NumberValue, so an enabled OK does not yet mean an acceptable value.
    if (m_number)
        m_cmdOK->setEnabled(mdlKDFMisc::ParseNumber(text) != 0);
}

void CheckListValueDialog::okClicked()
{
    if (m_number && !NumberValue(m_txtValue->text())) {
        // Pasted text passes no key filter: the value is checked here.
        if (showMessage)
            showMessage(tr("Enter a number above 0 with at most two decimals."));
        m_txtValue->setFocus();
        m_txtValue->selectAll();
        return;
    }
    // Set before accept, because enumJudgment reads it once exec returns.
    m_result = 1;
    accept();
}

int CheckListValueDialog::enumJudgment(const QString &strValue, bool blnNum, QString &strJudgment)
{
    // Mode and result come before setText, whose change signal already runs textChanged; the 2
    // also clears an OK left from an earlier run.
    m_number = blnNum;
    m_result = 2;
    m_txtValue->setText(strValue);
    // setText sends no signal when the box already holds this text, so the button is brought up to
    // date by hand.
    textChanged(strValue);
    m_txtValue->selectAll();
    exec();
    // The box cuts text at AnswerLengthLimit, so OK may return less than was passed in; cancelling
    // returns strValue whole.
    strJudgment = m_result == 1 ? m_txtValue->text() : strValue;
    return m_result;
}
