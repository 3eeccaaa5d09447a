/*
 * Supplies the default message and menu hooks and the two helpers through which derived controls
 * use messages and the focused field. The constructor fills the hooks, and a host or test may
 * replace them afterwards. openUrl is left unset here.
 */
#include "DataEntryControl.h"

#include "DataEntryWidgets.h"

#include <QMenu>
#include <QPointer>

DataEntryControl::DataEntryControl(QWidget *parent) : QWidget(parent)
{
    messageBox = [this](QMessageBox::Icon icon, const QString &title, const QString &message,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def) {
        QMessageBox box(icon, title, message, buttons, this);
        box.setDefaultButton(def);
        QPointer<DataEntryControl> guard(this);
        const auto answer = QMessageBox::StandardButton(box.exec());
        return guard ? answer : QMessageBox::Cancel;
    };
    execMenu = [](QMenu *menu, const QPoint &at) { return menu->exec(at); };
}

// An empty std::function throws when called, so the hook is tested first and def stands in for the
// answer.
QMessageBox::StandardButton DataEntryControl::ask(QMessageBox::Icon icon, const QString &title,
                                                  const QString &message, QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton def)
{
    // The string tables' line breaks are carriage returns; the box breaks
    // its paragraphs at line feeds.
    return messageBox ? messageBox(icon, title, DataEntryWidgets::shownLines(message), buttons, def) : def;
}

// An editable drop list arrives in takeEntry as the combo box, not its inner line edit, and a
// focus outside the control arrives as null.
bool DataEntryControl::takeFocusedEntry()
{
    return takeEntry(DataEntryWidgets::focusedField(this));
}
