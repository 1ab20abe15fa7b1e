/*
 * Builds the information window and runs its closing sequence. The constructor lays out the
 * maker's labels and pictures in a cream frame, a status bar of five panels, and a progress bar
 * with a 75 ms ticker. Load writes the gift text and the slogan into the first panel and clears
 * that panel's tag, then moves the progress bar over the second panel and starts the ticker;
 * activation moves the bar and starts the ticker again. Each tick scrolls the slogan one character
 * to the left, padding it first with enough blanks to fill the panel, and advances the bar. After
 * tick 150 the tick stops the ticker, hides the window and ends the program.
 */
#include "shell/infowindow.h"

#include "catalogue/maker.h"
#include "platform/fonts.h"
#include "process/program.h"
#include "platform/statusbar.h"
#include "platform/twips.h"
#include "platform/ticker.h"
#include "platform/widgets.h"

#include <QFontMetrics>
#include <QProgressBar>
#include <cmath>

namespace {

// This line break inside the gift label's caption splits it into two lines.
const QString CRLF = QStringLiteral("\r\n");
// It is also the progress bar's maximum, so the bar is full on the last tick before the end.
constexpr int lastTick = 150; // the tick after it ends the program
// 151 ticks of 75 ms give about 11.3 s, 11325 ms, from start to end.
constexpr int tickMs = 75;

// The whole number nearest to x, a half going to the even neighbour (the default
// rounding mode).
int nearest(double x)
{
    // For example 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(x));
}

QFont arial(double points, bool bold = false)
{
    return fonts::make(QStringLiteral("Arial"), points, bold);
}

// A label that sizes itself to its one-line text, keeping its top left corner.
QLabel *autoSized(QLabel *l)
{
    // Word wrap is turned off before adjustSize, so the label widens to its whole text instead of
    // wrapping at its design width.
    l->setWordWrap(false);
    l->adjustSize();
    return l;
}

} // namespace

int slogPadding(int panelWidthTwips, int blankTwips)
{
    // The assertion works only in debug builds; blankTwips() keeps the default measure at 1 or
    // more.
    Q_ASSERT(blankTwips > 0);
    // Example: a panel 2000 wide with a blank 60 wide gives 33.33, so 33 blanks; a panel 2010 wide
    // gives 33.5, which goes to the even 34.
    return nearest(static_cast<double>(panelWidthTwips) / blankTwips);
}

InfoWindow::InfoWindow(QWidget *area)
    : Form(Kind::Child, QStringLiteral("frminfo"), area)
{
    setClientSize(clientWidthTw, clientHeightTw);
    // Nothing to press here: the window itself holds the keyboard while it shows.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Tot de volgende keer"));
    setBackground(QColor(111, 111, 111));

    const QColor cream(255, 255, 192), navy(0, 0, 128);
    QWidget *w = client();

    progressBar_ = new QProgressBar(w);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setGeometry(TwipRect{3240, 5280, 2775, 255}.toPixels());
    // This range holds only until prepareProgress sets it to 0..lastTick.
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    progressBar_->setAccessibleName(QStringLiteral("tot het einde"));

    statusBar_ = new StatusBar(w, QStringLiteral("StatusBar1"), TwipRect{0, 5550, 10185, 375}.toPixels(),
                                fonts::sansSerif(9.75));
    // Panel 0 carries the scrolling slogan and panel 1 is where dockProgressBar lays the bar; the
    // date and time panels fill themselves.
    statusBar_->addPanel(StatusPanel::Kind::Text, 2000);
    statusBar_->addPanel(StatusPanel::Kind::Text, 3500);
    statusBar_->addPanel(StatusPanel::Kind::Date, 1200);
    statusBar_->addPanel(StatusPanel::Kind::Time, 1000);
    statusBar_->addPanel(StatusPanel::Kind::Text, 3000, QStringLiteral("Gratis software"));

    frame_ = new EtchedFrame(w, QStringLiteral("Frame1"), TwipRect{1560, 360, 7080, 4050}, cream);
    QWidget *f = frame_;

    // prepareProgress is what switches it on; onTick switches it off after the last tick.
    tickTimer_ = new Ticker(QStringLiteral("Timer1"), tickMs, false, this);
    connect(tickTimer_, &Ticker::timeout, this, &InfoWindow::onTick);

    // Frame labels are black on cream, the frame's own colour, so they blend into it.
    auto text = [&](const QString &name, const TwipRect &tr, const QString &caption, const QFont &font,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
        return label(f, name, tr, caption, font, Qt::black, cream, alignment);
    };
    QLabel *lblwebinfo = text(QStringLiteral("Lblwebinfo"), TwipRect{4680, 3480, 2295, 255}, makerAddress(),
                              arial(8.25));
    QLabel *lbladres1 = text(QStringLiteral("lbladres1"), TwipRect{2640, 3240, 4335, 255},
                             QStringLiteral("vemmo, meester met pensioen, bij Zolderlab"), arial(8.25));
    QLabel *lblmail = text(QStringLiteral("lblmail"), TwipRect{3840, 3720, 3135, 255},
                           QStringLiteral("mail: info@zolderlab.example"), arial(8.25));
    QLabel *lblidee = text(QStringLiteral("Lblidee"), TwipRect{840, 3720, 1095, 255}, QStringLiteral("vemmo"),
                           arial(9.75));
    auto *imgvemmo = new ImageBox(f, QStringLiteral("imgvemmo"), TwipRect{240, 3480, 480, 480},
                                  QStringLiteral("old_man"));
    imgvemmo->setToolTip(QStringLiteral("vemmoidee"));
    auto *imgzon = new ImageBox(f, QStringLiteral("Imgzon"), TwipRect{0, 720, 2520, 2610},
                                QStringLiteral("sun_cloud"));
    // The three headline labels take the width of their own text and keep their design corner.
    QLabel *lblmening = autoSized(text(QStringLiteral("lblmening"), TwipRect{3480, 2340, 3375, 360},
                                       QStringLiteral("software om te trainen"), arial(15.75, true),
                                       Qt::AlignRight | Qt::AlignTop));
    QLabel *lblinstituut = autoSized(text(QStringLiteral("lblinstituut"), TwipRect{2520, 1440, 4245, 660},
                                          QStringLiteral("ZOLDERLAB "), arial(27.75, true)));
    QLabel *lblmemo = autoSized(text(QStringLiteral("lblmemo"), TwipRect{2355, 720, 3255, 330},
                                     QStringLiteral("Voor jou gemaakt door "), arial(14.25, true)));
    // The sun picture sits behind the headline labels, so their text draws over it.
    stackFrontToBack({lblwebinfo, lbladres1, lblmail, lblidee, imgvemmo, imgzon, lblmening, lblinstituut,
                      lblmemo});

    auto *image4 = new ImageBox(w, QStringLiteral("Image4"), TwipRect{120, 4080, 480, 420},
                                QStringLiteral("dog_running"));
    image4->setToolTip(makerAddress());
    auto *image3 = new ImageBox(w, QStringLiteral("Image3"), TwipRect{8760, 4080, 480, 420},
                                QStringLiteral("dog_running"));
    image3->setToolTip(makerAddress());
    // The gift label stays empty until onLoad fills it.
    giftLabel_ = label(w, QStringLiteral("lblgeld"), TwipRect{1560, 4440, 7080, 735}, QString(), arial(14.25),
                     Qt::white, navy, Qt::AlignHCenter | Qt::AlignTop);

    // The progress bar is in front, so it stays visible over whatever lies under it.
    stackFrontToBack({progressBar_, statusBar_, frame_, image4, image3, giftLabel_});
}

void InfoWindow::setBlankMeasure(std::function<int()> measure)
{
    blankMeasure_ = std::move(measure);
}

int InfoWindow::blankTwips() const
{
    // A measure set by tests takes the place of the font measurement.
    if (blankMeasure_)
        return blankMeasure_();
    // A face without a visible blank would make the padding divide by zero.
    return qMax(1, twips::fromPx(QFontMetrics(font()).horizontalAdvance(QLatin1Char(' '))));
}

void InfoWindow::prepareProgress()
{
    progressBar_->setRange(0, lastTick);
    // Docking shows the bar at value 0 before the ticker starts, so the first tick writes 1 onto a
    // visible bar.
    dockProgressBar(true);
    tickTimer_->setEnabled(true);
}

void InfoWindow::onLoad()
{
    // The caption is written again on every load.
    giftLabel_->setText(QStringLiteral(" Sinds mijn 60ste verjaardag is de software gratis") + CRLF
                      + QStringLiteral("via www.gratisleren.example"));
    prepareProgress();
    StatusPanel &slogan = statusBar_->panel(0);
    slogan.setText(QStringLiteral("Zolderlab,educatieve software voor de basisschool"));
    // An empty tag tells onTick to rebuild the padded slogan on its next tick; without clearing
    // it, the padded text from an earlier showing would be reused.
    slogan.setTag(QString());
    CentreOnScreen();
}

void InfoWindow::onActivate()
{
    // Each activation docks the bar again at 0 and restarts the ticker.
    prepareProgress();
}

void InfoWindow::dockProgressBar(bool dock)
{
    if (dock) {
        // The rectangle of the second panel, converted to twips: Top and Left first,
        // then Height and Width from those whole twip values.
        const QRect r = statusBar_->panelRect(1);
        // Pixel positions measured at the current layout scale are turned back into design twips;
        // at half scale each pixel counts twice the twips it counts at full size.
        const double perPixel = twips::perPixel / twips::scale();
        const int top = nearest(r.y() * perPixel);
        const int left = nearest(r.x() * perPixel);
        // Height and width come from the rounded far edge minus the rounded start, so the rounding
        // does not add up. Example: y 10.4 and bottom 30.6 give top 10 and height 21, and the bar
        // ends at 31.
        const int height = nearest((r.y() + r.height()) * perPixel - top);
        const int width = nearest((r.x() + r.width()) * perPixel - left);
        // As a child of the status bar, the geometry counts from the status bar's corner and lies
        // over panel 1.
        progressBar_->setParent(statusBar_);
        progressBar_->setGeometry(TwipRect{left, top, width, height}.toPixels());
        progressBar_->setVisible(true);
        progressBar_->setValue(0);
    } else {
        // Put back onto the client, hidden, it is ready to dock again on the next load or
        // activation.
        progressBar_->setParent(client());
        progressBar_->setVisible(false);
    }
}

void InfoWindow::onTick()
{
    StatusPanel &slogan = statusBar_->panel(0);
    // The tag stays empty from load until the first tick builds the padding.
    if (slogan.tag().isEmpty()) {
        const int n = slogPadding(slogan.width(), blankTwips());
        // The blanks in front make the slogan start at the panel's right edge and then move in;
        // the padded text is kept in the tag for restarts.
        slogan.setTag(QString(n, QLatin1Char(' ')) + slogan.text());
        slogan.setText(slogan.tag());
    }
    // One character drops off each tick; once the text is empty it starts again from the tag, so
    // one pass takes as many ticks as the tag has characters.
    if (!slogan.text().isEmpty())
        slogan.setText(slogan.text().mid(1));
    else
        slogan.setText(slogan.tag());

    ++TickCount;
    // Tick 151 is the first with a count above 150.
    if (TickCount > lastTick) {
        // The ticker stops first so that no further tick arrives while the window is closing; the
        // count is reset so that a later showing starts from 0; return skips writing the bar.
        tickTimer_->setEnabled(false);
        dockProgressBar(false);
        TickCount = 0;
        dismiss();
        program::end();
        return;
    }
    // The bar shows the tick count directly, 1 to 150 against the range set in prepareProgress.
    progressBar_->setValue(TickCount);
}
