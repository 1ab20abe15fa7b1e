/*
 * Builds the choice window: a white etched frame holding plus, min and stop picture buttons, a
 * caption and a count label for the exercises made, a title and a logo picture. On load it centres
 * itself and writes SplashCount into the count label; on activation it only centres again. Plus
 * and min show frmbasis or frmbasis2 and switch off input to the main window, so only the window
 * in front responds. Stop zeroes the count, shows the information window, hides this one and gives
 * the main window its input back.
 */
#include "shell/frmsplash.h"

#include "menus/menuwindow.h"
#include "platform/accessibility.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "platform/counts.h"
#include "platform/widgets.h"
#include "shell/forms.h"
#include "shell/frminfo.h"
#include "shell/mdiform2.h"

FrmSplash::FrmSplash(QWidget *area)
    : Form(Kind::Child, QStringLiteral("frmSplash"), area)
{
    setClientSize(8085, 4695);
    setAccessibleName(QStringLiteral("Kies hier"));
    setBackground(QColor(0, 0, 192));

    // Every control below is a child of this frame, so the design twips of each control count from
    // the frame's corner, not from the client's.
    auto *frame = new EtchedFrame(client(), QStringLiteral("Frame1"), TwipRect{360, 240, 7320, 4170}, Qt::white);

    auto *command1 = pictureButton(frame, QStringLiteral("Command1"), TwipRect{3240, 1440, 1215, 1215},
                                   QColor(128, 0, 0), QStringLiteral("stop"), QSize(32, 32),
                                   QStringLiteral("tot de volgende keer"));
    auto *cmdmin = pictureButton(frame, QStringLiteral("cmdmin"), TwipRect{1920, 1440, 1215, 1215},
                                 QColor(255, 128, 0), QStringLiteral("minus_green"), QSize(16, 16),
                                 QStringLiteral("alle aftrekkingen"), QStringLiteral("min"),
                                 fonts::sansSerif(24, true));
    auto *cmdplus = pictureButton(frame, QStringLiteral("cmdplus"), TwipRect{600, 1440, 1215, 1215},
                                  QColor(255, 192, 128), QStringLiteral("plus_green"), QSize(16, 16),
                                  QStringLiteral("alle optellingen"), QStringLiteral("plus"),
                                  fonts::sansSerif(24, true));
    connect(command1, &QToolButton::clicked, this, &FrmSplash::Command1_Click);
    connect(cmdmin, &QToolButton::clicked, this, &FrmSplash::cmdmin_Click);
    connect(cmdplus, &QToolButton::clicked, this, &FrmSplash::cmdplus_Click);

    const QColor blue(0, 0, 255), lilac(192, 192, 255);
    auto *label1 = label(frame, QStringLiteral("Label1"), TwipRect{240, 3000, 4455, 375},
                         QStringLiteral("Aantal gemaakte oefeningen"), fonts::sansSerif(13.5), blue, lilac,
                         Qt::AlignHCenter | Qt::AlignTop);
    lblgemaakt_ = label(frame, QStringLiteral("lblgemaakt"), TwipRect{240, 3360, 4455, 375}, QString(),
                        fonts::sansSerif(13.5), blue, lilac, Qt::AlignHCenter | Qt::AlignTop);
    auto *product = label(frame, QStringLiteral("lblProductName"), TwipRect{360, 480, 4095, 765},
                          QStringLiteral("kies hier"), fonts::make(QStringLiteral("Arial"), 32.25, true),
                          Qt::white, QColor(255, 0, 0), Qt::AlignHCenter | Qt::AlignTop);
    product->setWordWrap(false);
    product->adjustSize(); // sizes itself to its text
    auto *logo = new ImageBox(frame, QStringLiteral("imgLogo"), TwipRect{120, 120, 6975, 3825},
                              QStringLiteral("teacher"));

    // The logo covers nearly the whole frame, so it goes to the back; the buttons and labels stay
    // in front of it and clickable.
    stackFrontToBack({command1, cmdmin, cmdplus, label1, lblgemaakt_, product, logo});
    // The tab order runs plus, min, stop, which is not the order the buttons were created in.
    setFocusOrder({cmdplus, cmdmin, command1});
}

void FrmSplash::setExercisesMade(const QString &count)
{
    lblgemaakt_->setText(count);
    // The accessible name joins the caption to the number, so a screen reader reads more than a
    // bare number.
    accessibility::rename(lblgemaakt_, QStringLiteral("Aantal gemaakte oefeningen: %1").arg(count));
}

void FrmSplash::Form_Load()
{
    CentreOnScreen();
    // SplashCount is the value shown; Command1_Click puts it back to 0.
    setExercisesMade(counts::text(SplashCount));
}

void FrmSplash::Form_Activate()
{
    // The count shown here is the program's only lasting state: an activation
    // leaves it standing.
    CentreOnScreen();
}

void FrmSplash::cmdplus_Click()
{
    // Plus opens the addition menu window.
    Forms::frmbasis().setEnabled(true); // before it is shown, so that it takes the keyboard
    Forms::frmbasis().Show();
    // While the menu floats in front, the main window's menu bar and client area take no input,
    // and this window goes with them because it lives in that area.
    Forms::mdiForm2().setInputEnabled(false);
}

void FrmSplash::cmdmin_Click()
{
    // Min does the same for the subtraction menu window.
    Forms::frmbasis2().setEnabled(true); // before it is shown, so that it takes the keyboard
    Forms::frmbasis2().Show();
    Forms::mdiForm2().setInputEnabled(false);
}

void FrmSplash::Command1_Click()
{
    // The count is zeroed before the window goes, so a later load shows 0.
    SplashCount = 0;
    Forms::frminfo().Show();
    Hide();
    // This undoes the input switch-off left by plus or min, so the information window can hold the
    // keyboard.
    Forms::mdiForm2().setInputEnabled(true);
}
