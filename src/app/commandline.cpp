/*
 * Reads the program's command line into a Reading, which asks to start with Options, to print the
 * help or the version, or to report a mistake in Dutch with exit code 2. read lets help and
 * version win over everything else, then sorts out parser failures and stray arguments, then
 * checks the pupil's name. answerBeforeDisplay decides only what needs no display and leaves
 * unknown options and stray arguments undecided, since the toolkit may still take them. options
 * reads the line again, prints any answer other than Start, and returns options only for Start.
 */
#include "commandline.h"

#include "progress/classsettings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <algorithm>
#include <cstdio>

namespace commandline {

namespace {

// Exit code for every mistake on the line; help and version exit with 0.
constexpr int kMistake = 2;
constexpr qsizetype kWidth = 79; // of the help's lines

QString description()
{
    return QStringLiteral("Hoofdrekenen oefenen voor groep 4: optellen en aftrekken tot 100, steeds een minuut lang.");
}

// The parser with the program's options. Words after one dash are options too
// (-h, -v, -leerling), as the toolkit's own are (-platform, -display).
struct Line
{
    QCommandLineOption child{QStringLiteral("leerling"),
                             QStringLiteral("Bewaar de geoefende minuten onder NAAM in plaats van onder de naam van "
                                            "het account (hoogstens %1 tekens).")
                                 .arg(progress::kLongestName),
                             QStringLiteral("NAAM")};
    QCommandLineOption overview{QStringLiteral("overzicht"),
                                QStringLiteral("Open het overzicht van de bewaarde minuten, voor ouders en "
                                               "leerkrachten.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Toon deze hulp en stop.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Toon de naam en de versie van het programma en stop.")};
    QCommandLineParser parser;

    Line()
    {
        // Makes -leerling and -overzicht mean the same as their two-dash forms, instead of being
        // read as clusters of one-letter options.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(description());
        parser.addOptions({child, overview, help, version});
    }

    // The options in the order the help lists them; helpText walks this list twice, once for the
    // column and once for the lines.
    QList<const QCommandLineOption *> all() const { return {&child, &overview, &help, &version}; }
};

// "-h, --help", "--leerling NAAM"
QString synopsis(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString s = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        s += u' ' + option.valueName();
    return s;
}

// The words of text in lines of at most kWidth, the first after lead, the others
// indented as far.
QString wrapped(const QString &lead, const QString &text)
{
    const QString indent(lead.size(), u' ');
    QString out, line = lead;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // Breaks only when the line already holds a word, so a word longer than the width still
        // gets a line of its own.
        if (line.size() > indent.size() && line.size() + 1 + word.size() > kWidth) {
            out += line + u'\n';
            line = indent;
        }
        line += (line.size() > indent.size() ? QStringLiteral(" ") : QString()) + word;
    }
    return out + line + u'\n';
}

QString helpText(const Line &line)
{
    qsizetype column = 0;
    // The widest synopsis sets the column: "--leerling NAAM" has 15 characters, so every
    // description starts after two spaces, the padded synopsis and two more, at position 19.
    for (const QCommandLineOption *option : line.all())
        column = std::max(column, synopsis(*option).size());
    QString text = QStringLiteral("Gebruik: hoofdrekenen [--leerling NAAM | --overzicht]\n\n") + wrapped({}, description())
        + QStringLiteral("\nOpties:\n");
    // A negative field width pads the synopsis on the right, which left-aligns it in the column.
    for (const QCommandLineOption *option : line.all())
        text += wrapped(QStringLiteral("  %1  ").arg(synopsis(*option), -int(column)), option->description());
    return text + QStringLiteral("\nMeer in de handleiding: man hoofdrekenen\n");
}

// What the command line asks for.
struct Reading
{
    enum class Ask { Start, Help, Version, Mistake };
    Ask ask = Ask::Start;
    Options options;
    QString mistake;            // in Dutch
    bool toolkitsMay = false;   // the mistake is an argument the toolkit may still take
};

// The option as it was typed, for the name the parser gives (without dashes).
QString typed(const QStringList &arguments, const QString &name)
{
    for (const QString &a : arguments.mid(1)) {
        // Compares the part before any '=' after one or two dashes are taken off, so "-x=3" is
        // reported as "-x"; when nothing matches, the two-dash form is used.
        if (a.startsWith(u'-') && a.section(u'=', 0, 0).mid(a.startsWith(QLatin1String("--")) ? 2 : 1) == name)
            return a.section(u'=', 0, 0);
    }
    return QStringLiteral("--") + name;
}

Reading read(const QStringList &arguments)
{
    Line line;
    Reading r;
    // The outcome of parse is kept but not acted on yet, so that help or version anywhere on the
    // line still wins over a mistake.
    const bool parsed = line.parser.parse(arguments);
    // The help and the version go before anything else on the line, whichever
    // comes first.
    for (const QString &name : line.parser.optionNames()) {
        // optionNames keeps the order of the line, so "--version --help" prints the version.
        if (line.help.names().contains(name) || line.version.names().contains(name)) {
            r.ask = line.help.names().contains(name) ? Reading::Ask::Help : Reading::Ask::Version;
            return r;
        }
    }
    r.ask = Reading::Ask::Mistake;
    if (!parsed) {
        if (const QStringList unknown = line.parser.unknownOptionNames(); !unknown.isEmpty()) {
            r.mistake = QStringLiteral("onbekende optie '%1'").arg(typed(arguments, unknown.first()));
            // An unknown option may still belong to the toolkit, such as -platform, so
            // answerBeforeDisplay leaves it undecided.
            r.toolkitsMay = true;
            return r;
        }
        // The parser's other mistakes are about a value: none after --leerling, or
        // one given to an option that takes none. Its text quotes the option as it
        // was typed.
        const QString error = line.parser.errorText();
        // Takes the text between the first and the last quote of the parser's message, which is
        // the option as typed, such as "-leerling".
        const QString option = error.section(u'\'', 1, -2);
        const bool child = line.child.names().contains(option.mid(option.startsWith(QLatin1String("--")) ? 2 : 1));
        r.mistake = child ? QStringLiteral("na '%1' hoort een naam").arg(option)
                          : QStringLiteral("optie '%1' neemt geen waarde").arg(option);
        return r;
    }
    if (const QStringList extra = line.parser.positionalArguments(); !extra.isEmpty()) {
        r.mistake = QStringLiteral("onverwacht argument '%1'").arg(extra.first());
        r.toolkitsMay = true;
        return r;
    }
    r.options.overview = line.parser.isSet(line.overview);
    // simplified trims the name and joins inner runs of blanks into one space, so a name of only
    // blanks counts as missing, and the length limit applies to the tidied name.
    r.options.child = line.parser.value(line.child).simplified();
    if (line.parser.isSet(line.child) && r.options.child.isEmpty())
        r.mistake = QStringLiteral("na '--leerling' hoort een naam");
    else if (r.options.child.size() > progress::kLongestName)
        r.mistake = QStringLiteral("de naam na '--leerling' is langer dan %1 tekens").arg(progress::kLongestName);
    else if (r.options.overview && line.parser.isSet(line.child))
        r.mistake = QStringLiteral("'--leerling' en '--overzicht' gaan niet samen");
    else
        r.ask = Reading::Ask::Start;
    return r;
}

int answer(const Reading &r)
{
    switch (r.ask) {
    case Reading::Ask::Help:
        // A fresh parser, built only to list its options.
        std::fputs(qPrintable(helpText(Line())), stdout);
        return 0;
    case Reading::Ask::Version:
        std::fputs("hoofdrekenen " HOOFDREKENEN_VERSION "\n", stdout);
        return 0;
    case Reading::Ask::Mistake:
        std::fprintf(stderr, "hoofdrekenen: %s\nZie 'hoofdrekenen --help' voor de opties.\n", qPrintable(r.mistake));
        return kMistake;
    case Reading::Ask::Start:
        break;
    }
    return 0;
}

} // namespace

QStringList arguments(int argc, char **argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

std::optional<int> answerBeforeDisplay(const QStringList &arguments)
{
    const Reading r = read(arguments);
    // Start and the mistakes the toolkit may still explain give no answer here; help, version and
    // the other mistakes end the program with the code that answer returns.
    if (r.ask == Reading::Ask::Start || r.toolkitsMay)
        return std::nullopt;
    return answer(r);
}

std::optional<Options> options(const QStringList &arguments)
{
    const Reading r = read(arguments);
    // Any answer but Start is printed here, and no options come back.
    if (r.ask != Reading::Ask::Start) {
        answer(r);
        return std::nullopt;
    }
    return r.options;
}

} // namespace commandline
