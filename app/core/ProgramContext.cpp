/*
 * Gives access to the program's settings object and factory, and holds helpers for the colours and
 * placement of forms. The settings object is made at its first request and kept for later ones,
 * while the factory is the one from the options or else the shared instance. Positions are clamped
 * in twips, 1440 to the inch: the widget overload converts pixels and passes them to the overload
 * that does the arithmetic.
 */
#include "ProgramContext.h"

#include "DialogLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

namespace {

constexpr double twipsPerInch = 1440.0;

// At 96 dots per inch a pixel is 1440 / 96 = 15 twips. The same 96 serves when there is no screen
// or it reports no resolution, which also avoids a division by zero.
double twipsPerPixelOf(const QScreen *screen)
{
    const double dpi = screen && screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() : 96.0;
    return twipsPerInch / dpi;
}

} // namespace

ProgramContext::ProgramContext() : ProgramContext(Options{}) {}

ProgramContext::ProgramContext(const Options &options)
    : m_registryLocation(options.registryLocation), m_factory(options.factory)
{
}

ProgramContext::~ProgramContext() = default;

QString ProgramContext::programTitle()
{
    return QStringLiteral("Tessel");
}

ZRDFactory &ProgramContext::factory() const
{
    return m_factory ? *m_factory : ZRDFactory::instance();
}

ZRDRegistry &ProgramContext::registry()
{
    // The reference outlives the temporary pointer because m_registry holds the object as well.
    return *objRegistry();
}

std::shared_ptr<ZRDRegistry> ProgramContext::objRegistry()
{
    if (!m_registry) {
        m_registry = m_registryLocation ? std::make_shared<ZRDRegistry>(*m_registryLocation)
                                        : std::make_shared<ZRDRegistry>();
    }
    return m_registry;
}

// ---------------------------------------------------------------------------
// Form helpers

QScreen *ProgramContext::screenOf(const QWidget *widget)
{
    if (widget && widget->screen())
        return widget->screen();
    // Without a GUI application there are no screens to ask for; the result is then null, which
    // twipsPerPixelOf accepts.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::primaryScreen();
    return nullptr;
}

void ProgramContext::ApplyFormColors(QWidget *form, bool blnFormOnly)
{
    if (!form)
        return;
    using mdlDialogLook::SetEnabledColour;
    // The colours of enabled controls: a disabled one keeps the desktop's
    // greyed look.
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    if (!blnFormOnly) {
        // The search is recursive, so controls inside frames and group boxes are coloured too.
        const auto children = form->findChildren<QWidget *>();
        for (QWidget *child : children) {
            QPalette palette = child->palette();
            const bool textBox = qobject_cast<QLineEdit *>(child) || qobject_cast<QTextEdit *>(child)
                                 || qobject_cast<QPlainTextEdit *>(child) || qobject_cast<QComboBox *>(child)
                                 || qobject_cast<QListView *>(child);
            if (textBox) {
                SetEnabledColour(palette, QPalette::Base, Qt::white);
                SetEnabledColour(palette, QPalette::Text, Qt::blue);
            } else if (qobject_cast<QCheckBox *>(child)) {
                SetEnabledColour(palette, QPalette::Window, Qt::white);
                SetEnabledColour(palette, QPalette::WindowText, Qt::black);
            } else {
                SetEnabledColour(palette, QPalette::Window, buttonFace);
                SetEnabledColour(palette, QPalette::Button, buttonFace);
                SetEnabledColour(palette, QPalette::WindowText, Qt::black);
                SetEnabledColour(palette, QPalette::ButtonText, Qt::black);
            }
            child->setPalette(palette);
        }
    }
    QPalette palette = form->palette();
    // Unlike SetEnabledColour on the children, this sets the colour for every state, so a disabled
    // form keeps the same background.
    palette.setColor(QPalette::Window, buttonFace);
    form->setPalette(palette);
    // A widget inside another does not paint its Window colour unless this is set.
    form->setAutoFillBackground(true);
}

QRectF ProgramContext::GetClampedFormPosition(const QRectF &form, const QSizeF &screenTwips)
{
    double left = form.left();
    double top = form.top();
    double width = form.width();
    double height = form.height();
    const double screenWidth = screenTwips.width();
    const double screenHeight = screenTwips.height();
    // A screen size of zero or less means unknown and switches off the checks against the far edge
    // on that axis.
    const bool haveWidth = screenWidth > 0;
    const bool haveHeight = screenHeight > 0;
    if (left < 0)
        left = 0;
    // On a screen 15000 wide, a form at 10000 with width 8000 would end at 18000 and is moved to
    // 7000.
    if (haveWidth && left + width > screenWidth)
        left = screenWidth - width;
    if (top < 0)
        top = 0;
    if (haveHeight && top + height > screenHeight)
        top = screenHeight - height;
    // Comes after the move because it uses the corrected left: a form at 3000 without a width gets
    // 12000 on a screen of 15000.
    if (haveWidth && width <= 0)
        width = screenWidth - left;
    if (haveHeight && height <= 0)
        height = screenHeight - top;
    return QRectF(left, top, width, height);
}

QRectF ProgramContext::GetClampedFormPosition(const QWidget *form)
{
    if (!form)
        return QRectF();
    const QScreen *screen = screenOf(form);
    const double tpp = twipsPerPixelOf(screen);
    const QRect box = form->geometry();
    const QRectF twips(box.x() * tpp, box.y() * tpp, box.width() * tpp, box.height() * tpp);
    // A default QSizeF holds -1 for both sides, so without a screen only negative positions are
    // corrected.
    const QSizeF screenTwips = screen ? QSizeF(screen->geometry().width() * tpp, screen->geometry().height() * tpp)
                                      : QSizeF();
    return GetClampedFormPosition(twips, screenTwips);
}
