#pragma once

// A view host for the view tests: it keeps each help request ("help <kind>
// <topic>") and the first pointer move over each view ("move <kind>") in
// events, and ignores everything else a view may tell its host. A test's
// host overrides what more it records.

#include "ViewInterfaces.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class ViewHostRecord : public IViewHost
{
public:
    QStringList events;

    void viewMoreHelp(ViewTypeConstants from, qint32 topic) override
    {
        events << QStringLiteral("help %1 %2").arg(toInt(from)).arg(topic);
    }
    void viewMouseMove(ViewTypeConstants from) override
    {
        if (!events.contains(QStringLiteral("move %1").arg(toInt(from))))
            events << QStringLiteral("move %1").arg(toInt(from));
    }
    void viewAssistantItem(ViewTypeConstants, qint32) override {}
    void viewAssistantText(ViewTypeConstants, const QString &) override {}
    void viewCircleChange(ViewTypeConstants) override {}
    void graphSalesBasedEPS() override {}
    void comparisonRemoveCompany(qint32) override {}
    std::optional<QVector<ZRDCompanyPtr>> comparisonRefreshCompanies(const QVector<qint32> &) override
    {
        return std::nullopt;
    }
    void fynReportCalcHighPEGuideMethod() override {}
    void dolmReportRefresh(const QVector<qint32> &) override {}
    void mainPageAction(qint32, qint32) override {}
    void messageCenterAction(qint32, qint32) override {}
};
