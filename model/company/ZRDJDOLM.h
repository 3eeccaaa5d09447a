#pragma once

#include <QMetaType>
#include <QObject>
#include <memory>

// Judgement of one portfolio-review graph.
// Plain stored fields; the properties let callers reach a member by name.
class ZRDJDOLM
{
    Q_GADGET
    Q_PROPERTY(qint32 lngJudgmentDOLMID MEMBER lngJudgmentDOLMID)
    Q_PROPERTY(GraphTypeConstants GraphType MEMBER GraphType)
    Q_PROPERTY(float sngScaleFactorPositive MEMBER sngScaleFactorPositive)
    Q_PROPERTY(float sngScaleFactorNegative MEMBER sngScaleFactorNegative)

public:
    // Which portfolio-review graph a record judges.
    enum class GraphTypeConstants : qint32 {
        QuarterlyEPS = 1,
        QuarterlySales = 2,
        PreTaxIncome = 3,
        PreTaxIncomeOnSales = 4,
    };
    Q_ENUM(GraphTypeConstants)

    // key of its stored row; 0 when not stored
    qint32 lngJudgmentDOLMID = 0;
    GraphTypeConstants GraphType = GraphTypeConstants::QuarterlyEPS;
    float sngScaleFactorPositive = 0;
    float sngScaleFactorNegative = 0;
};

using GraphTypeConstants = ZRDJDOLM::GraphTypeConstants;
using ZRDJDOLMPtr = std::shared_ptr<ZRDJDOLM>;
