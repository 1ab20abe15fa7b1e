#pragma once
// A picture of the set as a control.
#include "platform/twips.h"

#include <QWidget>

// A picture from the compiled-in set, drawn to fill the control.
class ImageBox : public QWidget
{
    Q_OBJECT
public:
    ImageBox(QWidget *parent, const QString &name, const TwipRect &rect, const QString &picture);
    QString picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString picture_;
};
