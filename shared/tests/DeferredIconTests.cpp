#include "DeferredIcon.h"
#include "GuiTestApp.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

QIcon redSquare()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    return QIcon(picture);
}

} // namespace

// The icon is made only when first drawn, once for every copy of it, and
// draws as the icon made at once would, in every mode.
TEST(DeferredIcon, MadeWhenFirstDrawnOnceForAllCopiesAndDrawnAlike)
{
    ASSERT_TRUE(guiTestApp());
    int made = 0;
    const QIcon icon = deferredIcon([&made] {
        ++made;
        return redSquare();
    });
    const QIcon copy = icon;
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(made, 0);

    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        EXPECT_EQ(copy.pixmap(QSize(16, 16), mode).toImage(), redSquare().pixmap(QSize(16, 16), mode).toImage());
        QImage drawn(16, 16, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        icon.paint(&painter, drawn.rect(), Qt::AlignCenter, mode);
        painter.end();
        QImage expected(16, 16, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter expectedPainter(&expected);
        redSquare().paint(&expectedPainter, expected.rect(), Qt::AlignCenter, mode);
        expectedPainter.end();
        EXPECT_EQ(drawn, expected);
    }
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(made, 1);
}
