#include "process/application.h"

#include "platform/accessibility.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "process/program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPixmapCache>
#include <QTranslator>

namespace application {

void prepare()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The style keeps the bevels it drew in the toolkit's pixmap cache, a new entry
    // for every palette a button was drawn with, until the cache is full. Every
    // window lies in one, so a morning's worth would fill its 10 MB; 4 MB holds
    // everything that is on screen at once many times over.
    QPixmapCache::setCacheLimit(4096);
    QApplication::setQuitOnLastWindowClosed(false);
    fonts::installFaces();
    fonts::setToolkitFont();
    accessibility::install();
    // The main window's close control ends the program the one clean way.
    Form::setProgramEnd(program::end, program::ending);
    // Everything the child sees is Dutch, the toolkit's texts too, whatever the
    // language of the computer.
    auto *dutch = new QTranslator(qApp);
    if (dutch->load(QStringLiteral("qtbase_nl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(dutch);
    else
        delete dutch;
}

bool toolkitSpeaksDutch()
{
    return QCoreApplication::translate("QLineEdit", "&Undo") != QLatin1String("&Undo");
}

} // namespace application
