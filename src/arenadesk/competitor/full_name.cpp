/*
 * Joins two right-trimmed name parts and cuts the result; an empty first name leaves the blank in
 * front.
 */
#include "arenadesk/competitor/full_name.h"

namespace qv::arenadesk::competitors {

namespace {

QString clipped(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

} // namespace

QString composeFullName(const QString& first, const QString& last)
{
    return (clipped(first) + QLatin1Char(' ') + clipped(last)).left(30);
}

} // namespace qv::arenadesk::competitors
