#pragma once

// The start page: a marked-up page over a background picture on which the
// user ticks what to study (check list, stock study or assessment) and
// where the company's figures come from (database, data file, keyboard or
// the member service), then clicks Start or Tutorial. The control keeps the
// two choices and reports Start (with both choices) and Tutorial (101, 0)
// through Action; it carries out nothing itself. F1 and the What's This
// tip's link ask for help through MoreHelp.
//
// The page is drawn when the control first shows, on every resize (the
// background picture set last is taken then) and on Draw or Refresh; a
// click on a choice moves its tick and draws nothing else.
//
// Conventions: colours are 0x00BBGGRR values; positions passed out are
// twips of the control.

#include "MainPageLayout.h"
#include "MainPageModel.h"

#include <QImage>
#include <QVariantMap>
#include <QWidget>

class ImageSurface;
class PageTipBox;
class QMenu;
class PagePictureView;

class ZRDMainPage : public QWidget
{
    Q_OBJECT

public:
    explicit ZRDMainPage(QWidget *parent = nullptr);
    ~ZRDMainPage() override;

    MainPageModel &model() { return m_model; }
    MainPageLayout &layout() { return m_layout; }

    // --- Published members ----------------------------------------------------------
    qint32 BackColor() const { return m_model.BackColor(); }
    // No redraw.
    void setBackColor(qint32 colour);
    // Painted under the page at the next resize.
    void setBackgroundImage(const QImage &picture) { m_pendingBackground = picture; }
    QString ListResourceItems(const QString &strFile = QStringLiteral("MainPage.txt"))
    {
        return m_model.ListResourceItems(strFile, m_opener);
    }
    bool IsValidPage(qint32 nPageID) const { return m_model.IsValidPage(nPageID); }
    QString ShowResourceFileContents(const QString &sFileName = QStringLiteral("Localizer.txt"))
    {
        return m_model.ShowResourceFileContents(sFileName, m_opener);
    }
    qint32 ProgramPlatform() const { return m_model.ProgramPlatform(); }
    void setProgramPlatform(qint32 platform) { m_model.setProgramPlatform(platform); }
    // Draws the page once the control has been shown.
    void Refresh();
    qint32 DefaultStudyChoice() const { return m_model.DefaultStudyChoice(); }
    void setDefaultStudyChoice(qint32 choice) { m_model.setDefaultStudyChoice(choice); }
    qint32 DefaultDataChoice() const { return m_model.DefaultDataChoice(); }
    void setDefaultDataChoice(qint32 choice) { m_model.setDefaultDataChoice(choice); }
    // The texts, then the choice marks.
    void Draw();

    void ReadProperties(const QVariantMap &bag) { m_model.ReadProperties(bag); }
    QVariantMap WriteProperties() const { return m_model.WriteProperties(); }

    // --- For the host and tests ------------------------------------------------------
    void setOpener(TextDump::Opener opener) { m_opener = std::move(opener); }
    PagePictureView *picture() const { return m_picture; }
    PageTipBox *tipBox() const { return m_tip; }
    QMenu *popupMenu() const { return m_menu; }
    // A press on the page at a point of the page (page units, twips): 1
    // left, 2 right.
    void HandleMouseDown(int button, float x, float y);
    // 0 What's This?, 4 the assistant.
    void DoMenuCommand(qint32 command);

signals:
    void Assistant(qint32 enumObject, bool blnAlertOn, qint32 enumAlertColor, const QVariant &vntValue);
    void MouseMove(int button, int shift, float x, float y);
    void MoreHelp(qint32 objectID);
    void Action(qint32 idStudyCommand, qint32 idDataCommand);
    void propertyChanged(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawOn(ImageSurface &paper);
    double twipsPerPixel() const;
    float screenWidthTwips() const;
    std::optional<QCursor> linkCursor() const;

    MainPageModel m_model;
    MainPageLayout m_layout;
    PagePictureView *m_picture = nullptr;
    PageTipBox *m_tip = nullptr;
    QMenu *m_menu = nullptr;
    QImage m_pendingBackground;
    QImage m_background;
    TextDump::Opener m_opener;
    bool m_shown = false;
    bool m_menuOpen = false;
};
