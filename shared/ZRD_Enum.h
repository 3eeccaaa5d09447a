#pragma once

// The shared enumerations that travel between the model, the loader, the
// controls and the main program. Every value is a 32-bit integer whose number
// is part of stored settings and of the calls between libraries, so the
// numbers below must never change. Only the values listed are meaningful;
// code that receives one of these from outside (a setting, a file) must
// still be ready for a number outside the list.

#include <QtGlobal>

namespace ZRD_Enum {

// Program edition: the main edition, or the sibling edition whose loader
// uses its own components, tables and columns.
enum class enumProgramPlatform : qint32 {
    Main = 0,
    Sibling = 1,
};

// How a price range is split into buy, hold and sell zones.
enum class ZoneType : qint32 {
    Thirds = 0,   // 33/33/33
    Quarters = 1, // 25/50/25
};

// Which series a scale factor or default growth line is made for; the kind
// decides the substitute of a missing newest value and the factor table.
enum class SeriesSource : qint32 {
    EPS = 0,
    Sales = 1,
    PreTaxProfit = 2,
    Price = 3,
};

// How a growth rate is fitted to a yearly series. The graph's current method
// can also be UserSet, when the user drew or dragged the line; a default
// method setting other than MidPoint asks for least squares.
enum class ProjectionMethod : qint32 {
    MidPoint = 0,
    LeastSquares = 1,
    UserSet = 2,
};

// The user's experience level.
enum class UserMode : qint32 {
    Beginner = 0,
    Experienced = 1,
};

// Why a dialog-like control asks its host to close or apply it.
enum class UnloadMode : qint32 {
    Cancel = -1,
    OK = 0,
    Apply = 1,
};

// Averages of a yearly series: plain mean, or newer years weighing more.
enum class AverageMethod : qint32 {
    Simple = 0,
    Weighted = 1,
};

// The guide line of the high price/earnings column of the portfolio guide:
// the year's own high P/E, or the average of high and low times 1.5 (any
// value other than YearHighPE behaves as AverageTimesOneAndHalf).
enum class HighPEMethod : qint32 {
    YearHighPE = 1,
    AverageTimesOneAndHalf = 2,
};

// Border of an embedded control.
enum class BorderStyle : qint32 {
    None = 0,
    FixedSingle = 1,
};

// Colour of an assistant alert circle, as a colour value 0x00BBGGRR. None
// marks an item without an alert (no circle is drawn for it).
enum class AlertColor : qint32 {
    None = -1,
    Red = 0x000000FF,
};

} // namespace ZRD_Enum
