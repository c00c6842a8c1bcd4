/*
 * Works out what a competitor owes over the kinds of event and stores the result in the
 * competitor's record. The record is read into event lines, the totals are computed from those
 * lines without touching the record, and storing them is a separate step that can refuse.
 */
#include "arenadesk/registration/fees.h"

#include "database/fields/Competidor.h"
#include "database/record.h"

namespace qv::arenadesk::registration {

namespace f = db::f;
using db::DecimalValue;

// The position in this array ties everything together: line i and subtotal i belong to entry i, so
// a reordering here has to suit every user of those indexes.
const std::array<EventFields, kEventKinds>& eventFields()
{
    static const std::array<EventFields, kEventKinds> fields = {{
        {f::CM::QTYKATA, f::CM::PAGOYNKATA, f::CM::PAGOKATA, f::CM::REGISTRACIONPAGOKATA, "Registration Kata"},
        {f::CM::QTYKUMITE, f::CM::PAGOYNKUMITE, f::CM::PAGOKUMITE, f::CM::REGISTRACIONPAGOKUMITE,
         "Registration Kumite"},
        {f::CM::QTYTEAM, f::CM::PAGOYNTEAM, f::CM::PAGOEQUIPO, f::CM::REGISTRACIONPAGOEQUIPO, "Team competition Kata"},
        {f::CM::QTYALLEVENTS, f::CM::PAGOYNALLEVENT, f::CM::PAGOALLEVENTS, f::CM::REGISTRACIONPAGOALLEVENTS,
         "Register for all events Kata"},
        {f::CM::QTYOTRO, f::CM::PAGOYNOTROS, f::CM::PAGOOTRO, f::CM::REGISTRACIONPAGOOTROS,
         "Register on other events Kata"},
    }};
    return fields;
}

FeeTotals computeFees(const EventLines& lines)
{
    FeeTotals t;
    DecimalValue due(0, 2);
    DecimalValue flags(0, 2);
    const DecimalValue one = DecimalValue::fromInt(1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const EventLine& l = lines[i];
        // Only a charge flag of exactly 1 makes the event count. A quantity of 2 at 35.00 gives
        // 70.00 when charged and 0.00 otherwise.
        t.subtotals[i] = l.charge == one ? (l.quantity * l.cost).rounded(2) : DecimalValue(0, 2);
        due = due + t.subtotals[i];
        // Paid flags are added whether or not the event is charged.
        flags = flags + l.paid;
    }
    t.amountDue = due.rounded(2);
    // The sum is capped at 1, so three paid events give 1.00, the same as one, and none gives
    // 0.00.
    t.mark = (flags > one ? one : flags).rounded(2);
    return t;
}

EventLines eventLines(const db::Record& competitor)
{
    EventLines lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const EventFields& e = eventFields()[i];
        lines[i] = {competitor.dec(e.quantity), competitor.dec(e.charge), competitor.dec(e.cost),
                    competitor.dec(e.paid)};
    }
    return lines;
}

DecimalValue largestAmountDue()
{
    // 9999999 with two decimals is 99999.99, matching the seven digits checked in storeTotals.
    return DecimalValue(9999999, 2);
}

bool storeTotals(db::Record& competitor, const FeeTotals& totals, QString* why)
{
    // Checked before either field is set, so a refusal leaves the record as it was. The
    // explanation is optional, and a null pointer skips it.
    if (!totals.amountDue.fits(7, 2)) {
        if (why)
            *why = QStringLiteral("The amount due, %1, is more than a competitor's record can hold (%2). Lower the "
                                  "quantities or the costs.")
                       .arg(amountText(totals.amountDue), amountText(largestAmountDue()));
        return false;
    }
    competitor.set(f::CM::EXTRA9, db::Value(totals.amountDue));
    competitor.set(f::CM::EXTRA8, db::Value(totals.mark));
    return true;
}

QString amountText(const DecimalValue& amount)
{
    const QString plain = QString::fromStdString(amount.toString(2));
    // The sign is set aside first, or -123 would become "-,123".
    const bool negative = plain.startsWith(QLatin1Char('-'));
    QString digits = negative ? plain.mid(1) : plain;
    // Relies on the two-decimal text having a point, which splits off the whole part.
    const int dot = static_cast<int>(digits.indexOf(QLatin1Char('.')));
    QString whole = digits.left(dot);
    // Working from the right keeps the earlier positions valid: 1234567 becomes 1234,567 and then
    // 1,234,567.
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + digits.mid(dot);
}

} // namespace qv::arenadesk::registration
