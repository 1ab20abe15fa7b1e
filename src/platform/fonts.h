#pragma once
// Fonts are named by the faces the windows were designed with; installFaces() maps
// those names to free faces with the same role and metrics.
#include <QFont>
#include <QString>

namespace fonts {

void installFaces();
// The toolkit's own texts (the menu bar, the message box) in the windows' face, at
// the layout scale.
void setToolkitFont();

// A font of the given face and size in points. The size is fixed in pixels at
// 96 dots per inch, the density the twip geometry assumes, and follows the layout
// scale, so that texts fit their labels on any screen.
QFont make(const QString &face, double points, bool bold = false, bool italic = false);

// The font itself where it has every character of the text; otherwise the same
// font allowed to take the characters it lacks from another installed face (a
// month or digits in another script), so that no character shows as an empty box.
// Only such texts pay for the search of another face.
QFont covering(const QFont &font, const QString &text);

inline QFont sansSerif(double points, bool bold = false, bool italic = false)
{
    return make(QStringLiteral("MS Sans Serif"), points, bold, italic);
}

} // namespace fonts
