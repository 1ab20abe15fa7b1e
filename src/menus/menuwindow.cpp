#include "menus/menuwindow.h"

#include "drill/drillwindow.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "shell/forms.h"
#include "shell/frmsplash.h"
#include "shell/mdiform2.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {
QRect px(const QRect &tw)
{
    return twips::rect(tw.x(), tw.y(), tw.width(), tw.height());
}
} // namespace

MenuWindow::MenuWindow(const MenuTable &t)
    : Form(Kind::TopLevel, QString::fromLatin1(t.name)), table_(t)
{
    setWindowTitle(t.caption);
    setWindowIcon(pictureIcon(QStringLiteral("wizard")));
    setClientSize(t.clientSize.width(), t.clientSize.height());
    setBackground(t.background);
    onMouseMove(this, [this] { Form_MouseMove(); });

    const QColor white(255, 255, 255), navy(0, 0, 128);

    auto *lblinfo = label(this, QStringLiteral("Lblinfo"), px(t.lblinfo), t.title,
                          fonts::make(QStringLiteral("Baskerville Old Face"), 18, t.titleBoldItalic,
                                      t.titleBoldItalic),
                          white, t.titleBackground, Qt::AlignHCenter | Qt::AlignTop);
    keepMouseMoves(lblinfo);
    auto *txtdoel = lineEdit(this, QStringLiteral("txtdoel"), px(t.txtdoel),
                             fonts::sansSerif(9.75, false, t.aimItalic), white, t.titleBackground);
    txtdoel->setText(t.aim);
    txtdoel->setCursorPosition(0);
    txtdoel->setFrame(false);
    keepMouseMoves(txtdoel);

    frameTE_ = new VbFrame(this, QStringLiteral("frameTE"), px(t.frameTE), t.frameColour,
                           QStringLiteral("tweede leerjaar"), white, fonts::sansSerif(8.25, true));
    onMouseMove(frameTE_, [this] { frameTE_MouseMove(); });

    QList<QWidget *> buttons;
    QHash<QString, QWidget *> byName;
    for (int i = 0; i < t.buttons.size(); ++i) {
        const MenuButtonRow &row = t.buttons[i];
        const ExerciseKind *kind = findKind(QString::fromLatin1(row.opens));
        QPoint at(t.columnLeft[row.column - 1], t.rowTop[row.row - 1]);
        QWidget *parent = this;
        if (row.inFrame) {
            at -= t.frameTE.topLeft();
            parent = frameTE_;
        }
        auto *b = new QPushButton(QString::fromUtf8(kind->menuButton.caption), parent);
        b->setObjectName(QString::fromLatin1(kind->menuButton.button));
        b->setGeometry(twips::rect(at.x(), at.y(), t.buttonSize.width(), t.buttonSize.height()));
        b->setFont(fonts::sansSerif(12, true));
        b->setToolTip(row.toolTip);
        connect(b, &QPushButton::clicked, this, [this, i] { exerciseButton_Click(i); });
        onMouseMove(b, [this, i] { exerciseButton_MouseMove(i); });
        if (!row.inFrame)
            buttons << b;
        byName.insert(b->objectName(), b);
    }

    for (int i = 0; i < t.footprints.size(); ++i) {
        const QPoint p = t.footprints[i];
        auto *paw = new ImageBox(frameTE_, QStringLiteral("imgvoet(%1)").arg(i), twips::rect(p.x(), p.y(), 405, 405),
                                 QStringLiteral("paw"));
        keepMouseMoves(paw);
    }

    auto *shpinfo = new ShapeBox(this, QStringLiteral("shpinfo"), px(t.shpinfo), navy, 2, t.boxColour, true);
    txtinfo_ = new QTextEdit(this);
    txtinfo_->setObjectName(QStringLiteral("txtinfo"));
    txtinfo_->setGeometry(px(t.txtinfo));
    txtinfo_->setFont(fonts::sansSerif(8.25, true));
    txtinfo_->setFrameShape(QFrame::NoFrame);
    txtinfo_->setAcceptRichText(false);
    txtinfo_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    setColours(txtinfo_, QColor(128, 64, 0), t.boxColour);
    setColours(txtinfo_->viewport(), QColor(128, 64, 0), t.boxColour);
    keepMouseMoves(txtinfo_);
    keepMouseMoves(txtinfo_->viewport());

    auto *shpzolder = new ShapeBox(this, QStringLiteral("shpzolder"), px(t.shpzolder), navy, 2, t.boxColour, true);
    auto *imgzolder = new ImageBox(this, QStringLiteral("imgzolder"), px(t.imgzolder), QStringLiteral("dog_seated"));
    onMouseMove(imgzolder, [this] { imgzolder_MouseMove(); });
    auto *shpvemmo = new ShapeBox(this, QStringLiteral("shpvemmo"), px(t.shpvemmo), t.vemmoBorder, 2, t.boxColour, true);
    auto *imgvemmo = new ImageBox(this, QStringLiteral("imgvemmo"), px(t.imgvemmo), QStringLiteral("old_man"));
    onMouseMove(imgvemmo, [this] { imgvemmo_MouseMove(); });
    auto *lblidee = label(this, QStringLiteral("Lblidee"), px(t.lblidee), QStringLiteral("vemmoidee"),
                          fonts::sansSerif(8.25, false, true), Qt::black, t.boxColour,
                          Qt::AlignHCenter | Qt::AlignTop);
    keepMouseMoves(lblidee);
    auto *shpmecenaat = new ShapeBox(this, QStringLiteral("shpmecenaat"), px(t.shpmecenaat), navy, 2, t.boxColour, true);
    auto *cmdeinde = pictureButton(this, QStringLiteral("Cmdeinde"), px(t.cmdeinde), QColor(128, 0, 0),
                                   QStringLiteral("stop"), QSize(32, 32), t.eindeToolTip);
    connect(cmdeinde, &QToolButton::clicked, this, &MenuWindow::Cmdeinde_Click);
    onMouseMove(cmdeinde, [this] { Cmdeinde_MouseMove(); });
    auto *image8 = new ImageBox(this, QStringLiteral("Image8"), px(t.image8), QStringLiteral("dog_running"));
    image8->setToolTip(makerAddress());
    keepMouseMoves(image8);
    auto *shptel = new ShapeBox(this, QStringLiteral("shptel"), px(t.shptel), t.edgeColour, 2, std::nullopt, false);

    // The window's own buttons lie over the frame and are drawn above it; the boxes
    // lie behind the pictures and texts they frame.
    QList<QWidget *> order{lblinfo, txtdoel};
    order << buttons;
    order << QList<QWidget *>{frameTE_, txtinfo_, imgzolder, imgvemmo, lblidee, cmdeinde, image8,
                              shpinfo, shpzolder, shpvemmo, shpmecenaat, shptel};
    stackFrontToBack(order);

    byName.insert(QStringLiteral("Cmdeinde"), cmdeinde);
    QList<QWidget *> focus;
    for (const QString &n : t.focusOrder)
        focus << byName.value(n);
    setFocusOrder(focus);
}

void MenuWindow::Form_Load()
{
    CentreOnScreen();
    Forms::mdiForm2().setEnabled(false);
}

QColor MenuWindow::frameColour() const
{
    return frameTE_->background();
}

void MenuWindow::setInfo(const QString &text)
{
    info_ = text;
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (txtinfo_->toPlainText() != shown) {
        txtinfo_->setPlainText(shown);
        txtinfo_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    }
}

void MenuWindow::Form_MouseMove()
{
    setInfo(QString());
}

void MenuWindow::frameTE_MouseMove()
{
    setInfo(table_.frameText);
}

void MenuWindow::Cmdeinde_MouseMove()
{
    setInfo(QStringLiteral(" Tot de volgende keer. "));
}

void MenuWindow::imgzolder_MouseMove()
{
    setInfo(makerText());
}

void MenuWindow::imgvemmo_MouseMove()
{
    setInfo(authorNote());
}

void MenuWindow::exerciseButton_MouseMove(int row)
{
    setInfo(table_.buttons.at(row).description);
}

void MenuWindow::exerciseButton_Click(int row)
{
    const MenuButtonRow &b = table_.buttons.at(row);
    Forms::drill(QLatin1String(b.opens)).Show();
    Hide();
    setEnabled(false);
    if (b.frameColour)
        frameTE_->setBackground(*b.frameColour);
}

void MenuWindow::Cmdeinde_Click()
{
    Forms::frmSplash().Show();
    Hide();
    Forms::mdiForm2().setEnabled(true);
}
