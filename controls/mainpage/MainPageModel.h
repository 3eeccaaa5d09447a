#pragma once

// The start page without its widgets: the two choices (what to study and
// where the figures come from), the published command numbers, the item
// under the pointer with its What's This text, the stored properties and
// the string table listings. The page's texts are the control's own string
// table, written in the guidance pages' word mark-up.

#include "ClickArea.h"
#include "TextDump.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class Localizer;

enum MainPageCommandConstants : qint32 {
    cmdStart = 100,
    cmdTutorial = 101,
    cmdCheckList = 110,
    cmdKDF = 111,
    cmdAssessment = 112,
    cmdDatabase = 120,
    cmdTARNDataFile = 121,
    cmdKeyboard = 122,
    cmdKUDdata = 123,
};

enum MainPageStudyChoice : qint32 { idVarnet = 1001, idKDF = 1002 };

enum MainPageDataSourceChoice : qint32 { idDatabase = 1101, idTARNDataFile = 1102, idKeyBoard = 1103, idKUDdata = 1104 };

class MainPageModel
{
public:
    static constexpr qint32 defaultBackColor = 0xE1FFFF;

    MainPageModel();
    ~MainPageModel();
    MainPageModel(const MainPageModel &) = delete;
    MainPageModel &operator=(const MainPageModel &) = delete;

    // The start page's string table; its own by default; null: no texts.
    // Not owned.
    void setLocalizer(const Localizer *strings) { m_strings = strings; }
    const Localizer *localizer() const { return m_strings; }
    QString loadString(int id, const QString &defaultText = QString()) const;
    bool IsValidPage(qint32 id) const;

    // The chosen study (110 to 112) and data source (120 to 123); 0 until
    // the properties are read or the user picks one. Any value is stored.
    qint32 DefaultStudyChoice() const { return m_study; }
    void setDefaultStudyChoice(qint32 choice);
    qint32 DefaultDataChoice() const { return m_data; }
    void setDefaultDataChoice(qint32 choice);
    qint32 ProgramPlatform() const { return m_platform; }
    void setProgramPlatform(qint32 platform);
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 colour) { m_backColor = colour; }

    // What a left click on an item does: a choice is taken (the marks are
    // to be redrawn); Start gives the event's pair when both choices are
    // made; Tutorial gives (101, 0). Nothing for anything else.
    struct Click
    {
        bool choiceChanged = false;
        std::optional<std::pair<qint32, qint32>> action;
    };
    Click LeftClick(qint32 enumObject);

    // The stored properties by name; defaults (120, 110, the pale yellow)
    // are not written.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;
    std::function<void(const QString &name)> propertyChanged;

    // The item under the pointer.
    struct PageItem
    {
        qint32 enumObject = 0;
        Point objLocation;
        QVariant vntValue;
    };
    PageItem &pageItem() { return m_item; }
    const PageItem &pageItem() const { return m_item; }
    // Item id + 4000, for every item.
    static qint32 WhatsThisHelpID(qint32 enumObject) { return enumObject + 4000; }
    QString strWhatThis(qint32 enumObject) const;

    // The whole string table ("id<TAB>text" lines) in a file of that name in
    // the temporary folder, opened even when empty. Returns the path.
    QString ListResourceItems(const QString &fileName = QStringLiteral("MainPage.txt"),
                              const TextDump::Opener &opener = {}) const;
    // Texts 0 to 2000, as the message center lists them: nothing is written
    // when the table gives no list.
    QString ShowResourceFileContents(const QString &fileName = QStringLiteral("Localizer.txt"),
                                     const TextDump::Opener &opener = {}) const;

private:
    void changed(const char *name);

    std::unique_ptr<Localizer> m_ownStrings;
    const Localizer *m_strings = nullptr;
    qint32 m_study = 0;
    qint32 m_data = 0;
    qint32 m_platform = 0;
    qint32 m_backColor = defaultBackColor;
    PageItem m_item;
};
