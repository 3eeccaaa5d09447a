#pragma once

// The help window: the program's help pages in a text browser, with the
// contents (the pages) and the keyword index beside them. One window
// belongs to the main window; asking for help again shows the same window
// at the new place. Back, forward and the contents work as in a browser.
// The contents highlight the page shown; Escape closes the window.
// Help asked for in a modal window comes up beside and above that window
// and takes input there, stays above the main window while the user works
// on in modal windows, and stays in front once they close.

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QSplitter;
class QTextBrowser;

class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *owner = nullptr);

    // The entry page the contents and the relative targets start from.
    void setEntry(const QUrl &entry);
    QUrl entry() const { return m_entry; }
    // Shows a page (a target relative to the entry, "views.html#graph").
    void showTarget(const QString &target);
    void showContents();
    // The index with the text typed in; one matching entry is opened.
    void showIndex(const QString &keyword);

    QTextBrowser *browser() const { return m_browser; }
    QTabWidget *tabs() const { return m_tabs; }
    QListWidget *contentsList() const { return m_contents; }
    QLineEdit *indexText() const { return m_indexText; }
    QListWidget *indexList() const { return m_index; }
    // The least size at which the pages still read well: help that comes
    // up beside a window with little room is narrowed down to it.
    QSize readableSize() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillIndex(const QString &text);
    // The contents' share of the divided width.
    int contentsWidth(int splitWidth) const;
    // Highlights the contents' entry of the page shown; none for a page
    // they do not list.
    void highlightShownPage(const QUrl &shown);
    void bringForward();

    QPointer<QWidget> m_home;
    QUrl m_entry;
    QTextBrowser *m_browser = nullptr;
    QTabWidget *m_tabs = nullptr;
    QListWidget *m_contents = nullptr;
    QLineEdit *m_indexText = nullptr;
    QListWidget *m_index = nullptr;
    QSplitter *m_splitter = nullptr;
    bool m_userSplit = false; // the user has moved the divider
    bool m_followingPage = false; // the highlight follows the page shown
};
