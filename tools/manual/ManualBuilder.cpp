// Tessel_ManualBuilder TEXT LOGO PDF [PICTURES]: makes the DOLM & FYN manual
// from its text (TEXT, HTML) with pictures of the real forms, their headers
// showing the LOGO picture, writing PDF.
// With a PICTURES folder it also saves each picture there as PNG, to look
// at. Runs at build time on the offscreen platform, on a screen of the size
// the forms are designed for.

#include "ManualForms.h"
#include "ManualPages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// The offscreen platform reports a small screen, and the forms measure their
// fonts against the screen's width: give it a 1920 x 1080 one. Its
// configuration is read when the application is made.
void useFullHdScreenOffscreen(QTemporaryFile &config)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !config.open())
        return;
    config.write("{\"screens\":[{\"name\":\"manual\",\"x\":0,\"y\":0,\"width\":1920,\"height\":1080,"
                 "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
}

int failWith(const QString &message)
{
    std::fprintf(stderr, "Tessel_ManualBuilder: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryFile screen(QDir::temp().filePath(QStringLiteral("tessel-manual-screen-XXXXXX.json")));
    useFullHdScreenOffscreen(screen);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return failWith(QStringLiteral("usage: Tessel_ManualBuilder TEXT LOGO PDF [PICTURES]"));

    QFile textFile(args.at(1));
    if (!textFile.open(QIODevice::ReadOnly))
        return failWith(args.at(1) + QStringLiteral(": ") + textFile.errorString());
    const QString html = QString::fromUtf8(textFile.readAll());

    const QMap<QString, QImage> pictures = ManualForms::drawForms(args.at(2));
    if (args.size() > 4) {
        QDir folder(args.at(4));
        folder.mkpath(QStringLiteral("."));
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
            it.value().save(folder.filePath(it.key() + QStringLiteral(".png")));
    }

    QString error;
    if (!ManualPages::writePdf(html, pictures, args.at(3), &error))
        return failWith(args.at(3) + QStringLiteral(": ") + error);
    return 0;
}
