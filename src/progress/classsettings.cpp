/*
 * Finds the first hoofdrekenen/hoofdrekenen.conf among the XDG_CONFIG_DIRS folders and reads its
 * [class] group into a ClassSettings, which gets a service and a name only when both pass every
 * check and otherwise a problem text. serviceOptions then makes the driver's option string from
 * that service, and setDefaultConnectTimeout puts libpq's timeout into the environment before any
 * connection.
 */
#include "progress/classsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace progress {

ClassSettings readClassSettings()
{
    ClassSettings s;
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    // Empty entries, as in "/a::/b", are skipped, and the search stops at the first folder that
    // holds the file.
    for (const QString &dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        const QString file = QDir(dir).filePath(QStringLiteral("hoofdrekenen/hoofdrekenen.conf"));
        if (QFileInfo(file).isFile()) {
            s.file = file;
            break;
        }
    }
    if (s.file.isEmpty())
        return s;
    QSettings ini(s.file, QSettings::IniFormat);
    // A file without a [class] group leaves file set and problem empty, so configured() is false
    // without an error.
    if (!ini.childGroups().contains(QLatin1String("class")))
        return s;
    ini.beginGroup(QStringLiteral("class"));
    const QString service = ini.value(QStringLiteral("service")).toString().trimmed();
    // simplified() trims and folds inner runs of blanks, so "groep  4b " becomes "groep 4b".
    const QString name = ini.value(QStringLiteral("name")).toString().simplified();
    // A service name goes into libpq's connection string: nothing but a plain word.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]{1,63}$"));
    // Only the first failing check is reported.
    if (service.isEmpty() || name.isEmpty())
        s.problem = QStringLiteral("the group [class] of %1 needs both a service and a name").arg(s.file);
    else if (!plain.match(service).hasMatch())
        s.problem = QStringLiteral("the service in %1 may hold only letters, digits, '_', '.' and '-'").arg(s.file);
    else if (name.size() > kLongestName)
        s.problem = QStringLiteral("the class name in %1 is longer than %2 characters").arg(s.file).arg(kLongestName);
    // On any problem service and name stay empty, so configured() is false.
    if (s.problem.isEmpty()) {
        s.service = service;
        s.name = name;
    }
    return s;
}

QString serviceOptions(const QString &service)
{
    return QStringLiteral("service=%1").arg(service);
}

void setDefaultConnectTimeout()
{
    // A value in the service wins over the environment's, in libpq's own order.
    if (!qEnvironmentVariableIsSet("PGCONNECT_TIMEOUT"))
        qputenv("PGCONNECT_TIMEOUT", "5");
}

} // namespace progress
