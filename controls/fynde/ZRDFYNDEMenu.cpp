// The right-click menu of the guide data-entry control's parts (the edit
// commands of the figure boxes and What's This), its tip box, and the
// listing of the string table.

#include "ZRDFYNDE.h"

#include "Localizer.h"
#include "TextDump.h"
#include "VB.h"
#include "clsToolTip.h"
#include "mdlKDFMiscNumbers.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace fynde;

namespace {

enum FieldMenuCommand { cmdUndo = 1, cmdCut, cmdCopy, cmdPaste, cmdDelete, cmdSelectAll, cmdWhatsThis };

// Paste is offered for a figure box when the clipboard holds a number, or a
// price with a fraction ("12 3/4"); a date box would take a date.
bool pasteOffered(int kind, const QString &clip)
{
    const QString t = clip.trimmed();
    if (t.isEmpty())
        return false;
    if (kind >= 2 && kind <= 6)
        return vb::isNumeric(t) || vb::isNumeric(mdlKDFMisc::FractionTextToDecimal(t).remove(QLatin1Char(' ')));
    if (kind == 7)
        return vb::isDate(t);
    return false;
}

} // namespace

void ZRDFYNDE::hideTip()
{
    if (m_tip)
        m_tip->Hide();
}

bool ZRDFYNDE::tipVisible() const
{
    return m_picToolTip && m_picToolTip->isVisible();
}

QString ZRDFYNDE::tipText() const
{
    return m_lblToolTip ? m_lblToolTip->text() : QString();
}

void ZRDFYNDE::showTip()
{
    if (!m_tip)
        return;
    // The box stays inside the control, whichever page shows.
    const double tpp = twipsPerPixel();
    m_tip->Show(m_lblToolTip, m_lblMoreHelp, m_shaBackground, m_shaBorder, m_picToolTip, float(width() * tpp),
                float(height() * tpp));
}

void ZRDFYNDE::ShowPopUpMenu(QWidget *source, const FieldInfo &info, const QPoint &globalPos, const QPoint &localPos)
{
    hideTip();
    if (!m_tip)
        m_tip = std::make_unique<clsToolTip>();
    m_tip->ctlSource = source;
    m_tip->idAssistantObject = info.whatsThis;
    m_tip->idMoreHelpCaption = 12;
    m_tip->idMoreHelpContextID = info.whatsThis + 20000;
    m_tip->idWhatsThisMsg = info.whatsThis;
    m_tip->setLocalizer([this](int id) { return text(id); });
    // The tip opens under the point pressed, measured from the part the tip
    // is about (the date box for its caption and up-down).
    const double tpp = twipsPerPixel();
    const QPoint anchor = source->mapTo(this, QPoint(0, 0));
    m_tip->xPos = float((anchor.x() + localPos.x()) * tpp);
    m_tip->yPos = float((anchor.y() + localPos.y() + 2 * source->height()) * tpp);
    m_tip->AllowPaste = info.pasteKind;

    auto *box = qobject_cast<QLineEdit *>(source);
    const bool editable = box && !box->isReadOnly();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPopUp"));
    auto add = [&](int command, int id, const char *layoutCaption, bool enabled, bool visible) {
        QAction *a = menu.addAction(text(id, QString::fromLatin1(layoutCaption)));
        a->setData(command);
        a->setEnabled(enabled);
        a->setVisible(visible);
        return a;
    };
    auto separator = [&](bool visible) { menu.addSeparator()->setVisible(visible); };
    const bool selection = editable && box->hasSelectedText();
    add(cmdUndo, 6, "Undo", editable && box->isUndoAvailable(), editable);
    separator(editable);
    add(cmdCut, 7, "Cut", selection, editable);
    add(cmdCopy, 8, "Copy", selection, editable);
    add(cmdPaste, 9, "Paste", editable && pasteOffered(info.pasteKind, QApplication::clipboard()->text()), editable);
    add(cmdDelete, 10, "Delete", selection, editable);
    separator(editable);
    add(cmdSelectAll, 11, "Select All", editable && !box->text().isEmpty(), editable);
    separator(editable);
    add(cmdWhatsThis, 5, "What's This", true, info.whatsThis > 0);

    QPointer<ZRDFYNDE> self(this);
    QPointer<QLineEdit> heldBox(box);
    QAction *chosen = execMenu ? execMenu(&menu, globalPos) : menu.exec(globalPos);
    // The menu ran its own event loop: the control or the box may be gone.
    if (!self || !chosen)
        return;
    const int command = chosen->data().toInt();
    if (command != cmdWhatsThis && !heldBox)
        return;
    const QString before = heldBox ? heldBox->text() : QString();
    switch (command) {
    case cmdUndo: heldBox->undo(); break;
    case cmdCut: heldBox->cut(); break;
    case cmdCopy: heldBox->copy(); break;
    case cmdPaste:
        pasteInto(heldBox, QApplication::clipboard()->text());
        heldBox->setFocus(Qt::OtherFocusReason);
        break;
    case cmdDelete: heldBox->del(); break;
    case cmdSelectAll: heldBox->selectAll(); break;
    case cmdWhatsThis: showTip(); break;
    default: break;
    }
    if (heldBox && command != cmdPaste && heldBox->text() != before)
        boxEdited();
}

QString ZRDFYNDE::ListResourceItems(const QString &strFile)
{
    // The listing always goes to the temporary folder, and only the file
    // written is opened.
    QStringList lines;
    if (m_strings) {
        if (const auto table = m_strings->GetStringTable(1, 10000)) {
            for (const Localizer::StringTableRow &row : *table)
                lines << row.value(0).toString() + QLatin1Char('\t') + row.value(1).toString();
        }
    }
    return TextDump::writeToTempFolder(strFile, QStringLiteral("FYNDE.txt"), lines, true, openUrl);
}
