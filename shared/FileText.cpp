#include "FileText.h"

#include "VB.h"

#include <QByteArrayView>
#include <QStringDecoder>

bool decodeFileText(const QByteArray &bytes, QString &text)
{
    text.clear();
    const QByteArrayView all(bytes);
    // Spreadsheets saving "CSV UTF-8" put a byte-order mark first; left in,
    // it would be part of the first symbol. A mark says how the text is
    // written, whatever follows.
    if (all.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(all.sliced(3));
        return true;
    }
    const bool littleEnd = all.startsWith("\xFF\xFE");
    if (littleEnd || all.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(littleEnd ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        QString decoded = decoder.decode(all.sliced(2));
        // An odd byte at the end, or half of a surrogate pair, is no text.
        if (decoder.hasError() || all.size() % 2 != 0)
            return false;
        text = std::move(decoded);
        return true;
    }
    if (all.contains('\0'))
        return false;
    // Any bytes are Windows-1252, but bytes that are valid UTF-8 and not
    // plain ASCII were almost surely written so: "\xC3\x84pfel" is "Äpfel".
    text = all.isValidUtf8() ? QString::fromUtf8(all) : vb::fromCp1252(bytes);
    return true;
}
