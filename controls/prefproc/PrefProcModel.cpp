/*
 * Turns a company's study into an editable preferred-procedure calculation and writes the result
 * back. Loading copies the company, fills the working figures, yearly series and defaults; field
 * texts then edit those figures, a calculation derives a projected EPS and its growth from them,
 * and committing puts rates and line ends into the copy. Amounts are kept in units of ten to the
 * sixth and converted only where a field is shown or stored. The default growth method is applied
 * after loading, since it reads the held copy, and a commit uses the results of the last
 * successful calculation.
 */
#include "PrefProcModel.h"

#include "EntryKeys.h"
#include "Localizer.h"
#include "ProjectionLines.h"
#include "SafeDivide.h"
#include "VB.h"
#include "ZRDCloneCompany.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscNumbers.h"
#include "zrdCompute.h"
#include "zrdValue.h"

#include <cmath>
#include <limits>

namespace {

// Shared by the revenue compounding, the EPS growth and the graph line ends, so the three have to
// stay on the same span.
constexpr int projectionYears = 5;

// A single that is a finite number, or nothing.
std::optional<float> single(double value)
{
    // The bound lies just under the largest float (about 3.4028e38), because converting a double
    // beyond the float range is undefined in C++.
    if (!std::isfinite(value) || std::abs(value) > 3.4e38)
        return std::nullopt;
    return float(value);
}

float singleOr0(double value)
{
    return single(value).value_or(0.0f);
}

// The natural logarithm of a value above 0; nothing for any other value.
std::optional<float> logOf(double value)
{
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(value > 0) || !std::isfinite(value))
        return std::nullopt;
    return single(std::log(value));
}

// The start of a projection line as the calculator shows it. The graph
// keeps a line as the logarithm of value / factor; a single-precision
// logarithm carries about six significant digits of the value, and the
// seventh is noise of the round trip (2440 comes back as 2439.999), so the
// value is taken to six.
float shownStart(double v)
{
    if (!std::isfinite(v) || v == 0)
        return singleOr0(v);
    // The scale shifts six significant digits in front of the point. For 2439.999 the logarithm
    // floors to 3, the scale is 100, 243999.9 rounds to 244000 and the result is 2440.
    const double scale = std::pow(10.0, 5 - int(std::floor(std::log10(std::abs(v)))));
    const double rounded = std::round(v * scale) / scale;
    // For a tiny value the scale overflows to infinity and the quotient is NaN; the value then
    // stays unrounded.
    if (std::isfinite(rounded))
        v = rounded;
    return singleOr0(v);
}

} // namespace

// Fields marked true in the third column are amounts that follow the company's unit; percents and
// per-share figures are not scaled. The format also sets the precision of what gets stored,
// because an entry is formatted before it is read back.
const std::array<PrefProcField, 9> &PrefProcModel::fields()
{
    static const std::array<PrefProcField, 9> table = {{
        {idStartRevenue, "0.000", true, 7006, 12, false},
        {idRevenueGrowth, "0.0", false, 7008, 7, false},
        {idPTIRev, "0.0", false, 7005, 12, false},
        {idTaxRate, "0.0", false, 7004, 7, false},
        {idPrefDivPaid, "0.000", true, 7009, 12, false},
        {idNumShares, "0.000", true, 7010, 12, false},
        {idStartEPS, "0.00", false, 7007, 12, false},
        {idResultEPSGrowth, "0.0", false, 7011, 7, true},
        {idResultEPS, "0.00", false, 7012, 12, true},
    }};
    return table;
}

// Gives nullptr for an id outside the table; the text methods treat that as blank or refused.
const PrefProcField *PrefProcModel::field(int id)
{
    for (const PrefProcField &f : fields()) {
        if (f.id == id)
            return &f;
    }
    return nullptr;
}

// The value helper shares ownership of the compute object, so m_compute has to be declared before
// m_value in the class for this initialisation order to hold.
PrefProcModel::PrefProcModel()
    : m_compute(std::make_shared<zrdCompute>()), m_value(std::make_unique<zrdValue>(m_compute))
{
    m_strings = &mainStrings();
}

// Defined here, where zrdValue is a complete type, as the unique_ptr needs that to delete it.
PrefProcModel::~PrefProcModel() = default;

// Built on first use and kept for the life of the program, so the plain pointer the constructor
// takes to it stays valid.
const Localizer &PrefProcModel::mainStrings()
{
    static const Localizer strings(QStringLiteral(":/prefproc/strings.tsv"));
    return strings;
}

const Localizer &PrefProcModel::siblingStrings()
{
    static const Localizer strings(QStringLiteral(":/prefproc/strings.tsv"), QStringLiteral(":/prefproc/sibling.tsv"));
    return strings;
}

QString PrefProcModel::text(int id) const
{
    return m_strings ? m_strings->LoadString(id) : QString();
}

// ---------------------------------------------------------------------------
// Units

double PrefProcModel::UnitFactor(int a, int b)
{
    // The quotient of two powers of ten: from a stored 6 to a shown 9 the factor is 0.001, so 2440
    // is shown as 2.44. Swapping the arguments gives the way back.
    return mdlKDFMisc::SafeDivide(std::pow(10.0, a), std::pow(10.0, b));
}

int PrefProcModel::unit() const
{
    // Any unit other than 3, 6 or 9 counts as 6, which keeps the caption id to 3003, 3006 or 3009
    // and the scaling to steps of a thousand.
    const int u = CompanyOption ? CompanyOption->intUnit : 6;
    return u == 3 || u == 6 || u == 9 ? u : 6;
}

QString PrefProcModel::UnitCaption() const
{
    return text(3000 + unit());
}

// ---------------------------------------------------------------------------
// Loading a company

float PrefProcModel::Last4QuartersValue(const QVector<double> &quarters, float yearly) const
{
    if (!HeldCompany)
        return 0;
    const float r = m_value->Last4QuartersEPS(HeldCompany->datLatestQEnding, HeldCompany->datLatestQData, quarters,
                                              yearly);
    // A result equal to the yearly figure is reported as 0, so 0 stands for "no separate quarterly
    // start", the same value used when the quarters are not newer than the year.
    return r == yearly ? 0.0f : r;
}

void PrefProcModel::LoadSeries(colYearlyValues &series, int baseYear, const QVector<double> &amounts,
                               const QVector<bool> &struck, int strikeable, const QString &format, int unitCode,
                               int fieldId, int whatsThisId)
{
    series.AssistantObjectID = qint16(fieldId);
    series.setStrikeOutYears(qint16(strikeable));
    series.BaseYear = qint16(baseYear);
    series.Caption.clear();
    series.Clear();
    series.WhatsThisResourceID = qint16(whatsThisId);
    bool allow = true;
    for (int i = 0; i < amounts.size(); ++i) {
        // Only the first strikeable rows may be struck: with 5 these are rows 0 to 4, with 0 there
        // are none. The row index as text is the entry's key, by which toggling and writing back
        // find it again.
        if (i + 1 > strikeable)
            allow = false;
        // A strike array shorter than the series (five after a commit, ten
        // when new) leaves the rest unstruck.
        series.Add(amounts[i], allow, vb::at(struck, i, false), format, QString(), unitCode, QString::number(i));
    }
}

// Order matters here: the unit is settled before the series that carry it are loaded, and the
// series with their strikes before the averages that serve as default rates.
void PrefProcModel::setObjCompanyData(const ZRDCompanyPtr &company)
{
    if (!company) {
        HeldCompany.reset();
        CompanyOption.reset();
        CompanyJAnalysis.reset();
        WorkJPrefProc.reset();
        TaxRateSeries.reset();
        PTIRevSeries.reset();
        RevenueSeries.reset();
        EPSSeries.reset();
        NumSharesSeries.reset();
        ShownSeries.reset();
        YearlyMargins = QVector<double>(10, 0.0);
        QuarterlyStartRevenue = QuarterlyStartEPS = 0;
        return;
    }
    // The calculator works on a copy: loading writes defaults into it (a
    // unit, a tax rate) and OK writes the projection, and none of that may
    // reach the host's company unless the user accepts with OK.
    ZRDCloneCompany clone;
    HeldCompany = clone.CloneZRDCompany(*company);
    ZRDCompany &c = *HeldCompany;
    // The starts of the graph's projection lines as the study has them:
    // where the graph places a line it places anew (after a new fiscal year,
    // at the new year's figures), not at the start of an earlier placing.
    const auto startOf = [&c](ProjectionLines::Line line) {
        const auto start = ProjectionLines::Start(c, line);
        return start ? shownStart(*start) : 0.0f;
    };
    StartEPS = startOf(ProjectionLines::Line::EPS);
    StartRevenue = startOf(ProjectionLines::Line::Sales);
    // The study keeps rates as fractions while the fields take percent, so 0.12 becomes 12.
    RevenueGrowth = singleOr0(ProjectionLines::Rate(c, ProjectionLines::Line::Sales) * 100.0);
    if (!c.vntOption)
        c.vntOption = std::make_shared<ZRDOption>();
    CompanyOption = c.vntOption;
    // An unknown unit is replaced in the copy itself, because the series below take intUnit
    // directly and not through unit().
    if (CompanyOption->intUnit != 3 && CompanyOption->intUnit != 6 && CompanyOption->intUnit != 9)
        CompanyOption->intUnit = 6;
    CurrencySymbol = ProgramPlatform == 0 ? CompanyOption->strCurSymbol : QString();
    CompanyJAnalysis = c.vntJAnalysis;
    // The procedure's own data is cloned once more or created new. Edits go to this working
    // object, which is put into the held company only in objCompanyData.
    WorkJPrefProc = c.vntJPrefProc ? clone.CloneZRDJPrefProc(*c.vntJPrefProc) : std::make_shared<ZRDJPrefProc>();
    // A stored share count of 0 means none was entered, so the company's own count is used. That
    // count is also what a reset returns to.
    NumShares = WorkJPrefProc->sngNumShares != 0 ? WorkJPrefProc->sngNumShares : c.sngCSO;
    DefaultNumShares = c.sngCSO;
    PrefDivPaid = DefaultPrefDivPaid = c.sngPrefDiv;
    for (int i = 0; i < YearlyMargins.size(); ++i) {
        // Pretax income as a percentage of sales: 50 on sales of 250 gives 20. A year is computed
        // only when both arrays reach it.
        if (i < c.vntYPTI.size() && i < c.vntYSales.size())
            YearlyMargins[i] = mdlKDFMisc::SafeDivide(100.0 * c.vntYPTI[i], c.vntYSales[i]);
    }

    TaxRateSeries = std::make_shared<colYearlyValues>();
    PTIRevSeries = std::make_shared<colYearlyValues>();
    RevenueSeries = std::make_shared<colYearlyValues>();
    EPSSeries = std::make_shared<colYearlyValues>();
    NumSharesSeries = std::make_shared<colYearlyValues>();
    const QVector<bool> none(10, false);
    LoadSeries(*TaxRateSeries, c.intLastFY, c.vntYTaxRate, WorkJPrefProc->vntStrikeTaxRate, 5, QStringLiteral("0.0"), 1,
               idYearlyTaxRate, 7024);
    LoadSeries(*PTIRevSeries, c.intLastFY, YearlyMargins, CompanyJAnalysis ? CompanyJAnalysis->vntStrikePTI : none, 5,
               QStringLiteral("0.0"), 1, idYearlyPTIRev, 7025);
    LoadSeries(*RevenueSeries, c.intLastFY, c.vntYSales, none, 0, QStringLiteral("0.000"), CompanyOption->intUnit,
               idYearlyRevenue, 7026);
    LoadSeries(*EPSSeries, c.intLastFY, c.vntYEPS, none, 0, QStringLiteral("0.00"), 1, idYearlyEPS, 7027);
    LoadSeries(*NumSharesSeries, c.intLastFY, c.vntYShareOust, none, 0, QStringLiteral("0.000"),
               CompanyOption->intUnit, idYearlyNumShares, 7028);
    ShownSeries = TaxRateSeries;

    // A rate of 0 counts as not yet set and is filled with the average of the series. The
    // company's rate is set along with it, which is where labelDefault reads it; a stored nonzero
    // rate leaves both alone.
    if (WorkJPrefProc->sngTaxRate == 0) {
        WorkJPrefProc->sngTaxRate = singleOr0(TaxRateSeries->CalculateAverage());
        c.sngTaxRate = WorkJPrefProc->sngTaxRate;
    }
    if (WorkJPrefProc->sngPTIRev == 0)
        WorkJPrefProc->sngPTIRev = singleOr0(PTIRevSeries->CalculateAverage());
    DefaultStartEPS = float(vb::at(c.vntYEPS, 0));
    DefaultStartRevenue = float(vb::at(c.vntYSales, 0));
    // Quarterly starts are offered only when the latest quarter ends at least a day after the
    // fiscal year. With a year end of 31 December, a quarter to 31 March qualifies and one ending
    // on the same 31 December does not.
    if (c.datLatestQEnding.isValid() && c.datLastFY.isValid()
        && c.datLastFY.date().daysTo(c.datLatestQEnding.date()) >= 1) {
        QuarterlyStartRevenue = Last4QuartersValue(c.vntQSales, DefaultStartRevenue);
        QuarterlyStartEPS = Last4QuartersValue(c.vntQEPS, DefaultStartEPS);
    } else {
        QuarterlyStartRevenue = QuarterlyStartEPS = 0;
    }
}

// Method 0 takes the midpoint growth of yearly sales, any other value a least squares fit that is
// given the graph's strikes. It changes only the default; RevenueGrowth takes it on when that
// field is reset.
void PrefProcModel::setEnumDefaultMethod(int method)
{
    if (!HeldCompany)
        return;
    float growth = 0;
    if (method == 0) {
        growth = m_compute->sngMidPoint(HeldCompany->vntYSales, true);
    } else {
        // The fit hands back its r2 as well, which is not used here.
        float r2 = 0;
        const QVector<bool> struck = HeldCompany->vntJGraph ? HeldCompany->vntJGraph->vntStrike : QVector<bool>();
        m_compute->LeastSquare(HeldCompany->vntYSales, growth, r2, struck, true);
    }
    DefaultRevenueGrowth = singleOr0(growth * 100.0);
}

// ---------------------------------------------------------------------------
// Projection and commit

PrefProcModel::CalcResult PrefProcModel::Calculate()
{
    const float taxRate = WorkJPrefProc ? WorkJPrefProc->sngTaxRate : 0.0f;
    const float margin = WorkJPrefProc ? WorkJPrefProc->sngPTIRev : 0.0f;
    const std::optional<float> revenue =
        single(StartRevenue * std::pow(1.0 + RevenueGrowth / 100.0, double(projectionYears)));
    if (!revenue)
        return CalcResult::NotANumber;
    // The pretax income is rounded to single precision before tax is taken off. Dropping the inner
    // cast can shift the last digits of the result.
    const std::optional<float> income =
        single(double(float(margin / 100.0 * *revenue)) * (1.0 - taxRate / 100.0) - PrefDivPaid);
    if (!income)
        return CalcResult::NotANumber;
    float projected = singleOr0(mdlKDFMisc::SafeDivide(*income, NumShares));
    // This comparison is exact and comes before the check of the start, so a start of 0 with a
    // projection of 0 gives SameAsStart and not NoStartEPS.
    if (projected - StartEPS == 0)
        return CalcResult::SameAsStart;
    // The growth runs from the start EPS to the projection: from a start of
    // 0 or below there is none to tell.
    if (!(StartEPS > 0))
        return CalcResult::NoStartEPS;
    float growth = 0;
    if (projected <= 0) {
        // A loss (or no shares) projects the start EPS again, without growth.
        projected = StartEPS;
    } else {
        const std::optional<float> from = logOf(StartEPS), to = logOf(projected);
        if (!from || !to)
            return CalcResult::NotANumber;
        // The growth is read from a line through two logarithms. Only the distance between 9 and
        // 14 reflects the projection span.
        growth = m_compute->sngGrowthFromLine(9, *from, 9 + projectionYears, *to);
    }
    const std::optional<float> percent = single(growth * 100.0);
    if (!percent)
        return CalcResult::NotANumber;
    // Both results are set together, after the last check that can fail, so they belong to the
    // same calculation.
    ResultEPSGrowth = *percent;
    ResultEPS = vb::roundHalfEven(projected, 4);
    return CalcResult::Done;
}

// Stores the growth rates as fractions and derives the graph's line ends from them. It uses
// ResultEPSGrowth as it stands, so a calculation has to come first.
void PrefProcModel::CommitOK()
{
    if (!HeldCompany)
        return;
    ZRDCompany &c = *HeldCompany;
    c.sngEPSProjGrRate = singleOr0(ResultEPSGrowth / 100.0);
    c.sngRevProjGrRate = singleOr0(RevenueGrowth / 100.0);
    if (!c.vntJGraph)
        c.vntJGraph = std::make_shared<ZRDJGraph>();
    ZRDJGraph &g = *c.vntJGraph;
    // Each line end is the logarithm of a value over the curve's factor. A
    // start that is not above 0 has none: that line keeps both its ends.
    if (const auto y1 = logOf(mdlKDFMisc::SafeDivide(StartEPS, g.sngFactorEPS))) {
        // The projection and its minimum line share one start. With a start quotient of 2 and a
        // rate of 0.10 the projection ends at the logarithm of about 3.221 and the minimum at that
        // of 80 percent of it, about 2.577.
        g.sngEPSProjY1 = *y1;
        g.sngEPSMinProjY1 = *y1;
        const double p = std::exp(double(*y1)) * std::pow(1.0 + c.sngEPSProjGrRate, double(projectionYears));
        // Each end is tested on its own: a growth of -100 percent or an overflow yields no
        // logarithm, and the end already stored remains.
        if (const auto y2 = logOf(p))
            g.sngEPSProjY2 = *y2;
        if (const auto minimum = logOf(p * 0.8))
            g.sngEPSMinProjY2 = *minimum;
    }
    if (const auto r1 = logOf(mdlKDFMisc::SafeDivide(StartRevenue, g.sngFactorRev))) {
        g.sngRevProjY1 = *r1;
        const double q = std::exp(double(*r1)) * std::pow(1.0 + c.sngRevProjGrRate, double(projectionYears));
        if (const auto r2 = logOf(q))
            g.sngRevProjY2 = *r2;
    }
    // CompanyOption needs no test, since loading sets it whenever it sets HeldCompany and clears
    // the two together.
    ZRDOption &o = *CompanyOption;
    o.blnEPSPlot = o.blnEPSTrendLine = o.blnEPSProjLine = o.blnEPSMinProjLine = true;
    o.blnRevPlot = o.blnRevTrendLine = o.blnRevProjLine = true;
}

// More than a getter: it writes the shares, strikes and EPS line ends into the held company and
// then returns that same object, not a copy. After CommitOK it sets the EPS line's end again, this
// time from ResultEPS instead of from the growth rate.
ZRDCompanyPtr PrefProcModel::objCompanyData()
{
    if (!HeldCompany)
        return nullptr;
    ZRDCompany &c = *HeldCompany;
    // Five flags match the five strikeable rows; a row without an entry is written back as not
    // struck.
    QVector<bool> taxStruck(5, false), marginStruck(5, false);
    for (int i = 0; i < 5; ++i) {
        if (TaxRateSeries)
            if (const auto entry = TaxRateSeries->Item(QString::number(i)))
                taxStruck[i] = entry->Strikeout();
        if (PTIRevSeries)
            if (const auto entry = PTIRevSeries->Item(QString::number(i)))
                marginStruck[i] = entry->Strikeout();
    }
    if (WorkJPrefProc) {
        WorkJPrefProc->sngNumShares = NumShares;
        WorkJPrefProc->vntStrikeTaxRate = taxStruck;
        c.vntJPrefProc = WorkJPrefProc;
    }
    if (CompanyJAnalysis) {
        CompanyJAnalysis->vntStrikePTI = marginStruck;
        c.vntJAnalysis = CompanyJAnalysis;
    }
    if (c.vntJGraph) {
        ZRDJGraph &g = *c.vntJGraph;
        // The EPS line runs from the start EPS to the projection; a quotient
        // that is not above 0 has no logarithm and leaves its end in place.
        if (const auto y1 = logOf(mdlKDFMisc::SafeDivide(StartEPS, g.sngFactorEPS)))
            g.sngEPSProjY1 = *y1;
        if (const auto y2 = logOf(mdlKDFMisc::SafeDivide(ResultEPS, g.sngFactorEPS)))
            g.sngEPSProjY2 = *y2;
    }
    return HeldCompany;
}

// ---------------------------------------------------------------------------
// Fields

float *PrefProcModel::valueOf(int id)
{
    switch (id) {
    case idStartRevenue: return &StartRevenue;
    case idRevenueGrowth: return &RevenueGrowth;
    case idPTIRev: return WorkJPrefProc ? &WorkJPrefProc->sngPTIRev : nullptr;
    case idTaxRate: return WorkJPrefProc ? &WorkJPrefProc->sngTaxRate : nullptr;
    case idPrefDivPaid: return &PrefDivPaid;
    case idNumShares: return &NumShares;
    case idStartEPS: return &StartEPS;
    case idResultEPSGrowth: return &ResultEPSGrowth;
    default: return nullptr;
    }
}

QString PrefProcModel::fieldText(int id) const
{
    const PrefProcField *f = field(id);
    if (!f)
        return QString();
    double value = 0;
    if (id == idResultEPS) {
        value = ResultEPS;
    } else if (const float *v = const_cast<PrefProcModel *>(this)->valueOf(id)) {
        value = *v;
    }
    if (f->scaled)
        value *= UnitFactor(6, unit());
    // A zero is shown as blank, matching storeFieldText, where a blank entry stores 0.
    if (value == 0)
        return QString();
    return formatValue(value, QString::fromLatin1(f->format));
}

QString PrefProcModel::formatValue(double value, const QString &format)
{
    if (!std::isfinite(value))
        return QString();
    // A scaled amount can exceed the float range, as unit 3 multiplies by 1000; such a value is
    // formatted as a double instead of being converted.
    if (std::abs(value) <= std::numeric_limits<float>::max())
        return vb::formatSingle(float(value), format);
    return vb::format(value, format);
}

// Tries the text as a plain number first, then once more after turning a fraction into a decimal
// and removing spaces. Zero and non-finite numbers give an empty text. What is still no number
// comes back as text, so callers have to parse the result again.
QString PrefProcModel::FormatEntry(const QString &text, const QString &format)
{
    QString entry = text.trimmed();
    for (int pass = 0; pass < 2; ++pass) {
        if (const std::optional<double> number = vb::toNumber(entry)) {
            if (*number == 0 || !std::isfinite(*number))
                return QString();
            return vb::format(*number, format).trimmed();
        }
        if (pass == 1)
            break;
        entry = mdlKDFMisc::FractionTextToDecimal(entry);
        mdlKDFMisc::ReplaceString(entry, QStringLiteral(" "), QString());
        entry = entry.trimmed();
    }
    return entry.trimmed();
}

// Replays the text through the key filter as if typed one character at a time, passing what was
// accepted so far. One refused key, or one that would move to the next field, rejects the whole
// text. A cleaned text that is empty, as for zero, is accepted.
bool PrefProcModel::isEntryNumber(const QString &text)
{
    QString typed;
    for (const QChar c : text) {
        const EntryKeys::FilterResult r = EntryKeys::FilterEntryKey(c, EntryKeys::EntryKind::Numeric, true, typed, {});
        if (r.key.isNull() || r.moveToNext)
            return false;
        typed += r.key;
    }
    const QString cleaned = FormatEntry(typed, QStringLiteral("0.000"));
    return cleaned.isEmpty() || vb::toNumber(cleaned).has_value();
}

// Checks the entry in the shown unit, converts it and stores it last, so a refusal leaves the
// figure unchanged. On success shown receives the cleaned text; tooLarge is filled only when a
// limit is passed.
bool PrefProcModel::storeFieldText(int id, const QString &text, QString *shown, QString *tooLarge)
{
    const PrefProcField *f = field(id);
    if (!f)
        return false;
    // The number is parsed from the formatted text, so the field's precision is what gets stored:
    // 12.344 in a "0.00" field is stored as 12.34.
    const QString cleaned = FormatEntry(text, QString::fromLatin1(f->format));
    double value = 0;
    if (!cleaned.isEmpty()) {
        const std::optional<double> number = vb::toNumber(cleaned);
        if (!number)
            return false; // not a number: refused, nothing stored
        value = *number;
    }
    using mdlKDFMisc::FigureKind;
    const FigureKind kind = id == idStartRevenue || id == idPrefDivPaid ? FigureKind::Total
                            : id == idNumShares                          ? FigureKind::Shares
                            : id == idStartEPS || id == idResultEPS      ? FigureKind::PerShare
                                                                         : FigureKind::Percent;
    // Every field takes a sign.
    const QString beyond = mdlKDFMisc::FigureLimitMessage(text, value, kind, mdlKDFMisc::FieldSign::Either,
                                                          f->scaled ? UnitFactor(6, unit()) : 1.0);
    if (!beyond.isEmpty()) {
        if (tooLarge)
            *tooLarge = beyond;
        return false;
    }
    // Undoes the display scaling: 2.44 typed with unit 9 is multiplied by 1000 and kept as 2440.
    if (f->scaled)
        value *= UnitFactor(unit(), 6);
    if (id == idResultEPS) {
        ResultEPS = vb::roundHalfEven(value, 4);
    } else {
        const std::optional<float> stored = single(value);
        float *target = valueOf(id);
        if (!stored || !target)
            return false;
        *target = *stored;
    }
    if (shown)
        *shown = cleaned;
    return true;
}

// ---------------------------------------------------------------------------
// Resets, defaults and strikes

void PrefProcModel::Reset(int id)
{
    switch (id) {
    case idRevenueGrowth: RevenueGrowth = DefaultRevenueGrowth; break;
    case idPrefDivPaid: PrefDivPaid = DefaultPrefDivPaid; break;
    case idNumShares: NumShares = DefaultNumShares; break;
    case idTaxRate:
        if (WorkJPrefProc && TaxRateSeries)
            WorkJPrefProc->sngTaxRate = singleOr0(TaxRateSeries->CalculateAverage());
        break;
    case idPTIRev:
        if (WorkJPrefProc && PTIRevSeries)
            WorkJPrefProc->sngPTIRev = singleOr0(PTIRevSeries->CalculateAverage());
        break;
    default: break;
    }
}

// Takes a value already in stored units. Every id other than idStartRevenue sets the start EPS, so
// callers must pass one of the two start fields.
void PrefProcModel::ApplyStartValue(int id, float value)
{
    if (!std::isfinite(value))
        return;
    if (id == idStartRevenue)
        StartRevenue = value;
    else
        StartEPS = value;
}

// The default in the unit the field shows: amounts are multiplied by the unit factor, percents and
// per-share figures are not.
double PrefProcModel::offeredDefault(int id) const
{
    const double f = UnitFactor(6, unit());
    switch (id) {
    case idStartRevenue: return DefaultStartRevenue * f;
    case idRevenueGrowth: return DefaultRevenueGrowth;
    case idPTIRev: return PTIRevSeries ? PTIRevSeries->CalculateAverage() : 0.0;
    case idTaxRate: return TaxRateSeries ? TaxRateSeries->CalculateAverage() : 0.0;
    case idPrefDivPaid: return DefaultPrefDivPaid * f;
    case idNumShares: return DefaultNumShares * f;
    case idStartEPS: return DefaultStartEPS;
    default: return 0;
    }
}

// Reads the held company's own figures, not the working ones. It therefore differs from
// offeredDefault in places: the margin is the first year's instead of an average, and the growth
// is the study's projection rate instead of the default method's.
double PrefProcModel::labelDefault(int id) const
{
    if (!HeldCompany)
        return 0;
    const ZRDCompany &c = *HeldCompany;
    const double f = UnitFactor(6, unit());
    switch (id) {
    case idStartRevenue: return vb::at(c.vntYSales, 0) * f;
    case idRevenueGrowth: // the field takes percent
        return ProjectionLines::Rate(c, ProjectionLines::Line::Sales) * 100.0;
    case idPTIRev: return vb::at(YearlyMargins, 0);
    case idTaxRate: return c.sngTaxRate;
    case idPrefDivPaid: return c.sngPrefDiv * f;
    case idNumShares: return c.sngCSO * f;
    case idStartEPS: return vb::at(c.vntYEPS, 0);
    default: return 0;
    }
}

// Flips the strike of a row in the series on display and reports whether anything changed. Rows
// loaded as not strikeable are refused, which covers the revenue, EPS and share series entirely.
bool PrefProcModel::ToggleValueStrikeOut(int row)
{
    if (!ShownSeries || row < 0 || row >= ShownSeries->Count())
        return false;
    const colYearlyValues::Entry entry = ShownSeries->Item(QString::number(row));
    if (!entry || !entry->AllowStrikeOut())
        return false;
    entry->setStrikeout(!entry->Strikeout());
    // Striking a tax or margin year immediately replaces the working rate with the new average,
    // including a rate that was typed in. The test compares pointers, so ShownSeries has to be the
    // same object as the series, not a copy.
    if (WorkJPrefProc && ShownSeries == TaxRateSeries)
        WorkJPrefProc->sngTaxRate = singleOr0(TaxRateSeries->CalculateAverage());
    else if (WorkJPrefProc && ShownSeries == PTIRevSeries)
        WorkJPrefProc->sngPTIRev = singleOr0(PTIRevSeries->CalculateAverage());
    return true;
}

// Revenue and its growth share one series. The preferred dividend and the two results have none
// and give nullptr.
std::shared_ptr<colYearlyValues> PrefProcModel::seriesOfField(int id) const
{
    switch (id) {
    case idStartRevenue:
    case idRevenueGrowth: return RevenueSeries;
    case idPTIRev: return PTIRevSeries;
    case idTaxRate: return TaxRateSeries;
    case idNumShares: return NumSharesSeries;
    case idStartEPS: return EPSSeries;
    default: return nullptr;
    }
}
