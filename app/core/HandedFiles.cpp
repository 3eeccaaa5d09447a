/*
 * Sorts a path by the program's own files and then the settings' two extension lists, and words
 * the refusal from those same lists, so a changed setting reaches both.
 */
#include "HandedFiles.h"

#include "OwnFiles.h"
#include "ZRDRegistry.h"
#include "mdlKDFMiscShell.h"

#include <QDir>
#include <QFileInfo>

namespace HandedFiles {

Kind kindOf(const QString &path, ZRDRegistry &settings)
{
    if (!OwnFiles::whatItIs(path, settings).isEmpty())
        return Kind::OwnFile;
    // Only the part after the last dot counts: "ACME.old.sdf" gives "sdf", "README" an empty text.
    const QString extension = QFileInfo(path).suffix();
    const QString separator = QStringLiteral("|");
    // An extension in both lists makes a data file, since this test returns first.
    if (mdlKDFMisc::IsInDelimitedList(extension, settings.DataFileAssociations(), separator))
        return Kind::DataFile;
    if (mdlKDFMisc::IsInDelimitedList(extension, settings.PriceFileAssociations(), separator))
        return Kind::PriceFile;
    return Kind::Other;
}

QString refusal(const QString &path, ZRDRegistry &settings)
{
    // Joined with the lists' own separator, so that one replace also parts the last data extension
    // from the first price extension.
    QString accepted = settings.DataFileAssociations() + QLatin1Char('|') + settings.PriceFileAssociations();
    accepted.replace(QLatin1Char('|'), QStringLiteral(", "));
    return QDir::toNativeSeparators(path) + QStringLiteral("\n\nCan only accept files that have an extension of ")
           + accepted + QStringLiteral(" .");
}

} // namespace HandedFiles
