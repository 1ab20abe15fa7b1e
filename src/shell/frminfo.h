#pragma once
// The information window: who made the software, a scrolling slogan and a progress
// bar in its status bar; after 151 ticks of 75 ms it ends the program.
#include "platform/form.h"

class FrmInfo : public Form
{
    Q_OBJECT
public:
    explicit FrmInfo(QWidget *area);

protected:
    void Form_Load() override;
};
