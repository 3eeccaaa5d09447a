#include "FileDrops.h"

#include "BlockedWindowDrops.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

FileDrops::FileDrops(Take take) : m_take(std::move(take))
{
    // Seen first by the program, at the top-level window the desktop
    // delivers the drag to, before Qt looks for a control that takes drops.
    QCoreApplication::instance()->installEventFilter(this);
    m_blocked = BlockedWindowDrops::onX([this](const QList<QUrl> &files) { takeFiles(files); });
}

void FileDrops::takeFiles(const QList<QUrl> &files)
{
    QMimeData dropped;
    dropped.setUrls(files);
    if (m_take)
        m_take(dropped);
}

FileDrops::~FileDrops()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

Qt::DropAction FileDrops::takenAs(Qt::DropActions offered)
{
    if (offered & Qt::CopyAction)
        return Qt::CopyAction;
    if (offered & Qt::LinkAction)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

bool FileDrops::carriesFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return false;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

bool FileDrops::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    if (!watched->isWindowType() && !watched->isWidgetType())
        return false;
    auto *drag = static_cast<QDropEvent *>(event);
    if (!carriesFile(drag->mimeData()))
        return false;
    const Qt::DropAction action = takenAs(drag->possibleActions());
    if (action == Qt::IgnoreAction) {
        drag->ignore();
        return true;
    }
    drag->setDropAction(action);
    drag->accept();
    // Taken once the drop is answered, as on a blocked window: a message
    // the file brings (a kind the program does not take) would otherwise
    // hold the file manager's drag until the user answers it.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, files = drag->mimeData()->urls()] { takeFiles(files); }, Qt::QueuedConnection);
    return true;
}
