#include "platform/fonts.h"

#include <QStringList>
#include <cmath>

namespace fonts {

void installFaces()
{
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                           QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Baskerville Old Face"),
                               {QStringLiteral("C059"), QStringLiteral("P052"),
                                QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

QFont make(const QString &face, double points, bool bold, bool italic)
{
    QFont f(face);
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace fonts
