#pragma once

// The message center without its widgets: which guidance page is shown and
// how the pages follow each other, the help ids, the item under the pointer
// and its What's This text, the stored properties, and the live figures
// (MessageCenterFields). The pages themselves are texts of the control's
// string table: a page exists exactly when its text, trimmed, is not empty.
//
// Moving through the pages (MoveNext, MovePrevious) walks a section, a run of
// consecutive existing pages, with three exceptions: the stock report's pages
// are read 1302 to 1309, then 1301, then 1310; pages 1125 to 1127 belong to
// the sibling edition and are passed over in the main one; page 1131 (the
// dividends) is passed over when the bound company pays none. A move that
// finds no next page leaves the page where it is.
//
// Conventions: page and command ids are MessageCenterPageConstants and
// MessageCenterCommandConstants; colours are 0x00BBGGRR values.

#include "ClickArea.h"
#include "MessageCenterFields.h"
#include "TextDump.h"
#include "ZRD_Enum.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class Localizer;

class MessageCenterModel
{
public:
    static constexpr qint32 defaultBackColor = 0xE1FFFF;
    static constexpr float defaultFontSize = 10;

    MessageCenterModel();
    ~MessageCenterModel();
    MessageCenterModel(const MessageCenterModel &) = delete;
    MessageCenterModel &operator=(const MessageCenterModel &) = delete;

    // The string table of the pages; the control's own by default. Null:
    // no page exists and every What's This text is the placeholder. Not
    // owned.
    void setLocalizer(const Localizer *strings);
    const Localizer *localizer() const { return m_strings; }
    // The text with that number, defaultText when there is none.
    QString loadString(int id, const QString &defaultText = QString()) const;

    MessageCenterFields &fields() { return m_fields; }
    const MessageCenterFields &fields() const { return m_fields; }

    // --- Pages ---------------------------------------------------------------------
    qint32 CurrentPage() const { return m_currentPage; }
    // The page shown before becomes PreviousPage (also when the page does
    // not change). No test that the page exists.
    void setCurrentPage(qint32 page);
    qint32 PreviousPage() const { return m_previousPage; }
    bool IsValidPage(qint32 page) const;
    // The first and the last page of the run of existing pages around a
    // page (the page itself is not tested).
    qint32 GetSectionStartPage(qint32 page) const;
    qint32 GetSectionEndPage(qint32 page) const;
    // Each returns the page shown afterwards.
    qint32 MoveNext();
    qint32 MovePrevious();
    qint32 MoveFirst();
    qint32 MoveLast();
    // page + 18100; 0 when that leaves the 16-bit range.
    static qint32 GetHelpIDFromPageID(qint32 page);

    // The page a drawing shows. Without a bound company the pages up to
    // 1500 need one: the start page 900 shows instead (and the page asked
    // for becomes PreviousPage), except the pages about opening, saving and
    // starting, which need no company (920, 940, 950, 960, 970).
    qint32 pageForDrawing();

    // --- Settings ----------------------------------------------------------------------
    ZRD_Enum::enumProgramPlatform ProgramPlatform() const { return m_platform; }
    void setProgramPlatform(ZRD_Enum::enumProgramPlatform platform);
    bool ShowToolTips() const { return m_showToolTips; }
    void setShowToolTips(bool show);
    // 0 takes the size from the control's size; otherwise points.
    float FontSize() const { return m_fontSize; }
    // Only 0 and 8 to 20 are taken; other values are ignored.
    void setFontSize(float size);
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 colour) { m_backColor = colour; }
    qint32 HighPEGuideCalcMethod() const { return m_fields.HighPEGuideCalcMethod(); }
    void setHighPEGuideCalcMethod(qint32 method);
    qint32 Zoning() const { return m_fields.Zoning(); }
    void setZoning(qint32 zoning);

    // The stored properties, by name; a value equal to its default is not
    // written. Reading goes through the setters ("FontSize" defaults to 10
    // both ways).
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;
    // A property changed (for the host's store).
    std::function<void(const QString &name)> propertyChanged;

    // --- The item under the pointer ----------------------------------------------------
    struct PageItem
    {
        qint32 enumObject = 0; // a command id, a data-field id, or 0
        Point objLocation;     // page units across, twips down
        QVariant vntValue;
    };
    PageItem &pageItem() { return m_item; }
    const PageItem &pageItem() const { return m_item; }
    // Help id of an item: + 5000 below 200, + 3000 otherwise.
    static qint32 WhatsThisHelpID(qint32 enumObject);
    // The item's What's This text; a three-line placeholder naming its ids
    // when the table has none.
    QString strWhatThis(qint32 enumObject) const;

    // --- String table listing --------------------------------------------------------------
    // Lists texts 0 to 2000 ("id<TAB>text" lines) in a file of that name in
    // the temporary folder and opens it; nothing is written when the table
    // gives no list. Returns the path written, "" for none.
    QString ShowResourceFileContents(const QString &fileName = QStringLiteral("Localizer.txt"),
                                     const TextDump::Opener &opener = {}) const;

private:
    qint32 step(qint32 from, bool forward) const;
    bool paysDividends() const;
    void changed(const char *name);

    std::unique_ptr<Localizer> m_ownStrings;
    const Localizer *m_strings = nullptr;
    MessageCenterFields m_fields;
    qint32 m_currentPage = 0;
    qint32 m_previousPage = 0;
    ZRD_Enum::enumProgramPlatform m_platform = ZRD_Enum::enumProgramPlatform::Main;
    bool m_showToolTips = false;
    float m_fontSize = 0;
    qint32 m_backColor = defaultBackColor;
    PageItem m_item;
};
