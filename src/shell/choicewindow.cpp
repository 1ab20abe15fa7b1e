/*
 * Builds the choice window inside the main window's area: a white etched frame holding the plus,
 * min and stop buttons, a count of exercises made, a title and a logo, and it routes each button's
 * click to a handler. Plus and min enable and present the addition or subtraction menu from the
 * Forms registry, then take input away from the main window. Stop zeroes SplashCount, presents the
 * information window, dismisses this one and gives input back. The shown count is written only
 * through setExercisesMade, which keeps the label's text and its screen-reader name together.
 */
#include "shell/choicewindow.h"

#include "menus/menuwindow.h"
#include "platform/accessibility.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "platform/counts.h"
#include "platform/widgets.h"
#include "shell/forms.h"
#include "shell/infowindow.h"
#include "shell/mainwindow.h"

ChoiceWindow::ChoiceWindow(QWidget *area)
    : Form(Kind::Child, QStringLiteral("frmSplash"), area)
{
    // The frame below ends at 360 + 7320 = 7680 across and 240 + 4170 = 4410 down, so it fits
    // inside this client area.
    setClientSize(8085, 4695);
    setAccessibleName(QStringLiteral("Kies hier"));
    setBackground(QColor(0, 0, 192));

    auto *frame = new EtchedFrame(client(), QStringLiteral("Frame1"), TwipRect{360, 240, 7320, 4170}, Qt::white);

    // The three buttons share one row at 1440 and run right to left: plus at 600, min at 1920,
    // stop at 3240. Each is 1215 wide, so 600 + 1215 = 1815 leaves a gap of 105 before the next.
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
    connect(command1, &QToolButton::clicked, this, &ChoiceWindow::onStopSignClicked);
    connect(cmdmin, &QToolButton::clicked, this, &ChoiceWindow::onMinClicked);
    connect(cmdplus, &QToolButton::clicked, this, &ChoiceWindow::onPlusClicked);

    const QColor blue(0, 0, 255), lilac(192, 192, 255);
    auto *label1 = label(frame, QStringLiteral("Label1"), TwipRect{240, 3000, 4455, 375},
                         QStringLiteral("Aantal gemaakte oefeningen"), fonts::sansSerif(13.5), blue, lilac,
                         Qt::AlignHCenter | Qt::AlignTop);
    // Starts empty; onLoad fills it from SplashCount.
    countLabel_ = label(frame, QStringLiteral("lblgemaakt"), TwipRect{240, 3360, 4455, 375}, QString(),
                        fonts::sansSerif(13.5), blue, lilac, Qt::AlignHCenter | Qt::AlignTop);
    auto *product = label(frame, QStringLiteral("lblProductName"), TwipRect{360, 480, 4095, 765},
                          QStringLiteral("kies hier"), fonts::make(QStringLiteral("Arial"), 32.25, true),
                          Qt::white, QColor(255, 0, 0), Qt::AlignHCenter | Qt::AlignTop);
    // With wrapping off, adjustSize grows the title to one line of its text instead of wrapping it
    // within 4095.
    product->setWordWrap(false);
    product->adjustSize(); // sizes itself to its text
    auto *logo = new ImageBox(frame, QStringLiteral("imgLogo"), TwipRect{120, 120, 6975, 3825},
                              QStringLiteral("teacher"));

    // The logo spans nearly the whole frame, so everything else is stacked in front of it or it
    // would hide them.
    stackFrontToBack({command1, cmdmin, cmdplus, label1, countLabel_, product, logo});
    // Tab order runs left to right on screen, from plus to stop, whatever the stacking order.
    setFocusOrder({cmdplus, cmdmin, command1});
}

void ChoiceWindow::setExercisesMade(const QString &count)
{
    countLabel_->setText(count);
    // The label shows only the number, so the screen-reader name carries the full phrase.
    accessibility::rename(countLabel_, QStringLiteral("Aantal gemaakte oefeningen: %1").arg(count));
}

void ChoiceWindow::onLoad()
{
    CentreOnScreen();
    // Only the load fills the count; onActivate leaves it as it stands.
    setExercisesMade(counts::text(SplashCount));
}

void ChoiceWindow::onActivate()
{
    // The count shown here is the program's only lasting state: an activation
    // leaves it standing.
    CentreOnScreen();
}

void ChoiceWindow::onPlusClicked()
{
    Forms::additionMenuWindow().setEnabled(true); // before it is shown, so that it takes the keyboard
    Forms::additionMenuWindow().present();
    // Input stays off while the menu is open; Navigation::closeMenu turns it back on.
    Forms::mainWindow().setInputEnabled(false);
}

void ChoiceWindow::onMinClicked()
{
    Forms::subtractionMenuWindow().setEnabled(true); // before it is shown, so that it takes the keyboard
    Forms::subtractionMenuWindow().present();
    Forms::mainWindow().setInputEnabled(false);
}

void ChoiceWindow::onStopSignClicked()
{
    // The information window is presented before this one is dismissed, and only then does the
    // main window take input again.
    SplashCount = 0;
    Forms::infoWindow().present();
    dismiss();
    Forms::mainWindow().setInputEnabled(true);
}
