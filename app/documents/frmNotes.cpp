#include "frmNotes.h"

#include "DataEntryWidgets.h"
#include "DialogLook.h"
#include "EntryKeys.h"
#include "WaitCursor.h"
#include "ZRDRegistry.h"
#include "frmOpenSavePlacement.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmNotes::frmNotes(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmNotes"));
    // No close box: the buttons decide what happens to the text.
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::SizableNoControlBox);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral(" Enter Notes "), this);
    frame->setObjectName(QStringLiteral("fraNotes"));
    auto *frameLayout = new QVBoxLayout(frame);
    m_text = new QPlainTextEdit(frame);
    m_text->setObjectName(QStringLiteral("txtNotes"));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the buttons, as in the program's other text boxes of
    // several lines; Enter still makes a new line.
    m_text->setTabChangesFocus(true);
    frameLayout->addWidget(m_text);
    layout->addWidget(frame, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    help->setAutoDefault(false);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setAutoDefault(false); // Enter makes a new line in the notes
    m_cancel = new QPushButton(mdlDialogLook::CancelCaption(), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAutoDefault(false);
    buttons->addWidget(help);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this]() {
        if (m_help)
            m_help(helpTopic);
    });

    EntryKeys::dropUnusedAccessKeys(*this);

    const double tpp = frmOpenSavePlacement::twipsPerPixel(*this);
    setMinimumSize(qRound(minimumTwips / tpp), qRound(minimumTwips / tpp));
}

void frmNotes::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_help) {
        m_help(helpTopic);
        return;
    }
    QDialog::keyReleaseEvent(event);
}

bool frmNotes::EditNotes(const QString &strCompanyName, QString &strNotes, bool &blnChanged,
                         ZRDRegistry *objRegistry)
{
    blnChanged = false;
    QString columns;
    QString folder;
    QString secondColumns;
    {
        WaitCursor busy;
        setWindowTitle(strCompanyName);
        // The box shows each stored line break as a line feed; what it
        // shows is what an edit is judged against.
        DataEntryWidgets::setShownText(m_text, DataEntryWidgets::shownLines(strNotes));
        if (objRegistry)
            frmOpenSavePlacement::restore(*this, *objRegistry, placementKey, columns, folder, secondColumns);
        // The placement knows only the open and save windows' smallest size.
        const double tpp = frmOpenSavePlacement::twipsPerPixel(*this);
        setMinimumSize(qRound(minimumTwips / tpp), qRound(minimumTwips / tpp));
    }
    m_text->setFocus();
    const bool accepted = exec() == QDialog::Accepted;
    if (objRegistry)
        frmOpenSavePlacement::store(*this, *objRegistry, placementKey, columns, folder, nullptr);
    if (!accepted)
        return false;
    // Notes only read keep their stored text, line ends and all; edited
    // ones are kept with CR LF, the line break the data files carry.
    if (!DataEntryWidgets::takeEdit(m_text))
        return true;
    const QString edited = DataEntryWidgets::storedLines(m_text->toPlainText());
    blnChanged = edited != strNotes;
    strNotes = edited;
    return true;
}
