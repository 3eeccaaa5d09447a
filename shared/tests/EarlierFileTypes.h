#pragma once

// A file-type registration as an earlier version of the program made it:
// a type of the program's own for the ending, its glob weighed above the
// system's types (80), and the opener of that type. The caller writes the
// user's mimeapps.list.

#include "TestFiles.h"

#include <QDir>
#include <QString>

// Writes <dataHome>/mime/packages/Tessel.<E>Document.xml and
// <dataHome>/applications/Tessel.<E>Document.desktop for the ending E
// ("TXT"), whose opener starts program; false when a file cannot be
// written.
inline bool writeEarlierFileTypeRegistration(const QString &dataHome, const QString &ending, const QString &program,
                                             const QString &description = QStringLiteral("Price file"))
{
    const QString document = QStringLiteral("Tessel.") + ending + QStringLiteral("Document");
    const QByteArray type = "application/x-tessel-" + ending.toLower().toUtf8() + "document";
    const QDir home(dataHome);
    if (!home.mkpath(QStringLiteral("mime/packages")) || !home.mkpath(QStringLiteral("applications")))
        return false;
    return writeTestFile(home.filePath(QStringLiteral("mime/packages/") + document + QStringLiteral(".xml")),
                         "<?xml version=\"1.0\"?>\n"
                         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                         " <mime-type type=\"" + type + "\">\n"
                         "  <comment>" + description.toUtf8() + "</comment>\n"
                         "  <sub-class-of type=\"text/csv\"/>\n"
                         "  <glob pattern=\"*." + ending.toLower().toUtf8() + "\" weight=\"80\"/>\n"
                         " </mime-type>\n"
                         "</mime-info>\n")
           && writeTestFile(home.filePath(QStringLiteral("applications/") + document + QStringLiteral(".desktop")),
                            "[Desktop Entry]\nType=Application\nName=Tessel\nExec=\"" + program.toUtf8()
                                + "\" %f\nMimeType=" + type + ";\n");
}
