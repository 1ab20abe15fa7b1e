#pragma once
// The class a school computer belongs to: the computer's system-wide settings, the
// INI file hoofdrekenen/hoofdrekenen.conf in the first folder of XDG_CONFIG_DIRS
// (default /etc/xdg) that has it, group [class]:
//
//   [class]
//   service=hoofdrekenen   a PostgreSQL service of libpq's pg_service.conf
//   name=groep 4b          the class
//
// The connection itself (host, database, user, sslmode) lives in the service, and
// the password in libpq's password file; neither is ever read by the program.
#include <QString>

namespace progress {

// The longest name of a class or a child that goes to the class's server.
constexpr int kLongestName = 200;

struct ClassSettings
{
    QString service;
    QString name;
    QString file;    // where they were read; empty when there is no settings file
    QString problem; // why a [class] group that is there cannot be used, for standard error

    bool configured() const { return !service.isEmpty() && !name.isEmpty(); }
};

ClassSettings readClassSettings();

// The connection options that make Qt's PostgreSQL driver connect through the
// service alone.
QString serviceOptions(const QString &service);

// Gives libpq a default connect timeout of 5 s (PGCONNECT_TIMEOUT) when neither the
// environment nor the service names one, so that an unreachable server does not
// hold a connection attempt for minutes. Changes the environment: to be called on
// the main thread before any connection is made.
void setDefaultConnectTimeout();

} // namespace progress
