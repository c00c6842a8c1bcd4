// The lookup fields of the kata event forms: the event's tournament, tatami, category, division and modality, the
// registration names and their katas, and the names and katas of the semi-finalists (F) and the final bout (W),
// each with its picker and what a pick copies.
#pragma once

#include <vector>

#include "event_forms/event_form.h"

namespace qv::arenadesk::kata16 {

// Every lookup of a form of `competitors` registration rows whose later rounds are `laterRounds` ('F', 'W'); of a
// window that shows fewer, the first `registrations` rows and the colours of the first `colours` slots (0: all). The
// registrations' katas are picked with picker `kataPicker` (7 "BrowseSelectNobresKatas", 38 "SelectKatas"). The
// tournament's address goes to KE:REGION and its city to KE:MUNICIPIO with `addressInRegion`, else the other way.
std::vector<eventforms::Lookup> formLookups(const std::vector<char>& laterRounds, int competitors = 16,
                                            int registrations = 0, int colours = 0, int kataPicker = 7,
                                            bool addressInRegion = false);

} // namespace qv::arenadesk::kata16
