// The registration fees of a competitor: five kinds of event, each with a quantity, a charge flag, the cost of one
// entry (taken from the tournament list) and a registered-and-paid flag that only the operator ticks. From them the
// subtotals, the amount due (`CM:EXTRA9`) and the registration mark (`CM:EXTRA8`). Plain rules on records: no widgets.
#pragma once

#include <QString>
#include <array>

#include "database/decimal.h"
#include "database/field_ref.h"

namespace qv::db {
class Record;
}

namespace qv::arenadesk::registration {

constexpr int kEventKinds = 5; // kata, kumite, team kumite, all events, other

// The competitor's fields of one kind of event, and how the receipt names it.
struct EventFields {
    db::Field quantity;  // CM:QTYKATA …
    db::Field charge;    // CM:PAGOYNKATA …: 1 = charged on the total
    db::Field cost;      // CM:PAGOKATA …
    db::Field paid;      // CM:REGISTRACIONPAGOKATA …: 1 = registered and paid
    const char* receipt; // "Registration Kata"
};
const std::array<EventFields, kEventKinds>& eventFields();

struct EventLine {
    db::DecimalValue quantity;
    db::DecimalValue charge;
    db::DecimalValue cost;
    db::DecimalValue paid;
};
using EventLines = std::array<EventLine, kEventKinds>;

struct FeeTotals {
    std::array<db::DecimalValue, kEventKinds> subtotals; // quantity × cost of a charged event, else 0 (2 places)
    db::DecimalValue amountDue;                          // their sum, exact however large
    db::DecimalValue mark;                               // the paid flags added up, 1 at most
};

// The totals: a charged event (charge flag 1) costs quantity × cost, any other nothing; the paid flags play no part
// in the amount. The mark is the sum of the paid flags, made 1 when it is larger.
FeeTotals computeFees(const EventLines& lines);

EventLines eventLines(const db::Record& competitor);

// The largest amount due the register holds (CM:EXTRA9 is a DECIMAL(7,2)).
db::DecimalValue largestAmountDue();

// Writes the amount due and the mark into the competitor. False, writing nothing, when the amount due is more than
// the register holds; `why` then says so in the user's words.
bool storeTotals(db::Record& competitor, const FeeTotals& totals, QString* why = nullptr);

// "12,345.60": an amount with thousands separators and two places, however many digits it has.
QString amountText(const db::DecimalValue& amount);

} // namespace qv::arenadesk::registration
