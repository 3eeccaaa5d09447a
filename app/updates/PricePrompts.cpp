/*
 * Puts each question to the user through a window or helper call that lasts for that one call, and
 * hands back a plain value; the object itself keeps nothing between calls.
 */
#include "PricePrompts.h"

#include "frmCalendar.h"
#include "frmPriceConfig.h"
#include "mdlKDFMiscShell.h"
#include "ProgramContext.h"

#include <QApplication>
#include <QFileDialog>

qint32 PricePrompts::message(QWidget *owner, const QString &text, qint32 type)
{
    return mdlKDFMisc::ShowMessageBox(owner, text, type, ProgramContext::programTitle());
}

QString PricePrompts::choosePriceFile(QWidget *owner, const QString &folder, const QString &title,
                                      const QString &filters)
{
    // The stored filter text pairs descriptions and patterns with "|";
    // the dialog wants one "Description (*.x)" entry per line.
    const QStringList parts = filters.split(QLatin1Char('|'));
    QStringList entries;
    // Only the descriptions are kept, so each must carry its own pattern: "CSV (*.csv)|*.csv|All
    // (*.*)|*.*" gives "CSV (*.csv)" and "All (*.*)". A last part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i];
    QFileDialog dialog(owner, title, folder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(entries);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // The empty check also guards constFirst below, which needs at least one element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void PricePrompts::setupFieldOrder(QWidget *owner, Localizer &localizer, ZRDRegistry &settings)
{
    frmPriceConfig window(localizer, settings, owner);
    window.Me_Load();
}

bool PricePrompts::pickDate(QWidget *owner, QDateTime &date)
{
    frmCalendar picker(owner);
    picker.setSelectedDate(date);
    picker.exec();
    // An empty Tag counts as no choice, and date then keeps the caller's value.
    if (picker.Tag().isEmpty())
        return false;
    date = picker.SelectedDate();
    return true;
}

void PricePrompts::openDocument(QWidget *owner, const QString &path)
{
    mdlKDFMisc::OpenDocument(owner, path);
}

void PricePrompts::beep()
{
    QApplication::beep();
}
