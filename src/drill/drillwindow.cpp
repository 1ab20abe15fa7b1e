#include "drill/drillwindow.h"

#include "help/hundredfield.h"
#include "menus/menuwindow.h"
#include "platform/clocktext.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/randomsource.h"
#include "platform/twips.h"
#include "platform/vb16.h"
#include "platform/vbtimer.h"
#include "platform/widgets.h"
#include "menus/menutables.h"
#include "shell/forms.h"
#include "shell/frmsplash.h"

#include <QDateTime>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>

namespace {

constexpr int kProblemHeight = 495;
const QSize kIcon(32, 32);

struct Scheme
{
    QColor light; // window and clock frame
    QColor dark;  // falling area and answer box
};

Scheme schemeOf(Operation op)
{
    return op == Operation::Addition ? Scheme{QColor(255, 192, 128), QColor(128, 0, 0)}
                                     : Scheme{QColor(192, 255, 192), QColor(0, 64, 0)};
}

} // namespace

DrillWindow::DrillWindow(const ExerciseKind &kind)
    : Form(Kind::TopLevel, QString::fromLatin1(kind.formName)),
      kind_(kind),
      settings_(drillSettings(QString::fromLatin1(kind.formName))),
      help_(kind.hasHundredField)
{
    setWindowTitle(QStringLiteral(" ")); // no caption text
    setClientSize(10185, settings_.clientHeight);
    setBackground(schemeOf(kind_.operation).light);

    Tmrchrono_ = new VbTimer(QStringLiteral("Tmrchrono"), 0, true, this);
    tmrval_ = new VbTimer(QStringLiteral("tmrval"), 100, false, this);
    Timer1_ = new VbTimer(QStringLiteral("Timer1"), 1000, true, this);
    connect(Tmrchrono_, &VbTimer::timeout, this, &DrillWindow::Tmrchrono_Timer);
    connect(tmrval_, &VbTimer::timeout, this, &DrillWindow::tmrval_Timer);
    connect(Timer1_, &VbTimer::timeout, this, &DrillWindow::Timer1_Timer);

    build();
}

void DrillWindow::build()
{
    const Scheme scheme = schemeOf(kind_.operation);
    const bool addition = kind_.operation == Operation::Addition;
    const QColor white(255, 255, 255), navy(0, 0, 128);
    const int dx = settings_.rightDx, dy = settings_.rightDy;
    auto right = [dx, dy](int l, int t, int w, int h) { return twRect(l + dx, t + dy, w, h); };
    QWidget *c = client();

    QList<QWidget *> order;
    cmdoeifout_ = pictureButton(c, QStringLiteral("cmdoeifout"), twRect(3720, 4920, 975, 855), QColor(128, 128, 255),
                                QStringLiteral("btn_clear"), kIcon, QStringLiteral("Oei een fout !"));
    cmdoeifout_->hide();
    connect(cmdoeifout_, &QToolButton::clicked, this, &DrillWindow::cmdoeifout_Click);
    if (settings_.clearTipChangesText)
        onMouseMove(cmdoeifout_, [this] { cmdoeifout_MouseMove(); });
    order << cmdoeifout_;

    if (help_) {
        txtmemohulp_ = lineEdit(c, QStringLiteral("txtmemohulp"), twRect(120, 0, settings_.memoWidth, 495),
                                fonts::sansSerif(18, true), QColor(128, 0, 0),
                                addition ? QColor(0, 255, 0) : QColor(255, 128, 0));
        txtmemohulp_->hide();
        cmdhelp_ = pictureButton(c, QStringLiteral("cmdhelp"), twRect(5880, 4920, 975, 855), QColor(255, 255, 0),
                                 QStringLiteral("light_red"), kIcon, QStringLiteral("help me !"));
        cmdhelp_->hide();
        cmdweethet_ = pictureButton(c, QStringLiteral("cmdweethet"), twRect(5880, 4920, 975, 855),
                                    settings_.paleKnowButton ? QColor(128, 255, 128) : QColor(0, 255, 0),
                                    QStringLiteral("light_green"), kIcon, QStringLiteral("ik weet het !"));
        cmdweethet_->hide();
        connect(cmdhelp_, &QToolButton::clicked, this, &DrillWindow::cmdhelp_Click);
        connect(cmdweethet_, &QToolButton::clicked, this, &DrillWindow::cmdweethet_Click);
        order << txtmemohulp_ << cmdhelp_ << cmdweethet_;
    }

    Cmdstop_ = pictureButton(c, QStringLiteral("Cmdstop"), twRect(3720, 4920, 975, 855), QColor(128, 0, 0),
                             QStringLiteral("stop"), kIcon, QStringLiteral("stop"));
    connect(Cmdstop_, &QToolButton::clicked, this, &DrillWindow::Cmdstop_Click);

    // The clock.
    auto *frame1 = new VbFrame(c, QStringLiteral("Frame1"), twRect(settings_.clockLeft, 4800, 3060, 960), scheme.light);
    const QFont small = fonts::sansSerif(8.25);
    label(frame1, QStringLiteral("LblVandaag"), twRect(135, 270, 1275, 195), QStringLiteral("Vandaag :"), small,
          Qt::black, std::nullopt);
    label(frame1, QStringLiteral("Lbltijd"), twRect(135, 585, 1320, 195), QStringLiteral("Tijdstip :"), small,
          Qt::black, std::nullopt);
    Lblmoment_ = label(frame1, QStringLiteral("Lblmoment"),
                       settings_.shortDateLabel ? twRect(1560, 240, 1230, 195) : twRect(960, 240, 1830, 195),
                       QStringLiteral("#"), small, Qt::black, std::nullopt);
    Lblnu_ = label(frame1, QStringLiteral("Lblnu"), twRect(1560, 600, 1230, 195), QStringLiteral("#"), small,
                   Qt::black, std::nullopt);
    Lblmoment_->setWordWrap(false);
    Lblnu_->setWordWrap(false);

    txtAntwoord_ = lineEdit(c, QStringLiteral("txtAntwoord"),
                            twRect(2040, settings_.answerTop, 1575, settings_.answerHeight),
                            fonts::sansSerif(24, true), white, scheme.dark);
    connect(txtAntwoord_, &QLineEdit::textChanged, this, &DrillWindow::txtAntwoord_Change);

    // The falling area, with the help field and the cover picture over the problem.
    Picture1_ = new PictureArea(c, QStringLiteral("Picture1"), twRect(120, 480, 5775, 4335), scheme.dark, true);
    QWidget *falling = Picture1_->inner();
    QList<QWidget *> inside;
    if (help_) {
        buildHelp(falling);
        inside << frame100veld_;
    }
    Picpaddestoel_ = new PictureArea(falling, QStringLiteral("Picpaddestoel"), twRect(0, 0, 5775, 4335), Qt::white,
                                     false, addition ? QStringLiteral("cover_plus") : QStringLiteral("cover_min"),
                                     addition ? QSize(380, 290) : QSize(380, 277));
    lblvalprobleem_ = label(falling, QStringLiteral("lblvalprobleem"), twRect(480, 240, settings_.problemWidth, kProblemHeight),
                            QStringLiteral(" "), fonts::make(QStringLiteral("Comic Sans MS"), 18), white,
                            std::nullopt, Qt::AlignLeft | Qt::AlignTop);
    lblvalprobleem_->setWordWrap(false);
    lblvalprobleem_->hide();
    problemLeft_ = 480;
    problemTop_ = 240;
    inside << Picpaddestoel_ << lblvalprobleem_;
    stackFrontToBack(inside);

    cmdStart_ = pictureButton(c, QStringLiteral("cmdStart"), twRect(4800, 4920, 975, 855), QColor(192, 0, 192),
                              QStringLiteral("btn_start"), kIcon, QStringLiteral("start"));
    connect(cmdStart_, &QToolButton::clicked, this, &DrillWindow::cmdStart_Click);
    onMouseMove(cmdStart_, [this] { cmdStart_MouseMove(); });

    auto *image8 = new ImageBox(c, QStringLiteral("Image8"), twRect(9480, 5760, 480, 420), QStringLiteral("dog_running"));
    image8->setToolTip(makerAddress());
    order << Cmdstop_ << frame1 << txtAntwoord_ << Picture1_ << cmdStart_ << image8;

    if (help_) {
        lblhint_ = label(c, QStringLiteral("lblhint"), twRect(4560, 0, 1335, 495), QString(),
                         fonts::sansSerif(13.5, true), white, QColor(255, 0, 0), Qt::AlignCenter);
        lblhint_->setVisible(addition);
        order << lblhint_;
    }

    const QFont big = fonts::sansSerif(13.5, true);
    Lbltotaal_ = label(c, QStringLiteral("Lbltotaal"), right(6600, 1920, 735, 495), QStringLiteral("0"), big,
                       Qt::black, white, Qt::AlignHCenter | Qt::AlignTop);
    Lblchrono_ = label(c, QStringLiteral("Lblchrono"), right(7440, 4080, 480, 555), QStringLiteral("60"), big,
                       Qt::black, white);
    auto tip = [&](int index, const QRect &r) {
        return new ShapeBox(c, QStringLiteral("shpTip(%1)").arg(index), r, navy, 3, white, true);
    };
    lblTip1_ = label(c, QStringLiteral("lblTip(1)"), twRect(360, 5040, 1245, 615),
                     QStringLiteral("Vul hier zo snel mogelijk de oplossing in"), small,
                     palette().color(QPalette::WindowText), std::nullopt);
    lblTip1_->hide();
    shpTip1_ = tip(1, twRect(120, 4920, 1815, 855));
    shpTip1_->hide();
    Lblmemo_ = label(c, QStringLiteral("Lblmemo"), right(7320, 3420, 2415, 255), QString(),
                     fonts::sansSerif(9.75, true), Qt::black, std::nullopt, Qt::AlignCenter);
    Lblmemo_->setWordWrap(false);
    Lblmemo_->hide();
    order << label(c, QStringLiteral("Label1"), right(6600, 2520, 1815, 495), QStringLiteral("oefeningen juist"),
                   fonts::sansSerif(12), Qt::black, white)
          << Lbltotaal_ << tip(3, right(6360, 1680, 2175, 1455))
          << label(c, QStringLiteral("Label2"), right(6480, 720, 3375, 615),
                   addition ? QStringLiteral("Terwijl de optellingen naar beneden vallen moet je ze oplossen.")
                            : QStringLiteral("Terwijl de aftrekkingen naar beneden vallen, moet je ze oplossen."),
                   fonts::sansSerif(9.75), Qt::black, white)
          << tip(2, right(6360, 480, 3615, 1095))
          << label(c, QStringLiteral("Label8"), right(8040, 4080, 1575, 495), QStringLiteral("seconden"), big,
                   Qt::black, white)
          << Lblchrono_
          << label(c, QStringLiteral("Label6"), right(6600, 4080, 615, 495), QStringLiteral("nog"), big, Qt::black,
                   white)
          << tip(0, right(6360, 3960, 3615, 735)) << lblTip1_ << shpTip1_ << Lblmemo_;

    // Red above green above yellow above blue.
    const std::pair<const char *, const char *> pencils[] = {{"Imgpotloodrood", "pencil_red"},
                                                             {"Imgpotloodgroen", "pencil_green"},
                                                             {"Imgpotloodgeel", "pencil_yellow"},
                                                             {"Imgpotloodblauw", "pencil_blue"}};
    for (const auto &[name, picture] : pencils) {
        auto *pencil = new ImageBox(c, QLatin1String(name), right(6600, 3240, 3300, 615), QLatin1String(picture));
        pencil->hide();
        pencils_ << pencil;
        order << pencil;
    }
    order << new ImageBox(c, QStringLiteral("Image1"), right(8760, 1800, 1200, 1275), QStringLiteral("owl"));
    stackFrontToBack(order);

    // No default button: Enter in the answer box does nothing.
    Picture1_->setFocusPolicy(Qt::NoFocus);
    Picpaddestoel_->setFocusPolicy(Qt::NoFocus);
    QList<QWidget *> focus{cmdStart_, Picture1_, txtAntwoord_, Picpaddestoel_, Cmdstop_};
    if (help_)
        focus << cmdweethet_ << cmdhelp_ << txtmemohulp_;
    focus << cmdoeifout_;
    setFocusOrder(focus);
}

void DrillWindow::buildHelp(QWidget *falling)
{
    const bool subtraction = kind_.operation == Operation::Subtraction;
    frame100veld_ = new HundredField(falling, settings_.largeHundredField ? twRect(0, 0, 5895, 4455) : twRect(0, 0, 5775, 4335),
                                     subtraction);
    frame100veld_->setCellMoveHandler([this](int i) { Label3_MouseMove(i); });
}

// ---- Activation -------------------------------------------------------------

void DrillWindow::Form_Load()
{
    activate();
}

void DrillWindow::Form_Activate()
{
    activate();
}

void DrillWindow::activate()
{
    CentreOnScreen();
    if (settings_.stopHiddenOnActivation)
        Cmdstop_->hide();
    else
        cmdStart_->show();
    if (help_) {
        frame100veld_->hide();
        if (kind_.operation == Operation::Addition)
            lblhint_->hide();
    }
    gemaakt = vb16::fromText(Forms::frmSplash().lblgemaakt()->text());
    if (settings_.emptyAnswerOnActivation)
        txtAntwoord_->setText(QString());
}

// ---- The minute ---------------------------------------------------------------

void DrillWindow::cmdStart_Click()
{
    cmdoeifout_->show();
    txtAntwoord_->setEnabled(true);
    txtAntwoord_->setFocus();
    lblvalprobleem_->show();
    tmrval_->setEnabled(true);
    Cmdstop_->hide();
    if (help_)
        cmdhelp_->show();
    cmdStart_->hide();
    Picpaddestoel_->hide();
    Picture1_->show();
    NieuwProbleem();
    Tmrchrono_->setInterval(1000);
    Tmrchrono_->setEnabled(true);
    resterend = 60;
    juist = 0;
    Lbltotaal_->setText(QStringLiteral("0"));
    Lblmemo_->setText(QString());
    for (ImageBox *p : pencils_)
        p->hide();
    Lblmemo_->hide();
}

void DrillWindow::Tmrchrono_Timer()
{
    if (resterend != 0) {
        --resterend;
        Lblchrono_->setText(vb16::text(resterend));
    } else {
        EndOfMinute();
    }
}

void DrillWindow::tmrval_Timer()
{
    problemTop_ += settings_.fallStep;
    placeProblem();
    if (problemTop_ + kProblemHeight > Picture1_->scaleHeight())
        NieuwProbleem();
}

void DrillWindow::txtAntwoord_Change()
{
    if (!txtAntwoord_->text().isEmpty() && !numbers::isNumeric(txtAntwoord_->text())) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Let eens op !!"),
                        QStringLiteral("Je mag alleen cijfers invoegen"), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("msgAlleenCijfers"));
        box.exec();
        txtAntwoord_->setText(QString());
    }
    const QString text = txtAntwoord_->text();
    if (text.isEmpty())
        return;
    if (numbers::value(text) != uitkomst)
        return;
    NieuwProbleem();
    gemaakt = vb16::increment(gemaakt);
    juist = vb16::increment(juist);
    Lbltotaal_->setText(vb16::text(juist));
}

void DrillWindow::cmdoeifout_Click()
{
    txtAntwoord_->setText(QString());
    txtAntwoord_->setFocus();
}

void DrillWindow::Cmdstop_Click()
{
    Lbltotaal_->setText(QStringLiteral("0"));
    Forms::frmSplash().lblgemaakt()->setText(vb16::text(gemaakt));
    MenuWindow &menu = Forms::menu(kind_.menuButton.menu);
    menu.Show();
    Hide();
    menu.setEnabled(true);
}

void DrillWindow::NieuwProbleem()
{
    RandomSource &random = randomSource();
    random.reseedFromClock();
    tmrval_->setEnabled(true);
    lblvalprobleem_->show();
    const Problem p = drawProblem(kind_.rule, kind_.limit, random);
    getal1 = p.getal1;
    getal2 = p.getal2;
    uitkomst = answerOf(kind_.operation, p);
    lblvalprobleem_->setText(problemText(kind_, p));
    const float r = random.next();
    problemLeft_ = static_cast<float>((Picture1_->scaleWidth() - twips::fromPx(lblvalprobleem_->width())) * r);
    problemTop_ = 0;
    placeProblem();
    txtAntwoord_->setText(QString());
}

void DrillWindow::placeProblem()
{
    lblvalprobleem_->move(twips::toPx(problemLeft_), twips::toPx(problemTop_));
}

void DrillWindow::EndOfMinute()
{
    cmdoeifout_->hide();
    if (help_) {
        cmdhelp_->hide();
        cmdweethet_->hide();
    }
    Picpaddestoel_->show();
    lblvalprobleem_->hide();
    cmdStart_->show();
    Tmrchrono_->setEnabled(false);
    tmrval_->setEnabled(false);
    Cmdstop_->show();
    txtAntwoord_->setEnabled(false);

    const double score = numbers::value(Lbltotaal_->text(), QLocale::c());
    const JudgementBand row = judgementRow(
        judgementBand(score, settings_.loweredThresholds ? kLoweredThresholds : kStandardThresholds),
        settings_.lowerCaseSuper ? QStringLiteral("dat is SUPER") : QStringLiteral("Dat is SUPER"));
    Lblmemo_->setText(row.text);
    setColours(Lblmemo_, row.textColour, row.background);
    Lblmemo_->show();
    for (ImageBox *p : pencils_)
        p->setVisible(p->objectName() == QLatin1String(row.pencil));
}

// ---- Clock and tips -------------------------------------------------------------

void DrillWindow::Timer1_Timer()
{
    const QDateTime now = QDateTime::currentDateTime();
    Lblnu_->setText(clocktext::time(now.time()));
    Lblmoment_->setText(clocktext::date(now.date()));
}

void DrillWindow::cmdStart_MouseMove()
{
    shpTip1_->show();
    lblTip1_->show();
}

void DrillWindow::cmdoeifout_MouseMove()
{
    lblTip1_->setText(QStringLiteral("Met een klik wis je een fout antwoord "));
}

// ---- The hundred-field help ---------------------------------------------------

void DrillWindow::cmdhelp_Click()
{
    cmdoeifout_->hide();
    Tmrchrono_->setEnabled(false);
    tmrval_->setEnabled(false);
    cmdweethet_->show();
    cmdhelp_->hide();
    txtAntwoord_->hide();
    frame100veld_->show();
    txtmemohulp_->show();
    txtmemohulp_->setText(lblvalprobleem_->text());
    frame100veld_->setCellColour(getal1, HundredField::red());
    lblhint_->show();
}

void DrillWindow::cmdweethet_Click()
{
    cmdoeifout_->show();
    tmrval_->setEnabled(true);
    Tmrchrono_->setEnabled(true);
    cmdhelp_->show();
    cmdweethet_->hide();
    txtAntwoord_->show();
    txtAntwoord_->setFocus();
    frame100veld_->hide();
    txtmemohulp_->hide();
    for (int i = 0; i <= 100; ++i)
        frame100veld_->setCellColour(i, HundredField::yellow());
    lblhint_->hide();
}

void DrillWindow::Label3_MouseMove(int index)
{
    const double marked = numbers::value(frame100veld_->cell(getal1)->text(), QLocale::c());
    const double hovered = numbers::value(frame100veld_->cell(index)->text(), QLocale::c());
    lblhint_->setText(numbers::shortest(hovered - marked));
}
