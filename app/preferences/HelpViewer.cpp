#include "HelpViewer.h"

#include "HelpCatalogue.h"
#include "ModalOwner.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

constexpr int targetRole = Qt::UserRole;

} // namespace

HelpViewer::HelpViewer(QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_home(owner)
{
    setWindowTitle(QStringLiteral("Tessel Help"));
    setObjectName(QStringLiteral("HelpViewer"));

    m_browser = new QTextBrowser;
    m_browser->setOpenExternalLinks(false);
    m_tabs = new QTabWidget;
    m_contents = new QListWidget;
    for (const HelpCatalogue::Page &page : HelpCatalogue::pages()) {
        auto *item = new QListWidgetItem(page.title, m_contents);
        item->setData(targetRole, page.file);
    }
    auto *indexPage = new QWidget;
    m_indexText = new QLineEdit;
    m_indexText->setPlaceholderText(QStringLiteral("Type a keyword"));
    m_index = new QListWidget;
    auto *indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    indexLayout->addWidget(m_indexText);
    indexLayout->addWidget(m_index);
    // The lists wrap their titles at their width, which help narrowed to
    // stand beside a window gives them little of: a title is read whole,
    // never cut at the list's edge.
    for (QListWidget *list : {m_contents, m_index}) {
        list->setWordWrap(true);
        list->setTextElideMode(Qt::ElideNone);
        list->setResizeMode(QListView::Adjust);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    m_tabs->addTab(m_contents, QStringLiteral("&Contents"));
    m_tabs->addTab(indexPage, QStringLiteral("&Index"));
    fillIndex(QString());

    auto *back = new QPushButton(QStringLiteral("&Back"));
    auto *forward = new QPushButton(QStringLiteral("&Forward"));
    auto *home = new QPushButton(QStringLiteral("C&ontents"));
    back->setEnabled(false);
    forward->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch(1);

    m_splitter = new QSplitter;
    m_splitter->addWidget(m_tabs);
    m_splitter->addWidget(m_browser);
    m_splitter->setStretchFactor(1, 3);
    m_splitter->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_splitter, 1);
    // Half a small screen at most, so that beside the window it is asked
    // for in the user still sees much of that window.
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    resize(qMin(900, area.width() / 2), qMin(640, area.height() * 4 / 5));

    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { m_userSplit = true; });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(home, &QPushButton::clicked, this, &HelpViewer::showContents);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(m_contents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { showTarget(item->data(targetRole).toString()); });
    connect(m_contents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showTarget(item->data(targetRole).toString()); });
    // The highlight of the contents is the page shown: moved with the keys
    // it shows its page, and a page reached otherwise (a link, Back, a
    // help number, the index) takes it along.
    // (The first entry Qt highlights as the focus comes into a list with
    // none, there was none before, shows nothing.)
    connect(m_contents, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *item, QListWidgetItem *before) {
                if (item && before && !m_followingPage)
                    m_browser->setSource(m_entry.resolved(QUrl(item->data(targetRole).toString())));
            });
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewer::highlightShownPage);
    // Escape closes help, as it closes the program's other windows.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    connect(m_indexText, &QLineEdit::textEdited, this, &HelpViewer::fillIndex);
    connect(m_indexText, &QLineEdit::returnPressed, this, [this] {
        if (m_index->count() > 0)
            showTarget(m_index->item(0)->data(targetRole).toString());
    });
    connect(m_index, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { showTarget(item->data(targetRole).toString()); });
    connect(m_index, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showTarget(item->data(targetRole).toString()); });
}

void HelpViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_userSplit)
        return;
    // The page keeps most of the width, also in a window narrowed to stand
    // beside another.
    const int width = m_splitter->width() - m_splitter->handleWidth();
    const int contents = contentsWidth(width);
    m_splitter->setSizes({contents, qMax(1, width - contents)});
}

void HelpViewer::setEntry(const QUrl &entry)
{
    m_entry = entry;
    highlightShownPage(m_browser->source());
}

void HelpViewer::highlightShownPage(const QUrl &shown)
{
    const QUrl page = shown.adjusted(QUrl::RemoveFragment);
    int row = -1;
    for (int i = 0; i < m_contents->count() && row < 0 && !page.isEmpty(); ++i) {
        if (m_entry.resolved(QUrl(m_contents->item(i)->data(targetRole).toString())).adjusted(QUrl::RemoveFragment)
            == page)
            row = i;
    }
    m_followingPage = true;
    if (row >= 0) {
        m_contents->setCurrentRow(row);
    } else {
        // A page the contents do not list (of help pages the user named
        // in the settings): nothing is highlighted.
        m_contents->setCurrentRow(-1);
        m_contents->clearSelection();
    }
    m_followingPage = false;
}

int HelpViewer::contentsWidth(int splitWidth) const
{
    // A third, within the room of its tabs' titles (never scrolled) and
    // what the titles of the pages can use.
    const QFontMetrics metrics(font());
    const int least =
        m_tabs->tabBar()->sizeHint().width() + 2 * m_tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return qBound(least, splitWidth / 3, qMax(least, metrics.averageCharWidth() * 40));
}

QSize HelpViewer::readableSize() const
{
    // The contents beside a page of some fifty characters a line and a
    // score of lines, with the window's margins.
    const QFontMetrics metrics(font());
    const QMargins margins = layout()->contentsMargins();
    const int page = metrics.averageCharWidth() * 50 + m_browser->verticalScrollBar()->sizeHint().width();
    return QSize(contentsWidth(0) + m_splitter->handleWidth() + page + margins.left() + margins.right(),
                 metrics.lineSpacing() * 22);
}

void HelpViewer::bringForward()
{
    showAboveModal(this, m_home, readableSize());
}

void HelpViewer::showTarget(const QString &target)
{
    const QUrl page = m_entry.resolved(QUrl(target));
    // A click on the contents' entry has shown its page already.
    if (m_browser->source() != page)
        m_browser->setSource(page);
    bringForward();
}

void HelpViewer::showContents()
{
    m_tabs->setCurrentIndex(0);
    m_browser->setSource(m_entry);
    bringForward();
}

void HelpViewer::fillIndex(const QString &text)
{
    m_index->clear();
    for (const HelpCatalogue::Keyword &k : HelpCatalogue::keywordsStartingWith(text)) {
        auto *item = new QListWidgetItem(k.word, m_index);
        item->setData(targetRole, k.target);
    }
    if (m_index->count() > 0)
        m_index->setCurrentRow(0);
}

void HelpViewer::showIndex(const QString &keyword)
{
    m_tabs->setCurrentIndex(1);
    m_indexText->setText(keyword);
    fillIndex(keyword);
    if (m_browser->source().isEmpty())
        m_browser->setSource(m_entry);
    if (!keyword.trimmed().isEmpty() && m_index->count() == 1)
        m_browser->setSource(m_entry.resolved(QUrl(m_index->item(0)->data(targetRole).toString())));
    bringForward();
    m_indexText->setFocus();
}
