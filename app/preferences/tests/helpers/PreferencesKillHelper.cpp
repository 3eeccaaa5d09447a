// A child for the kill test of Preferences Apply: opens the preferences
// dialog over a settings file, changes every setting it shows (all but the
// user level, the password and the file types) and applies, until its
// parent kills it.
//
//   PreferencesKillHelper <settings file> <program folder>
//
// Writes "ready" once it is set to apply and "done" after it. Exit code 2
// for a failure the parent should see.

#include "ZRDRegistry.h"
#include "frmOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstring>

#include <unistd.h>

namespace {

bool say(const char *line)
{
    return ::write(STDOUT_FILENO, line, std::strlen(line)) > 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    ZRDRegistryLocation where;
    where.settingsFile = QString::fromLocal8Bit(argv[1]);
    where.programFolder = folder;
    where.dataFolder = folder;
    where.programFile = folder + QStringLiteral("/Tessel");
    ZRDRegistry settings(where);
    settings.secrets().setKeyringEnabled(false);
    settings.setCommandRunner([](const QString &, const QStringList &) { return true; });

    frmOptions::Host host;
    // Every colour box takes another colour.
    host.chooseColor = [](qint32 seed) { return seed ^ 0x00A5A5A5; };
    frmOptions dialog(std::move(host));
    dialog.Initialize(settings);
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
        if (box->isEnabled())
            box->setChecked(!box->isChecked());
    }
    for (QComboBox *list : dialog.findChildren<QComboBox *>()) {
        if (list != dialog.cmbUserMode() && list->count() > 1)
            list->setCurrentIndex((list->currentIndex() + 1) % list->count());
    }
    dialog.txtInitials()->setText(QStringLiteral("NEW"));
    dialog.txtEmail()->setText(QStringLiteral("new@example.org"));
    for (const qint32 kind : frmOptions::displayKinds()) {
        dialog.backColorBox(kind)->click();
        dialog.foreColorBox(kind)->click();
    }
    if (!dialog.applyButton()->isEnabled() || !say("ready\n"))
        return 2;
    dialog.ApplyOptions();
    return say("done\n") ? 0 : 2;
}
