/*
 * Lets the user edit a list of names held in the list widget, each item carrying its id as user
 * data. FillList loads the entries, the buttons change only the widget and m_deleted, and
 * ReadListEntries and deletedIDs give the outcome to the caller. Nothing here stores the result,
 * so after Cancel the caller has only to ignore it.
 */
#include "frmList.h"

#include "DialogLook.h"
#include "DocumentCommandHost.h"
#include "mdlList.h"
#include "ProgramContext.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmList::frmList(mdlList &module, DocumentCommandHost &host, int kind, QWidget *owner)
    : QDialog(owner), m_module(module), m_host(host), m_kind(kind)
{
    setObjectName(QStringLiteral("frmList"));
    setWindowTitle(module.caption(kind));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::FixedNoControlBox);

    auto *layout = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstList"));
    m_list->setSortingEnabled(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_list, 1);

    auto *buttons = new QVBoxLayout;
    auto button = [this, buttons](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without this a focused button would become the dialog's default and take the Enter key
        // from OK.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton *add = button("cmdAdd", module.text(253, QStringLiteral("&Add")));
    m_change = button("cmdChange", module.text(254, QStringLiteral("&Change")));
    m_delete = button("cmdDelete", module.text(255, QStringLiteral("&Delete")));
    buttons->addStretch(1);
    QPushButton *ok = button("cmdOk", module.text(256, QStringLiteral("OK")));
    ok->setDefault(true);
    QPushButton *cancel = button("cmdCancel", module.text(257, QStringLiteral("Cancel")));
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, [this]() { EditEntry(true); });
    connect(m_change, &QPushButton::clicked, this, [this]() { EditEntry(false); });
    connect(m_delete, &QPushButton::clicked, this, [this]() { DeleteSelectedEntries(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this]() { updateButtons(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // A Ctrl double-click can leave several items selected or this one deselected; the edit
        // starts only when the item is selected and Change is enabled, which means a single
        // selection.
        if (m_change->isEnabled() && item && item->isSelected())
            EditEntry(false);
    });
    resize(415, 226); // 6225 by 3390 twips
    updateButtons();
}

void frmList::FillList(const QVector<qint32> &ids, const QStringList &names)
{
    m_list->clear();
    // Deletions belong to the entries being replaced, so a refill starts with none.
    m_deleted.clear();
    // Stops at the shorter list: three ids with two names give two entries.
    for (qsizetype i = 0; i < ids.size() && i < names.size(); ++i) {
        auto *item = new QListWidgetItem(names[i]);
        // The id travels with the item, because sorting moves rows and a row number would not
        // identify the entry.
        item->setData(Qt::UserRole, ids[i]);
        m_list->addItem(item);
    }
    updateButtons();
}

void frmList::ReadListEntries(QVector<qint32> &ids, QStringList &names) const
{
    ids.clear();
    names.clear();
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        ids << item->data(Qt::UserRole).toInt();
        names << item->text();
    }
}

QVector<qint32> frmList::deletedIDs() const
{
    return m_deleted;
}

void frmList::updateButtons()
{
    const qsizetype selected = m_list->selectedItems().size();
    // Change works on one entry, Delete on one or more; with nothing selected both are disabled.
    m_change->setEnabled(selected == 1);
    m_delete->setEnabled(selected >= 1);
}

void frmList::EditEntry(bool blnAdd)
{
    QListWidgetItem *current = blnAdd ? nullptr : m_list->currentItem();
    if (!blnAdd && !current)
        return;
    // The prompt starts from the present name on Change and from an empty text on Add.
    QString answer = current ? current->text() : QString();
    if (!m_host.askText(m_module.prompt(m_kind), ProgramContext::programTitle(), answer))
        return;
    // For example, " nyse " becomes "NYSE"; an answer of blanks only ends up empty and leaves the
    // list as it was.
    answer = answer.trimmed().toUpper();
    if (answer.isEmpty())
        return;
    if (blnAdd) {
        auto *item = new QListWidgetItem(answer);
        // Id 0 marks an entry that is not stored yet; deleting it again leaves no trace in
        // m_deleted.
        item->setData(Qt::UserRole, 0);
        m_list->addItem(item);
    } else {
        current->setText(answer);
    }
    m_list->sortItems();
    updateButtons();
}

void frmList::DeleteSelectedEntries()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int answer = m_host.messageBox(
        m_module.text(260, QStringLiteral("Are you sure you want to delete from list?")),
        DocumentPrompts::YesNo | DocumentPrompts::Question | DocumentPrompts::DefaultButton2, ProgramContext::programTitle());
    if (answer != DocumentPrompts::Yes)
        return;

    // Entries still named by companies stay: deleting them would leave
    // those companies without their industry, exchange or source.
    QStringList inUse;
    // The whole selection is checked before anything is removed, so one entry in use out of three
    // keeps all three. A line of the message reads, for example, "NYSE (2 companies)".
    for (const QListWidgetItem *item : selected) {
        const qint32 count = m_module.usageCount(m_kind, item->data(Qt::UserRole).toInt());
        if (count > 0)
            inUse << QStringLiteral("%1 (%2 %3)").arg(item->text()).arg(count)
                         .arg(count == 1 ? QStringLiteral("company") : QStringLiteral("companies"));
    }
    if (!inUse.isEmpty()) {
        m_host.messageBox(QStringLiteral("These entries are in use and cannot be deleted:\r") + inUse.join(QLatin1Char('\r'))
                              + QStringLiteral("\r\rGive those companies another entry first."),
                          DocumentPrompts::Exclamation, ProgramContext::programTitle());
        return;
    }
    for (QListWidgetItem *item : selected) {
        const qint32 id = item->data(Qt::UserRole).toInt();
        if (id >= 1)
            m_deleted << id;
        // The row is looked up afresh for each item, since every removal shifts the rows below it.
        // takeItem hands over ownership, so the item must be deleted here, after its id has been
        // read.
        delete m_list->takeItem(m_list->row(item));
    }
    updateButtons();
}
