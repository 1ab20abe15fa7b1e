#pragma once
// Shapes the windows are drawn with: a box and a line; they take no mouse input.
#include "platform/twips.h"

#include <QColor>
#include <QLineF>
#include <QWidget>
#include <optional>

// A rectangle or a box with curved corners; it takes no mouse input.
class ShapeBox : public QWidget
{
    Q_OBJECT
public:
    ShapeBox(QWidget *parent, const QString &name, const TwipRect &rect, const QColor &border,
             int borderWidth, std::optional<QColor> fill, bool rounded);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor border_;
    int borderWidth_;
    std::optional<QColor> fill_;
    bool rounded_;
};

// A straight line between two points.
class LineShape : public QWidget
{
    Q_OBJECT
public:
    LineShape(QWidget *parent, const QString &name, TwipPoint from, TwipPoint to, const QColor &colour, int width);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor colour_;
    int width_;
    QLineF line_;
};
