#pragma once
// Fonts are named by the faces the windows were designed with; installFaces() maps
// those names to free faces with the same role and metrics.
#include <QFont>
#include <QString>

namespace fonts {

void installFaces();

// A font of the given face and size in points. The size is fixed in pixels at
// 96 dots per inch, the density the twip geometry assumes, and follows the layout
// scale, so that texts fit their labels on any screen.
QFont make(const QString &face, double points, bool bold = false, bool italic = false);

inline QFont sansSerif(double points, bool bold = false, bool italic = false)
{
    return make(QStringLiteral("MS Sans Serif"), points, bold, italic);
}

} // namespace fonts
