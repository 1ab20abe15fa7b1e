/*
 * Builds one exercise menu from a MenuTable: a heading, an etched frame with the buttons of each
 * catalogue kind on this menu, paws inside the frame, and the bottom row of pictures and
 * description box with the boxes behind them. The pieces are stacked front to back and given a tab
 * order. Every mouse-move handler ends in setInfo, which writes the text into the shared MenuModel
 * and into the description box. Because the model outlives the window, a rebuilt menu gets back
 * its text, its frame colour and the focus on the last exercise opened. Clicks leave the window
 * only through Navigation.
 */
#include "menus/menuwindow.h"

#include "navigation/navigation.h"
#include "platform/fonts.h"
#include "catalogue/maker.h"
#include "platform/twips.h"
#include "platform/widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kNavy(0, 0, 128);
constexpr int kPawSize = 405; // twips

} // namespace

// Keeps references to the table, the model and the navigation, so all three must outlive the
// window.
MenuWindow::MenuWindow(const MenuTable &t, MenuModel &model, Navigation &navigation)
    : Form(Kind::Floating, QString::fromLatin1(t.name)), table_(t), model_(model), navigation_(navigation)
{
    setWindowTitle(t.caption);
    setWindowIcon(pictureIcon(QStringLiteral("wizard")));
    setClientSize(t.clientSize.width(), t.clientSize.height());
    setBackground(t.background);
    // A move over the bare window clears the description.
    onMouseMove(client(), [this] { onMouseOverWindow(); });

    // Only kinds whose menu button belongs to this table's menu get a button here.
    for (const ExerciseKind &k : catalogue())
        if (k.menuButton.menu == t.id)
            kinds_ << &k;
    // Sorted by row, then column, so kinds_ runs row by row: row 1, column 3 comes before row 2,
    // column 1. buttons_ is filled in this same order, so one index names the same exercise in
    // kinds_, buttons_ and model_.lastExercise.
    std::sort(kinds_.begin(), kinds_.end(), [](const ExerciseKind *a, const ExerciseKind *b) {
        return std::pair(a->menuButton.row, a->menuButton.column) < std::pair(b->menuButton.row, b->menuButton.column);
    });

    // The window's own buttons lie over the frame and are drawn above it; the boxes
    // lie behind the pictures and texts they frame.
    QList<QWidget *> frontToBack = buildHeading();
    // buildExerciseButtons creates exerciseFrame_, so it must run before buildPaws and before the
    // frame is appended to the list below.
    frontToBack << buildExerciseButtons();
    buildPaws();
    frontToBack << exerciseFrame_ << buildBottom() << buildBottomBoxes();
    stackFrontToBack(frontToBack);
    // Needs endButton_ and every exercise button, so it comes after all the builders.
    buildFocusOrder();

    // What the menu showed when it was closed.
    if (!model_.info.isEmpty())
        setInfo(model_.info);
    if (model_.frameColour)
        exerciseFrame_->setBackground(*model_.frameColour);
}

QList<QWidget *> MenuWindow::buildHeading()
{
    const MenuHeading &h = table_.heading;
    // titleBoldItalic sets both the bold and the italic flag of the headline font.
    auto *titleLabel = label(client(), QStringLiteral("Lblinfo"), h.titleRect, h.title,
                          fonts::make(QStringLiteral("Baskerville Old Face"), 18, h.titleBoldItalic, h.titleBoldItalic),
                          kWhite, h.background, Qt::AlignHCenter | Qt::AlignTop);
    keepMouseMoves(titleLabel);
    auto *aimBox = lineEdit(client(), QStringLiteral("txtdoel"), h.aimRect, fonts::sansSerif(9.75, false, h.aimItalic),
                             kWhite, h.background);
    aimBox->setText(h.aim);
    // The cursor is put at 0 so the start of the aim shows when the aim is wider than the box.
    aimBox->setCursorPosition(0);
    aimBox->setFrame(false);
    // A headline, not a stop of the keyboard: Tab passes it by.
    aimBox->setFocusPolicy(Qt::ClickFocus);
    aimBox->setAccessibleName(QStringLiteral("doel"));
    keepMouseMoves(aimBox);
    return {titleLabel, aimBox};
}

QList<QWidget *> MenuWindow::buildExerciseButtons()
{
    const MenuFrame &f = table_.frame;
    exerciseFrame_ = new EtchedFrame(client(), QStringLiteral("frameTE"), f.rect, f.colour, QStringLiteral("tweede leerjaar"),
                               kWhite, fonts::sansSerif(8.25, true));
    onMouseMove(exerciseFrame_, [this] { onMouseOverFrame(); });

    const MenuGrid &g = table_.grid;
    QList<QWidget *> onTheWindow;
    for (int i = 0; i < kinds_.size(); ++i) {
        const MenuButton &row = kinds_[i]->menuButton;
        // Row 2, column 3 of the addition menu gives left 6240, top 2360 in window twips.
        TwipRect at{g.columnLeft[row.column - 1], g.rowTop[row.row - 1], g.buttonSize.width(),
                    g.buttonSize.height()};
        QWidget *parent = client();
        // A button inside the frame becomes the frame's child, so its rectangle moves into frame
        // coordinates. With the addition frame at 480, 1200, the button above goes to 5760, 1160.
        if (row.inFrame) {
            at = at.translated(-f.rect.left, -f.rect.top);
            parent = exerciseFrame_;
        }
        auto *b = new TextButton(QString::fromUtf8(row.caption), parent);
        b->setObjectName(QString::fromLatin1(row.button));
        b->setGeometry(at.toPixels());
        b->setFont(fonts::sansSerif(12, true));
        b->setToolTip(QString::fromUtf8(row.toolTip));
        // The index into kinds_ is captured, so the click and move handlers find their kind by
        // position.
        connect(b, &QPushButton::clicked, this, [this, i] { onExerciseClicked(i); });
        onMouseMove(b, [this, i] { onMouseOverExercise(i); });
        buttons_ << b;
        // Buttons inside the frame are not returned; their parent exerciseFrame_ is stacked in
        // their place.
        if (!row.inFrame)
            onTheWindow << b;
    }
    return onTheWindow;
}

void MenuWindow::buildPaws()
{
    const QList<TwipPoint> &paws = table_.frame.paws;
    for (int i = 0; i < paws.size(); ++i) {
        // Each paw is a 405-twip square at its table point, in frame coordinates, and named by its
        // index.
        auto *paw = new ImageBox(exerciseFrame_, QStringLiteral("imgvoet(%1)").arg(i),
                                 {paws[i].x, paws[i].y, kPawSize, kPawSize}, QStringLiteral("paw"));
        keepMouseMoves(paw);
    }
}

QList<QWidget *> MenuWindow::buildBottom()
{
    const MenuBottom &b = table_.bottom;
    infoBox_ = new QTextEdit(client());
    infoBox_->setObjectName(QStringLiteral("txtinfo"));
    infoBox_->setGeometry(b.descriptionText.toPixels());
    infoBox_->setFont(fonts::sansSerif(8.25, true));
    infoBox_->setFrameShape(QFrame::NoFrame);
    // The description follows the mouse; Tab passes it by and, inside it, moves on.
    infoBox_->setFocusPolicy(Qt::ClickFocus);
    infoBox_->setTabChangesFocus(true);
    infoBox_->setAccessibleName(QStringLiteral("uitleg"));
    infoBox_->setAcceptRichText(false);
    // The centring is applied again in setInfo whenever new text is set.
    infoBox_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    // The text edit and its viewport both get the colours, so the area the text is drawn on takes
    // them as well.
    setColours(infoBox_, QColor(128, 64, 0), b.boxColour);
    setColours(infoBox_->viewport(), QColor(128, 64, 0), b.boxColour);
    keepMouseMoves(infoBox_);
    keepMouseMoves(infoBox_->viewport());

    auto *makerPicture = new ImageBox(client(), QStringLiteral("imgzolder"), b.makerPicture, QStringLiteral("dog_seated"));
    onMouseMove(makerPicture, [this] { onMouseOverMaker(); });
    auto *ideaPicture = new ImageBox(client(), QStringLiteral("imgvemmo"), b.ideaPicture, QStringLiteral("old_man"));
    onMouseMove(ideaPicture, [this] { onMouseOverIdea(); });
    auto *ideaLabel = label(client(), QStringLiteral("Lblidee"), b.ideaLabel, QStringLiteral("vemmoidee"),
                          fonts::sansSerif(8.25, false, true), Qt::black, b.boxColour, Qt::AlignHCenter | Qt::AlignTop);
    keepMouseMoves(ideaLabel);
    // The name is wider than its label in the free faces: it grows inside its box.
    const QRect box = b.ideaFrame.toPixels();
    constexpr int boxEdge = 3; // pixels
    fitText(ideaLabel, QRect(box.x() + boxEdge, ideaLabel->y(), box.width() - 2 * boxEdge, ideaLabel->height()));
    endButton_ = pictureButton(client(), QStringLiteral("Cmdeinde"), b.endButton, QColor(128, 0, 0), QStringLiteral("stop"),
                              QSize(32, 32), b.endToolTip);
    endButton_->setAccessibleName(QStringLiteral("Einde"));
    connect(endButton_, &QToolButton::clicked, this, &MenuWindow::onEndClicked);
    onMouseMove(endButton_, [this] { onMouseOverEndButton(); });
    auto *runningDog = new ImageBox(client(), QStringLiteral("Image8"), b.runningDog, QStringLiteral("dog_running"));
    runningDog->setToolTip(makerAddress());
    keepMouseMoves(runningDog);
    return {infoBox_, makerPicture, ideaPicture, ideaLabel, endButton_, runningDog};
}

QList<QWidget *> MenuWindow::buildBottomBoxes()
{
    const MenuBottom &b = table_.bottom;
    auto box = [this, &b](const char *name, const TwipRect &r, const QColor &border) {
        return new ShapeBox(client(), QLatin1String(name), r, border, 2, b.boxColour, true);
    };
    // Four bottom boxes filled with boxColour, bordered navy except the idea box, which takes its
    // own border colour. The window's edge follows, with no fill.
    return {box("shpinfo", b.descriptionFrame, kNavy),
            box("shpzolder", b.makerFrame, kNavy),
            box("shpvemmo", b.ideaFrame, b.ideaFrameBorder),
            box("shpmecenaat", b.endFrame, kNavy),
            new ShapeBox(client(), QStringLiteral("shptel"), table_.edge, table_.edgeColour, 2, std::nullopt, false)};
}

void MenuWindow::buildFocusOrder()
{
    QList<QWidget *> focus;
    for (const QString &name : table_.focusOrder) {
        // Every name other than Cmdeinde is looked up among the exercise buttons. A name that no
        // button carries adds nothing.
        if (name == QLatin1String("Cmdeinde")) {
            focus << endButton_;
            continue;
        }
        for (QPushButton *b : std::as_const(buttons_))
            if (b->objectName() == name)
                focus << b;
    }
    setFocusOrder(focus);
}

void MenuWindow::onLoad()
{
    CentreOnScreen();
}

void MenuWindow::setInfo(const QString &text)
{
    // The model keeps the text as given, CRLF breaks and all; only the box gets LF, so each piece
    // of authorNote appears as its own line.
    model_.info = text;
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The box is rewritten only when the shown text changes, so repeated moves over one widget set
    // nothing new.
    if (infoBox_->toPlainText() != shown) {
        infoBox_->setPlainText(shown);
        infoBox_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    }
}

void MenuWindow::onMouseOverWindow()
{
    setInfo(QString());
}

void MenuWindow::onMouseOverFrame()
{
    setInfo(table_.frame.text);
}

void MenuWindow::onMouseOverEndButton()
{
    setInfo(QStringLiteral(" Tot de volgende keer. "));
}

void MenuWindow::onMouseOverMaker()
{
    setInfo(makerText());
}

void MenuWindow::onMouseOverIdea()
{
    setInfo(authorNote());
}

void MenuWindow::onMouseOverExercise(int index)
{
    // Each exercise button shows the description from its own catalogue row.
    setInfo(QString::fromUtf8(kinds_.at(index)->menuButton.description));
}

QWidget *MenuWindow::preferredFocus() const
{
    // Back from a drill: the button that opened it.
    return model_.lastExercise >= 0 ? buttons_.at(model_.lastExercise) : nullptr;
}

void MenuWindow::onExerciseClicked(int index)
{
    const ExerciseKind &kind = *kinds_.at(index);
    // Stored before the drill opens, so preferredFocus names this button from then on.
    model_.lastExercise = index;
    navigation_.openDrill(kind);
    // Kinds without a frame colour leave the frame as it is. A colour is kept in the model so that
    // a rebuilt window restores it.
    if (const std::optional<Rgb> &c = kind.menuButton.frameColour) {
        model_.frameColour = QColor(c->r, c->g, c->b);
        exerciseFrame_->setBackground(*model_.frameColour);
    }
}

void MenuWindow::onEndClicked()
{
    // The main window takes input before the choice window is shown in it, so that
    // the choice window can take the keyboard.
    navigation_.closeMenu(table_.id);
}
