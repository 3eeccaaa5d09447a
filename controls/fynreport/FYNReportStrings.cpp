/*
 * Registers a creator that builds a new Localizer on the embedded string table whenever it runs.
 */
#include "FYNReportStrings.h"

#include "Localizer.h"
#include "ZRDFactory.h"

void registerZRD_FYNReport(ZRDFactory &factory)
{
    factory.registerCreator<Localizer>(QStringLiteral("iZRD_FYNReport.Localizer"), [] {
        return std::make_shared<Localizer>(QStringLiteral(":/fynreport/fynreport_strings.tsv"));
    });
}
