#pragma once

// ZRDListBar: a stack of groups, one of them open at a time, each showing
// its items as pictures with captions. Every item has a key (the command it
// stands for), a picture number and a marked state. Groups and items are
// numbered from 1 in their order.
//
// A click on a group's header opens that group and then reports it
// (groupClick); a click on an item reports it (itemClick); moving the mouse
// over the bar reports pointerMove, on which the host resets its pointer.
//
// The keyboard walks the bar as the Tab key walks a dialog: each header is a
// stop, and so is each enabled item of the open group, in their order;
// Shift+Tab goes back. Enter or Space on an item runs it as a click does. The
// item with the focus is framed (a marked item too), and the bar itself
// passes the focus it is given on to the open group's items.

#include <QString>
#include <QVector>
#include <QIcon>
#include <QRect>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QToolButton;
class QVBoxLayout;
class QIcon;
class QKeyEvent;

class ZRDListBar : public QWidget
{
    Q_OBJECT

public:
    explicit ZRDListBar(QWidget *parent = nullptr);
    ~ZRDListBar() override;

    // Adds a group at the end; returns its number.
    int addGroup(const QString &caption, const QString &key);
    // Adds an item at the end of a group; returns its position, 0 when there
    // is no such group.
    int addItem(int group, const QString &caption, const QString &key, int picture);

    int groupCount() const;
    int itemCount(int group) const;
    QString groupCaption(int group) const;
    QString groupKey(int group) const;
    QString itemCaption(int group, int position) const;
    QString itemKey(int group, int position) const;
    int itemPicture(int group, int position) const;

    // The open group (1..groupCount; 0 when there is none).
    int currentGroup() const;
    // Opens the group; a number outside the groups changes nothing.
    void setCurrentGroup(int group);

    bool isItemMarked(int group, int position) const;
    void setItemMarked(int group, int position, bool marked);
    bool isItemEnabled(int group, int position) const;
    void setItemEnabled(int group, int position, bool enabled);
    // Why an item is disabled (shown as its tool tip and status text);
    // empty to clear.
    void setItemToolTip(int group, int position, const QString &text);
    QString itemToolTip(int group, int position) const;

    // While another panel lies over the bar, its headers and items are no
    // stops of the Tab key (a covered stop would hide the focus).
    void setCovered(bool covered);
    bool isCovered() const { return m_covered; }

    // The position of the open group's item that has the keyboard focus;
    // 0 when the focus is elsewhere.
    int focusedItem() const;
    // Where an item of the open group is drawn, in the bar's coordinates;
    // empty for an item of a closed group.
    QRect itemRect(int group, int position) const;

    // Clicks as the user makes them (also used by tests).
    void clickGroup(int group);
    void clickItem(int group, int position);

    // The picture of a picture number (1 to 17; others give none).
    static QIcon pictureIcon(int picture);

signals:
    void groupClick(int group);
    void itemClick(int group, int position, const QString &key);
    void pointerMove();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Item
    {
        QString caption;
        QString key;
        int picture = 0;
        bool marked = false;
        bool enabled = true;
    };
    struct Group
    {
        QString caption;
        QString key;
        QVector<Item> items;
        QToolButton *header = nullptr;
        QListWidget *list = nullptr;
    };

    const Item *item(int group, int position) const;
    // Sizes are designed for a 96 dots-per-inch screen and follow the
    // screen's scale.
    int scaled(int pixels) const;
    QSize itemCellSize() const;
    void showItem(int group, int position);
    void onListClicked(int group, QListWidgetItem *listItem);
    int groupOfList(const QObject *list) const;
    // The enabled item after (step 1) or before (step -1) a row of a group's
    // list, from 0; -1 when there is none.
    int enabledRow(int group, int from, int step) const;
    bool listKey(int group, QKeyEvent *key);
    void updateListFocusPolicy(int group);
    void listFocusIn(int group, Qt::FocusReason reason);

    QVBoxLayout *m_layout = nullptr;
    QVector<Group> m_groups;
    int m_current = 0;
    bool m_covered = false;
};

// Fills a list bar with the main window's seven groups and their items.
void populateMainListBar(ZRDListBar &bar);
