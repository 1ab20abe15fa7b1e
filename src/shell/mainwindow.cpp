#include "shell/mainwindow.h"

#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/forms.h"
#include "shell/welcomewindow.h"
#include "shell/choicewindow.h"

#include <QAction>
#include <QMenuBar>
#include <QVBoxLayout>

MainWindow::MainWindow()
    : Form(Kind::Main, QStringLiteral("MDIForm2"))
{
    setWindowTitle(QStringLiteral(" Alle kinderen moeten alle kansen krijgen."));
    setWindowIcon(pictureIcon(QStringLiteral("wizard")));

    menuBar_ = new QMenuBar(this);
    QMenu *aftrek = menuBar_->addMenu(QStringLiteral("OPENEN "));
    aftrek->setObjectName(QStringLiteral("aftrek"));
    basisItem_ = aftrek->addAction(QStringLiteral("&Basis"));
    basisItem_->setObjectName(QStringLiteral("aftrek2"));
    connect(basisItem_, &QAction::triggered, this, &MainWindow::onBasisTriggered);

    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("MDIClient"));
    QPalette pal = area_->palette();
    pal.setColor(QPalette::Window, QColor(234, 226, 138));
    area_->setPalette(pal);
    area_->setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(area_);

    // The design size of the client area; the window opens maximised.
    resize(twips::toPx(9930), twips::toPx(6825) + menuBar_->sizeHint().height());
}

void MainWindow::onLoad()
{
    // MDIForm_Load
    Forms::welcomeWindow().present();
}

void MainWindow::onBasisTriggered()
{
    Forms::welcomeWindow().dismiss();
    Forms::choiceWindow().present();
    setInputEnabled(true);
}

void MainWindow::setInputEnabled(bool enabled)
{
    menuBar_->setEnabled(enabled);
    area_->setEnabled(enabled);
}

bool MainWindow::inputEnabled() const
{
    return area_->isEnabled();
}
