#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): File >
// Save As of the open company to a data file, the name typed on the save
// window's File page. The folder holds other data files. The user types the
// name, Tabs through the folder and file lists to Save and presses Enter:
// the list only shows where the focus is (its frame) and puts no file's
// name over the one typed, so the company is saved under the typed name,
// with no question about writing over another file, and the other files
// stay as they were. Offscreen the keys go to the widget with the focus; on
// a desktop they are the keyboard's.

#include "ProgramWalk.h"

#include "DesktopInput.h"
#include "TabWalk.h"
#include "ZRDSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace programWalk {

namespace saveFileNameRoad {

inline void clickAt(QWidget *widget, const QPoint &at)
{
    if (onRealDesktop())
        DesktopInput::click(widget->mapToGlobal(at));
    else
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    settleKeys();
}

} // namespace saveFileNameRoad

inline void walkAFileNameTypedPastTheFileList(ProgramWalk &walk)
{
    using namespace saveFileNameRoad;
    walk.setStep("Save As to a data file: a name typed, Tab through the file list, Enter");
    walk.clearActions();
    const QString typed = QStringLiteral("keepme");
    const QStringList others = {QStringLiteral("a1.SDF"), QStringLiteral("b2.SDF")};
    QString folder, boxInTheList, framed;
    bool chosenByTab = false, reachedTheList = false, closed = false;
    walk.on(QStringLiteral("frmSave"), [&](QWidget *w) {
        auto *tabs = w->findChild<QTabBar *>(QStringLiteral("tabCompany"));
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("txtFile"));
        auto *files = w->findChild<QListWidget *>(QStringLiteral("fleSave"));
        auto *panel = w->findChild<ZRDSave *>();
        if (!tabs || tabs->count() < 2 || !name || !files || !panel) {
            ADD_FAILURE() << walk.step() << ": the save window has no File page";
            walk.leaveWithEscape(w);
            return;
        }
        if (onRealDesktop())
            waitOnDesktop([w] { return keysGoTo(w) && QApplication::focusWidget() && QApplication::focusWidget()->window() == w; });
        // The folder of the user's data files, which holds others: the
        // File page shows it, as it does once the user has gone there.
        folder = walk.file(QStringLiteral("data files"));
        QDir().mkpath(folder);
        for (const QString &other : others) {
            QFile file(QDir(folder).filePath(other));
            if (file.open(QIODevice::WriteOnly))
                file.write("another company");
        }
        panel->setInitDir(folder);
        clickAt(tabs, tabs->tabRect(1).center());
        // Into the name box, the name proposed selected, the new one typed.
        clickAt(name, name->rect().center());
        if (onRealDesktop())
            DesktopInput::key(Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        typeAtTheFocus(typed);
        for (int i = 0; i < 12 && QApplication::focusWidget() != files; ++i)
            pressKey(Qt::Key_Tab);
        reachedTheList = QApplication::focusWidget() == files;
        boxInTheList = name->text();
        if (QListWidgetItem *item = files->currentItem()) {
            framed = item->text();
            chosenByTab = item->isSelected();
        }
        walk.screenshot(w, QStringLiteral("frmSave-tab-through-file-list"));
        pressKey(Qt::Key_Tab);
        if (auto *save = qobject_cast<QPushButton *>(QApplication::focusWidget()); !save || save->objectName() != QLatin1String("cmdOK"))
            ADD_FAILURE() << walk.step() << ": Tab from the file list goes to "
                          << TabWalk::stopName(QApplication::focusWidget()).toStdString() << ", not Save";
        pressKey(Qt::Key_Return);
        closed = QTest::qWaitFor([w] { return !w->isVisible(); }, 2000);
        if (!closed)
            walk.leaveWithEscape(w);
    });
    // What a data file cannot hold of the company is said and taken.
    QStringList asked;
    walk.answerMessage = [&asked](const QString &text) {
        asked << text;
        return text.endsWith(QStringLiteral("Save anyway?")) ? QMessageBox::Yes : QMessageBox::NoButton;
    };
    walk.pick("mnuFileSaveAs");
    ProgramWalk::settle();
    walk.clearActions();
    walk.answerMessage = {};
    for (const QString &question : std::as_const(asked))
        EXPECT_FALSE(question.startsWith(QStringLiteral("Overwrite file")))
            << walk.step() << ": asked \"" << question.toStdString() << "\"";
    ASSERT_FALSE(folder.isEmpty()) << walk.step() << ": the save window never came";
    EXPECT_TRUE(reachedTheList) << walk.step() << ": Tab never reaches the file list";
    EXPECT_EQ(boxInTheList.toStdString(), typed.toStdString())
        << walk.step() << ": Tab into the file list put another name in the box";
    EXPECT_FALSE(chosenByTab) << walk.step() << ": Tab chose " << framed.toStdString();
    EXPECT_TRUE(closed) << walk.step() << ": Enter on Save leaves the window open";
    const QString saved = QDir(folder).filePath(typed + QStringLiteral(".SDF"));
    EXPECT_TRUE(QFileInfo::exists(saved)) << walk.step() << ": nothing saved as " << saved.toStdString();
    EXPECT_EQ(walk.ctx().strCompanyFile.toStdString(), saved.toStdString()) << walk.step();
    for (const QString &other : others) {
        QFile file(QDir(folder).filePath(other));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == "another company")
            << walk.step() << ": " << other.toStdString() << " was written over";
        file.close();
        file.remove();
    }
}

} // namespace programWalk
