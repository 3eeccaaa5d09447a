/*
 * Runs a modal choice of judgments to reset and hands the result back in two steps.
 * ResetJudgment() matches the boxes to the current view, blocks in exec() and returns whether the
 * question was answered Yes; the caller then reads chosenKinds(), which takes its answer from the
 * boxes themselves. Toggling a box updates the Reset button, and its click leads to confirm(),
 * which alone sets m_confirmed.
 */
#include "frmResetJudgment.h"

#include "DialogLook.h"
#include "DocumentPrompts.h"
#include "mdlKDFMiscShell.h"
#include "ProgramContext.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmResetJudgment::frmResetJudgment(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmResetJudgment"));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    m_question = QStringLiteral("Are you sure you want to reset judgment(s)?");

    auto *layout = new QHBoxLayout(this);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraReset"));
    auto *boxes = new QVBoxLayout(frame);
    m_companyLabel = new QLabel(QStringLiteral("Company"), frame);
    m_companyLabel->setObjectName(QStringLiteral("lblResetCompany"));
    m_comparisonLabel = new QLabel(QStringLiteral("Halvern"), frame);
    m_comparisonLabel->setObjectName(QStringLiteral("lblResetVRQ"));
    // The position in this list is the box index, shared with boxKinds, prepare() and the object
    // names. Index 4, "Reset selections", stands for kind 8, so a caption moved here without its
    // kind would reset another view.
    const char *texts[7] = {"Varnet", "KDF Graph", "KDF Analysis", "Stock Report", "Reset selections", "FYN Graph",
                            "DOLM Graph"};
    for (int i = 0; i < 7; ++i) {
        m_boxes[i] = new QCheckBox(QString::fromLatin1(texts[i]), frame);
        m_boxes[i]->setObjectName(QStringLiteral("chkReset%1").arg(i));
        // The state is worked out from the whole set of boxes, since unchecking one must not
        // disable Reset while another is still checked. m_reset is created only after this loop,
        // which works because the lambda reads it when a box is toggled.
        connect(m_boxes[i], &QCheckBox::toggled, this, [this]() {
            bool any = false;
            for (QCheckBox *b : m_boxes)
                any = any || b->isChecked();
            m_reset->setEnabled(any);
        });
    }
    boxes->addWidget(m_companyLabel);
    // Box 4 is left out here and placed under the comparison label below; its index stays 4 all
    // the same.
    for (int i : {0, 1, 2, 3, 5, 6})
        boxes->addWidget(m_boxes[i]);
    boxes->addSpacing(8);
    boxes->addWidget(m_comparisonLabel);
    boxes->addWidget(m_boxes[4]);
    layout->addWidget(frame, 1);

    auto *buttons = new QVBoxLayout;
    auto *help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    help->setAutoDefault(false);
    m_reset = new QPushButton(QStringLiteral("&Reset"), this);
    m_reset->setObjectName(QStringLiteral("cmdReset"));
    // The boxes start unchecked and toggled fires only on a change, so the first state has to be
    // set by hand.
    m_reset->setEnabled(false);
    m_cancel = new QPushButton(mdlDialogLook::CancelCaption(), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(m_reset);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(help);
    layout->addLayout(buttons);

    connect(m_reset, &QPushButton::clicked, this, [this]() { confirm(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this]() {
        if (m_help)
            m_help(helpTopic);
    });
}

void frmResetJudgment::setTexts(const QString &caption, const QString &companyLabel, const QString &comparisonLabel,
                                const QString &resetCaption, const QString &cancelCaption, const QString &question)
{
    setWindowTitle(caption);
    m_companyLabel->setText(companyLabel);
    m_comparisonLabel->setText(comparisonLabel);
    m_reset->setText(resetCaption);
    m_cancel->setText(mdlDialogLook::CancelCaption(cancelCaption));
    m_question = question;
}

// Boxes 5 and 6 are not touched and stay available in either view. Disabling a box does not
// uncheck it.
void frmResetJudgment::prepare(int currentView)
{
    const bool comparison = currentView == 8;
    for (int i = 0; i < 4; ++i)
        m_boxes[i]->setEnabled(!comparison);
    m_boxes[4]->setEnabled(comparison);
    m_companyLabel->setEnabled(!comparison);
    m_comparisonLabel->setEnabled(comparison);
}

bool frmResetJudgment::ResetJudgment(int currentView)
{
    prepare(currentView);
    // Clears the answer of an earlier showing, so that Cancel or Escape after a former Yes returns
    // false.
    m_confirmed = false;
    exec();
    return m_confirmed;
}

QVector<int> frmResetJudgment::chosenKinds() const
{
    QVector<int> kinds;
    for (int i = 0; i < 7; ++i) {
        // A box checked in one view may be disabled in the next, so both states count. With boxes
        // 1 and 4 checked, view 8 yields {8} and view 2 yields {3}.
        if (m_boxes[i]->isChecked() && m_boxes[i]->isEnabled())
            kinds << boxKinds[i];
    }
    return kinds;
}

void frmResetJudgment::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_help) {
        m_help(helpTopic);
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void frmResetJudgment::confirm()
{
    const int answer = m_ask ? m_ask(m_question)
                             : mdlKDFMisc::ShowMessageBox(this, m_question,
                                                          DocumentPrompts::YesNo | DocumentPrompts::Question
                                                              | DocumentPrompts::DefaultButton2,
                                                          ProgramContext::programTitle());
    // Any answer but Yes leaves the window open with its checks as they were.
    if (answer != DocumentPrompts::Yes)
        return;
    m_confirmed = true;
    accept();
}
