/*
 * Builds and evaluates the fixed-length access strings, where place N sits at index N - 1. Text
 * from outside passes through one shared check-and-pad step, which differs between users and
 * groups only in its allowed characters and padding. Evaluation starts from all refused, so a
 * place nobody grants stays '0'. Rights lists are numbered by the same places.
 */
#include "security/access_string.h"

#include <QList>
#include <QStringList>

namespace qv::sec {

namespace {

QString filled(QChar c)
{
    return QString(kAccessStringLength, c);
}

QString normalized(QStringView text, QStringView allowed, QChar pad)
{
    // Rejected text gives an empty result, while valid empty text gives a full string of padding,
    // so a caller can tell them apart.
    if (text.size() > kAccessStringLength)
        return {};
    for (QChar c : text)
        if (!allowed.contains(c))
            return {};
    QString out = text.toString();
    out.append(QString(kAccessStringLength - out.size(), pad));
    return out;
}

} // namespace

QString fullAccess()
{
    return filled(kGranted);
}

QString noAccess()
{
    return filled(kRefused);
}

QString inheritedAccess()
{
    return filled(kInherited);
}

QString effectiveAccess(QStringView userOwn, const std::vector<QString>& groupStrings)
{
    QString out = noAccess();
    for (int i = 0; i < kAccessStringLength; ++i) {
        // Places past the end of a short or empty own string count as inherited, which leaves them
        // to the groups.
        const QChar own = i < userOwn.size() ? userOwn[i] : kInherited;
        if (own == kGranted || own == kRefused) {
            out[i] = own;
            continue;
        }
        for (const QString& g : groupStrings)
            if (i < g.size() && g[i] == kGranted)
                out[i] = kGranted;
    }
    return out;
}

bool grantsAccess(QStringView access)
{
    return rightGranted(access, 1);
}

bool rightGranted(QStringView access, int place)
{
    return place >= 1 && place <= access.size() && access[place - 1] == kGranted;
}

QString normalizedUserAccess(QStringView text)
{
    return normalized(text, u"01-", kInherited);
}

QString normalizedGroupAccess(QStringView text)
{
    return normalized(text, u"01", kRefused);
}

std::vector<AccessRight> parseRightsList(QStringView rights)
{
    std::vector<AccessRight> out;
    int place = 1;
    for (QStringView name : rights.split(u'|')) {
        name = name.trimmed();
        if (!name.isEmpty() && place <= kAccessStringLength)
            out.push_back({place, name.toString()});
        // Blank names count too: "Access||Print" gives places 1 and 3.
        ++place;
    }
    return out;
}

QString compactRightsList(QStringView rights)
{
    QStringList names;
    for (QStringView name : rights.split(u'|'))
        names.append(name.trimmed().toString());
    // Inner blanks must stay, or later names would move to other places.
    while (!names.isEmpty() && names.back().isEmpty())
        names.removeLast();
    return names.join(u'|');
}

} // namespace qv::sec
