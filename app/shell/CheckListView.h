/*
 * Puts the check list control behind three interfaces, so that the host can drive it without
 * knowing the control's class. Incoming calls are forwarded one to one, and the constructor's
 * connections carry signals the other way through m_host. No checks or conversions are added on
 * the way in; objCompany alone changes an answer on the way out.
 */
#pragma once

// The check list as view kind 2 of the main window: the check list control
// itself, answering the host through ICheckListView and passing its events
// on to the host.

#include "CheckList.h"
#include "ViewInterfaces.h"

// CheckList comes first because moc wants the QObject base there. The interfaces are separate
// bases at different addresses, so getting from one to another takes a real cast.
class CheckListView : public CheckList, public ICheckListView, public IStoredPropertiesView, public IAlertCircleView
{
    Q_OBJECT

public:
    explicit CheckListView(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *host) override { m_host = host; }

    // Never null: a new company when none is held.
    ZRDCompanyPtr objCompany() override;
    void setObjCompany(const ZRDCompanyPtr &company) override { CheckList::setObjCompany(company); }
    bool PrintReport(QPrinter &printer) override { return CheckList::PrintReport(printer); }
    void UserControl_KeyDown(qint32 keyCode, qint32 shift) override { CheckList::UserControl_KeyDown(keyCode, shift); }

    void setDataColor(qint32 colour) override { CheckList::setDataColor(colour); }
    void setForeColor(qint32 colour) override { CheckList::setForeColor(colour); }
    void setUserMode(qint32 mode) override { CheckList::setUserMode(mode); }

    void setFontFactor(float factor) override { CheckList::setFontFactor(factor); }
    void setStrPrintLogo(const QString &path) override { CheckList::setStrPrintLogo(path); }
    void setStrLogo(const QString &path) override { CheckList::setStrLogo(path); }
    bool blnDirty() override { return CheckList::blnDirty(); }
    void setBlnDirty(bool dirty) override { CheckList::setBlnDirty(dirty); }
    void Clear() override { CheckList::Clear(); }
    void Refresh() override { CheckList::Refresh(); }
    void setMarkSection(qint32 section) override { CheckList::setMarkSection(section); }
    void setStrUserInitials(const QString &initials) override { CheckList::setStrUserInitials(initials); }
    void setShowCircles(bool show) override { CheckList::setShowCircles(show); }
    void setFractionPrice(bool fraction) override { CheckList::setFractionPrice(fraction); }
    // Spelled with a capital L, unlike setShowHighlight in the analysis view; override makes the
    // compiler refuse a spelling that matches no virtual function.
    void setShowHighLight(bool show) override { CheckList::setShowHighLight(show); }
    void setShowHeader(bool show) override { CheckList::setShowHeader(show); }

    // The map is handed on unread, so the control decides which keys count and what a missing one
    // means.
    void ReadProperties(const QVariantMap &bag) override { CheckList::ReadProperties(bag); }

    // The assistant's alert rings.
    void CircleOn(qint32 enumObject, qint32 enumColor, float sngWidth) override
    {
        CheckList::CircleOn(enumObject, enumColor, sngWidth);
    }
    void CircleOff(qint32 enumObject) override { CheckList::CircleOff(enumObject); }

private:
    // Borrowed from the caller of setViewHost and null until then; it must outlive its use here or
    // be reset to null.
    IViewHost *m_host = nullptr;
};
