#include "shell/forms.h"

#include "drill/drillwindow.h"
#include "menus/menuwindow.h"
#include "catalogue/pictures.h"
#include "navigation/navigation.h"
#include "platform/accessibility.h"
#include "platform/heap.h"
#include "platform/pictures.h"
#include "platform/x11.h"
#include "process/program.h"
#include "progress/recorder.h"
#include "shell/infowindow.h"
#include "shell/welcomewindow.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"
#include "shell/namewindow.h"
#include "shell/session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QPixmapCache>

#include <map>
#include <memory>

namespace Forms {

namespace {

struct Registry
{
    Session session;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<WelcomeWindow> welcome;
    std::unique_ptr<ChoiceWindow> choice;
    std::unique_ptr<InfoWindow> information;
    // A menu's and a drill's model live as long as the program; their windows only
    // while they are open (a menu's also while one of its drills is).
    MenuModel additionMenuModel;
    MenuModel subtractionMenuModel;
    std::unique_ptr<MenuWindow> additionMenu;
    std::unique_ptr<MenuWindow> subtractionMenu;
    std::map<QString, std::unique_ptr<DrillModel>> drillModels;
    std::map<QString, std::unique_ptr<DrillWindow>> drills;
};

Registry &registry()
{
    // Made once and never destroyed by a static destructor: the windows go by
    // reset(), while the application object exists (a static destructor would run
    // them after it, or under a toolkit that ended the process by exit()).
    static Registry *const r = new Registry;
    static const bool once = [] {
        // The windows go before the application object does, also where nothing
        // else calls reset().
        qAddPostRoutine(reset);
        // Menus and drill windows float inside the main window.
        Form::setFloatingHost([]() -> QWidget * { return &mainWindow(); });
        // A screen reader says what the pictures show.
        accessibility::setPictureNames(content::pictureName);
        return true;
    }();
    Q_UNUSED(once);
    return *r;
}


// The shell's side of the navigation: every way from one window to another, made
// through the registry.
class ShellNavigation final : public Navigation
{
public:
    void showWelcome() override { welcomeWindow().present(); }
    void leaveWelcome() override
    {
        welcomeWindow().dismiss();
        choiceWindow().present();
        mainWindow().setInputEnabled(true);
    }
    void openMenu(MenuId id) override
    {
        // Enabled before it is shown, so that it can take the keyboard at once.
        MenuWindow &m = menu(id);
        m.setEnabled(true);
        m.present();
        mainWindow().setInputEnabled(false);
    }
    void closeMenu(MenuId id) override
    {
        mainWindow().setInputEnabled(true);
        choiceWindow().present();
        menu(id).dismiss();
        closeMenuWindow(id);
    }
    void openDrill(const ExerciseKind &kind) override
    {
        drill(kind).present();
        MenuWindow &m = menu(kind.menuButton.menu);
        m.dismiss();
        m.setEnabled(false);
    }
    void closeDrill(const ExerciseKind &kind) override
    {
        MenuWindow &m = menu(kind.menuButton.menu);
        m.setEnabled(true);
        m.present();
        drill(kind).dismiss();
        closeDrillWindow(kind);
    }
    void openInformation() override
    {
        infoWindow().present();
        choiceWindow().dismiss();
        mainWindow().setInputEnabled(true);
    }
    qint16 exercisesMade() const override
    {
        // The count is the choice window's: a drill that reads it before that window
        // was ever made (one opened from the addition menu at the start) makes it,
        // and from then on it stands inside the main window, in front of the welcome
        // window, showing the count.
        choiceWindow();
        return session().exercisesMade();
    }
    void setExercisesMade(qint16 count) override { session().setExercisesMade(count); }
    // The minute goes to the record, if the program keeps one; the writing
    // happens on the recorder's own thread.
    void minuteJudged(const JudgedMinute &m) override
    {
        progress::Recorder *recorder = progress::Recorder::installed();
        if (!recorder || !m.kind)
            return;
        progress::RecordedMinute r;
        r.at = QDateTime::currentDateTime();
        r.drill = QString::fromLatin1(m.kind->formName);
        r.caption = captionOf(*m.kind);
        r.rightAnswers = m.rightAnswers;
        r.judgement = m.judgement;
        r.band = m.band;
        r.exercisesMade = m.exercisesMade;
        recorder->record(std::move(r));
    }
};

// What a closed window lets go of besides its widgets.
enum class Letting {
    // The pictures that only hidden windows showed, the style's bevels and the
    // heap the widgets leave: a drill opens again in a few milliseconds.
    Pictures,
    // Besides, the fonts' engines and their glyphs, which the next opening makes
    // again: when a menu closes, and with it the drills opened from it.
    PicturesAndFonts,
};

// Gives a closed window's widgets back once the handler running now has returned;
// meanwhile it is nameless, hidden and no longer found. What was drawn for it and
// for the other windows that are hidden now goes back to the system, not kept for a
// window that may never open again; the windows that show draw their bevels and
// find their fonts again at their next paint.
void giveBack(std::unique_ptr<Form> window, Letting letting)
{
    if (!window)
        return;
    window->hide();
    window->setObjectName(QString());
    QObject::connect(window.get(), &QObject::destroyed, [letting] {
        forgetPicturesNotShown();
        QPixmapCache::clear();
        if (letting == Letting::PicturesAndFonts)
            QFont::cleanup();
        heap::giveBackSoon();
    });
    window.release()->deleteLater();
}

// Creates the window in its slot on first use and loads it. The slot holds the
// window before onLoad runs, so a load that refers back finds it.
template <class T, class Make>
T &ensure(std::unique_ptr<T> &slot, Make make)
{
    if (!slot) {
        slot.reset(make());
        slot->load();
    }
    return *slot;
}

} // namespace

MainWindow &mainWindow()
{
    return ensure(registry().main, [] {
        auto *main = new MainWindow(navigation());
        // A window manager may hand the keyboard to the shaded main window and
        // leave it rolled up; the child would see nothing to type into.
        x11::unshadeWhenActivated(main);
        return main;
    });
}

WelcomeWindow &welcomeWindow()
{
    return ensure(registry().welcome, [] { return new WelcomeWindow(mainWindow().area(), navigation()); });
}

ChoiceWindow &choiceWindow()
{
    return ensure(registry().choice, [] {
        auto *choice = new ChoiceWindow(mainWindow().area(), navigation());
        QObject::connect(&session(), &Session::exercisesMadeChanged, choice, &ChoiceWindow::showExercisesMade);
        return choice;
    });
}

InfoWindow &infoWindow()
{
    return ensure(registry().information, [] { return new InfoWindow(mainWindow().area()); });
}

MenuWindow &additionMenuWindow()
{
    return ensure(registry().additionMenu,
                  [] { return new MenuWindow(additionMenu(), registry().additionMenuModel, navigation()); });
}

MenuWindow &subtractionMenuWindow()
{
    return ensure(registry().subtractionMenu,
                  [] { return new MenuWindow(subtractionMenu(), registry().subtractionMenuModel, navigation()); });
}

void closeMenuWindow(MenuId id)
{
    // A closed menu gives its widgets back; its model keeps what it showed.
    Registry &r = registry();
    giveBack(std::move(id == MenuId::Addition ? r.additionMenu : r.subtractionMenu), Letting::PicturesAndFonts);
}

MenuWindow &menu(MenuId id)
{
    return id == MenuId::Addition ? additionMenuWindow() : subtractionMenuWindow();
}

DrillWindow &drill(const ExerciseKind &kind)
{
    const QString name = QString::fromLatin1(kind.formName);
    std::unique_ptr<DrillModel> &model = registry().drillModels[name];
    if (!model)
        model = std::make_unique<DrillModel>(kind);
    return ensure(registry().drills[name], [&model] { return new DrillWindow(*model, navigation()); });
}

void closeDrillWindow(const ExerciseKind &kind)
{
    // A closed drill gives its widgets back; its model keeps what it showed, and the
    // next opening builds it again from there.
    auto it = registry().drills.find(QString::fromLatin1(kind.formName));
    if (it == registry().drills.end())
        return;
    std::unique_ptr<Form> window = std::move(it->second);
    registry().drills.erase(it);
    giveBack(std::move(window), Letting::Pictures);
}

DrillWindow &drill(const QString &formName)
{
    const ExerciseKind *kind = findKind(formName);
    Q_ASSERT_X(kind, "Forms::drill", "no drill window of that name");
    return drill(*kind);
}

Session &session()
{
    return registry().session;
}

Navigation &navigation()
{
    static ShellNavigation shell;
    return shell;
}

Form *existing(const QString &name)
{
    Registry &r = registry();
    // The windows made once answer to the object name they carry.
    for (Form *f : {static_cast<Form *>(r.main.get()), static_cast<Form *>(r.welcome.get()),
                    static_cast<Form *>(r.choice.get()), static_cast<Form *>(r.information.get()),
                    static_cast<Form *>(r.additionMenu.get()), static_cast<Form *>(r.subtractionMenu.get())})
        if (f && f->objectName() == name)
            return f;
    auto it = r.drills.find(name);
    return it == r.drills.end() ? nullptr : it->second.get();
}

void start()
{
    navigation().openMenu(MenuId::Addition);
}

int run(progress::Recorder &recorder)
{
    progress::Recorder::install(&recorder);
    program::setLastWork([&recorder] {
        recorder.finish();
        reset();
    });
    // On a school computer the child first says who she is.
    namechoice::askThenStart(recorder, start);
    return program::run();
}

void reset()
{
    Registry &r = registry();
    r.drills.clear();
    r.drillModels.clear();
    r.additionMenu.reset();
    r.subtractionMenu.reset();
    r.additionMenuModel = {};
    r.subtractionMenuModel = {};
    r.information.reset();
    r.choice.reset();
    r.welcome.reset();
    r.main.reset();
    r.session.setExercisesMade(0);
}

} // namespace Forms
