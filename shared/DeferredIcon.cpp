/*
 * Wraps a maker function in an icon engine that calls it only when a picture or a size is first
 * asked for. The engine forwards those requests to the finished icon, which it holds through a
 * shared pointer, while cloning, naming the engine or testing for null leaves the maker uncalled.
 */
#include "DeferredIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <memory>
#include <optional>

namespace {

// Shared by an engine and its clones, so the icon is made once.
struct MadeIcon
{
    std::function<QIcon()> make;
    std::optional<QIcon> icon;

    QIcon &get()
    {
        // An empty maker gives a null icon, which is stored too, so the question is settled after
        // one call. Dropping the maker then frees whatever it had captured.
        if (!icon) {
            icon = make ? make() : QIcon();
            make = nullptr;
        }
        return *icon;
    }
};

class MakerEngine : public QIconEngine
{
public:
    explicit MakerEngine(std::shared_ptr<MadeIcon> made) : m_made(std::move(made)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        m_made->get().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_made->get().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_made->get().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The size asked for is in device pixels.
        const qreal ratio = scale > 0 ? scale : 1.0;
        // QIcon::pixmap takes a logical size and multiplies by the ratio itself: 48x48 at scale 2
        // is asked for as 24x24 at ratio 2. Passing the size undivided would give a picture twice
        // too large.
        return m_made->get().pixmap(size / ratio, ratio, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_made->get().availableSizes(mode, state);
    }
    // Measuring nullness would make the icon: a maker promises one.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("DeferredMaker"); }
    QIconEngine *clone() const override { return new MakerEngine(m_made); }

private:
    std::shared_ptr<MadeIcon> m_made;
};

} // namespace

QIcon deferredIcon(std::function<QIcon()> make)
{
    auto made = std::make_shared<MadeIcon>();
    made->make = std::move(make);
    // QIcon takes ownership of the engine.
    return QIcon(new MakerEngine(std::move(made)));
}
