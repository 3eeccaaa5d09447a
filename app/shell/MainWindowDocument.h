#pragma once

// MainWindowDocument: puts the current-company document on the main window.
// It owns the document (mdlDocument), the view load routines (mdlLoad), the
// program's prompts (message boxes, file choices, printer dialog owned by
// the window) and the bridge that lets the document drive frmMarlow, and it
// plugs the document's own commands into the window's menus and into the
// context's hand-over hook; the command groups that act on the document
// (CommandGroups.cpp, the document stage) are plugged in and out with it.
// While it lives, a file dropped on any window of the program (FileDrops)
// goes to the document's drop routine.
//
// The program makes one after the main window exists:
//     auto doc = std::make_unique<MainWindowDocument>(context, *mainWindow);
// and keeps it as long as the window. Its destructor unplugs everything.

#include "DocumentPrompts.h"

#include <functional>
#include <memory>

class frmMarlow;
class ICommandHost;
class mdlDocument;
class mdlLoad;
class mdlMarlow;
class DocumentHost;
class FileDrops;
class SideDocumentHooks;

class MainWindowDocument
{
public:
    // prompts: null for the program's own (QtDocumentPrompts on the window).
    MainWindowDocument(mdlMarlow &context, frmMarlow &window, std::unique_ptr<DocumentPrompts> prompts = {});
    ~MainWindowDocument();
    MainWindowDocument(const MainWindowDocument &) = delete;
    MainWindowDocument &operator=(const MainWindowDocument &) = delete;

    mdlDocument &document() { return *m_document; }
    mdlLoad &loader() { return *m_load; }
    DocumentPrompts &prompts() { return *m_prompts; }

    // The document of the window, when one was made for it.
    static MainWindowDocument *of(const ICommandHost &window);

    // What the document asks of the command groups plugged in with it: the
    // data-entry window of a new company (the New command), and the other
    // documents and the print selection. Empty: none.
    void setEditViewData(std::function<void(int kind, int page)> editViewData);
    void setSideDocuments(std::shared_ptr<SideDocumentHooks> sideDocuments);

private:
    void plugCommands();
    void unplugCommands();

    mdlMarlow &m_ctx;
    frmMarlow &m_window;
    std::unique_ptr<DocumentPrompts> m_prompts;
    std::unique_ptr<DocumentHost> m_host;
    std::unique_ptr<mdlLoad> m_load;
    std::unique_ptr<mdlDocument> m_document;
    std::unique_ptr<FileDrops> m_drops;
};
