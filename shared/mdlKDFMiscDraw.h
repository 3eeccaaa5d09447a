#pragma once

// Drawing helpers that reach a surface only through its print position,
// pens, fills and text measures, so one routine serves screen and paper.
// Both work in a scale whose y runs down the page (twips, as the pages use
// them).

#include <QString>
#include <QStringList>

#include <functional>

class TwipsSurface;

namespace mdlKDFMisc {

// Prints strText into the cell with top-left (sngLeft, sngTop) and the size
// given. Vertically centred on the cell (a text taller than the cell starts
// above it); lngAlign 0 left, 1 right, 2 centred (a text 400 wide in a cell
// 1000 wide starts 300 right of the cell's left edge). blnCut: while the
// text has more than one character and is wider than the cell, its last
// character and then any blanks at its end are dropped; the position stays
// the one worked out for the full text. blnNewLine: the print position then
// moves to the next line; otherwise it stays right after the text.
void PrintInCell(const QString &strText, float sngWidth, float sngHeight, float sngLeft, float sngTop,
                 TwipsSurface &surface, qint32 lngAlign, bool blnNewLine, bool blnCut);

// The same placement without the cut, for pages that print a column of
// values one under another: afterwards x is back at the text's own left
// edge (cell left + the alignment offset), y one line lower with
// blnNewLine, at the text's top without it. A right-aligned "12.5" in a
// cell from 1000 to 2000 leaves x at 2000 - width("12.5"). blnFigure: the
// text is a figure that must stay in its cell, fitted as
// PrintFigureInCell fits it (the font size is as before afterwards).
void PrintInCellAtTextLeft(const QString &strText, float sngWidth, float sngHeight, float sngLeft, float sngTop,
                           TwipsSurface &surface, qint32 lngAlign, bool blnNewLine, bool blnFigure = false);

// Lowers the surface's font size so that strText fits sngWidth, to no less
// than dblSmallest times the size (and 4 points); a text that fits keeps the
// size. For values on a fill-in line, which should shrink rather than lose
// their end. dblSmallest 0 shrinks as far as the text needs (a figure in a
// table column, which must never reach its neighbour).
void shrinkToFit(TwipsSurface &surface, const QString &strText, double sngWidth, double dblSmallest = 0.5);

// Lowers the surface's font size so that a line of text (TextHeight) is at
// most sngHeight high, to no less than dblSmallest times the size (and 4
// points); a font whose lines fit keeps its size. For lines set at a pitch
// the form fixes (the rows of a table, a heading of stacked lines), so that
// each stays clear of the next and of the rules round it.
void shrinkToHeight(TwipsSurface &surface, double sngHeight, double dblSmallest = 0.5);

// How many characters of strHead the longest start of it takes that,
// trimmed and with strAfter after it, is at most sngWidth wide as width
// measures it; -1 when not even strAfter alone fits. Found by halving, so a
// long text takes a few measures, not one for each character.
qsizetype longestFittingStart(const QString &strHead, const QString &strAfter, double sngWidth,
                              const std::function<double(const QString &)> &width);

// A figure cut from its end to fit sngWidth as width measures it, with an
// ellipsis where it was cut; blanks round it (a column's margin) and what
// follows its last digit (a unit, a per cent sign) stay and count
// ("  300,000,000.00 M  " -> "  300,00… M  ", "1,234.5%" -> "1,2…%"). The
// whole figure when it fits; an empty text when not even the ellipsis and
// what stays do.
QString cutFigure(const QString &strText, double sngWidth, const std::function<double(const QString &)> &width);

// strText cut from its end until it fits sngWidth in the surface's font,
// with an ellipsis where it was cut; the whole text when it fits. A text
// ending in a part in brackets keeps that part and loses letters before it
// ("Consolidated Holdings (CHX)" in the width of "Consolidated (CHX)"
// gives "Consolida… (CHX)"). Nothing fits: an empty text. For names in the
// forms' headers, which must not run into what stands beside them.
QString elideToWidth(const TwipsSurface &surface, const QString &strText, double sngWidth);

// A figure made to fit sngWidth in the surface's font, for a cell it must
// never run out of: a figure that fits comes back whole; a wider one is set
// smaller (shrinkToFit, to no less than dblSmallest times the size and 4
// points), and what still does not fit loses its end to an ellipsis
// ("300,000,000,000,000.00" in the room of "300,000,0…"). Blanks around it
// (a right-aligned column's margin) are kept and count towards the width.
// Nothing fits, not even an ellipsis: an empty text. The surface keeps the
// size the figure needs; the caller prints and sets the size back (as
// PrintFigureInCell does).
QString fitFigure(TwipsSurface &surface, const QString &strText, double sngWidth, double dblSmallest = 0.6);

// PrintInCell for a figure: placed as PrintInCell places it (lngAlign 0
// left, 1 right, 2 centred; vertically centred), made to fit the cell by
// fitFigure, so that it never reaches a neighbour whatever its size. The
// font size is as before afterwards; returns the text printed.
QString PrintFigureInCell(const QString &strText, float sngWidth, float sngHeight, float sngLeft, float sngTop,
                          TwipsSurface &surface, qint32 lngAlign, bool blnNewLine, double dblSmallest = 0.6);

// PrintInCell for a caption that must stay inside its box (a column
// heading): placed as PrintInCell places it (lngAlign 0 left, 1 right, 2
// centred; vertically centred in sngHeight), but set smaller where it is
// wider than the cell less sngMargin at each side or taller than
// sngLineHeight (the cell's height when 0), to no less than half its size,
// and cut with an ellipsis where it is still too wide ("% CHANGE" in the
// room of "% CHA…"). The font size is as before afterwards; returns the
// text printed.
QString PrintCaptionInCell(const QString &strText, float sngWidth, float sngHeight, float sngLeft, float sngTop,
                           TwipsSurface &surface, qint32 lngAlign, float sngMargin, float sngLineHeight = 0);

// Prints the lines of a heading one under another, each centred across the
// cell from sngLeft sngWidth wide, their block centred on sngMiddle with
// the lines sngPitch apart, or a line's height apart where the font's lines
// are taller than that, so that they never run into each other. The block
// stays between sngTop and sngBottom (the heading's box), and the font is
// set smaller where even the box is too little room for the lines, or the
// widest line is wider than the cell less sngMargin at each side; all lines
// share one size. The font size is as before afterwards.
void PrintStackedCaption(const QStringList &lines, float sngWidth, float sngLeft, float sngMiddle, float sngPitch,
                         float sngTop, float sngBottom, TwipsSurface &surface, float sngMargin);

// Fills (blnFill: FillStyle lngFillStyle in lngFillColor, inside an
// outline in lngFillColor) and/or frames (blnBorder: four lines in
// lngBorderColor) the rectangle from (sngX, sngY) of the size given, with
// lines sngDrawWidth pixels wide. Afterwards the fill style is transparent
// (1) when the box was filled, untouched otherwise; ForeColor and DrawWidth
// are as before.
void DrawBox(float sngX, float sngY, float sngWidth, float sngHeight, qint32 lngFillStyle, qint32 lngFillColor,
             qint32 lngBorderColor, bool blnFill, bool blnBorder, TwipsSurface &surface, float sngDrawWidth);

} // namespace mdlKDFMisc
