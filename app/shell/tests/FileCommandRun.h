#pragma once

// A menu command of the started program that opens a file dialog (Backup
// Database, Restore Database), run as the user runs it: the file's name
// typed into the dialog's name box (or its offer taken) and Enter pressed,
// a question answered Yes, and every other message box the command shows
// answered with OK. What opens is watched only while the command runs, so
// nothing is left to take a later window when the command shows fewer
// boxes than a test expected.

#include "frmMarlow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Enters a file in the dialog as the user does: the name box takes the
// keyboard, its whole text is typed over with name, and Enter answers the
// dialog. An empty name takes the offer as it stands. The text is typed,
// never set: the dialog leaves a name it is given alone while its name box
// has the keyboard, so a name set in place of typing was taken or not by
// whether the box had the focus yet. The box is given the focus first and
// typed into only once it holds it, since the dialog writes the name of a
// file picked in its list over the box when the box does not.
// A question the dialog asks within Enter (a file to write over) opens a
// modal window inside this call: answer it from an event of its own
// (runFileCommand does).
inline void enterFileName(QFileDialog &dialog, const QString &name)
{
    auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!box) {
        ADD_FAILURE() << "the file dialog has no name box";
        dialog.reject();
        return;
    }
    dialog.activateWindow();
    box->setFocus(Qt::MouseFocusReason);
    if (!QTest::qWaitFor([box] { return box->hasFocus(); }, 5000)) {
        ADD_FAILURE() << "the file dialog's name box never took the keyboard";
        dialog.reject();
        return;
    }
    if (!name.isEmpty()) {
        box->selectAll();
        QTest::keyClicks(box, name);
        EXPECT_EQ(box->text(), name) << "the name box did not keep what was typed";
    }
    QTest::keyClick(box, Qt::Key_Return);
    // A dialog that did not take Enter (its Open or Save button grey for
    // the name) would wait for ever.
    if (dialog.isVisible()) {
        ADD_FAILURE() << "the file dialog did not take " << box->text().toStdString();
        dialog.reject();
    }
}

// The texts of the message boxes the command showed after its file dialog,
// in order (the class name of any other window, which is closed). offered,
// when given, receives the file the dialog offered as it opened.
inline QStringList runFileCommand(frmMarlow &window, const char *item, const QString &file,
                                  QString *offered = nullptr)
{
    QStringList said;
    bool entered = false;
    QPointer<QFileDialog> chosen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // The dialog stays the top modal window while its name is entered.
        if (!modal || (chosen && modal == chosen.data()))
            return;
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (dialog && !entered) {
            entered = true;
            chosen = dialog;
            if (offered)
                *offered = dialog->selectedFiles().value(0);
            // On an event of its own, so that this watch answers the
            // dialog's own question while Enter waits for it.
            QTimer::singleShot(0, dialog, [dialog, file] { enterFileName(*dialog, file); });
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
