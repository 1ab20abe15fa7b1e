#include "platform/fonts.h"

#include "platform/twips.h"

#include <QApplication>
#include <QHash>
#include <QStringList>
#include <cmath>

namespace fonts {

namespace {

// The free faces that stand in for the faces the windows were designed with, in
// the order they are tried.
const QHash<QString, QStringList> &standIns()
{
    static const QHash<QString, QStringList> faces{
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Arial"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Baskerville Old Face"),
         {QStringLiteral("C059"), QStringLiteral("P052"), QStringLiteral("Liberation Serif"),
          QStringLiteral("DejaVu Serif")}},
    };
    return faces;
}

} // namespace

void installFaces()
{
    // Whoever asks for a face by its old name gets the free one, too.
    for (auto it = standIns().cbegin(); it != standIns().cend(); ++it)
        QFont::insertSubstitutions(it.key(), it.value());
}

void setToolkitFont()
{
    QApplication::setFont(sansSerif(8.25));
}

QFont covering(const QFont &font, const QString &text)
{
    QFont plain = font;
    plain.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics fm(plain);
    for (const uint c : text.toUcs4())
        if (!fm.inFontUcs4(c)) {
            plain.setStyleStrategy(QFont::PreferDefault);
            return plain;
        }
    return plain;
}

QFont make(const QString &face, double points, bool bold, bool italic)
{
    // The free faces are asked for by their own names, and every text of the program
    // is in a script they cover: no search for substitutes or for fallback faces,
    // which would cost more at start-up than all the windows together.
    QFont f;
    f.setFamilies(standIns().value(face, {face}));
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0 * twips::scale()))));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace fonts
