#include "shell/forms.h"

#include "drill/drillwindow.h"
#include "menus/menuwindow.h"
#include "navigation/navigation.h"
#include "platform/counts.h"
#include "shell/infowindow.h"
#include "shell/welcomewindow.h"
#include "shell/choicewindow.h"
#include "shell/mainwindow.h"

#include <QCoreApplication>
#include <QLabel>

#include <map>
#include <memory>

namespace Forms {

namespace {

struct Registry
{
    std::unique_ptr<MainWindow> mdi;
    std::unique_ptr<WelcomeWindow> mecenaat;
    std::unique_ptr<ChoiceWindow> splash;
    std::unique_ptr<InfoWindow> info;
    std::unique_ptr<MenuWindow> basis;
    std::unique_ptr<MenuWindow> basis2;
    std::map<QString, std::unique_ptr<DrillWindow>> drills;
};

Registry &registry()
{
    static Registry r;
    static const bool once = [] {
        // The windows go before the application object does.
        qAddPostRoutine(reset);
        // Menus and drill windows float inside the main window.
        Form::setFloatingHost([]() -> QWidget * { return &mainWindow(); });
        return true;
    }();
    Q_UNUSED(once);
    return r;
}

// Creates the window in its slot on first use and loads it. The slot holds the
// window before onLoad runs, so a load that refers back finds it.
// The shell's side of the navigation: it reaches the windows through the registry.
class ShellNavigation final : public Navigation
{
public:
    void showMenu(MenuId id) override
    {
        // Enabled before it is shown, so that it can take the keyboard at once.
        MenuWindow &m = menu(id);
        m.setEnabled(true);
        m.present();
    }
    void openDrill(const ExerciseKind &kind) override { drill(kind).present(); }
    void showChoiceWindow() override { choiceWindow().present(); }
    void setMainWindowEnabled(bool enabled) override { mainWindow().setInputEnabled(enabled); }
    qint16 exercisesMade() override { return counts::fromText(choiceWindow().countLabel()->text()); }
    void setExercisesMade(qint16 count) override { choiceWindow().setExercisesMade(counts::text(count)); }
};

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
    return ensure(registry().mdi, [] { return new MainWindow; });
}

WelcomeWindow &welcomeWindow()
{
    return ensure(registry().mecenaat, [] { return new WelcomeWindow(mainWindow().area()); });
}

ChoiceWindow &choiceWindow()
{
    return ensure(registry().splash, [] { return new ChoiceWindow(mainWindow().area()); });
}

InfoWindow &infoWindow()
{
    return ensure(registry().info, [] { return new InfoWindow(mainWindow().area()); });
}

MenuWindow &additionMenuWindow()
{
    return ensure(registry().basis, [] { return new MenuWindow(additionMenu(), navigation()); });
}

MenuWindow &subtractionMenuWindow()
{
    return ensure(registry().basis2, [] { return new MenuWindow(subtractionMenu(), navigation()); });
}

MenuWindow &menu(MenuId id)
{
    return id == MenuId::Addition ? additionMenuWindow() : subtractionMenuWindow();
}

DrillWindow &drill(const ExerciseKind &kind)
{
    std::unique_ptr<DrillWindow> &slot = registry().drills[QString::fromLatin1(kind.formName)];
    return ensure(slot, [&kind] { return new DrillWindow(kind, navigation()); });
}

DrillWindow &drill(const QString &formName)
{
    const ExerciseKind *kind = findKind(formName);
    Q_ASSERT_X(kind, "Forms::drill", "no drill window of that name");
    return drill(*kind);
}

Navigation &navigation()
{
    static ShellNavigation shell;
    return shell;
}

Form *existing(const QString &name)
{
    Registry &r = registry();
    const std::pair<QString, Form *> fixed[] = {
        {QStringLiteral("MDIForm2"), r.mdi.get()},      {QStringLiteral("frmmecenaat1"), r.mecenaat.get()},
        {QStringLiteral("frmSplash"), r.splash.get()},  {QStringLiteral("frminfo"), r.info.get()},
        {QStringLiteral("frmbasis"), r.basis.get()},    {QStringLiteral("frmbasis2"), r.basis2.get()},
    };
    for (const auto &[n, f] : fixed)
        if (n == name)
            return f;
    auto it = r.drills.find(name);
    return it == r.drills.end() ? nullptr : it->second.get();
}

void start()
{
    additionMenuWindow().present();
}

void reset()
{
    Registry &r = registry();
    r.drills.clear();
    r.basis.reset();
    r.basis2.reset();
    r.info.reset();
    r.splash.reset();
    r.mecenaat.reset();
    r.mdi.reset();
}

} // namespace Forms
