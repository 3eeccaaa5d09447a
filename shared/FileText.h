#pragma once

// Which text a file's bytes are, for every reader of text the user or
// another program wrote (price files, company files, settings files, the
// logs shown in a window): the one rule, so that a file reads the same
// wherever the program opens it.

#include <QByteArray>
#include <QString>

// The form a file's text was found in. Plain ASCII is Windows1252: the
// bytes are the same in either, and the program's own form is that.
enum class FileTextForm { Windows1252, Utf8, Utf8Marked, Utf16LittleEnd, Utf16BigEnd };

// The bytes as text: by a byte-order mark (UTF-8, or UTF-16 either way
// round), else UTF-8 when they are valid UTF-8, else Windows-1252. False,
// with text left empty, when they are no text: a NUL byte without a UTF-16
// mark (a program's data, UTF-16 written without its mark), or UTF-16 that
// does not decode. form, when given, tells which of them the text was.
//   "\xC3\x84pfel"              -> "Äpfel" (UTF-8)
//   "Caf\xE9"                   -> "Café" (Windows-1252)
//   "\xFF\xFE" "A\0"            -> "A"
//   "PK\x03\x04\0\0"            -> false
bool decodeFileText(const QByteArray &bytes, QString &text, FileTextForm *form = nullptr);

// The text in a form, its mark first where the form has one: for a file
// the user wrote that the program writes again, so that it stays in the
// form the user chose. A character Windows-1252 lacks becomes "?" there.
QByteArray encodeFileText(const QString &text, FileTextForm form);
