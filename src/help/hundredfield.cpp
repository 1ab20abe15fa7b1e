#include "help/hundredfield.h"

#include "platform/fonts.h"
#include "platform/twips.h"

HundredField::HundredField(QWidget *parent, const TwipRect &tr, bool subtractionLook)
    : EtchedFrame(parent, QStringLiteral("frame100veld"), tr, yellow(), QStringLiteral("HONDERDVELD"),
              QColor(0, 0, 128), fonts::sansSerif(9.75, true, true))
{
    const QColor navy(0, 0, 128);
    QList<QWidget *> order;
    order << label(this, QStringLiteral("lblhint1"),
                   subtractionLook ? TwipRect{1560, 240, 3375, 255} : TwipRect{1320, 240, 3615, 255},
                   QStringLiteral("de muis over het veld bewegen"), fonts::sansSerif(9.75, true), Qt::white,
                   QColor(255, 0, 0), Qt::AlignHCenter | Qt::AlignTop);

    const QFont cellFont = fonts::sansSerif(9.75, true);
    for (int i = 0; i < cellCount; ++i) {
        // Ten rows of ten on a pitch of 360 twips; cell 0 above cell 10.
        const TwipRect r = i == 0 ? TwipRect{5040, 240, 375, 375}
                                  : TwipRect{1800 + 360 * ((i - 1) % 10), 600 + 360 * ((i - 1) / 10),
                                             i == 1 ? 495 : 375, 375};
        QLabel *c = label(this, QStringLiteral("Label3(%1)").arg(i), r, QString::number(i), cellFont, Qt::black,
                          yellow(), Qt::AlignCenter);
        c->setWordWrap(false);
        c->setFrameShape(QFrame::Box);
        c->setLineWidth(1);
        onMouseMove(c, [this, i] {
            if (onCellMove_)
                onCellMove_(i);
        });
        cells_[static_cast<size_t>(i)] = c;
        order << c;
    }

    order << new ShapeBox(this, QStringLiteral("Shape1"), {120, 360, 1095, 1455}, navy, 2, std::nullopt, true)
          << new ShapeBox(this, QStringLiteral("Shape2"), {120, 2400, 1095, 1455}, navy, 2, std::nullopt, true);
    const struct
    {
        const char *name;
        int left, top;
        const char *picture;
    } legend[] = {
        {"Image2", 600, 480, "sign_plus"},   {"Image3", 120, 600, "arrow_down"},  {"Image4", 600, 1200, "arrow_right"},
        {"Image7", 600, 2520, "arrow_left"}, {"Image6", 120, 3000, "arrow_up"},   {"Image5", 600, 3120, "sign_minus"},
    };
    for (const auto &l : legend)
        order << new ImageBox(this, QLatin1String(l.name), {l.left, l.top, 480, 480}, QLatin1String(l.picture));
    order << new LineShape(this, QStringLiteral("Line1"), TwipPoint{1560, subtractionLook ? 240 : 600},
                           TwipPoint{1560, 4200}, navy, 2);
    stackFrontToBack(order);
}

void HundredField::setCellColour(int index, const QColor &colour)
{
    setColours(cell(index), Qt::black, colour);
}
