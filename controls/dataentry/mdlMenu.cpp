/*
 * Turns a field number and the state of its text box into a list of captioned command items. The
 * overload taking a control only reads that state and passes it on, so item order and command
 * codes are settled in one place. Each call fills its own local menu and returns it by value.
 */
#include "mdlMenu.h"

#include "DataEntryLocalizer.h"

namespace mdlMenu {

namespace {

bool isDateField(int value)
{
    // Last studied, price update, end of the last fiscal year, source date.
    return value == 6 || value == 11 || value == 21 || value == 69;
}

// 21 is left out of the range because isDateField claims it; the two sets share no number.
bool isYearField(int value)
{
    // The last fiscal year, the yearly figures and the year labels.
    return value == 20 || (value >= 22 && value <= 32) || value == 60;
}

void addSeparator(FieldMenu &group)
{
    AddFieldMenuItem(QStringLiteral("-"), SeparatorCode, group, false);
}

} // namespace

FieldMenu BuildFieldMenu(const DataEntryLocalizer *objLocalizer, int enumObject, const FieldEditState *textBox)
{
    FieldMenu group;
    ClearFieldMenu(group);
    if (!objLocalizer)
        return group; // nothing can be captioned: no menu
    const DataEntryLocalizer &strings = *objLocalizer;

    // The last argument disables the item, hence the negations. With text but no selection, cut
    // and delete are disabled while copy stays enabled, since copy depends on isEmpty alone.
    if (textBox) {
        AddFieldMenuItem(strings.text(413), 1, group, !textBox->canUndo);
        addSeparator(group);
        AddFieldMenuItem(strings.text(414), 2, group, !textBox->hasSelection);
        AddFieldMenuItem(strings.text(415), 3, group, textBox->isEmpty);
        AddFieldMenuItem(strings.text(416), 4, group, !textBox->clipboardHasText);
        AddFieldMenuItem(strings.text(417), 5, group, !textBox->hasSelection);
        addSeparator(group);
        AddFieldMenuItem(strings.text(418), 6, group, textBox->isEmpty);
        addSeparator(group);
    }
    if (isDateField(enumObject)) {
        AddFieldMenuItem(strings.text(428), 12, group, false);
        addSeparator(group);
    } else if (isYearField(enumObject)) {
        AddFieldMenuItem(strings.text(419), 8, group, false);
        AddFieldMenuItem(strings.text(420), 9, group, false);
        addSeparator(group);
    }
    AddFieldMenuItem(strings.text(422), 0, group, false);
    return group;
}

FieldMenu BuildFieldMenu(const DataEntryLocalizer *objLocalizer, int enumObject, QWidget *control)
{
    bool textBox = false;
    const FieldEditState state = ReadEditState(control, &textBox);
    // A null state tells the builder to leave out the edit block; the local state need only
    // outlive this call.
    return BuildFieldMenu(objLocalizer, enumObject, textBox ? &state : nullptr);
}

} // namespace mdlMenu
