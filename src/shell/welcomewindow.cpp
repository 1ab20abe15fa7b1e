/*
 * Builds the welcome child window inside the main window's client area: a cream frame holding a
 * large start button, two emblems, two running dogs, four labels and a yellow shape. The frame
 * stays hidden until the window is first loaded or activated; each time, the window is centred on
 * the screen before the frame is shown. Clicking the start button dismisses this window, presents
 * the choice window and enables input in the main window again.
 */
#include "shell/welcomewindow.h"

#include "platform/fonts.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/forms.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"

WelcomeWindow::WelcomeWindow(QWidget *area)
    : Form(Kind::Child, QStringLiteral("frmmecenaat1"), area)
{
    // The client size is in twips, the same unit as every TwipRect placed below.
    setClientSize(11160, 6720);
    setAccessibleName(QStringLiteral("Welkom"));
    setBackground(QColor(112, 101, 109));
    setWindowIcon(pictureIcon(QStringLiteral("wizard")));

    const QColor cream(255, 255, 192), navy(0, 0, 128), white(255, 255, 255);
    frame1_ = new EtchedFrame(client(), QStringLiteral("Frame1(1)"), TwipRect{0, 0, 11520, 19530}, cream);
    // Hidden here and shown only by centreAndShowFrame, after CentreOnScreen has moved the window.
    frame1_->hide();
    QWidget *f = frame1_;

    continueButton_ = pictureButton(f, QStringLiteral("cmdkombinnen"), TwipRect{3600, 1080, 3855, 3495}, white,
                                  QStringLiteral("shield"), QSize(150, 180), {},
                                  QStringLiteral("Klik hier en start !"), fonts::sansSerif(18, true));
    connect(continueButton_, &QToolButton::clicked, this, &WelcomeWindow::onContinueClicked);

    // Listed front to back for stackFrontToBack: the start button lies on top, and the shape,
    // listed last, lies behind the labels and images.
    const QList<QWidget *> order{
        continueButton_,
        new ImageBox(f, QStringLiteral("Image1(1)"), TwipRect{9480, 3960, 1635, 1710}, QStringLiteral("emblem")),
        new ImageBox(f, QStringLiteral("Image1(0)"), TwipRect{120, 3960, 1635, 1710}, QStringLiteral("emblem")),
        new ImageBox(f, QStringLiteral("Image1(3)"), TwipRect{0, 5640, 480, 420}, QStringLiteral("dog_running")),
        new ImageBox(f, QStringLiteral("Image1(2)"), TwipRect{10560, 5640, 480, 420}, QStringLiteral("dog_running")),
        label(f, QStringLiteral("lblpartner2"), TwipRect{1920, 4920, 7455, 615}, QStringLiteral("Zolderlab "),
              fonts::sansSerif(24), white, navy, Qt::AlignHCenter | Qt::AlignTop),
        label(f, QStringLiteral("Label5"), TwipRect{0, 6120, 11415, 375},
              QStringLiteral("Ontwikkeld in basisschool De Rekenboom, 1999 - 2006"), fonts::sansSerif(13.5),
              white, navy, Qt::AlignHCenter | Qt::AlignTop),
        label(f, QStringLiteral("Label11"), TwipRect{1320, 360, 8415, 255},
              QStringLiteral("Educatieve software voor de  basisschool."),
              fonts::make(QStringLiteral("Arial"), 11.25, true), Qt::black, cream, Qt::AlignHCenter | Qt::AlignTop),
        label(f, QStringLiteral("Label4"), TwipRect{1920, 5520, 7455, 495}, QStringLiteral("Gratis te verspreiden software"),
              fonts::sansSerif(13.5), white, navy, Qt::AlignHCenter | Qt::AlignTop),
        new ShapeBox(f, QStringLiteral("Shape3"), TwipRect{1920, 720, 7455, 4215}, Qt::black, 1,
                     QColor(255, 255, 128), false),
    };
    stackFrontToBack(order);
    // The start button is the only widget in the focus order.
    setFocusOrder({continueButton_});
}

void WelcomeWindow::centreAndShowFrame()
{
    CentreOnScreen();
    frame1_->show();
}

void WelcomeWindow::onLoad()
{
    centreAndShowFrame();
}

void WelcomeWindow::onActivate()
{
    centreAndShowFrame();
}

void WelcomeWindow::onContinueClicked()
{
    dismiss();
    Forms::choiceWindow().present();
    // Main-window input is enabled only after the choice window has been presented.
    Forms::mainWindow().setInputEnabled(true);
}
