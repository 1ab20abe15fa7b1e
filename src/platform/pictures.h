#pragma once
// The compiled-in pictures, drawn once per size and pixel ratio and kept.
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QWidget;

// Pictures of the set, by name: ":/pictures/<name>.svg".
QString picturePath(const QString &name);
QIcon pictureIcon(const QString &name);
// The picture drawn at a size (logical pixels) for a device pixel ratio. Each is
// drawn from its vector source once and kept while a widget that shows it is
// shown (`shownBy`; without one, for the rest of the run).
QPixmap picturePixmap(const QString &name, QSize size, qreal dpr = 1.0, const QWidget *shownBy = nullptr);

// Draws a picture of the set into a rectangle of the painter, from the cache; a
// widget the painter paints shows it.
void paintPicture(QPainter &p, const QString &picture, const QRect &target, qreal dpr);

// Lets go of the pictures that only widgets that are gone or hidden showed; they
// are drawn again when one is shown. For when a window has closed.
void forgetPicturesNotShown();

// The names of the pictures drawn and kept, a name once per size.
QStringList drawnPictures();
