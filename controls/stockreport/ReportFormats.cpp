#include "ReportFormats.h"

#include "VB.h"

QString DataItem::FormatItem(const QVariant &varItem, bool blnShowZeroValues) const { return varItem.toString(); }
QString DataItem::formatValue(const QVariant &value, const QString &pattern) { return value.toString(); }
