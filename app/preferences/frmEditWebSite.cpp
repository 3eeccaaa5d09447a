/*
 * Edits one web link in a modal dialog that can be shown again and again. The constructor builds
 * the fields without captions; each EditWebSite call reloads the groups, sets the captions and
 * values, runs the dialog and writes the caller's variables only after OK. UpdateOKButton, run at
 * every change of the three fields, keeps incomplete entries from being accepted. The event filter
 * adds F1 help and the selecting of a box's text on focus.
 */
#include "frmEditWebSite.h"

#include "DataEntryWidgets.h"
#include "DialogLook.h"
#include "EntryKeys.h"
#include "Localizer.h"
#include "ProgramContext.h"
#include "ZRDListResult.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscShell.h"
#include "zrdListing.h"
#include "zrdLoader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Without a Localizer the English fallback is used, so the editor also works with no string table.
QString text(const Localizer *strings, int id, const char *fallback)
{
    return strings ? strings->LoadString(id, QString::fromLatin1(fallback)) : QString::fromLatin1(fallback);
}

} // namespace

frmEditWebSite::frmEditWebSite(QWidget *parent)
    : QDialog(parent)
{
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::FixedNoControlBox);
    m_group = new QComboBox;
    m_name = new QLineEdit;
    // The limit holds for setText too: a stored name of 60 characters is shown, and after OK
    // returned, cut to 50.
    m_name->setMaxLength(50);
    m_url = new QLineEdit;
    m_url->setMaxLength(255);
    m_helpButton = new QPushButton;
    m_ok = new QPushButton;
    m_cancel = new QPushButton;
    m_ok->setDefault(true);
    m_helpButton->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    m_group->setObjectName(QStringLiteral("cmbGroup"));
    m_name->setObjectName(QStringLiteral("txtName"));
    m_url->setObjectName(QStringLiteral("txtURL"));
    m_helpButton->setObjectName(QStringLiteral("cmdHelp"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *grid = new QGridLayout;
    // EditWebSite finds these nameless labels by their order among the children, so they must be
    // added row by row, and another label placed before them would shift the captions.
    for (int row = 0; row < 3; ++row)
        grid->addWidget(new QLabel, row, 0);
    grid->addWidget(m_group, 0, 1);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(m_url, 2, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_helpButton);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // 5205 x 2250 twips as designed, wider when the texts need it.
    setMinimumSize(347, 150);

    ProgramContext::ApplyFormColors(this, false);
    connect(m_name, &QLineEdit::textChanged, this, &frmEditWebSite::UpdateOKButton);
    connect(m_url, &QLineEdit::textChanged, this, &frmEditWebSite::UpdateOKButton);
    connect(m_group, &QComboBox::currentIndexChanged, this, &frmEditWebSite::UpdateOKButton);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The handler is looked up at the click, so setHelp may be called after construction.
    connect(m_helpButton, &QPushButton::clicked, this, [this] {
        if (m_help)
            m_help();
    });
    // The boxes are filtered for focus and for F1 typed in them. The filter on the dialog itself
    // catches F1 from the other controls, which pass the key up to their parent.
    for (QLineEdit *box : {m_name, m_url})
        box->installEventFilter(this);
    installEventFilter(this);
    EntryKeys::dropUnusedAccessKeys(*this);
}

void frmEditWebSite::UpdateOKButton()
{
    m_ok->setEnabled(m_group->currentIndex() >= 0 && !mdlKDFMisc::TrimBlanks(m_name->text()).isEmpty()
                     && !mdlKDFMisc::TrimBlanks(m_url->text()).isEmpty());
}

bool frmEditWebSite::EditWebSite(bool adding, const Localizer *strings, zrdLoader &loader, qint32 &groupId,
                                 QString &name, QString &address)
{
    // The dialog may be shown more than once; without this the groups would be listed again after
    // the old ones.
    m_group->clear();
    ZRDListQuery query;
    query.table = ZRDListTable::WebGroup;
    // The order counts: below, column 0 becomes the item's text and column 1 its number.
    query.columns = {QStringLiteral("Name"), QStringLiteral("WebGroupID")};
    query.orderBy = {{QStringLiteral("Name"), false, true}};
    ZRDListResult groups;
    if (loader.Access_GetCompanies(query, groups) && groups.columns.size() >= 2) {
        for (qsizetype row = 0; row < groups.rowCount(); ++row)
            m_group->addItem(groups.columns[0].text(row), qint32(groups.columns[1].integer(row)));
    }
    // When the query fails or finds no group, the index is -1 and OK stays disabled, leaving only
    // Cancel.
    m_group->setCurrentIndex(m_group->count() > 0 ? mdlKDFMisc::FindItemDataIndex(m_group, groupId, 0) : -1);
    setWindowTitle(adding ? text(strings, 430, "Add new site") : text(strings, 431, "Edit site"));
    const auto labels = findChildren<QLabel *>();
    const char *captions[] = {"Group", "Site name", "Internet URL"};
    QWidget *buddies[] = {m_group, m_name, m_url};
    // Strings 432, 433 and 434 are the captions of group, name and address, in the order of both
    // arrays.
    for (int i = 0; i < 3 && i < labels.size(); ++i) {
        labels[i]->setText(text(strings, 432 + i, captions[i]));
        labels[i]->setBuddy(buddies[i]);
    }
    m_ok->setText(text(strings, 435, "&OK"));
    m_cancel->setText(mdlDialogLook::CancelCaption(text(strings, 436, "Cancel")));
    m_helpButton->setText(text(strings, 100, "&Help"));
    m_name->setText(mdlKDFMisc::TrimBlanks(name));
    m_url->setText(mdlKDFMisc::TrimBlanks(address));
    // Needed besides the signals: setting a text equal to the present one emits nothing, so a
    // first showing with empty texts and no groups would leave OK enabled.
    UpdateOKButton();
    if (exec() != QDialog::Accepted)
        return false;
    // OK needs a chosen group, so the index is valid here.
    groupId = mdlKDFMisc::GetListItemData(m_group->currentIndex(), m_group, qint32(0));
    name = mdlKDFMisc::TrimBlanks(m_name->text());
    address = mdlKDFMisc::TrimBlanks(m_url->text());
    return true;
}

bool frmEditWebSite::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            DataEntryWidgets::selectWholeOnceFocused(box);
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        if (m_help)
            m_help();
        // Ends F1 here, so that it does not go on from a box to the dialog and open the help
        // twice.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
