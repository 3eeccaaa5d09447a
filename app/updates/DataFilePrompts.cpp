/*
 * Shows real dialogs and opens documents for the update: an empty caption becomes the program's
 * title, the folder browser starts where DesktopPlaces turns the wanted start into, and the
 * answers go back unchanged.
 */
#include "DataFilePrompts.h"

#include "DesktopPlaces.h"

#include "mdlKDFMiscShell.h"
#include "ProgramContext.h"

#include <QFileDialog>

qint32 DataFilePrompts::message(QWidget *owner, const QString &text, qint32 type, const QString &caption)
{
    return mdlKDFMisc::ShowMessageBox(owner, text, type, caption.isEmpty() ? ProgramContext::programTitle() : caption);
}

QString DataFilePrompts::chooseFolder(QWidget *owner, const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(owner, title, DesktopPlaces::dialogStartFolder(start));
}

void DataFilePrompts::openDocument(QWidget *owner, const QString &path)
{
    mdlKDFMisc::OpenDocument(owner, path);
}
