#include "platform/pictures.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

#include <map>
#include <tuple>

namespace {
QString picturePathOf(const QString &name)
{
    return QStringLiteral(":/pictures/%1.svg").arg(name);
}

// Every picture at every size and pixel ratio it is shown at, drawn once.
struct PictureKey
{
    QString name;
    int width, height;
    qreal dpr;
    bool operator<(const PictureKey &o) const
    {
        return std::tie(name, width, height, dpr) < std::tie(o.name, o.width, o.height, o.dpr);
    }
};

std::map<PictureKey, QPixmap> &pictureCache()
{
    static std::map<PictureKey, QPixmap> cache;
    static const bool cleanUp = [] {
        // Pixmaps go before the application object does.
        qAddPostRoutine([] { pictureCache().clear(); });
        return true;
    }();
    Q_UNUSED(cleanUp);
    return cache;
}

} // namespace

void paintPicture(QPainter &p, const QString &picture, const QRect &target, qreal dpr)
{
    if (picture.isEmpty() || target.isEmpty())
        return;
    p.drawPixmap(target.topLeft(), picturePixmap(picture, target.size(), dpr));
}

QString picturePath(const QString &name)
{
    return picturePathOf(name);
}

QIcon pictureIcon(const QString &name)
{
    // Drawn from the picture cache at the sizes window managers and title bars ask
    // for, so that no icon engine has to parse the picture again.
    QIcon icon;
    for (int side : {16, 32, 48})
        icon.addPixmap(picturePixmap(name, QSize(side, side)));
    return icon;
}

QPixmap picturePixmap(const QString &name, QSize size, qreal dpr)
{
    QPixmap &pm = pictureCache()[{name, size.width(), size.height(), dpr}];
    if (pm.isNull()) {
        pm = QPixmap(size * dpr);
        pm.fill(Qt::transparent);
        QSvgRenderer svg(picturePath(name));
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        p.end();
        pm.setDevicePixelRatio(dpr);
    }
    return pm;
}
