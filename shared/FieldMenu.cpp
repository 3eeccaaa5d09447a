#include "FieldMenu.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

namespace mdlMenu {

void ClearFieldMenu(FieldMenu &group)
{
    group.clear();
}

void AddFieldMenuItem(const QString &strCaption, int lngCode, FieldMenu &group, bool blnDisabled)
{
    FieldMenuItem item;
    item.code = lngCode;
    item.caption = strCaption;
    item.disabled = blnDisabled;
    group.append(item);
}

FieldEditState ReadEditState(QWidget *control, bool *isTextBox)
{
    QLineEdit *edit = qobject_cast<QLineEdit *>(control);
    if (!edit) {
        if (auto *combo = qobject_cast<QComboBox *>(control))
            edit = combo->lineEdit();
    }
    if (isTextBox)
        *isTextBox = edit != nullptr;
    FieldEditState state;
    if (!edit)
        return state;
    state.canUndo = edit->isUndoAvailable();
    state.hasSelection = edit->hasSelectedText();
    state.isEmpty = edit->text().isEmpty();
    state.readOnly = edit->isReadOnly();
    const QClipboard *clipboard = QGuiApplication::clipboard();
    state.clipboardText = clipboard ? clipboard->text() : QString();
    state.clipboardHasText = !state.clipboardText.isEmpty();
    return state;
}

void fillMenu(QMenu *menu, const FieldMenu &items)
{
    if (!menu)
        return;
    menu->clear();
    for (const FieldMenuItem &item : items) {
        if (item.caption == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        if (!item.children.isEmpty()) {
            QMenu *sub = menu->addMenu(item.caption);
            sub->setEnabled(!item.disabled);
            fillMenu(sub, item.children);
            continue;
        }
        QAction *action = menu->addAction(item.caption);
        action->setData(item.code);
        action->setEnabled(!item.disabled);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
}

} // namespace mdlMenu
