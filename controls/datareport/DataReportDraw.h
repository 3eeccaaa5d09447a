#pragma once

// The data report's drawing state, shared by the five bands of one control:
// the surface of the pass (the screen picture, or the printer while
// printing), its fonts, colours and tab width, the item values, and the
// primitives the bands draw with: colours by id, a labelled item, an
// underlined value, and the "~" template renderer. Every item drawn is
// registered as a click area under its item id for the pointer handling.
//
// Units are twips of the surface of the pass (its scale left at twips).
// While blnPrinter is set the disabled colour is never used, bands are not
// cleared, the outline is left alone and check marks are drawn thicker.
//
// Template mark-up (a word holding "~" is a tag word; its "~" are removed
// and the rest matched, with case, against R, /R, T, /T, B, /B, I, /I, U,
// /U, S, /S, F, /F, CR, CHK, CLR, then a whole number naming an item):
//   "Sales ~101 for the year"  prints Sales, the value of item 101 in an
//                              underlined cell, "for the year"
//   "~BNet ~/B"                Net in bold at 0.975 of the base size
//   "~F1.5 Big ~/F"            Big at 1.5 times the base size
//   "first ~CRsecond"          second at the left edge of the next line
//   "~CHK302 Label"            a two-character box, ticked when item 302
//                              holds a true value, then Label in bold
//   "~CLR3 text"               text in the data colour (it stays set)
//   "~q", "a~b"                print nothing (three blanks in the measure)
// Words wrap at the surface's width less TabWidth; a word wider than the
// line is put on a line of its own and never broken.

#include "ClickArea.h"
#include "DataReportItems.h"
#include "FontSubstitution.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class Localizer;
class TwipsSurface;

class DataReportDraw
{
public:
    DataReportDraw();

    // --- State of the pass ---------------------------------------------------------
    TwipsSurface *picDataReportReport = nullptr;
    float TabWidth = 0;
    DataReportValues vntData;
    // The notes as typed, cut at their line breaks (the notes band prints
    // them word by word, without mark-up).
    QStringList notesParagraphs;
    FontSpec LargeFont;
    FontSpec SmallFont;
    FontSpec TitleFont;
    qint32 DataColor = 0xFF0000;
    qint32 ForeColor = 0;
    qint32 TitleColor = 0;
    qint32 DisabledColor = qint32(0x80000011);
    bool blnPrinter = false;
    const Localizer *objLocalizer = nullptr;
    qint32 UserMode = 0;
    QImage imgLogo;
    QString strCurrencySymbol;
    qint32 ProgramPlatform = 0;

    // The red outline of the current band: where DrawHighlight last put it
    // (left, top, width, height) and whether it shows.
    struct Mark
    {
        QRectF rect;
        bool visible = false;
    };
    Mark shpMark;

    // On paper: the lowest y a line of text may end at, and what starts the
    // next page (it leaves the print position at the new page's top). 0: no
    // limit (the screen, and paper without page breaks).
    float pageBottom = 0;
    std::function<void()> newPage;

    // --- Texts ---------------------------------------------------------------------------
    // The string-table text, the default when there is none (or no table).
    QString loadString(int id, const QString &defaultText = QString()) const;
    // The text of a single item; empty for a series, a missing entry or an
    // id outside the array.
    QString itemText(int id) const;

    // A text set into a room (twips): smaller, down to three quarters of
    // its size, when it is wider, and cut with an ellipsis when even that
    // does not fit. The surface's font size is left as set; the caller
    // restores the font.
    static QString FitText(TwipsSurface &surface, const QString &text, double room);

    // --- Click areas ---------------------------------------------------------------------
    static constexpr int FirstArea = 1;
    static constexpr int LastArea = 401;
    using ClickAreas = std::array<std::shared_ptr<ClickArea>, LastArea + 1>;

    void ResetClickArea();
    // Stores the area of an item (border sizes 0); an id outside 1..401
    // stores nothing.
    void SaveClickObject(float sngLeft, float sngTop, float sngWidth, float sngHeight, const QVariant &vntValue,
                         int intOrder, bool blnReadOnly);
    // The first area, in id order, holding the point (edges included);
    // null when none does.
    std::shared_ptr<ClickArea> GetCurrentDataObject(float X, float Y) const;
    // The area stored for the id; null when none or outside 1..401.
    std::shared_ptr<ClickArea> GetDataObject(int id) const;
    const ClickAreas &clickAreas() const { return m_areas; }
    void setClickAreas(const ClickAreas &areas) { m_areas = areas; }
    // The band of an item id: 1..4 -> 1, 101..128 -> 2, 201..213 -> 3,
    // 301..306 -> 4, 401 -> 5, any other -1.
    static int GetSectionByDataItemID(int enumObjectID);

    // --- Colours ---------------------------------------------------------------------------
    // By id: 1 ForeColor, 2 TitleColor, 3 DataColor, 4 DisabledColor, each
    // DisabledColor when not enabled on the screen; 5 and any other id 0.
    qint32 GetColor(int idColor, bool blnEnabled) const;

    // --- Primitives -------------------------------------------------------------------------
    // Fills the rectangle with the surface's back colour (screen only).
    void ClearSectionArea(float X1, float Y1, float X2, float Y2);
    // Places the outline at left + 30 .. right, top .. bottom and shows or
    // hides it (screen only).
    void DrawHighlight(bool blnShow, float left, float right, float top, float bottom);
    // A label (string of the item's id) at x1 and the value at x2 on one row,
    // the value's line underlined up to sngWidth (an x position); the click
    // area runs from x1 to sngWidth over the row.
    void PrintItem(float sngXPos1, float sngXPos2, float sngWidth, float sngYPos, float sngHeight, int itemId,
                   int Alignment, bool blnEnabled);
    // One value in the data colour between a prefix and a suffix, in a cell
    // of the given size, underlined in the fore colour.
    void PrintSection(int itemId, const QString &strPrefix, const QString &strSuffix, const QString &strDefault,
                      const QString &strValue, float sngLeft, float sngTop, float sngWidth, float sngHeight,
                      int enumValueAlig, bool blnReadOnly, bool blnEnabled);
    // The "~" template renderer (see the top of this file).
    void PrintResourceSection(const QString &sItem, float sngLeft, float sngTop, bool blnEnabled);
    // Text printed as written, paragraph after paragraph: each paragraph
    // starts at sngLeft on a line of its own, its words wrap as a
    // template's do, and no "~" acts. On paper a line that would pass
    // pageBottom starts on a new page.
    void PrintLiteralText(const QStringList &paragraphs, float sngLeft, float sngTop, bool blnEnabled);

private:
    struct Word
    {
        QString text;
        bool breakBefore = false; // a new paragraph (literal text)
    };
    void renderWords(const QVector<Word> &words, bool literal, float sngLeft, float sngTop, bool blnEnabled);
    // A new line at sngLeft; on paper past pageBottom, a new page first.
    void newLine(float sngLeft);

    ClickAreas m_areas;
};
