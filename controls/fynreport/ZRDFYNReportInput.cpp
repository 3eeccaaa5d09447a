// The guide report's interaction: the item and section under the pointer,
// the value dialog on a guide value, the right-click menu and its commands,
// the What's This tip with its help link, and the keys.

#include "ZRDFYNReport.h"

#include "ClassicKeys.h"
#include "JudgmentDialog.h"
#include "Localizer.h"

#include <cstdlib>

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>

using namespace fynreport;

int ZRDFYNReport::pointerItem() const
{
    // 0 means that no item is under the pointer.
    return m_pointerArea ? m_pointerArea->enumObject() : 0;
}

int ZRDFYNReport::GetSectionAtPoint(float x, float y) const
{
    for (int n = 1; n <= int(m_sections.size()); ++n) {
        const FYNReportBand *b = section(n);
        // Both edges count as inside. Neighbouring bands share an edge, and a point on it belongs
        // to the upper one because the search runs from the top.
        if (x >= b->X1 && x <= b->X2 && y >= b->Y1 && y <= b->Y2)
            return n;
    }
    return -1;
}

void ZRDFYNReport::pointerMoved(int button, int shift, float x, float y)
{
    emit MouseMove(button, shift, x, y);
    m_pointerArea = m_draw.state.GetCurrentDataObject(x, y);
    // The item's own section goes before the geometry. An item without one, such as item 4, gives
    // -1, and the band under the point decides.
    int n = m_pointerArea ? FYNReportModel::GetSectionByDataItemID(m_pointerArea->enumObject()) : -1;
    if (n == -1)
        n = GetSectionAtPoint(x, y);
    // Outside every band the last section pointed at is kept. It is -1 only until the pointer has
    // first met one.
    if (n != -1)
        m_pointedSection = n;
    const FYNReportBand *pointed = section(m_pointedSection);
    // A guide value the user can change shows the pointing hand.
    const bool editable = m_pointerArea && pointed && pointed->Enabled && !m_pointerArea->ReadOnly() &&
                          FYNReportModel::isEditable(m_pointerArea->enumObject());
    if (editable)
        m_view->setCursor(Qt::PointingHandCursor);
    else
        m_view->unsetCursor();
}

void ZRDFYNReport::pointerPressed(int button, int shift, float x, float y)
{
    HideToolTip();
    if (button == 1) {
        // A press can arrive without a move before it; this sets the section under the pointer as
        // well as the area.
        if (!m_pointerArea)
            pointerMoved(button, shift, x, y);
        // Looked up again at the point pressed, because the area kept from the last move may lie
        // elsewhere.
        m_pointerArea = m_draw.state.GetCurrentDataObject(x, y);
        const FYNReportBand *pointed = section(m_pointedSection);
        if (!m_pointerArea || !pointed || !pointed->Enabled)
            return;
        const int item = m_pointerArea->enumObject();
        if (!FYNReportModel::isEditable(item))
            return;
        QPointer<ZRDFYNReport> self(this);
        EditDataValue(item);
        if (!self)
            return;
        m_model.CalcSection1();
        // EditDataValue redraws only the section holding the value, so the whole sheet is drawn
        // again here, even after Cancel.
        Draw();
        return;
    }
    if (button != 2)
        return;
    // On an empty spot an area of no size is made for the general item, so the menu and its
    // commands have an item and a place to work with.
    if (!m_pointerArea) {
        auto empty = std::make_shared<ClickArea>();
        empty->Save(x, y, 0, 0, QString(), true, cloGeneral, 0, 0);
        m_pointerArea = std::move(empty);
    }
    SetPopUpMenu(m_pointerArea->enumObject());
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuRightClick"));
    mdlMenu::fillMenu(&menu, m_popup);
    // The point goes from twips on the sheet to pixels, then loses what is scrolled away: 6000
    // twips at 15 to the pixel is 400, and with an offset of 100 it lies at 300 in the view.
    const QPoint at = m_view->mapToGlobal(m_view->paperSurface().toDevice(x, y).toPoint() - m_view->scrollOffset());
    QPointer<ZRDFYNReport> self(this);
    QAction *chosen = execMenu ? execMenu(&menu, at) : nullptr;
    // The menu ran its own event loop: the report may be gone.
    if (!self || !chosen)
        return;
    // A guide method's entry is known by its place among the methods.
    int index = 0;
    if (chosen->data().toInt() == zrdHighPEGuide) {
        // The method names are compared without the ampersand that marks a menu shortcut. A
        // caption not found gives -1, which is raised to 0, the first method.
        QString caption = chosen->text();
        caption.remove(QLatin1Char('&'));
        index = std::max(0, int(FYNReportModel::GuideMethodNames(text(63)).indexOf(caption)));
    }
    DoMenuCommand(chosen->data().toInt(), index);
}

void ZRDFYNReport::SetPopUpMenu(int item)
{
    mdlMenu::ClearMenu(m_popup);
    FYNReportModel::MenuState state;
    state.userMode = m_props.userMode;
    const FYNReportBand *pointed = section(m_pointedSection);
    state.sectionEnabled = pointed && pointed->Enabled;
    // With no area under the pointer the item counts as read-only.
    state.areaReadOnly = !m_pointerArea || m_pointerArea->ReadOnly();
    state.showHeader = m_props.showHeader;
    state.shading = m_props.gridShadeColor != 0xFFFFFF;
    state.highlight = m_draw.state.blnShowHighlight;
    state.fractions = m_draw.state.blnShowFractions;
    state.circled = m_draw.state.IsDataCircled(item);
    // The same string, number 63, must serve here and in pointerPressed, which finds the chosen
    // method by its caption.
    state.methods = FYNReportModel::GuideMethodNames(text(63));
    for (const FYNReportModel::MenuEntry &e : m_model.PopupEntries(item, state)) {
        switch (e.place) {
        case FYNReportModel::MenuEntry::Top: {
            // Captions come from the string table under the command's own number; shading alone
            // has a fixed text.
            const QString caption = e.command == zrdShowShading ? QStringLiteral("Show Shading") : text(e.command);
            mdlMenu::AddItem(caption, e.command, m_popup.mnuItem, e.checked, false);
            break;
        }
        case FYNReportModel::MenuEntry::SubMenu:
            mdlMenu::AddSubMenu(text(62), m_popup.mnuSubItem);
            break;
        case FYNReportModel::MenuEntry::SubItem:
            mdlMenu::AddSubMenuItem(e.caption, e.command, m_popup.mnuSubItemItem, e.checked, true);
            break;
        case FYNReportModel::MenuEntry::Bottom:
            mdlMenu::AddItemBottom(text(e.command, e.command == zrdSeparator ? QStringLiteral("-") : QString()),
                                   e.command, m_popup.mnuItemBottom, e.checked);
            break;
        }
    }
}

void ZRDFYNReport::DoMenuCommand(int command, int index)
{
    const int item = m_pointerArea ? m_pointerArea->enumObject() : cloGeneral;
    // Taken before the command runs, so the end of the method can tell whether the item was really
    // changed. The cleared state is compared as well, because a value of 0 and a cleared one both
    // read as 0.
    const bool clearedBefore = m_model.isCleared(item);
    const double before = m_model.number(item);
    QPointer<ZRDFYNReport> self(this);
    switch (command) {
    case zrdShowHeader:
        m_props.showHeader = !m_props.showHeader;
        // Showing or hiding the header moves all that is below it, so redrawing a single section
        // would not do.
        Draw();
        break;
    case zrdShowShading:
        if (m_props.gridShadeColor == 0xFFFFFF) {
            // Nothing put aside yet: the light grey the report is installed
            // with, never black.
            m_props.gridShadeColor = m_tempShadeSet ? m_tempShadeColor : DefaultShadeColor;
        } else {
            // The present colour is put aside before white replaces it, so the next use of the
            // command brings it back.
            m_tempShadeColor = m_props.gridShadeColor;
            m_tempShadeSet = true;
            m_props.gridShadeColor = 0xFFFFFF;
        }
        Draw();
        break;
    case zrdShowHighlight:
        m_draw.state.blnShowHighlight = !m_draw.state.blnShowHighlight;
        Draw();
        break;
    case zrdAssistant:
        emit Assistant(item, m_model.AssistantMessage(item, [this](int id, const QString &fallback) {
            return text(id, fallback);
        }));
        break;
    case zrdDefine:
        EditDataValue(item);
        break;
    case zrdFraction:
        setFractionPrice(!FractionPrice());
        break;
    case zrdWhatsThis:
        // The tip is placed at the lower right corner of the item's area, so it needs an area and
        // not just an item number.
        if (m_pointerArea)
            ShowWhatsThis(item, m_pointerArea->objLowerRight()->X, m_pointerArea->objLowerRight()->Y);
        break;
    case zrdClear:
        m_model.clearValue(item);
        redrawSection(m_pointedSection);
        break;
    case zrdHighPEGuide:
        // The index counts from 0 and the methods from 1: the second entry, index 1, is method 2.
        setHighPEGuideCalcMethod(index + 1);
        m_model.CalcSection1();
        Draw();
        emit CalcHighPEGuideMethod(HighPEGuideCalcMethod());
        break;
    default:
        // A command the report does not know (a separator given a caption
        // by the string table) changes nothing.
        return;
    }
    // A host's slot or the value dialog may have deleted the report, so no member is touched
    // before this test.
    if (!self)
        return;
    // The flag is only ever raised here. Going from method 2 to 1 on item 154, with ratios 20 and
    // 10, moves it from 22.5 to 20 and so counts as a change.
    if (!m_isDirty)
        m_isDirty = m_model.isCleared(item) != clearedBefore || m_model.number(item) != before;
}

void ZRDFYNReport::EditDataValue(int item)
{
    const float old = float(m_model.number(item));
    m_model.CalcSection1();
    if (!FYNReportModel::isEditable(item))
        return;
    // The prompt names the value and its year, as in "Enter Low P/E Ratio for 2006" for item 122.
    const QString prompt = m_model.EditPrompt(item);
    std::optional<float> chosen;
    QPointer<ZRDFYNReport> self(this);
    if (askValue) {
        chosen = askValue(prompt, old);
    } else {
        JudgmentDialog dialog(this);
        bool changed = false;
        const float value = dialog.sngJudgment(prompt, old, old, QString(), QStringLiteral("#0.00;-#0.00;;"), false,
                                               changed);
        // The dialog returns a number in either case; only this flag tells a new value from a
        // cancelled one.
        if (changed)
            chosen = value;
    }
    // The dialog ran its own event loop: the report may be gone.
    if (!self || !chosen)
        return;
    // False means that the same number was entered, 14 over 14 for instance; the report then stays
    // unchanged and nothing is redrawn.
    if (m_model.setEditedValue(item, *chosen)) {
        m_isDirty = true;
        redrawSection(FYNReportModel::GetSectionByDataItemID(item));
    }
}

// ---------------------------------------------------------------------------
// What's This

bool ZRDFYNReport::tipVisible() const
{
    return m_tip->isVisible();
}

QString ZRDFYNReport::tipText() const
{
    return m_tip->text();
}

void ZRDFYNReport::HideToolTip()
{
    m_tip->hide();
}

void ZRDFYNReport::ShowWhatsThis(int item, float x, float y)
{
    // The explanation belongs to a block of items: item 112 falls in block 110, whose text is
    // number 1110. The block is kept for the help link, which is pressed later.
    m_tipBlock = FYNReportModel::ItemBlock(item);
    m_tip->show(m_tipBlock + 1000, [this](int id, const QString &fallback) { return text(id, fallback); }, x, y);
}

void ZRDFYNReport::moreHelpPressed()
{
    HideToolTip();
    emit MoreHelp(FYNReportModel::BlockHelpTopic(m_tipBlock));
}

// ---------------------------------------------------------------------------
// Keys

void ZRDFYNReport::UserControl_KeyDown(int keyCode, int shift)
{
    Q_UNUSED(shift);
    // The tip stands beside an item's place on the sheet, so it goes before any key scrolls the
    // sheet.
    HideToolTip();
    QScrollBar *bar = m_scroll;
    switch (keyCode) {
    case ClassicKeys::KeyF1:
        emit MoreHelp(23000);
        break;
    case ClassicKeys::KeyDown:
        // The new value reaches the view through the bar's valueChanged signal and scrolled; at
        // the end of the range nothing moves.
        bar->setValue(std::min(bar->maximum(), bar->value() + bar->singleStep()));
        break;
    case ClassicKeys::KeyUp:
        bar->setValue(std::max(bar->minimum(), bar->value() - bar->singleStep()));
        break;
    case ClassicKeys::KeyHome:
        bar->setValue(bar->minimum());
        break;
    case ClassicKeys::KeyEnd:
        bar->setValue(bar->maximum());
        break;
    default:
        break;
    }
}

void ZRDFYNReport::keyPressEvent(QKeyEvent *event)
{
    const int code = ClassicKeys::vbKeyCode(event->key());
    // Only these five keys are taken and accepted. Any other closes the tip and goes on to
    // QWidget, so the parent can still use it.
    if (code == ClassicKeys::KeyF1 || code == ClassicKeys::KeyDown || code == ClassicKeys::KeyUp ||
        code == ClassicKeys::KeyHome || code == ClassicKeys::KeyEnd) {
        UserControl_KeyDown(code, ClassicKeys::vbShift(event->modifiers()));
        event->accept();
        return;
    }
    HideToolTip();
    QWidget::keyPressEvent(event);
}

void ZRDFYNReport::focusOutEvent(QFocusEvent *event)
{
    HideToolTip();
    QWidget::focusOutEvent(event);
}

bool ZRDFYNReport::wheelTurned(int angleDelta)
{
    // A notch is 120 units and the division drops the remainder: 240 is two presses of up, -120 is
    // one of down, and less than a notch gives none.
    const int steps = angleDelta / 120;
    for (int i = 0; i < std::abs(steps); ++i)
        UserControl_KeyDown(steps > 0 ? 38 : 40, 0);
    return true;
}
