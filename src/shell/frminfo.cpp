/*
 * Sizes the grey information window and centres it on screen when loaded.
 */
#include "shell/frminfo.h"

FrmInfo::FrmInfo(QWidget *area)
    : Form(Kind::Child, QStringLiteral("frminfo"), area)
{
    setClientSize(10185, 5925);
    setBackground(QColor(111, 111, 111));
}

void FrmInfo::Form_Load()
{
    CentreOnScreen();
}
