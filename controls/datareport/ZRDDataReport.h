#pragma once

// The data report control: every stored field of one company as a report
// of five bands (header, company profile, ten years, ten quarters, notes)
// on a tall surface scrolled by the control's own scroll bar, with a red
// outline around the current band in guided use, a right-click menu
// (header and fraction switches in experienced mode, What's This always)
// and a tip whose "more help" link asks the host for help (MoreHelp with
// the item id + 1000). It prints the same report on paper.
//
// The host places it, sets its properties, hands it a company (objCompany,
// which keeps a copy) and calls Draw; the first Draw after creation only
// arms the control. Property setters that the host's form stores emit
// propertyChanged with the property's name.
//
// Colours are 0x00BBGGRR values (&H80000000 + index a desktop colour);
// positions and sizes of the report are twips of its surface.

#include "DataReportModel.h"
#include "PopupMenu.h"
#include "clsToolTip.h"

#include <QVariantMap>
#include <QWidget>

class DataReportView;
class QLabel;
class QPrinter;
class QScrollBar;
class ZRDCompany;

class ZRDDataReport : public QWidget
{
    Q_OBJECT

public:
    // A control made in code: creation, then the defaults of a new control.
    explicit ZRDDataReport(QWidget *parent = nullptr);
    ~ZRDDataReport() override;

    DataReportModel &model() { return m_model; }

    // --- Published members ---------------------------------------------------------------
    bool AutoRedraw() const { return m_model.AutoRedraw(); }
    void setAutoRedraw(bool value);
    // Prints the report on the printer (portrait) and draws the screen
    // again. True when the pages reached the printer.
    bool PrintReport(QPrinter &prnPrinter);
    QString LogoImage() const { return m_model.LogoImage(); }
    void setLogoImage(const QString &path);
    qint32 ProgramPlatform() const { return m_model.ProgramPlatform(); }
    void setProgramPlatform(qint32 value);
    bool ShowHeader() const { return m_model.ShowHeader(); }
    void setShowHeader(bool value);
    bool FractionPrice() const { return m_model.FractionPrice(); }
    void setFractionPrice(bool value);
    void Draw();
    void GotoSection(qint32 Section);
    bool ShowSectionOutline() const { return m_model.ShowSectionOutline(); }
    void setShowSectionOutline(bool value);
    qint32 CurrentSection() const { return m_model.CurrentSection(); }
    void setCurrentSection(qint32 value);
    qint32 DataColor() const { return m_model.DataColor(); }
    void setDataColor(qint32 value);
    qint32 ForeColor() const { return m_model.ForeColor(); }
    void setForeColor(qint32 value);
    FontSpec SmallFont() const { return m_model.SmallFont(); }
    void setSmallFont(const FontSpec &font);
    FontSpec TitleFont() const { return m_model.TitleFont(); }
    void setTitleFont(const FontSpec &font);
    qint32 TitleColor() const { return m_model.TitleColor(); }
    void setTitleColor(qint32 value);
    // Fills the right-click menu for the item; does not show it.
    void SetPopUpMenu(qint32 enumObject);
    // Keeps a copy of the company (null: a new default company) and builds
    // the items; draws nothing.
    void setObjCompany(const ZRDCompany *objComp);
    qint32 UserMode() const { return m_model.UserMode(); }
    void setUserMode(qint32 value);
    FontSpec LargeFont() const { return m_model.LargeFont(); }
    void setLargeFont(const FontSpec &font);
    qint32 MaxEnabledSection() const { return m_model.MaxEnabledSection(); }
    void setMaxEnabledSection(qint32 value);

    // The stored properties, by name (a restored control).
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const { return m_model.WriteProperties(); }

    // --- For tests and the host ------------------------------------------------------------
    DataReportView *view() const { return m_view; }
    QScrollBar *scrollBar() const { return m_scroll; }
    QLabel *pictureLabel() const { return m_picture; }
    const mdlMenu::PopupMenu &popupMenu() const { return m_popup; }
    bool toolTipVisible() const;
    QLabel *toolTipLabel() const { return m_tipParts.text; }
    QLabel *moreHelpLink() const { return m_tipParts.link; }
    QWidget *toolTipBox() const { return m_tipParts.box; }
    // The surface's height as the last pass set it (twips).
    double surfaceHeightTwips() const { return m_surfaceHeight; }
    // A press on the surface at a point of it (twips): 1 left, 2 right. A
    // right press opens the menu at the pointer (through menuChooser when
    // set, which returns the command chosen, 0 for none).
    void HandleMouseDown(int button, float x, float y);
    void setMenuChooser(std::function<int(const mdlMenu::PopupMenu &)> chooser) { m_chooser = std::move(chooser); }
    // A menu command as the menu gives it.
    void DoMenuCommand(qint32 id);
    void CloseToolTip();

signals:
    void MoreHelp(qint32 objectID);
    void MouseMove(int button, int shift, float x, float y);
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void changed(const char *name) { emit propertyChanged(QLatin1String(name)); }
    void redrawIfReady();
    void placeFrame();
    void paintSurface(double heightTwips);
    void setUpScrollBar();
    void scrollChanged(int value);
    void scrollBy(int units);
    void applyOutline();
    void showCompanyPicture(bool show);
    void ShowWhatsThis(int itemId, float x, float y);
    double twipsPerPixel() const;
    double screenWidthTwips() const;

    DataReportModel m_model;
    DataReportView *m_view = nullptr;
    QScrollBar *m_scroll = nullptr;
    QLabel *m_picture = nullptr;
    mdlMenu::PopupMenu m_popup;
    std::function<int(const mdlMenu::PopupMenu &)> m_chooser;
    int m_outlineItem = -1;
    bool m_passLaidOut = false; // a Draw after the arming one has set a screen pass up
    double m_bandsBottom = 0;   // twips, the last screen pass's band 5 bottom
    double m_surfaceHeight = 0; // twips
    QString m_scrollTag = QStringLiteral("0");

    clsToolTip m_tip;
    clsToolTipBox m_tipParts;
    QString m_tipTextValue;
};
