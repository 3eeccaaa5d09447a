#include "PrintJob.h"

#include <QHash>
#include <QPrinter>

namespace {

// The jobs running, by printer. Per thread, so that a printer of another
// thread never finds this thread's job.
QHash<const QPrinter *, PrintJob *> &runningJobs()
{
    thread_local QHash<const QPrinter *, PrintJob *> jobs;
    return jobs;
}

} // namespace

PrintJob::PrintJob(QPrinter &printer)
    : m_printer(printer)
{
    // A job inside a job on the same printer would end the outer one's
    // document early: the inner one only stands aside.
    if (!runningJobs().contains(&printer))
        runningJobs().insert(&printer, this);
}

PrintJob::~PrintJob()
{
    finish();
}

PrintJob *PrintJob::running(const QPrinter &printer)
{
    return runningJobs().value(&printer, nullptr);
}

QPainter *PrintJob::beginForm()
{
    if (m_failed || m_finished)
        return nullptr;
    if (m_forms == 0) {
        if (!m_painter.begin(&m_printer)) {
            m_failed = true;
            return nullptr;
        }
    } else if (!m_painter.isActive() || !m_printer.newPage()) {
        m_failed = true;
        return nullptr;
    }
    ++m_forms;
    // Each form starts from a clean painter, whatever the one before left.
    m_painter.save();
    return &m_painter;
}

void PrintJob::endForm()
{
    if (m_painter.isActive())
        m_painter.restore();
}

bool PrintJob::finish()
{
    if (m_finished)
        return !m_failed;
    m_finished = true;
    auto &jobs = runningJobs();
    if (jobs.value(&m_printer) == this)
        jobs.remove(&m_printer);
    if (m_painter.isActive()) {
        if (!m_painter.end())
            m_failed = true;
    }
    if (m_forms > 0 && m_printer.printerState() == QPrinter::Error)
        m_failed = true;
    return !m_failed;
}
