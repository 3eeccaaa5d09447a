#pragma once

// The main window's side of the beginner's guide: after each step of the
// message center's pages the visible form is brought in line with the page
// (the section it talks about marked or highlighted, the graph's plots
// switched on one step at a time, the data-entry window opened at the tab
// the page is about, the assistant pointing at the settings that matter),
// and entering a form starts its guide at its first page.
//
// Pages are the message center's ids; commands are its command ids (100
// Next, 101 Previous). Every step goes through the views' published members
// and the window's command host; a view that is not installed is passed
// over.
//
// The data-entry window is modal and, when it closes, moves the guide on
// and runs the page actions again, nested inside the outer ones; within one
// outer step a page's data-entry window opens once at most.

#include "ViewInterfaces.h"

#include <QSet>

class ICommandHost;
class ProgramContext;
class mdlAssistant;

class mdlMsgCenter
{
public:
    static constexpr qint32 idNext = 100;
    static constexpr qint32 idPrevious = 101;

    // The assistant may be null (no gestures then).
    mdlMsgCenter(ICommandHost &host, ProgramContext &context, mdlAssistant *assistant);

    // After a page change by the command: hide the character, the page
    // map, the data-entry step, the graph step and (with the setting
    // PelboAutoPopUp) the assistant's gestures.
    void OnMessageCenterPage(qint32 command);
    void MessageCenterPageMap(qint32 command);
    void OpenDataEntryForPage(qint32 command);
    void ApplyGraphStepForPage();
    void GestureForPage(qint32 command);
    // A beginner entering a form: its first page and the form set up for it.
    void ShowStartPage(ViewTypeConstants kind, qint32 userMode, const ZRDCompanyPtr &company);
    // The trend words of the analysis pages (commands 111 to 114), into the
    // analysis and the current company's analysis judgement.
    void SetTrendChoice(qint32 page, qint32 command);

private:
    // The section a page talks about, marked or highlighted on its form
    // (the page map without bringing the form in front).
    void FrameSectionOfPage(qint32 page, bool back);
    qint32 currentPage() const;
    void setPage(qint32 page);
    // Opens the data-entry window for the page unless this step did so.
    void openDataEntry(qint32 page, qint32 kind, qint32 tab, qint32 command);
    // False when the user left the introduction with Escape.
    bool formIntroduction(ViewTypeConstants kind);
    void showForm(ViewTypeConstants kind);

    ICommandHost &m_host;
    ProgramContext &m_ctx;
    mdlAssistant *m_assistant;
    int m_depth = 0;
    QSet<qint32> m_openedPages;
};
