#include "framework/widget_text.h"

namespace qv::fw {

namespace {

bool marksKey(const QString& s, qsizetype i)
{
    return i + 1 < s.size() && s[i + 1].isLetterOrNumber();
}

// An "&" that opens the text in front of a blank ("& Category:") is a marker whose key fell on the blank: it is not
// drawn and marks no key. Between words ("Team Kumite & Kata") the same "&" stands for itself.
bool marksTheBlank(const QString& s, qsizetype i)
{
    return i == 0 && s.size() > 1 && s[0] == QLatin1Char('&') && s[1] == QLatin1Char(' ');
}

// Walks the declared text: `marker` gets each access-key letter, `literal` each other character (an ampersand
// standing for itself included).
template <class Marker, class Literal> void walk(const QString& s, Marker marker, Literal literal)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (marksTheBlank(s, i)) {
            continue;
        } else if (s[i] != QLatin1Char('&')) {
            literal(s[i]);
        } else if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) {
            literal(s[i]);
            ++i;
        } else if (marksKey(s, i)) {
            marker(s[++i]);
        } else {
            literal(s[i]);
        }
    }
}

} // namespace

QString mnemonicText(const QString& declared)
{
    if (!declared.contains(QLatin1Char('&')))
        return declared;
    QString out;
    out.reserve(declared.size() + 4);
    walk(
        declared,
        [&](QChar c) {
            out += QLatin1Char('&');
            out += c;
        },
        [&](QChar c) {
            if (c == QLatin1Char('&'))
                out += QLatin1Char('&');
            out += c;
        });
    return out;
}

QString literalText(const QString& text)
{
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString withoutMnemonics(const QString& declared)
{
    QString out;
    out.reserve(declared.size());
    walk(
        declared, [&](QChar c) { out += c; }, [&](QChar c) { out += c; });
    return out;
}

bool hasMnemonic(const QString& declared)
{
    bool found = false;
    walk(
        declared, [&](QChar) { found = true; }, [](QChar) {});
    return found;
}

QString underlinedMnemonicHtml(const QString& declared)
{
    QString out = QStringLiteral("<span style=\"white-space:pre\">");
    walk(
        declared, [&](QChar c) { out += QStringLiteral("<u>") + QString(c).toHtmlEscaped() + QStringLiteral("</u>"); },
        [&](QChar c) { out += QString(c).toHtmlEscaped(); });
    return out + QStringLiteral("</span>");
}

} // namespace qv::fw
