#include "TextFileWindow.h"

#include "FileCause.h"
#include "FileText.h"
#include "ModalOwner.h"
#include "ProgramContext.h"
#include "VB.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The window the program's windows belong to: the top of the asking
// window's own line (the main window), or the asking window itself.
QWidget *homeOf(QWidget *owner)
{
    QWidget *home = owner ? owner->window() : nullptr;
    while (home && home->parentWidget())
        home = home->parentWidget()->window();
    return home;
}

} // namespace

TextFileWindow::TextFileWindow(const QString &path, QWidget *home)
    : QWidget(home, Qt::Window), m_path(path), m_home(home)
{
    setObjectName(QStringLiteral("TextFileWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - ") + ProgramContext::programTitle());

    m_where = new QLabel(QDir::toNativeSeparators(path), this);
    m_where->setObjectName(QStringLiteral("lblFile"));
    m_where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_where->setWordWrap(true);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtFile"));
    m_text->setReadOnly(true);
    // The program's logs line their tables up in columns.
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_where);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    reload();
    resize(readableSize().expandedTo(QSize(m_text->fontMetrics().averageCharWidth() * 110, 0)));
}

QString TextFileWindow::decode(const QByteArray &bytes)
{
    QString text;
    // Bytes that are no text are still shown, each as a character.
    return decodeFileText(bytes, text) ? text : vb::fromCp1252(bytes);
}

bool TextFileWindow::reload()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_text->setPlainText(QDir::toNativeSeparators(m_path) + QStringLiteral(": ")
                             + fileDeviceCause(file, FileUse::Read));
        return false;
    }
    QString text = decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_text->setPlainText(text);
    return true;
}

QSize TextFileWindow::readableSize() const
{
    // Some eighty characters a line and a score of lines, with the path,
    // the button and the window's margins.
    const QFontMetrics metrics(m_text->font());
    const QMargins margins = layout()->contentsMargins();
    const int width = metrics.averageCharWidth() * 80 + m_text->verticalScrollBar()->sizeHint().width()
                      + 2 * m_text->frameWidth() + margins.left() + margins.right();
    const int height = metrics.lineSpacing() * 20 + m_where->sizeHint().height() + m_close->sizeHint().height()
                       + 2 * layout()->spacing() + margins.top() + margins.bottom();
    return QSize(width, height);
}

void TextFileWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace mdlKDFMisc {

TextFileWindow *ShowTextFile(const QString &path, QWidget *owner)
{
    QWidget *home = homeOf(owner);
    const QString wanted = QFileInfo(path).absoluteFilePath();
    TextFileWindow *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *shown = qobject_cast<TextFileWindow *>(w);
        if (shown && shown->parentWidget() == home && QFileInfo(shown->path()).absoluteFilePath() == wanted)
            window = shown;
    }
    if (window)
        window->reload();
    else
        window = new TextFileWindow(path, home);
    showAboveModal(window, home, window->readableSize());
    window->text()->setFocus();
    return window;
}

} // namespace mdlKDFMisc
