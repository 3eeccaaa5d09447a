#pragma once

// The message center: the program's guidance, one numbered page of marked-up
// text at a time, with live figures of the current company and command
// links. The host chooses the pages, binds the company and carries out the
// links: a left click on a link (or F1) is reported through Action with the
// page shown and the link's command id; the control carries out nothing
// itself. A right click offers What's This? for the item under the pointer,
// in a small tip box whose "more help" link raises MoreHelp.
//
// The page is laid out whole, then drawn on a picture as tall as it is; a
// scroll bar at the right shows while the page is taller than the control.
// Nothing is drawn before the control is first shown.
//
// The keyboard reaches the links as the mouse does: Tab and Shift+Tab step
// through them in reading order (from the last one on out of the control,
// and into it at the first or the last), the link stepped to shows a focus
// frame and scrolls into view, and Enter or Space uses it as a click does.
// A new page keeps the link of the same command where it has one, so that
// Enter on "Next >>" again goes on again.
//
// Conventions: colours are 0x00BBGGRR values; positions passed out (the
// MouseMove event) are twips of the control.

#include "MessageCenterConstants.h"
#include "MessageCenterModel.h"
#include "MessageCenterPage.h"

#include <QRect>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

#include <memory>

class QLabel;
class QMenu;
class QScrollBar;
class PageTipBox;
class RecordingSurface;
class PagePictureView;

class ZRDMessageCenter : public QWidget
{
    Q_OBJECT

public:
    explicit ZRDMessageCenter(QWidget *parent = nullptr);
    ~ZRDMessageCenter() override;

    MessageCenterModel &model() { return m_model; }
    MessageCenterPage &page() { return *m_page; }

    // --- Published members ----------------------------------------------------------
    qint32 HighPEGuideCalcMethod() const { return m_model.HighPEGuideCalcMethod(); }
    void setHighPEGuideCalcMethod(qint32 method) { m_model.setHighPEGuideCalcMethod(method); }
    qint32 Zoning() const { return m_model.Zoning(); }
    void setZoning(qint32 zoning) { m_model.setZoning(zoning); }
    qint32 BackColor() const { return m_model.BackColor(); }
    // Redraws.
    void setBackColor(qint32 colour);
    // Forgets the bound company; no redraw.
    void Clear();
    qint32 CurrentPage() const { return m_model.CurrentPage(); }
    // Redraws.
    void setCurrentPage(qint32 page);
    float FontSize() const { return m_model.FontSize(); }
    // 0 or 8 to 20; no redraw.
    void setFontSize(float size) { m_model.setFontSize(size); }
    static qint32 GetHelpIDFromPageID(qint32 nPageID) { return MessageCenterModel::GetHelpIDFromPageID(nPageID); }
    qint32 GetSectionStartPage(qint32 nCurrentPageID) const { return m_model.GetSectionStartPage(nCurrentPageID); }
    qint32 GetSectionEndPage(qint32 nCurrentPageID) const { return m_model.GetSectionEndPage(nCurrentPageID); }
    bool IsValidPage(qint32 nPageID) const { return m_model.IsValidPage(nPageID); }
    // Binds the company whose figures fill the pages; no redraw.
    void setObjCompanyData(const ZRDCompanyPtr &company) { m_model.fields().BindCompany(company); }
    // Lists the string table in a file of the temporary folder and opens it.
    QString ShowResourceFileContents(const QString &sFileName = QStringLiteral("Localizer.txt"))
    {
        return m_model.ShowResourceFileContents(sFileName, m_opener);
    }
    ZRD_Enum::enumProgramPlatform ProgramPlatform() const { return m_model.ProgramPlatform(); }
    void setProgramPlatform(ZRD_Enum::enumProgramPlatform platform) { m_model.setProgramPlatform(platform); }
    void Refresh() { DrawPage(); }
    bool ShowToolTips() const { return m_model.ShowToolTips(); }
    void setShowToolTips(bool show) { m_model.setShowToolTips(show); }
    // Each redraws and returns the page shown afterwards.
    qint32 MoveNext();
    qint32 MoveLast();
    qint32 MoveFirst();
    qint32 MovePrevious();
    qint32 PreviousPage() const { return m_model.PreviousPage(); }

    // The stored properties the host keeps with its form, by name.
    void ReadProperties(const QVariantMap &bag) { m_model.ReadProperties(bag); }
    QVariantMap WriteProperties() const { return m_model.WriteProperties(); }

    // --- For the host and tests ------------------------------------------------------
    // How the text dumps are opened (the desktop's viewer by default).
    void setOpener(TextDump::Opener opener) { m_opener = std::move(opener); }
    PagePictureView *pageView() const { return m_view; }
    QScrollBar *scrollBar() const { return m_scroll; }
    bool toolTipVisible() const;
    PageTipBox *tipBox() const { return m_tip; }
    QLabel *moreHelpLink() const;
    QMenu *popupMenu() const { return m_menu; }
    // The page's height in twips, as last laid out.
    double pageHeightTwips() const { return m_pageHeight; }
    // The base size the page was last drawn in (points).
    double drawnBaseSize() const { return m_baseSize; }
    // A press on the page at a point of the page (page units, twips): 1
    // left, 2 right (the menu opens at the pointer).
    void HandleMouseDown(int button, float x, float y);
    // A command of the pop-up menu: 0 What's This?, 4 the assistant.
    void DoMenuCommand(qint32 command);
    // The command links of the page shown, in reading order, and the one
    // the keyboard is on (0: none).
    QVector<qint32> links() const;
    qint32 focusedLink() const { return m_focusedLink; }
    // Where the focused link's frame shows on the control; empty while it
    // does not.
    QRect focusFrameRect() const;

signals:
    void Assistant(qint32 enumObject, bool blnAlertOn, qint32 enumAlertColor, const QVariant &vntValue);
    void MouseMove(int button, int shift, float x, float y);
    void MoreHelp(qint32 objectID);
    void Action(qint32 nPageID, qint32 nCmdID);
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void DrawPage();
    double measurePage(qint32 page, int widthPixels, double base, double stopBelow);
    double twipsPerPixel() const;
    void ShowToolTip(const QString &text, qint32 helpId, float x, float y);
    void HideToolTip();
    void scrollChanged(int value);
    // The link's cell on the page picture (pixels of the view, scrolled).
    QRect linkRect(qint32 id) const;
    // The focus frame over the focused link while the control has the
    // focus; scrolls the link into view when asked.
    void showLinkFocus(bool scrollIntoView);

    MessageCenterModel m_model;
    std::unique_ptr<MessageCenterPage> m_page;
    PagePictureView *m_view = nullptr;
    QScrollBar *m_scroll = nullptr;
    QMenu *m_menu = nullptr;
    // Measuring surfaces of the two widths a page is measured at (the
    // control's and beside the scroll bar); each keeps its measured widths.
    std::unique_ptr<RecordingSurface> m_measure[2];

    PageTipBox *m_tip = nullptr;
    QWidget *m_focusFrame = nullptr;
    qint32 m_focusedLink = 0;

    TextDump::Opener m_opener;
    bool m_shown = false;
    bool m_menuOpen = false;
    qint32 m_drawnPage = 0;
    double m_baseSize = 10;
    double m_pageHeight = 0; // twips
    int m_paperHeight = 0;   // pixels of the page picture
};
