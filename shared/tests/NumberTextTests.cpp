// The number texts of single and double values checked against the C
// library's "%G", which keeps the same rules (significant digits, trailing
// zeros dropped, exponent form below 1E-4 or at the precision), over many
// values of every magnitude. The exchange files write every number this
// way, so a difference here would change the bytes of a file.

#include "VB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace {

QString printfGeneral(double value, int digits)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, value);
    QString text = QString::fromLatin1(buf);
    text.replace(u',', u'.'); // whatever the process locale's decimal point
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString charsOf(char *(*write)(char *, double), double value)
{
    char buf[vb::NumberCharsMax];
    return QString::fromLatin1(buf, write(buf, value) - buf);
}

char *singleChars(char *out, double value) { return vb::cstrSingleChars(out, float(value)); }

} // namespace

TEST(NumberText, SingleAndDoubleMatchTheGeneralFormOverManyValues)
{
    std::mt19937 rng(20240531);
    std::uniform_int_distribution<quint32> bits;
    std::uniform_int_distribution<int> whole(-100000, 100000);
    std::uniform_real_distribution<double> fraction(-1000.0, 1000.0);
    auto check = [&](double value) {
        const float single = float(value);
        if (!std::isfinite(single))
            return;
        const QString expectedSingle = printfGeneral(double(single), 7);
        ASSERT_EQ(vb::cstrSingle(single), expectedSingle) << value;
        ASSERT_EQ(charsOf(singleChars, value), expectedSingle) << value;
        const QString expectedDouble = printfGeneral(value, 15);
        ASSERT_EQ(vb::cstrDouble(value), expectedDouble) << value;
        ASSERT_EQ(charsOf(vb::cstrDoubleChars, value), expectedDouble) << value;
    };
    for (int i = 0; i < 100000; ++i) {
        // Every bit pattern of a single: all exponents, denormals included.
        const quint32 pattern = bits(rng);
        float single;
        std::memcpy(&single, &pattern, sizeof single);
        check(double(single));
        // Typed figures: whole numbers, cents, quarters and plain fractions.
        check(whole(rng));
        check(whole(rng) / 100.0);
        check(whole(rng) / 4.0);
        check(fraction(rng));
    }
    for (double edge : {0.0, -0.0, 1e-5, 0.0001, 0.00001234567, 9999999.0, 10000000.0, 12345678.0, 1e15, 1e16,
                        double(std::numeric_limits<float>::max()), double(std::numeric_limits<float>::denorm_min())})
        check(edge);
}

TEST(NumberText, NotFiniteIsZero)
{
    char buf[vb::NumberCharsMax];
    EXPECT_EQ(QString::fromLatin1(buf, vb::cstrSingleChars(buf, std::numeric_limits<float>::infinity()) - buf), "0");
    EXPECT_EQ(vb::cstrDouble(std::nan("")), "0");
}
