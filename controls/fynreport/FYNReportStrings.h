#pragma once

// The string table of the guide report: headings, notes, menu entries, the
// names of the High P/E guide methods, assistant messages and What's This
// explanations, by number.

class ZRDFactory;

// Adds the report's table to the factory as "iZRD_FYNReport.Localizer".
void registerZRD_FYNReport(ZRDFactory &factory);
