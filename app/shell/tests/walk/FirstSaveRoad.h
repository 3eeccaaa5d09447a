#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): a new
// review report and a new comparison named at their first save, and Save
// As of the open company, from the keyboard.
//
// File > Save on a new document opens the save window. The user types the
// name at once, without a click: the window opens with the focus in its
// name box, so the keys go there. Save stays grey while the description is
// empty, and the window says so in a line a user reads without pointing at
// anything; Tab takes the user to the description, and once it is typed
// the line has gone and Save stores the document under the name. The
// company's Save As, whose boxes come filled, opens with the focus in the
// same box, and the line says nothing. Offscreen the keys go to the widget
// with the focus; on a desktop they are the keyboard's.

#include "ProgramWalk.h"

#include "DesktopInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace programWalk {

namespace firstSaveRoad {

// Types as the keyboard does: into whatever holds the focus, nothing when
// nothing does.
// The line that says what Save waits for, as the user sees it: empty when
// it is not shown.
inline QString waitsLine(QWidget *window)
{
    auto *line = window->findChild<QLabel *>(QStringLiteral("lblSaveWaits"));
    return line && line->isVisible() ? line->text() : QString();
}

} // namespace firstSaveRoad

// The save window of a new document, typed from the keyboard: the name at
// once, Tab, the description, Save. The faults met are added to faults.
inline void nameInTheSaveWindow(ProgramWalk &walk, QWidget *w, const QString &name, const QString &description,
                                QStringList &faults)
{
    using namespace firstSaveRoad;
    auto *nameBox = w->findChild<QLineEdit *>(QStringLiteral("txtCompany"));
    auto *descriptionBox = w->findChild<QLineEdit *>(QStringLiteral("txtDescription"));
    auto *save = w->findChild<QPushButton *>(QStringLiteral("cmdOK"));
    if (!nameBox || !descriptionBox || !save) {
        faults << QStringLiteral("the window has no name box, description box or Save");
        walk.closeAnyway(w);
        return;
    }
    if (onRealDesktop())
        waitOnDesktop([w] { return keysGoTo(w) && QApplication::focusWidget() && QApplication::focusWidget()->window() == w; });
    settleKeys();
    QWidget *focus = QApplication::focusWidget();
    if (focus != nameBox)
        faults << QStringLiteral("it opens with the focus on %1, not in the name box")
                      .arg(focus ? ModalWatcher::windowName(focus) : QStringLiteral("nothing"));
    typeAtTheFocus(name);
    if (nameBox->text() != name)
        faults << QStringLiteral("the name typed at once shows \"%1\"").arg(nameBox->text());
    if (save->isEnabled())
        faults << QStringLiteral("Save is on without a description");
    const QString waiting = waitsLine(w);
    if (!waiting.contains(QStringLiteral("Description")))
        faults << QStringLiteral("nothing says that Save waits for the description (\"%1\")").arg(waiting);
    walk.screenshot(w, QStringLiteral("frmSave-waits"));
    pressKey(Qt::Key_Tab);
    if (QApplication::focusWidget() != descriptionBox)
        faults << QStringLiteral("Tab from the name goes to %1")
                      .arg(ModalWatcher::windowName(QApplication::focusWidget()));
    typeAtTheFocus(description);
    if (descriptionBox->text() != description)
        faults << QStringLiteral("the description shows \"%1\"").arg(descriptionBox->text());
    if (!save->isEnabled())
        faults << QStringLiteral("Save is grey with a name and a description");
    if (!waitsLine(w).isEmpty())
        faults << QStringLiteral("the window still says \"%1\"").arg(waitsLine(w));
    walk.screenshot(w, QStringLiteral("frmSave-ready"));
    if (save->isEnabled())
        QTest::mouseClick(save, Qt::LeftButton);
    else
        walk.closeAnyway(w);
}

inline void walkNewDocumentsNamedAtTheirFirstSave(ProgramWalk &walk)
{
    struct Document
    {
        const char *step;
        const char *create; // menu item; nullptr: the document already in front
        const char *name;
    } const documents[] = {
        {"the new review report saved from the keyboard", nullptr, "Spring review"},
        {"the new comparison saved from the keyboard", "mnuFileNewComparison", "Tool makers"},
    };
    const QStringList companies = {QStringLiteral("Acme Tools"), QStringLiteral("Birch Foods")};
    for (const Document &document : documents) {
        walk.setStep(document.step);
        walk.clearActions();
        walk.answerMessage = [](const QString &text) {
            return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
        };
        walk.on(QStringLiteral("frmOpen"), [&walk, companies](QWidget *w) { walk.chooseCompanies(w, companies); });
        if (document.create) {
            ASSERT_TRUE(walk.pick(document.create)) << walk.step();
        }
        const QString name = QString::fromLatin1(document.name);
        QStringList faults;
        walk.on(QStringLiteral("frmSave"), [&](QWidget *w) {
            nameInTheSaveWindow(walk, w, name, QStringLiteral("From the keyboard"), faults);
        });
        walk.clearSeen();
        walk.pick("mnuFileSave");
        EXPECT_EQ(walk.seen(), QStringList{QStringLiteral("frmSave")}) << walk.step();
        EXPECT_TRUE(faults.isEmpty()) << walk.step() << ": " << faults.join(QStringLiteral("; ")).toStdString();
        // Stored: the next save asks for no name.
        walk.clearSeen();
        walk.pick("mnuFileSave");
        EXPECT_TRUE(walk.seen().isEmpty()) << walk.step() << ": the second save opened "
                                           << walk.seen().join(u' ').toStdString();
    }

    walk.setStep("Save As of the open company from the keyboard");
    walk.clearActions();
    walk.answerMessage = {};
    QStringList faults;
    walk.on(QStringLiteral("frmSave"), [&](QWidget *w) {
        if (onRealDesktop())
            waitOnDesktop([w] { return keysGoTo(w) && QApplication::focusWidget() && QApplication::focusWidget()->window() == w; });
        settleKeys();
        QWidget *focus = QApplication::focusWidget();
        if (focus != w->findChild<QLineEdit *>(QStringLiteral("txtCompany")))
            faults << QStringLiteral("it opens with the focus on %1, not in the name box")
                          .arg(focus ? ModalWatcher::windowName(focus) : QStringLiteral("nothing"));
        if (!firstSaveRoad::waitsLine(w).isEmpty())
            faults << QStringLiteral("with both boxes filled it says \"%1\"").arg(firstSaveRoad::waitsLine(w));
        walk.leaveWithEscape(w);
    });
    walk.clearSeen();
    walk.pick("mnuViewKDFraph");
    walk.pick("mnuFileSaveAs");
    EXPECT_EQ(walk.seen(), QStringList{QStringLiteral("frmSave")}) << walk.step();
    EXPECT_TRUE(faults.isEmpty()) << walk.step() << ": " << faults.join(QStringLiteral("; ")).toStdString();
    walk.clearActions();
}

} // namespace programWalk
