/*
 * Turns the sheet's object codes and x positions into rows, sections and company columns, and
 * guards reads of the per-company texts and marks. The mapping functions keep no state, so a click
 * is resolved by combining the row of its object with the column of its x. Texts and marks share
 * the same company and row index, and a read outside the arrays yields an empty text or false.
 */
#include "ComparisonData.h"

#include "Localizer.h"

namespace ComparisonLayout {

// Every section header before a line takes one code, so the gap between code and row grows by one
// per section: code 6 is row 4 and code 33 is row 29.
int rowOfObject(int objectCode)
{
    if (objectCode >= 1 && objectCode <= 4)
        return objectCode - 1;
    if (objectCode >= 6 && objectCode <= 8)
        return objectCode - 2;
    if (objectCode >= 10 && objectCode <= 25)
        return objectCode - 3;
    if (objectCode >= 27 && objectCode <= 33)
        return objectCode - 4;
    return -1;
}

int sectionOfObject(int objectCode)
{
    if (objectCode >= 0 && objectCode <= 4)
        return 1;
    if (objectCode >= 5 && objectCode <= 8)
        return 2;
    if (objectCode >= 9 && objectCode <= 25)
        return 3;
    if (objectCode >= 26 && objectCode <= 33)
        return 4;
    return 0;
}

int columnAt(float x)
{
    // Written as negated comparisons so that a NaN position also ends here as outside.
    if (!(x >= SheetLeft) || !(x <= SheetRight))
        return -2;
    if (x <= SheetRight - ColumnCount * ColumnWidth)
        return -1;
    // The first right edge not left of x wins: x = 5 passes 4.02 and 4.90, stops at 5.79 and gives
    // column 2.
    for (int c = 1; c <= ColumnCount; ++c) {
        if (x <= SheetRight - (ColumnCount - c) * ColumnWidth)
            return c - 1;
    }
    return ColumnCount - 1;
}

} // namespace ComparisonLayout

void ComparisonData::Clear()
{
    using namespace ComparisonLayout;
    vntData = QVector<QStringList>(ColumnCount, QStringList(EntryCount, QString()));
    vntSelected = QVector<QVector<bool>>(ColumnCount, QVector<bool>(EntryCount, false));
    vntCompanies = QVector<ZRDCompanyPtr>(ColumnCount);
}

QString ComparisonData::text(int company, int row) const
{
    if (company < 0 || company >= vntData.size())
        return QString();
    return vb::at(vntData[company], row);
}

bool ComparisonData::mark(int company, int row) const
{
    if (company < 0 || company >= vntSelected.size())
        return false;
    return vb::at(vntSelected[company], row, false);
}

bool ComparisonData::hasTexts(int company) const
{
    return company >= 0 && company < vntData.size() && !vntData[company].isEmpty();
}

QString ComparisonObject::strWhatThis() const
{
    if (!m_strings)
        return QString();
    const int id = enumObject >= 0 && enumObject <= coHeader ? 200 + enumObject : 235;
    QString text = m_strings->LoadString(id);
    // The table stores line breaks as carriage returns; the tip breaks at
    // line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text;
}
