#pragma once

// The live figures of the guidance pages: the 44 data fields a page text
// names by number (MessageCenterDataConstants), computed from the company
// the control is bound to each time a page is laid out, and the display kind
// each one is shown in.
//
// The company is the host's own object (shared, not a copy); binding it
// fills its latest-quarter EPS once when that is 0 (the four latest
// quarters, else the latest year). The yearly prices and P/E ratios are
// taken at binding; every other figure is read when the field is asked for.
//
// A field with no value yields the empty text; so does a figure that is not
// defined (a zero divisor, the root of a negative base): a page never shows
// NaN or a made-up percentage. Growth rates are fractions (0.1487 is
// 14.87 %); the P/E guidelines and the verdict follow the control's
// HighPEGuideCalcMethod (1: the year's high P/E; otherwise 1.5 x the average)
// and Zoning (0 thirds, 1 quarters).

#include "ZRDCompany.h"
#include "zrdCompute.h"
#include "zrdValue.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

class MessageCenterFields
{
public:
    // Words asked of the control's string table with a default text.
    using LoadString = std::function<QString(int id, const QString &defaultText)>;

    explicit MessageCenterFields(LoadString loadString = {});

    void setLoadString(LoadString loadString) { m_loadString = std::move(loadString); }

    // Binds a company (null: none; every field is then the empty text).
    void BindCompany(const ZRDCompanyPtr &company);
    const ZRDCompanyPtr &company() const { return m_company; }

    // The field's value: a float, a double (the relative value), an int
    // (years), a text, or an invalid variant (no P/E guideline in force).
    // The empty text for an id that is not a field, or without a company.
    QVariant GetDataFieldValue(int id) const;

    // The display kind of a field (0 years, 1 texts, 4 fractions as
    // percent, 8 prices, 11 ratios, 13 prices to three decimals); nothing
    // for an id that names no field.
    static std::optional<int> fieldKind(int id);
    // The value in its kind's format, zeros hidden: "" for an empty value or
    // a number equal to 0 (or not finite); a text as it is.
    static QString FormatValue(const QVariant &value, int kind);
    // What a page shows for the field; nothing when the id names no field.
    std::optional<QString> displayText(int id) const;
    // Why a field shows no figure, in the words a page uses: what the study
    // lacks for it ("(enter yearly long-term debt and equity)"), from the
    // control's string table (texts 20 to 41). Empty for an id that names
    // no field.
    QString missingReason(int id) const;

    qint32 HighPEGuideCalcMethod() const { return m_highPEMethod; }
    void setHighPEGuideCalcMethod(qint32 method) { m_highPEMethod = method; }
    qint32 Zoning() const { return m_zoning; }
    void setZoning(qint32 zoning) { m_zoning = zoning; }

    // Compound yearly growth over the five years from the mean of elements
    // 5 and 6 to the mean of elements 0 and 1 (120, 100, 90, 80, 70, 60, 50
    // gives 0.1487); 0 when the series is too short, the earlier mean is 0
    // or the two means are equal; nothing when the earlier mean is below 0
    // or the recent one makes the ratio negative (no rate can be measured).
    static std::optional<float> CheckListGrowthRate(const QVector<double> &series);

private:
    QString word(int id, const char *defaultText) const;
    QVariant verdict() const;
    QVariant guidelines(bool names) const;
    std::optional<double> relativeValue() const;
    // The four-quarter EPS as every view takes it (FourQuarterEPS::CurrentOf)
    // and the price over it.
    float currentEPS() const;
    float currentPE() const;

    LoadString m_loadString;
    ZRDCompanyPtr m_company;
    ZRDJAnalysisPtr m_analysis;
    ZRDJCheckListPtr m_checkList;
    ZRDJFYNPtr m_fyn;
    QVector<double> m_yHigh;
    QVector<double> m_yLow;
    QVector<double> m_peHigh;
    QVector<double> m_peLow;
    qint32 m_highPEMethod = 2;
    qint32 m_zoning = 0;
    zrdValue m_value;
    zrdCompute m_compute;
};
