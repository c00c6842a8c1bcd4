// The pickers of the event forms' lookup fields, by the numbers the forms open them with. Numbers 1 to 5 mean the
// same picker in every event form (tatami mat, tournament, category, division, modality); a form adds its own
// numbers (its competitor picker, its katas) and finds a number among its own first.
#pragma once

#include <cstddef>

#include "database/field_ref.h"
#include "database/fields/Categoria.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Modalidades.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentList.h"

namespace qv::eventforms {

struct EventPicker {
    int number;
    const char* procedure;
    db::TableId table;
    db::Field value; // the field the lookup compares and the pick gives back
    db::Key key;     // read by this key to find the value
};

// The picker numbered `number`: the form's own (`own`, a static table) first, then the shared ones; nullptr when none.
template <std::size_t N> const EventPicker* findEventPicker(int number, const EventPicker (&own)[N])
{
    namespace f = db::f;
    namespace k = db::k;
    namespace t = db::t;
    static const EventPicker shared[] = {
        {1, "SelectTatamiMats", t::TatamiMats, f::TAT::TATAMIMATSNO, k::TAT::KEYTATAMIMATSNO},
        {2, "SelectTournamentList", t::TournamentList, f::TOL::CODIGODEEVENTO, k::TOL::KEYCODIGODEEVENTO},
        {3, "SelectCategoria", t::Categoria, f::KAT::CATEGORIAS, k::KAT::CATEGORIASKEY},
        {4, "SelectDivisiones", t::Divisiones, f::DIV::DIVISIONES, k::DIV::DIVICIONESKEY},
        {5, "SelectModalidad", t::Modalidades, f::MOD::MODALIDAD, k::MOD::KEYMOBALIDADES},
    };
    for (const EventPicker& p : own)
        if (p.number == number)
            return &p;
    for (const EventPicker& p : shared)
        if (p.number == number)
            return &p;
    return nullptr;
}

} // namespace qv::eventforms
