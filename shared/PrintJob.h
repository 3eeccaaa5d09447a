#pragma once

// One printed document for several forms. A view's print member draws its
// form through a PrinterSurface, which opens a document on the printer and
// ends it; printed one after another to a PDF file, each form would replace
// the one before. While a PrintJob runs on a printer, every PrinterSurface
// made on that printer draws into the job's one document instead: the first
// form opens it, each further form starts on a new page (in the orientation
// the form set on the printer before making its surface), and finishing a
// form leaves the document open. The job ends the document when it is
// finished or destroyed. The views need not know about the job.
//
// Printing runs on the user-interface thread; a job is found by its printer
// (PrintJob::running) only on the thread that made it.

#include <QPainter>

class QPrinter;

class PrintJob
{
public:
    explicit PrintJob(QPrinter &printer);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Ends the document. True when every form that was begun reached the
    // printer, also when no form was printed (then no document is made: a
    // PDF file is not written). A finished job takes no more forms: the
    // surfaces made afterwards open documents of their own.
    bool finish();
    // The forms begun in this job.
    int formCount() const { return m_forms; }

    // The job running on the printer, or null.
    static PrintJob *running(const QPrinter &printer);

private:
    friend class PrinterSurface;
    // The painter for the next form: the document opened for the first
    // form, a new page for each further one. Null when the printer refused
    // (the job then fails).
    QPainter *beginForm();
    // The form's pages are done; its painter state is dropped.
    void endForm();
    bool failed() const { return m_failed; }

    QPrinter &m_printer;
    QPainter m_painter;
    int m_forms = 0;
    bool m_failed = false;
    bool m_finished = false;
};
