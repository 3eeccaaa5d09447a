/*
 * Compares the company's exchange and industry with the copies taken before the typing and passes
 * each one that differs to the loader.
 */
#include "TypedLookupNames.h"

#include "ZRDCompany.h"
#include "zrdLoader.h"

namespace TypedLookupNames {

// A null company gives two empty names, so whatever non-empty name is typed later counts as
// changed.
Before::Before(const ZRDCompany *company)
    : exchange(company ? company->strExchange : QString()), industry(company ? company->strIndustry : QString())
{
}

void Register(zrdLoader &loader, const ZRDCompany &company, const Before &before,
              const QString &libraryWriteRefusal)
{
    if (!libraryWriteRefusal.isEmpty())
        return;
    if (company.strExchange != before.exchange)
        loader.Access_AddExchange(company.strExchange);
    if (company.strIndustry != before.industry)
        loader.Access_AddIndustry(company.strIndustry);
}

} // namespace TypedLookupNames
