/*
 * Turns a class file's bytes into a preview of which names it would add to the class list, and
 * checks single names typed for that list. previewClassFile decodes the bytes, splits them into
 * lines and fields, looks for a header whose columns name the children, then gives each line a
 * verdict against the current list and the lines before it. nameKey is the one notion of "the same
 * name" that both the import and nameRefusal use, so a name the import calls present is also one
 * the form refuses. previewClassFileAt only guards the read from disk and hands the bytes on, and
 * verdictText turns each verdict into the line the preview shows.
 */
#include "progress/classlist.h"

#include "progress/classsettings.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>

namespace progress {

namespace {

// Windows-1252 where it differs from Latin-1: the bytes 0x80 to 0x9F. The five it
// leaves undefined stay the control characters Latin-1 has there.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray &bytes)
{
    // Each byte becomes exactly one UTF-16 unit, so the string can be sized up front and filled in
    // place; bytes outside 0x80 to 0x9F keep their Latin-1 code point.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kWindows1252[b - 0x80] : char16_t(b));
    }
    return text;
}

// A character that no name holds: a control character (a tab aside, which is a
// blank) or the mark of a byte that could not be read.
bool unreadable(QChar c)
{
    // A tab is let through because simplified() later turns it into a space; a vertical tab or
    // form feed is a control character and is refused.
    return (c.category() == QChar::Other_Control && c != u'\t') || c == QChar::ReplacementCharacter;
}

bool holdsUnreadable(const QString &text)
{
    return std::any_of(text.begin(), text.end(), unreadable);
}

// The file's text and the name of its encoding; no text for a file of no text.
std::pair<QString, QString> decode(const QByteArray &bytes)
{
    // Byte-order marks are checked first because UTF-16 text is full of zero bytes and would
    // otherwise be rejected by the check for '\0' below.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {QStringDecoder(QStringDecoder::Utf8)(bytes.mid(3)), QStringLiteral("UTF-8")};
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return {utf16(bytes.mid(2)), QStringLiteral("UTF-16")};
    }
    // Without a byte-order mark, a zero byte means the file is binary; the empty pair leaves the
    // encoding empty, which previewClassFile reports as "not a text file".
    if (bytes.contains('\0'))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // Only when strict UTF-8 decoding fails is the file read as Windows-1252, which cannot fail
    // because every byte maps to a character.
    if (!utf8.hasError())
        return {text, QStringLiteral("UTF-8")};
    return {fromWindows1252(bytes), QStringLiteral("Windows-1252")};
}

// The file's lines, whatever ends them; nothing after the last line's end.
QStringList linesOf(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r')
            continue;
        lines << text.mid(start, i - start);
        // A "\r\n" pair ends a single line, while a lone '\r' or '\n' also ends one, so "a\r\n\nb"
        // gives "a", "" and "b".
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A trailing line end adds no empty last line, but blank lines in between are kept so that
    // line numbers stay true to the file.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

// The fields of one line separated by `separator` (none: the line is one field). A
// field may be quoted, with "" for a quote inside; a quote left open ends with the
// line.
QStringList fieldsOf(const QString &line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Inside quotes the separator is ordinary text, so "\"Vries, Eva de\",12" split on ','
        // gives "Vries, Eva de" and "12".
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                field += c, ++i;
            else
                quoted = false;
        } else if (c == u'"' && field.trimmed().isEmpty() && !wasQuoted) {
            // A quote opens only at the start of a field, blanks before it aside, and only once
            // per field; the blanks are dropped and any text after the closing quote is appended
            // as it stands.
            field.clear();
            quoted = wasQuoted = true;
        } else if (!separator.isNull() && c == separator) {
            fields << field;
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    // The last field is always added, so an empty line yields one empty field and "a;" yields "a"
    // and "".
    fields << field;
    return fields;
}

// What a column of the header holds.
enum class Column { Other, Whole, First, Given, Middle, Last };

Column columnOf(const QString &header)
{
    // Only letters count, case-folded, so "Voor naam", "First_Name" and "ACHTERNAAM:" match
    // "voornaam", "firstname" and "achternaam".
    QString key;
    for (const QChar c : header.toCaseFolded())
        if (c.isLetter())
            key += c;
    static const QHash<QString, Column> known{
        {QStringLiteral("naam"), Column::Whole},           {QStringLiteral("leerling"), Column::Whole},
        {QStringLiteral("leerlingnaam"), Column::Whole},   {QStringLiteral("naamleerling"), Column::Whole},
        {QStringLiteral("volledigenaam"), Column::Whole},  {QStringLiteral("kind"), Column::Whole},
        {QStringLiteral("name"), Column::Whole},           {QStringLiteral("fullname"), Column::Whole},
        {QStringLiteral("pupil"), Column::Whole},          {QStringLiteral("student"), Column::Whole},
        {QStringLiteral("roepnaam"), Column::First},       {QStringLiteral("voornaam"), Column::First},
        {QStringLiteral("firstname"), Column::First},      {QStringLiteral("givenname"), Column::First},
        {QStringLiteral("voornamen"), Column::Given},      {QStringLiteral("tussenvoegsel"), Column::Middle},
        {QStringLiteral("tussenvoegsels"), Column::Middle}, {QStringLiteral("voorvoegsel"), Column::Middle},
        {QStringLiteral("voorvoegsels"), Column::Middle},  {QStringLiteral("achternaam"), Column::Last},
        {QStringLiteral("familienaam"), Column::Last},     {QStringLiteral("geslachtsnaam"), Column::Last},
        {QStringLiteral("lastname"), Column::Last},        {QStringLiteral("surname"), Column::Last},
    };
    return known.value(key, Column::Other);
}

// The columns a name is made of, in the order they are joined: a first name with
// its prefix and surname when there is one (the call name before the given
// names), otherwise the whole name, otherwise the surname.
QList<int> nameColumns(const QStringList &header)
{
    auto find = [&header](Column c) {
        for (int i = 0; i < header.size(); ++i)
            if (columnOf(header[i]) == c)
                return i;
        return -1;
    };
    int first = find(Column::First);
    if (first < 0)
        first = find(Column::Given);
    const int whole = find(Column::Whole), middle = find(Column::Middle), last = find(Column::Last);
    QList<int> columns;
    // Split name columns win over a whole-name column when both exist; for
    // "Roepnaam;Tussenvoegsel;Achternaam" the result is 0, 1, 2, and for "Naam;Klas" it is 0.
    if (first >= 0 || whole < 0) {
        for (const int c : {first, middle, last})
            if (c >= 0)
                columns << c;
        if (first < 0 && last < 0)
            columns.clear(); // a prefix alone names no one
    } else {
        columns << whole;
    }
    return columns;
}

QString problemText(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

QString tidyName(const QString &name)
{
    // NFC makes a precomposed "é" and an "e" with a combining accent equal, and simplified() trims
    // the name and collapses inner runs of blanks to one space.
    return name.normalized(QString::NormalizationForm_C).simplified();
}

QString nameKey(const QString &name)
{
    QString key = tidyName(name).toCaseFolded();
    // Spaces are removed entirely, so "De Vries", "devries" and "de  vries" share the key
    // "devries".
    key.remove(u' ');
    return key;
}

QStringList sortedNames(QStringList names)
{
    QCollator dutch{QLocale(QLocale::Dutch, QLocale::Netherlands)};
    dutch.setCaseSensitivity(Qt::CaseInsensitive);
    dutch.setNumericMode(true);
    // Numeric mode puts "Eva 2" before "Eva 10"; names the collator finds equal, such as "eva" and
    // "Eva", fall back to comparing code units so the order does not depend on the input's order.
    std::sort(names.begin(), names.end(), [&dutch](const QString &a, const QString &b) {
        const int c = dutch.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QString nameRefusal(const QString &name, const QStringList &list, const QString &renaming)
{
    const QString tidy = tidyName(name);
    // An empty result means the name is accepted; each refusal is the sentence the form shows.
    if (tidy.isEmpty())
        return QStringLiteral("Vul een naam in.");
    if (tidy.size() > kLongestName)
        return QStringLiteral("Een naam mag hoogstens %1 tekens lang zijn.").arg(kLongestName);
    if (holdsUnreadable(tidy))
        return QStringLiteral("Een naam mag alleen letters, cijfers en leestekens bevatten.");
    const QString key = nameKey(tidy);
    for (const QString &other : list) {
        // When renaming, a match with the old name's key is ignored, so "Eva" can become "eva" or
        // "EVA" without being refused as a duplicate of itself.
        if (nameKey(other) == key && (renaming.isNull() || nameKey(other) != nameKey(renaming)))
            return QStringLiteral("Er staat al een %1 op de klaslijst. Kies een naam die nog niet op de lijst staat.")
                .arg(other);
    }
    return {};
}

QStringList ImportPreview::fresh() const
{
    QStringList names;
    for (const ImportedName &n : this->names)
        if (n.verdict == ImportedName::Verdict::New)
            names << n.name;
    return names;
}

int ImportPreview::count(ImportedName::Verdict verdict) const
{
    return int(std::count_if(names.begin(), names.end(), [verdict](const ImportedName &n) { return n.verdict == verdict; }));
}

ImportPreview previewClassFile(const QByteArray &bytes, const QStringList &list)
{
    ImportPreview preview;
    // The file is refused before decoding; previewClassFileAt reads one byte more than this limit
    // exactly so that this check can catch a file that is too large.
    if (bytes.size() > kLargestClassFile) {
        preview.problem = QStringLiteral("Het bestand is groter dan %1 MB; een klaslijst is veel kleiner. Kies de lijst "
                                         "van één klas.")
                              .arg(kLargestClassFile / (1024 * 1024));
        return preview;
    }
    const auto [text, encoding] = decode(bytes);
    preview.encoding = encoding;
    const qsizetype controls = std::count_if(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r';
    });
    // Besides tabs and line ends, a few stray control characters are tolerated; for 1,000
    // characters the limit is 2 + 10 = 12, and a 13th rejects the file.
    if (encoding.isEmpty() || controls > 2 + text.size() / 100) {
        preview.problem = problemText("Dit is geen tekstbestand met namen. Kies een lijst met één naam per regel, "
                                      "of een CSV-bestand uit de leerlingenadministratie.");
        return preview;
    }
    QStringList lines = linesOf(text);
    if (lines.size() > kMostClassFileLines) {
        preview.problem = QStringLiteral("Het bestand heeft meer dan %1 regels; een klaslijst heeft er veel minder. "
                                         "Kies de lijst van één klas.")
                              .arg(kMostClassFileLines);
        return preview;
    }
    if (text.trimmed().isEmpty()) {
        preview.problem = problemText("Het bestand is leeg.");
        return preview;
    }

    // The header: the first line with text, when a separator splits it into
    // columns of which one names the children (a lone "Naam" is a header too).
    int header = 0;
    // The check for an empty text above guarantees that a line with text exists, so this loop
    // cannot run past the end.
    while (lines[header].trimmed().isEmpty())
        ++header;
    QChar separator;
    QList<int> columns;
    // Separators are tried in this order, and a candidate counts only if it splits the line into
    // at least two fields; the last, null candidate treats the whole line as one field, so a lone
    // "Naam" is still a header.
    for (const QChar candidate : {QChar(u';'), QChar(u'\t'), QChar(u','), QChar()}) {
        const QStringList fields = fieldsOf(lines[header], candidate);
        if (!candidate.isNull() && fields.size() < 2)
            continue;
        columns = nameColumns(fields);
        if (!columns.isEmpty()) {
            separator = candidate;
            for (const int c : columns)
                preview.columns << fields[c].simplified();
            break;
        }
    }
    if (columns.isEmpty()) {
        // No header: one name a line, unless the lines are a table of columns that
        // cannot be told apart. (A comma may be part of a name: "Vries, Eva de".)
        if (lines[header].contains(u';') || lines[header].contains(u'\t')) {
            preview.problem = problemText("De eerste regel noemt geen kolom met namen, zoals Naam, Leerling, of "
                                          "Roepnaam en Achternaam. Sla de lijst op met zo'n kopregel, of met één "
                                          "naam per regel.");
            return preview;
        }
        // Without a header, the whole of every line is one name, and header -1 makes the loop
        // below start at the file's first line.
        columns << 0;
        header = -1;
    }

    // The list is keyed by nameKey so that a file name matching it in another case or spacing is
    // reported together with the spelling on the list.
    QHash<QString, QString> onList;
    for (const QString &name : list)
        onList.insert(nameKey(name), name);
    QHash<QString, qsizetype> earlier; // a child's first line among the names
    for (int i = header + 1; i < lines.size(); ++i) {
        const QStringList fields = fieldsOf(lines[i], separator);
        QStringList parts;
        for (const int c : columns)
            parts << fields.value(c);
        const QString raw = parts.join(u' ');
        ImportedName n;
        // Lines are numbered from 1 as in the file, counting the header and blank lines, so that
        // verdictText's "regel %1" points at the right line.
        n.line = i + 1;
        n.name = tidyName(raw);
        const QString key = nameKey(n.name);
        // Unreadable characters are looked for in the raw text, because simplified() would turn a
        // vertical tab or form feed into a space and hide it; in the shown name they become '?'.
        if (holdsUnreadable(raw)) {
            n.verdict = ImportedName::Verdict::Unreadable;
            std::replace_if(n.name.begin(), n.name.end(), unreadable, QChar(u'?'));
        } else if (n.name.isEmpty()) {
            n.verdict = ImportedName::Verdict::Empty;
        } else if (n.name.size() > kLongestName) {
            n.verdict = ImportedName::Verdict::TooLong;
        } else if (earlier.contains(key)) {
            n.verdict = ImportedName::Verdict::Repeated;
            n.sameAs = preview.names[earlier[key]].name;
            n.sameLine = preview.names[earlier[key]].line;
        } else if (onList.contains(key)) {
            n.verdict = ImportedName::Verdict::Present;
            n.sameAs = onList[key];
        }
        // Only names that could be taken count as earlier, so a second "Eva" after a too-long or
        // unreadable line is judged by itself, and one already on the list makes its later copies
        // Repeated rather than Present.
        if (n.verdict == ImportedName::Verdict::New || n.verdict == ImportedName::Verdict::Present)
            earlier.insert(key, preview.names.size());
        preview.names << n;
    }
    return preview;
}

ImportPreview previewClassFileAt(const QString &path, const QStringList &list)
{
    ImportPreview preview;
    // A device or a pipe could be read for ever, or never answer.
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        preview.problem = QStringLiteral("%1 kan niet gelezen worden.").arg(info.fileName());
        return preview;
    }
    // The read stops one byte past the limit, so an oversized file is never read whole yet still
    // fails previewClassFile's size check.
    return previewClassFile(file.read(kLargestClassFile + 1), list);
}

QString verdictText(const ImportedName &name)
{
    // The other spelling is shown only when it differs, so "eva" against "Eva" on the list reads
    // "staat al op de klaslijst als Eva".
    const bool spelledSo = name.sameAs == name.name;
    switch (name.verdict) {
    case ImportedName::Verdict::New:
        return {};
    case ImportedName::Verdict::Present:
        return spelledSo ? QStringLiteral("staat al op de klaslijst")
                         : QStringLiteral("staat al op de klaslijst als %1").arg(name.sameAs);
    case ImportedName::Verdict::Repeated:
        return spelledSo ? QStringLiteral("staat ook op regel %1").arg(name.sameLine)
                         : QStringLiteral("staat ook op regel %1, als %2").arg(name.sameLine).arg(name.sameAs);
    case ImportedName::Verdict::Empty:
        return QStringLiteral("lege regel");
    case ImportedName::Verdict::TooLong:
        return QStringLiteral("langer dan %1 tekens").arg(kLongestName);
    case ImportedName::Verdict::Unreadable:
        return QStringLiteral("onleesbare tekens");
    }
    return {};
}

} // namespace progress
