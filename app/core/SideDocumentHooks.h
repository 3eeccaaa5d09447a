#pragma once

// SideDocumentHooks: what the current-company document asks of the other
// documents of the main window (the open comparison and review report) and
// of the print selection. The document commands (app/documents) implement
// it and plug it into the window's document; while nothing is plugged in,
// the answers are "none open".

class QPrinter;
class QString;

class SideDocumentHooks
{
public:
    virtual ~SideDocumentHooks() = default;

    virtual bool IsComparisonOpen() = 0;
    // False when the user cancelled (or a save they asked for failed).
    virtual bool CloseComparison(bool keepCaption) = 0;
    // True when the comparison was saved.
    virtual bool SaveComparison(bool saveAs) = 0;
    virtual QString GetComparisonName() = 0;
    virtual void OpenComparison(int id) = 0;

    virtual bool IsDOLMReportOpen() = 0;
    virtual bool CloseDOLMReport(bool keepCaption) = 0;
    virtual bool SaveDOLMReport(bool saveAs) = 0;
    virtual QString GetDOLMReportName() = 0;
    virtual void OpenDOLMReport(int id) = 0;

    // File > Print Report Selections on the printer.
    virtual bool ShowPrintSelection(QPrinter &printer) = 0;
};
