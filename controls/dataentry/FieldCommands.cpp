#include "FieldCommands.h"

#include "DataEntryWidgets.h"
#include "VB.h"
#include "mdlDataEntry.h"
#include "mdlMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <cmath>

namespace zrdde {

namespace {

QLineEdit *editOf(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->lineEdit();
    return nullptr;
}

// The last fiscal year moved by one: its number read as a whole year (an
// empty or non-numeric text counts as 0) and written as a plain number.
void stepYear(QLineEdit *lastFiscalYear, int step)
{
    if (!lastFiscalYear)
        return;
    double year = vb::toNumber(lastFiscalYear->text()).value_or(0.0);
    if (std::fabs(year) > 1e9)
        year = 0; // no year; the year field's own check refuses what follows
    const double moved = std::trunc(year) + step;
    lastFiscalYear->setText(QString::number(qint64(moved)));
}

} // namespace

bool RunFieldCommand(int command, QWidget *control, const FieldCommandContext &context)
{
    QLineEdit *edit = editOf(control);
    QClipboard *clipboard = QGuiApplication::clipboard();
    switch (command) {
    case 1:
        if (!edit)
            return false;
        edit->undo();
        return true;
    case 2: // the whole text, not only the selection
        if (!edit || !clipboard)
            return false;
        // Through the box's own editing, so that undo brings the text back.
        if (edit->text().isEmpty()) {
            clipboard->setText(QString());
            return true;
        }
        edit->selectAll();
        edit->cut();
        return true;
    case 3:
        if (!edit || !clipboard)
            return false;
        clipboard->setText(edit->text());
        return true;
    case 4: {
        if (!edit || !clipboard)
            return false;
        // Replaces the selection, or goes in at the caret.
        edit->insert(clipboard->text());
        return true;
    }
    case 5:
        if (!edit)
            return false;
        edit->selectAll();
        edit->del();
        return true;
    case 6:
        if (!edit)
            return false;
        mdlDataEntry::SelectAllTextBox(edit);
        return true;
    case 8:
    case 9:
        if (!context.lastFiscalYear)
            return false;
        stepYear(context.lastFiscalYear, command == 8 ? 1 : -1);
        return true;
    case 12: {
        auto *dateBox = qobject_cast<QLineEdit *>(control);
        if (!dateBox || !context.pickDate)
            return false;
        context.pickDate(dateBox);
        return true;
    }
    default:
        return false;
    }
}

bool MarkFieldEdited(QWidget *control, int keyCode)
{
    if (keyCode != 13)
        return false;
    return DataEntryWidgets::takeEdit(control);
}

QMenu *CreateFieldMenu(QWidget *parent, const DataEntryLocalizer *strings, int field, QWidget *control)
{
    const mdlMenu::FieldMenu items = mdlMenu::BuildFieldMenu(strings, field, control);
    if (items.isEmpty())
        return nullptr;
    auto *menu = new QMenu(parent);
    mdlMenu::fillMenu(menu, items);
    return menu;
}

} // namespace zrdde
