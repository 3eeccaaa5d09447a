/*
 * Puts the start-up's questions in modal boxes and dialogs without a parent window; a call blocks
 * until the user answers and turns the answer into an enum value, a path or a bool.
 */
#include "StartupPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
const QString databaseFilter = QStringLiteral("Tessel databases (*.db *.sqlite);;All files (*)");
}

StartupPrompts::DatabaseChoice QtStartupPrompts::databaseFailed(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, m_title, message);
    QPushButton *other = box.addButton(QStringLiteral("&Open Another Database..."), QMessageBox::AcceptRole);
    QPushButton *create = box.addButton(QStringLiteral("&Create a New Database..."), QMessageBox::AcceptRole);
    QPushButton *quit = box.addButton(QStringLiteral("&Quit"), QMessageBox::RejectRole);
    box.setDefaultButton(other);
    // Escape and closing the box count as a click on Quit, so whatever is not one of the first two
    // buttons ends at the last return.
    box.setEscapeButton(quit);
    box.exec();
    if (box.clickedButton() == other)
        return DatabaseChoice::ChooseOther;
    if (box.clickedButton() == create)
        return DatabaseChoice::CreateNew;
    return DatabaseChoice::Quit;
}

QString QtStartupPrompts::chooseDatabase(const QString &startFolder)
{
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open Database"), startFolder, databaseFilter);
}

QString QtStartupPrompts::chooseNewDatabase(const QString &startFolder)
{
    // An existing file is refused by the caller rather than overwritten, so
    // the dialog does not ask about replacing it.
    QFileDialog dialog(nullptr, QStringLiteral("New Database"), startFolder, databaseFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Added only to a name typed without a suffix: "mine" comes back as "mine.db", while
    // "mine.sqlite" stays as it is.
    dialog.setDefaultSuffix(QStringLiteral("db"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool QtStartupPrompts::updateFailed(const QString &message)
{
    QMessageBox box(QMessageBox::Warning, m_title, message, QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    // Enter takes the default, OK; Cancel, Escape and closing the box give false.
    return box.exec() == QMessageBox::Ok;
}
