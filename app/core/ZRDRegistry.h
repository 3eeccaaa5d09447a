#pragma once

// ZRDRegistry: the main program's settings object. Every user setting lives
// as text in a per-user settings file (RegistryStore), under the key tree
//   General, Location, Registration, File, File\RecentFileList,
//   File\FileAssociations (+ \DataFileDescriptions, \PriceFileDescriptions),
//   Logo, URL, DataEntry, and one key per view kind (Graph, Report, ...).
//
// Reading rule of every getter: a missing value (or one stored as "-1") is
// replaced by the getter's default. Reading never writes: WriteDefaults
// stores the defaults of the catalogue once, together, on a first run. Text
// settings stored empty give their default (and stay empty). Numbers are
// read by the leading-number rule (vb::val: blanks skipped, "." as the
// decimal point, "&H"/"&O" forms); whole numbers go to the nearest integer
// with halves to even. Booleans read "flag" are true exactly when the
// leading number is 1.
// Writing rule of every setter: written at once as text; Booleans "1"/"0",
// numbers as their shortest decimal text with "." as the decimal point.
// A write that fails leaves the stored text as it was, without a message.
//
// Two values are read once when the object is created and kept: the user
// mode and the recent-file list. Every other getter reads the store anew,
// so instances share everything through the store.
//
// Secrets (the member-service password, the proxy password) are never kept
// in the settings file: they go to the desktop keyring. When no keyring
// answers, a secret lives for the run only and is written nowhere (the
// user is told once, through the notice handler).
//
// Nothing here throws or shows a message.

#include "RegistryStore.h"
#include "SecretStore.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Where a settings object keeps and finds things. Empty members take the
// defaults: the per-user settings file of "ZRD"/"Tessel"; the folder of the
// program file for read-only resources (help, pictures, the assistant's
// character file); the user's data folder (QStandardPaths::AppDataLocation)
// for what the program writes (database, backups, logs, downloads).
struct ZRDRegistryLocation {
    QString settingsFile;   // an INI file path; wins over organisation/application
    QString organisation;
    QString application;
    QString programFolder;
    QString dataFolder;
    QString programFile;    // the program's own path (file associations)
};

class ZRDRegistry
{
public:
    // The user's settings, with every default location.
    ZRDRegistry();
    // The settings in this INI file.
    explicit ZRDRegistry(const QString &settingsFile);
    ZRDRegistry(const QString &organisation, const QString &application);
    explicit ZRDRegistry(const ZRDRegistryLocation &location);
    ~ZRDRegistry();
    ZRDRegistry(const ZRDRegistry &) = delete;
    ZRDRegistry &operator=(const ZRDRegistry &) = delete;

    // Stores the default of every catalogue setting that is missing, all
    // with one write of the file; returns how many were stored. Settings
    // whose default lies in the program folder are left out (they follow
    // the program wherever it is installed). Nothing is written when none
    // is missing.
    int WriteDefaults();

    // The path of a built-in picture (the defaults of the picture settings,
    // the window icon); the pictures are ready once a path was asked for.
    static QString builtInPicture(const QString &name);

    // --- Where things are --------------------------------------------------
    QString settingsFileName() const;
    QString programFolder() const { return m_programFolder; }
    // The DOLM & FYN manual, which the program carries in its own folder.
    QString ManualFile() const { return m_programFolder + QLatin1String("/Tessel_FYN_DOLM_Manual.pdf"); }
    QString dataFolder() const { return m_dataFolder; }
    QString programFile() const { return m_programFile; }
    RegistryStore &store() { return *m_store; }
    SecretStore &secrets() { return *m_secrets; }

    // Called with a message, once a run, when a secret can be kept for the
    // run only because no keyring answered, and once when the secrets file
    // of an earlier version cannot be read (it is kept). The program
    // installs a handler that shows it; the message names no secret.
    void setSecretNoticeHandler(std::function<void(const QString &)> handler);

    // Size of the primary screen in twips, asked afresh at each use.
    // Tests replace it; without a screen the size of a 1024 x 768 display
    // at 96 dots per inch is used.
    void setScreenSizeProvider(std::function<QSizeF()> provider);
    QSizeF screenSizeTwips() const;

    // Runs an outside program with an argument list (never a shell); true
    // when it ran and ended with status 0. Used for the desktop's file-type
    // tools. Tests replace it with a recorder.
    using CommandRunner = std::function<bool(const QString &program, const QStringList &arguments)>;
    void setCommandRunner(CommandRunner runner);

    // --- General: program, start-up and member service ------------------------
    bool ShowIntroduction();
    void setShowIntroduction(bool value);
    bool ShowTipOfTheDay();
    void setShowTipOfTheDay(bool value);
    bool ShowSplash();
    void setShowSplash(bool value);
    qint32 LastTip();
    void setLastTip(qint32 value);
    bool AutoHideFavoriteSites();
    void setAutoHideFavoriteSites(bool value);
    // Kept from creation; the setter stores values other than 0 and 1 as 0.
    qint32 UserMode() const { return m_userMode; }
    void setUserMode(qint32 value);
    QString UserInitials();
    void setUserInitials(const QString &value);
    QString UserEmail();
    void setUserEmail(const QString &value);
    // The program's key for the member data service ("<K>" of the service
    // templates): eight letters and digits, the program's own unless the
    // installation stores another under "ClientKey". Never shown or logged.
    QString ClientKey();
    // Kept in the keyring; the settings value "UserPassword" only says so.
    // With no keyring a password set is kept for the run only, and the
    // settings no longer say the keyring holds one: the next run has none
    // (the user is told to enter it again), never the one stored before.
    // A plain password left in the settings by an older installation is
    // returned, moved to the keyring (or kept for the run) and removed from
    // the settings.
    QString UserPassword();
    void setUserPassword(const QString &value);
    QString PriceUpdateFieldOrder();
    void setPriceUpdateFieldOrder(const QString &value);
    QString PriceUpdateLogFile();
    void setPriceUpdateLogFile(const QString &value);
    QString KDFUpdateLogFile();
    void setKDFUpdateLogFile(const QString &value);

    // The proxy password of the update requests, kept as the member
    // password is. A plain "Password" in the "Proxy Info" section of
    // "Tessel.ini" (where older set-ups kept it) wins: it is moved to the
    // keyring and removed from the file; with no keyring it stays in the
    // file, which is then the only place it can be given.
    QString ProxyPassword();
    void setProxyPassword(const QString &value);

    // --- General: views, data entry and assistant ----------------------------
    qint32 Zonning();
    void setZonning(qint32 value);
    qint32 AverageMethod();
    void setAverageMethod(qint32 value);
    bool FractionPrice();
    void setFractionPrice(bool value);
    bool ShowAlert();
    void setShowAlert(bool value);
    bool ShowHighlight();
    void setShowHighlight(bool value);
    bool ShowDataEntry();
    void setShowDataEntry(bool value);
    bool PelboSoundEffect();
    void setPelboSoundEffect(bool value);
    // The assistant's sound switch under the name its callers use; the same
    // stored value as PelboSoundEffect.
    bool WizSoundEffect() { return PelboSoundEffect(); }
    void setWizSoundEffect(bool value) { setPelboSoundEffect(value); }
    bool PelboAutoPopUp();
    void setPelboAutoPopUp(bool value);
    float BankRate();
    void setBankRate(float value);

    // --- Graph, Analysis, portfolio guide -------------------------------------
    qint32 ProjectionMethod();
    void setProjectionMethod(qint32 value);
    bool ShowRecentQ();
    void setShowRecentQ(bool value);
    bool ShowPTI();
    void setShowPTI(bool value);
    bool ShowZone();
    void setShowZone(bool value);
    bool ShowPart3Extra();
    void setShowPart3Extra(bool value);
    bool ShowDebt2Eq();
    void setShowDebt2Eq(bool value);
    qint32 FYNHighPECalcMethod();
    void setFYNHighPECalcMethod(qint32 value);
    qint32 FYNGraphPlotZoneStyle();
    void setFYNGraphPlotZoneStyle(qint32 value);
    bool DOLMGraphicsPlotTrendLines();
    void setDOLMGraphicsPlotTrendLines(bool value);

    // --- DataEntry: shades (colours as 0x00BBGGRR) ----------------------------
    qint32 ColorDELockShade();
    void setColorDELockShade(qint32 value);
    qint32 ColorDEQShade();
    void setColorDEQShade(qint32 value);
    qint32 ColorDEYShade();
    void setColorDEYShade(qint32 value);
    bool ShadeVNLData();
    void setShadeVNLData(bool value);
    // Always false; reading it switches ShadeVNLData off. The setter does
    // nothing.
    bool SummaryMode();
    void setSummaryMode(bool value);

    // --- Per view kind ---------------------------------------------------------
    // For a view kind without a key of its own nothing is read or written:
    // the getters give their defaults.
    qint32 GetForeColor(qint32 viewKind);
    void SetForeColor(qint32 viewKind, qint32 colour);
    qint32 GetBackColor(qint32 viewKind, qint32 defaultColour);
    void SetBackColor(qint32 viewKind, qint32 colour);
    bool GetShowHeader(qint32 viewKind);
    void SetShowHeader(qint32 viewKind, bool show);

    // --- File -------------------------------------------------------------------
    QString DatabaseFile();
    // Set when the user picks another database at start-up.
    void setDatabaseFile(const QString &value);
    // Whether the settings hold the database's name, given by the user or
    // stored by a run that opened it (the defaults are stored once a start
    // has its database open): a start that then finds no file there knows
    // that a library was there, and does not make a new one in its place.
    bool DatabaseFileIsStored();
    QString BackupDatabaseFile();
    void setBackupDatabaseFile(const QString &value);
    QString RestoreDatabaseFile();
    void setRestoreDatabaseFile(const QString &value);
    QString HelpFile();
    QString TutorialFile();
    QString GlossaryFile();
    QString Pelbo();
    QString KUDIndexDate();
    void setKUDIndexDate(const QString &value);
    QString KUDDataPath();
    void setKUDDataPath(const QString &value);

    // The recent-file list, kept from creation: nothing when it holds no
    // entry. The setter keeps the value as given and writes the non-empty
    // entries packed to "1", "2", ... and one blank to the rest up to "5";
    // nothing blanks all five. The file is written when the program is idle
    // or the settings object goes (RegistryStore::WriteRegistryValueLater).
    std::optional<QStringList> RecentFileList() const { return m_recentFiles; }
    void setRecentFileList(const std::optional<QStringList> &list);
    static constexpr qint32 intMaxRecentFiles = 5;

    // --- Logo ---------------------------------------------------------------------
    QString ZRDLogo();
    QString TARNLogo();
    QString FormLogo();
    void setFormLogo(const QString &value);
    QString ProgramLogo();
    void setProgramLogo(const QString &value);
    QString FormDisplayLogo();
    void setFormDisplayLogo(const QString &value);
    QString SplashImage();
    void setSplashImage(const QString &value);
    QString MainPageImage();
    void setMainPageImage(const QString &value);

    // --- URL: site addresses and service templates ------------------------------
    QString DovecrestURL();
    QString DovecrestSupportURL();
    QString DovecrestSupportEMail();
    void setDovecrestSupportEMail(const QString &value);
    QString TARNURL();
    QString TARNSupportMURL();
    // The member-service templates, with "https://" in front of the stored
    // text unless it names its scheme itself: they carry the member's
    // password.
    QString TARNKUDURL();
    QString TARNKDFIndexURL();
    QString YAHOOPriceURL();
    // Where each service address is set, as a failed download names it:
    // "The address is the setting TARNKUDURL in section [URL] of <file>."
    QString TARNKUDURLPlace() const;
    QString TARNKDFIndexURLPlace() const;
    QString YAHOOPriceURLPlace() const;

    // --- Registration: hand-over between instances ------------------------------
    qint32 AppHandle();
    void setAppHandle(qint32 value);
    // Trimmed on reading; an empty text is stored as one blank. The raw
    // value: the files handed to the running copy wait in it as a queue,
    // which HandOverQueue reads and changes (one request is its text).
    QString KDFNotification();
    void setKDFNotification(const QString &value);
    // A second start without a file asks the running copy to show its
    // window: the asking process's number, which the copy takes (then one
    // blank, as for the hand-over). Kept apart from the hand-over, so that
    // a file handed over earlier that still waits is not replaced.
    QString ShowNotification();
    void setShowNotification(const QString &value);

    // --- Location ---------------------------------------------------------------------
    // At most 0.2.
    float PanelScale();
    void setPanelScale(float value);

    // --- Window and dialog positions (twips) ----------------------------------------
    // Getters fill the arguments from the stored "left,top,width,height",
    // clamped into the screen (ReadPositionSetting); a number the text does
    // not give keeps what the caller passed in. The windows then place
    // themselves through placeWindow (WindowFrame.h), which counts the
    // desktop's frame and the screen's free area.
    void GetWindowPos(float &left, float &top, float &width, float &height);
    void SetWindowPos(float left, float top, float width, float height);
    void GetDataEntryPos(float &left, float &top, float &width, float &height);
    void SetDataEntryPos(float left, float top, float width, float height);
    void GetResetJPos(float &left, float &top, float &width, float &height);
    void SetResetJPos(float left, float top, float width, float height);
    // Dialog kinds 9, 10, 12, 13, 15, 16, 17, 19, 20, 31, 32 and 34: the box,
    // the list column widths (for kind 19 the print choices) and the start
    // folder; kind 9 also keeps second column widths.
    void GetOpenSavePos(qint32 dialogKind, float &left, float &top, float &width, float &height,
                        QString &columnWidths, QString &startFolder);
    void GetOpenSavePos(qint32 dialogKind, float &left, float &top, float &width, float &height,
                        QString &columnWidths, QString &startFolder, QString &secondColumnWidths);
    void SetOpenSavePos(qint32 dialogKind, float left, float top, float width, float height,
                        const QString &columnWidths, const QString &startFolder);
    void SetOpenSavePos(qint32 dialogKind, float left, float top, float width, float height,
                        const QString &columnWidths, const QString &startFolder,
                        const QString &secondColumnWidths);
    // The column widths GetOpenSavePos gives a dialog kind that has none
    // stored ("23|6|17|6" for kind 9); empty for a kind without widths.
    static QString DefaultColumnWidths(qint32 dialogKind);
    // The short introduction window of a view kind: its box and whether it
    // is shown. Other view kinds leave the arguments as they are.
    void GetFormIntroDetails(qint32 viewKind, float &left, float &top, float &width, float &height,
                             bool &show);
    void SetFormIntroDetails(qint32 viewKind, float left, float top, float width, float height,
                             bool show);

    // Splits a position text into the four numbers; one the text does not
    // give keeps its value; without a "," nothing is set.
    static void ParsePosition(const QString &text, float &left, float &top, float &width,
                              float &height);
    // ParsePosition, then the box is moved and cut into a screen of the
    // given size, keeping its size where it fits: on a 15360 x 11520 screen
    // "20000,100,9000,6000" reads as 6360,100,9000,6000 and
    // "-300,-15,20000,14000" as 0,0,15360,11520. A size no clamp can mend
    // (not a number, zero, negative) reads as 0, none, so that the window
    // takes its design size ("100,100,-50,-50" reads as 100,100,0,0); a left
    // or top that is no number reads as 0.
    static void ReadPositionSetting(const QString &text, const QSizeF &screen, float &left,
                                    float &top, float &width, float &height);
    // The box (twips) of a dialog kind or introduction window that has none
    // stored, centred on the screen: the size those windows are designed at.
    static constexpr float DialogBoxWidth = 7320.0f;
    static constexpr float DialogBoxHeight = 5730.0f;
    // "left,top,width,height".
    static QString PositionText(float left, float top, float width, float height);

    // --- File associations and display ---------------------------------------
    // "|"-joined extensions without dots; a blank stored list is restored
    // to its default.
    QString DataFileAssociations();
    QString PriceFileAssociations();
    QString GetDataFileDescription(const QString &extension);
    QString GetPriceFileDescription(const QString &extension);
    // True when files with the extension open with the program at that
    // path through the program's own desktop registration.
    bool blnFileAssociationExists(const QString &extension, const QString &applicationPath);
    // The open command registered for the extension, or "".
    QString GetAssociatedProgram(const QString &extension);
    // Registers the program at applicationPath as the opener of the
    // extension: a .desktop file in the user's data folder, put first among
    // the default openers of the extension's type in the user's
    // mimeapps.list. The type is the system's where the system types the
    // extension as text (TXT, CSV: every file keeps its type), else one the
    // program declares in a shared-mime-info entry beside it (SDF, KDF,
    // PRC). False when the extension or the document type name is
    // unusable, no file exists at the path, or the files cannot be written
    // (FileAssociationProblem says why). Missing desktop tools are no
    // failure.
    bool CreateFileAssociation(const QString &extension, const QString &documentType,
                               const QString &applicationPath, const QString &description);
    // Removes the registration of the extension when it is the program's
    // own, and gives the user's mimeapps.list back as it was before it;
    // another program's registration stays. When mimeapps.list cannot be
    // written the registration stays whole (FileAssociationProblem says
    // why).
    void DeleteFileAssociation(const QString &extension);
    // Why the last CreateFileAssociation or DeleteFileAssociation failed
    // ("<file>: it cannot be written (<cause>)"); "" after a success or a
    // refused extension.
    QString FileAssociationProblem() const { return m_associationProblem; }
    // True when the system's own database of file types gives files of the
    // extension a type that is not text (".prc": a Palm database or an
    // e-book). The program's type then shares the ending with it: a desktop
    // that looks at the contents (gio, and xdg-open under a desktop
    // environment) gives the program its own files, while xdg-open with a
    // window manager alone goes by the system's type and does not.
    bool SystemTypesExtensionOtherwise(const QString &extension);
    // Makes again, in today's form, the program's registrations of the
    // listed extensions that an earlier version made in a form that took
    // other programs' files (a type of its own for an ending the system
    // types as text, which every .txt file then took). Returns how many it
    // renewed; reads a few small files when there is nothing to do.
    int RenewFileAssociations();
    // "XPstyle", "large", "extra large" or "": the desktop here has no such
    // scheme, so always "". The argument is not used.
    QString GetDisplaySetting(const QString &unused = QString());

    // --- Key paths -------------------------------------------------------------
    static QString GetViewSubKey(qint32 viewKind);

private:
    void init(std::unique_ptr<RegistryStore> store, const ZRDRegistryLocation &location);

    // The stored text after the missing-value rule (default written back).
    QString readRaw(const QString &subKey, const QString &name, const QString &defaultValue);
    // readRaw, with an empty text replaced by the default.
    QString readText(const QString &subKey, const QString &name, const QString &defaultValue);
    bool readFlag(const QString &subKey, const QString &name, const QString &defaultValue);
    qint32 readNumber(const QString &subKey, const QString &name, const QString &defaultValue);
    qint32 readWhole(const QString &subKey, const QString &name, const QString &defaultValue);
    qint32 readLeading(const QString &subKey, const QString &name, const QString &defaultValue);
    float readLeadingSingle(const QString &subKey, const QString &name, const QString &defaultValue);
    bool readNotZeroText(const QString &subKey, const QString &name, const QString &defaultValue);
    bool readNonZero(const QString &subKey, const QString &name, const QString &defaultValue);

    // A setting unless told it is one of the program's own records (see
    // RegistryStore::Kind): the running copy and the hand-over slots, the
    // defaults, the tip shown last, the places of windows and dialogs with
    // their columns and folders, the files and index met last.
    void write(const QString &subKey, const QString &name, const QString &value,
               RegistryStore::Kind kind = RegistryStore::Kind::Setting);
    void writeFlag(const QString &subKey, const QString &name, bool value);
    void writeNumber(const QString &subKey, const QString &name, qint32 value,
                     RegistryStore::Kind kind = RegistryStore::Kind::Setting);
    void writeSingle(const QString &subKey, const QString &name, float value,
                     RegistryStore::Kind kind = RegistryStore::Kind::Setting);

    void readPosition(const QString &name, float &left, float &top, float &width, float &height);
    QString centredBoxText() const;
    // Says once a run that a secret lives for the run only.
    void noteSecretKeptForThisRun();
    // A secret that was stored where the settings value "name" says (the
    // keyring, or the file of earlier versions): its value, the value's
    // marker brought up to date.
    QString storedSecret(const QString &name, const QString &marker);

    struct MissingDefault {
        QString subKey;
        QString name;
        QString value;
    };
    // Collects the defaults of missing values while WriteDefaults asks.
    std::vector<MissingDefault> *m_missingDefaults = nullptr;

    std::unique_ptr<RegistryStore> m_store;
    std::unique_ptr<SecretStore> m_secrets;
    std::function<void(const QString &)> m_secretNotice;
    bool m_secretNoticeGiven = false;
    std::function<QSizeF()> m_screenSize;
    CommandRunner m_runCommand;
    QString m_associationProblem;

    QString m_programFolder;
    QString m_dataFolder;
    QString m_programFile;

    // Composed once at creation.
    QString m_defaultPelbo;
    QString m_defaultDatabase;
    QString m_defaultBackup;
    QString m_defaultTutorial;
    QString m_defaultGlossary;
    QString m_defaultHelp;
    QString m_defaultZRDLogo;
    QString m_defaultTARNLogo;

    qint32 m_userMode = 0;
    std::optional<QStringList> m_recentFiles;
};
