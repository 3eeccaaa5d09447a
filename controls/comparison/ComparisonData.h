#pragma once

// The state of one comparison sheet and the object under the pointer.
//
// The sheet compares up to five companies over thirty numbered lines in four
// sections. Per company it keeps 31 texts (index k is line k + 1, index 30
// the company's name) and 31 best marks with the same index. A company
// without figures (no company object, or one without a symbol) has empty
// arrays: its column shows nothing and is never marked. Arrays are read
// through the bounds-checked helpers below, since a stored comparison may
// bring shorter ones.
//
// Sheet coordinates: x in sheet units (the sheet is 7.6 wide on screen; on
// paper it runs from -0.2 to 7.8), y in twips.

#include "ClickArea.h"
#include "ZRDCompany.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

class Localizer;

// The objects of the sheet; a line's code follows its line number.
enum ComparisonObjectType : int {
    coSection1Header = 0,
    coSection1Row1 = 1, // lines 1 to 4: codes 1 to 4
    coSection1Row4 = 4,
    coSection2Header = 5,
    coSection2Row1 = 6, // lines 5 to 7: codes 6 to 8
    coSection2Row3 = 8,
    coSection3Header = 9,
    coSection3Row1 = 10, // lines 8 to 23: codes 10 to 25
    coSection3Row16 = 25,
    coSection4Header = 26,
    coSection4Row1 = 27, // lines 24 to 30: codes 27 to 33
    coSection4Row4 = 30, // line 27, the first user line
    coSection4Row5 = 31, // line 28, the second user line
    coSection4Row7 = 33,
    coHeader = 34,
    coComparison = 35,
};

enum ComparisonSection : int {
    cosNone = -1,
    cosSection0 = 0,
    cosSection1 = 1,
    cosSection2 = 2,
    cosSection3 = 3,
    cosSection4 = 4,
};

enum CheckStyle : int { csCheck = 0, csCircle = 1, csSolidYellow = 2 };

namespace ComparisonLayout {

inline constexpr int LineCount = 30;     // lines 1 to 30: rows 0 to 29
inline constexpr int NameIndex = 30;     // the company name beside the lines
inline constexpr int EntryCount = 31;    // rows 0 to 30
inline constexpr int ColumnCount = 5;    // company columns on the sheet
inline constexpr float SheetLeft = 0.05f;
inline constexpr float SheetRight = 7.55f;
inline constexpr float ColumnWidth = (7.55f - 0.05f) / 8.5f;
inline constexpr float LabelWidth = 3.5f * ColumnWidth;

// The sheet row (line number - 1) of a line's object code; -1 for an object
// that is not a line (a section header, the header, the whole sheet).
int rowOfObject(int objectCode);
// The section (1 to 4) an object lies in; 0 for the header and the sheet.
int sectionOfObject(int objectCode);
// The column under sheet x: -1 the label column (x at or left of its right
// edge), 0 to 4 a company column (x at or left of that column's right
// edge), -2 left of the sheet's left edge or right of its right edge. One
// rule for clicks, the pointer and double clicks: x = 4.0206 (the edge of
// the first and second company columns) is in the first company column.
int columnAt(float x);

} // namespace ComparisonLayout

struct ComparisonData
{
    QString strPreparedBy;
    QDateTime datLastUpdated = vb::zeroDate();
    bool blnShowCircles = false;
    bool blnShowHeader = false;
    int enumMarkSection = cosSection0;
    int enumGraySection = cosSection0; // the control sets -1 when it is cleared
    int enumCheckStyle = csCheck;
    qint32 enumUserMode = 0;   // 0 beginner, 1 experienced
    qint32 enumZoneOption = 0; // 0 thirds, 1 quarters
    qint32 lngMarkColor = 0;
    qint32 lngCheckColor = 0;
    float sngMarkWidth = 0;
    QString strField27;
    QString strField28;
    qint32 enumOrigField27 = 0; // the standard entry (6 to 11) the stored line had; 0 none
    qint32 enumOrigField28 = 0;
    qint32 lngForeColor = 0;
    qint32 lngDataColor = 0;
    QVector<ZRDCompanyPtr> vntCompanies; // column order; a slot may be null
    QVector<QVector<bool>> vntSelected;
    QVector<QStringList> vntData;
    QVector<QStringList> vntOrigData; // the texts as the comparison record brought them
    int intCompanyCount = 0;
    int intActiveCompanyCount = 0;
    float sngFontFactor = 0;
    float sngPart1Top = 0;
    float sngPart2Top = 0;
    float sngPart3Top = 0;
    float sngPart4Top = 0;
    QImage objLogo;

    // Runs when made: five company slots without a company, five arrays of
    // 31 empty texts and five of 31 false marks. Nothing else changes.
    ComparisonData() { Clear(); }
    void Clear();

    // The text of company c at row k, "" where there is none.
    QString text(int company, int row) const;
    // The mark of company c at row k, false where there is none.
    bool mark(int company, int row) const;
    // Whether company c has figures (a non-empty text array).
    bool hasTexts(int company) const;
};

// The object under the pointer.
class ComparisonObject
{
public:
    int enumObject = coComparison;
    Point objLocation; // in the units of the surface it was taken on
    QVariant vntValue;

    void setLocalizer(const Localizer *strings) { m_strings = strings; }
    // The What's This text: text 200 + code for codes 0 to 34, text 235 for
    // any other code; "" without a string table. Line feeds separate the
    // lines of a text that has several.
    QString strWhatThis() const;

private:
    const Localizer *m_strings = nullptr;
};
