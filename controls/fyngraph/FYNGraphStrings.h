#pragma once

// The string table of the guide chart: captions, titles, legend words, menu
// entries, tip texts, assistant messages and What's This explanations, by
// number, as the chart's parts ask for them.

class ZRDFactory;

// Adds the chart's table to the factory as "iZRD_FYNGraph.Localizer".
void registerZRD_FYNGraph(ZRDFactory &factory);
