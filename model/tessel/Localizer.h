#pragma once

// The main program's string table: captions, prompts, messages, introduction
// texts and assistant advice, asked for by number, and the pointer picture of
// the labels that act as links.
//
// Stored texts carry a small mark-up: "<CR>" is a line break (turned into a
// carriage return, code 13, on loading), "<@1>"/"<@2>" and "%1" are
// placeholders the caller fills, "&" marks an access key. The object holds no
// data of its own beyond the names of its tables; each table is read once
// from the resources and shared, read-only, by every instance that reads it.
//
// The program's table is the default. A control library gives the reader
// its own table (a "number<TAB>text" file among its resources), and may lay
// a second one over it that replaces some texts (a sibling edition's
// captions).

#include "ZRDFactory.h"

#include <QCursor>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

class Localizer
{
public:
    // Kind of picture asked of LoadPicture.
    enum class PictureKind : int { Bitmap = 0, Icon = 1, Cursor = 2 };

    // One row of GetStringTable: column 0 the text number (int), column 1 the
    // text with its line breaks, column 2 always empty (an invalid QVariant).
    using StringTableRow = QVector<QVariant>;
    using StringTable = QVector<StringTableRow>;

    // The program's own table.
    Localizer();
    // The texts of resource, each text of overlay (when given) replacing the
    // one of the same number. A resource that cannot be read gives no texts,
    // so every lookup gives the caller's default.
    explicit Localizer(const QString &resource, const QString &overlay = QString());

    // The text with number intID, each "<CR>" (in any letter case) turned
    // into a carriage return. sDefault when no text has that number. Never
    // fails.
    QString LoadString(int intID, const QString &sDefault = QString()) const;

    // Every text numbered nStartID to nEndID, in rising number order, one row
    // of three columns each (see StringTableRow). Numbers without a text are
    // skipped.
    // - An empty table stands for "no text in the range" (also the answer
    //   without arguments, as no text has number 0).
    // - std::nullopt is the failure: a start number above the end number.
    std::optional<StringTable> GetStringTable(int nStartID = 0, int nEndID = 0) const;

    // The picture with that number and kind: the only picture is 101, the
    // pointer over link labels, a cursor. std::nullopt when there is no such
    // picture or it is not of the kind asked for.
    std::optional<QCursor> LoadPicture(int intID, PictureKind enumType) const;

private:
    QString m_resource;
    QString m_overlay;

    friend struct LocalizerTextAccess; // lets the tests reach ReplaceText

    // text with every occurrence of find (compared without regard to case)
    // replaced by replacement; text unchanged when find is empty.
    static QString ReplaceText(const QString &text, const QString &find, const QString &replacement);
};

// Adds the string table to the factory under "IZRD_Tessel.Localizer", the
// name the program creates it by at start-up.
void registerZRD_Tessel(ZRDFactory &factory = ZRDFactory::instance());

// Adds a control's two string tables to the factory: "IZRD_<control>.Localizer"
// reading resource, and the sibling edition's "iZRD_QXP_<control>.Localizer"
// reading resource with siblingOverlay laid over it (no overlay: the same
// texts). Both are read when first created.
void registerControlStrings(ZRDFactory &factory, const QString &control, const QString &resource,
                            const QString &siblingOverlay = QString());
