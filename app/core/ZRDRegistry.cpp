/*
 * Gives typed access to the stored settings, turning the text a RegistryStore holds into flags,
 * numbers, colours, paths and addresses. The constructors here end in init, which picks the store,
 * works out the default folders and loads the recent list and the user mode, so it must finish
 * before a getter runs. Getters pass through a few read helpers that differ in how they treat
 * empty or unreadable text. Passwords take a separate path: the settings normally hold a marker,
 * and the text itself lies with SecretStore. WriteDefaults reuses the getters to find what is
 * missing and stores those defaults together.
 */
#include "ZRDRegistry.h"

#include "DownloadFailure.h"
#include "IniFile.h"
#include "VB.h"
#include "ZRDRegistryKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>

#include <cmath>
#include <limits>

namespace {

// Key paths below the program's settings root.
const QString keyURL = QStringLiteral("URL");
const QString keyLogo = QStringLiteral("Logo");
const QString keyRegistration = QStringLiteral("Registration");
const QString keyRecentFiles = QStringLiteral("File\\RecentFileList");
const QString keyDataEntry = QStringLiteral("DataEntry");
const QString keyGraph = QStringLiteral("Graph");
const QString keyAnalysis = QStringLiteral("Analysis");
const QString keyFYNReport = QStringLiteral("FYNReport");
const QString keyFYNGraph = QStringLiteral("FYNGraph");

// The stored text that marks a missing value.
const QString missingMarker = QStringLiteral("-1");

// What "UserPassword" and "ProxyPassword" hold in place of the password:
// the keyring holds it, or (earlier versions) the secrets file did.
const QString inKeyring = QStringLiteral("<keyring>");
const QString inFile = QStringLiteral("<file>");
// Each name serves twice: SecretStore finds the password under it, and storedSecret writes the
// marker to the settings value of the same name. The text must therefore equal the value name that
// UserPassword and ProxyPassword read, or a moved secret would leave its old marker behind.
const QString userPasswordSecret = QStringLiteral("UserPassword");
const QString proxyPasswordSecret = QStringLiteral("ProxyPassword");

// Implementer's service hosts; the paths and queries are the services' own.
const QString publisherHost = QStringLiteral("www.dovecrest.example");
const QString publisherSupportEMail = QStringLiteral("support@dovecrest.example");
const QString organisationHost = QStringLiteral("www.tarn.example");
const QString quoteHost = QStringLiteral("quotes.example");
// The program's own key at the member data service, which the service
// checks on every request. An installation may store another under
// "ClientKey"; the default itself is never written to the settings.
const QString defaultClientKey = QStringLiteral("TESSEL01");

// A number, halves to the even whole number, 0 when it does not fit.
qint32 toWhole(double value)
{
    return vb::clng(value).value_or(0);
}

float toSingle(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return 0.0f;
    return float(value);
}

// Qt returns an empty folder while no application object exists, so a registry built that early
// takes the current folder instead.
QString defaultProgramFolder()
{
    const QString dir = QCoreApplication::applicationDirPath();
    return dir.isEmpty() ? QDir::currentPath() : dir;
}

} // namespace

// The built-in pictures live in a static library: their registration is
// called for, or the linker may leave it out.
static void registerTesselAppResources()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, which is why this helper stands outside
    // the unnamed one.
    Q_INIT_RESOURCE(tessel_app);
}

QString ZRDRegistry::builtInPicture(const QString &name)
{
    // A static local is initialised once, on the first call, so the pictures are registered before
    // a path to them is handed out and later calls skip the work. The result is a resource path,
    // which needs no file on disk.
    static const bool registered = [] {
        registerTesselAppResources();
        return true;
    }();
    (void)registered;
    return QStringLiteral(":/pictures/") + name;
}

// ---------------------------------------------------------------------------
// Creation

ZRDRegistry::ZRDRegistry()
{
    init(nullptr, {});
}

ZRDRegistry::ZRDRegistry(const QString &settingsFile)
{
    ZRDRegistryLocation location;
    location.settingsFile = settingsFile;
    init(nullptr, location);
}

ZRDRegistry::ZRDRegistry(const QString &organisation, const QString &application)
{
    ZRDRegistryLocation location;
    location.organisation = organisation;
    location.application = application;
    init(nullptr, location);
}

ZRDRegistry::ZRDRegistry(const ZRDRegistryLocation &location)
{
    init(nullptr, location);
}

ZRDRegistry::~ZRDRegistry() = default;

// The first source given wins: a ready store, then a settings file, then the organisation and
// application names, each replaced by its default when empty. The order below matters. m_store
// must exist before the secrets folder is derived from its file name and before the recent list
// and the mode are read, and the default paths need both folders.
void ZRDRegistry::init(std::unique_ptr<RegistryStore> store, const ZRDRegistryLocation &location)
{
    if (store) {
        m_store = std::move(store);
    } else if (!location.settingsFile.isEmpty()) {
        m_store = std::make_unique<RegistryStore>(location.settingsFile);
    } else {
        m_store = std::make_unique<RegistryStore>(
            location.organisation.isEmpty() ? QStringLiteral("ZRD") : location.organisation,
            location.application.isEmpty() ? QStringLiteral("Tessel") : location.application);
    }

    m_programFolder = location.programFolder.isEmpty() ? defaultProgramFolder() : location.programFolder;
    // An empty data folder would turn the default database into a path at the root of the disk, so
    // the fallbacks go from the given folder to the system's place for application data and last
    // to the home folder.
    m_dataFolder = location.dataFolder;
    if (m_dataFolder.isEmpty())
        m_dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (m_dataFolder.isEmpty())
        m_dataFolder = QDir::homePath();
    m_programFile = location.programFile.isEmpty() ? QCoreApplication::applicationFilePath()
                                                   : location.programFile;

    // Earlier versions kept the secrets no keyring took in a file beside
    // the settings file; the store moves them out of it.
    const QString settingsDir = QFileInfo(m_store->fileName()).absolutePath();
    m_secrets = std::make_unique<SecretStore>(QStringLiteral("Tessel"),
                                              settingsDir + QLatin1String("/Tessel.secrets"));

    m_defaultPelbo = m_programFolder + QLatin1String("/PELBO.ACS");
    m_defaultDatabase = m_dataFolder + QLatin1String("/Tessel.db");
    m_defaultBackup = m_dataFolder + QLatin1String("/TESSEL.BAK");
    // The help pages are built into the program.
    m_defaultTutorial = QStringLiteral(":/help/tutorial.html");
    m_defaultGlossary = QStringLiteral(":/help/glossary.html");
    m_defaultHelp = QStringLiteral(":/help/tessel.html");
    // The pictures are built into the program.
    m_defaultZRDLogo = builtInPicture(QStringLiteral("ZRD.png"));
    m_defaultTARNLogo = builtInPicture(QStringLiteral("TARN.png"));

    QStringList recent;
    // Slots count from 1. A cleared slot holds a blank, which trimming turns into nothing, and
    // skipped slots close up: with slots 1 and 3 filled the list has two entries. When no slot is
    // filled, m_recentFiles is left as it was and not set to an empty list.
    for (int i = 1; i <= intMaxRecentFiles; ++i) {
        const QString entry = readRaw(keyRecentFiles, QString::number(i), QString()).trimmed();
        if (!entry.isEmpty())
            recent << entry;
    }
    if (!recent.isEmpty())
        m_recentFiles = recent;

    m_userMode = toWhole(vb::val(readText(registryKeys::General, QStringLiteral("Mode"), QStringLiteral("0"))));
}

QString ZRDRegistry::settingsFileName() const
{
    return m_store->fileName();
}

void ZRDRegistry::setSecretNoticeHandler(std::function<void(const QString &)> handler)
{
    // Copied before the move below, as a moved-from function may no longer hold the handler. Both
    // sides need it: this class reports passwords kept for one run, and SecretStore gets the
    // handler for its own notices.
    m_secretNotice = handler;
    m_secrets->setNoticeHandler(std::move(handler));
}

void ZRDRegistry::setScreenSizeProvider(std::function<QSizeF()> provider)
{
    m_screenSize = std::move(provider);
}

// Sizes are in twips, 1440 to the inch, so pixels are multiplied by 1440 and divided by the dots
// per inch: 1920 by 1080 pixels at 96 dpi give 28800 by 16200. A provider, when set, replaces the
// measurement entirely.
QSizeF ZRDRegistry::screenSizeTwips() const
{
    if (m_screenSize)
        return m_screenSize();
    constexpr double twipsPerInch = 1440.0;
    // Screens can be asked for only under a QGuiApplication. A console program, no application
    // object (the cast of null gives null) or a missing screen leads to the fallback of 1024 by
    // 768 pixels at 96 dpi, which is 15360 by 11520 twips.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            // A screen that reports no resolution would cause a division by zero.
            const double dpi = screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() : 96.0;
            const QSize px = screen->size();
            return QSizeF(px.width() * twipsPerInch / dpi, px.height() * twipsPerInch / dpi);
        }
    }
    return QSizeF(1024 * twipsPerInch / 96.0, 768 * twipsPerInch / 96.0);
}

void ZRDRegistry::setCommandRunner(CommandRunner runner)
{
    m_runCommand = std::move(runner);
}

// ---------------------------------------------------------------------------
// Reading and writing rules

QString ZRDRegistry::readRaw(const QString &subKey, const QString &name, const QString &defaultValue)
{
    // Reading never writes: a missing value gives its default, which
    // WriteDefaults stores for the whole catalogue at once.
    const QString text = m_store->ReadRegistryValue(subKey, name, missingMarker);
    // Only missing values are noted for WriteDefaults; a value stored as empty text is found and
    // returned empty, so it is left as it is. Because the marker stands for absence, a stored text
    // of exactly -1 is read as missing as well and gives the default.
    if (text == missingMarker) {
        if (m_missingDefaults)
            m_missingDefaults->push_back({subKey, name, defaultValue});
        return defaultValue;
    }
    return text;
}

int ZRDRegistry::WriteDefaults()
{
    // Every getter of the catalogue is asked once; the values it found
    // missing are collected and then stored together. Left out: values
    // whose default is a path into the program folder (help files, the
    // assistant's character file), which are composed afresh at each
    // reading so that no build or install path is fixed in the settings;
    // the secrets; the hand-over slot and the recent list, which only their
    // own writers fill.
    std::vector<MissingDefault> missing;
    // From here until the pointer is cleared, readRaw adds each missing value it meets to this
    // local list. The getters' results are thrown away; asking is enough. A new setting joins the
    // catalogue by a call in this block, and its getter must reach readRaw, since one that reads
    // m_store directly would not be noted.
    m_missingDefaults = &missing;
    ShowIntroduction();
    ShowTipOfTheDay();
    ShowSplash();
    LastTip();
    AutoHideFavoriteSites();
    readText(registryKeys::General, QStringLiteral("Mode"), QStringLiteral("0"));
    UserInitials();
    PriceUpdateFieldOrder();
    PriceUpdateLogFile();
    KDFUpdateLogFile();
    Zonning();
    AverageMethod();
    FractionPrice();
    ShowAlert();
    ShowHighlight();
    ShowDataEntry();
    PelboSoundEffect();
    PelboAutoPopUp();
    BankRate();
    ProjectionMethod();
    ShowRecentQ();
    ShowPTI();
    ShowZone();
    ShowPart3Extra();
    ShowDebt2Eq();
    FYNHighPECalcMethod();
    FYNGraphPlotZoneStyle();
    DOLMGraphicsPlotTrendLines();
    ColorDELockShade();
    ColorDEQShade();
    ColorDEYShade();
    ShadeVNLData();
    DatabaseFile();
    BackupDatabaseFile();
    RestoreDatabaseFile();
    KUDIndexDate();
    KUDDataPath();
    ProgramLogo(); // with FormLogo and ZRDLogo
    TARNLogo();
    FormDisplayLogo();
    SplashImage();
    MainPageImage();
    DovecrestURL();
    DovecrestSupportURL();
    DovecrestSupportEMail();
    TARNURL();
    TARNSupportMURL();
    TARNKUDURL();
    TARNKDFIndexURL();
    YAHOOPriceURL();
    PanelScale();
    readRaw(keyRegistration, QStringLiteral("AppHandle"), QStringLiteral("0"));
    {
        float left = 0, top = 0, width = 0, height = 0;
        GetWindowPos(left, top, width, height);
    }
    DataFileAssociations();
    PriceFileAssociations();
    // Cleared before the local list goes out of scope, or the next getter to miss a value would
    // write through a dangling pointer.
    m_missingDefaults = nullptr;

    // Collecting is finished before the first write, so the defaults noted all come from the same
    // unchanged settings.
    RegistryStore::Batch batch(*m_store);
    QSet<QString> written;
    int count = 0;
    for (const MissingDefault &value : missing) {
        // A default that depends on another setting is asked for twice.
        if (written.contains(value.subKey + QLatin1Char('\\') + value.name))
            continue;
        written.insert(value.subKey + QLatin1Char('\\') + value.name);
        if (m_store->WriteRegistryValue(value.subKey, value.name, value.value, RegistryStore::Kind::Record))
            ++count;
    }
    // A failed commit makes the count worthless, so 0 is returned, the same as when nothing was
    // missing.
    return batch.commit() ? count : 0;
}

// Unlike readRaw, treats an empty stored text as missing and gives the default. WriteDefaults
// still leaves such a value alone, because readRaw has found it.
QString ZRDRegistry::readText(const QString &subKey, const QString &name, const QString &defaultValue)
{
    const QString text = readRaw(subKey, name, defaultValue);
    return text.isEmpty() ? defaultValue : text;
}

// Only the number 1 is true: 1 gives true, 0 and 2 give false. The text comes from readRaw, so an
// entry that was emptied does not fall back to a default of 1, in contrast to readNotZeroText.
bool ZRDRegistry::readFlag(const QString &subKey, const QString &name, const QString &defaultValue)
{
    return vb::val(readRaw(subKey, name, defaultValue)) == 1.0;
}

qint32 ZRDRegistry::readNumber(const QString &subKey, const QString &name, const QString &defaultValue)
{
    return toWhole(vb::val(readRaw(subKey, name, defaultValue)));
}

// Text that toNumber cannot read gives 0 and not the default; the default serves only missing and
// empty values. The result is rounded with halves to even, so 2.5 gives 2 and 3.5 gives 4.
qint32 ZRDRegistry::readWhole(const QString &subKey, const QString &name, const QString &defaultValue)
{
    const auto number = vb::toNumber(readText(subKey, name, defaultValue));
    return number ? toWhole(*number) : 0;
}

qint32 ZRDRegistry::readLeading(const QString &subKey, const QString &name, const QString &defaultValue)
{
    return toWhole(vb::val(readText(subKey, name, defaultValue)));
}

float ZRDRegistry::readLeadingSingle(const QString &subKey, const QString &name,
                                     const QString &defaultValue)
{
    return toSingle(vb::val(readText(subKey, name, defaultValue)));
}

// Compares text, not numbers: the single character 0 is false and everything else is true,
// including 00 and 0.0. An empty or missing entry takes the default first.
bool ZRDRegistry::readNotZeroText(const QString &subKey, const QString &name,
                                  const QString &defaultValue)
{
    return readText(subKey, name, defaultValue) != QLatin1String("0");
}

// Judges the rounded number, so 0.4 and 0.5 both round to 0 and give false while 0.6 gives true.
// Text that is no number and a number too large to convert are false too, whatever the default.
bool ZRDRegistry::readNonZero(const QString &subKey, const QString &name, const QString &defaultValue)
{
    const auto number = vb::toNumber(readText(subKey, name, defaultValue));
    if (!number)
        return false;
    const auto whole = vb::clng(*number);
    return whole && *whole != 0;
}

void ZRDRegistry::write(const QString &subKey, const QString &name, const QString &value, RegistryStore::Kind kind)
{
    m_store->WriteRegistryValue(subKey, name, value, kind);
}

// Writes the two texts that readFlag, readNotZeroText and readNonZero understand alike, so a flag
// may be read by any of these three.
void ZRDRegistry::writeFlag(const QString &subKey, const QString &name, bool value)
{
    write(subKey, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ZRDRegistry::writeNumber(const QString &subKey, const QString &name, qint32 value, RegistryStore::Kind kind)
{
    write(subKey, name, QString::number(value), kind);
}

void ZRDRegistry::writeSingle(const QString &subKey, const QString &name, float value, RegistryStore::Kind kind)
{
    write(subKey, name, vb::cstrSingle(value), kind);
}

// Maps a view kind to the settings key that holds its colours and header flag. Some keys are
// shared: kind 3 uses the same Graph key as the projection method, so a value name must be unique
// across both uses. An empty result means that the kind has no such settings, as for the hosted
// kind 7; callers test for it before they read or write.
QString ZRDRegistry::GetViewSubKey(qint32 viewKind)
{
    switch (viewKind) {
    case 2: return QStringLiteral("CheckList");
    case 3: return QStringLiteral("Graph");
    case 4: return QStringLiteral("Analysis");
    case 5: return QStringLiteral("Report");
    case 8: return QStringLiteral("Comparison");
    case 23: return QStringLiteral("FYNReport");
    case 24: return QStringLiteral("FYNGraph");
    case 26: return QStringLiteral("DOLMA");
    case 27: return QStringLiteral("DOLMB");
    case 28: return QStringLiteral("DOLMGraph");
    case 29: return QStringLiteral("DOLMReport");
    default: return QString();
    }
}

// ---------------------------------------------------------------------------
// General: program, start-up and member service

namespace {
// The per-form introduction switches, in the order the introduction
// setter writes them.
const char *const introductionNames[] = {
    "CheckListIntroduction",  "KDFGraphIntroduction", "KDFAnalysisIntroduction",
    "KDFReportIntroduction",  "FYNReportIntroduction", "FYNGraphIntroduction",
    "DOLMAIntroduction",      "DOLMBIntroduction",     "DOLMGraphIntroduction",
    "ComparisonGuideIntroduction", "DOLMReportIntroduction",
};
} // namespace

bool ZRDRegistry::ShowIntroduction()
{
    return readNotZeroText(registryKeys::General, QStringLiteral("ShowIntroduction"), QStringLiteral("1"));
}

void ZRDRegistry::setShowIntroduction(bool value)
{
    // Without a change nothing is written, so switches turned off for single forms survive a call
    // that repeats the current value. A real change overwrites all eleven of them with the new
    // value.
    if (ShowIntroduction() == value)
        return;
    RegistryStore::Batch batch(*m_store);
    writeFlag(registryKeys::General, QStringLiteral("ShowIntroduction"), value);
    for (const char *name : introductionNames)
        writeFlag(registryKeys::General, QLatin1String("Show") + QLatin1String(name), value);
}

bool ZRDRegistry::ShowTipOfTheDay()
{
    return readNotZeroText(registryKeys::General, QStringLiteral("ShowTipOfTheDay"), QStringLiteral("1"));
}

void ZRDRegistry::setShowTipOfTheDay(bool value)
{
    if (ShowTipOfTheDay() != value)
        writeFlag(registryKeys::General, QStringLiteral("ShowTipOfTheDay"), value);
}

bool ZRDRegistry::ShowSplash()
{
    return readFlag(registryKeys::General, QStringLiteral("Splash"), QStringLiteral("1"));
}

void ZRDRegistry::setShowSplash(bool value)
{
    writeFlag(registryKeys::General, QStringLiteral("Splash"), value);
}

qint32 ZRDRegistry::LastTip()
{
    return readWhole(registryKeys::General, QStringLiteral("LastTip"), QStringLiteral("0"));
}

void ZRDRegistry::setLastTip(qint32 value)
{
    writeNumber(registryKeys::General, QStringLiteral("LastTip"), value, RegistryStore::Kind::Record);
}

bool ZRDRegistry::AutoHideFavoriteSites()
{
    return readNonZero(registryKeys::General, QStringLiteral("AutoHideFavoriteSites"), QStringLiteral("0"));
}

void ZRDRegistry::setAutoHideFavoriteSites(bool value)
{
    writeFlag(registryKeys::General, QStringLiteral("AutoHideFavoriteSites"), value);
}

void ZRDRegistry::setUserMode(qint32 value)
{
    // Only 0 and 1 are modes; 2 or -1 becomes 0. The corrected value is the one stored, so the
    // member and the settings agree.
    m_userMode = (value < 0 || value > 1) ? 0 : value;
    writeNumber(registryKeys::General, QStringLiteral("Mode"), m_userMode);
}

QString ZRDRegistry::UserInitials()
{
    return readText(registryKeys::General, QStringLiteral("UserInitials"), QStringLiteral("Dovecrest User"));
}

void ZRDRegistry::setUserInitials(const QString &value)
{
    write(registryKeys::General, QStringLiteral("UserInitials"), value);
}

QString ZRDRegistry::UserEmail()
{
    return readText(registryKeys::General, QStringLiteral("UserEmail"), QString());
}

QString ZRDRegistry::ClientKey()
{
    return readText(registryKeys::General, QStringLiteral("ClientKey"), defaultClientKey);
}

void ZRDRegistry::setUserEmail(const QString &value)
{
    write(registryKeys::General, QStringLiteral("UserEmail"), value);
}

// Tells the user once per object. The flag is set only when there is a handler, so a notice due
// before one is plugged in can still be given on the next occasion. It is set before the call, so
// a handler that reads a password again does not cause a second notice.
void ZRDRegistry::noteSecretKeptForThisRun()
{
    if (m_secretNoticeGiven || !m_secretNotice)
        return;
    m_secretNoticeGiven = true;
    m_secretNotice(QCoreApplication::translate(
        "ZRDRegistry",
        "No keyring answered, so passwords cannot be saved safely: the program uses them until it "
        "closes and writes them nowhere. Please enter your password again under Options, Preferences "
        "the next time."));
}

// Fetches a secret the settings point to and brings the marker up to date. An old file marker has
// several outcomes: a secret now in the keyring changes it to the keyring marker, one held only
// for this run empties it, and a secret not found also empties it unless the store reports a
// problem with the old file. In that last case the marker stays, so that a later call tries again.
// A keyring marker is left unchanged, and a failed read yields an empty text.
QString ZRDRegistry::storedSecret(const QString &name, const QString &marker)
{
    const std::optional<QString> secret = m_secrets->read(name, true);
    const bool thisRunOnly = secret && m_secrets->keptForThisRun(name);
    // The file of earlier versions is gone once the store has read it: the
    // value now says whether the keyring holds the secret. A file that
    // could not be read is still there, and the value keeps naming it.
    if (marker == inFile && (secret || m_secrets->oldFileProblem().isEmpty()))
        write(registryKeys::General, name, secret && !thisRunOnly ? inKeyring : QString());
    if (thisRunOnly)
        noteSecretKeptForThisRun();
    return secret.value_or(QString());
}

QString ZRDRegistry::UserPassword()
{
    const QString stored = readRaw(registryKeys::General, QStringLiteral("UserPassword"), QString());
    if (stored == inFile)
        return storedSecret(userPasswordSecret, stored);
    // A password set in this run that no keyring took.
    if (m_secrets->keptForThisRun(userPasswordSecret))
        return m_secrets->read(userPasswordSecret, false).value_or(QString());
    // Tested only after the password kept for this run: setUserPassword empties the setting when
    // no keyring takes the password, so an earlier test would hide one that is still usable.
    if (stored.isEmpty())
        return QString();
    if (stored == inKeyring)
        return storedSecret(userPasswordSecret, stored);
    // Plain text left by an older installation: hand it out and move it
    // out of the settings file, to the keyring or into this run.
    setUserPassword(stored);
    // The local copy is returned, since the setting itself has just been replaced by a marker or
    // by nothing.
    return stored;
}

void ZRDRegistry::setUserPassword(const QString &value)
{
    // An empty password means forget it: both the secret and its marker go, so that neither can
    // bring the old one back.
    if (value.isEmpty()) {
        m_secrets->remove(userPasswordSecret);
        write(registryKeys::General, QStringLiteral("UserPassword"), QString());
        return;
    }
    // A password that cannot be kept safely is not stored: it lives for
    // this run. The settings then name no password: one the keyring still
    // holds from before is not the one the user gave last, and the next run
    // asks again rather than use it.
    const bool inTheKeyring = m_secrets->write(userPasswordSecret, value) == SecretStore::Where::Keyring;
    write(registryKeys::General, QStringLiteral("UserPassword"), inTheKeyring ? inKeyring : QString());
    if (!inTheKeyring)
        noteSecretKeptForThisRun();
}

namespace {
const QString proxySection = QStringLiteral("Proxy Info");

// Takes out the one key and leaves the other proxy settings. The file is saved only when the key
// was there, so a file without a password is not rewritten.
void removePlainProxyPassword(const QString &iniPath)
{
    IniFile file;
    if (file.load(iniPath) && file.contains(proxySection, QStringLiteral("Password"))) {
        file.removeKey(proxySection, QStringLiteral("Password"));
        file.save(iniPath);
    }
}
} // namespace

// The sources are asked in a fixed order: a password set during this run, one written into the ini
// file, then the keyring. The move out of the old secrets file comes before them, and its result
// is dropped because only the moved secret and the updated marker are needed; the later steps then
// find them.
QString ZRDRegistry::ProxyPassword()
{
    // The settings value only says where the password is kept; one the
    // file of earlier versions kept is moved first.
    const QString proxyValue = QStringLiteral("ProxyPassword");
    if (m_store->ReadRegistryValue(registryKeys::General, proxyValue, QString()) == inFile)
        storedSecret(proxyPasswordSecret, inFile);
    // A password set in this run that no keyring took.
    if (m_secrets->keptForThisRun(proxyPasswordSecret))
        return m_secrets->read(proxyPasswordSecret, false).value_or(QString());
    // A password written into "Tessel.ini" by hand is newer than the
    // keyring's: it goes to the keyring and out of the file. With no
    // keyring the file is the only place it can be given, so it stays
    // there and is read from there.
    const QString ini = m_dataFolder + QLatin1String("/Tessel.ini");
    const QString plain = mdlKDFMisc::ReadIniValue(ini, proxySection, QStringLiteral("Password"), QString());
    if (!plain.isEmpty()) {
        if (m_secrets->write(proxyPasswordSecret, plain) == SecretStore::Where::Keyring) {
            write(registryKeys::General, QStringLiteral("ProxyPassword"), inKeyring);
            removePlainProxyPassword(ini);
        } else {
            // A refused write may leave the password held for this run, and that copy would be
            // found before the file at the next call. Removing it keeps the file in charge, so an
            // edit made there takes effect without a restart.
            m_secrets->remove(proxyPasswordSecret);
        }
        return plain;
    }
    // Read afresh and not kept from the start of the method, because the move may have turned the
    // file marker into the keyring marker in between.
    if (m_store->ReadRegistryValue(registryKeys::General, proxyValue, QString()) == inKeyring)
        return storedSecret(proxyPasswordSecret, inKeyring);
    return QString();
}

void ZRDRegistry::setProxyPassword(const QString &value)
{
    if (value.isEmpty()) {
        m_secrets->remove(proxyPasswordSecret);
        write(registryKeys::General, QStringLiteral("ProxyPassword"), QString());
        return;
    }
    // The ini file is cleaned only on success. When the password lives for this run alone,
    // ProxyPassword finds it before it looks into the file, and the next run can still use what
    // the file holds.
    if (m_secrets->write(proxyPasswordSecret, value) == SecretStore::Where::Keyring) {
        write(registryKeys::General, QStringLiteral("ProxyPassword"), inKeyring);
        // An older plain copy in the file would shadow it.
        removePlainProxyPassword(m_dataFolder + QLatin1String("/Tessel.ini"));
    } else {
        // As for the member password: the keyring's older one is no longer
        // named.
        write(registryKeys::General, QStringLiteral("ProxyPassword"), QString());
        noteSecretKeptForThisRun();
    }
}

QString ZRDRegistry::PriceUpdateFieldOrder()
{
    return readText(registryKeys::General, QStringLiteral("PriceConfigOrder"), QStringLiteral("1|2|3"));
}

void ZRDRegistry::setPriceUpdateFieldOrder(const QString &value)
{
    write(registryKeys::General, QStringLiteral("PriceConfigOrder"), value);
}

QString ZRDRegistry::PriceUpdateLogFile()
{
    return readText(registryKeys::General, QStringLiteral("PriceUpdateLogFile"),
                    m_dataFolder + QLatin1String("/PRICE_UP.TXT"));
}

void ZRDRegistry::setPriceUpdateLogFile(const QString &value)
{
    write(registryKeys::General, QStringLiteral("PriceUpdateLogFile"), value);
}

QString ZRDRegistry::KDFUpdateLogFile()
{
    return readText(registryKeys::General, QStringLiteral("KDFUpdateLogFile"),
                    m_dataFolder + QLatin1String("/KDF_UPDT.TXT"));
}

void ZRDRegistry::setKDFUpdateLogFile(const QString &value)
{
    write(registryKeys::General, QStringLiteral("KDFUpdateLogFile"), value);
}

// ---------------------------------------------------------------------------
// General: views, data entry and assistant

qint32 ZRDRegistry::Zonning()
{
    return readWhole(registryKeys::General, QStringLiteral("Zonning"), QStringLiteral("0"));
}

void ZRDRegistry::setZonning(qint32 value)
{
    writeNumber(registryKeys::General, QStringLiteral("Zonning"), value);
}

qint32 ZRDRegistry::AverageMethod()
{
    return readWhole(registryKeys::General, QStringLiteral("AverageMethod"), QStringLiteral("0"));
}

void ZRDRegistry::setAverageMethod(qint32 value)
{
    writeNumber(registryKeys::General, QStringLiteral("AverageMethod"), value);
}

bool ZRDRegistry::FractionPrice()
{
    return readFlag(registryKeys::General, QStringLiteral("FractionPrice"), QStringLiteral("0"));
}

void ZRDRegistry::setFractionPrice(bool value)
{
    writeFlag(registryKeys::General, QStringLiteral("FractionPrice"), value);
}

bool ZRDRegistry::ShowAlert()
{
    return readFlag(registryKeys::General, QStringLiteral("Alert"), QStringLiteral("1"));
}

void ZRDRegistry::setShowAlert(bool value)
{
    writeFlag(registryKeys::General, QStringLiteral("Alert"), value);
}

bool ZRDRegistry::ShowHighlight()
{
    return readFlag(registryKeys::General, QStringLiteral("Highlight"), QStringLiteral("1"));
}

void ZRDRegistry::setShowHighlight(bool value)
{
    writeFlag(registryKeys::General, QStringLiteral("Highlight"), value);
}

bool ZRDRegistry::ShowDataEntry()
{
    return readFlag(registryKeys::General, QStringLiteral("DataEntry"), QStringLiteral("1"));
}

void ZRDRegistry::setShowDataEntry(bool value)
{
    writeFlag(registryKeys::General, QStringLiteral("DataEntry"), value);
}

bool ZRDRegistry::PelboSoundEffect()
{
    return readFlag(registryKeys::General, QStringLiteral("PelboSoundEffect"), QStringLiteral("1"));
}

void ZRDRegistry::setPelboSoundEffect(bool value)
{
    writeFlag(registryKeys::General, QStringLiteral("PelboSoundEffect"), value);
}

bool ZRDRegistry::PelboAutoPopUp()
{
    return readFlag(registryKeys::General, QStringLiteral("PelboAutoPopUp"), QStringLiteral("1"));
}

void ZRDRegistry::setPelboAutoPopUp(bool value)
{
    writeFlag(registryKeys::General, QStringLiteral("PelboAutoPopUp"), value);
}

float ZRDRegistry::BankRate()
{
    return readLeadingSingle(registryKeys::General, QStringLiteral("BankRate"), QStringLiteral("0.05"));
}

void ZRDRegistry::setBankRate(float value)
{
    writeSingle(registryKeys::General, QStringLiteral("BankRate"), value);
}

// ---------------------------------------------------------------------------
// Graph, Analysis, portfolio guide

qint32 ZRDRegistry::ProjectionMethod()
{
    // Missing or empty gives method 1, but text that is no number gives 0 through readWhole, so
    // callers must expect 0 as well.
    return readWhole(keyGraph, QStringLiteral("ProjectionMethod"), QStringLiteral("1"));
}

void ZRDRegistry::setProjectionMethod(qint32 value)
{
    writeNumber(keyGraph, QStringLiteral("ProjectionMethod"), value);
}

bool ZRDRegistry::ShowRecentQ()
{
    return readFlag(keyGraph, QStringLiteral("RecentQ"), QStringLiteral("0"));
}

void ZRDRegistry::setShowRecentQ(bool value)
{
    writeFlag(keyGraph, QStringLiteral("RecentQ"), value);
}

bool ZRDRegistry::ShowPTI()
{
    return readFlag(keyGraph, QStringLiteral("ShowPTI"), QStringLiteral("0"));
}

void ZRDRegistry::setShowPTI(bool value)
{
    writeFlag(keyGraph, QStringLiteral("ShowPTI"), value);
}

bool ZRDRegistry::ShowZone()
{
    return readFlag(keyGraph, QStringLiteral("ZoneIndicator"), QStringLiteral("1"));
}

void ZRDRegistry::setShowZone(bool value)
{
    writeFlag(keyGraph, QStringLiteral("ZoneIndicator"), value);
}

bool ZRDRegistry::ShowPart3Extra()
{
    return readFlag(keyAnalysis, QStringLiteral("ShowPart3Extra"), QStringLiteral("0"));
}

void ZRDRegistry::setShowPart3Extra(bool value)
{
    writeFlag(keyAnalysis, QStringLiteral("ShowPart3Extra"), value);
}

bool ZRDRegistry::ShowDebt2Eq()
{
    return readFlag(keyAnalysis, QStringLiteral("ShowDebt2Eq"), QStringLiteral("0"));
}

void ZRDRegistry::setShowDebt2Eq(bool value)
{
    writeFlag(keyAnalysis, QStringLiteral("ShowDebt2Eq"), value);
}

qint32 ZRDRegistry::FYNHighPECalcMethod()
{
    return readLeading(keyFYNReport, QStringLiteral("FYNHighPECalcMethod"), QStringLiteral("1"));
}

void ZRDRegistry::setFYNHighPECalcMethod(qint32 value)
{
    writeNumber(keyFYNReport, QStringLiteral("FYNHighPECalcMethod"), value);
}

qint32 ZRDRegistry::FYNGraphPlotZoneStyle()
{
    return readLeading(keyFYNGraph, QStringLiteral("PlotZoneStyle"), QStringLiteral("0"));
}

void ZRDRegistry::setFYNGraphPlotZoneStyle(qint32 value)
{
    writeNumber(keyFYNGraph, QStringLiteral("PlotZoneStyle"), value);
}

bool ZRDRegistry::DOLMGraphicsPlotTrendLines()
{
    // Any number other than 0 counts, without rounding, so 0.4 is true here where readNonZero
    // would say false. The value lies under the FYNGraph key despite its DOLM name, and getter and
    // setter must agree on that.
    return vb::val(readText(keyFYNGraph, QStringLiteral("DOLMGraphicsPlotTrend"), QStringLiteral("0")))
        != 0.0;
}

void ZRDRegistry::setDOLMGraphicsPlotTrendLines(bool value)
{
    writeFlag(keyFYNGraph, QStringLiteral("DOLMGraphicsPlotTrend"), value);
}

// ---------------------------------------------------------------------------
// DataEntry shades

namespace {
// Colours are whole numbers with red in the lowest byte: 192 + 255 * 256 + 255 * 65536 = 16777152,
// full green and blue with less red. Kept as text because the read helpers take their defaults as
// text.
const QString paleCyan = QStringLiteral("16777152");
}

qint32 ZRDRegistry::ColorDELockShade()
{
    return readNumber(keyDataEntry, QStringLiteral("ColorDELockShade"), paleCyan);
}

void ZRDRegistry::setColorDELockShade(qint32 value)
{
    writeNumber(keyDataEntry, QStringLiteral("ColorDELockShade"), value);
}

qint32 ZRDRegistry::ColorDEQShade()
{
    return readNumber(keyDataEntry, QStringLiteral("ColorDEQShade"), paleCyan);
}

void ZRDRegistry::setColorDEQShade(qint32 value)
{
    writeNumber(keyDataEntry, QStringLiteral("ColorDEQShade"), value);
}

qint32 ZRDRegistry::ColorDEYShade()
{
    return readNumber(keyDataEntry, QStringLiteral("ColorDEYShade"), paleCyan);
}

void ZRDRegistry::setColorDEYShade(qint32 value)
{
    writeNumber(keyDataEntry, QStringLiteral("ColorDEYShade"), value);
}

bool ZRDRegistry::ShadeVNLData()
{
    return readFlag(keyDataEntry, QStringLiteral("ShadeVNLData"), QStringLiteral("0"));
}

void ZRDRegistry::setShadeVNLData(bool value)
{
    writeFlag(keyDataEntry, QStringLiteral("ShadeVNLData"), value);
}

bool ZRDRegistry::SummaryMode()
{
    // Reading it switches the shading off; written only when that changes
    // something, so a repeated reading writes nothing.
    if (ShadeVNLData())
        setShadeVNLData(false);
    return false;
}

void ZRDRegistry::setSummaryMode(bool)
{
}

// ---------------------------------------------------------------------------
// Per view kind

qint32 ZRDRegistry::GetForeColor(qint32 viewKind)
{
    const QString subKey = GetViewSubKey(viewKind);
    const QString blue = QStringLiteral("16711680");
    if (subKey.isEmpty())
        return blue.toInt();
    return readNumber(subKey, QStringLiteral("ForeColor"), blue);
}

void ZRDRegistry::SetForeColor(qint32 viewKind, qint32 colour)
{
    const QString subKey = GetViewSubKey(viewKind);
    if (!subKey.isEmpty())
        writeNumber(subKey, QStringLiteral("ForeColor"), colour);
}

// The default comes from the caller and travels as decimal text. WriteDefaults does not ask for
// view colours, so this default is not stored there.
qint32 ZRDRegistry::GetBackColor(qint32 viewKind, qint32 defaultColour)
{
    const QString subKey = GetViewSubKey(viewKind);
    if (subKey.isEmpty())
        return defaultColour;
    return readNumber(subKey, QStringLiteral("BackColor"), QString::number(defaultColour));
}

void ZRDRegistry::SetBackColor(qint32 viewKind, qint32 colour)
{
    const QString subKey = GetViewSubKey(viewKind);
    if (!subKey.isEmpty())
        writeNumber(subKey, QStringLiteral("BackColor"), colour);
}

bool ZRDRegistry::GetShowHeader(qint32 viewKind)
{
    const QString subKey = GetViewSubKey(viewKind);
    if (subKey.isEmpty())
        return true;
    return readFlag(subKey, QStringLiteral("Header"), QStringLiteral("1"));
}

void ZRDRegistry::SetShowHeader(qint32 viewKind, bool show)
{
    const QString subKey = GetViewSubKey(viewKind);
    if (!subKey.isEmpty())
        writeFlag(subKey, QStringLiteral("Header"), show);
}

// ---------------------------------------------------------------------------
// File

QString ZRDRegistry::DatabaseFile()
{
    return readText(registryKeys::File, QStringLiteral("Database"), m_defaultDatabase);
}

void ZRDRegistry::setDatabaseFile(const QString &value)
{
    write(registryKeys::File, QStringLiteral("Database"), value);
}

// Asks the store directly, because DatabaseFile would answer with the default path and hide that
// nothing was stored. Once WriteDefaults has stored that default the answer is true as well, so a
// first start must be detected before that call.
bool ZRDRegistry::DatabaseFileIsStored()
{
    const QString text = m_store->ReadRegistryValue(registryKeys::File, QStringLiteral("Database"), missingMarker);
    return text != missingMarker && !text.trimmed().isEmpty();
}

QString ZRDRegistry::BackupDatabaseFile()
{
    return readText(registryKeys::File, QStringLiteral("BackupDatabase"), m_defaultBackup);
}

void ZRDRegistry::setBackupDatabaseFile(const QString &value)
{
    write(registryKeys::File, QStringLiteral("BackupDatabase"), value, RegistryStore::Kind::Record);
}

QString ZRDRegistry::RestoreDatabaseFile()
{
    // Shares its default with the backup file, so with both settings untouched a restore points to
    // the file the backup names. The two are separate otherwise: a changed backup path does not
    // move this one.
    return readText(registryKeys::File, QStringLiteral("RestoreDatabase"), m_defaultBackup);
}

void ZRDRegistry::setRestoreDatabaseFile(const QString &value)
{
    write(registryKeys::File, QStringLiteral("RestoreDatabase"), value, RegistryStore::Kind::Record);
}

QString ZRDRegistry::HelpFile()
{
    return readText(registryKeys::File, QStringLiteral("Help"), m_defaultHelp);
}

QString ZRDRegistry::TutorialFile()
{
    return readText(registryKeys::File, QStringLiteral("Tutorial"), m_defaultTutorial);
}

QString ZRDRegistry::GlossaryFile()
{
    return readText(registryKeys::File, QStringLiteral("Glossary"), m_defaultGlossary);
}

QString ZRDRegistry::Pelbo()
{
    return readText(registryKeys::File, QStringLiteral("Pelbo"), m_defaultPelbo);
}

QString ZRDRegistry::KUDIndexDate()
{
    return readText(registryKeys::File, QStringLiteral("KUDIndexDate"), QStringLiteral("N/A"));
}

void ZRDRegistry::setKUDIndexDate(const QString &value)
{
    write(registryKeys::File, QStringLiteral("KUDIndexDate"), value, RegistryStore::Kind::Record);
}

QString ZRDRegistry::KUDDataPath()
{
    return readText(registryKeys::File, QStringLiteral("KUDSavePath"), m_dataFolder);
}

void ZRDRegistry::setKUDDataPath(const QString &value)
{
    write(registryKeys::File, QStringLiteral("KUDSavePath"), value);
}

void ZRDRegistry::setRecentFileList(const std::optional<QStringList> &list)
{
    m_recentFiles = list;
    // Every open and close changes the list: it is stored when the program
    // is idle (or ends), not on the way to showing the company. A slot that
    // already holds its text is not written again (a company moved to the
    // top changes only the slots down to where it was).
    QStringList texts;
    if (list) {
        // Empty entries are dropped and later ones move up, so the cap counts real names only. The
        // list in memory stays as it was given.
        for (const QString &entry : *list) {
            if (!entry.isEmpty() && texts.size() < intMaxRecentFiles)
                texts << entry;
        }
    }
    // Unused slots are overwritten with a blank, since older names would otherwise come back at
    // the next start; init trims the blank and skips it.
    while (texts.size() < intMaxRecentFiles)
        texts << QStringLiteral(" ");
    for (int i = 0; i < intMaxRecentFiles; ++i) {
        const QString name = QString::number(i + 1);
        // With A, B, C stored and C opened again the list is C, A, B: slots 1 to 3 differ and are
        // queued, while the slots from 4 on already hold their blank and are left.
        if (m_store->ReadRegistryValue(keyRecentFiles, name, QString()) != texts[i])
            m_store->WriteRegistryValueLater(keyRecentFiles, name, texts[i]);
    }
}

// ---------------------------------------------------------------------------
// Logo

QString ZRDRegistry::ZRDLogo()
{
    return readText(keyLogo, QStringLiteral("ZRDLogo"), m_defaultZRDLogo);
}

QString ZRDRegistry::TARNLogo()
{
    return readText(keyLogo, QStringLiteral("TARNLogo"), m_defaultTARNLogo);
}

QString ZRDRegistry::FormLogo()
{
    return readText(keyLogo, QStringLiteral("FormLogo"), ZRDLogo());
}

void ZRDRegistry::setFormLogo(const QString &value)
{
    write(keyLogo, QStringLiteral("FormLogo"), value);
}

QString ZRDRegistry::ProgramLogo()
{
    // Falls back step by step: ProgramLogo, then FormLogo, then ZRDLogo, then the built-in
    // picture. C++ evaluates the argument before the call, so all three settings are read even
    // when the first is stored, and one call in WriteDefaults can note all of them. Once stored
    // there, each logo stands alone, and a later change of FormLogo no longer reaches this one.
    return readText(keyLogo, QStringLiteral("ProgramLogo"), FormLogo());
}

void ZRDRegistry::setProgramLogo(const QString &value)
{
    write(keyLogo, QStringLiteral("ProgramLogo"), value);
}

QString ZRDRegistry::FormDisplayLogo()
{
    return readText(keyLogo, QStringLiteral("FormDisplayLogo"),
                    builtInPicture(QStringLiteral("TARNDisplay.png")));
}

void ZRDRegistry::setFormDisplayLogo(const QString &value)
{
    write(keyLogo, QStringLiteral("FormDisplayLogo"), value);
}

QString ZRDRegistry::SplashImage()
{
    return readText(keyLogo, QStringLiteral("SplashImage"), builtInPicture(QStringLiteral("TesselSplash.png")));
}

void ZRDRegistry::setSplashImage(const QString &value)
{
    write(keyLogo, QStringLiteral("SplashImage"), value);
}

QString ZRDRegistry::MainPageImage()
{
    return readText(keyLogo, QStringLiteral("MainPageImage"), builtInPicture(QStringLiteral("MainPage.png")));
}

void ZRDRegistry::setMainPageImage(const QString &value)
{
    write(keyLogo, QStringLiteral("MainPageImage"), value);
}

// ---------------------------------------------------------------------------
// URL

namespace {
// The names of the service addresses, read and named in messages alike.
const QString kudUrlName = QStringLiteral("TARNKUDURL");
const QString kdfIndexUrlName = QStringLiteral("TARNKDFINDEX");
const QString priceUrlName = QStringLiteral("YAHOOPRICEURL");

// The stored text with "https://" in front, unless it names a scheme.
QString withSecureScheme(const QString &stored)
{
    // An address stored without a scheme, as the host defaults are, gets https, while an explicit
    // http is kept. The test ignores case, so capitals count as well. The stored text is not
    // changed; the scheme is added at each reading.
    if (stored.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || stored.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return stored;
    return QLatin1String("https://") + stored;
}
} // namespace

QString ZRDRegistry::DovecrestURL()
{
    return readText(keyURL, QStringLiteral("DovecrestURL"), publisherHost);
}

QString ZRDRegistry::DovecrestSupportURL()
{
    return readText(keyURL, QStringLiteral("DovecrestSUPPORTURL"), publisherHost);
}

QString ZRDRegistry::DovecrestSupportEMail()
{
    return readText(keyURL, QStringLiteral("DovecrestSUPPORTEMAIL"), publisherSupportEMail);
}

void ZRDRegistry::setDovecrestSupportEMail(const QString &value)
{
    write(keyURL, QStringLiteral("DovecrestSUPPORTEMAIL"), value);
}

QString ZRDRegistry::TARNURL()
{
    return readText(keyURL, QStringLiteral("TARNURL"), organisationHost);
}

QString ZRDRegistry::TARNSupportMURL()
{
    return readText(keyURL, QStringLiteral("TARNMEMBERURL"), organisationHost + QLatin1String("/member/faq/"));
}

QString ZRDRegistry::TARNKUDURL()
{
    // The marks in angle brackets are returned as they stand, so this text is a pattern and not
    // yet an address to request. The default ends at "ticker=" so that a ticker can be joined on.
    return withSecureScheme(readText(
        keyURL, kudUrlName,
        organisationHost + QLatin1String("/kdffile?email=<E>&password=<P>&key=<K>&ticker=")));
}

QString ZRDRegistry::TARNKDFIndexURL()
{
    // In an address %09 is an encoded tab, here parting the three marks; it must stay encoded,
    // since a raw tab is not allowed there.
    return withSecureScheme(readText(keyURL, kdfIndexUrlName,
                                     organisationHost + QLatin1String("/kdfindex/<E>%09<P>%09<K>")));
}

QString ZRDRegistry::YAHOOPriceURL()
{
    // The default carries its scheme, and a stored address is used exactly as written, without
    // withSecureScheme.
    return readText(keyURL, priceUrlName,
                    QLatin1String("https://") + quoteHost
                        + QLatin1String("/d/quotes.csv?s=<SYMBOLLIST>&f=sl1d1t1c1ohgv&e=.csv"));
}

QString ZRDRegistry::TARNKUDURLPlace() const
{
    // Built from the same name and key constants the getter uses, so a message points the user to
    // the very value that was read.
    return DownloadFailureText::settingPlace(kudUrlName, keyURL, settingsFileName());
}

QString ZRDRegistry::TARNKDFIndexURLPlace() const
{
    return DownloadFailureText::settingPlace(kdfIndexUrlName, keyURL, settingsFileName());
}

QString ZRDRegistry::YAHOOPriceURLPlace() const
{
    return DownloadFailureText::settingPlace(priceUrlName, keyURL, settingsFileName());
}

// ---------------------------------------------------------------------------
// Registration

qint32 ZRDRegistry::AppHandle()
{
    // Written by another instance of the program.
    m_store->refresh();
    return readLeading(keyRegistration, QStringLiteral("AppHandle"), QStringLiteral("0"));
}

void ZRDRegistry::setAppHandle(qint32 value)
{
    writeNumber(keyRegistration, QStringLiteral("AppHandle"), value, RegistryStore::Kind::Record);
}

QString ZRDRegistry::KDFNotification()
{
    // Refreshed first, as for AppHandle, so that a text stored by another process since the last
    // reading is seen.
    m_store->refresh();
    // The setter stores a blank for no message, and trimming turns that back into an empty text.
    return readText(keyRegistration, QStringLiteral("KDFNotify"), QString()).trimmed();
}

void ZRDRegistry::setKDFNotification(const QString &value)
{
    write(keyRegistration, QStringLiteral("KDFNotify"), value.isEmpty() ? QStringLiteral(" ") : value, RegistryStore::Kind::Record);
}

QString ZRDRegistry::ShowNotification()
{
    m_store->refresh();
    return readText(keyRegistration, QStringLiteral("ShowNotify"), QString()).trimmed();
}

void ZRDRegistry::setShowNotification(const QString &value)
{
    write(keyRegistration, QStringLiteral("ShowNotify"), value.isEmpty() ? QStringLiteral(" ") : value, RegistryStore::Kind::Record);
}

// ---------------------------------------------------------------------------
// Location

float ZRDRegistry::PanelScale()
{
    // Capped on reading, not on writing: a stored 0.5 gives 0.2 while the settings keep 0.5, and
    // the default 0.15 passes unchanged. Smaller numbers are not raised, so a stored 0 comes back
    // as 0.
    const float scale = toSingle(vb::val(readRaw(registryKeys::Location, QStringLiteral("PanelScale"),
                                                 QStringLiteral("0.15"))));
    return scale > 0.2f ? 0.2f : scale;
}

void ZRDRegistry::setPanelScale(float value)
{
    writeSingle(registryKeys::Location, QStringLiteral("PanelScale"), value, RegistryStore::Kind::Record);
}

// ---------------------------------------------------------------------------
// Display

QString ZRDRegistry::GetDisplaySetting(const QString &)
{
    return QString();
}
