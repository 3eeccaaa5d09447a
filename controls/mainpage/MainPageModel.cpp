/*
 * Holds the start page's state apart from any widget and turns a clicked item into a new choice or
 * an action to report. Texts come through loadString from the current string table, which may be
 * replaced or absent. The properties travel through a name-to-value map, where a missing entry
 * stands for the default.
 */
#include "MainPageModel.h"

#include "Localizer.h"

MainPageModel::MainPageModel()
    : m_ownStrings(std::make_unique<Localizer>(QStringLiteral(":/mainpage/strings.tsv")))
{
    m_strings = m_ownStrings.get();
}

// Defined here because the unique_ptr needs the complete Localizer type to delete it, and the
// header only declares that class.
MainPageModel::~MainPageModel() = default;

QString MainPageModel::loadString(int id, const QString &defaultText) const
{
    return m_strings ? m_strings->LoadString(id, defaultText) : defaultText;
}

bool MainPageModel::IsValidPage(qint32 id) const
{
    return !loadString(id).trimmed().isEmpty();
}

void MainPageModel::changed(const char *name)
{
    if (propertyChanged)
        propertyChanged(QString::fromLatin1(name));
}

// The value is stored before the notice goes out, so a listener that reads it back gets the new
// one. Setting the same value again notifies too.
void MainPageModel::setDefaultStudyChoice(qint32 choice)
{
    m_study = choice;
    changed("DefaultStudyChoice");
}

void MainPageModel::setDefaultDataChoice(qint32 choice)
{
    m_data = choice;
    changed("DefaultDataChoice");
}

void MainPageModel::setProgramPlatform(qint32 platform)
{
    m_platform = platform;
    changed("ProgramPlatform");
}

MainPageModel::Click MainPageModel::LeftClick(qint32 enumObject)
{
    Click click;
    switch (enumObject) {
    case cmdStart:
        // Both choices must be made: study 111 with data 122 gives (111, 122), while a 0 in either
        // gives no action.
        if (m_study > 0 && m_data > 0)
            click.action = std::make_pair(m_study, m_data);
        break;
    case cmdTutorial:
        click.action = std::make_pair(qint32(cmdTutorial), qint32(0));
        break;
    case cmdCheckList:
    case cmdKDF:
    case cmdAssessment:
        // The user's pick is no stored property: nothing is marked changed.
        m_study = enumObject;
        click.choiceChanged = true;
        break;
    case cmdDatabase:
    case cmdTARNDataFile:
    case cmdKeyboard:
    case cmdKUDdata:
        m_data = enumObject;
        click.choiceChanged = true;
        break;
    default:
        break;
    }
    return click;
}

void MainPageModel::ReadProperties(const QVariantMap &bag)
{
    auto number = [&bag](const char *name, qint32 fallback) {
        bool ok = false;
        // A missing entry or one that is no number leaves ok false and yields the fallback; the
        // text "121" converts to 121.
        const qint32 value = bag.value(QString::fromLatin1(name)).toInt(&ok);
        return ok ? value : fallback;
    };
    setProgramPlatform(number("ProgramPlatform", 0));
    setDefaultDataChoice(number("DefaultDataChoice", cmdDatabase));
    setDefaultStudyChoice(number("DefaultStudyChoice", cmdCheckList));
    setBackColor(number("BackColor", defaultBackColor));
}

QVariantMap MainPageModel::WriteProperties() const
{
    QVariantMap bag;
    if (m_platform != 0)
        bag.insert(QStringLiteral("ProgramPlatform"), m_platform);
    // The defaults tested here must match the fallbacks in ReadProperties, or an omitted value
    // would come back as another. A choice still at 0 differs from its default, so it is written
    // and read back as 0.
    if (m_data != cmdDatabase)
        bag.insert(QStringLiteral("DefaultDataChoice"), m_data);
    if (m_study != cmdCheckList)
        bag.insert(QStringLiteral("DefaultStudyChoice"), m_study);
    if (m_backColor != defaultBackColor)
        bag.insert(QStringLiteral("BackColor"), m_backColor);
    return bag;
}

QString MainPageModel::strWhatThis(qint32 enumObject) const
{
    const qint32 help = WhatsThisHelpID(enumObject);
    const QString text = loadString(help).trimmed();
    if (!text.isEmpty())
        return text;
    // Item 110 without a text shows 4110 twice and then 110, since the first arg call fills both
    // %1 places.
    return QStringLiteral("What's This? ID = %1\r\nHelp Context ID = %1\r\nAssistant ID = %2").arg(help).arg(enumObject);
}

namespace {

QStringList listed(const Localizer::StringTable &table)
{
    QStringList lines;
    for (const Localizer::StringTableRow &row : table)
        lines << row.value(0).toString() + u'\t' + row.value(1).toString();
    return lines;
}

} // namespace

QString MainPageModel::ListResourceItems(const QString &fileName, const TextDump::Opener &opener) const
{
    // Every number a text may have (the table's ids are 16-bit).
    std::optional<Localizer::StringTable> table;
    if (m_strings)
        table = m_strings->GetStringTable(0, 32767);
    return TextDump::writeToTempFolder(fileName, QStringLiteral("MainPage.txt"), table ? listed(*table) : QStringList(),
                                       true, opener);
}

QString MainPageModel::ShowResourceFileContents(const QString &fileName, const TextDump::Opener &opener) const
{
    if (!m_strings)
        return QString();
    // The upper limit leaves out the What's This texts, such as 4110 for item 110.
    const std::optional<Localizer::StringTable> table = m_strings->GetStringTable(0, 2000);
    if (!table)
        return QString();
    return TextDump::writeToTempFolder(fileName, QStringLiteral("Localizer.txt"), listed(*table), true, opener);
}
