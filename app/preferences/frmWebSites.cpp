/*
 * Shows the stored web links as a tree of groups and lets the user open, add, change and delete
 * them. Each node carries a key: "WG" and the group id, "WE" and the entry id, or "WE0" for the
 * company's own site. FillWebSiteTree reads the database into m_rows and builds the tree from it;
 * the address and group lookups then search m_rows, not the database. takeNode makes a key the
 * current one in m_currentKey, on which Go, Edit and Delete act. After a write the commands refill
 * the tree and then update the buttons. Me_Load runs the whole life of the window.
 */
#include "frmWebSites.h"

#include "DialogLook.h"
#include "Localizer.h"
#include "ProgramContext.h"
#include "WindowFrame.h"
#include "ZRDCompany.h"
#include "ZRDListResult.h"
#include "ZRDRegistry.h"
#include "frmEditWebSite.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscShell.h"
#include "zrdListing.h"
#include "zrdLoader.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRectF>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

namespace {

constexpr int keyRole = Qt::UserRole;
// The place of the window is read and stored under this number, so prepare and storePlace must use
// the same one.
constexpr qint32 dialogKind = 20;
constexpr qint32 webSitesHelpTopic = 16110;
constexpr qint32 editorHelpTopic = 16100;
// Design sizes (twips).
constexpr double minWidth = 4900;
constexpr double minHeight = 3600;
constexpr double buttonWidth = 1095;
constexpr double buttonHeight = 375;

} // namespace

// Makes and connects the widgets only; their texts, the tree and the window's place come from
// prepare, so the dialog is meant to be run through Me_Load. Both strings and company may be null,
// and each use of them checks for it.
frmWebSites::frmWebSites(zrdLoader &loader, const Localizer *strings, ZRDRegistry &settings, ZRDCompany *company,
                         const mdlWeb &web, Services services, QWidget *parent)
    : QDialog(parent)
    , m_loader(loader)
    , m_strings(strings)
    , m_settings(settings)
    , m_company(company)
    , m_web(web)
    , m_services(std::move(services))
{
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Sizable);
    setSizeGripEnabled(true);
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_url = new QLabel(this);
    m_url->setTextFormat(Qt::PlainText);
    m_url->setWordWrap(true);
    m_url->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_url->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_autoExit = new QCheckBox(this);
    m_commands = new QWidget(this);
    m_help = new QPushButton(m_commands);
    m_add = new QPushButton(m_commands);
    m_edit = new QPushButton(m_commands);
    m_delete = new QPushButton(m_commands);
    m_go = new QPushButton(m_commands);
    m_close = new QPushButton(m_commands);
    // In a dialog, push buttons are auto-default and would answer Enter; here Enter on a node
    // should open it through itemActivated.
    for (QPushButton *b : {m_help, m_add, m_edit, m_delete, m_go, m_close})
        b->setAutoDefault(false);

    ProgramContext::ApplyFormColors(this, false);
    // A mouse click takes a node twice: the press moves the highlight and calls takeNode without
    // warnings, then this signal calls it as a real click, which may warn.
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { clickNode(item->data(0, keyRole).toString()); });
    // The highlight moved with the keys (or by the press of a click) makes
    // its node the current one, which GO!, Edit and Delete act on.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // The flag keeps out changes made by takeNode and by a rebuild of the tree; item is null
        // when the highlight is lost.
        if (!m_settingCurrent && item)
            takeNode(item->data(0, keyRole).toString(), false);
    });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        // Taken first, so that Go works on the activated node and not on an earlier one.
        clickNode(item->data(0, keyRole).toString());
        Go();
    });
    connect(m_help, &QPushButton::clicked, this, [this] {
        if (m_services.showHelp)
            m_services.showHelp(webSitesHelpTopic);
    });
    connect(m_add, &QPushButton::clicked, this, &frmWebSites::Add);
    connect(m_edit, &QPushButton::clicked, this, &frmWebSites::Edit);
    connect(m_delete, &QPushButton::clicked, this, &frmWebSites::Delete);
    connect(m_go, &QPushButton::clicked, this, &frmWebSites::Go);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Must come after all the widgets are made, since findChildren sees only those that exist. F1
    // then reaches eventFilter whichever of them has the focus.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

frmWebSites::~frmWebSites() = default;

// There are 1440 twips to the inch, so at 96 dpi 1095 twips become 73 pixels and 4900 become 327
// (326.67 rounded). A dpi that is not positive counts as 96.
int frmWebSites::twips(double value) const
{
    const int dpi = logicalDpiX();
    return int(std::lround(value * (dpi > 0 ? dpi : 96) / 1440.0));
}

// The fallback is used as it stands when there is no Localizer; it is read as Latin-1, so it must
// not hold other characters.
QString frmWebSites::text(int id, const char *fallback) const
{
    return m_strings ? m_strings->LoadString(id, QString::fromLatin1(fallback)) : QString::fromLatin1(fallback);
}

bool frmWebSites::associated(const QString &extension) const
{
    return m_settings.blnFileAssociationExists(extension, m_settings.programFile());
}

// --- Window -------------------------------------------------------------------------------------

void frmWebSites::prepare()
{
    setWindowTitle(text(420, "Favorite Web Sites"));
    m_help->setText(text(100, "&Help"));
    m_autoExit->setText(text(419, "Automatically close this &window after launching browser"));
    m_add->setText(text(421, "&Add site"));
    m_edit->setText(text(422, "&Edit site"));
    m_delete->setText(text(423, "&Delete site"));
    m_go->setText(text(424, "&GO!"));
    m_close->setText(text(425, "&Close"));
    float left = 0, top = 0, width = 0, height = 0;
    QString columns, path;
    m_settings.GetOpenSavePos(dialogKind, left, top, width, height, columns, path);
    // The designed minimum, or wider when the check box's text needs it.
    int frameWidth = twips(buttonWidth);
    for (QPushButton *b : {m_help, m_add, m_edit, m_delete, m_go, m_close})
        frameWidth = std::max(frameWidth, b->sizeHint().width());
    // Mirrors the sums in layoutFor, which takes the button column and twice twips(300) off the
    // window's width. At this minimum the check box gets its full text width and twips(120) to
    // spare, so a change to the margins there must be made here too.
    const int textWidth = twips(120) + m_autoExit->sizeHint().width() + twips(600) + frameWidth;
    setMinimumSize(std::max(twips(minWidth), textWidth), twips(minHeight));
    // The stored place and size, kept on the screen; a stored size that is
    // no size gives the default box.
    const double tpp = 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96);
    const QSize design(twips(ZRDRegistry::DialogBoxWidth), twips(ZRDRegistry::DialogBoxHeight));
    // The stored values are twips, and dividing by tpp gives pixels: at 96 dpi tpp is 15, so a
    // stored width of 6000 is 400 pixels. The minimum size has to be set before this, as the
    // default box is widened to it.
    placeWindow(*this, QRectF(left / tpp, top / tpp, width / tpp, height / tpp), true,
                design.expandedTo(minimumSize()));

    m_autoExit->setChecked(m_settings.AutoHideFavoriteSites());
    // Fills m_rows as well as the tree, so it has to run before UpdateWebButtons, which looks up
    // the current address there.
    FillWebSiteTree(QString());
    UpdateWebButtons();
    // Called directly because the new texts change the size hints, while a resize event comes only
    // when the size itself changes.
    layoutFor(size());
}

// exec returns however the window is closed, by Close, by the frame or by Go, so the place and the
// check box are stored in each case.
void frmWebSites::Me_Load()
{
    prepare();
    exec();
    storePlace();
}

void frmWebSites::storePlace()
{
    m_settings.setAutoHideFavoriteSites(m_autoExit->isChecked());
    const double tpp = 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96);
    // geometry leaves out the window frame. The box is stored in twips with the same factor that
    // prepare divides by, so it keeps its physical size when the screen's dpi changes.
    const QRect box = geometry();
    m_settings.SetOpenSavePos(dialogKind, float(box.x() * tpp), float(box.y() * tpp), float(box.width() * tpp),
                              float(box.height() * tpp), QString(), QString());
}

// Places everything from the bottom up: the button column in the lower right corner, the check box
// above the bottom margin, the address above the check box, and the tree in the height that
// remains.
void frmWebSites::layoutFor(const QSize &size)
{
    // Buttons keep their design size, or their text's when that is wider.
    int frameWidth = twips(buttonWidth);
    for (QPushButton *b : {m_help, m_add, m_edit, m_delete, m_go, m_close})
        frameWidth = std::max(frameWidth, b->sizeHint().width());
    const int rowHeight = std::max(twips(buttonHeight), m_add->sizeHint().height());
    const int step = twips(480);
    // Five steps for the upper buttons, a gap, and the row of Close. At 96 dpi with rows of 25
    // pixels this is 160 + 8 + 25 = 193, which puts Close at 168, below GO! at 128.
    const int frameHeight = 5 * step + twips(120) + rowHeight;
    int y = 0;
    for (QPushButton *b : {m_help, m_add, m_edit, m_delete, m_go}) {
        b->setGeometry(0, y, frameWidth, rowHeight);
        y += step;
    }
    m_close->setGeometry(0, frameHeight - rowHeight, frameWidth, rowHeight);

    const int w = size.width();
    const int h = size.height();
    const int frameLeft = w - frameWidth - twips(300);
    m_commands->setGeometry(frameLeft, h - frameHeight - twips(550), frameWidth, frameHeight);
    const int checkHeight = std::max(twips(400), m_autoExit->sizeHint().height());
    const int checkTop = h - checkHeight - twips(500);
    const int left = twips(120);
    // Never below 1, so a very narrow window cannot give the widgets a negative width.
    const int width = std::max(1, frameLeft - twips(300));
    m_autoExit->setGeometry(left, checkTop, width, checkHeight);
    const int labelHeight = twips(615);
    const int labelTop = checkTop - labelHeight - twips(100);
    m_url->setGeometry(left, labelTop, width, labelHeight);
    m_tree->setGeometry(left, twips(240), width, std::max(1, labelTop - twips(400)));
    // The shortened texts depend on the label's width, so they are cut again once it has its new
    // geometry.
    if (!m_shownText.isEmpty() || !m_shownAddress.isEmpty())
        showAddress();
}

// Needs the label's final width, so the geometry must be set first. The address is cut in the
// middle to keep both the site and the end of the path visible, and the tooltip holds it in full.
void frmWebSites::showAddress()
{
    const QFontMetrics metrics(m_url->font());
    const int width = std::max(1, m_url->width());
    m_url->setText(metrics.elidedText(m_shownText, Qt::ElideRight, width) + QStringLiteral("\n\n")
                   + metrics.elidedText(m_shownAddress, Qt::ElideMiddle, width));
    m_url->setToolTip(m_shownAddress);
}

void frmWebSites::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A minimized window keeps its layout, as its size then says nothing about the space the
    // widgets will have.
    if (isMinimized())
        return;
    layoutFor(size());
}

bool frmWebSites::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, which is valid for key events only. F1 is used up here
    // even when no help service is set.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        if (m_services.showHelp)
            m_services.showHelp(webSitesHelpTopic);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- Tree ------------------------------------------------------------------------------------------

QTreeWidgetItem *frmWebSites::node(const QString &key) const
{
    // Walks the groups and their links alike. Keys are compared with regard to case, and null
    // means that no node has the key.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->data(0, keyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

// Rebuilds the whole tree, which destroys every item: a QTreeWidgetItem pointer obtained before
// the call must not be used after it, only looked up again by key. An empty reselectKey leaves
// groups 1 and 2 closed and selects nothing.
void frmWebSites::FillWebSiteTree(const QString &reselectKey)
{
    // The rebuild's own changes of the highlight leave the current node as
    // the caller sets it.
    const QScopedValueRollback<bool> rebuilding(m_settingCurrent, true);
    // Switched on again at the very end, so a return added in between would leave the tree without
    // repainting.
    m_tree->setUpdatesEnabled(false);
    ZRDListQuery query;
    query.table = ZRDListTable::WebGroup;
    query.joins = ZRDJoinWebEntry;
    query.columns = {QStringLiteral("G.Name"),       QStringLiteral("G.WebGroupID"), QStringLiteral("G.ReadOnly"),
                     QStringLiteral("W.WebEntryID"), QStringLiteral("W.Name"),       QStringLiteral("W.URL")};
    // The loop below starts a new group node whenever the group id changes, so it relies on this
    // order to bring the rows of a group together.
    query.orderBy = {{QStringLiteral("G.Name"), false, true}, {QStringLiteral("W.Name"), false, true}};
    ZRDListResult result;
    // Cleared before the read, so a failed query gives an empty tree and not the old links.
    m_rows.clear();
    if (m_loader.Access_GetCompanies(query, result) && result.columns.size() >= 6) {
        for (qsizetype r = 0; r < result.rowCount(); ++r) {
            TreeRow row;
            row.groupName = result.columns[0].text(r);
            row.groupId = qint32(result.columns[1].integer(r));
            row.readOnly = result.columns[2].integer(r) != 0;
            row.entryId = qint32(result.columns[3].integer(r));
            row.entryName = result.columns[4].text(r);
            row.url = result.columns[5].text(r);
            m_rows << row;
        }
    }
    m_tree->clear();
    qint32 lastGroup = 0;
    QTreeWidgetItem *groupNode = nullptr;
    QTreeWidgetItem *matched = nullptr;
    for (const TreeRow &row : std::as_const(m_rows)) {
        if (row.groupName.isEmpty())
            continue;
        // The test for a null groupNode covers a first row with group id 0, which equals the
        // starting value of lastGroup.
        if (row.groupId != lastGroup || !groupNode) {
            lastGroup = row.groupId;
            groupNode = new QTreeWidgetItem(m_tree, {row.groupName});
            const QString key = QStringLiteral("WG") + QString::number(row.groupId);
            groupNode->setData(0, keyRole, key);
            if (row.groupId == 1)
                groupNode->setIcon(0, style()->standardIcon(QStyle::SP_DirHomeIcon));
            else if (row.groupId == 2)
                groupNode->setIcon(0, style()->standardIcon(QStyle::SP_DriveNetIcon));
            // The company's site is not a row of the table: it is added as the first link of group
            // 1, and its address comes from m_company. Without a company, or without a group 1,
            // there is no such node.
            if (key == QLatin1String("WG1") && m_company) {
                auto *own = new QTreeWidgetItem(groupNode, {m_company->strName + text(429, " - Company Web Site")});
                own->setData(0, keyRole, QStringLiteral("WE0"));
            }
        }
        // A row without an entry name still makes its group's node above, so a group with no links
        // is shown too.
        if (!row.entryName.isEmpty()) {
            const QString key = QStringLiteral("WE") + QString::number(row.entryId);
            auto *link = new QTreeWidgetItem(groupNode, {row.entryName});
            link->setData(0, keyRole, key);
            if (!reselectKey.isEmpty() && key == reselectKey)
                matched = link;
        }
    }
    for (const char *key : {"WG1", "WG2"}) {
        if (QTreeWidgetItem *g = node(QString::fromLatin1(key)))
            g->setExpanded(false);
    }
    // A matched link is highlighted and its group ends open so that it can be seen. A "WG" key
    // only opens its group and sets no highlight.
    if (matched) {
        matched->parent()->setExpanded(false);
        m_tree->setCurrentItem(matched);
        m_tree->scrollToItem(matched);
        matched->parent()->setExpanded(true);
    } else if (reselectKey.contains(QLatin1String("WG"), Qt::CaseInsensitive)) {
        if (QTreeWidgetItem *g = node(reselectKey))
            g->setExpanded(true);
    }
    m_tree->setUpdatesEnabled(true);
}

// For "WE12" the rest is "12" and the row with entryId 12 gives the address; a group key or an
// unknown id gives an empty string. With expand false the tags stay as stored, which Edit needs:
// otherwise saving would replace them by the values of the company of the moment.
QString frmWebSites::GetWebEntryURL(const QString &key, bool expand) const
{
    if (!key.startsWith(QLatin1String("WE"), Qt::CaseInsensitive))
        return QString();
    const QString rest = key.mid(2);
    QString address;
    if (rest == QLatin1String("0")) {
        address = m_company ? m_company->strURLAddress : QString();
    } else {
        for (const TreeRow &row : m_rows) {
            if (!row.entryName.isEmpty() && QString::number(row.entryId) == rest) {
                address = row.url;
                break;
            }
        }
    }
    if (!address.isEmpty() && expand)
        return m_web.ExpandURLTags(&m_loader, m_company, address);
    return address;
}

// "WE12" gives the group of entry 12. "WE0" gives 1 when there is a company and 0 otherwise, and a
// "WG" key is no number once "WE" is taken out, so it gives 0.
qint32 frmWebSites::GetWebEntryGroupID(const QString &key) const
{
    QString rest = key;
    rest.remove(QLatin1String("WE"));
    bool ok = false;
    const qint32 id = rest.toInt(&ok);
    if (!ok)
        return 0;
    if (id <= 0)
        return m_company ? 1 : 0;
    for (const TreeRow &row : m_rows) {
        if (!row.entryName.isEmpty() && row.entryId == id)
            return row.groupId;
    }
    return 0;
}

// Must be called again after each change of m_currentKey, the rows or the right to write. An empty
// refusal means that links may be stored; otherwise its text becomes the tooltip that explains the
// disabled buttons.
void frmWebSites::UpdateWebButtons()
{
    const QString address = m_currentKey.isEmpty() ? QString() : GetWebEntryURL(m_currentKey, true);
    const bool companyNode = m_currentKey.compare(QLatin1String("WE0"), Qt::CaseInsensitive) == 0;
    // A stored link is kept in the library; the company's own site is kept
    // with the company, which can still go to a data file.
    const QString refusal = writeRefusal();
    const bool stores = refusal.isEmpty();
    m_add->setEnabled(stores);
    // The company's site can be edited even with an empty address, as this is the way to enter
    // one. A group node has no address, so Edit, Delete and GO! are off for it.
    m_edit->setEnabled(companyNode || (stores && !address.isEmpty()));
    m_delete->setEnabled(stores && !address.isEmpty());
    m_go->setEnabled(!address.isEmpty());
    m_close->setEnabled(true);
    m_add->setToolTip(refusal);
    m_edit->setToolTip(companyNode ? QString() : refusal);
    m_delete->setToolTip(refusal);
}

// Without this service nothing is refused.
QString frmWebSites::writeRefusal() const
{
    return m_services.libraryWriteRefusal ? m_services.libraryWriteRefusal() : QString();
}

void frmWebSites::warn(const QString &message)
{
    if (m_services.warn)
        m_services.warn(this, message);
    else
        mdlKDFMisc::ShowMessageBox(this, message, 48, ProgramContext::programTitle());
}

// Asked again when the command runs, since the state may have changed since the buttons were last
// set; they are brought up to date here for the same reason. On true the caller must stop, and the
// user has been told already, either by tellLibraryDamage or by the warning.
bool frmWebSites::refuseWrite()
{
    const QString refusal = writeRefusal();
    if (refusal.isEmpty())
        return false;
    if (!m_services.tellLibraryDamage || !m_services.tellLibraryDamage())
        warn(refusal + QStringLiteral("\r\rNo site can be added, changed or deleted in it."));
    UpdateWebButtons();
    return true;
}

void frmWebSites::tellWriteFailed(const QString &what)
{
    // Damage this very write found is told as every road tells it.
    if (!m_services.tellLibraryDamage || !m_services.tellLibraryDamage()) {
        // When the database gives no description, the message is the plain sentence alone.
        const QString cause = m_loader.database().errorDescription();
        warn(what + (cause.isEmpty() ? QString() : QStringLiteral("\r\r") + cause));
    }
}

// Every key other than "WE29" gets the CSV text, so it is to be called for blocked links only;
// takeNode blocks just "WE29" and "WE4".
void frmWebSites::warnBlocked(const QString &key)
{
    warn(key == QLatin1String("WE29")
             ? text(694, "PRC files are not associated with the program. Set the associations "
                         "under Options, Preferences before updating.")
             : text(695, "CSV files are not associated with the program. Set the associations "
                         "under Options, Preferences before updating."));
}

void frmWebSites::clickNode(const QString &key)
{
    takeNode(key, true);
}

// The one place where a node becomes current through the tree. clicked tells a real click from a
// highlight that only passes by, and decides whether a blocked link warns now or waits for Go.
void frmWebSites::takeNode(const QString &key, bool clicked)
{
    m_blocked = false;
    m_currentKey = key;
    if (QTreeWidgetItem *item = node(key)) {
        // Without the flag, setCurrentItem would come back through currentItemChanged and take the
        // same node again.
        m_settingCurrent = true;
        m_tree->setCurrentItem(item);
        m_settingCurrent = false;
    }
    if (key.isEmpty()) {
        UpdateWebButtons();
        return;
    }
    const bool blocked = (key == QLatin1String("WE29") && !associated(QStringLiteral("PRC")))
                         || (key == QLatin1String("WE4") && !associated(QStringLiteral("CSV")));
    // A click on a blocked link warns at once; the highlight only passing
    // over it with the keys does not: GO! warns then.
    if (blocked && clicked) {
        // The link is already the current one, but the early return leaves the address label as it
        // was.
        warnBlocked(key);
        m_blocked = true;
        UpdateWebButtons();
        return;
    }
    // Remembered for Go, which refuses to open the link while this is set.
    m_blocked = blocked;
    const QTreeWidgetItem *item = node(key);
    m_shownText = item ? item->text(0) : QString();
    m_shownAddress = GetWebEntryURL(key, true);
    showAddress();
    UpdateWebButtons();
}

// --- Commands -----------------------------------------------------------------------------------------

void frmWebSites::Go()
{
    if (m_currentKey.isEmpty())
        return;
    if (m_blocked) {
        warnBlocked(m_currentKey);
        return;
    }
    const QString address = GetWebEntryURL(m_currentKey, true);
    if (address.isEmpty())
        return;
    // Hidden before the address is opened, and processEvents lets the hiding take effect on the
    // screen first.
    if (m_autoExit->isChecked())
        hide();
    QCoreApplication::processEvents();
    mdlWeb::OpenWebAddress(this, address, m_services.open, m_services.warn);
    // Ends the dialog, after which Me_Load goes on to store its place.
    if (m_autoExit->isChecked())
        reject();
}

// Group, name and address go in as the starting values and come back as edited. False means that
// nothing is to be stored, and the callers then leave without refilling the tree. A supplied edit
// service takes the place of the whole editor window.
bool frmWebSites::editWith(bool adding, qint32 &groupId, QString &name, QString &address)
{
    if (m_services.edit)
        return m_services.edit(adding, groupId, name, address);
    frmEditWebSite editor(this);
    editor.setHelp([this] {
        if (m_services.showHelp)
            m_services.showHelp(editorHelpTopic);
    });
    return editor.EditWebSite(adding, m_strings, m_loader, groupId, name, address);
}

void frmWebSites::Add()
{
    if (refuseWrite())
        return;
    // Starts the editor in group 1 when there is a company, else with 0, for no group.
    qint32 group = GetWebEntryGroupID(QStringLiteral("WE0"));
    QString name, address;
    if (!editWith(true, group, name, address))
        return;
    if (!m_loader.Access_InsertRow(ZRDListTable::WebEntry,
                                   {QStringLiteral("WebGroupID"), QStringLiteral("Name"), QStringLiteral("URL")},
                                   {group, name, address}))
        tellWriteFailed(QStringLiteral("The site could not be added."));
    // Which group is open must be read before the refill, which closes both. The key chosen here
    // then opens the same group again; with both closed, nothing is current afterwards.
    const QTreeWidgetItem *g1 = node(QStringLiteral("WG1"));
    const QTreeWidgetItem *g2 = node(QStringLiteral("WG2"));
    m_currentKey = g1 && g1->isExpanded() ? QStringLiteral("WG1")
                   : g2 && g2->isExpanded() ? QStringLiteral("WG2")
                                            : QString();
    FillWebSiteTree(m_currentKey);
    UpdateWebButtons();
}

void frmWebSites::Edit()
{
    if (m_currentKey.isEmpty())
        return;
    // A copy, so that the edit is stored and reselected under the key it began with.
    const QString key = m_currentKey;
    const QTreeWidgetItem *item = node(key);
    qint32 group = GetWebEntryGroupID(key);
    QString name = item ? item->text(0) : QString();
    QString address = GetWebEntryURL(key, false);
    const qint32 id = QString(key).remove(QLatin1String("WE")).toInt();
    // Only a stored link is written to the library, so the company's address can still be edited
    // where the library refuses writes.
    if (id > 0 && refuseWrite())
        return;
    if (!editWith(false, group, name, address))
        return;
    if (id > 0) {
        if (!m_loader.Access_UpdateRows(ZRDListTable::WebEntry,
                                        {QStringLiteral("WebGroupID"), QStringLiteral("Name"), QStringLiteral("URL")},
                                        {group, name, address},
                                        {{QStringLiteral("WebEntryID"), ZRDListOp::Equal, id}}))
            tellWriteFailed(QStringLiteral("The site could not be changed."));
    } else if (id == 0 && m_company) {
        // Of the edited values only the address is kept for the company; its group and name are
        // not stored. An unchanged address does not report the company as changed.
        if (m_company->strURLAddress != address) {
            m_company->strURLAddress = address;
            // The new address must reach the database with the company.
            if (m_services.companyChanged)
                m_services.companyChanged();
        }
    }
    // The key holds the entry's id, so the link is found again after a new name or a move to
    // another group.
    FillWebSiteTree(key);
    UpdateWebButtons();
}

void frmWebSites::Delete()
{
    if (m_currentKey.isEmpty())
        return;
    const QTreeWidgetItem *item = node(m_currentKey);
    bool ok = false;
    // A group key leaves no number here, so Delete does nothing for a group. "WE0" gives 0 and is
    // refused with a message below.
    const qint32 id = QString(m_currentKey).remove(QLatin1String("WE")).toInt(&ok);
    if (!ok)
        return;
    if (id <= 0) {
        warn(text(428, "Cannot delete company specific website."));
        return;
    }
    if (refuseWrite())
        return;
    const QString question = text(426, "Delete ") + QLatin1Char('\'')
                             + (item ? mdlKDFMisc::TrimBlanks(item->text(0)) : QString()) + QStringLiteral("'\n\n")
                             + text(427, "Are you sure?");
    const bool yes = m_services.ask
                         ? m_services.ask(question)
                         : mdlKDFMisc::ShowMessageBox(this, question, 4 + 32 + 256, ProgramContext::programTitle()) == 6;
    if (!yes)
        return;
    if (!m_loader.Access_DeleteRows(ZRDListTable::WebEntry, {{QStringLiteral("WebEntryID"), ZRDListOp::Equal, id}}))
        tellWriteFailed(QStringLiteral("The site could not be deleted."));
    // Works after the delete because m_rows still holds the row until the refill; the lookup
    // therefore has to come before FillWebSiteTree and before the key is cleared. The group is
    // opened again, with no node current.
    const QString groupKey = QStringLiteral("WG") + QString::number(GetWebEntryGroupID(m_currentKey));
    m_currentKey.clear();
    FillWebSiteTree(groupKey);
    UpdateWebButtons();
}
