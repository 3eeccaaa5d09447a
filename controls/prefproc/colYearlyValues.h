#pragma once

// The yearly series the preferred-procedure calculator shows beside its
// fields: one year of a series (clsYearlyValue) with its display settings
// and struck-out flag, and the keyed, ordered series (colYearlyValues) that
// knows how many leading years may be struck out and averages the years
// left.
//
// Keys: the entry at position i (in the order added) is stored under the
// key "i", and holds fiscal year BaseYear - i; "0" is the latest fiscal
// year. Amounts are in the company's stored units (money in millions).
// Colours are 0x00BBGGRR values.

#include <QString>
#include <QVector>

#include <memory>
#include <optional>

class clsYearlyValue
{
public:
    // Yellow while the year may be struck out, white otherwise.
    void setAllowStrikeOut(bool allow);
    bool AllowStrikeOut() const { return m_allowStrikeOut; }
    qint32 BackColor() const { return m_backColor; }
    QString CurrencyChar() const { return m_currencyChar; }
    void setCurrencyChar(const QString &symbol) { m_currencyChar = symbol; }
    qint32 CurrencyUnits() const { return m_currencyUnits; }
    void setCurrencyUnits(qint32 units) { m_currencyUnits = units; }
    // " 12345.600 ": the amount in the display unit (units 1: as it is;
    // otherwise millions times 10^6 / 10^units), by the format, a blank
    // either side.
    QString DisplayFormattedAmount() const;
    // Black when the year may not be struck out, red when struck, blue
    // otherwise.
    qint32 ForeColor() const { return m_foreColor; }
    QString Format() const { return m_format; }
    void setFormat(const QString &format) { m_format = format; }
    // A struck flag holds only for a year that may be struck out.
    void setStrikeout(bool struck);
    bool Strikeout() const { return m_allowStrikeOut && m_strikeout; }
    double Amount() const { return m_amount; }
    void setAmount(double amount) { m_amount = amount; }

private:
    double m_amount = 0;
    bool m_allowStrikeOut = false;
    bool m_strikeout = false;
    QString m_format;
    QString m_currencyChar = QStringLiteral("$");
    qint32 m_currencyUnits = 6;
    qint32 m_foreColor = 0x000000;
    qint32 m_backColor = 0xFFFFFF;
};

class colYearlyValues
{
public:
    using Entry = std::shared_ptr<clsYearlyValue>;

    qint16 AssistantObjectID = 0;
    qint16 WhatsThisResourceID = 0;
    qint16 BaseYear = 0;
    QString Caption;

    // Adds an entry (strike-out allowed first, then the struck flag) under
    // the key when one is given; answers the new entry.
    Entry Add(double amount, bool allowStrikeOut, bool strikeOut, const QString &format,
              const QString &currencyChar, qint32 currencyUnits, const QString &key = QString());
    // The mean of the amounts of the first StrikeOutYears entries that may
    // be struck out, are not struck and are not 0; 0 when none counts.
    double CalculateAverage() const;
    void Clear();
    qint32 DefaultStrikeOutBackColor() const { return m_defaultBackColor; }
    qint32 DefaultStrikeOutForeColor() const { return m_defaultForeColor; }
    // The entry under the key, when the key's number is below Count; null
    // otherwise ("10" on a ten-entry series gives none).
    Entry Item(const QString &key) const;
    qint32 Count() const { return qint32(m_entries.size()); }
    void Remove(const QString &key);
    // The entries in the order added.
    QVector<Entry>::const_iterator begin() const { return m_entries.cbegin(); }
    QVector<Entry>::const_iterator end() const { return m_entries.cend(); }
    // Yellow and blue rows for a series with strikeable years, white and
    // black without.
    void setStrikeOutYears(qint16 years);
    qint16 StrikeOutYears() const { return m_strikeOutYears; }

private:
    QVector<Entry> m_entries;
    QVector<QString> m_keys;
    qint16 m_strikeOutYears = 0;
    qint32 m_defaultBackColor = 0xFFFFFF;
    qint32 m_defaultForeColor = 0xFF0000;
};
