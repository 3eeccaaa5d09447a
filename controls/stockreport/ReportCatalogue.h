#pragma once

// The report's current item: which thing of the page the pointer is on, its
// value, whether it may be edited and where the pointer was. From the item's
// number the three help identities are derived (assistant id, What's This
// help id and the What's This text).

#include "ClickArea.h"
#include "ReportItems.h"

#include <QString>
#include <QVariant>

class Localizer;

class StockReportObject
{
public:
    QVariant vntValue = QString();
    Point objLocation;
    StockReportObjectType enumObject = cloStockReport;
    bool blnReadOnly = false;

    // The three boxes of a section 0 row share the id of the row's first box
    // (7 -> 5); 205..209 share 205; any other number is its own id.
    qint16 AssistantID() const;
    // 13000 + AssistantID(): 7 -> 13005, 999 -> 13999, 1005 -> 14005.
    qint16 WhatsThisHelpID() const;
    // The localizer's text of WhatsThisHelpID(), blanks around it removed;
    // without a localizer or a text, three lines naming the ids:
    // "What's This? ID = 13101\r\nHelp Context ID = 13101\r\nAssistant ID = 101".
    QString strWhatThis(const Localizer *strings) const;

    // The assistant id of any number (the rule of AssistantID()).
    static qint32 AssistantIdOf(qint32 code);
};
