#pragma once

// The preferred-procedure calculator without its window: the company it
// works on (a copy of the host's, so that nothing reaches the host's
// company unless the user accepts), the seven inputs with their
// defaults, the yearly series behind them, the projection of EPS five years
// ahead from revenue, margin, tax rate, preferred dividends and shares, and
// the commit of the projection into the company's growth rates and graph
// lines. The calculator's widget shows and edits these members; everything
// here runs without a window.
//
// Units: revenue, preferred dividends and share counts are held in
// millions, whatever unit the company shows them in (its option's intUnit:
// 3 thousands, 6 millions, 9 billions); growth rates, margins and tax rates
// are held in percent; the company's growth rates are fractions.

#include "colYearlyValues.h"

#include "ZRDCompany.h"

#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

class Localizer;
class zrdCompute;
class zrdValue;

// The calculator's fields in assistant requests and tips.
enum PrefProcFieldIDConstants : int {
    idNone = 0,
    idTaxRate = 1,
    idPTIRev = 2,
    idStartRevenue = 3,
    idStartEPS = 4,
    idRevenueGrowth = 5,
    idPrefDivPaid = 6,
    idNumShares = 7,
    idResultEPSGrowth = 8,
    idResultEPS = 9,
    idYearlyTaxRate = 10,
    idYearlyPTIRev = 11,
    idYearlyRevenue = 12,
    idYearlyEPS = 13,
    idYearlyNumShares = 14,
};

enum ActionConstants : int { idNothing = 0, idCommand = 1, idCheck = 2 };

// The items of the edit pop-up menu (their caption texts).
enum PopupEditMenu : int {
    idUndo = 6100,
    idCut = 6101,
    idCopy = 6102,
    idPaste = 6103,
    idDelete = 6104,
    idSelectAll = 6105,
    idResetToDefault = 6106,
    idAssistant = 6107,
    idWhatsThis = 6108,
};

// One of the nine number fields: what it shows and stores.
struct PrefProcField
{
    int id;              // PrefProcFieldIDConstants
    const char *format;  // shown as, and formatted on leaving
    bool scaled;         // shown in the company's unit
    int helpId;          // What's This text and help topic
    int maxLength;
    bool result;         // the two result fields: shown, never typed
};

class PrefProcModel
{
public:
    // The nine fields in tab order.
    static const std::array<PrefProcField, 9> &fields();
    static const PrefProcField *field(int id);

    PrefProcModel();
    ~PrefProcModel();
    PrefProcModel(const PrefProcModel &) = delete;
    PrefProcModel &operator=(const PrefProcModel &) = delete;

    // --- String tables -------------------------------------------------------------
    // The calculator's table of the main edition, and the sibling edition's.
    static const Localizer &mainStrings();
    static const Localizer &siblingStrings();
    void setLocalizer(const Localizer *strings) { m_strings = strings; }
    const Localizer *localizer() const { return m_strings; }
    QString text(int id) const;

    // --- State ---------------------------------------------------------------------------
    ZRDCompanyPtr HeldCompany;
    ZRDOptionPtr CompanyOption;
    ZRDJAnalysisPtr CompanyJAnalysis;
    ZRDJPrefProcPtr WorkJPrefProc;
    float StartRevenue = 0, DefaultStartRevenue = 0, QuarterlyStartRevenue = 0;
    float RevenueGrowth = 0, DefaultRevenueGrowth = 0;
    float PrefDivPaid = 0, DefaultPrefDivPaid = 0;
    float NumShares = 0, DefaultNumShares = 0;
    float StartEPS = 0, DefaultStartEPS = 0, QuarterlyStartEPS = 0;
    float ResultEPSGrowth = 0;
    double ResultEPS = 0; // four decimals
    QVector<double> YearlyMargins = QVector<double>(10, 0.0);
    std::shared_ptr<colYearlyValues> TaxRateSeries, PTIRevSeries, RevenueSeries, EPSSeries, NumSharesSeries;
    std::shared_ptr<colYearlyValues> ShownSeries;
    QString CurrencySymbol;
    QString Caption = QStringLiteral("Preferred Procedure Calculator");
    int ProgramPlatform = 0;

    // --- Company -------------------------------------------------------------------------
    // Loads a copy of the company (the host's object is never written):
    // every input and its default, the five yearly series and the
    // four-quarter alternatives. Writes into the copy a unit of 6 when its
    // unit is not 3, 6 or 9, and its tax rate when the judgement has none.
    // Null empties the series and keeps the inputs.
    void setObjCompanyData(const ZRDCompanyPtr &company);
    // The held copy with the working judgement, the struck years and the
    // EPS line of the results written in; null without a company. The host
    // takes it as its company after OK.
    ZRDCompanyPtr objCompanyData();
    // The default revenue growth by the method: 0 mid point, otherwise least
    // squares without the years struck on the graph (both within +-20 %).
    void setEnumDefaultMethod(int method);

    // --- Calculation and commit ------------------------------------------------------------
    enum class CalcResult {
        Done,
        SameAsStart, // the projection equals the start EPS: nothing to project
        NoStartEPS,  // a start EPS of 0 or below gives no growth
        NotANumber,  // the inputs give no finite projection
    };
    // Projects the EPS five years ahead and its growth from the start EPS;
    // only Done changes the results.
    CalcResult Calculate();
    // What OK writes at once: both growth rates, the graph's EPS, minimum
    // EPS and revenue projection lines and its plot flags. A line end whose
    // value is not above 0 keeps its place.
    void CommitOK();
    // True while the projected EPS is a number other than 0 (OK and Apply
    // are offered then).
    bool canCommit() const { return ResultEPS != 0; }

    // --- Values of the fields ----------------------------------------------------------------
    // 10^a / 10^b: UnitFactor(6, unit) turns millions into the company's unit.
    static double UnitFactor(int a, int b);
    int unit() const;
    // The name of the company's unit (texts 3003, 3006, 3009).
    QString UnitCaption() const;
    // The field's value as it shows ("0.000" in the company's unit for the
    // money and share fields); zero shows empty.
    QString fieldText(int id) const;
    // A field's value in a format: the fields hold singles, so a value is
    // shown as the single it is (a share count of 45.3 million in
    // thousands is 45300.000, not the 45299.998 its double product reads);
    // "" for a value that is not finite.
    static QString formatValue(double value, const QString &format);
    // Cleans a typed entry: a number is formatted ("" for 0); "1 1/2" and
    // "3/4" become decimals; blanks go; what does not read as a number
    // comes back as cleaned.
    static QString FormatEntry(const QString &text, const QString &format);
    // A field left after the user changed it: the text cleaned, and stored
    // (scaled fields from the company's unit into millions). False, with
    // nothing stored, when the text does not read as a number, or reads as
    // a figure beyond what the field's kind can be (tooLarge then says so).
    bool storeFieldText(int id, const QString &text, QString *shown = nullptr, QString *tooLarge = nullptr);
    // Whether a text pasted or typed into a field reads as a number the
    // field takes (blank for none).
    static bool isEntryNumber(const QString &text);

    // --- Resets and choices ----------------------------------------------------------------------
    // Revenue growth, preferred dividends and shares back to their
    // defaults; tax rate and margin to the average of their years left.
    void Reset(int id);
    // The start revenue or start EPS set to a chosen value (millions or
    // EPS).
    void ApplyStartValue(int id, float value);
    // The value a field's pop-up offers as its default, in the form the
    // field shows (the company's unit for money and shares, percent for
    // rates).
    double offeredDefault(int id) const;
    // The value a field label's action puts into its field: the company's
    // own figure (the latest year's sales, EPS and margin, its growth rate in
    // percent, its tax rate, preferred dividends and shares), in the form
    // the field shows.
    double labelDefault(int id) const;
    // Strikes a year of the shown series out or back (the years that may be
    // struck only); the tax rate or margin takes the new average.
    bool ToggleValueStrikeOut(int row);

    // The series a field's focus shows (none for the preferred dividends;
    // the results keep what shows).
    std::shared_ptr<colYearlyValues> seriesOfField(int id) const;

private:
    float *valueOf(int id);
    void LoadSeries(colYearlyValues &series, int baseYear, const QVector<double> &amounts,
                    const QVector<bool> &struck, int strikeable, const QString &format, int unitCode, int fieldId,
                    int whatsThisId);
    float Last4QuartersValue(const QVector<double> &quarters, float yearly) const;

    const Localizer *m_strings = nullptr;
    std::shared_ptr<zrdCompute> m_compute;
    std::unique_ptr<zrdValue> m_value;
};
