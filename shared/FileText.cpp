#include "FileText.h"

#include "VB.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringEncoder>

bool decodeFileText(const QByteArray &bytes, QString &text, FileTextForm *form)
{
    text.clear();
    const auto found = [form](FileTextForm f) {
        if (form)
            *form = f;
        return true;
    };
    const QByteArrayView all(bytes);
    // Spreadsheets saving "CSV UTF-8" put a byte-order mark first; left in,
    // it would be part of the first symbol. A mark says how the text is
    // written, whatever follows.
    if (all.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(all.sliced(3));
        return found(FileTextForm::Utf8Marked);
    }
    const bool littleEnd = all.startsWith("\xFF\xFE");
    if (littleEnd || all.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(littleEnd ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        QString decoded = decoder.decode(all.sliced(2));
        // An odd byte at the end, or half of a surrogate pair, is no text.
        if (decoder.hasError() || all.size() % 2 != 0)
            return false;
        text = std::move(decoded);
        return found(littleEnd ? FileTextForm::Utf16LittleEnd : FileTextForm::Utf16BigEnd);
    }
    if (all.contains('\0'))
        return false;
    // Any bytes are Windows-1252, but bytes that are valid UTF-8 and not
    // plain ASCII were almost surely written so: "\xC3\x84pfel" is "Äpfel".
    if (all.isValidUtf8()) {
        text = QString::fromUtf8(all);
        // Plain ASCII: one character a byte, whichever it was written as.
        return found(text.size() == all.size() ? FileTextForm::Windows1252 : FileTextForm::Utf8);
    }
    text = vb::fromCp1252(bytes);
    return found(FileTextForm::Windows1252);
}

QByteArray encodeFileText(const QString &text, FileTextForm form)
{
    switch (form) {
    case FileTextForm::Windows1252:
        return vb::toCp1252(text);
    case FileTextForm::Utf8:
        return text.toUtf8();
    case FileTextForm::Utf8Marked:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case FileTextForm::Utf16LittleEnd:
    case FileTextForm::Utf16BigEnd: {
        const bool little = form == FileTextForm::Utf16LittleEnd;
        QStringEncoder encoder(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        return (little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2)) + QByteArray(encoder.encode(text));
    }
    }
    return vb::toCp1252(text);
}
