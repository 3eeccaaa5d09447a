#pragma once

// The analysis data-entry control: the yearly figures the analysis works
// from on four pages (EOS data, ROE data, prices, options). The control
// edits held values of its own (AnalysisDEModel); the company it was given
// changes only when the host reads objCompanyData().
//
// Host order (the analysis data-entry window keeps it):
//   1. setBlnShowAgain(the user's setting)
//   2. setObjCompanyData(company)
//   3. setShowTabs(pages offered, 1..4), setCurrentTab(page)
//   4. setIsDirty(false), then show the window modally; on activation call
//      SetCurrentTabFocus()
//   5. on UnloadRequest(0 OK, 1 Apply) read objCompanyData(); on 0 and -1
//      (Cancel) hide the window
//   6. read blnShowAgain() and IsDirty() back
//
// No member throws; a member that cannot do its work leaves the state as
// it was.

#include "AnalysisDEModel.h"
#include "TextDump.h"
#include "mdlKDFMiscNumbers.h"

#include <QMessageBox>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class clsToolTip;

class ZRDAnalysisDE : public QWidget
{
    Q_OBJECT

public:
    // Asks the user something (text, title, buttons, default button, icon)
    // and returns the button chosen. Tests replace it.
    using PromptFunction = std::function<QMessageBox::StandardButton(
        const QString &text, const QString &title, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton, QMessageBox::Icon icon)>;
    // The string table: the text of an id, or nothing when it has none.
    using TextSource = std::function<std::optional<QString>(int id)>;

    explicit ZRDAnalysisDE(QWidget *parent = nullptr);
    ~ZRDAnalysisDE() override;

    // --- published members -------------------------------------------------
    bool blnShowAgain() const;
    void setBlnShowAgain(bool value);

    // Year rows of the three yearly pages, 1 to 10 (more gives 10).
    int DisplayYears() const;
    void setDisplayYears(int value);

    bool IsDirty() const { return m_dirty; }
    void setIsDirty(bool value);

    // Forgets the company and empties every figure; keeps the page.
    void Clear();

    // Writes the string table (id, tab, text per line, CR LF) to strFile,
    // by default a file in the temporary folder, and opens it when asked
    // and written. Returns the path written, empty on failure.
    QString ListResourceItems(const QString &strFile = QString(), bool blnOpen = true);

    // 0 main edition (ten rows, three decimals), 1 sibling (five rows, two
    // decimals for prices, one for amounts); other values count as 0.
    int ProgramPlatform() const { return m_platform; }
    void setProgramPlatform(int value);

    // Number of pages on the tab strip, 0 to 4; the strip hides without tabs.
    int ShowTabs() const;
    void setShowTabs(int value);

    int CurrentTab() const { return m_currentTab; }
    void setCurrentTab(int value);

    // set: loads the company into the held values (null forgets it).
    // get: writes the held values into that same company and returns it;
    // null when none is loaded. A judgement record the company lacks is
    // skipped (see skippedRecords()).
    ZRDCompanyPtr objCompanyData();
    void setObjCompanyData(const ZRDCompanyPtr &company);
    QStringList skippedRecords() const { return m_model.skippedRecords(); }

    void SetCurrentTabFocus();
    void Refresh();
    // Asks, then moves every figure one year back and raises the last
    // fiscal year.
    void AddNewYear();

    // --- set-up for hosts and tests -----------------------------------------
    // Opens the listing ListResourceItems wrote; unset, the desktop's viewer.
    TextDump::Opener openUrl;

    // The stored properties the host keeps with its window, by name; a
    // missing one takes its default (CurrentTab 2, ProgramPlatform 0,
    // IsDirty false, ShowTabs 2).
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // The field pop-up (edit commands and What's This) of a control that
    // has help ids, at a global position; the tip box it may show.
    void ShowFieldPopUp(QWidget *source, const QPoint &globalPos);
    bool tipVisible() const;
    QString tipText() const;
    QLabel *moreHelpLink() const;
    // Picks the action of a pop-up menu; the default shows the menu.
    void setMenuRunner(std::function<QAction *(QMenu &, const QPoint &)> runner) { m_menuRunner = std::move(runner); }

    void setPromptFunction(PromptFunction prompt);
    void setTextSource(TextSource source);
    const AnalysisDE::AnalysisDEModel &model() const { return m_model; }

signals:
    void Assistant(int nAssistantID, const QVariant &vntValue);
    void MoreHelp(int nMoreHelpID);
    // 0 OK, 1 Apply, -1 Cancel.
    void UnloadRequest(int nUnloadMode);
    // A stored property changed (its name).
    void propertyChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Ui;
    std::unique_ptr<Ui> ui;
    AnalysisDE::AnalysisDEModel m_model;
    PromptFunction m_prompt;
    TextSource m_text;
    int m_platform = 0;
    int m_currentTab = 1;
    bool m_dirty = false;
    bool m_shown = false;
    bool m_showAgain = true;
    bool m_filling = false;
    bool m_refused = false;
    std::unique_ptr<clsToolTip> m_tip;
    QWidget *m_picToolTip = nullptr;
    QLabel *m_lblToolTip = nullptr;
    QLabel *m_lblMoreHelp = nullptr;
    QWidget *m_shaBackground = nullptr;
    QWidget *m_shaBorder = nullptr;
    std::function<QAction *(QMenu &, const QPoint &)> m_menuRunner;

    QString text(int id, const QString &fallback) const;
    void buildUi();
    void showPass();
    void fillFields();
    void showCurrentPage();
    void setYearCaptions();
    void markDirty();
    void optionClicked(int group, int value);
    void leaveField(QWidget *field);
    // The format a figure box shows its number in; empty for the fiscal
    // year boxes.
    QString figureFormat(const QLineEdit *box) const;
    // The kind of figure a box holds, for the largest one it takes.
    mdlKDFMisc::FigureKind figureKind(const QLineEdit *box) const;
    // Refuses what the box holds: the message once the focus has settled,
    // then the focus back in the box; OK and Apply stay put meanwhile.
    void refuse(QLineEdit *box, const QString &message);
    // Takes the field being edited; false when it was refused.
    bool commitFocusedField();
    bool navigate(QWidget *field, int key, Qt::KeyboardModifiers modifiers);
    // The last fiscal year one year on (step 1) or back (-1), as the
    // up-down beside a year box steps it.
    void stepLastFY(int step);
    void helpClicked();
    void showAgainClicked(bool checked);
    void assignHelpIds();
    // The order of the Tab key, as the pages read: on a yearly page the
    // grid from its oldest row at the top down to the latest (whose row
    // starts with the year box), the options and boxes beside it, the
    // page's add-year button; then the window's buttons and the tab strip.
    void setFocusOrder();
    void ApplyColours();
    void buildTipBox();
    void hideTip();
    void showTip();
    QMessageBox::StandardButton ask(const QString &text, const QString &title, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton, QMessageBox::Icon icon);

    friend class ZRDAnalysisDETestAccess;
};
