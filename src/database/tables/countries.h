// The countries the scoreboard displays show a flag for, spelled as the displays look them up (letter case
// included), in the order they compare them. A new store's States starts with those that have a picture, so that a
// country picked there shows its flag.
#pragma once

#include <iterator>

namespace qv::db::tables {

inline constexpr const char* kFlagCountries[] = {
    "PR",         "afghanistan", "albania",    "angola",   "anguilla",  "argentine",      "aruba",
    "australia",  "austria",     "bahamas",    "barbados", "bermuda",   "bolivia2",       "bresil",
    "canada",     "chile",       "china",      "colombia", "congo",     "CostaRica",      "cuba",
    "ecuador",    "ElSalvador",  "europe",     "finland",  "france",    "germany",        "greece",
    "greenland",  "guatemala",   "haiti",      "honduras", "india",     "iran",           "iraq",
    "israel",     "italie",      "jamaica",    "japon",    "jordan",    "kenya",          "KoreaNorth",
    "KoreaSouth", "mexico",      "montenegro", "olympic",  "palestine", "paraguay",       "panama",
    "peru",       "philippines", "poland",     "portugal", "RD",        "russia",         "saudiarabia",
    "senegal",    "serbia",      "spain",      "sudan",    "syria",     "TrinidadTobago", "UnitedKingdom",
    "usa",        "yugoslavia",  "venezuela",
};
inline constexpr int kFlagCountryCount = static_cast<int>(std::size(kFlagCountries));
// Names of the table that no flag picture is laid out for: a new store does not offer them.
inline constexpr const char* kUnpicturedCountries[] = {"olympic"};

} // namespace qv::db::tables
