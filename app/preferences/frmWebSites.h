#pragma once

// The favourite web sites window: every link group and link of the
// database as a tree (groups "WG<id>", links "WE<id>", the open company's
// own site "WE0" first under group 1), the address of the node clicked or
// moved to with the keys, its tags replaced, and Add, Edit, Delete, GO!
// and Close, which act on that node. Links 29
// and 4 download price files and open only while the program is the opener
// of PRC and CSV files. Editing the company's node sets the company's own
// address and marks the company changed. While the library takes no
// writes, the commands that would store a link are off, saying why. The
// window opens again where and as large as it was closed (kept inside the
// screen), never smaller than 4900 x 3600 twips.

#include "mdlWeb.h"

#include <QDialog>

#include <functional>

class Localizer;
class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class ZRDCompany;
class ZRDRegistry;
class zrdLoader;

class frmWebSites : public QDialog
{
    Q_OBJECT

public:
    struct Services
    {
        std::function<void(qint32 topic)> showHelp;
        // Opens a checked web address; warns of one that is refused.
        mdlWeb::Opener open;
        mdlWeb::Warner warn;
        // A Yes/No question (No the default); true for Yes.
        std::function<bool(const QString &question)> ask;
        // The link editor; unset: frmEditWebSite.
        std::function<bool(bool adding, qint32 &groupId, QString &name, QString &address)> edit;
        // The company's own address was changed here.
        std::function<void()> companyChanged;
        // Why the library takes no writes (empty while it does): Add, and
        // Edit and Delete of a stored link, are then off with it as their
        // tip; the company's own site stays editable (it is the company's).
        std::function<QString()> libraryWriteRefusal;
        // Tells the one notice of damage a write just found, once; true
        // when it was told now.
        std::function<bool()> tellLibraryDamage;
    };

    struct TreeRow
    {
        QString groupName;
        qint32 groupId = 0;
        bool readOnly = false;
        qint32 entryId = 0;
        QString entryName;
        QString url;
    };

    frmWebSites(zrdLoader &loader, const Localizer *strings, ZRDRegistry &settings, ZRDCompany *company,
                const mdlWeb &web, Services services, QWidget *parent = nullptr);
    ~frmWebSites() override;

    // Fills the window, shows it modally and stores its place and the
    // auto-close choice when it closes.
    void Me_Load();
    // Fills the window without showing it (Me_Load's first steps).
    void prepare();

    void FillWebSiteTree(const QString &reselectKey);
    QString GetWebEntryURL(const QString &key, bool expand) const;
    qint32 GetWebEntryGroupID(const QString &key) const;
    void UpdateWebButtons();
    // A click on the node with that key (as the tree's click handler).
    void clickNode(const QString &key);
    void Go();
    void Add();
    void Edit();
    void Delete();

    QString currentKey() const { return m_currentKey; }
    bool blocked() const { return m_blocked; }
    QTreeWidget *tree() const { return m_tree; }
    QTreeWidgetItem *node(const QString &key) const;
    QLabel *urlLabel() const { return m_url; }
    QCheckBox *autoExit() const { return m_autoExit; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *goButton() const { return m_go; }
    QPushButton *closeButton() const { return m_close; }
    QWidget *commandFrame() const { return m_commands; }
    // The layout of the resize rule for a client size (pixels).
    void layoutFor(const QSize &size);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString text(int id, const char *fallback) const;
    bool associated(const QString &extension) const;
    void warnBlocked(const QString &key);
    // Makes the node with that key the current one: clicked, with the
    // warning of a blocked link; else (the highlight moved with the keys)
    // without, GO! giving it.
    void takeNode(const QString &key, bool clicked);
    bool editWith(bool adding, qint32 &groupId, QString &name, QString &address);
    QString writeRefusal() const;
    // True, with the reason told, when the library takes no writes: asked
    // before the editor or the question of a command that writes.
    bool refuseWrite();
    // Tells why a link was not stored, with the database's cause.
    void tellWriteFailed(const QString &what);
    void warn(const QString &message);
    void storePlace();
    // Shows the node's text and address in the label, a long address cut
    // in its middle to the label's width (the whole one as its tip).
    void showAddress();
    int twips(double value) const;

    zrdLoader &m_loader;
    const Localizer *m_strings;
    ZRDRegistry &m_settings;
    ZRDCompany *m_company;
    const mdlWeb &m_web;
    Services m_services;
    QVector<TreeRow> m_rows;
    QString m_currentKey;
    bool m_blocked = false;
    bool m_settingCurrent = false; // the window itself moves the highlight
    QString m_shownText;
    QString m_shownAddress;

    QTreeWidget *m_tree = nullptr;
    QLabel *m_url = nullptr;
    QCheckBox *m_autoExit = nullptr;
    QWidget *m_commands = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_go = nullptr;
    QPushButton *m_close = nullptr;
};
