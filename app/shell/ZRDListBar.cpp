/*
 * Shows a bar of groups, one open at a time, each a header button above an icon list. Groups and
 * items are numbered from 1, while the vectors and list rows count from 0; a returned 0 means
 * none. The group records hold the captions, keys, marks and enabled states, and showItem copies
 * an item's state to its list widget. Header clicks end in clickGroup, item clicks and the Enter
 * and Space keys in clickItem, and these two emit the signals for the host. Keyboard focus is
 * steered here, since a list is a Tab stop only while it has an enabled item and the bar is not
 * covered.
 */
#include "ZRDListBar.h"

#include "DeferredIcon.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int itemRole = Qt::UserRole + 1;   // position of the item, from 1
constexpr int markedRole = Qt::UserRole + 2; // the item is marked

// Draws the items as the list does and frames the one with the keyboard
// focus: in the highlight colour, or in the highlighted text's colour on a
// marked item, whose background is the highlight. The style's own focus
// mark (a faint dotted line, or nothing) is left out.
class ListBarItemDelegate : public QStyledItemDelegate
{
public:
    ListBarItemDelegate(int frameWidth, QObject *parent) : QStyledItemDelegate(parent), m_frameWidth(frameWidth) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The option is const, so the focus flag is cleared in a copy; the original still tells
        // below whether to draw the frame.
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
        if (!(option.state & QStyle::State_HasFocus))
            return;
        const bool marked = index.data(markedRole).toBool();
        const QColor colour = option.palette.color(marked ? QPalette::HighlightedText : QPalette::Highlight);
        painter->save();
        const int w = m_frameWidth;
        // A pen is centred on the line it draws, so the rectangle is pulled in to keep the whole
        // frame inside the cell. A width of 2 moves each side in by 2; a width of 3 moves left and
        // top by 2, right and bottom by 3.
        const QRect r = option.rect.adjusted(w / 2 + 1, w / 2 + 1, -(w + 1) / 2 - 1, -(w + 1) / 2 - 1);
        painter->setPen(QPen(colour, w));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r);
        painter->restore();
    }

private:
    int m_frameWidth;
};

} // namespace

ZRDListBar::ZRDListBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SSListBar"));
    // Without tracking, moves arrive only while a button is held, and pointerMove would miss the
    // plain ones.
    setMouseTracking(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
}

ZRDListBar::~ZRDListBar() = default;

// Appends a group and returns its number. Nothing here removes or reorders groups, and the click
// handlers depend on that: they keep the number they were made with.
int ZRDListBar::addGroup(const QString &caption, const QString &key)
{
    Group group;
    group.caption = caption;
    group.key = key;
    // Taken before the group is appended: with two groups present the new one is 3.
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
    // The marks come from the item records, not from a selection; the list's current row serves
    // only the keyboard.
    group.list->setSelectionMode(QAbstractItemView::NoSelection);
    // A stop of the Tab key, as the headers are, while it has an item to
    // run (updateListFocusPolicy); a click runs the item and leaves the
    // focus where it was.
    group.list->setFocusPolicy(Qt::NoFocus);
    group.list->setItemDelegate(new ListBarItemDelegate(scaled(2), group.list));
    // Keys and focus changes reach the list itself, mouse moves its viewport, so both are
    // filtered.
    group.list->installEventFilter(this);
    group.list->setMouseTracking(true);
    group.list->viewport()->setMouseTracking(true);
    group.list->viewport()->installEventFilter(this);
    group.list->setVisible(false);
    connect(group.list, &QListWidget::itemClicked, this,
            [this, number](QListWidgetItem *listItem) { onListClicked(number, listItem); });

    m_layout->addWidget(group.header);
    // The stretch gives the open list the height the headers leave over; a hidden list takes no
    // room.
    m_layout->addWidget(group.list, 1);
    m_groups.push_back(group);
    // The first group opens by itself, without a groupClick; later ones stay closed until asked
    // for.
    if (m_current == 0)
        setCurrentGroup(number);
    return number;
}

// Returns the item's position, or 0 for an unknown group. Record and list item are appended
// together, so the list row is position - 1 throughout, which the other methods count on.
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

    // Naming the list as parent appends the item to it and makes the list its owner.
    auto *listItem = new QListWidgetItem(pictureIcon(picture), caption, g.list);
    listItem->setData(itemRole, position);
    listItem->setTextAlignment(Qt::AlignHCenter);
    listItem->setSizeHint(itemCellSize());
    // Needs both the record and the list item in place, as it copies from one to the other.
    showItem(group, position);
    updateListFocusPolicy(group);
    return position;
}

int ZRDListBar::groupCount() const
{
    return int(m_groups.size());
}

int ZRDListBar::itemCount(int group) const
{
    // An unknown group counts as an empty one.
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

// The range check behind the item getters and setters: null for a group or position that does not
// exist. The pointer leads into the group's own storage, so it must not be kept across an addItem,
// which may move the items.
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

// Opens a group without emitting groupClick, so the host can call it without being called back; an
// unknown number changes nothing.
void ZRDListBar::setCurrentGroup(int group)
{
    if (group < 1 || group > m_groups.size())
        return;
    m_current = group;
    // Only what changes is touched: showing or hiding a list lays the bar
    // out again and repaints it, which the group already open never needs.
    for (int i = 0; i < m_groups.size(); ++i) {
        // isHidden tells the list's own state, where isVisible would be false for every list while
        // the bar itself is not on the screen. Going from group 2 to group 3 touches just those
        // two lists.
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

// Marks are independent: marking one item does not clear another, so moving a mark takes two
// calls.
void ZRDListBar::setItemMarked(int group, int position, bool marked)
{
    const Item *i = item(group, position);
    if (!i || i->marked == marked)
        return;
    // The record changes first, since showItem draws from it.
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
    // Disabling the last item that could run takes the list out of the Tab order, and enabling one
    // puts it back.
    updateListFocusPolicy(group);
}

void ZRDListBar::setItemToolTip(int group, int position, const QString &text)
{
    if (!item(group, position))
        return;
    if (QListWidgetItem *listItem = m_groups[group - 1].list->item(position - 1)) {
        // The text lives in the list item alone, not in the record, and itemToolTip reads it back
        // from there.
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
    // At 144 dots per inch 32 becomes 48; at 120 a width of 2 gives 2.5, rounded to 3. Without a
    // usable resolution the number stays as it is.
    return dpi > 0 ? qRound(pixels * dpi / 96.0) : pixels;
}

QSize ZRDListBar::itemCellSize() const
{
    // At 96 dots per inch a bar 100 wide gives cells 76 wide, while one 50 wide stops at the
    // minimum of 40.
    return QSize(qMax(scaled(40), width() - scaled(24)), scaled(56));
}

// Brings the list item into line with its record. Group and position must be valid: only the list
// item is checked here.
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
    // The delegate sees just the model index, so the mark is passed to it as item data.
    listItem->setData(markedRole, i.marked);
    QFont font = listItem->font();
    font.setBold(i.marked);
    listItem->setFont(font);
    // An empty brush removes the item's own colour, and the list's normal colours show again.
    listItem->setBackground(i.marked ? palette().highlight() : QBrush());
    listItem->setForeground(i.marked ? palette().highlightedText() : QBrush());
}

// A click on the header of the open group changes nothing on the bar but still emits groupClick.
// The group is opened first, so a receiver already finds it in currentGroup.
void ZRDListBar::clickGroup(int group)
{
    if (group < 1 || group > m_groups.size())
        return;
    setCurrentGroup(group);
    emit groupClick(group);
}

// Mouse and keyboard both run items through here, so the enabled check holds for either; a
// disabled or unknown item emits nothing.
void ZRDListBar::clickItem(int group, int position)
{
    const Item *i = item(group, position);
    if (!i || !i->enabled)
        return;
    emit itemClick(group, position, i->key);
}

void ZRDListBar::onListClicked(int group, QListWidgetItem *listItem)
{
    // itemRole holds the position addItem stored, already counted from 1.
    if (listItem)
        clickItem(group, listItem->data(itemRole).toInt());
}

void ZRDListBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // One item per row, centred in the bar's width.
    const QSize cell = itemCellSize();
    // Closed groups are resized too, because opening one sets no sizes.
    for (const Group &g : std::as_const(m_groups)) {
        for (int i = 0; i < g.list->count(); ++i)
            g.list->item(i)->setSizeHint(cell);
    }
}

void ZRDListBar::mouseMoveEvent(QMouseEvent *event)
{
    // Covers the bar's own bare area; moves over the headers and lists are reported by
    // eventFilter.
    emit pointerMove();
    QWidget::mouseMoveEvent(event);
}

bool ZRDListBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        emit pointerMove();
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusIn) {
        // Zero for headers and viewports, so only a list's own events go further. A handled key
        // stops here, or the list would act on it as well; a focus event always goes on to the
        // list.
        if (const int group = groupOfList(watched)) {
            if (event->type() == QEvent::FocusIn)
                listFocusIn(group, static_cast<QFocusEvent *>(event)->reason());
            else if (listKey(group, static_cast<QKeyEvent *>(event)))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int ZRDListBar::groupOfList(const QObject *list) const
{
    for (int i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].list == list)
            return i + 1;
    }
    return 0;
}

// Finds the nearest enabled row beyond from, without wrapping round, or -1. The row from is not
// tried itself, so -1 with step 1 starts at the first row and the item count with step -1 at the
// last. With rows 0 and 2 enabled, going down from 0 gives 2 and from 2 gives -1. The step must be
// 1 or -1.
int ZRDListBar::enabledRow(int group, int from, int step) const
{
    const Group &g = m_groups[group - 1];
    for (int row = from + step; row >= 0 && row < g.items.size(); row += step) {
        if (g.items[row].enabled)
            return row;
    }
    return -1;
}

void ZRDListBar::listFocusIn(int group, Qt::FocusReason reason)
{
    // Tab comes in at the first item, Shift+Tab at the last; any other way
    // in keeps the item the focus was on, as long as it can be run.
    QListWidget *list = m_groups[group - 1].list;
    const int count = int(m_groups[group - 1].items.size());
    // This is -1 while the list has had no current item yet.
    int row = list->currentRow();
    if (reason == Qt::TabFocusReason)
        row = enabledRow(group, -1, 1);
    else if (reason == Qt::BacktabFocusReason)
        row = enabledRow(group, count, -1);
    else if (row < 0 || !m_groups[group - 1].items[row].enabled)
        row = enabledRow(group, -1, 1);
    // With nothing enabled the current item is left as it was.
    if (row >= 0)
        list->setCurrentRow(row);
}

bool ZRDListBar::listKey(int group, QKeyEvent *key)
{
    // Shift is not in this set, because Shift+Tab is handled below.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    QListWidget *list = m_groups[group - 1].list;
    const int row = list->currentRow();
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // From item to item; past the first or the last the focus moves on
        // to the header before or after the group.
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        const int next = enabledRow(group, row, back ? -1 : 1);
        // Unhandled, the key falls through to Qt's own focus chain. With three enabled items, Tab
        // on row 1 moves to row 2, and Tab on row 2 leaves the list.
        if (next < 0)
            return false;
        list->setCurrentRow(next);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Rows count from 0 and positions from 1, so row 0 runs item 1.
        if (row >= 0)
            clickItem(group, row + 1);
        // Taken even when no item ran, so that the list does not handle the key a second time.
        return true;
    default:
        // Arrow keys and the rest are left to the list, which moves its current row itself.
        return false;
    }
}

void ZRDListBar::focusInEvent(QFocusEvent *event)
{
    // The bar shows no focus of its own: the open group's items take it, or
    // its header when none of them can be run.
    QWidget::focusInEvent(event);
    if (m_current < 1 || m_covered)
        return;
    // The reason is passed along because listFocusIn chooses the first or the last item by it.
    const Group &g = m_groups[m_current - 1];
    if (enabledRow(m_current, -1, 1) >= 0)
        g.list->setFocus(event->reason());
    else
        g.header->setFocus(event->reason());
}

// While covered, neither headers nor lists are Tab stops, and focusInEvent passes the focus to
// none of them. The flag is set before the loop because updateListFocusPolicy reads it.
void ZRDListBar::setCovered(bool covered)
{
    m_covered = covered;
    for (int i = 0; i < m_groups.size(); ++i) {
        m_groups[i].header->setFocusPolicy(covered ? Qt::NoFocus : Qt::TabFocus);
        updateListFocusPolicy(i + 1);
    }
}

void ZRDListBar::updateListFocusPolicy(int group)
{
    // A list with nothing to run would hold the focus on no item at all.
    const bool stop = !m_covered && enabledRow(group, -1, 1) >= 0;
    m_groups[group - 1].list->setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus);
}

// Position of the current item in the open group, or 0 while the focus is not on that group's
// list.
int ZRDListBar::focusedItem() const
{
    if (m_current < 1)
        return 0;
    const QListWidget *list = m_groups[m_current - 1].list;
    return list->hasFocus() && list->currentRow() >= 0 ? list->currentRow() + 1 : 0;
}

// The item's place in the bar's coordinates, or an empty rectangle for an unknown item or a closed
// group, whose list is hidden.
QRect ZRDListBar::itemRect(int group, int position) const
{
    if (group != m_current || !item(group, position))
        return QRect();
    const QListWidget *list = m_groups[group - 1].list;
    // Measured in the viewport, so it shifts as the list scrolls and may lie outside the visible
    // part.
    const QRect inView = list->visualItemRect(list->item(position - 1));
    return QRect(list->viewport()->mapTo(this, inView.topLeft()), inView.size());
}

QIcon ZRDListBar::pictureIcon(int picture)
{
    // Picture n sits at index n - 1; a new entry must also raise the array size and the upper
    // bound checked below.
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
    // The value is captured by copy, as the function runs after this call has returned.
    return deferredIcon([standard] { return QApplication::style()->standardIcon(standard); });
}

// Appends to what the bar already holds, so calling it twice would show every group twice. On an
// empty bar the table order sets the numbers: Companies is group 1 and Save Company its item 3.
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
    // Pictures repeat between items, and "Analysis" is the key of both a group and an item, so
    // neither a picture nor a bare key tells which kind of entry is meant.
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
        // Items are added under the number returned, not the table index, which would be wrong on
        // a bar that already had groups.
        const int number = bar.addGroup(QString::fromLatin1(g.caption), QString::fromLatin1(g.key));
        for (const Entry &e : g.items)
            bar.addItem(number, QString::fromLatin1(e.caption), QString::fromLatin1(e.key), e.picture);
    }
}
