/*
 * Asks for an old and a new share count and turns them into one factor. GetShareSplit() resets
 * both entries to 1, runs the window modally and divides the entries after a confirmed OK.
 * Meanwhile eventFilter() screens typed keys through acceptsKey(), and each text change runs
 * UpdateOKButton(), which reads the entries through entryValue(), as the final division does.
 * confirm() sets m_confirmed, which decides between the factor and 0.
 */
#include "frmShareSplit.h"
#include "DataEntryWidgets.h"
#include "OneLineBox.h"

#include "DialogLook.h"
#include "EntryKeys.h"
#include "DocumentPrompts.h"
#include "SafeDivide.h"
#include "mdlKDFMiscShell.h"
#include "mdlKDFMiscNumbers.h"
#include "ProgramContext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

frmShareSplit::frmShareSplit(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmShareSplit"));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    setWindowTitle(QStringLiteral("Issue share split"));
    m_template = QStringLiteral("Are you sure you want to issue a <@1> stock split?");

    auto *layout = new QGridLayout(this);
    auto *description = new QLabel(QStringLiteral("To issue a split, enter in the values and click OK or click Cancel "
                                                  "to abort."),
                                   this);
    description->setObjectName(QStringLiteral("pnlDescription"));
    description->setWordWrap(true);
    layout->addWidget(description, 0, 0, 1, 2);
    // Builds one entry. The text "1" is given before textChanged is connected, so UpdateOKButton()
    // is not called while m_old, m_new or m_ok is still null. The event filter is what brings key,
    // F1 and focus events of the entry to this window.
    auto entry = [this](const char *name) {
        auto *e = new QLineEdit(QStringLiteral("1"), this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAlignment(Qt::AlignRight);
        e->setMaxLength(10);
        OneLineBox::keepOnOneLine(e);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this]() { UpdateOKButton(); });
        return e;
    };
    auto *oldLabel = new QLabel(QStringLiteral("Old shares"), this);
    oldLabel->setObjectName(QStringLiteral("pnlOld"));
    m_old = entry("txtOld");
    oldLabel->setBuddy(m_old);
    auto *newLabel = new QLabel(QStringLiteral("New shares"), this);
    newLabel->setObjectName(QStringLiteral("pnlNew"));
    m_new = entry("txtNew");
    newLabel->setBuddy(m_new);
    layout->addWidget(oldLabel, 1, 0);
    layout->addWidget(m_old, 1, 1);
    layout->addWidget(newLabel, 2, 0);
    layout->addWidget(m_new, 2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(mdlDialogLook::CancelCaption(), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    help->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(m_ok, &QPushButton::clicked, this, [this]() { confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this]() {
        m_confirmed = false;
        reject();
    });
    connect(help, &QPushButton::clicked, this, [this]() {
        if (m_help)
            m_help(helpTopic);
    });
    EntryKeys::dropUnusedAccessKeys(*this);
    // Both entries hold 1 here, and equal numbers are no split, so the window starts with OK
    // disabled.
    UpdateOKButton();
}

// Tries the text as a plain number first and converts it as a fraction only when that fails: "1.5"
// is read at once, while "1 1/2" has a blank and a slash and takes the second way. Text that
// neither way can read counts as 0, which keeps OK disabled.
float frmShareSplit::entryValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double plain = trimmed.toDouble(&ok);
    if (ok)
        return float(plain);
    const QString decimal = mdlKDFMisc::FractionTextToDecimal(trimmed);
    const double fraction = decimal.toDouble(&ok);
    return ok ? float(fraction) : 0.0f;
}

// Judges one key against the text already there. For "1 1/2" the slash arrives when the text is "1
// 1" and passes; after "1.5" it is refused, as a point and a slash may not meet in one entry.
// Signs fall through to the digit test and are refused.
bool frmShareSplit::acceptsKey(const QString &text, QChar key)
{
    if (key == QLatin1Char('\b') || key == QLatin1Char(' '))
        return true;
    const bool hasPoint = text.contains(QLatin1Char('.'));
    const bool hasSlash = text.contains(QLatin1Char('/'));
    if (key == QLatin1Char('.'))
        return !hasPoint && !hasSlash;
    if (key == QLatin1Char('/'))
        return !text.isEmpty() && !text.endsWith(QLatin1Char('+')) && !text.endsWith(QLatin1Char('-')) && !hasSlash
               && !hasPoint;
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

void frmShareSplit::UpdateOKButton()
{
    const float oldShares = entryValue(m_old->text());
    const float newShares = entryValue(m_new->text());
    // The values are compared, not the texts: "1.0" and "1" are equal and leave OK disabled, "1"
    // and "2" enable it.
    m_ok->setEnabled(oldShares > 0 && newShares > 0 && oldShares != newShares);
}

bool frmShareSplit::eventFilter(QObject *watched, QEvent *event)
{
    auto *entry = qobject_cast<QLineEdit *>(watched);
    if (entry && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // This has to come before the acceptsKey() test, which would otherwise judge the key as it
        // was pressed; true means the key is dealt with and goes no further.
        if (EntryKeys::retypeAsDecimalPoint(key, entry))
            return true;
        const QString typed = key->text();
        // Keys without text (arrows, Tab, Enter, Escape) keep their work.
        if (typed.size() == 1 && typed.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)
            && !acceptsKey(entry->text(), typed.at(0)))
            return EntryKeys::refuseKey();
    } else if (entry && event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1
               && m_help) {
        // The entries keep a released key from the window, so F1 would
        // never reach keyReleaseEvent from them.
        m_help(helpTopic);
        // The event ends here, so that one release of F1 opens the help once.
        return true;
    } else if (entry && event->type() == QEvent::FocusIn) {
        // Entering an entry selects its whole text, after the click that
        // placed the caret.
        DataEntryWidgets::selectWholeOnceFocused(entry);
    }
    // A focus event goes on to the entry from here, so its own handling still takes place.
    return QDialog::eventFilter(watched, event);
}

// Serves F1 while a button has the focus; for the two entries eventFilter() has already answered
// it.
void frmShareSplit::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_help) {
        m_help(helpTopic);
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void frmShareSplit::confirm()
{
    if (!m_ok->isEnabled())
        return;
    // Works on a copy, so m_template keeps its placeholder for the next question. The texts go in
    // as typed, new before old: old "1" and new "2" read "2 for 1".
    QString question = m_template;
    // The template's argument, letter case ignored.
    question.replace(QStringLiteral("<@1>"), m_new->text() + QStringLiteral(" for ") + m_old->text(),
                     Qt::CaseInsensitive);
    const int answer = m_ask ? m_ask(question)
                             : mdlKDFMisc::ShowMessageBox(this, question,
                                                          DocumentPrompts::YesNo | DocumentPrompts::Question
                                                              | DocumentPrompts::DefaultButton2,
                                                          ProgramContext::programTitle());
    // After a No the window stays open with both entries kept, so the numbers can be corrected.
    if (answer != DocumentPrompts::Yes)
        return;
    m_confirmed = true;
    accept();
}

float frmShareSplit::GetShareSplit()
{
    m_old->setText(QStringLiteral("1"));
    m_new->setText(QStringLiteral("1"));
    m_confirmed = false;
    // setText() emits textChanged only when the text differs, so entries that already held "1"
    // would not have updated the button.
    UpdateOKButton();
    m_old->setFocus();
    exec();
    if (!m_confirmed)
        return 0;
    // The factor is old over new: a 2 for 1 split gives 1 / 2 = 0.5, and a 1 for 4 split gives 4 /
    // 1 = 4. OK needed both numbers above 0, so a confirmed split does not divide by zero.
    return float(mdlKDFMisc::SafeDivide(double(entryValue(m_old->text())), double(entryValue(m_new->text())), true, 0.0));
}
