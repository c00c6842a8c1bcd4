/*
 * Links each lookup field of the form to a picker number, and each number to the picker behind it.
 * The full list is built once on first use, and the overload copies out the part that suits a form
 * with fewer later rounds. A number used in the list must be known to pickerByNumber(), either
 * from its own table or through findEventPicker().
 */
#include "arenadesk/kata_five_judges/lookups.h"

#include <algorithm>

#include "arenadesk/kata_five_judges/slot_names.h"
#include "database/fields/Categoria.h"
#include "database/fields/Competidor.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Katas.h"
#include "database/fields/Modalidades.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentList.h"
#include "database/fields/KataEvent.h"
#include "arenadesk/window_head.h"

namespace qv::arenadesk::kata16 {

using namespace qv::db;

const Picker* pickerByNumber(int number)
{
    // Static, so that a pointer to one of these rows remains valid after the function returns.
    static const Picker own[] = {
        {6, "SelectCompetidor", t::Competidor, f::CM::NOMBRECOM, k::CM::NOMBREKEY},
        {7, "BrowseSelectNobresKatas", t::Katas, f::KN::NOMBREDEKATAS, k::KN::KEYNOMBREDEKATAS},
        {38, "SelectKatas", t::Katas, f::KN::NOMBREDEKATAS, k::KN::KEYNOMBREDEKATAS},
    };
    return findEventPicker(number, own);
}

const std::vector<Lookup>& formLookups()
{
    static const std::vector<Lookup> lookups = [] {
        std::vector<Lookup> out = {
            {fieldName(f::KE::TATAMIMATSNO), 1},  {fieldName(f::KE::CODIGOEVENTO), 2, LookupCopy::Tournament},
            {fieldName(f::KE::CATEGORIACODE), 3}, {fieldName(f::KE::DIVICION), 4},
            {fieldName(f::KE::MODALIDAD), 5},
        };
        for (int n = 1; n <= kCompetitors; ++n) {
            out.push_back({QStringLiteral("KE:REGISTRACIONCOMPETIDOR%1").arg(n), 6, LookupCopy::Registration, n});
            out.push_back({firstRoundSlot(n).withC("KATA"), 7});
        }
        for (const char round : {'F', 'W'}) {
            // Round F has four slots and round W two, which gives 8 and 4 lookups, a name and a
            // kata for each slot.
            for (int k = 1; k <= (round == 'F' ? kFinalists : 2); ++k) {
                out.push_back({laterSlot(k, round).name("NOMBRECOMPETIDOR"), 6});
                out.push_back({laterSlot(k, round).withC("KATA"), 38});
            }
        }
        return out;
    }();
    return lookups;
}

std::vector<Lookup> formLookups(const std::vector<char>& laterRounds)
{
    std::vector<Lookup> out;
    for (const Lookup& l : formLookups()) {
        // The round is read from the field name's last letter: with only 'F' in laterRounds,
        // "KE:KATAC2F" stays and "KE:KATAC2W" is dropped. Names with any other ending, such as
        // "KE:KATAC2", are always kept.
        const QChar last = l.field.back();
        const bool later = last == QLatin1Char('F') || last == QLatin1Char('W');
        if (!later || std::find(laterRounds.begin(), laterRounds.end(), last.toLatin1()) != laterRounds.end())
            out.push_back(l);
    }
    return out;
}

} // namespace qv::arenadesk::kata16
