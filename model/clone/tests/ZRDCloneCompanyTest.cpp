#include "ZRDCloneCompany.h"
#include "ZRDMembers.h"

#include "ZRDClock.h"

#include <gtest/gtest.h>

namespace {

// Gives every member of the record a value unlike its default and unlike the
// other members', so a member that a copy drops or mixes up shows.
template <typename Record>
void fillAll(Record &record, int seed)
{
    int k = seed;
    for (const QByteArray &name : ZRDMembers::names<Record>()) {
        ++k;
        const QMetaType type = ZRDMembers::read(record, name.constData()).metaType();
        QVariant value;
        if (type == QMetaType::fromType<float>() || type == QMetaType::fromType<double>())
            value = k + 0.25;
        else if (type == QMetaType::fromType<int>())
            value = k;
        else if (type == QMetaType::fromType<bool>())
            value = !ZRDMembers::read(record, name.constData()).toBool();
        else if (type == QMetaType::fromType<QString>())
            value = QStringLiteral("text %1").arg(k);
        else if (type == QMetaType::fromType<QDateTime>())
            value = QDateTime(QDate(2001, 1, 1).addDays(k), QTime(0, 0));
        else if (type == QMetaType::fromType<GraphTypeConstants>())
            value = 1 + k % 4;
        else if (type == QMetaType::fromType<QVector<double>>())
            value = QVariant::fromValue(QVector<double>{k + 0.5, 0.0, k + 2.5, -1.0, 7.0});
        else if (type == QMetaType::fromType<QVector<bool>>())
            value = QVariant::fromValue(QVector<bool>{k % 2 == 0, true, false, true});
        else if (type == QMetaType::fromType<QVector<QDateTime>>())
            value = QVariant::fromValue(QVector<QDateTime>{QDateTime(QDate(2020, 1, k % 28 + 1), QTime(0, 0)), QDateTime()});
        else if (type == QMetaType::fromType<QVector<qint32>>())
            value = QVariant::fromValue(QVector<qint32>{k, 0, k + 2, 0, 0});
        else if (type == QMetaType::fromType<QVector<QStringList>>())
            value = QVariant::fromValue(QVector<QStringList>{{"1.5", "x"}, {}, {QString::number(k)}});
        else if (type == QMetaType::fromType<QVector<QVector<bool>>>())
            value = QVariant::fromValue(QVector<QVector<bool>>{{true, false}, {}, {false, true, true}});
        ASSERT_TRUE(value.isValid()) << "no test value for " << name.constData() << " of type " << type.name();
        ASSERT_TRUE(ZRDMembers::write(record, name.constData(), value)) << name.constData();
    }
}

template <typename Record>
void expectSameMembers(const Record &copy, const Record &source)
{
    for (const QByteArray &name : ZRDMembers::names<Record>())
        EXPECT_TRUE(ZRDMembers::read(copy, name.constData()) == ZRDMembers::read(source, name.constData()))
            << name.constData();
}

// A company whose every member and every child member is set.
ZRDCompanyPtr filledCompany()
{
    auto company = std::make_shared<ZRDCompany>();
    fillAll(*company, 0);
    company->vntJAssessment = std::make_shared<ZRDJAssessment>();
    fillAll(*company->vntJGraph, 1000);
    fillAll(*company->vntJAnalysis, 2000);
    fillAll(*company->vntJKDR, 3000);
    fillAll(*company->vntJVNL, 4000);
    fillAll(*company->vntJPrefProc, 5000);
    fillAll(*company->vntJAssessment, 6000);
    fillAll(*company->vntJFYN, 7000);
    fillAll(*company->vntOption, 8000);
    for (int i = 0; i < company->vntJDOLM.size(); ++i)
        fillAll(*company->vntJDOLM[i], 9000 + 10 * i);
    return company;
}

void expectSameStudy(const ZRDCompany &copy, const ZRDCompany &source)
{
    expectSameMembers(copy, source);
    expectSameMembers(*copy.vntJGraph, *source.vntJGraph);
    expectSameMembers(*copy.vntJAnalysis, *source.vntJAnalysis);
    expectSameMembers(*copy.vntJKDR, *source.vntJKDR);
    expectSameMembers(*copy.vntJVNL, *source.vntJVNL);
    expectSameMembers(*copy.vntJPrefProc, *source.vntJPrefProc);
    expectSameMembers(*copy.vntJFYN, *source.vntJFYN);
    expectSameMembers(*copy.vntOption, *source.vntOption);
    ASSERT_EQ(copy.vntJAssessment == nullptr, source.vntJAssessment == nullptr);
    if (source.vntJAssessment)
        expectSameMembers(*copy.vntJAssessment, *source.vntJAssessment);
    ASSERT_EQ(copy.vntJDOLM.size(), source.vntJDOLM.size());
    for (int i = 0; i < source.vntJDOLM.size(); ++i)
        expectSameMembers(*copy.vntJDOLM[i], *source.vntJDOLM[i]);
}

} // namespace

TEST(ZRDCloneCompanyTest, CopyIsTheSameStudyWithChildrenOfItsOwn)
{
    ZRDFixedClock clock(QDate(2024, 3, 15));
    const ZRDCompanyPtr source = filledCompany();
    const ZRDCompanyPtr copy = ZRDCloneCompany().CloneZRDCompany(source);

    ASSERT_TRUE(copy);
    expectSameStudy(*copy, *source);
    // Filled values differ from the defaults, so the copy did not just keep
    // its own initial state.
    EXPECT_NE(copy->lngCompanyID, 0);
    EXPECT_EQ(copy->vntYEPS.size(), 5);

    EXPECT_NE(copy->vntJGraph, source->vntJGraph);
    EXPECT_NE(copy->vntJAnalysis, source->vntJAnalysis);
    EXPECT_NE(copy->vntJKDR, source->vntJKDR);
    EXPECT_NE(copy->vntJVNL, source->vntJVNL);
    EXPECT_NE(copy->vntJPrefProc, source->vntJPrefProc);
    EXPECT_NE(copy->vntJAssessment, source->vntJAssessment);
    EXPECT_NE(copy->vntJFYN, source->vntJFYN);
    EXPECT_NE(copy->vntOption, source->vntOption);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(copy->vntJDOLM[i], source->vntJDOLM[i]);
}

TEST(ZRDCloneCompanyTest, ChangesDoNotCrossBetweenCopyAndSource)
{
    const ZRDCloneCompany cloner;
    // Change one side, then check the other still equals a company filled
    // the same way.
    const auto change = [](ZRDCompany &company) {
        company.vntJGraph->sngFactorEPS = 123.0f;
        company.vntJGraph->vntStrike[3] = true;
        company.vntYEPS[0] = 9.75;
        company.vntQExDiv[0] = QDateTime(QDate(1999, 9, 9), QTime(0, 0));
        company.vntJDOLM[0]->GraphType = GraphTypeConstants::PreTaxIncomeOnSales;
        company.vntJDOLM[1]->sngScaleFactorNegative = -4.0f;
        company.vntJFYN->vntHiPE[2] = 31.0;
        company.vntJAssessment->strOtherFactors = QStringLiteral("changed");
        company.vntOption->intUnit = 9;
        company.strName = QStringLiteral("changed");
    };

    for (bool changeCopy : {true, false}) {
        SCOPED_TRACE(changeCopy ? "copy changed" : "source changed");
        const ZRDCompanyPtr source = filledCompany();
        const ZRDCompanyPtr copy = cloner.CloneZRDCompany(source);
        const ZRDCompanyPtr untouched = filledCompany();

        change(changeCopy ? *copy : *source);
        expectSameStudy(changeCopy ? *source : *copy, *untouched);
        EXPECT_EQ((changeCopy ? copy : source)->vntJGraph->sngFactorEPS, 123.0f);
    }
}

TEST(ZRDCloneCompanyTest, MissingSourceGivesClassDefaults)
{
    ZRDFixedClock clock(QDate(2024, 3, 15));
    const ZRDCloneCompany cloner;

    const ZRDCompanyPtr company = cloner.CloneZRDCompany(nullptr);
    ASSERT_TRUE(company);
    expectSameStudy(*company, ZRDCompany());

    // Each record method, given no record, gives a new one with its defaults.
    const auto expectDefault = [](const auto &made) {
        ASSERT_TRUE(made);
        expectSameMembers(*made, std::remove_cvref_t<decltype(*made)>());
    };
    expectDefault(cloner.CloneZRDJGraph(nullptr));
    expectDefault(cloner.CloneZRDJAnalysis(nullptr));
    expectDefault(cloner.CloneZRDJReport(nullptr));
    expectDefault(cloner.CloneZRDJCheckList(nullptr));
    expectDefault(cloner.CloneZRDJPrefProc(nullptr));
    expectDefault(cloner.CloneZRDJAssessment(nullptr));
    expectDefault(cloner.CloneZRDJFYN(nullptr));
    expectDefault(cloner.CloneZRDJDOLM(nullptr));
    expectDefault(cloner.CloneZRDOption(nullptr));
    expectDefault(cloner.CloneZRDCompare(nullptr));
    expectDefault(cloner.CloneZRDDOLMReport(nullptr));
}

TEST(ZRDCloneCompanyTest, MissingChildrenGetDefaultRecords)
{
    ZRDFixedClock clock(QDate(2024, 3, 15));
    ZRDCompany source;
    source.vntJGraph.reset();
    source.vntJKDR.reset();
    source.vntOption.reset();
    source.vntJFYN.reset();
    // Review graphs: index 0 set, index 1 missing, indices 2 and 3 absent.
    auto first = std::make_shared<ZRDJDOLM>();
    first->lngJudgmentDOLMID = 77;
    first->GraphType = GraphTypeConstants::PreTaxIncome;
    first->sngScaleFactorPositive = 2.0f;
    source.vntJDOLM = {first, nullptr};

    const ZRDCompanyPtr copy = ZRDCloneCompany().CloneZRDCompany(source);

    ASSERT_TRUE(copy->vntJGraph && copy->vntJKDR && copy->vntOption && copy->vntJFYN);
    expectSameMembers(*copy->vntJGraph, ZRDJGraph());
    expectSameMembers(*copy->vntJKDR, ZRDJReport());
    expectSameMembers(*copy->vntOption, ZRDOption());
    expectSameMembers(*copy->vntJFYN, ZRDJFYN());
    // A new company's empty assessment stays empty.
    EXPECT_EQ(copy->vntJAssessment, nullptr);

    ASSERT_EQ(copy->vntJDOLM.size(), 4);
    EXPECT_NE(copy->vntJDOLM[0], first);
    expectSameMembers(*copy->vntJDOLM[0], *first);
    for (int i = 1; i < 4; ++i) {
        ASSERT_TRUE(copy->vntJDOLM[i]);
        EXPECT_EQ(static_cast<int>(copy->vntJDOLM[i]->GraphType), i + 1);
        EXPECT_EQ(copy->vntJDOLM[i]->lngJudgmentDOLMID, 0);
    }
}

TEST(ZRDCloneCompanyTest, StandAloneRecordsCopyEveryMember)
{
    ZRDFixedClock clock(QDate(2024, 3, 15));
    const ZRDCloneCompany cloner;

    auto compare = std::make_shared<ZRDCompare>();
    fillAll(*compare, 0);
    const ZRDComparePtr compareCopy = cloner.CloneZRDCompare(compare);
    expectSameMembers(*compareCopy, *compare);
    // The description travels with the copy: the copy keeps the key, and
    // saving it must not wipe the stored description.
    EXPECT_FALSE(compareCopy->strDescription.isEmpty());
    compareCopy->vntSelected[0][0] = false;
    compareCopy->vntCompanyID[1] = 5;
    EXPECT_TRUE(compare->vntSelected[0][0]);
    EXPECT_EQ(compare->vntCompanyID[1], 0);

    auto report = std::make_shared<ZRDDOLMReport>();
    fillAll(*report, 100);
    const ZRDDOLMReportPtr reportCopy = cloner.CloneZRDDOLMReport(*report);
    expectSameMembers(*reportCopy, *report);
    // The copy keeps the source's date, not today's.
    EXPECT_EQ(reportCopy->datLastUpdate.date(), report->datLastUpdate.date());
    EXPECT_NE(reportCopy->datLastUpdate.date(), QDate(2024, 3, 15));
}

TEST(ZRDCloneCompanyTest, CreatedByClassName)
{
    ZRDFactory factory;
    registerZRD_Clone(factory);
    const auto cloner = factory.create<ZRDCloneCompany>(QStringLiteral("IZRD_Clone.ZRDCloneCompany"));
    ASSERT_TRUE(cloner);
    EXPECT_TRUE(cloner->CloneZRDCompany(std::make_shared<ZRDCompany>()));
}
