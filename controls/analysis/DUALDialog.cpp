/*
 * Lets the user edit or reset two numbers in one modal dialog. Preparing stores the old values and
 * fills both boxes; key presses are filtered while typing, and text changes switch OK on or off.
 * Confirming alone writes the new values, which start equal to the old ones, so leaving in another
 * way reports no change. Each box remembers the number behind its filled text, which keeps
 * rounding for display out of the result.
 */
#include "DUALDialog.h"
#include "OneLineBox.h"

#include "AnalysisObject.h"
#include "DialogLook.h"
#include "EntryKeys.h"
#include "JudgmentDialog.h"
#include "mdlKDFMiscNumbers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

DUALDialog::DUALDialog(QWidget *parent) : QDialog(parent)
{
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    const QString captions[2] = {tr("Avg. High PE"), tr("Avg. Low PE")};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(captions[i], frame);
        m_box[size_t(i)] = new QLineEdit(frame);
        OneLineBox::keepOnOneLine(m_box[size_t(i)]);
        label->setBuddy(m_box[size_t(i)]);
        grid->addWidget(label, i, 0);
        grid->addWidget(m_box[size_t(i)], i, 1);
        m_box[size_t(i)]->installEventFilter(this);
        // m_ok is still null when this is connected, so no text may be set in a box until the
        // buttons below exist.
        connect(m_box[size_t(i)], &QLineEdit::textChanged, this, [this](const QString &text) {
            m_ok->setEnabled(mdlJudgment::ValueAccepted(text, m_negative));
        });
    }
    m_reset[0] = new QPushButton(tr("Reset &High PE"), this);
    m_reset[1] = new QPushButton(tr("Reset &Low PE"), this);
    m_ok = new QPushButton(tr("&OK"), this);
    m_cancel = new QPushButton(mdlDialogLook::CancelCaption(), this);
    m_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_reset[0], m_reset[1], m_ok, m_cancel}) {
        // Buttons in a dialog are auto-default unless told otherwise, and a focused one would take
        // Enter in place of OK.
        if (b != m_ok)
            b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    mdlDialogLook::ApplyDialogColours(this);
    mdlDialogLook::KeepTitleWhole(this);
    for (QLineEdit *box : m_box)
        mdlDialogLook::SelectAllOnFocus(box, true);
    EntryKeys::dropUnusedAccessKeys(*this);
    // The reset value is read at the click, not at connection, so each prepare call supplies its
    // own.
    connect(m_reset[0], &QPushButton::clicked, this, [this] { fill(0, m_resetValue[0]); });
    connect(m_reset[1], &QPushButton::clicked, this, [this] { fill(1, m_resetValue[1]); });
    connect(m_ok, &QPushButton::clicked, this, &DUALDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

DUALDialog::~DUALDialog() = default;

void DUALDialog::prepare(const QString &strCaption, float sngHigh, float sngResetHigh, float sngLow,
                         float sngResetLow, const QString &strPrefix, const QString &strFormat, bool blnNegative,
                         int intItem)
{
    setWindowTitle(strCaption);
    m_negative = blnNegative;
    m_prefix = strPrefix;
    m_format = strFormat;
    m_old = {sngHigh, sngLow};
    m_new = m_old;
    m_resetValue = {sngResetHigh, sngResetLow};
    fill(0, sngHigh);
    fill(1, sngLow); // OK starts as the low value allows it
    m_firstBox = intItem == zrdPart4A1 ? 0 : 1;
}

// The result of exec() is not needed: after a cancel m_new still equals m_old, and changed() is
// false.
void DUALDialog::sngJudgment(const QString &strCaption, float sngHigh, float sngResetHigh, float sngLow,
                             float sngResetLow, const QString &strPrefix, const QString &strFormat,
                             bool blnNegative, bool &blnChanged, float &sngNewHigh, float &sngNewLow, int intItem)
{
    prepare(strCaption, sngHigh, sngResetHigh, sngLow, sngResetLow, strPrefix, strFormat, blnNegative, intItem);
    exec();
    blnChanged = changed();
    sngNewHigh = m_new[0];
    sngNewLow = m_new[1];
}

void DUALDialog::fill(int index, float value)
{
    // Value and text are stored as a pair, because confirm compares against the text to find an
    // unedited box.
    m_filledValue[size_t(index)] = value;
    m_filledText[size_t(index)] = mdlJudgment::ValueText(m_prefix, value, m_format);
    m_box[size_t(index)]->setText(m_filledText[size_t(index)]);
    // Set directly as well, since setText sends no textChanged when the text is already the same.
    m_ok->setEnabled(mdlJudgment::ValueAccepted(m_filledText[size_t(index)], m_negative));
}

void DUALDialog::confirm()
{
    for (size_t i = 0; i < 2; ++i) {
        const QString text = m_box[i]->text();
        // If 18.26 was filled in and shows as 18.3, an untouched box returns 18.26; parsing the
        // text would give 18.3 and report a change.
        m_new[i] = text == m_filledText[i] ? m_filledValue[i] : mdlKDFMisc::ParseNumber(text);
    }
    accept();
}

void DUALDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QLineEdit *first = m_box[size_t(m_firstBox)];
    // The zero timer sets the focus after the show event has been handled. With the box as
    // context, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, first, [first] { first->setFocus(Qt::OtherFocusReason); });
}

bool DUALDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit *box : m_box) {
            if (watched != box)
                continue;
            if (EntryKeys::retypeAsDecimalPoint(static_cast<QKeyEvent *>(event), box))
                return true;
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            // Backspace, arrows and shortcuts carry no printable character and pass through.
            // Pasted text skips this test and is judged by the textChanged handler instead.
            if (typed.size() == 1 && typed.at(0).isPrint()
                && !mdlJudgment::KeyAccepted(typed.at(0), box->text(), box->hasSelectedText(), m_negative))
                return EntryKeys::refuseKey();
        }
    }
    return QDialog::eventFilter(watched, event);
}
