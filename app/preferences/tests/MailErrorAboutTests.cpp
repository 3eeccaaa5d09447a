// The mail class through the shared start of the mail program, the error
// prompt's text and buttons, and the about window's links and system facts.

#include "DocumentPrompts.h"
#include "NextModal.h"
#include "PreferencesCommands.h"
#include "PreferencesTestSupport.h"
#include "QtPrinters.h"
#include "ZRDEmail.h"
#include "frmAbout.h"
#include "mdlError.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Drives the mail class, the error prompt, the about window and the web site commands without
// starting a program or a browser. Outgoing actions end in recorders: a prompts stub stores each
// command line and returns a preset answer, and lambdas collect the addresses and texts passed to
// them. Modal boxes are answered by a handler that has to be registered before the call that opens
// the box. The recorded lists are then compared in order, so the sequence of calls within a test
// matters.
class StartRecorder : public DocumentPrompts
{
public:
    // Set this before sending; every start returns it, whatever the program or arguments.
    StartResult answer = StartResult::Started;
    QVector<QStringList> started;

    int messageBox(const QString &, int, const QString &) override { return Cancel; }
    bool companyDialog(CompanyDialogMode, bool, const QString &, int, ZRDCompany *, QStringList &, QStringList &,
                       bool) override
    {
        return false;
    }
    bool editNotes(const QString &, QString &, bool &changed) override
    {
        changed = false;
        return false;
    }
    bool selectPrinter(QPrinter &, int &) override { return false; }
    StartResult startProgram(const QString &program, const QStringList &arguments) override
    {
        // The program name goes first, so a test can compare the whole command line as one list.
        // Recording happens before the answer is returned, so a start answered with Missing or
        // Failed is still counted.
        started << (QStringList{program} + arguments);
        return answer;
    }
};

} // namespace

TEST(Mail, StatusOfEachOutcome)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("ACM.SDF");
    {
        // The inner block closes the file before it is attached. It stays empty, so an attachment
        // of zero bytes has to be accepted.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The link points at the valid file above, so its refusal below must come from being a link
    // and not from a bad target.
    QFile::link(file, dir.filePath("link.SDF"));
    struct Case
    {
        const char *what;
        QString attachment;
        DocumentPrompts::StartResult start;
        int status;
        int result;
        const char *text;
        // Whether a start was attempted, not whether it worked: "no mail program" expects true
        // together with status 5.
        bool started;
    };
    // A bad attachment must be caught before any start. For "none.SDF" the stub would answer
    // Started, yet the expected outcome is status 5, result 11 and an empty record.
    const Case cases[] = {
        {"handed over", file, DocumentPrompts::StartResult::Started, 4, 0, "Successful", true},
        {"no mail program", file, DocumentPrompts::StartResult::Missing, 5, 3, "Error result of logging on", true},
        {"start failed", file, DocumentPrompts::StartResult::Failed, 5, 2, "Error Result of Send Mail", true},
        {"no such file", dir.filePath("none.SDF"), DocumentPrompts::StartResult::Started, 5, 11,
         "Error Result of Send Mail", false},
        {"a folder", dir.path(), DocumentPrompts::StartResult::Started, 5, 11, "Error Result of Send Mail", false},
        {"a link", dir.filePath("link.SDF"), DocumentPrompts::StartResult::Started, 5, 11,
         "Error Result of Send Mail", false},
    };
    for (const Case &c : cases) {
        // A new recorder and mail object for each case keep the start count at 0 or 1 and let the
        // initial status of 0 be checked every time.
        StartRecorder prompts;
        prompts.answer = c.start;
        ZRDEmail mail(prompts);
        EXPECT_EQ(mail.status(), 0);
        mail.setSubject(QStringLiteral("Company datafile"));
        mail.setBodyText(QStringLiteral("Here it is; see & read."));
        mail.setAttachment(c.attachment);
        mail.SendEmail();
        EXPECT_EQ(mail.status(), c.status) << c.what;
        EXPECT_EQ(mail.result(), c.result) << c.what;
        EXPECT_EQ(mail.StatusText(), QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(prompts.started.size(), c.started ? 1 : 0) << c.what;
        if (c.started) {
            // Subject, body and path are separate list entries, so the semicolon and ampersand in
            // the body must arrive unchanged, with no quoting added.
            EXPECT_EQ(prompts.started[0],
                      QStringList({"xdg-email", "--subject", "Company datafile", "--body", "Here it is; see & read.",
                                   "--attach", file}))
                << c.what;
        }
    }
    // Nothing to attach and no text: only the subject goes.
    StartRecorder prompts;
    ZRDEmail mail(prompts);
    mail.setSubject(QStringLiteral("s"));
    mail.SendEmail();
    // value(0) gives an empty list if nothing was started, so that failure shows as a mismatch
    // instead of an index out of range.
    EXPECT_EQ(prompts.started.value(0), QStringList({"xdg-email", "--subject", "s"}));
    EXPECT_EQ(mail.status(), 4);
}

TEST(ErrorPrompt, TextAndButtons)
{
    guiTestApp();
    struct Case
    {
        qint32 number;
        const char *further;
        const char *expected;
    };
    // The message is the text passed in, whatever the number; 0 and negative numbers are printed
    // as they are. Further text adds a blank line, the text and a closing line break, while empty
    // further text adds nothing.
    const Case cases[] = {
        {53, "", "An error has occurred. \r\n\r\n  Module:        mdlWeb\r\n  Error number:  53\r\n"
                 "  Error message: File not found\r\n"},
        {0, "Try again later.", "An error has occurred. \r\n\r\n  Module:        mdlWeb\r\n  Error number:  0\r\n"
                                "  Error message: File not found\r\n\r\nTry again later.\r\n"},
        {-2147, "", "An error has occurred. \r\n\r\n  Module:        mdlWeb\r\n  Error number:  -2147\r\n"
                    "  Error message: File not found\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlError::ErrorPromptText("mdlWeb", c.number, "File not found", QString::fromLatin1(c.further)),
                  QString::fromLatin1(c.expected));

    // The prompt returns its own codes 3, 4 and 5, not the QMessageBox button values.
    for (const auto &[button, code] : {std::pair{QMessageBox::Abort, 3}, std::pair{QMessageBox::Retry, 4},
                                       std::pair{QMessageBox::Ignore, 5}}) {
        // Registered first because ShowErrorPrompt returns only once the box has been answered.
        onNextModal([button](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            // Abort stays the default in all three rounds, whichever button is clicked afterwards.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Abort));
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            box->button(button)->click();
        });
        EXPECT_EQ(mdlError::ShowErrorPrompt(nullptr, "m", 1, "x"), code);
    }
}

TEST(About, LinksOpenThePublishersPagesAndShowWhichIsPointedAt)
{
    PreferencesSandbox box;
    QStringList opened, shown;
    frmAbout about(box.settings(), [&](const QString &a) { opened << a; },
                   [&](const QString &, const QString &t) { shown << t; });
    EXPECT_TRUE(about.versionLabel()->text().startsWith("Version 2.3.2"));
    EXPECT_TRUE(about.windowTitle().startsWith("About "));
    auto send = [](QWidget *to, QEvent::Type type) {
        // A release reports no button still held, as Qt does for a real one. sendEvent delivers at
        // once and does not take ownership, so the event can live on the stack and the result can
        // be checked on the next line.
        QMouseEvent e(type, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    };
    send(about.supportLink(), QEvent::MouseMove);
    EXPECT_TRUE(about.supportLink()->font().bold());
    EXPECT_FALSE(about.webLink()->font().bold());
    // Moving straight from one link to the other must also clear the first, so the two are not
    // bold together.
    send(about.webLink(), QEvent::MouseMove);
    EXPECT_TRUE(about.webLink()->font().bold());
    EXPECT_FALSE(about.supportLink()->font().bold());
    // A move over the window itself, outside both links, removes the highlight.
    send(&about, QEvent::MouseMove);
    EXPECT_FALSE(about.webLink()->font().bold());
    // The release opens the address. The web link is released first, which fixes the order
    // expected in the list.
    send(about.webLink(), QEvent::MouseButtonRelease);
    send(about.supportLink(), QEvent::MouseButtonRelease);
    EXPECT_EQ(opened, QStringList({box.settings().DovecrestURL(), box.settings().DovecrestSupportURL()}));
    about.sysInfoButton()->click();
    // Stops the test here if no text was shown, since the next line reads the first entry.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("Operating system") || shown[0] == "System Information Is Unavailable At This Time");
}

TEST(About, WebSiteCommandsOpenTheSettingsAddressesOnlyAsWebPages)
{
    PreferencesSandbox box;
    PreferencesCommands::plug(*box.ctx, box.host);
    PreferencesCommands *group = PreferencesCommands::of(box.host);
    ASSERT_NE(group, nullptr);
    QStringList opened;
    // Replaces the opener before any key is used, so addresses land in the list.
    group->setOpener([&](QWidget *, const QString &a) { opened << a; });
    box.settings().store().WriteRegistryValue("URL", "TARNURL", "www.members.example/start");
    box.host.barKeys.value("tarn")();
    box.host.barKeys.value("dovecrest")();
    EXPECT_EQ(opened, QStringList({"http://www.members.example/start", "http://www.dovecrest.example"}));
    // The menu items and services the group plugs in.
    for (const char *item : {"mnuOptionsPreferences", "mnuHelpContents", "mnuHelpSearch", "mnuHelpGloassary",
                             "mnuHelpTutorial", "mnuHelpSupportWebSite", "mnuAboutMarlow", "mnuViewWebSites"})
        EXPECT_TRUE(box.host.hasCommand(QString::fromLatin1(item))) << item;
    // These two checks only ask whether the services are set; neither is called.
    EXPECT_TRUE(box.host.services().showHelp);
    EXPECT_TRUE(box.host.services().showTutorial);
    // A stored file: address is refused with a warning, nothing opened.
    box.settings().store().WriteRegistryValue("URL", "TARNURL", "file:///etc/passwd");
    // The warning is modal, so its handler must be waiting before the key is used. The text has to
    // quote the refused address.
    onNextModal([](QWidget *w) {
        auto *message = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->text().contains("file:///etc/passwd"));
        message->accept();
    });
    box.host.barKeys.value("tarn")();
    // Still the two addresses from the earlier keys; the refused one added nothing.
    EXPECT_EQ(opened.size(), 2);
}
