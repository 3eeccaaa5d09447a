/*
 * Lets a factory build the chart's text table on request.
 */
#include "FYNGraphStrings.h"

#include "Localizer.h"
#include "ZRDFactory.h"

void registerZRD_FYNGraph(ZRDFactory &factory)
{
    // ZRDFYNGraph's constructor looks up this exact name; change both together.
    factory.registerCreator<Localizer>(QStringLiteral("iZRD_FYNGraph.Localizer"), [] {
        return std::make_shared<Localizer>(QStringLiteral(":/fyngraph/fyngraph_strings.tsv"));
    });
}
