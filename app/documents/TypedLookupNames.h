#pragma once

// The names of the library's lookup lists (exchanges, industries) that the
// user types for a company, in a data-entry window or at a prompt of a
// save, join those lists: the library stores a company's exchange and
// industry as their entries in the lists, so a name the lists lack would
// be stored as none. Whichever way the name was typed, it is registered
// here, once the user has typed it.

#include <QString>

class ZRDCompany;
class zrdLoader;

namespace TypedLookupNames {

// The company's exchange and industry as they stand before the user types.
struct Before
{
    explicit Before(const ZRDCompany *company);

    QString exchange;
    QString industry;
};

// Offers each name the user changed since before to its list (the loader
// adds it when the list lacks it). A name left as it was is not offered,
// so that a window closed without a change writes nothing. Nothing is
// offered while the library takes no writes (libraryWriteRefusal not
// empty): the name stays with the company, as a data file keeps it, and
// no write is tried that could only fail.
void Register(zrdLoader &loader, const ZRDCompany &company, const Before &before,
              const QString &libraryWriteRefusal);

} // namespace TypedLookupNames
