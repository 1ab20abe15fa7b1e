/*
 * Builds a main window holding one menu entry and a yellow client area, stacked vertically with
 * the menu bar on top. On load it shows the welcome window. The menu entry hides the welcome
 * window, shows the choice window and gives the main window its input back. setInputEnabled
 * switches the menu bar and the client area together, and inputEnabled reads only the area.
 */
#include "shell/mdiform2.h"

#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/forms.h"
#include "shell/frmmecenaat1.h"
#include "shell/frmsplash.h"

#include <QAction>
#include <QMenuBar>
#include <QVBoxLayout>

MDIForm2::MDIForm2()
    : Form(Kind::Main, QStringLiteral("MDIForm2"))
{
    setWindowTitle(QStringLiteral(" Alle kinderen moeten alle kansen krijgen."));
    setWindowIcon(pictureIcon(QStringLiteral("wizard")));

    menuBar_ = new QMenuBar(this);
    QMenu *aftrek = menuBar_->addMenu(QStringLiteral("OPENEN "));
    aftrek->setObjectName(QStringLiteral("aftrek"));
    aftrek2_ = aftrek->addAction(QStringLiteral("&Basis"));
    aftrek2_->setObjectName(QStringLiteral("aftrek2"));
    connect(aftrek2_, &QAction::triggered, this, &MDIForm2::aftrek2_Click);

    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("MDIClient"));
    QPalette pal = area_->palette();
    pal.setColor(QPalette::Window, QColor(234, 226, 138));
    area_->setPalette(pal);
    area_->setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // setMenuBar keeps the menu bar above the area, outside the layout's ordinary items.
    layout->setMenuBar(menuBar_);
    layout->addWidget(area_);

    // The design size of the client area; the window opens maximised.
    resize(twips::toPx(9930), twips::toPx(6825) + menuBar_->sizeHint().height());
}

void MDIForm2::Form_Load()
{
    // MDIForm_Load
    Forms::frmmecenaat1().Show();
}

void MDIForm2::aftrek2_Click()
{
    Forms::frmmecenaat1().Hide();
    Forms::frmSplash().Show();
    // Input comes back here because the choice window's plus and min buttons switch it off.
    setInputEnabled(true);
}

void MDIForm2::setInputEnabled(bool enabled)
{
    menuBar_->setEnabled(enabled);
    area_->setEnabled(enabled);
}

bool MDIForm2::inputEnabled() const
{
    // The menu bar and the area are always switched together, so the area's state stands for both.
    return area_->isEnabled();
}
