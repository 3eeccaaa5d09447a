#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaProperty>
#include <QVariant>

// Access to a record's members by name, for the callers that choose a member
// at run time (field tables, guidance pages). Works with every record of this
// library: each declares its members as properties.
namespace ZRDMembers {

// The member's value, or an invalid QVariant when the record has no member of
// that name (child records are not reachable this way).
template <typename Record>
QVariant read(const Record &record, const char *name)
{
    const QMetaObject &meta = Record::staticMetaObject;
    const int index = meta.indexOfProperty(name);
    if (index < 0)
        return {};
    return meta.property(index).readOnGadget(&record);
}

// Stores the value, converted to the member's type. False, with the member
// unchanged, when there is no such member or the value does not convert
// (text that is not a number for a numeric member, for one).
template <typename Record>
bool write(Record &record, const char *name, const QVariant &value)
{
    const QMetaObject &meta = Record::staticMetaObject;
    const int index = meta.indexOfProperty(name);
    if (index < 0 || !value.isValid())
        return false;
    const QMetaProperty property = meta.property(index);
    QVariant converted = value;
    if (converted.metaType() != property.metaType() && !converted.convert(property.metaType()))
        return false;
    return property.writeOnGadget(&record, converted);
}

// The names of the record's members in declaration order.
template <typename Record>
QList<QByteArray> names()
{
    const QMetaObject &meta = Record::staticMetaObject;
    QList<QByteArray> result;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        result.append(meta.property(i).name());
    return result;
}

} // namespace ZRDMembers
