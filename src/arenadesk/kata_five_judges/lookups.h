// The lookup fields of the sixteen-competitor five-judge kata form and the pickers that fill them, by the
// numbers the form's run step opens them with.
#pragma once

#include <QString>
#include <vector>

#include "arenadesk/event_pickers.h"
#include "database/field_ref.h"

namespace qv::arenadesk::kata16 {

using Picker = EventPicker;

// Picker 1 to 7 and 38; nullptr for any other number.
const Picker* pickerByNumber(int number);

// What a pick copies besides the value itself.
enum class LookupCopy {
    Value,        // the value only
    Tournament,   // the tournament's date, name, organiser, city and address (cleared when nothing is picked)
    Registration, // the competitor's last name, country and school into the registration row and its slot
                  // (cleared when nothing is picked)
};

struct Lookup {
    QString field; // "KE:CODIGOEVENTO"
    int picker;
    LookupCopy copy = LookupCopy::Value;
    int row = 0; // the registration row (1..16) of a Registration lookup
};

// Every lookup field of the forms: tatami, event code, category, division, modality, the sixteen registration
// names, the sixteen katas, the names and katas of the semi-finalists (F) and of the final bout (W).
const std::vector<Lookup>& formLookups();
// Those of a form whose later rounds are `laterRounds`.
std::vector<Lookup> formLookups(const std::vector<char>& laterRounds);

} // namespace qv::arenadesk::kata16
