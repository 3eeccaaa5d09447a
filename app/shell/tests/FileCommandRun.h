#pragma once

// A menu command of the started program that opens a file dialog (Backup
// Database, Restore Database), run as the user runs it: the dialog given a
// file (or its offer taken), a question answered Yes, and every other
// message box the command shows answered with OK. What opens is watched
// only while the command runs, so nothing is left to take a later window
// when the command shows fewer boxes than a test expected.

#include "frmMarlow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// The texts of the message boxes the command showed after its file dialog,
// in order (the class name of any other window, which is closed). offered,
// when given, receives the file the dialog offered as it opened.
inline QStringList runFileCommand(frmMarlow &window, const char *item, const QString &file,
                                  QString *offered = nullptr)
{
    QStringList said;
    bool chosen = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (dialog && !chosen) {
            chosen = true;
            if (offered)
                *offered = dialog->selectedFiles().value(0);
            // An empty file takes the offer as it is, as Enter does.
            // selectFile leaves the name box alone once the box has the
            // focus, which it may have by now: the name is typed into it, as
            // the user types it.
            if (!file.isEmpty()) {
                dialog->selectFile(file);
                if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(file);
            }
            // Queued: the dialog's own question (a file to write over)
            // opens within accept, and is answered here too.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(modal);
        said << (box ? box->text() : QString::fromLatin1(modal->metaObject()->className()));
        // A question (the dialog's own, before a file is written over) is
        // answered Yes, as the user who chose the file does.
        if (QAbstractButton *yes = box ? box->button(QMessageBox::Yes) : nullptr)
            yes->click();
        else
            modal->close();
    });
    watch.start();
    window.menuItem(QString::fromLatin1(item))->trigger();
    return said;
}
