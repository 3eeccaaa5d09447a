#include "mdlDataEntryWindow.h"

#include "Localizer.h"
#include "TypedLookupNames.h"
#include "WindowFrame.h"
#include "ZRDCompany.h"
#include "ZRDDataEntry.h"
#include "ZRDRegistry.h"
#include "ZRDAnalysisDE.h"
#include "ZRDCheckListDE.h"
#include "frmDEAnalysis.h"
#include "frmDECheckList.h"
#include "frmDEDOLM.h"
#include "frmDEFYN.h"
#include "frmDEGraph.h"
#include "frmDataEntry.h"
#include "ZRDDOLMDE.h"
#include "ZRDFYNDE.h"
#include "ZRDGraphDE.h"
#include "zrdLoader.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

mdlDataEntryWindow::mdlDataEntryWindow() = default;
mdlDataEntryWindow::~mdlDataEntryWindow() = default;

void mdlDataEntryWindow::InitDataEntry(std::shared_ptr<Localizer> objLocalizer,
                                       std::shared_ptr<ZRDRegistry> objSettings, std::shared_ptr<zrdLoader> objLoader)
{
    m_localizer = std::move(objLocalizer);
    m_settings = std::move(objSettings);
    m_loader = std::move(objLoader);
}

bool mdlDataEntryWindow::hasWindow(int intKind)
{
    // The other data-entry windows come with their controls.
    return (intKind >= 1 && intKind <= 4) || (intKind >= 22 && intKind <= 28);
}

QString mdlDataEntryWindow::text(int id, const char *fallback) const
{
    const QString def = QString::fromLatin1(fallback);
    return m_localizer ? m_localizer->LoadString(id, def) : def;
}

QString mdlDataEntryWindow::captionFor(int intKind) const
{
    const QString stockData = text(101, "Stock Data");
    switch (intKind) {
    case 1:
        return stockData;
    case 2:
        return text(102, "Varnet") + QStringLiteral(" - ") + stockData;
    case 3:
        return text(103, "KDF Graph") + QStringLiteral(" - ") + stockData;
    case 4:
        return text(104, "KDF Analysis") + QStringLiteral(" - ") + stockData;
    case 22:
    case 23:
    case 24:
        return text(117, "FYN Data Entry");
    case 25:
    case 26:
    case 27:
    case 28:
        return text(118, "DOLM Data Entry");
    default:
        return QString();
    }
}

int mdlDataEntryWindow::ShowDataEntryWindow(int intTab, int intKind, bool &blnDirty, ZRDCompanyPtr &objCompany,
                                            int intShowTabs)
{
    // The page count only matters to the windows with a tab strip of their
    // own making; it is settled here for them.
    if (intShowTabs < 0)
        intShowTabs = intTab;

    // The names the company came with: only a name changed in the window
    // is offered to the lookup tables afterwards.
    const TypedLookupNames::Before namesBefore(objCompany.get());

    float left = 0, top = 0, width = 0, height = 0;
    if (m_settings)
        m_settings->GetDataEntryPos(left, top, width, height);

    int result = 0;
    if (intKind == 1 && m_settings) {
        // Made afresh for every use and gone afterwards; held by a guard, since
        // an owner that goes away takes its windows with it.
        QPointer<frmDataEntry> held = new frmDataEntry(*m_settings, m_services.factory, owner());
        frmDataEntry &window = *held;
        window.onMoreHelp = [this](qint32 topic) {
            if (m_services.showHelp)
                m_services.showHelp(topic);
        };
        window.onAssistant = [this](qint32 itemID, const ZRDCompanyPtr &company) {
            if (m_services.explain)
                m_services.explain(itemID, 1, company);
        };
        if (window.DELoad(intTab, captionFor(1), left, top, objCompany, m_loader.get()) && held) {
            if (ZRDDataEntry *control = window.control()) {
                m_settings->setFractionPrice(control->FractionDisplay());
                m_settings->setColorDELockShade(control->ShadeColorLocked());
                m_settings->setColorDEQShade(control->ShadeColorQuarter());
                m_settings->setColorDEYShade(control->ShadeColorYear());
                // Cancel throws the whole edit away, so it changed nothing.
                blnDirty = window.closingMode() == 0 && control->blnDirty();
            }
        }
        delete held.data();
    } else if (intKind == 2 && m_settings) {
        result = runViewWindow<frmDECheckList>(new frmDECheckList(owner()), blnDirty, [&](frmDECheckList &w) {
            return w.DELoad(intTab, intShowTabs, m_settings->ShowDataEntry(), captionFor(2), left, top, objCompany,
                            m_loader.get());
        });
    } else if (intKind == 3 && m_settings) {
        auto *window = new frmDEGraph(m_services.factory, owner());
        window->guidePage = m_services.guidePage;
        result = runViewWindow<frmDEGraph>(window, blnDirty, [&](frmDEGraph &w) {
            return w.DELoad(intTab, intShowTabs, m_settings->ShowDataEntry(), captionFor(3), left, top, objCompany,
                            m_loader.get());
        });
    } else if (intKind == 4 && m_settings) {
        result = runViewWindow<frmDEAnalysis>(new frmDEAnalysis(owner()), blnDirty,
                                              [&](frmDEAnalysis &w) {
                                                  return w.DELoad(intTab, intShowTabs, m_settings->ShowDataEntry(),
                                                                  captionFor(4), left, top, objCompany);
                                              });
    } else if (intKind >= 22 && intKind <= 24 && m_settings) {
        // The guide graph's window always offers both pages.
        result = runViewWindow<frmDEFYN>(new frmDEFYN(m_services.factory, owner()), blnDirty, [&](frmDEFYN &w) {
            return w.DELoad(intTab, intKind == 24 ? 2 : intShowTabs, m_settings->ShowDataEntry(), captionFor(intKind),
                            left, top, objCompany, m_loader.get());
        });
    } else if (intKind >= 25 && intKind <= 28 && m_settings) {
        auto *window = new frmDEDOLM(m_services.factory, owner());
        result = runViewWindow<frmDEDOLM>(window, blnDirty, [&](frmDEDOLM &w) {
            return w.DELoad(m_settings->UserMode(), intTab, intShowTabs, m_settings->ShowDataEntry(),
                            captionFor(intKind), left, top, objCompany, m_loader.get());
        });
    }

    // A name typed in the window that the lookup tables lack joins them,
    // whichever button closed the window (Apply keeps it after a Cancel).
    if (objCompany && m_loader)
        TypedLookupNames::Register(*m_loader, *objCompany, namesBefore,
                                   m_services.libraryWriteRefusal ? m_services.libraryWriteRefusal() : QString());

    if (m_settings)
        m_settings->SetDataEntryPos(left, top, 0, 0);
    if (m_services.updateCaption)
        m_services.updateCaption();
    return result;
}

namespace {

double twipsPerPixel(const QWidget &window)
{
    const int dpi = window.logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

} // namespace

void mdlDataEntryWindow::PlaceDataEntryWindow(float sngLeft, float sngTop, QWidget &window)
{
    // Only the place is kept; the window has the size its page gives it,
    // and it is kept on the screen while it grows with its pages.
    const double tpp = twipsPerPixel(window);
    placeWindow(window, QRectF(sngLeft / tpp, sngTop / tpp, 0, 0), false, window.size(),
                KeepOnScreen::AlsoWhenItGrows);
}

void mdlDataEntryWindow::KeepDataEntryWindowPosition(const QWidget &window, float &sngLeft, float &sngTop)
{
    if (window.isMinimized() || window.width() <= 0 || window.height() <= 0)
        return;
    const double tpp = twipsPerPixel(window);
    sngLeft = float(window.geometry().x() * tpp);
    sngTop = float(window.geometry().y() * tpp);
}

QWidget *mdlDataEntryWindow::owner() const
{
    return m_services.owner ? m_services.owner() : nullptr;
}

template <class Window>
int mdlDataEntryWindow::runViewWindow(Window *made, bool &blnDirty, const std::function<int(Window &)> &run)
{
    // Held by a guard: an owner that goes away takes its windows with it.
    QPointer<Window> held = made;
    held->onMoreHelp = [this](qint32 topic) {
        if (m_services.showHelp)
            m_services.showHelp(topic);
    };
    const int result = run(*held);
    if (held) {
        m_settings->setShowDataEntry(held->control()->blnShowAgain());
        // Cancel without an Apply before it hands nothing back, whatever was
        // typed (an added year included): the company is as it was.
        blnDirty = (result == 0 || held->applied()) && held->control()->IsDirty();
    }
    delete held.data();
    return result;
}
