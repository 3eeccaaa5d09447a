#pragma once

// frmSplash: the picture shown while the program starts. A frameless window
// outside the task bar, centred on the screen, whose whole content is one
// picture stretched over it.

#include <QPixmap>
#include <QWidget>

class frmSplash : public QWidget
{
    Q_OBJECT

public:
    // The window's designed size in twips.
    static constexpr int widthTwips = 9720;
    static constexpr int heightTwips = 4965;

    explicit frmSplash(const QPixmap &picture, QWidget *parent = nullptr);

    const QPixmap &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
