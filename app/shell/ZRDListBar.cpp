#include "ZRDListBar.h"

#include "DeferredIcon.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int itemRole = Qt::UserRole + 1; // position of the item, from 1

} // namespace

ZRDListBar::ZRDListBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SSListBar"));
    setMouseTracking(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
}

ZRDListBar::~ZRDListBar() = default;

int ZRDListBar::addGroup(const QString &caption, const QString &key)
{
    Group group;
    group.caption = caption;
    group.key = key;
    const int number = int(m_groups.size()) + 1;

    group.header = new QToolButton(this);
    group.header->setText(caption);
    group.header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    group.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group.header->setMouseTracking(true);
    group.header->installEventFilter(this);
    connect(group.header, &QToolButton::clicked, this, [this, number] { clickGroup(number); });

    group.list = new QListWidget(this);
    group.list->setViewMode(QListView::IconMode);
    group.list->setFlow(QListView::TopToBottom);
    group.list->setWrapping(false);
    group.list->setMovement(QListView::Static);
    group.list->setResizeMode(QListView::Adjust);
    group.list->setIconSize(QSize(scaled(32), scaled(32)));
    group.list->setSpacing(6);
    group.list->setSelectionMode(QAbstractItemView::NoSelection);
    group.list->setFocusPolicy(Qt::NoFocus);
    group.list->setMouseTracking(true);
    group.list->viewport()->setMouseTracking(true);
    group.list->viewport()->installEventFilter(this);
    group.list->setVisible(false);
    connect(group.list, &QListWidget::itemClicked, this,
            [this, number](QListWidgetItem *listItem) { onListClicked(number, listItem); });

    m_layout->addWidget(group.header);
    m_layout->addWidget(group.list, 1);
    m_groups.push_back(group);
    if (m_current == 0)
        setCurrentGroup(number);
    return number;
}

int ZRDListBar::addItem(int group, const QString &caption, const QString &key, int picture)
{
    if (group < 1 || group > m_groups.size())
        return 0;
    Group &g = m_groups[group - 1];
    Item item;
    item.caption = caption;
    item.key = key;
    item.picture = picture;
    g.items.push_back(item);
    const int position = int(g.items.size());

    auto *listItem = new QListWidgetItem(pictureIcon(picture), caption, g.list);
    listItem->setData(itemRole, position);
    listItem->setTextAlignment(Qt::AlignHCenter);
    listItem->setSizeHint(itemCellSize());
    showItem(group, position);
    return position;
}

int ZRDListBar::groupCount() const
{
    return int(m_groups.size());
}

int ZRDListBar::itemCount(int group) const
{
    return group >= 1 && group <= m_groups.size() ? int(m_groups[group - 1].items.size()) : 0;
}

QString ZRDListBar::groupCaption(int group) const
{
    return group >= 1 && group <= m_groups.size() ? m_groups[group - 1].caption : QString();
}

QString ZRDListBar::groupKey(int group) const
{
    return group >= 1 && group <= m_groups.size() ? m_groups[group - 1].key : QString();
}

const ZRDListBar::Item *ZRDListBar::item(int group, int position) const
{
    if (group < 1 || group > m_groups.size())
        return nullptr;
    const Group &g = m_groups[group - 1];
    if (position < 1 || position > g.items.size())
        return nullptr;
    return &g.items[position - 1];
}

QString ZRDListBar::itemCaption(int group, int position) const
{
    const Item *i = item(group, position);
    return i ? i->caption : QString();
}

QString ZRDListBar::itemKey(int group, int position) const
{
    const Item *i = item(group, position);
    return i ? i->key : QString();
}

int ZRDListBar::itemPicture(int group, int position) const
{
    const Item *i = item(group, position);
    return i ? i->picture : 0;
}

int ZRDListBar::currentGroup() const
{
    return m_current;
}

void ZRDListBar::setCurrentGroup(int group)
{
    if (group < 1 || group > m_groups.size())
        return;
    m_current = group;
    // Only what changes is touched: showing or hiding a list lays the bar
    // out again and repaints it, which the group already open never needs.
    for (int i = 0; i < m_groups.size(); ++i) {
        const bool open = i + 1 == group;
        if (m_groups[i].list->isHidden() == open)
            m_groups[i].list->setVisible(open);
        QFont font = m_groups[i].header->font();
        if (font.bold() != open) {
            font.setBold(open);
            m_groups[i].header->setFont(font);
        }
    }
}

bool ZRDListBar::isItemMarked(int group, int position) const
{
    const Item *i = item(group, position);
    return i && i->marked;
}

void ZRDListBar::setItemMarked(int group, int position, bool marked)
{
    const Item *i = item(group, position);
    if (!i || i->marked == marked)
        return;
    m_groups[group - 1].items[position - 1].marked = marked;
    showItem(group, position);
}

bool ZRDListBar::isItemEnabled(int group, int position) const
{
    const Item *i = item(group, position);
    return i && i->enabled;
}

void ZRDListBar::setItemEnabled(int group, int position, bool enabled)
{
    // The host sets every item after each command: an item left as it was
    // is not drawn again.
    const Item *i = item(group, position);
    if (!i || i->enabled == enabled)
        return;
    m_groups[group - 1].items[position - 1].enabled = enabled;
    showItem(group, position);
}

void ZRDListBar::setItemToolTip(int group, int position, const QString &text)
{
    if (!item(group, position))
        return;
    if (QListWidgetItem *listItem = m_groups[group - 1].list->item(position - 1)) {
        listItem->setToolTip(text);
        listItem->setStatusTip(text);
    }
}

QString ZRDListBar::itemToolTip(int group, int position) const
{
    if (!item(group, position))
        return QString();
    const QListWidgetItem *listItem = m_groups[group - 1].list->item(position - 1);
    return listItem ? listItem->toolTip() : QString();
}

int ZRDListBar::scaled(int pixels) const
{
    // Pixels of a 96 dots-per-inch screen, on this screen.
    const int dpi = logicalDpiX();
    return dpi > 0 ? qRound(pixels * dpi / 96.0) : pixels;
}

QSize ZRDListBar::itemCellSize() const
{
    return QSize(qMax(scaled(40), width() - scaled(24)), scaled(56));
}

void ZRDListBar::showItem(int group, int position)
{
    const Item &i = m_groups[group - 1].items[position - 1];
    QListWidgetItem *listItem = m_groups[group - 1].list->item(position - 1);
    if (!listItem)
        return;
    Qt::ItemFlags flags = Qt::ItemIsSelectable;
    if (i.enabled)
        flags |= Qt::ItemIsEnabled;
    // Setting the flags repaints the item even when they are the same (the
    // other properties compare their values first).
    if (listItem->flags() != flags)
        listItem->setFlags(flags);
    QFont font = listItem->font();
    font.setBold(i.marked);
    listItem->setFont(font);
    listItem->setBackground(i.marked ? palette().highlight() : QBrush());
    listItem->setForeground(i.marked ? palette().highlightedText() : QBrush());
}

void ZRDListBar::clickGroup(int group)
{
    if (group < 1 || group > m_groups.size())
        return;
    setCurrentGroup(group);
    emit groupClick(group);
}

void ZRDListBar::clickItem(int group, int position)
{
    const Item *i = item(group, position);
    if (!i || !i->enabled)
        return;
    emit itemClick(group, position, i->key);
}

void ZRDListBar::onListClicked(int group, QListWidgetItem *listItem)
{
    if (listItem)
        clickItem(group, listItem->data(itemRole).toInt());
}

void ZRDListBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // One item per row, centred in the bar's width.
    const QSize cell = itemCellSize();
    for (const Group &g : std::as_const(m_groups)) {
        for (int i = 0; i < g.list->count(); ++i)
            g.list->item(i)->setSizeHint(cell);
    }
}

void ZRDListBar::mouseMoveEvent(QMouseEvent *event)
{
    emit pointerMove();
    QWidget::mouseMoveEvent(event);
}

bool ZRDListBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        emit pointerMove();

    return QWidget::eventFilter(watched, event);
}

QIcon ZRDListBar::pictureIcon(int picture)
{
    static const QStyle::StandardPixmap pictures[17] = {
        QStyle::SP_FileDialogDetailedView, // 1 data entry
        QStyle::SP_DialogApplyButton,      // 2 check list
        QStyle::SP_FileDialogContentsView, // 3 graph
        QStyle::SP_FileDialogInfoView,     // 4 analysis
        QStyle::SP_FileIcon,               // 5 report
        QStyle::SP_FileDialogNewFolder,    // 6 new company
        QStyle::SP_DialogOpenButton,       // 7 open company
        QStyle::SP_DialogSaveButton,       // 8 save company
        QStyle::SP_TrashIcon,              // 9 delete company
        QStyle::SP_FileLinkIcon,           // 10 new document
        QStyle::SP_DirOpenIcon,            // 11 open document
        QStyle::SP_DriveFDIcon,            // 12 save changes
        QStyle::SP_DialogDiscardButton,    // 13 delete document
        QStyle::SP_DriveNetIcon,           // 14 the organisation's site
        QStyle::SP_DesktopIcon,            // 15 the publisher's site
        QStyle::SP_DirLinkIcon,            // 16 company links
        QStyle::SP_DirHomeIcon,            // 17 favourites
    };
    if (picture < 1 || picture > 17)
        return QIcon();
    // Made when the item is first drawn: most items start in a closed group.
    const QStyle::StandardPixmap standard = pictures[picture - 1];
    return deferredIcon([standard] { return QApplication::style()->standardIcon(standard); });
}

void populateMainListBar(ZRDListBar &bar)
{
    struct Entry
    {
        const char *caption;
        const char *key;
        int picture;
    };
    struct GroupEntry
    {
        const char *caption;
        const char *key;
        QVector<Entry> items;
    };
    static const QVector<GroupEntry> groups = {
        {"Companies", "Load",
         {{"New Company", "New", 6}, {"Open Company", "Open", 7}, {"Save Company", "Save", 8},
          {"Delete Company", "Delete", 9}}},
        {"Analysis", "Analysis",
         {{"Data Entry", "DataEntry", 1}, {"Varnet", "CheckList", 2}, {"KDF Graph", "Graph", 3},
          {"KDF Analysis", "Analysis", 4}, {"KDF Report", "Report", 5}, {"Internet Links", "InternetLinks", 16}}},
        {"FYN", "FYNDOLM", {{"FYN Data", "FYNDE", 1}, {"FYN Report", "FYNReport", 5}, {"FYN Graph", "FYNGraph", 3}}},
        {"DOLM", "DOLM",
         {{"DOLM Data", "DOLMDE", 1}, {"DOLM A", "DOLMA", 5}, {"DOLM B", "DOLMB", 5},
          {"DOLM Graph", "DOLMGraphics", 3}}},
        {"DOLM Report", "DOLMReport",
         {{"New Report", "NewDOLMReport", 10}, {"Open Report", "OpenDOLMReport", 11},
          {"Save Changes", "SaveDOLMReport", 12}, {"Delete Report", "DeleteDOLMReport", 13}}},
        {"Comparison", "",
         {{"New Comparison", "NewCompare", 10}, {"Open Comparison", "OpenCompare", 11},
          {"Save Changes", "SaveCompare", 12}, {"Delete Comparison", "DeleteCompare", 13}}},
        {"Internet", "Internet",
         {{"TARN", "TARN", 14}, {"Dovecrest", "Dovecrest", 15}, {"Company Site", "CompanySite", 16},
          {"Favorites", "FavoriteSites", 17}}},
    };
    for (const GroupEntry &g : groups) {
        const int number = bar.addGroup(QString::fromLatin1(g.caption), QString::fromLatin1(g.key));
        for (const Entry &e : g.items)
            bar.addItem(number, QString::fromLatin1(e.caption), QString::fromLatin1(e.key), e.picture);
    }
}
