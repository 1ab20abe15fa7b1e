// The program by keyboard alone, with key events sent where the keyboard sends
// them: to the control that holds the focus of the active window.
#include "drill/drillwindow.h"
#include "fixture.h"
#include "help/hundredfield.h"
#include "menus/menuwindow.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>

using fixture::child;

class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fixture::startApplication(); }
    void init() { fixture::freshWindows(); }

    void aWholeSessionByKeyboard();
    void headlineAndDescriptionAreNoKeyboardStops();
    void everyButtonShowsItsFocus_data();
    void everyButtonShowsItsFocus();

private:
    // The control the keyboard types into now; it must be a visible one.
    static QWidget *focus()
    {
        QApplication::processEvents();
        QWidget *f = QApplication::focusWidget();
        if (!f || !f->isVisible() || !f->isEnabled())
            qWarning("the focus is on %s", f ? qPrintable(f->objectName()) : "nothing");
        return f;
    }
    static QString focusName() { return focus() ? focus()->objectName() : QString(); }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (QWidget *f = focus())
            QTest::keyClick(f, key, modifiers);
    }
    static void type(const QString &text)
    {
        for (QChar c : text)
            if (QWidget *f = focus())
                QTest::keyClick(f, c.toLatin1());
    }
};

void TestKeyboard::aWholeSessionByKeyboard()
{
    Forms::start();
    QCOMPARE(focusName(), QStringLiteral("Cmdeinde"));

    // Back from the end button to the last exercise button, "TE tot 40", and Enter.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("Cmd60"));
    press(Qt::Key_Return);
    DrillWindow &d = Forms::drill(QStringLiteral("train40"));
    QCOMPARE(focusName(), QStringLiteral("cmdStart"));
    QVERIFY(d.isVisible());
    QCOMPARE(QApplication::activeWindow(), &Forms::mainWindow());
    QCOMPARE(Form::frontWindow(), &d);

    // The space bar starts, the answer goes in key by key.
    press(Qt::Key_Space);
    QCOMPARE(d.minute().state(), DrillMinute::State::Running);
    QCOMPARE(focusName(), QStringLiteral("txtAntwoord"));
    type(QString::number(d.minute().expectedAnswer()));
    QCOMPARE(d.minute().correct(), qint16(1));

    // A letter brings the message; Enter closes it and the keyboard is back.
    QWidget *answerBox = focus();
    QTimer::singleShot(0, [] {
        QApplication::processEvents();
        if (QWidget *box = messagebox::shown())
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
    });
    QTest::keyClick(answerBox, 'x');
    QVERIFY(!messagebox::shown());
    QCOMPARE(focusName(), QStringLiteral("txtAntwoord"));

    // Tab to the help, Enter opens it, the arrow keys walk over the field.
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("cmdhelp"));
    press(Qt::Key_Enter); // the keypad's Enter presses too
    QCOMPARE(d.minute().state(), DrillMinute::State::HelpShown);
    QCOMPARE(focusName(), QStringLiteral("frame100veld"));
    auto *hint = child<QLabel>(&d, QStringLiteral("lblhint"));
    press(Qt::Key_Right);
    QCOMPARE(hint->text(), QStringLiteral("1"));
    press(Qt::Key_Down);
    QCOMPARE(hint->text(), QStringLiteral("11"));
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    QCOMPARE(hint->text(), QStringLiteral("0"));
    // The problem copy takes the focus but not the keys.
    auto *memo = child<QLineEdit>(&d, QStringLiteral("txtmemohulp"));
    const QString problem = memo->text();
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("txtmemohulp"));
    type(QStringLiteral("7"));
    press(Qt::Key_Backspace);
    QCOMPARE(memo->text(), problem);
    // On to "ik weet het !", which closes the help.
    while (focusName() != QLatin1String("cmdweethet") && focus())
        press(Qt::Key_Tab);
    press(Qt::Key_Return);
    QCOMPARE(d.minute().state(), DrillMinute::State::Running);
    QCOMPARE(focusName(), QStringLiteral("txtAntwoord"));

    // The minute runs out: the focus is on Start, so the space bar plays again.
    for (int i = 0; i <= DrillMinute::secondsPerMinute; ++i)
        d.onCountdownTick();
    QCOMPARE(focusName(), QStringLiteral("cmdStart"));
    press(Qt::Key_Space);
    QCOMPARE(d.minute().state(), DrillMinute::State::Running);
    for (int i = 0; i <= DrillMinute::secondsPerMinute; ++i)
        d.onCountdownTick();

    // Tab to Stop and leave: the menu comes back with the focus on the button that
    // opened the drill.
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Cmdstop"));
    press(Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("Cmd60"));
    QVERIFY(!d.isVisible());
    QCOMPARE(Form::frontWindow(), &Forms::additionMenuWindow());

    // On to the end button and back to the choice window.
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Cmdeinde"));
    press(Qt::Key_Space);
    QCOMPARE(focusName(), QStringLiteral("cmdplus"));
    QCOMPARE(QApplication::activeWindow(), &Forms::mainWindow());
    QCOMPARE(Forms::choiceWindow().countLabel()->text(), QStringLiteral("1"));
}

void TestKeyboard::headlineAndDescriptionAreNoKeyboardStops()
{
    Forms::start();
    MenuWindow &m = Forms::additionMenuWindow();
    focus();
    for (int i = 0; i < 30; ++i) {
        press(Qt::Key_Tab);
        QVERIFY2(qobject_cast<QAbstractButton *>(focus()), qPrintable(focusName()));
    }
    // Clicked into, the description box lets Tab move on instead of typing it.
    auto *info = child<QTextEdit>(&m, QStringLiteral("txtinfo"));
    info->setFocus(Qt::MouseFocusReason);
    QCOMPARE(focus(), info);
    press(Qt::Key_Tab);
    QVERIFY(focus() != info);
    QCOMPARE(info->toPlainText(), QString());
}

void TestKeyboard::everyButtonShowsItsFocus_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("addition menu") << "frmbasis";
    QTest::newRow("drill before Start") << "train40";
    QTest::newRow("drill while running") << "mintrain50";
    QTest::newRow("choice window") << "frmSplash";
}

void TestKeyboard::everyButtonShowsItsFocus()
{
    QFETCH(QString, window);
    Forms::start();
    Form *f = nullptr;
    if (window == QLatin1String("frmSplash")) {
        Forms::additionMenuWindow().onEndClicked();
        f = &Forms::choiceWindow();
    } else if (window.startsWith(QLatin1String("frm"))) {
        f = &Forms::additionMenuWindow();
    } else {
        DrillWindow &d = Forms::drill(window);
        Forms::additionMenuWindow().dismiss();
        d.present();
        if (window == QLatin1String("mintrain50"))
            d.onStartClicked();
        f = &d;
    }
    QApplication::processEvents();
    int seen = 0;
    for (QAbstractButton *b : f->findChildren<QAbstractButton *>()) {
        if (!b->isVisible())
            continue;
        f->window()->setFocus(); // nothing of the buttons has it
        QApplication::processEvents();
        const QImage plain = b->grab().toImage();
        b->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY2(b->hasFocus(), qPrintable(b->objectName() + QLatin1String(" active: ")
                                           + (QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString())));
        QVERIFY2(b->grab().toImage() != plain, qPrintable(b->objectName() + QLatin1String(" shows no focus")));
        ++seen;
    }
    QVERIFY(seen >= 1);
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
