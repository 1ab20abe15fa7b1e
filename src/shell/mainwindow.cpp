#include "shell/mainwindow.h"

#include "drill/drillwindow.h"
#include "menus/menutables.h"
#include "platform/layoutscale.h"
#include "platform/twips.h"
#include "navigation/navigation.h"
#include "platform/widgets.h"
#include "shell/choicewindow.h"
#include "shell/infowindow.h"
#include "shell/namewindow.h"
#include "shell/welcomewindow.h"

#include <QAction>
#include <cmath>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QMenuBar>
#include <QVBoxLayout>

MainWindow::MainWindow(Navigation &navigation)
    : Form(Kind::Main, QStringLiteral("MDIForm2")), navigation_(navigation)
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

    // The menu bar follows the layout's scale too; its height at full size is what
    // the layout's scale is chosen with, so that the choice does not depend on the
    // scale it is chosen at.
    menuBarFullHeight_ = int(std::ceil(menuBar_->sizeHint().height() / twips::scale()));
    fitLayoutToWindow();
    // The design size of the client area; the window opens maximised.
    resize(twips::toPx(9930), twips::toPx(6825) + menuBar_->sizeHint().height());
}

namespace {

// The outer size at full size of every window the program shows inside this one.
QList<QSize> everyWindowAtFullSize()
{
    QList<QSize> sizes;
    auto child = [&sizes](int w, int h) { sizes << Form::fullOuterSize(Form::Kind::Child, QSize(w, h), false); };
    child(WelcomeWindow::clientWidthTw, WelcomeWindow::clientHeightTw);
    child(ChoiceWindow::clientWidthTw, ChoiceWindow::clientHeightTw);
    child(InfoWindow::clientWidthTw, InfoWindow::clientHeightTw);
    sizes << Form::fullOuterSize(Form::Kind::Floating, QSize(NameWindow::clientWidthTw, NameWindow::clientHeightTw), true);
    for (const MenuTable *t : {&additionMenu(), &subtractionMenu()})
        sizes << Form::fullOuterSize(Form::Kind::Floating, t->clientSize, true);
    for (const ExerciseKind &k : catalogue())
        sizes << Form::fullOuterSize(Form::Kind::Floating, QSize(DrillWindow::clientWidthTw, k.layout.clientHeight),
                                     false);
    return sizes;
}

} // namespace

void MainWindow::fitLayoutToWindow()
{
    // The area the windows inside this one have: this window less its menu bar, as it
    // is (maximised, tiled, resized by hand, full screen). Before it is first shown,
    // the area it will have when maximised: the screen less the panels and the menu
    // bar.
    QSize area = size();
    if (!isVisible()) {
        QScreen *screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        area = screen->availableGeometry().size();
    }
    area.rheight() -= menuBarFullHeight_;
    layoutscale::apply(layoutscale::fitting(area, everyWindowAtFullSize()));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    fitLayoutToWindow();
}

void MainWindow::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    fitLayoutToWindow();
    // The layout follows the window, and with it the screen: another screen, or a new
    // size of this one.
    if (QWindow *w = windowHandle(); w && !watchedScreen_) {
        connect(w, &QWindow::screenChanged, this, [this] {
            watchScreen();
            fitLayoutToWindow();
        });
        watchScreen();
    }
}

void MainWindow::watchScreen()
{
    if (watchedScreen_)
        disconnect(watchedScreen_, nullptr, this, nullptr);
    watchedScreen_ = windowHandle()->screen();
    if (!watchedScreen_)
        return;
    connect(watchedScreen_, &QScreen::availableGeometryChanged, this, &MainWindow::fitLayoutToWindow);
    connect(watchedScreen_, &QScreen::geometryChanged, this, &MainWindow::fitLayoutToWindow);
}

void MainWindow::onLoad()
{
    navigation_.showWelcome();
}

void MainWindow::onBasisTriggered()
{
    navigation_.leaveWelcome();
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
