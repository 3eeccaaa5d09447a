// The loader's exchange-file members: a company read from or written to a
// file in one of the two exchange formats, plus the steps around a read
// (potential dilution, the lookup names and the industry the file brings).

#include "zrdLoader.h"

#include "ExchangeFileCheck.h"
#include "LineFile.h"
#include "SafeDivide.h"
#include "VB.h"
#include "ZRDCompany.h"
#include "mdlKDF.h"
#include "mdlZRD.h"

namespace {

// Potential dilution, diluted against common shares, as a fraction (0.1
// when the diluted count is 10 % above the common count): the unit the
// database, the data entry and the views keep.
void computePotDilution(ZRDCompany &company)
{
    if (company.sngACS > 0 && company.sngCSO > 0)
        company.sngPotDilution =
            float(mdlKDFMisc::SafeDivide(double(company.sngACS), double(company.sngCSO)) - 1.0);
    else
        company.sngPotDilution = 0;
}

// Reads the lines in the given layout and, only when that succeeded, runs
// the steps that follow a read and hands the company to the caller. A
// failed read leaves the caller's company and the lookup tables untouched
// and says why in cause.
bool parseDataFile(zrdLoader &loader, const FileLines &lines, ZRDCompany &company, enumDataFile layout,
                   QString &cause)
{
    ZRDCompany fresh = company;
    ExchangeStatus status = ExchangeStatus::Unreadable;
    switch (layout) {
    case enumDataFile::idKDF:
        status = mdlKDF::ReadKDF(lines, fresh);
        break;
    case enumDataFile::idZRD:
        status = mdlZRD::ReadZRD(lines, fresh);
        break;
    }
    cause = ExchangeRefusalCause(status, lines, layout);
    if (status != ExchangeStatus::Ok)
        return false;

    computePotDilution(fresh);
    // New names join the lookup tables; empty names are never registered.
    if (!fresh.strDataSource.isEmpty())
        loader.AddLookupName(ZRDLookup::DataSource, fresh.strDataSource);
    if (!fresh.strExchange.isEmpty())
        loader.AddLookupName(ZRDLookup::Exchange, fresh.strExchange);
    // A sector given as a number is a key of some other database, no name.
    if (vb::isNumeric(fresh.strSector))
        fresh.strSector.clear();
    else if (!fresh.strSector.isEmpty())
        loader.AddLookupName(ZRDLookup::Sector, fresh.strSector);

    // In a KDF file the name of the industry line replaces the code the
    // company lines put into strIndustry; the own format carries the name.
    // A new name joins the industry list (code 0) for either layout, so
    // that storing the company in the library keeps its industry.
    if (layout == enumDataFile::idKDF)
        fresh.strIndustry = mdlKDF::KDFIndustryName(lines);
    if (!fresh.strIndustry.isEmpty())
        loader.StoreIndustry(fresh.strIndustry);

    company = std::move(fresh);
    return true;
}

bool readFile(zrdLoader &loader, const QString &fileName, ZRDCompany &company, enumDataFile layout, QString &cause)
{
    FileLines lines;
    const ExchangeStatus status = LineFile::read(fileName, lines);
    if (status != ExchangeStatus::Ok) {
        cause = ExchangeRefusalCause(status, lines, layout);
        return false;
    }
    return parseDataFile(loader, lines, company, layout, cause);
}

} // namespace

bool zrdLoader::KDF_Get(const QString &strFileName, ZRDCompany &objCompany)
{
    return readFile(*this, strFileName, objCompany, enumDataFile::idKDF, m_strLastFileCause);
}

bool zrdLoader::ZRD_Get(const QString &strFileName, ZRDCompany &objCompany)
{
    return readFile(*this, strFileName, objCompany, enumDataFile::idZRD, m_strLastFileCause);
}

bool zrdLoader::Stream_Get(const QString &strData, ZRDCompany &objCompany, enumDataFile DataFileFormat)
{
    // The same limits as for a file: a bounded size and no binary content.
    ExchangeStatus refused = ExchangeStatus::Ok;
    if (strData.isEmpty())
        refused = ExchangeStatus::Empty;
    else if (strData.size() > LineFile::MaxBytes)
        refused = ExchangeStatus::TooLarge;
    else if (strData.contains(QChar(0)))
        refused = ExchangeStatus::Binary;
    if (refused != ExchangeStatus::Ok) {
        m_strLastFileCause = ExchangeRefusalCause(refused, FileLines(), DataFileFormat);
        return false;
    }
    return parseDataFile(*this, FileLines(strData), objCompany, DataFileFormat, m_strLastFileCause);
}

bool zrdLoader::KDF_Update(ZRDCompany &objCompany, const QString &strFileName)
{
    // The file carries the industry's name and its code in the database.
    const QString industryName = objCompany.strIndustry;
    const qint32 industryCode = IndustryCode(industryName);
    m_strLastFileCause.clear();
    return LineFile::write(strFileName, mdlKDF::WriteKDF(objCompany, industryName, QString::number(industryCode)),
                           &m_strLastFileCause);
}

bool zrdLoader::ZRD_Update(ZRDCompany &objCompany, const QString &strFileName)
{
    m_strLastFileCause.clear();
    return LineFile::write(strFileName, mdlZRD::WriteZRD(objCompany), &m_strLastFileCause);
}
