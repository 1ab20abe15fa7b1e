#pragma once
// The compiled-in pictures, drawn once per size and pixel ratio and kept.
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;

// Pictures of the set, by name: ":/pictures/<name>.svg".
QString picturePath(const QString &name);
QIcon pictureIcon(const QString &name);
// The picture drawn at a size (logical pixels) for a device pixel ratio. Each is
// drawn from its vector source once and kept for the rest of the run.
QPixmap picturePixmap(const QString &name, QSize size, qreal dpr = 1.0);

// Draws a picture of the set into a rectangle of the painter, from the cache.
void paintPicture(QPainter &p, const QString &picture, const QRect &target, qreal dpr);
