// Tessel_Update: brings the program's company database to the current
// schema, with a backup first when the user wants one.

#include "DatabaseUpdateRun.h"
#include "DialogLook.h"
#include "ZRDRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Builds the window, hands DatabaseUpdateRun callbacks that ask and report through it, and starts
// the run from inside the dialog's event loop. The exit code is 0 whatever the outcome, so a
// caller cannot tell a cancelled or failed update from a finished one.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The main program's settings and data folder.
    QCoreApplication::setOrganizationName(QStringLiteral("ZRD"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessel"));
    ZRDRegistry settings;

    QDialog form;
    form.setWindowTitle(DatabaseUpdateRun::windowTitle());
    mdlDialogLook::SetDialogFrame(&form, mdlDialogLook::DialogFrame::Fixed);
    auto *title = new QLabel(QStringLiteral("TARN Tessel Update"), &form);
    QFont big = title->font();
    big.setPointSize(18);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    auto *statusLine = new QLabel(QStringLiteral("Label2"), &form);
    statusLine->setAlignment(Qt::AlignCenter);
    statusLine->setMinimumSize(320, 50);
    statusLine->setWordWrap(true);
    auto *ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->hide();
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    auto *layout = new QVBoxLayout(&form);
    layout->addWidget(title);
    layout->addWidget(statusLine);
    layout->addWidget(ok, 0, Qt::AlignCenter);

    DatabaseUpdateRun::Prompts prompts;
    // The run's texts break lines with CR, which becomes LF here; a "\n\r" therefore gives an
    // empty line. Any answer but Yes counts as no.
    prompts.askYesNo = [&form](const QString &text) {
        return QMessageBox::question(&form, DatabaseUpdateRun::windowTitle(), QString(text).replace('\r', '\n'),
                                     QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    };
    prompts.askYesNoDefaultNo = [&form](const QString &text) {
        return QMessageBox::question(&form, DatabaseUpdateRun::windowTitle(), QString(text).replace('\r', '\n'),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    };
    prompts.message = [&form](const QString &text) {
        QMessageBox::information(&form, DatabaseUpdateRun::windowTitle(), QString(text).replace('\r', '\n'));
    };
    // The window's size is fixed once it shows; a status that needs more
    // lines (a cause that names a file) or the OK button grows it, so that
    // nothing is cut.
    const auto fitHeight = [&form] {
        QLayout *layout = form.layout();
        // Lays out again first, so that the new text or the OK button just shown counts in the
        // size.
        layout->activate();
        const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(form.width())
                                                       : layout->totalSizeHint().height();
        // The window only grows: if 180 is needed at height 150 it becomes 180, and a later text
        // needing 120 leaves it there.
        if (needed > form.height())
            form.setFixedHeight(needed);
    };
    prompts.status = [statusLine, &fitHeight](const QString &text) {
        statusLine->setText(QString(text).replace('\r', '\n'));
        fitHeight();
        // The run holds the event loop between its questions, so a status is painted at once; an
        // ordinary update would wait.
        statusLine->repaint();
    };
    // The prompts are copied here, so each must be set before this line.
    DatabaseUpdateRun run(settings.DatabaseFile(), settings.dataFolder(), prompts);

    // Fires only once exec() below runs the event loop, after the form is shown.
    QTimer::singleShot(0, &form, [&] {
        if (DatabaseUpdateRun::showsOkButton(run.run())) {
            ok->show();
            // A hidden button takes no room in the layout, so the height is fitted again after it
            // is shown.
            fitHeight();
            ok->setFocus();
        }
    });
    form.show();
    form.exec();
    return 0;
}
