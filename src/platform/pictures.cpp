#include "platform/pictures.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QSvgRenderer>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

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

// A drawn picture and the widgets that showed it.
struct Drawn
{
    QPixmap pixmap;
    std::vector<QPointer<const QWidget>> shownBy;
};

std::map<PictureKey, Drawn> &pictureCache()
{
    static std::map<PictureKey, Drawn> cache;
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
    p.drawPixmap(target.topLeft(), picturePixmap(picture, target.size(), dpr, dynamic_cast<QWidget *>(p.device())));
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

QPixmap picturePixmap(const QString &name, QSize size, qreal dpr, const QWidget *shownBy)
{
    Drawn &drawn = pictureCache()[{name, size.width(), size.height(), dpr}];
    QPixmap &pm = drawn.pixmap;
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
    if (shownBy && std::find(drawn.shownBy.begin(), drawn.shownBy.end(), shownBy) == drawn.shownBy.end()) {
        std::erase_if(drawn.shownBy, [](const QPointer<const QWidget> &w) { return w.isNull(); });
        drawn.shownBy.emplace_back(shownBy);
    }
    return pm;
}

void forgetPicturesNotShown()
{
    std::erase_if(pictureCache(), [](const auto &entry) {
        const auto &shownBy = entry.second.shownBy;
        return !shownBy.empty() && std::none_of(shownBy.begin(), shownBy.end(), [](const QPointer<const QWidget> &w) {
            return w && w->isVisible();
        });
    });
}

QStringList drawnPictures()
{
    QStringList names;
    for (const auto &entry : pictureCache())
        names << entry.first.name;
    return names;
}
