#include "ComparisonCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ComparisonCursors {

namespace {

// An arrow pointer with its hot spot at the tip (1, 1), white with a black
// edge, on a transparent 32 x 32 picture.
QPixmap arrow()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(1, 1);
    path.lineTo(1, 17);
    path.lineTo(5, 13);
    path.lineTo(8, 20);
    path.lineTo(11, 19);
    path.lineTo(8, 12);
    path.lineTo(13, 12);
    path.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(path);
    return picture;
}

QCursor makeCell()
{
    QPixmap picture = arrow();
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 2));
    // "+", "/" and "-" beside the arrow: a click sets or clears the mark.
    p.drawLine(17, 20, 23, 20);
    p.drawLine(20, 17, 20, 23);
    p.drawLine(22, 29, 26, 21);
    p.drawLine(25, 28, 31, 28);
    return QCursor(picture, 1, 1);
}

QCursor makeUserLine()
{
    QPixmap picture = arrow();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    // An upright oval: a click steps to the next standard entry.
    p.drawEllipse(QRectF(18, 14, 8, 14));
    return QCursor(picture, 1, 1);
}

} // namespace

QCursor cursor(int id)
{
    static const QCursor cell = makeCell();
    static const QCursor userLine = makeUserLine();
    switch (id) {
    case cellPointer: return cell;
    case userLinePointer: return userLine;
    case linkPointer: return QCursor(Qt::PointingHandCursor);
    default: return QCursor(Qt::ArrowCursor);
    }
}

} // namespace ComparisonCursors
