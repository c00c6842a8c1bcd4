/*
 * Turns the irregular field names of a KumiteIndividual record into slots of field indexes, and
 * makes the moves between those slots. The builders compose names and resolve them through
 * field(), so a misspelt stem or a number out of range throws there instead of touching a wrong
 * field. The moves work on the indexes and write through put().
 */
#include "kumite_rules/slots.h"

#include <stdexcept>

#include "database/fields/KumiteIndividual.h"
#include "database/fitted.h"
#include "database/schema.h"

namespace qv::kumite {

using namespace qv::db;

namespace {

const TableDef& kumiteTable()
{
    static const TableDef* def = dictionary().find("KumiteIndividual");
    return *def;
}

} // namespace

int field(const QString& name)
{
    const int i = kumiteTable().fieldIndex(name.toStdString());
    if (i < 0)
        throw std::logic_error("KumiteIndividual has no field " + name.toStdString());
    return i;
}

Slot slot(const char* name, const char* dojo, const char* result, const char* points)
{
    return {field(QString::fromLatin1(name)), field(QString::fromLatin1(dojo)), field(QString::fromLatin1(result)),
            field(QString::fromLatin1(points))};
}

Slot roundOne(int n, const char* suffix)
{
    const QString s = QString::fromLatin1(suffix);
    // Position 1 has a name of its own: n = 1 gives COMPETIDOR1ROJOAZUL, while n = 4 with "_B"
    // gives COMPETIDOR4AZUL_B.
    const QString side =
        n == 1 ? QStringLiteral("ROJOAZUL") : (n % 2 ? QStringLiteral("ROJO") : QStringLiteral("AZUL"));
    return {field(QStringLiteral("COMPETIDOR%1%2").arg(n).arg(side) + s),
            field(QStringLiteral("COMPETIDOR%1DOJO").arg(n) + s), field(QStringLiteral("RESULTADOC%1B").arg(n) + s),
            field(QStringLiteral("PUNTOSC%1").arg(n) + s)};
}

Slot stem(const char* stemName)
{
    // The suffix comes off first because the dictionary puts it last: "REPECA1W_B" gives
    // CREPECA1W_B, DREPECA1W_B, RREPECA1W_B and PREPECA1W_B.
    QString st = QString::fromLatin1(stemName), suffix;
    if (st.endsWith(QLatin1String("_B"))) {
        suffix = QStringLiteral("_B");
        st.chop(2);
    }
    // Compared after the suffix is cut, so the exception holds for both sets.
    const QString points = st == QLatin1String("REPECA1A") ? QStringLiteral("PCREPECA1A") : QLatin1Char('P') + st;
    return {field(QLatin1Char('C') + st + suffix), field(QLatin1Char('D') + st + suffix),
            field(QLatin1Char('R') + st + suffix), field(points + suffix)};
}

Slot registration(int n, const char* suffix)
{
    const QString s = QString::fromLatin1(suffix);
    // The names follow REGIS3ROJO and REGIS3DOJO, except the name of entry 5 and the dojo of entry
    // 2, which carry an extra R.
    QString name = QStringLiteral("REGIS%1%2").arg(n).arg(n % 2 ? QStringLiteral("ROJO") : QStringLiteral("AZUL"));
    if (n == 5)
        name = QStringLiteral("REGISR5ROJO");
    const QString dojo = n == 2 ? QStringLiteral("REGISR2DOJO") : QStringLiteral("REGIS%1DOJO").arg(n);
    return {field(name + s), field(dojo + s), field(QStringLiteral("REGISRC%1B").arg(n) + s),
            field(QStringLiteral("REGISPC%1").arg(n) + s)};
}

bool isOne(const Record& r, int flag)
{
    // A flag of 2 is neither one nor zero, so a bout holding it moves nobody on that side and does
    // not count as undecided either.
    return r.dec(flag) == DecimalValue::fromInt(1);
}

bool isZero(const Record& r, int flag)
{
    return r.dec(flag).isZero();
}

void put(Record& r, int f, const Value& v)
{
    putFitted(r, f, v);
}

void putText(Record& r, int f, const QString& text)
{
    put(r, f, Value(text));
}

void copySlot(Record& r, const Slot& from, const Slot& to)
{
    putText(r, to.name, r.str(from.name));
    putText(r, to.dojo, r.str(from.dojo));
}

void emptySlot(Record& r, const Slot& s)
{
    putText(r, s.name, QString());
    putText(r, s.dojo, QString());
}

void resetSlot(Record& r, const Slot& s)
{
    emptySlot(r, s);
    put(r, s.result, Value(DecimalValue::fromInt(0)));
    put(r, s.points, Value(DecimalValue::fromInt(0)));
}

// The two tests run in order and are not exclusive. With both flags 1 the second copy overwrites
// the first, so `next` ends with the second side and `loserTo` with the first. `next` and
// `loserTo` must be other slots than the two sides, or the first copy would change what the second
// one reads. The copies touch only name and dojo, so the flags tested at the end are still those
// of the bout.
bool winnerForward(Record& r, const Slot& first, const Slot& second, const Slot& next, const Slot* loserTo)
{
    if (isOne(r, first.result)) {
        copySlot(r, first, next);
        if (loserTo)
            copySlot(r, second, *loserTo);
    }
    if (isOne(r, second.result)) {
        copySlot(r, second, next);
        if (loserTo)
            copySlot(r, first, *loserTo);
    }
    return isZero(r, first.result) && isZero(r, second.result);
}

bool anyOne(const Record& r, const std::vector<int>& flags)
{
    for (int f : flags)
        if (isOne(r, f))
            return true;
    return false;
}

namespace {

struct ReadyFields {
    int aka, akaDojo, ao, aoDojo;
};

const ReadyFields& readyFields()
{
    // Resolved at the first call and kept, so the four names are looked up once.
    static const ReadyFields f{
        field(QStringLiteral("READYCOMPETITORAKA")), field(QStringLiteral("READYCOMPETITORDOJOAKA")),
        field(QStringLiteral("READYCOMPETITORAO")), field(QStringLiteral("READYCOMPETITORDOJOAO"))};
    return f;
}

} // namespace

void putReadyPair(Record& r, const Slot& aka, const Slot& ao)
{
    const ReadyFields& f = readyFields();
    putText(r, f.aka, r.str(aka.name));
    putText(r, f.akaDojo, r.str(aka.dojo));
    putText(r, f.ao, r.str(ao.name));
    putText(r, f.aoDojo, r.str(ao.dojo));
}

void clearReadyPair(Record& r)
{
    const ReadyFields& f = readyFields();
    for (int x : {f.aka, f.akaDojo, f.ao, f.aoDojo})
        putText(r, x, QString());
}

bool anyOnDeck(const Record& r, int count)
{
    for (int n = 1; n <= count; ++n)
        if (!isZero(r, field(QStringLiteral("ONDECK%1").arg(n))))
            return true;
    return false;
}

} // namespace qv::kumite
