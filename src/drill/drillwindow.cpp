#include "drill/drillwindow.h"

#include "help/hundredfield.h"
#include "navigation/navigation.h"
#include "platform/accessibility.h"
#include "platform/clocktext.h"
#include "platform/counts.h"
#include "platform/fonts.h"
#include "catalogue/maker.h"
#include "platform/messagebox.h"
#include "platform/ticker.h"
#include "platform/twips.h"
#include "platform/widgets.h"

#include <QDateTime>
#include <QLineEdit>
#include <QToolButton>

namespace {

using State = DrillMinute::State;

constexpr int kProblemHeight = 495; // twips
const QSize kIcon(32, 32);
const QColor kWhite(255, 255, 255);
const QColor kNavy(0, 0, 128);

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

// Which controls are seen in each state of the minute. Stop follows the minute's
// own rule (offered after a minute, and in one window also before the first), the
// pencil follows the judgement.
enum class Part { Start, Cover, Problem, Clear, Help, IKnow, Field, ProblemCopy, Hint, Judgement, Answer };

struct Seen
{
    Part part;
    bool before, running, help, judged;

    bool in(State s) const
    {
        switch (s) {
        case State::BeforeFirstMinute: return before;
        case State::Running: return running;
        case State::HelpShown: return help;
        case State::Judged: return judged;
        }
        return false;
    }
};

//                                  before  running  help   judged
constexpr Seen kSeen[] = {
    {Part::Start,       /* cmdStart */       true,   false,   false, true},
    {Part::Cover,       /* Picpaddestoel */  true,   false,   false, true},
    {Part::Problem,     /* lblvalprobleem */ false,  true,    true,  false},
    {Part::Clear,       /* cmdoeifout */     false,  true,    false, false},
    {Part::Help,        /* cmdhelp */        false,  true,    false, false},
    {Part::IKnow,       /* cmdweethet */     false,  false,   true,  false},
    {Part::Field,       /* frame100veld */   false,  false,   true,  false},
    {Part::ProblemCopy, /* txtmemohulp */    false,  false,   true,  false},
    {Part::Hint,        /* lblhint */        false,  false,   true,  false},
    {Part::Judgement,   /* Lblmemo */        false,  false,   false, true},
    {Part::Answer,      /* txtAntwoord */    true,   true,    false, true},
};

// The answer box takes input except after a minute; the countdown is on (silent
// until the first Start gives it an interval) except while paused or after a
// minute; the fall runs only while the minute runs.
bool answerEnabledIn(State s) { return s != State::Judged; }
bool countdownOnIn(State s) { return s == State::BeforeFirstMinute || s == State::Running; }
bool fallOnIn(State s) { return s == State::Running; }

// The key in the answer box that says the time left, as its description tells.
const QString kTimeKeyHint = QStringLiteral("Druk op F2 voor de tijd.");

// What a screen reader says: the words, not the signs ("12 + 12 = ." is "12 plus 12",
// "-3" is "min 3").
QString spoken(const DrillMinute &m)
{
    const bool plus = m.kind().problem.operation == Operation::Addition;
    return QStringLiteral("%1 %2 %3")
        .arg(m.firstNumber())
        .arg(plus ? QLatin1String("plus") : QLatin1String("min"))
        .arg(m.secondNumber());
}
QString spokenNumber(const QString &n)
{
    return n.startsWith(u'-') ? QStringLiteral("min ") + n.mid(1) : n;
}

// The seconds the window shows before its first minute starts.
const QString kSecondsBeforeTheFirstMinute = QStringLiteral("60");

} // namespace

DrillWindow::DrillWindow(DrillModel &model, Navigation &navigation)
    : Form(Kind::Floating, QString::fromLatin1(model.minute.kind().formName)),
      model_(model),
      kind_(model.minute.kind()),
      navigation_(navigation),
      minute_(model.minute),
      help_(kind_.hasHundredField)
{
    setWindowTitle(QStringLiteral(" ")); // no caption text
    // A screen reader tells the drill windows apart by the button that opens them.
    setAccessibleName(QString::fromUtf8(kind_.menuButton.caption).trimmed());
    setClientSize(clientWidthTw, kind_.layout.clientHeight);
    setBackground(schemeOf(kind_.problem.operation).light);

    countdown_ = new Ticker(QStringLiteral("Tmrchrono"), 0, true, this);
    fallTimer_ = new Ticker(QStringLiteral("tmrval"), fallMs, false, this);
    // The clock ticks while the window is shown; a hidden window's clock sleeps and
    // is brought up to date the moment the window shows again.
    clockTimer_ = new Ticker(QStringLiteral("Timer1"), clockMs, false, this);
    connect(countdown_, &Ticker::timeout, this, &DrillWindow::onCountdownTick);
    connect(fallTimer_, &Ticker::timeout, this, &DrillWindow::onFallTick);
    connect(clockTimer_, &Ticker::timeout, this, &DrillWindow::onClockTick);

    QList<QWidget *> frontToBack = buildButtons();
    frontToBack << buildHelpControls();
    frontToBack << stopButton_ << buildClock();
    frontToBack << buildAnswerAndFallingArea();
    if (hintLabel_)
        frontToBack << hintLabel_;
    frontToBack << buildRightColumn();
    stackFrontToBack(frontToBack);
    buildFocusOrder();

    // In twips as at full size, whatever the layout scale.
    minute_.setFallingArea({.width = fallingArea_->scaleWidth(),
                            .height = fallingArea_->scaleHeight(),
                            .problemWidth = twips::perPixel * int(std::lround(kind_.layout.problemWidth / double(twips::perPixel))),
                            .problemHeight = kProblemHeight});
    connect(&minute_, &DrillMinute::stateChanged, this, &DrillWindow::showState);
    // A judged minute is reported once its pencil is shown (connected after
    // showState, so it runs after it).
    connect(&minute_, &DrillMinute::stateChanged, this, [this](State s) {
        if (s != State::Judged)
            return;
        // Said as the other news of the minute is, after the focus has landed on
        // Start: a screen reader may present a new description with the focus, or
        // not, depending on which of the two events it hears first.
        accessibility::say(this, minute_.judgement().text.trimmed());
        navigation_.minuteJudged({&kind_, minute_.correct(), minute_.judgement().band, minute_.judgement().text,
                                  minute_.exercisesMade()});
    });
    connect(&minute_, &DrillMinute::problemChanged, this, &DrillWindow::showProblem);
    connect(&minute_, &DrillMinute::problemMoved, this, &DrillWindow::placeProblem);
    connect(&minute_, &DrillMinute::scoreChanged, this, &DrillWindow::showScore);
    connect(&minute_, &DrillMinute::secondsChanged, this, [this] { showSeconds(counts::text(minute_.secondsLeft())); });

    // What the window showed before it was last closed, if it was.
    showScore();
    showSeconds(minute_.state() == State::BeforeFirstMinute ? kSecondsBeforeTheFirstMinute
                                                           : counts::text(minute_.secondsLeft()));
    if (!minute_.problemText().isEmpty())
        writeProblem();
    {
        const QSignalBlocker quiet(answerBox_); // what was typed is not answered again
        answerBox_->setText(model_.typedAnswer);
    }
    if (model_.tipShown)
        onMouseOverStart();
    if (model_.clearTipShown)
        onMouseOverClear();
    connect(&minute_, &DrillMinute::stopOfferedChanged, this, &DrillWindow::showStop);

    // A child who cannot see hears each new problem; in the answer box F2 says the
    // time left, the score and the problem again, as its description tells.
    accessibility::describe(answerBox_, kTimeKeyHint);
    accessibility::sayOnKey(answerBox_, Qt::Key_F2, [this] {
        if (minute_.state() != State::Running)
            return QString();
        return QStringLiteral("nog %1 seconden, %2 juist. %3")
            .arg(counts::text(minute_.secondsLeft()), counts::text(minute_.correct()), spoken(minute_));
    });
}

TwipRect DrillWindow::rightColumn(const TwipRect &reference) const
{
    switch (kind_.layout.rightColumn) {
    case LayoutRule::RightColumn::Reference: break;
    case LayoutRule::RightColumn::Lower: return reference.translated(0, 120);
    case LayoutRule::RightColumn::ToTheRight: return reference.translated(120, 0);
    case LayoutRule::RightColumn::ToTheLeft: return reference.translated(-360, 0);
    }
    return reference;
}

// ---- Building the window --------------------------------------------------------

QList<QWidget *> DrillWindow::buildButtons()
{
    QWidget *c = client();
    clearButton_ = pictureButton(c, QStringLiteral("cmdoeifout"), {3720, 4920, 975, 855}, QColor(128, 128, 255),
                                QStringLiteral("btn_clear"), kIcon, QStringLiteral("Oei een fout !"));
    clearButton_->hide();
    connect(clearButton_, &QToolButton::clicked, this, &DrillWindow::onClearClicked);
    if (kind_.layout.clearTipChangesText)
        onMouseMove(clearButton_, [this] { onMouseOverClear(); });

    // Stop shares its place with "Oei een fout !"; it lies further back.
    stopButton_ = pictureButton(c, QStringLiteral("Cmdstop"), {3720, 4920, 975, 855}, QColor(128, 0, 0),
                             QStringLiteral("stop"), kIcon, QStringLiteral("stop"));
    connect(stopButton_, &QToolButton::clicked, this, &DrillWindow::onStopClicked);

    startButton_ = pictureButton(c, QStringLiteral("cmdStart"), {4800, 4920, 975, 855}, QColor(192, 0, 192),
                              QStringLiteral("btn_start"), kIcon, QStringLiteral("start"));
    connect(startButton_, &QToolButton::clicked, this, &DrillWindow::onStartClicked);
    onMouseMove(startButton_, [this] { onMouseOverStart(); });
    return {clearButton_};
}

QList<QWidget *> DrillWindow::buildHelpControls()
{
    if (!help_)
        return {};
    QWidget *c = client();
    const bool addition = kind_.problem.operation == Operation::Addition;
    problemCopy_ = lineEdit(c, QStringLiteral("txtmemohulp"), {120, 0, kind_.layout.memoWidth, 495},
                            fonts::sansSerif(18, true), QColor(128, 0, 0),
                            addition ? QColor(0, 255, 0) : QColor(255, 128, 0));
    problemCopy_->hide();
    problemCopy_->setReadOnly(true); // the problem stays readable above the field
    problemCopy_->setAccessibleName(QStringLiteral("de som"));
    helpButton_ = pictureButton(c, QStringLiteral("cmdhelp"), {5880, 4920, 975, 855}, QColor(255, 255, 0),
                             QStringLiteral("light_red"), kIcon, QStringLiteral("help me !"));
    helpButton_->hide();
    iKnowButton_ = pictureButton(c, QStringLiteral("cmdweethet"), {5880, 4920, 975, 855},
                                kind_.layout.paleKnowButton ? QColor(128, 255, 128) : QColor(0, 255, 0),
                                QStringLiteral("light_green"), kIcon, QStringLiteral("ik weet het !"));
    iKnowButton_->hide();
    connect(helpButton_, &QToolButton::clicked, this, &DrillWindow::onHelpClicked);
    connect(iKnowButton_, &QToolButton::clicked, this, &DrillWindow::onIKnowClicked);
    // The hint above the field: shown from creation in the addition drills (their
    // activation hides it), hidden in the subtraction drills.
    hintLabel_ = label(c, QStringLiteral("lblhint"), {4560, 0, 1335, 495}, QString(), fonts::sansSerif(13.5, true),
                     kWhite, QColor(255, 0, 0), Qt::AlignCenter);
    hintLabel_->setVisible(addition);
    hintLabel_->setAccessibleName(QStringLiteral("verschil"));
    return {problemCopy_, helpButton_, iKnowButton_};
}

QWidget *DrillWindow::buildClock()
{
    const bool left = kind_.layout.rightColumn == LayoutRule::RightColumn::ToTheLeft;
    auto *frame1 = new EtchedFrame(client(), QStringLiteral("Frame1"), {left ? 6480 : 6960, 4800, 3060, 960},
                                   schemeOf(kind_.problem.operation).light);
    const QFont small = fonts::sansSerif(8.25);
    label(frame1, QStringLiteral("LblVandaag"), {135, 270, 1275, 195}, QStringLiteral("Vandaag :"), small, Qt::black,
          std::nullopt);
    label(frame1, QStringLiteral("Lbltijd"), {135, 585, 1320, 195}, QStringLiteral("Tijdstip :"), small, Qt::black,
          std::nullopt);
    dateLabel_ = label(frame1, QStringLiteral("Lblmoment"),
                       left ? TwipRect{1560, 240, 1230, 195} : TwipRect{960, 240, 1830, 195}, QStringLiteral("#"),
                       small, Qt::black, std::nullopt);
    timeLabel_ = label(frame1, QStringLiteral("Lblnu"), {1560, 600, 1230, 195}, QStringLiteral("#"), small, Qt::black,
                   std::nullopt);
    dateLabel_->setWordWrap(false);
    timeLabel_->setWordWrap(false);
    return frame1;
}

QList<QWidget *> DrillWindow::buildAnswerAndFallingArea()
{
    QWidget *c = client();
    const Scheme scheme = schemeOf(kind_.problem.operation);
    const bool addition = kind_.problem.operation == Operation::Addition;
    const LayoutRule::AnswerBox box = kind_.layout.answerBox;
    answerBox_ = lineEdit(c, QStringLiteral("txtAntwoord"),
                            {2040, box == LayoutRule::AnswerBox::Lower ? 4980 : 4920, 1575,
                             box == LayoutRule::AnswerBox::Taller ? 855 : 795},
                            fonts::sansSerif(24, true), kWhite, scheme.dark);
    answerBox_->setAccessibleName(QStringLiteral("antwoord"));
    connect(answerBox_, &QLineEdit::textChanged, this, &DrillWindow::onAnswerChanged);

    // The falling area, with the help field and the cover picture over the problem.
    fallingArea_ = new PictureArea(c, QStringLiteral("Picture1"), {120, 480, 5775, 4335}, scheme.dark, true);
    QWidget *falling = fallingArea_->inner();
    // The hundred-field is built the first time the help is asked for (see
    // hundredField()); it will lie above the cover picture and the problem.
    QList<QWidget *> inside;
    coverPicture_ = new PictureArea(falling, QStringLiteral("Picpaddestoel"), {0, 0, 5775, 4335}, Qt::white, false,
                                     addition ? QStringLiteral("cover_plus") : QStringLiteral("cover_min"),
                                     addition ? QSize(380, 290) : QSize(380, 277));
    problemLabel_ = label(falling, QStringLiteral("lblvalprobleem"),
                            {480, 240, kind_.layout.problemWidth, kProblemHeight}, QStringLiteral(" "),
                            fonts::make(QStringLiteral("Comic Sans MS"), 18), kWhite, std::nullopt,
                            Qt::AlignLeft | Qt::AlignTop);
    problemLabel_->setWordWrap(false);
    problemLabel_->hide();
    inside << coverPicture_ << problemLabel_;
    stackFrontToBack(inside);

    auto *image8 = new ImageBox(c, QStringLiteral("Image8"), {9480, 5760, 480, 420}, QStringLiteral("dog_running"));
    image8->setToolTip(makerAddress());
    return {answerBox_, fallingArea_, startButton_, image8};
}

QList<QWidget *> DrillWindow::buildRightColumn()
{
    QWidget *c = client();
    const QFont big = fonts::sansSerif(13.5, true);
    const bool addition = kind_.problem.operation == Operation::Addition;
    auto box = [&](int index, const TwipRect &r) {
        return new ShapeBox(c, QStringLiteral("shpTip(%1)").arg(index), r, kNavy, 3, kWhite, true);
    };
    scoreLabel_ = label(c, QStringLiteral("Lbltotaal"), rightColumn({6600, 1920, 735, 495}), QStringLiteral("0"), big,
                       Qt::black, kWhite, Qt::AlignHCenter | Qt::AlignTop);
    secondsLabel_ = label(c, QStringLiteral("Lblchrono"), rightColumn({7440, 4080, 480, 555}), kSecondsBeforeTheFirstMinute, big,
                       Qt::black, kWhite);
    QList<QWidget *> column;
    column << label(c, QStringLiteral("Label1"), rightColumn({6600, 2520, 1815, 495}),
                    QStringLiteral("oefeningen juist"), fonts::sansSerif(12), Qt::black, kWhite)
           << scoreLabel_ << box(3, rightColumn({6360, 1680, 2175, 1455}))
           << label(c, QStringLiteral("Label2"), rightColumn({6480, 720, 3375, 615}),
                    addition ? QStringLiteral("Terwijl de optellingen naar beneden vallen moet je ze oplossen.")
                             : QStringLiteral("Terwijl de aftrekkingen naar beneden vallen, moet je ze oplossen."),
                    fonts::sansSerif(9.75), Qt::black, kWhite)
           << box(2, rightColumn({6360, 480, 3615, 1095}))
           << label(c, QStringLiteral("Label8"), rightColumn({8040, 4080, 1575, 495}), QStringLiteral("seconden"), big,
                    Qt::black, kWhite)
           << secondsLabel_
           << label(c, QStringLiteral("Label6"), rightColumn({6600, 4080, 615, 495}), QStringLiteral("nog"), big,
                    Qt::black, kWhite)
           << box(0, rightColumn({6360, 3960, 3615, 735}));
    column << buildTip() << buildJudgement();
    column << new ImageBox(c, QStringLiteral("Image1"), rightColumn({8760, 1800, 1200, 1275}), QStringLiteral("owl"));
    return column;
}

QList<QWidget *> DrillWindow::buildTip()
{
    QWidget *c = client();
    tipLabel_ = label(c, QStringLiteral("lblTip(1)"), {360, 5040, 1245, 615},
                     QStringLiteral("Vul hier zo snel mogelijk de oplossing in"), fonts::sansSerif(8.25),
                     palette().color(QPalette::WindowText), std::nullopt);
    tipLabel_->hide();
    tipShape_ = new ShapeBox(c, QStringLiteral("shpTip(1)"), {120, 4920, 1815, 855}, kNavy, 3, kWhite, true);
    tipShape_->hide();
    return {tipLabel_, tipShape_};
}

QList<QWidget *> DrillWindow::buildJudgement()
{
    QWidget *c = client();
    judgementLabel_ = label(c, QStringLiteral("Lblmemo"), rightColumn({7320, 3420, 2415, 255}), QString(),
                     fonts::sansSerif(9.75, true), Qt::black, std::nullopt, Qt::AlignCenter);
    judgementLabel_->setWordWrap(false);
    judgementLabel_->hide();
    QList<QWidget *> judgement{judgementLabel_};
    // Red above green above yellow above blue.
    const std::pair<const char *, const char *> pencils[] = {{"Imgpotloodrood", "pencil_red"},
                                                             {"Imgpotloodgroen", "pencil_green"},
                                                             {"Imgpotloodgeel", "pencil_yellow"},
                                                             {"Imgpotloodblauw", "pencil_blue"}};
    for (const auto &[name, picture] : pencils) {
        auto *pencil = new ImageBox(c, QLatin1String(name), rightColumn({6600, 3240, 3300, 615}),
                                    QLatin1String(picture));
        pencil->hide();
        pencils_ << pencil;
        judgement << pencil;
    }
    return judgement;
}

HundredField *DrillWindow::hundredField()
{
    if (hundredField_ || !help_)
        return hundredField_;
    const bool subtraction = kind_.problem.operation == Operation::Subtraction;
    hundredField_ = new HundredField(fallingArea_->inner(),
                                     kind_.layout.largeHundredField ? TwipRect{0, 0, 5895, 4455}
                                                                    : TwipRect{0, 0, 5775, 4335},
                                     subtraction);
    hundredField_->setCellMoveHandler([this](int i) { onCellHovered(i); });
    hundredField_->hide();
    hundredField_->raise(); // above the cover picture and the problem
    // In the keyboard order after the problem copy.
    QWidget::setTabOrder(problemCopy_, hundredField_);
    QWidget::setTabOrder(hundredField_, clearButton_);
    return hundredField_;
}

void DrillWindow::buildFocusOrder()
{
    // No default button: Enter in the answer box does nothing.
    fallingArea_->setFocusPolicy(Qt::NoFocus);
    coverPicture_->setFocusPolicy(Qt::NoFocus);
    QList<QWidget *> focus{startButton_, fallingArea_, answerBox_, coverPicture_, stopButton_};
    if (help_)
        focus << iKnowButton_ << helpButton_ << problemCopy_;
    focus << clearButton_;
    setFocusOrder(focus);
}

// ---- Showing the minute ------------------------------------------------------------

void DrillWindow::showState()
{
    const State s = minute_.state();
    auto widgetOf = [this](Part part) -> QWidget * {
        switch (part) {
        case Part::Start: return startButton_;
        case Part::Cover: return coverPicture_;
        case Part::Problem: return problemLabel_;
        case Part::Clear: return clearButton_;
        case Part::Help: return helpButton_;
        case Part::IKnow: return iKnowButton_;
        case Part::Field: return hundredField_;
        case Part::ProblemCopy: return problemCopy_;
        case Part::Hint: return hintLabel_;
        case Part::Judgement: return judgementLabel_;
        case Part::Answer: return answerBox_;
        }
        return nullptr;
    };
    for (const Seen &row : kSeen)
        if (QWidget *w = widgetOf(row.part))
            w->setVisible(row.in(s));
    answerBox_->setEnabled(answerEnabledIn(s));

    const QString pencil = s == State::Judged ? QLatin1String(minute_.judgement().pencil) : QString();
    for (ImageBox *p : pencils_)
        p->setVisible(p->objectName() == pencil);
    if (s == State::Judged) {
        const JudgementBand &row = minute_.judgement();
        judgementLabel_->setText(row.text);
        setColours(judgementLabel_, row.textColour, row.background);
        // The judgement goes with Start, where the focus goes now, so that it is
        // heard again there; the minute's end says it at once (below).
        accessibility::describe(startButton_, row.text.trimmed());
    } else {
        judgementLabel_->setText(QString());
    }

    if (s == State::Running)
        countdown_->setInterval(countdownMs);
    countdown_->setEnabled(countdownOnIn(s));
    fallTimer_->setEnabled(fallOnIn(s));

    // The keyboard goes where the child goes on: Start before and after a minute
    // (the space bar plays again), the answer box while it runs, the field while
    // the help is open.
    if (QWidget *next = preferredFocus())
        next->setFocus(Qt::OtherFocusReason);
}

QWidget *DrillWindow::preferredFocus() const
{
    switch (minute_.state()) {
    case State::Running: return answerBox_;
    case State::HelpShown: return hundredField_;
    case State::BeforeFirstMinute:
    case State::Judged: break;
    }
    return startButton_;
}

void DrillWindow::showProblem()
{
    writeProblem();
    accessibility::say(this, spoken(minute_)); // a new problem is read out
    answerBox_->setText(QString()); // any half-typed answer is gone
}

void DrillWindow::writeProblem()
{
    problemLabel_->setText(minute_.problemText());
    accessibility::rename(problemLabel_, minute_.problemText());
    placeProblem();
}

void DrillWindow::placeProblem()
{
    problemLabel_->move(twips::toPx(minute_.problemLeft()), twips::toPx(minute_.problemTop()));
}

// The score and the seconds are bare numbers on the screen; a screen reader says
// what they count, and says it again at every change.
void DrillWindow::showScore()
{
    const QString score = counts::text(minute_.shownScore());
    scoreLabel_->setText(score);
    accessibility::rename(scoreLabel_, QStringLiteral("oefeningen juist: %1").arg(score));
    if (minute_.state() == State::Running && minute_.shownScore() > 0) // a right answer
        accessibility::say(this, QStringLiteral("goed, %1 juist. %2").arg(score, spoken(minute_)));
}

void DrillWindow::showSeconds(const QString &seconds)
{
    secondsLabel_->setText(seconds);
    accessibility::rename(secondsLabel_, QStringLiteral("nog %1 seconden").arg(seconds));
    if (minute_.state() == State::Running && minute_.secondsLeft() == 10) // once, near the end
        accessibility::say(this, QStringLiteral("nog 10 seconden. %1").arg(spoken(minute_)));
}

void DrillWindow::showStop()
{
    stopButton_->setVisible(minute_.stopOffered());
}

void DrillWindow::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    // A window that showed the time before shows the time of now at once; a new
    // one shows "#" until its first tick.
    if (model_.clockShown)
        onClockTick();
    clockTimer_->setEnabled(true);
}

void DrillWindow::hideEvent(QHideEvent *event)
{
    Form::hideEvent(event);
    clockTimer_->setEnabled(false);
}

// ---- Activation -------------------------------------------------------------------

void DrillWindow::onLoad()
{
    activate();
}

void DrillWindow::onActivate()
{
    activate();
}

void DrillWindow::activate()
{
    CentreOnScreen();
    minute_.activate(navigation_.exercisesMade());
    showStop();
    showState();
    if (kind_.minute.emptyAnswerOnActivation)
        answerBox_->setText(QString());
}

// ---- The minute --------------------------------------------------------------------

void DrillWindow::onStartClicked()
{
    minute_.start();
}

void DrillWindow::onCountdownTick()
{
    minute_.countdownTick();
}

void DrillWindow::onFallTick()
{
    minute_.fallTick();
}

void DrillWindow::onAnswerChanged()
{
    model_.typedAnswer = answerBox_->text();
    // While the message box shows, the drill answers nothing: text that reaches the
    // answer box all the same (dropped from another program, written by a screen
    // reader) is not kept.
    if (messagebox::shown()) {
        if (!answerBox_->text().isEmpty())
            answerBox_->setText(QString());
        return;
    }
    if (minute_.answer(answerBox_->text()) != DrillMinute::Answer::NotNumeric)
        return;
    messagebox::inform(this, QStringLiteral("msgAlleenCijfers"), QStringLiteral("Let eens op !!"),
                       QStringLiteral("Je mag alleen cijfers invoegen"));
    answerBox_->setText(QString());
    // The keyboard comes back to the drill.
    if (isVisible())
        focusFirst();
}

void DrillWindow::onClearClicked()
{
    answerBox_->setText(QString());
    answerBox_->setFocus();
}

void DrillWindow::onStopClicked()
{
    if (!minute_.stopOffered())
        return;
    navigation_.setExercisesMade(minute_.stop());
    navigation_.closeDrill(kind_);
}

// ---- Clock and tips -----------------------------------------------------------------

void DrillWindow::onClockTick()
{
    showClock(QDateTime::currentDateTime());
}

void DrillWindow::showClock(const QDateTime &now)
{
    model_.clockShown = true;
    const QString time = clocktext::time(now.time());
    timeLabel_->setText(time);
    timeLabel_->setFont(fonts::covering(timeLabel_->font(), time));
    // The date changes once a day: fitted to its label only then, and at a new scale.
    const QString date = clocktext::date(now.date());
    if (date != shownDate_) {
        shownDate_ = date;
        dateLabel_->setText(date);
        fitDate();
    }
}

void DrillWindow::fitDate()
{
    // The longest dates ("30  september  2026") do not fit the short label: it
    // grows to the edge of the clock frame, and draws smaller where that is not
    // enough.
    constexpr int frameEdge = 3; // pixels
    const QWidget *frame = dateLabel_->parentWidget();
    fitText(dateLabel_, QRect(dateLabel_->x(), dateLabel_->y(), frame->width() - frameEdge - dateLabel_->x(),
                              dateLabel_->height()));
}

void DrillWindow::onMouseOverStart()
{
    model_.tipShown = true;
    tipShape_->show();
    tipLabel_->show();
}

void DrillWindow::onMouseOverClear()
{
    model_.clearTipShown = true;
    tipLabel_->setText(QStringLiteral("Met een klik wis je een fout antwoord "));
}

// ---- The hundred-field help ---------------------------------------------------------

void DrillWindow::onHelpClicked()
{
    if (minute_.state() != State::Running || !hundredField())
        return;
    hundredField_->setKeyboardCell(minute_.firstNumber()); // the arrow keys start from the marked cell
    minute_.openHelp();
    problemCopy_->setText(minute_.problemText());
    hundredField_->mark(minute_.firstNumber());
}

void DrillWindow::onIKnowClicked()
{
    if (minute_.state() != State::HelpShown)
        return;
    minute_.closeHelp();
    hundredField_->unmarkAll();
}

void DrillWindow::onCellHovered(int index)
{
    if (!hundredField_ || index < 0 || index >= HundredField::cellCount)
        return;
    // Cell i holds the number i; the difference is from the problem's first number.
    const QString difference = QString::number(index - minute_.firstNumber());
    hintLabel_->setText(difference);
    accessibility::rename(hintLabel_, QStringLiteral("verschil %1").arg(difference));
    // A screen reader says the cell the arrow keys reach, with its difference.
    accessibility::say(this, QStringLiteral("%1, verschil %2").arg(QString::number(index), spokenNumber(difference)));
}
