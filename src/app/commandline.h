#pragma once
// The program's command line:
//
//   hoofdrekenen                  the trainer; the minutes are kept for the account's name
//   hoofdrekenen --leerling NAAM  the trainer; the minutes are kept for NAAM
//   hoofdrekenen --overzicht      the overview of the kept minutes, for grown-ups
//   hoofdrekenen -h | --help      the usage, on standard output
//   hoofdrekenen -v | --version   the program's name and version, on standard output
//
// It is read twice. Before any display is looked for, so that a teacher on a text
// console gets the help and the version, and a mistake in the program's own options
// is told at once. An argument the program does not know may still be one of the
// toolkit's own (-platform, -display, -style ...), which only the application object
// takes out of the list; so such an argument is judged only the second time, after
// that.
#include <QString>
#include <QStringList>
#include <optional>

namespace commandline {

struct Options
{
    bool overview = false;
    QString child; // simplified; empty for the account's name
};

// The arguments of main() before there is an application object.
QStringList arguments(int argc, char **argv);

// The status to end with when the command line is answered without starting the
// program: 0 after the help or the version on standard output, 2 after a mistake in
// the program's own options on standard error (with a pointer to --help). Nothing,
// and nothing said, when the program is to start.
std::optional<int> answerBeforeDisplay(const QStringList &arguments);

// The options, read from the arguments the toolkit has left (QCoreApplication::
// arguments()); nothing after a mistake, told on standard error as above: end with
// status 2.
std::optional<Options> options(const QStringList &arguments);

} // namespace commandline
