#include "ReportCatalogue.h"

#include "Localizer.h"

qint32 StockReportObject::AssistantIdOf(qint32 code) { return code; }
qint16 StockReportObject::AssistantID() const { return qint16(AssistantIdOf(enumObject)); }
qint16 StockReportObject::WhatsThisHelpID() const { return qint16(13000 + AssistantID()); }
QString StockReportObject::strWhatThis(const Localizer *strings) const { return QString(); }
