/*
 * Gives the Dutch words a screen reader says for each picture of the program's set, looked up by
 * the picture's key, such as "owl" or "btn_clear". The keys are those the windows pass when they
 * create their pictures, such as cover_plus for the addition cover.
 */
#include "catalogue/pictures.h"

#include <QHash>

namespace content {

QString pictureName(const QString &picture)
{
    // Built once, on the first call, and shared by every later call; function-local static
    // initialisation is thread-safe in C++11 and later.
    static const QHash<QString, QString> names{
        {QStringLiteral("wizard"), QStringLiteral("tovenaar")},
        {QStringLiteral("shield"), QStringLiteral("schild")},
        {QStringLiteral("emblem"), QStringLiteral("embleem")},
        {QStringLiteral("dog_running"), QStringLiteral("rennend hondje")},
        {QStringLiteral("dog_seated"), QStringLiteral("zittende hond")},
        {QStringLiteral("old_man"), QStringLiteral("oude man met staf")},
        {QStringLiteral("paw"), QStringLiteral("pootafdruk")},
        {QStringLiteral("stop"), QStringLiteral("stopbord")},
        {QStringLiteral("plus_green"), QStringLiteral("plusteken")},
        {QStringLiteral("minus_green"), QStringLiteral("minteken")},
        {QStringLiteral("teacher"), QStringLiteral("juf bij het bord")},
        {QStringLiteral("sun_cloud"), QStringLiteral("zon achter een wolk")},
        {QStringLiteral("pencil_red"), QStringLiteral("rood potlood")},
        {QStringLiteral("pencil_green"), QStringLiteral("groen potlood")},
        {QStringLiteral("pencil_yellow"), QStringLiteral("geel potlood")},
        {QStringLiteral("pencil_blue"), QStringLiteral("blauw potlood")},
        {QStringLiteral("owl"), QStringLiteral("uil")},
        {QStringLiteral("cover_plus"), QStringLiteral("paddenstoelen met een plusteken")},
        {QStringLiteral("cover_min"), QStringLiteral("paddenstoelen met een minteken")},
        {QStringLiteral("light_red"), QStringLiteral("rood verkeerslicht")},
        {QStringLiteral("light_green"), QStringLiteral("groen verkeerslicht")},
        {QStringLiteral("sign_plus"), QStringLiteral("plus: naar beneden en naar rechts")},
        {QStringLiteral("sign_minus"), QStringLiteral("min: naar boven en naar links")},
        {QStringLiteral("arrow_down"), QStringLiteral("pijl naar beneden")},
        {QStringLiteral("arrow_right"), QStringLiteral("pijl naar rechts")},
        {QStringLiteral("arrow_left"), QStringLiteral("pijl naar links")},
        {QStringLiteral("arrow_up"), QStringLiteral("pijl naar boven")},
        {QStringLiteral("btn_start"), QStringLiteral("start")},
        {QStringLiteral("btn_clear"), QStringLiteral("gum")},
    };
    // QHash::value returns an empty QString for a key it does not hold, so an unknown or misspelt
    // key, or one that differs only in case, gives no name rather than failing.
    return names.value(picture);
}

} // namespace content
