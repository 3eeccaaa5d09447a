// The pictures of the forms are taken as the main window shows them, without
// the text cursor of the box that has the focus.

#include "FormPicture.h"
#include "GuiTestApp.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(FormPicture, TheBoxWithTheFocusShowsNoTextCursor)
{
    ASSERT_TRUE(guiTestApp());
    // An empty white box: all its inside is white but for a text cursor.
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *box = new QLineEdit(&form);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid gray; }"));
    layout->addWidget(box);
    form.resize(240, 60);
    // The box takes the focus when the form is shown, as a data entry's
    // first box does.
    box->setFocus();
    bool focused = false;
    QObject::connect(qApp, &QApplication::focusChanged, &form,
                     [&](QWidget *, QWidget *now) { focused = focused || now == box; });

    const QImage image = ManualForms::picture(form).convertToFormat(QImage::Format_RGB32);
    const QRect inside = box->geometry().adjusted(3, 3, -3, -3);
    ASSERT_TRUE(focused);
    ASSERT_FALSE(inside.isEmpty());
    int marked = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            marked += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_EQ(marked, 0) << "the box holds " << marked << " pixels that are not white";
}
