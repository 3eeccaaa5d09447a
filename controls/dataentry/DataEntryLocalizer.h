#pragma once

// The data-entry control's own string table: field help texts, control
// captions, column headings, questions, menu captions, quarter and month
// names, asked for by number. The texts are built into the library and
// shared read-only by every instance; each instance only remembers its
// edition (0 main, 1 sibling), which changes a few captions.
//
// Stored texts use "<CR>" for a line break (turned into a carriage return,
// code 13, on loading) and "&" for an access key.

#include "ZRDFactory.h"

#include <QString>

class DataEntryLocalizer
{
public:
    explicit DataEntryLocalizer(int edition = 0);

    int edition() const { return m_edition; }

    // The text with that number, or an empty text when there is none (the
    // caller then keeps its own caption).
    QString LoadString(int intID) const;

    // The text with that number, or "Resource ID: n" when there is none, so
    // that a missing text still shows something the user can report.
    QString text(int intID) const;

    // True when the table holds a text with that number.
    bool hasText(int intID) const;

private:
    int m_edition = 0;
};

// The class names the control creates its string table by.
inline constexpr const char *DataEntryLocalizerName = "iZRD_DataEntry.Localizer";
inline constexpr const char *DataEntryLocalizerNameQXP = "iZRD_QXP_DataEntry.Localizer";

// Adds both string tables to the factory (the sibling edition's one made
// with edition 1). Create them with factory.create<DataEntryLocalizer>(name).
void registerZRD_DataEntry(ZRDFactory &factory = ZRDFactory::instance());
