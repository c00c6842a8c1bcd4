/*
 * Finds and changes single keys in a text settings file, going through the whole file on each
 * call. Both methods of IniFile take their lines from readLines() and recognise headings and keys
 * with the same two helpers, so they agree on where a key is. No lines are kept between calls, so
 * the next call sees what has changed in the file since.
 */
#include "clock/ini_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include "framework/held_files.h"

namespace qv::clock {

namespace {

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (fw::isLockedByThisProcess(path) || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&f);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

// "[Name]" -> "Name"; empty when the line is no section heading.
QString sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.front() == QLatin1Char('[') && t.back() == QLatin1Char(']'))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool isKeyLine(const QString& line, const QString& key, QString* value = nullptr)
{
    // The first '=' splits the line, so "Path=a=b" has the key "Path" and the value "a=b".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return false;
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

} // namespace

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    bool inSection = false;
    for (const QString& line : readLines(path_)) {
        const QString s = sectionOf(line);
        if (!s.isEmpty()) {
            inSection = s.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString v;
        if (inSection && isKeyLine(line, key, &v))
            return v;
    }
    return fallback;
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) const
{
    QStringList lines = readLines(path_);
    const QString entry = key + QLatin1Char('=') + value;
    qsizetype sectionAt = -1, insertAt = -1;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        const QString s = sectionOf(lines[i]);
        if (!s.isEmpty()) {
            if (sectionAt >= 0)
                break; // the next section: the key was not in ours
            if (s.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = insertAt = i + 1;
            continue;
        }
        if (sectionAt < 0)
            continue;
        if (isKeyLine(lines[i], key)) {
            lines[i] = entry;
            done = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            // Keeps the place after the section's last line that is not blank, so a new key goes
            // above the blank lines before the next heading: with "[A]", "x=1", "", "[B]" it is
            // inserted at index 2.
            insertAt = i + 1;
        }
    }
    if (!done) {
        if (sectionAt < 0) {
            if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
                lines << QString();
            lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        } else {
            lines.insert(insertAt, entry);
        }
    }
    // QSaveFile writes a temporary file and puts it in place of the old one in commit(), so a
    // failed write leaves the old file as it was.
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    for (const QString& l : lines)
        out << l << '\n';
    // The stream's buffer must reach the file before commit(), or the end of the text would be
    // lost.
    out.flush();
    return f.commit();
}

QString localPath(const QString& path)
{
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The slashes are turned first because this looks for "./": ".\Digits\Paint.ini" becomes
    // "./Digits/Paint.ini" and then "Digits/Paint.ini".
    while (p.startsWith(QLatin1String("./")))
        p.remove(0, 2);
    if (p == QLatin1String("."))
        p.clear();
    return p;
}

} // namespace qv::clock
