// What the user does to the sheet: the item under the pointer, the left
// click on it, its pop-up menu and the menu's commands, and the What's-This
// text of every item.

#include "CheckListSheet.h"

#include "TwipsSurface.h"
#include "VB.h"

namespace {

// Case is ignored because the question words exist in both forms: the listed words may be
// upper-cased and an own answer is stored in capitals. An own answer that spells a listed word
// therefore still counts as that word.
bool sameText(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// Part 3 (3), Part 4 (4), the Part 2 discussion (2) or the whole sheet (0).
enum Redraw { None = -1, Whole = 0, Part2B = 2, Part3 = 3, Part4 = 4 };

// The answer field of one of the seven two-choice questions, with its
// words and cycling slot.
struct Question
{
    // A pointer to member lets the click, pick, own-answer and clear code share one path; it is
    // applied as data.*(q->field).
    QString CheckListData::*field;
    // Text numbers of the two words, in the order they are cycled through and listed in the menu.
    int first, second;
    // True where the words are stored in capitals, so whoever looks a word up must upper-case it
    // before comparing or storing.
    bool upper;
    // Also the row of this question in the command code table of BuildPopupMenu, so the slot
    // numbers and that table must change together.
    int slot;
    Redraw part;
};

// Returns nothing for an item that is not a question, which callers use as the test for one. The
// picks table and the set helper below dereference the result unchecked, so they may only name
// items listed here.
std::optional<Question> questionOf(int item)
{
    // Part 4d lists 279 before 278, unlike the others; the pick table and commands 16 and 17
    // follow the same order.
    switch (item) {
    case cloPart3f: return Question{&CheckListData::strPEChangeCompare, 270, 271, false, 0, Part3};
    case cloPart3h: return Question{&CheckListData::strPast5YSold, 272, 273, false, 1, Part3};
    case cloPart3i: return Question{&CheckListData::strUnusualPE, 256, 257, true, 2, Part3};
    case cloPart4a: return Question{&CheckListData::strSalesObjMeet, 274, 275, false, 3, Part4};
    case cloPart4b: return Question{&CheckListData::strEPSObjMeet, 274, 275, false, 4, Part4};
    case cloPart4c: return Question{&CheckListData::strEPSGrObjMeet, 276, 277, false, 5, Part4};
    case cloPart4d: return Question{&CheckListData::strPriceCondition, 279, 278, false, 6, Part4};
    default: return std::nullopt;
    }
}

} // namespace

// Fills the three captions that addAnswerMenu uses, so it has to run before a menu is built for a
// question item. The other items' menus look their texts up directly.
void CheckListSheet::LoadAnswerMenuTexts()
{
    strClearText = text(319);
    strOwnAnswerText = text(320);
    strChoiceHeading = text(321);
}

// ---------------------------------------------------------------------------
// Hover

bool CheckListSheet::IsItemInactive(int item) const
{
    // Works on the numeric order of the items: everything beyond the last item reached by the
    // current gray section is dead. With 6, for example, cloPart2x still answers and any higher
    // number does not; sections 0 to 4 block every item, and a value outside 0 to 9 blocks none.
    // Renumbering the items changes what is active.
    switch (data.enumGraySection) {
    case 0: case 1: case 2: case 3: case 4: return true;
    case 5: return item != cloPart2m;
    case 6: return item > cloPart2x;
    case 7: case 8: return item > cloPart3cj;
    case 9: return item > cloPart3p;
    default: return false;
    }
}

// Finds the item under a point and leaves it in objCurrentItem, where ClickItem and
// ApplyMenuCommand pick it up; neither takes an item of its own, so this has to run first. The
// return value only chooses the pointer shape.
CheckListPointer CheckListSheet::HitTestItem(float x, float y, bool onHeader)
{
    objCurrentItem.objLocation = Point{x, y};
    if (onHeader) {
        objCurrentItem.enumObject = cloHeader;
        return CheckListPointer::Arrow;
    }
    objCurrentItem.enumObject = cloCheckList;
    // The index in objClickAreas is the item number. Empty slots are skipped, and where areas
    // overlap the lowest number wins.
    for (qsizetype i = 0; i < objClickAreas.size(); ++i) {
        const auto &area = objClickAreas[i];
        if (area && area->blnOnObject(x, y)) {
            objCurrentItem.enumObject = int(i);
            objCurrentItem.vntValue = area->vntValue();
            break;
        }
    }
    const int item = objCurrentItem.enumObject;
    // An inactive item stays recorded as the current one, so the pointer shape alone does not stop
    // a click; ClickItem makes the same test again.
    if (IsItemInactive(item))
        return CheckListPointer::Arrow;
    if (item == cloPart2m || item == cloPart3f || item == cloPart3h || item == cloPart3i || item == cloPart3o
        || item == cloPart3p || item == cloPart4a || item == cloPart4b || item == cloPart4c || item == cloPart4d)
        return CheckListPointer::OpensOrSteps;
    if ((item >= cloPart2o && item <= cloPart2t) || (item >= cloPart2v && item <= cloPart2x)
        || (item >= cloPart3k && item <= cloPart3n))
        return CheckListPointer::Ticks;
    // The items run opposite to the table: cloPart3ce is index 0 and cloPart3ca index 4. A year
    // without a positive ratio has nothing to strike out, and ClickItem refuses it by the same
    // test.
    if (item >= cloPart3ca && item <= cloPart3ce)
        return sngTablePEHigh[size_t(cloPart3ce - item)] > 0 ? CheckListPointer::Ticks : CheckListPointer::Arrow;
    if (item >= cloPart3cf && item <= cloPart3cj)
        return sngTablePELow[size_t(cloPart3cj - item)] > 0 ? CheckListPointer::Ticks : CheckListPointer::Arrow;
    switch (item) {
    case cloPart3fa: case cloPart3fb: case cloPart3ha: case cloPart3hb: case cloPart3ia: case cloPart3ib:
    case cloPart4aa: case cloPart4ab: case cloPart4ba: case cloPart4bb: case cloPart4ca: case cloPart4cb:
    case cloPart4da: case cloPart4db:
        return CheckListPointer::Picks;
    default: return CheckListPointer::Arrow;
    }
}

// ---------------------------------------------------------------------------
// Clicks

bool CheckListSheet::setAnswer(QString &field, const QString &value)
{
    // A difference in case alone is no change: the field keeps its old spelling, and the callers
    // then skip the redraw and report false.
    if (sameText(field, value))
        return false;
    field = value;
    return true;
}

// Redraws one part in place, or the whole sheet through the redrawSheet callback, in which case
// the surface is not used. Without that callback a whole redraw does nothing.
void CheckListSheet::redrawPart(int part, TwipsSurface &surface)
{
    if (part == Whole) {
        if (redrawSheet)
            redrawSheet();
        return;
    }
    // A part drawn alone gets the target, margins and base font set here, so that settings left by
    // earlier drawing do not carry over into it.
    objTarget = &surface;
    sngLeftX = 0.05f;
    sngRightX = 7.55f;
    sngIndentX = 0.3f;
    sngPadX = 0.16f;
    surface.setFontName(QStringLiteral("Arial Narrow"));
    surface.setFontSize(sngFontSize[4]);
    surface.setFontBold(false);
    surface.setFontItalic(false);
    // An own answer that wraps onto more (or fewer) lines moves what lies
    // below it: then the whole sheet is drawn again, on a paper sized anew.
    const float part3Top = data.sngPart3Top, part4Top = data.sngPart4top, sheetHeight = sngSheetHeight;
    // The positions saved just above are compared after this drawing, which may move them; taking
    // them later would hide the shift.
    switch (part) {
    case Part2B: DrawPart2B(false); break;
    case Part3: DrawPart3(false); break;
    case Part4: DrawPart4(false); break;
    default: break;
    }
    if (redrawSheet
        && (data.sngPart3Top != part3Top || data.sngPart4top != part4Top || sngSheetHeight != sheetHeight)) {
        // Puts back the height from before the partial drawing, so the full redraw does not start
        // from the value that drawing left behind.
        sngSheetHeight = sheetHeight;
        redrawSheet();
        return;
    }
    PlaceSectionMark();
}

// Carries out a left click on the item the last hit test found. The branches run from the first
// matching item range to the last, and the result tells whether an answer changed, except that the
// toggles always report true. Dialog items are handed on to ApplyMenuCommand.
bool CheckListSheet::ClickItem(TwipsSurface &surface)
{
    const int item = objCurrentItem.enumObject;
    if (IsItemInactive(item))
        return false;
    CheckListData &d = data;
    // The lists may arrive shorter than the indexes used below (0 to 8 for the discussion, 0 to 4
    // for the strikes); missing entries are added as false and existing ones kept.
    if (d.vntGrowthDiscuss.size() < 9)
        d.vntGrowthDiscuss.resize(9, false);
    if (d.vntPEHighStrike.size() < 5)
        d.vntPEHighStrike.resize(5, false);
    if (d.vntPELowStrike.size() < 5)
        d.vntPELowStrike.resize(5, false);

    if (item == cloPart2m)
        return ApplyMenuCommand(surface, 4);
    // These six ticks are independent of each other and use entries 0 to 5.
    if (item >= cloPart2o && item <= cloPart2t) {
        d.vntGrowthDiscuss[item - cloPart2o] = !d.vntGrowthDiscuss[item - cloPart2o];
        redrawPart(Part2B, surface);
        return true;
    }
    if (item >= cloPart2v && item <= cloPart2x) {
        // Maps the three items onto entries 6 to 8, which exclude one another. If 7 is on and 8 is
        // clicked, 8 goes on and 7 off; clicking 8 again leaves none of the three on.
        const int e = item - 28;
        d.vntGrowthDiscuss[e] = !d.vntGrowthDiscuss[e];
        if (d.vntGrowthDiscuss[e]) {
            for (int other = 6; other <= 8; ++other)
                if (other != e)
                    d.vntGrowthDiscuss[other] = false;
        }
        redrawPart(Part2B, surface);
        return true;
    }
    if (item >= cloPart3ca && item <= cloPart3ce) {
        const int year = cloPart3ce - item;
        // Written as a negation so that a NaN ratio is refused along with zero and negative ones.
        if (!(sngTablePEHigh[size_t(year)] > 0))
            return false;
        d.vntPEHighStrike[year] = !d.vntPEHighStrike[year];
        redrawPart(Part3, surface);
        return true;
    }
    if (item >= cloPart3cf && item <= cloPart3cj) {
        const int year = cloPart3cj - item;
        if (!(sngTablePELow[size_t(year)] > 0))
            return false;
        d.vntPELowStrike[year] = !d.vntPELowStrike[year];
        redrawPart(Part3, surface);
        return true;
    }
    if (const auto q = questionOf(item)) {
        const QString first = q->upper ? text(q->first).toUpper() : text(q->first);
        const QString second = q->upper ? text(q->second).toUpper() : text(q->second);
        QString &field = d.*(q->field);
        // CycleAnswer gets the question's slot along with the current answer. The part is redrawn
        // even if the same word comes back, but then the click reports no change.
        const QString next = CycleAnswer(first, second, field, q->slot);
        const bool changed = next != field;
        field = next;
        redrawPart(q->part, surface);
        return changed;
    }
    // Clicking a printed word picks that word directly instead of stepping to the next one. Each
    // row ties the word's item to its question and text number, and picking the word already
    // chosen changes nothing.
    const struct
    {
        int item;
        int question;
        int textId;
    } picks[] = {
        {cloPart3fa, cloPart3f, 270}, {cloPart3fb, cloPart3f, 271}, {cloPart3ha, cloPart3h, 272},
        {cloPart3hb, cloPart3h, 273}, {cloPart3ia, cloPart3i, 256}, {cloPart3ib, cloPart3i, 257},
        {cloPart4aa, cloPart4a, 274}, {cloPart4ab, cloPart4a, 275}, {cloPart4ba, cloPart4b, 274},
        {cloPart4bb, cloPart4b, 275}, {cloPart4ca, cloPart4c, 276}, {cloPart4cb, cloPart4c, 277},
        {cloPart4da, cloPart4d, 279}, {cloPart4db, cloPart4d, 278},
    };
    for (const auto &p : picks) {
        if (p.item != item)
            continue;
        const auto q = questionOf(p.question);
        const QString word = q->upper ? text(p.textId).toUpper() : text(p.textId);
        if (!setAnswer(d.*(q->field), word))
            return false;
        redrawPart(q->part, surface);
        return true;
    }
    if (item >= cloPart3k && item <= cloPart3m) {
        const int value = item == cloPart3k ? pecHigher : item == cloPart3l ? pecSame : pecLower;
        // The three comparisons exclude each other, and clicking the chosen one again returns the
        // field to pecNone.
        d.enumPastPECompare = d.enumPastPECompare == value ? pecNone : value;
        redrawPart(Part3, surface);
        return true;
    }
    if (item == cloPart3n) {
        d.blnPEGrowthContinue = !d.blnPEGrowthContinue;
        redrawPart(Part3, surface);
        return true;
    }
    if (item == cloPart3o || item == cloPart3p)
        return ApplyMenuCommand(surface, 7);
    return false;
}

// ---------------------------------------------------------------------------
// The pop-up menu

void CheckListSheet::addAnswerMenu(mdlMenu::PopupMenuGroups &menu, const QString &current, const QString &first,
                                   const QString &second, int firstCode, int secondCode)
{
    // Only the menu shows this form, for example "HIGH" as "High". The stored word is looked up
    // again when the command runs.
    const auto caption = [](const QString &word) { return word.left(1) + word.mid(1).toLower(); };
    mdlMenu::AddMenuCaption(strChoiceHeading, menu.mnuSubTop[3]);
    // An own answer matches neither word, so neither line is then marked as chosen.
    mdlMenu::AddMenuItemState(caption(first), firstCode, menu.mnuSubTopItem[3], sameText(current, first), false);
    mdlMenu::AddMenuItemState(caption(second), secondCode, menu.mnuSubTopItem[3], sameText(current, second), false);
    mdlMenu::AddMenuItem(strClearText, 22, menu.mnuItemBottom, false);
    mdlMenu::AddMenuItem(strOwnAnswerText, 7, menu.mnuItemBottom, false);
    mdlMenu::AddMenuItem(QStringLiteral("-"), mdlMenu::PopupSeparatorCode, menu.mnuItemBottom, false);
}

// Builds the menu for one item. An inactive item gets no answer commands, only the last entry and,
// when it is circled, the one before it.
void CheckListSheet::BuildPopupMenu(mdlMenu::PopupMenuGroups &menu, int item, bool circled)
{
    menu.ClearAllMenus();
    const bool inactive = IsItemInactive(item);
    if (data.blnShowPriceFormat && !inactive) {
        mdlMenu::AddMenuItemState(text(311), 20, menu.mnuItemTop, data.blnFractionPrice, false);
        mdlMenu::AddMenuItem(QStringLiteral("-"), mdlMenu::PopupSeparatorCode, menu.mnuItemMiddle, false);
    }
    if (!inactive) {
        if (item == cloPart2m || item == cloPart3o || item == cloPart3p) {
            mdlMenu::AddMenuItem(text(item == cloPart2m ? 315 : 316), item == cloPart2m ? 4 : 7, menu.mnuItemBottom,
                                 false);
            mdlMenu::AddMenuItem(text(319), 22, menu.mnuItemBottom, false);
            mdlMenu::AddMenuItem(QStringLiteral("-"), mdlMenu::PopupSeparatorCode, menu.mnuItemBottom, false);
        } else if (const auto q = questionOf(item)) {
            // Rows are indexed by the question's slot. Slots 3 and 4 share codes 12 and 13, so
            // ApplyMenuCommand has to look at the current item to tell the two questions apart.
            static const int codes[][2] = {{5, 6}, {8, 9}, {10, 11}, {12, 13}, {12, 13}, {14, 15}, {16, 17}};
            const QString first = q->upper ? text(q->first).toUpper() : text(q->first);
            const QString second = q->upper ? text(q->second).toUpper() : text(q->second);
            addAnswerMenu(menu, data.*(q->field), first, second, codes[q->slot][0], codes[q->slot][1]);
        }
    }
    // ApplyMenuCommand has no case for codes 21 and 0 and returns false for them, so the caller
    // has to act on them itself.
    if (circled)
        mdlMenu::AddMenuItem(text(317), 21, menu.mnuItemBottom, false);
    mdlMenu::AddMenuItem(text(318), 0, menu.mnuItemBottom, false);
}

// Runs a command code from BuildPopupMenu, or 4 and 7 straight from a click. Codes 7, 12, 13 and
// 22 depend on objCurrentItem, so the hit test must still describe the item the menu was opened
// for. The result is false for an unknown code and when a dialog is missing or cancelled.
bool CheckListSheet::ApplyMenuCommand(TwipsSurface &surface, int command)
{
    const int item = objCurrentItem.enumObject;
    CheckListData &d = data;
    QString caption = text(316);
    // The caption doubles as the dialog title, where the menu's mnemonic mark would show as a
    // plain character.
    caption.remove(QLatin1Char('&'));
    // Stores a listed word for a question and redraws its part only if the answer really changed.
    const auto set = [&](int questionItem, int textId) {
        const auto q = questionOf(questionItem);
        const QString word = q->upper ? text(textId).toUpper() : text(textId);
        if (!setAnswer(d.*(q->field), word))
            return false;
        redrawPart(q->part, surface);
        return true;
    };
    switch (command) {
    case 4: {
        if (!explanationDialog)
            return false;
        const QString edited = explanationDialog(d.strPart2Explanation);
        // The explanation is the user's own text: a change of case is a
        // change.
        if (edited == d.strPart2Explanation)
            return false;
        d.strPart2Explanation = edited;
        redrawPart(Whole, surface);
        return true;
    }
    case 5: return set(cloPart3f, 270);
    case 6: return set(cloPart3f, 271);
    case 8: return set(cloPart3h, 272);
    case 9: return set(cloPart3h, 273);
    case 10: return set(cloPart3i, 256);
    case 11: return set(cloPart3i, 257);
    // Any current item other than cloPart4a is taken as cloPart4b.
    case 12: return set(item == cloPart4a ? cloPart4a : cloPart4b, 274);
    case 13: return set(item == cloPart4a ? cloPart4a : cloPart4b, 275);
    case 14: return set(cloPart4c, 276);
    case 15: return set(cloPart4c, 277);
    case 16: return set(cloPart4d, 279);
    case 17: return set(cloPart4d, 278);
    case 20:
        d.blnFractionPrice = !d.blnFractionPrice;
        redrawPart(Part3, surface);
        return true;
    case 7:
        if (item == cloPart3o || item == cloPart3p) {
            float &value = item == cloPart3o ? d.sngAdjustedHighPE : d.sngAdjustedLowPE;
            if (!valueDialog)
                return false;
            const auto typed = valueDialog(caption, vb::format(value, QStringLiteral("#,##0.00")), true);
            if (!typed)
                return false;
            QString plain = *typed;
            // The value is offered with thousands separators, so they are taken out before
            // parsing: "1,234.50" becomes "1234.50". Text that is not a number gives 0.
            plain.remove(QLatin1Char(','));
            // A typed value replaces the continued-growth tick. This comes after the cancel test,
            // so cancelling leaves both the tick and the value alone.
            d.blnPEGrowthContinue = false;
            value = float(vb::toNumber(plain).value_or(0.0));
            redrawPart(Part3, surface);
            return true;
        }
        if (const auto q = questionOf(item)) {
            if (!valueDialog)
                return false;
            QString &field = d.*(q->field);
            const auto typed = valueDialog(caption, field, false);
            if (!typed)
                return false;
            // Own answers are kept in capitals, and the comparison is made with the capitals, so
            // retyping the same answer in lower case reports no change.
            const bool changed = field != typed->toUpper();
            field = typed->toUpper();
            redrawPart(q->part, surface);
            return changed;
        }
        return false;
    case 22:
        if (item == cloPart2m) {
            if (d.strPart2Explanation.isEmpty())
                return false;
            d.strPart2Explanation.clear();
            redrawPart(Whole, surface);
            return true;
        }
        if (item == cloPart3o || item == cloPart3p) {
            float &value = item == cloPart3o ? d.sngAdjustedHighPE : d.sngAdjustedLowPE;
            // The tick counts too: with a value of 0 and blnPEGrowthContinue on, clearing still
            // reports a change.
            const bool changed = value != 0 || d.blnPEGrowthContinue;
            d.blnPEGrowthContinue = false;
            value = 0;
            redrawPart(Part3, surface);
            return changed;
        }
        if (const auto q = questionOf(item)) {
            QString &field = d.*(q->field);
            const bool changed = !field.isEmpty();
            field.clear();
            redrawPart(q->part, surface);
            return changed;
        }
        return false;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// What's This

int CheckListSheet::WhatsThisId(int item)
{
    // Maps an item to the number of its help text. The range branches add a fixed offset, which
    // holds only while the items within each range stay consecutively numbered; the others are
    // named one by one, and what is left over shares 155.
    if (item == cloHeader)
        return 101;
    if (item >= cloPart1 && item <= cloPart2u)
        return item + 102;
    if (item >= cloPart2v && item <= cloPart2x)
        return 136;
    if (item >= cloPart3 && item <= cloPart3b)
        return item + 100;
    if (item >= cloPart3d && item <= cloPart3f)
        return item + 84;
    if (item >= cloPart3ca && item <= cloPart3ce)
        return 148;
    if (item >= cloPart3cf && item <= cloPart3cj)
        return 149;
    if (item >= cloPart3EPSa && item <= cloPart3EPSe)
        return 164;
    if (item >= cloPart3HiPr && item <= cloPart3LoPEAvg)
        return item + 75;
    switch (item) {
    case cloPart3g: return 143;
    case cloPart3h: case cloPart3i: return 144;
    case cloPart3j: return 145;
    case cloPart3k: case cloPart3l: case cloPart3m: return 146;
    case cloPart3n: case cloPart3o: case cloPart3p: return 147;
    case cloPart4: return 150;
    case cloPart4a: return 151;
    case cloPart4b: return 152;
    case cloPart4c: return 153;
    case cloPart4d: return 154;
    case cloPart3ck: return 156;
    case cloPart3fa: case cloPart3fb: return 157;
    case cloPart3ha: case cloPart3hb: return 158;
    case cloPart3ia: case cloPart3ib: return 159;
    case cloPart4aa: case cloPart4ab: return 160;
    case cloPart4ba: case cloPart4bb: return 161;
    case cloPart4ca: case cloPart4cb: return 162;
    case cloPart4da: case cloPart4db: return 163;
    default: return 155;
    }
}

QString CheckListSheet::strWhatThis(int item) const
{
    const int id = WhatsThisId(item);
    const QString message = text(id);
    // An item whose text is empty shows its number instead, for example "101" for the header, so
    // the tip is never blank.
    return message.isEmpty() ? QString::number(id) : message;
}
