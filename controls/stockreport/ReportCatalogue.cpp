/*
 * Groups item numbers for the help system: the grouping rule gives the assistant id, adding 13000
 * to it gives the help id, and that id looks up the What's This text.
 */
#include "ReportCatalogue.h"

#include "Localizer.h"
#include "mdlKDFMisc.h"

qint32 StockReportObject::AssistantIdOf(qint32 code)
{
    // The three boxes of a row answer as the row; the five margins as one.
    const int slot = StockReport::ChoiceRowSlot(code);
    if (slot >= 0)
        return slot;
    if (code >= clostrKDR2e && code <= clostrKDR2i)
        return clostrKDR2e;
    return code;
}

qint16 StockReportObject::AssistantID() const
{
    return qint16(AssistantIdOf(enumObject));
}

qint16 StockReportObject::WhatsThisHelpID() const
{
    return qint16(13000 + AssistantIdOf(enumObject));
}

QString StockReportObject::strWhatThis(const Localizer *strings) const
{
    const int helpId = WhatsThisHelpID();
    if (strings) {
        const QString text = mdlKDFMisc::TrimBlanks(strings->LoadString(helpId));
        if (!text.isEmpty())
            return text;
    }
    // The first arg call fills both %1 places with the help id, leaving %2 for the assistant id.
    return QStringLiteral("What's This? ID = %1\r\nHelp Context ID = %1\r\nAssistant ID = %2")
        .arg(helpId)
        .arg(AssistantID());
}
