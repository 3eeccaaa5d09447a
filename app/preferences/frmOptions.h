#pragma once

// The preferences dialog: the program-wide settings on seven pages
// (General, KDF Graph, KDF Analysis, FYN / DOLM, Data Entry, Display, File
// Associations) and the editors of the industry, exchange and data source
// lists. Nothing is stored until Apply or OK (which applies when Apply is
// enabled); the list editors store their own changes at once.
//
// Apply is enabled as soon as a control differs from its stored setting
// and stays so until the next Apply, even when the control goes back. The
// initials and the password count letter case (a change of case is a
// change); the e-mail address does not. In beginner mode seven controls
// show the beginner values, greyed. Defaults sets the page shown to its
// defaults; on File Associations it marks the entries whose tick it
// changed, so that Apply registers them. A declined switch of the user
// level puts the level box back to the stored level.
//
// Colours are 0x00BBGGRR values.

#include <QDialog>
#include <QVector>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class ZRDRegistry;

class frmOptions : public QDialog
{
    Q_OBJECT

public:
    // What the dialog asks of the program.
    struct Host
    {
        // The zone split of the analysis, graph and portfolio guide report
        // views (whether or not they have been used).
        std::function<void(qint32 zoneType)> setZoneType;
        // Pushes the stored settings into every loaded view.
        std::function<void()> applyOptionsToAllViews;
        // The assistant, the open company and the view on screen, or the
        // switch of the user level to the level chosen.
        std::function<void(qint32 level)> applyPreferences;
        // The lookup list editor: 0 industries, 1 exchanges, 2 data sources.
        std::function<void(int kind)> editLookupList;
        // Why the library takes no writes (empty while it does): the list
        // editors' buttons are then off with it as their tip.
        std::function<QString()> libraryWriteRefusal;
        std::function<void(qint32 topic)> showHelp;
        // The colour dialog seeded with a colour; returns the colour chosen
        // (the seed when the user cancels). Unset: QColorDialog.
        std::function<qint32(qint32 seed)> chooseColor;
        // The back colour a view kind has before one is stored.
        std::function<qint32(qint32 viewKind)> defaultBackColor;
    };

    // The view kinds of the Display page, in order.
    static const QVector<qint32> &displayKinds();
    // The kinds with a Show Header box.
    static bool hasHeaderBox(qint32 viewKind);

    explicit frmOptions(Host host, QWidget *parent = nullptr);
    ~frmOptions() override;

    // Fills every control from the settings (kept by reference).
    void Initialize(ZRDRegistry &settings);
    // Stores every pending value, registers or removes the touched file
    // types, and lets the program apply the settings.
    void ApplyOptions();
    // Defaults for the page shown.
    void ResetOptions();

    // --- Controls, for the program's tests ------------------------------------------------
    QTabWidget *tabs() const { return m_tabs; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *defaultsButton() const { return m_reset; }
    QPushButton *helpButton() const { return m_help; }
    QCheckBox *chkIntro() const { return m_chkIntro; }
    QCheckBox *chkSplash() const { return m_chkSplash; }
    QCheckBox *chkShowCircles() const { return m_chkShowCircles; }
    QCheckBox *chkShowHighlight() const { return m_chkShowHighlight; }
    QCheckBox *chkSoundEffect() const { return m_chkSoundEffect; }
    QCheckBox *chkPelboAutoPopUp() const { return m_chkPelboAutoPopUp; }
    QComboBox *cmbZoning() const { return m_cmbZoning; }
    QLineEdit *txtInitials() const { return m_txtInitials; }
    QComboBox *cmbPriceFormat() const { return m_cmbPriceFormat; }
    QComboBox *cmbUserMode() const { return m_cmbUserMode; }
    QLineEdit *txtEmail() const { return m_txtEmail; }
    QLineEdit *txtPassword() const { return m_txtPassword; }
    QCheckBox *chkQFigures() const { return m_chkQFigures; }
    QCheckBox *chkPTI() const { return m_chkPTI; }
    QCheckBox *chkZone() const { return m_chkZone; }
    QComboBox *cmbProjection() const { return m_cmbProjection; }
    QCheckBox *chkExtras() const { return m_chkExtras; }
    QComboBox *cboFYNHighPEGuide() const { return m_cboFYNHighPEGuide; }
    QComboBox *cboFYNGraphPlotZoneStyle() const { return m_cboFYNGraphPlotZoneStyle; }
    QComboBox *cboDOLMTrendLines() const { return m_cboDOLMTrendLines; }
    QCheckBox *chkDataEntry() const { return m_chkDataEntry; }
    QPushButton *cmdIndustry() const { return m_cmdIndustry; }
    QPushButton *cmdExchange() const { return m_cmdExchange; }
    QPushButton *cmdDataSource() const { return m_cmdDataSource; }
    QToolButton *backColorBox(qint32 viewKind) const;
    QToolButton *foreColorBox(qint32 viewKind) const;
    QCheckBox *headerBox(qint32 viewKind) const;
    qint32 boxColor(const QToolButton *box) const;
    QListWidget *lstDataFileTypes() const { return m_lstDataFileTypes; }
    QListWidget *lstPriceFileTypes() const { return m_lstPriceFileTypes; }
    // The line under the file-type lists on what xdg-open does with an
    // ending the system has a type of its own for; hidden when none is
    // listed.
    QLabel *lblOpenerLimit() const { return m_lblOpenerLimit; }
    // The touched mark of a file-type entry.
    static bool isTouched(const QListWidget *list, int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPages();
    void connectRules();
    void enableApplyIf(bool differs);
    void userLevelRule();
    void fillFileTypes(QListWidget *list, const QString &extensions, bool dataFiles);
    void touchCurrent(QListWidget *list);
    void chooseColor(QToolButton *box, bool back, qint32 viewKind);
    void setBoxColor(QToolButton *box, qint32 colour);
    // Registers or removes the touched entries' types; the entries whose
    // change failed show their real state again, and come back as
    // "<extension>: <cause>".
    QStringList applyFileTypes(QListWidget *list);
    void showOpenerLimit();
    bool storedBool(QCheckBox *box) const;
    qint32 defaultBack(qint32 viewKind) const;
    QString applicationPath() const;

    Host m_host;
    ZRDRegistry *m_settings = nullptr;
    // The stored password, read once: the keyring is not asked at every key.
    QString m_storedPassword;

    QTabWidget *m_tabs = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;

    QCheckBox *m_chkIntro = nullptr;
    QCheckBox *m_chkSplash = nullptr;
    QCheckBox *m_chkShowCircles = nullptr;
    QCheckBox *m_chkShowHighlight = nullptr;
    QCheckBox *m_chkSoundEffect = nullptr;
    QCheckBox *m_chkPelboAutoPopUp = nullptr;
    QComboBox *m_cmbZoning = nullptr;
    QLineEdit *m_txtInitials = nullptr;
    QComboBox *m_cmbPriceFormat = nullptr;
    QComboBox *m_cmbUserMode = nullptr;
    QLineEdit *m_txtEmail = nullptr;
    QLineEdit *m_txtPassword = nullptr;
    QCheckBox *m_chkQFigures = nullptr;
    QCheckBox *m_chkPTI = nullptr;
    QCheckBox *m_chkZone = nullptr;
    QComboBox *m_cmbProjection = nullptr;
    QCheckBox *m_chkExtras = nullptr;
    QComboBox *m_cboFYNHighPEGuide = nullptr;
    QComboBox *m_cboFYNGraphPlotZoneStyle = nullptr;
    QComboBox *m_cboDOLMTrendLines = nullptr;
    QCheckBox *m_chkDataEntry = nullptr;
    QPushButton *m_cmdIndustry = nullptr;
    QPushButton *m_cmdExchange = nullptr;
    QPushButton *m_cmdDataSource = nullptr;
    QVector<QToolButton *> m_backBoxes;
    QVector<QToolButton *> m_foreBoxes;
    QVector<QCheckBox *> m_headerBoxes; // null for kinds without one
    QListWidget *m_lstDataFileTypes = nullptr;
    QListWidget *m_lstPriceFileTypes = nullptr;
    QLabel *m_lblOpenerLimit = nullptr;
};
