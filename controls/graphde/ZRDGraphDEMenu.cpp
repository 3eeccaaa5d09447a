// The field pop-up of the graph data-entry control (edit commands, the
// calendar, What's This), its tip box, and the listing of the string table.

#include "ZRDGraphDE.h"

#include "Localizer.h"
#include "TextDump.h"
#include "VB.h"
#include "clsToolTip.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>

using namespace graphde;

namespace {

// Numbering starts at 1 because the chosen action's data is read with toInt(), which gives 0 for
// an action that carries none, and 0 matches no command.
enum MenuCommand { cmdUndo = 1, cmdCut, cmdCopy, cmdPaste, cmdDelete, cmdSelectAll, cmdCalendar, cmdAssistant, cmdWhatsThis };

// Kinds 2 to 6 take only a number and kind 7 only a date, both judged on the trimmed text; other
// kinds take whatever is not empty. For kind 4, " 12 " is judged as "12", while a clipboard of
// spaces alone is refused.
bool pasteAllowed(int kind, const QString &clip)
{
    if (clip.isEmpty())
        return false;
    if (kind >= 2 && kind <= 6)
        return FieldNumber(clip.trimmed()).has_value() && !clip.trimmed().isEmpty();
    if (kind == 7)
        return vb::isDate(clip.trimmed());
    return true;
}

} // namespace

void ZRDGraphDE::hideTip()
{
    if (m_tip)
        m_tip->Hide();
}

void ZRDGraphDE::showTip()
{
    if (!m_tip)
        return;
    // Twips per pixel: 1440 to the inch, so 15 at 96 dpi, which is also the fallback when the
    // resolution is not positive. A width of 500 pixels becomes 7500.
    const double tpp = 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96);
    const QWidget *page1 = m_pages[0];
    // The box stays inside the pages, whichever page is current.
    const float width = float((page1->width() + m_stack->x()) * tpp);
    const float height = float((m_stack->y() + page1->height()) * tpp);
    m_tip->Show(lblToolTip, lblMoreHelp, shaBackground, shaBorder, picToolTip, width, height);
}

// The tip is filled in before the menu opens but appears only if What's This is picked. One
// clsToolTip is made at first use and refilled for each field, so a property set for one field
// must be set for all.
void ZRDGraphDE::ShowFieldMenu(QWidget *source, const FieldSpec &spec, const QPoint &globalPos)
{
    hideTip();
    if (!m_tip)
        m_tip = std::make_unique<clsToolTip>();
    // The spec of an up-down control names the text box it drives; a field without such a link is
    // its own data control.
    QWidget *data = spec.data ? spec.data : source;
    m_tip->ctlSource = source;
    m_tip->ctlData = data;
    m_tip->idAssistantObject = spec.assistantId;
    m_tip->idMoreHelpCaption = 12;
    m_tip->idMoreHelpContextID = spec.helpId;
    m_tip->idWhatsThisMsg = spec.helpId;
    m_tip->AllowPaste = spec.pasteKind;
    m_tip->setLocalizer([this](int id) { return text(id); });
    const double tpp = 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96);
    const QPoint at = mapFromGlobal(globalPos);
    m_tip->xPos = float(at.x() * tpp);
    // One source height below the given point: at 96 dpi, y 100 over a 19-pixel box gives 119 * 15
    // = 1785 twips.
    m_tip->yPos = float((at.y() + source->height()) * tpp);

    auto *edit = qobject_cast<QLineEdit *>(source);
    // A button or combo box leaves edit null, and a read-only box is not editable; either way the
    // edit commands are hidden.
    const bool editable = edit && !edit->isReadOnly();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPopUp"));
    auto add = [&](int command, int id, const char *fallback, bool enabled, bool visible) {
        QAction *a = menu.addAction(text(id, QString::fromLatin1(fallback)));
        a->setData(command);
        a->setEnabled(enabled);
        a->setVisible(visible);
        return a;
    };
    auto separator = [&](bool visible) { menu.addSeparator()->setVisible(visible); };
    const QString clip = QApplication::clipboard()->text();
    const bool hasSelection = editable && edit->hasSelectedText();
    add(cmdUndo, 6, "Undo", editable && edit->isUndoAvailable(), editable);
    separator(editable);
    add(cmdCut, 7, "Cut", hasSelection, editable);
    add(cmdCopy, 8, "Copy", hasSelection, editable);
    add(cmdPaste, 9, "Paste", editable && pasteAllowed(spec.pasteKind, clip), editable);
    add(cmdDelete, 10, "Delete", hasSelection, editable);
    separator(editable);
    add(cmdSelectAll, 11, "Select All", editable && !edit->text().isEmpty(), editable);
    separator(editable);
    add(cmdCalendar, 13, "Ca&lendar", true, editable && spec.calendar);
    separator(editable && spec.calendar);
    add(cmdAssistant, 4, "Assistant", true, false);
    add(cmdWhatsThis, 5, "What's This", true, spec.helpId > 0);

    QAction *chosen = execMenu ? execMenu(&menu, globalPos) : menu.exec(globalPos);
    if (!chosen)
        return;
    // The edit cases use edit without testing it. They rely on those commands being hidden when
    // the source is not editable, so a new one needs the same visibility test.
    switch (chosen->data().toInt()) {
    case cmdUndo: edit->undo(); break;
    case cmdCut: edit->cut(); break;
    case cmdCopy: edit->copy(); break;
    case cmdPaste:
        // Pasted text does not pass the key filter; leaving the field
        // refuses what is not a number.
        edit->insert(QApplication::clipboard()->text());
        edit->setFocus(Qt::OtherFocusReason);
        markDirty();
        break;
    case cmdDelete: edit->del(); markDirty(); break;
    case cmdSelectAll: edit->selectAll(); break;
    case cmdCalendar: showCalendarFor(edit); break;
    case cmdAssistant: emit Assistant(spec.assistantId, text(spec.assistantId)); break;
    case cmdWhatsThis: showTip(); break;
    default: break;
    }
}

QString ZRDGraphDE::ListResourceItems(const QString &strFile)
{
    // The listing always goes to the temporary folder, and only the file
    // written is opened.
    QStringList lines;
    if (m_strings) {
        // Without a localizer or a table the list stays empty, and the file is still written.
        if (const auto table = m_strings->GetStringTable(1, 10000)) {
            for (const Localizer::StringTableRow &row : *table)
                lines << row.value(0).toString() + QLatin1Char('\t') + row.value(1).toString();
        }
    }
    return TextDump::writeToTempFolder(strFile, QStringLiteral("KDFraphDE.txt"), lines, true, openUrl);
}
