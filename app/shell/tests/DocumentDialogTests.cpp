// The program's own prompts, driven as a user would: the company windows for
// opening, saving and deleting, and the notes window.

#include "DocumentTestSupport.h"
#include "NextModal.h"
#include "QtDocumentPrompts.h"
#include "TabWalk.h"
#include "ZRDCompare.h"
#include "ZRDOpen.h"
#include "ZRDSave.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QPushButton *button(QWidget *dialog, const QString &text)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Tab from where the window opens until the list has the focus; false when
// it never comes.
bool tabInto(QWidget *dialog, QAbstractItemView *list)
{
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog))
        return false;
    for (int i = 0; i < 30 && QApplication::focusWidget() != list; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Tab);
    return QApplication::focusWidget() == list;
}

// The row with the focus frame, and whether it is the one chosen.
struct FramedRow
{
    int row = -1;
    bool chosen = false;
};
FramedRow framedRow(const QAbstractItemView *list)
{
    const QModelIndex current = list->currentIndex();
    return {current.row(), current.isValid() && list->selectionModel()->isSelected(current)};
}

} // namespace

TEST(DocumentDialogs, OpenListsStoredCompaniesByName)
{
    DocumentFixture f;
    const qint32 beta = f.storeCompany(QStringLiteral("Beta"), QStringLiteral("BET"));
    f.storeCompany(QStringLiteral("Alpha"), QStringLiteral("ALP"));
    QtDocumentPrompts prompts(nullptr, f.loader);

    QStringList shown;
    onNextModal([&shown](QWidget *dialog) {
        auto *list = dialog->findChild<QTableView *>(QStringLiteral("lstSelection"));
        ASSERT_TRUE(list);
        const QAbstractItemModel *rows = list->model();
        for (int i = 0; i < rows->rowCount(); ++i)
            shown << rows->index(i, 0).data().toString() + QStringLiteral(" (") + rows->index(i, 1).data().toString()
                         + QLatin1Char(')');
        QPushButton *open = button(dialog, QStringLiteral("&Open"));
        ASSERT_TRUE(open);
        EXPECT_FALSE(open->isEnabled()) << "nothing chosen yet";
        list->selectRow(1);
        open->click();
    });
    QStringList ids;
    QStringList files;
    ASSERT_TRUE(prompts.companyDialog(CompanyDialogMode::Open, false, QString(), 0, nullptr, ids, files, false));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Alpha (ALP)"), QStringLiteral("Beta (BET)")}));
    EXPECT_EQ(ids, QStringList{QString::number(beta)});
    EXPECT_TRUE(files.isEmpty());

    onNextModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    EXPECT_FALSE(prompts.companyDialog(CompanyDialogMode::Open, false, QString(), 0, nullptr, ids, files, false));
    EXPECT_TRUE(ids.isEmpty());
}

// Tab into a list of the open and save windows: the row that shows the
// focus frame is the one chosen, so that Enter and the window's Open (by
// its access key too) open it, and Save acts on it.
TEST(DocumentDialogs, TabIntoAListChoosesTheRowWithTheFocus)
{
    DocumentFixture f;
    const qint32 alpha = f.storeCompany(QStringLiteral("Alpha"), QStringLiteral("ALP"));
    f.storeCompany(QStringLiteral("Beta"), QStringLiteral("BET"));
    QTemporaryDir files;
    const QString file = files.filePath(QStringLiteral("Acme.KDF"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QtDocumentPrompts prompts(nullptr, f.loader);

    const struct
    {
        const char *list;
        int page;           // of the open window; -1 the save window
        Qt::Key key;        // Enter or Alt+O opens it; 0 only looked at
        const char *chosen; // what the window hands back
    } cases[] = {
        {"lstSelection", 0, Qt::Key_Return, "company"},
        {"lstSelection", 0, Qt::Key_O, "company"},
        {"fleDataFiles", 1, Qt::Key_Return, "file"},
        {"lstKUD", 2, Qt::Key(0), ""},
        {"lstSelection", -1, Qt::Key(0), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " on page " + std::to_string(c.page));
        FramedRow framed;
        bool okEnabled = false, reached = false;
        onNextModal([&](QWidget *dialog) {
            if (auto *panel = dialog->findChild<ZRDOpen *>()) {
                if (c.page == 1)
                    panel->setInitDir(files.path());
                if (c.page == 2) {
                    QFile index(files.filePath(QStringLiteral("symbolindex.txt")));
                    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
                    index.write("ACM\tAcme Corp\tChemicals\tNYSE\r\nBEE\tBee Inc\tFood\tNASDAQ\r\n");
                    index.close();
                    panel->setKUDSavePath(files.path() + QLatin1Char('/'));
                    panel->PopulateKUDCompanyList(QStringLiteral("symbolindex.txt"), 1);
                }
                panel->setCurrentTab(c.page);
            }
            auto *list = dialog->findChild<QAbstractItemView *>(QString::fromLatin1(c.list));
            ASSERT_TRUE(list);
            reached = tabInto(dialog, list);
            framed = framedRow(list);
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"));
            okEnabled = ok && ok->isEnabled();
            if (reached && c.key == Qt::Key_Return)
                QTest::keyClick(list, Qt::Key_Return);
            else if (reached && c.key == Qt::Key_O)
                QTest::keyClick(list, Qt::Key_O, Qt::AltModifier);
            // An access key clicks its button as the eye can follow it.
            if (c.key)
                (void)QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 1000);
            if (dialog->isVisible())
                static_cast<QDialog *>(dialog)->reject();
        });
        QStringList ids, chosenFiles;
        auto company = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
        const bool opened =
            c.page < 0 ? prompts.companyDialog(CompanyDialogMode::Save, false, QString(), 0, company.get(), ids,
                                               chosenFiles, false)
                       : prompts.companyDialog(CompanyDialogMode::Open, false, QString(), 0, nullptr, ids,
                                               chosenFiles, false);
        ASSERT_TRUE(reached) << "Tab never reaches the list";
        EXPECT_EQ(framed.row, 0);
        EXPECT_TRUE(framed.chosen) << "the row with the focus frame is not chosen";
        if (c.page >= 0) {
            EXPECT_TRUE(okEnabled) << "Open stays off";
        }
        if (QString::fromLatin1(c.chosen) == QLatin1String("company")) {
            EXPECT_TRUE(opened);
            EXPECT_EQ(ids, QStringList{QString::number(alpha)});
        } else if (QString::fromLatin1(c.chosen) == QLatin1String("file")) {
            EXPECT_TRUE(opened);
            EXPECT_EQ(chosenFiles, QStringList{file});
        }
    }
}

// The save window's file page, a name typed and files in the folder: Tab
// passes through the file list without choosing a file, so Enter (on the
// list or on Save) saves under the name typed; an arrow or a click chooses
// a file and puts its name in the box. Saving over a file that exists is
// asked with No the default: No (a hurried Enter) goes back to the window
// with the name in the box and the focus there, and Yes saves over it.
TEST(DocumentDialogs, TheSaveFileListTakesNoNameByTab)
{
    DocumentFixture f;
    QTemporaryDir folder;
    for (const char *name : {"a1.SDF", "b2.SDF"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QtDocumentPrompts prompts(nullptr, f.loader);

    enum class Act { TabOnToSave, EnterOnTheList, DownAndEnter, ClickTheFirstAndEnter };
    const struct
    {
        const char *name;
        Act act;
        const char *boxAfterList; // the name box once the list was left
        const char *asked;        // the file the overwrite question names; "" none
        QMessageBox::StandardButton answer;
        const char *saved; // the file handed back; "" none (cancelled)
    } cases[] = {
        {"Tab through the list, Enter on Save", Act::TabOnToSave, "keepme", "", QMessageBox::NoButton, "keepme.SDF"},
        {"Tab into the list, Enter there", Act::EnterOnTheList, "keepme", "", QMessageBox::NoButton, "keepme.SDF"},
        {"an arrow chooses, Enter at the question says No", Act::DownAndEnter, "b2.SDF", "b2.SDF",
         QMessageBox::NoButton, ""},
        {"a click chooses, Yes saves over it", Act::ClickTheFirstAndEnter, "a1.SDF", "a1.SDF", QMessageBox::Yes,
         "a1.SDF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool reached = false;
        FramedRow framed;
        QString boxAfterList, asked, boxAfterQuestion;
        QMessageBox::StandardButton defaultAnswer = QMessageBox::NoButton;
        bool backInTheBox = false, stillOpen = false;
        onNextModal([&](QWidget *dialog) {
            auto *panel = dialog->findChild<ZRDSave *>();
            ASSERT_TRUE(panel);
            panel->setInitDir(folder.path());
            panel->setCurrentTab(ZRDSave::idTabCompanyDataFileList);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("txtFile"));
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("fleSave"));
            ASSERT_TRUE(name && list);
            ASSERT_EQ(list->count(), 2);
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            name->setFocus(Qt::MouseFocusReason);
            name->clear();
            QTest::keyClicks(name, QStringLiteral("keepme"));
            reached = tabInto(dialog, list);
            framed = framedRow(list);
            switch (c.act) {
            case Act::TabOnToSave:
                QTest::keyClick(list, Qt::Key_Tab);
                break;
            case Act::EnterOnTheList:
                break;
            case Act::DownAndEnter:
                QTest::keyClick(list, Qt::Key_Down);
                break;
            case Act::ClickTheFirstAndEnter:
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(0)).center());
                break;
            }
            boxAfterList = name->text();
            // A question over the save window, answered once it is up.
            onNextModalOver(dialog, [&](QWidget *window) {
                auto *box = qobject_cast<QMessageBox *>(window);
                ASSERT_TRUE(box);
                asked = box->text();
                defaultAnswer = box->standardButton(box->defaultButton());
                if (c.answer == QMessageBox::NoButton)
                    QTest::keyClick(box, Qt::Key_Return); // in a hurry
                else
                    box->button(c.answer)->click();
            });
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : dialog, Qt::Key_Return);
            stillOpen = dialog->isVisible();
            // The box that has the focus once the window is active again.
            backInTheBox = stillOpen && dialog->focusWidget() == name;
            boxAfterQuestion = name->text();
            if (dialog->isVisible())
                static_cast<QDialog *>(dialog)->reject();
        });
        QStringList ids, files;
        auto company = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
        const bool saved =
            prompts.companyDialog(CompanyDialogMode::Save, false, QString(), 0, company.get(), ids, files, false);
        ASSERT_TRUE(reached) << "Tab never reaches the file list";
        if (c.act != Act::ClickTheFirstAndEnter) {
            EXPECT_EQ(framed.row, 0);
            EXPECT_FALSE(framed.chosen) << "Tab chose the file with the focus frame";
        }
        EXPECT_EQ(boxAfterList.toStdString(), c.boxAfterList);
        const QString question = *c.asked ? QStringLiteral("Overwrite file ")
                                                + folder.filePath(QString::fromLatin1(c.asked)) + QStringLiteral(" ?")
                                          : QString();
        EXPECT_EQ(asked.toStdString(), question.toStdString());
        if (*c.asked) {
            EXPECT_EQ(defaultAnswer, QMessageBox::No) << "Enter would write over the file";
        }
        if (*c.saved) {
            EXPECT_TRUE(saved);
            EXPECT_EQ(files, QStringList{folder.filePath(QString::fromLatin1(c.saved))});
        } else {
            EXPECT_TRUE(stillOpen) << "No closed the save window";
            EXPECT_TRUE(backInTheBox) << "the focus is not back in the name box";
            EXPECT_EQ(boxAfterQuestion.toStdString(), c.boxAfterList);
            EXPECT_FALSE(saved);
        }
    }
}

// The save window's file page lists the files of its type letter case
// ignored, so a name that differs from a listed file only in letter case
// (the ending the window adds, or the name as typed) names that file: the
// question comes as for any file that exists, and Yes hands back the listed
// file, never a second one beside it. A name that matches none keeps the
// ending the type gives.
TEST(DocumentDialogs, ANameThatDiffersFromAListedFileOnlyInLetterCaseNamesIt)
{
    DocumentFixture f;
    QTemporaryDir folder;
    for (const char *name : {"rich.sdf", "Pair.SDF", "pair.sdf"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QtDocumentPrompts prompts(nullptr, f.loader);
    const struct
    {
        const char *typed;
        const char *named; // the file asked about and handed back
        bool asked;
    } cases[] = {
        {"rich", "rich.sdf", true},
        {"RICH.SDF", "rich.sdf", true},
        {"Rich.sdf", "rich.sdf", true},
        // Of two such files, the one of the name as typed; a file of
        // exactly the name built is the one named.
        {"pair", "pair.sdf", true},
        {"Pair", "Pair.SDF", true},
        {"richer", "richer.SDF", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList listed;
        QString asked;
        onNextModal([&](QWidget *dialog) {
            auto *panel = dialog->findChild<ZRDSave *>();
            ASSERT_TRUE(panel);
            panel->setInitDir(folder.path());
            panel->setCurrentTab(ZRDSave::idTabCompanyDataFileList);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("txtFile"));
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("fleSave"));
            ASSERT_TRUE(name && list);
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            name->setFocus(Qt::MouseFocusReason);
            name->clear();
            QTest::keyClicks(name, QString::fromLatin1(c.typed));
            onNextModalOver(dialog, [&](QWidget *window) {
                auto *box = qobject_cast<QMessageBox *>(window);
                ASSERT_TRUE(box);
                asked = box->text();
                box->button(QMessageBox::Yes)->click();
            });
            QTest::keyClick(name, Qt::Key_Return);
            if (dialog->isVisible())
                static_cast<QDialog *>(dialog)->reject();
        });
        QStringList ids, files;
        auto company = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
        const bool saved =
            prompts.companyDialog(CompanyDialogMode::Save, false, QString(), 0, company.get(), ids, files, false);
        EXPECT_TRUE(listed.contains(QStringLiteral("rich.sdf"))) << listed.join(QLatin1Char(' ')).toStdString();
        const QString named = folder.filePath(QString::fromLatin1(c.named));
        EXPECT_EQ(asked.toStdString(),
                  c.asked ? (QStringLiteral("Overwrite file ") + named + QStringLiteral(" ?")).toStdString() : "");
        EXPECT_TRUE(saved);
        EXPECT_EQ(files.join(QLatin1Char('|')).toStdString(), named.toStdString());
    }
}

// A company from a data file saved under the name and symbol of a stored
// company, through the real save window: No keeps the window and the name,
// Yes stores the company in that record, so that one company of that name
// remains, with the new figures and nothing of the former ones, and the
// comparison that holds it still does.
TEST(DocumentDialogs, SaveAsUnderAStoredCompanysNameReplacesIt)
{
    DocumentFixture f;
    auto former = DocumentFixture::company(QStringLiteral("Acme Tools"), QStringLiteral("ACME"));
    former->strNotes = QStringLiteral("the former study");
    former->vntMPrice[0] = 11;
    f.loader->Access_AddExchange(former->strExchange);
    ASSERT_TRUE(f.loader->Access_Update(*former));
    const qint32 id = former->lngCompanyID;
    ZRDCompare pair;
    pair.strName = QStringLiteral("pair");
    pair.vntCompanyID = {id};
    ASSERT_TRUE(f.loader->Access_UpdateComparison(pair));

    // The same company studied anew in a copy of its own (not read from a
    // data file, which would keep what its format cannot hold): it takes
    // the stored company's place whole.
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme Tools"), QStringLiteral("ACME"));
    f.ctx->objCurrentCompany->vntMPrice[0] = 22;
    f.ctx->blnCompanyDirty = true;
    QtDocumentPrompts real(nullptr, f.loader);
    f.prompts.dialog = [&real](CompanyDialogMode mode, ZRDCompany *company, QStringList &ids, QStringList &files) {
        return real.companyDialog(mode, false, QString(), 0, company, ids, files, false);
    };
    QStringList asked;
    QString nameAfterNo;
    bool openAfterNo = false;
    onNextModal([&](QWidget *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("txtCompany"));
        ASSERT_TRUE(name);
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            onNextModalOver(dialog, [&asked, answer](QWidget *window) {
                auto *box = qobject_cast<QMessageBox *>(window);
                ASSERT_TRUE(box);
                asked << box->text();
                box->button(answer)->click();
            });
            // Enter in the name box, where the window has its focus.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            if (answer == QMessageBox::No) {
                openAfterNo = dialog->isVisible() && dialog->focusWidget() == name;
                nameAfterNo = name->text();
            }
        }
        if (dialog->isVisible())
            static_cast<QDialog *>(dialog)->reject();
    });
    ASSERT_TRUE(f.doc->SaveCompany(true));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(openAfterNo) << "No closed the save window, or left its name box";
    EXPECT_EQ(nameAfterNo, QStringLiteral("Acme Tools"));
    EXPECT_EQ(f.ctx->objCurrentCompany->lngCompanyID, id);
    EXPECT_FALSE(f.ctx->blnCompanyDirty);

    ZRDListQuery query;
    query.table = ZRDListTable::Company;
    EXPECT_EQ(f.loader->Access_CountRows(query), 1) << "a second Acme Tools was stored";
    ZRDCompany stored;
    ASSERT_TRUE(f.loader->Access_Get(id, QString(), QString(), stored));
    EXPECT_EQ(stored.vntMPrice[0], 22);
    EXPECT_EQ(stored.strNotes, QString()) << "the former study's notes stayed";
    ZRDCompare pairBack;
    pairBack.lngComparisonID = pair.lngComparisonID;
    ASSERT_TRUE(f.loader->Access_GetComparison(pairBack));
    EXPECT_EQ(pairBack.vntCompanyID.value(0), id);

    // The next Save goes to the same record, and asks nothing.
    f.ctx->blnCompanyDirty = true;
    f.prompts.dialogModes.clear();
    ASSERT_TRUE(f.doc->SaveCompany(false));
    EXPECT_TRUE(f.prompts.dialogModes.isEmpty());
    EXPECT_EQ(f.loader->Access_CountRows(query), 1);
}

TEST(DocumentDialogs, SaveToTheDatabaseMayRenameTheCompany)
{
    DocumentFixture f;
    QtDocumentPrompts prompts(nullptr, f.loader);
    auto company = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));

    onNextModal([](QWidget *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("txtCompany"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), QStringLiteral("Acme"));
        name->setText(QStringLiteral("  Acme Holdings "));
        QPushButton *toDatabase = button(dialog, QStringLiteral("&Save"));
        ASSERT_TRUE(toDatabase);
        toDatabase->click();
    });
    QStringList ids;
    QStringList files;
    ASSERT_TRUE(prompts.companyDialog(CompanyDialogMode::Save, false, QString(), 0, company.get(), ids, files, false));
    EXPECT_EQ(files, QStringList{QString()}) << "an empty path: the database";
    EXPECT_EQ(company->strName, QStringLiteral("Acme Holdings"));
}

TEST(DocumentDialogs, DeleteAsksBeforeItReturns)
{
    DocumentFixture f;
    const qint32 a = f.storeCompany(QStringLiteral("Alpha"), QStringLiteral("ALP"));
    const qint32 b = f.storeCompany(QStringLiteral("Beta"), QStringLiteral("BET"));
    QtDocumentPrompts prompts(nullptr, f.loader);

    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString question;
        bool stayedOpen = false;
        onNextModal([&question, &stayedOpen, answer](QWidget *dialog) {
            auto *list = dialog->findChild<QTableView *>(QStringLiteral("lstSelection"));
            ASSERT_TRUE(list);
            list->selectAll();
            onNextModal(
                [&question, answer](QWidget *box) {
                    auto *messageBox = qobject_cast<QMessageBox *>(box);
                    ASSERT_TRUE(messageBox);
                    question = messageBox->text();
                    messageBox->button(answer)->click();
                },
                dialog);
            button(dialog, QStringLiteral("&Delete"))->click();
            // No keeps the dialog open with the choice intact; the user
            // then cancels it.
            if (answer == QMessageBox::No) {
                stayedOpen = dialog->isVisible();
                button(dialog, QStringLiteral("Cancel"))->click();
            }
        });
        QStringList ids;
        QStringList files;
        const bool confirmed =
            prompts.companyDialog(CompanyDialogMode::Delete, true, QString(), 0, nullptr, ids, files, false);
        EXPECT_EQ(question, QStringLiteral("Delete companies. Are you sure?"));
        if (answer == QMessageBox::No) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_FALSE(confirmed);
            EXPECT_TRUE(ids.isEmpty());
        } else {
            EXPECT_TRUE(confirmed);
            EXPECT_EQ(ids, (QStringList{QString::number(a), QString::number(b)}));
        }
    }
}

TEST(DocumentDialogs, NotesWindowReportsARealChange)
{
    guiTestApp();
    QTemporaryDir dir;
    ZRDRegistry settings(dir.filePath(QStringLiteral("Tessel.ini")));
    QtDocumentPrompts prompts(nullptr, nullptr);
    prompts.setSettings([&settings]() { return &settings; });
    struct Case {
        QString typed;
        bool ok;
        bool changed;
        QString after;
    };
    const Case cases[] = {
        {QStringLiteral("old"), true, false, QStringLiteral("old")},
        {QStringLiteral("Old"), true, true, QStringLiteral("Old")},
        {QStringLiteral("new"), false, false, QStringLiteral("old")},
    };
    for (const Case &c : cases) {
        onNextModal([c](QWidget *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Acme (ACM)"));
            auto *edit = dialog->findChild<QPlainTextEdit *>();
            ASSERT_TRUE(edit);
            edit->setPlainText(c.typed);
            dialog->resize(400, 300);
            dialog->findChild<QPushButton *>(QString::fromLatin1(c.ok ? "cmdOK" : "cmdCancel"))->click();
        });
        QString notes = QStringLiteral("old");
        bool changed = !c.changed;
        EXPECT_EQ(prompts.editNotes(QStringLiteral("Acme (ACM)"), notes, changed), c.ok);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(notes, c.after);
    }
    // The window keeps its place for the next time.
    float left = 0, top = 0, width = 0, height = 0;
    QString columns;
    QString folder;
    settings.GetOpenSavePos(34, left, top, width, height, columns, folder);
    ASSERT_GT(height, 0);
    EXPECT_NEAR(width / height, 400.0 / 300.0, 0.01);
}
