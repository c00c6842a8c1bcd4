#include "arenadesk/team_events/stored_on_accept.h"

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "arenadesk/team_events/shape.h"
#include "arenadesk/team_events/window.h"
#include "database/schema.h"
#include "team_rules/layout.h"

namespace qv::arenadesk::team_events {

namespace {

// The fields named, by their names without the table's prefix; a name the table lacks is a fault of this file.
std::set<int> named(std::initializer_list<std::initializer_list<const char*>> families)
{
    const db::TableDef& t = *db::dictionary().find("KumiteEquipo5");
    std::set<int> out;
    for (const auto& family : families)
        for (const char* name : family) {
            const int i = t.fieldIndex(name);
            if (i < 0)
                throw std::logic_error(std::string("stored on acceptance: KumiteEquipo5 has no field ") + name);
            out.insert(i);
        }
    return out;
}

// A field of some of a panel's bouts: its members 1 to 5, 0 for its draw bout.
struct PanelBouts {
    team::Panel panel;
    std::initializer_list<int> bouts;
};
constexpr std::initializer_list<int> kEvery = {1, 2, 3, 4, 5, 0};

void addMembers(std::set<int>& out, db::Field (*field)(const team::Member&), std::initializer_list<PanelBouts> rows)
{
    const team::TeamLayout& l = team::TeamLayout::get();
    for (const PanelBouts& row : rows)
        for (const int b : row.bouts) {
            const team::PanelFields& p = l.panel(row.panel);
            out.insert(field(b == 0 ? p.tiebreak : p.members[static_cast<size_t>(b - 1)]).index);
        }
}

} // namespace

std::set<int> fourTeamStored()
{
    std::set<int> out = named({
        // the event
        {"TATAMIMATSNO", "CODIGODEEVENTO", "DIRECIONDELEVENTO", "CATEGORIA", "DIVICION", "MODALIDAD"},
        // the on-deck boxes of the four rounds
        {"ONDECK1",  "ONDECK2",  "ONDECK3",  "ONDECK4",  "ONDECK5",  "ONDECK6",  "ONDECK7",  "ONDECK8",
         "ONDECK9",  "ONDECK10", "ONDECK11", "ONDECK12", "ONDECK13", "ONDECK14", "ONDECK15", "ONDECK16",
         "ONDECK17", "ONDECK18", "ONDECK19", "ONDECK20", "ONDECK21", "ONDECK22", "ONDECK23", "ONDECK24"},
        // the teams' register numbers
        {"IDNUMERODEEQUIPO1", "IDNUMERODEEQUIPO2", "IDNUMERODEEQUIPO3", "IDNUMERODEEQUIPO4"},
        // the teams' data, round by round, and the colours of the finals' teams
        {"NOMBREDEEQUIPOE1R1A", "ENTRENADOE1R1A", "NOMBREDOJOE1R1A", "NOMBREDEEQUIPO2R1R", "ENTRENADOE2R1R",
         "NOMBREDOJOE2R1R", "MUNICIPIOEQUIPO2R1R"},
        {"MUNICIPIOEQUIPOE3R1A", "ENTRENADOE3R1A", "MUNICIPIOEQUIPOE4R1R", "ENTRENADOE4R1R"},
        {"ENTRENADOEW1R3R", "MUNICIPIOEQUIPOW1R3R", "ENTRENADOEW2R3R", "MUNICIPIOEQUIPOW2R3R"},
        {"MUNICIPIOEQUIPOL1R4A", "ENTRENADOEL1R4A", "MUNICIPIOEQUIPOL2R4A", "ENTRENADOEL2R4A"},
        {"COLOREW1R3R", "COLOREW2R3R", "COLOREL1R4A", "COLOREL2R4A"},
        // the members' dojos
        {"NOMBRECOMPETIDOR1DOJOE1R1A", "NOMBRECOMPETIDOR2DOJOE1R1A", "NOMBRECOMPETIDOR3DOJOE1R1A",
         "NOMBRECOMPETIDOR1DOJOE2R1R", "NOMBRECOMPETIDOR2DOJOE2R1R", "NOMBRECOMPETIDOR3DOJOE2R1R",
         "NOMBRECOMPETIDOR1DOJOE3R1A", "NOMBRECOMPETIDOR2DOJOE3R1A", "NOMBRECOMPETIDOR3DOJOE3R1A",
         "NOMBREDOJOCOMPETIDOR5EL1R4A"},
        // the draw bouts' members, and the dojos of the finals' ones
        {"COMPETIDORDESEMPATER1A", "COMPETIDORDESEMPATEE2R1R", "COMPETIDORDESEMPATEE3R1A", "COMPETIDORDESEMPATEE4R1R",
         "COMPETIDORDESEMPATEEW1R3R", "COMPETIDORDESEMPATEEW2R3R", "COMPETIDORDESEMPATEL1R4A",
         "COMPETIDORDESEMPATEL2R4A"},
        {"NOMBRECOMPETIDORDOJODEW1R3R", "NOMBRECOMPETIDORDOJODEW2R3R", "NOMBRECOMPETIDORDOJODL1R4A",
         "NOMBRECOMPETIDORDOJODL2R4A"},
        // the bout numbers of round 1, Team 1's count of it, the finals' counts and the places
        {"COMBATID11", "COMBATID12", "COMBATID13", "COMBATID14", "COMBATID15", "COMBATID16"},
        {"EQUIPO1R1RE", "EQUIPO1R1PU"},
        {"RESULTADOFINALEW1R3R", "RESULTADOFINALEW2R3R", "RESULTADOSFINALESL1R4A", "RESULTADOFINALL2R4A"},
        {"SEGUNDOLUGARPLATA", "SUPERTERCERLUGARBRONCE", "CUARTOLUGARBRONCE"},
    });
    using team::Panel;
    // the members' names: the first three of each team but the second finalist's two
    addMembers(out, [](const team::Member& m) { return m.name; },
               {{Panel::E1R1A, {1, 2, 3}},
                {Panel::E2R1R, {1, 2, 3}},
                {Panel::E3R1A, {1, 2, 3}},
                {Panel::E4R1R, {1, 2, 3}},
                {Panel::W1R3R, {1, 2, 3}},
                {Panel::W2R3R, {1, 2}},
                {Panel::L1R4A, {1, 2, 3}},
                {Panel::L2R4A, {1, 2, 3}}});
    // the Win entries (0: the draw bout's)
    addMembers(out, [](const team::Member& m) { return m.score.result; },
               {{Panel::E1R1A, {1, 2, 3, 4, 5, 0}},
                {Panel::E2R1R, {1, 2, 4, 5, 0}},
                {Panel::E3R1A, {1, 2, 4, 5, 0}},
                {Panel::E4R1R, {1, 2, 3, 4, 5, 0}},
                {Panel::W1R3R, {1, 2, 3, 4, 5, 0}},
                {Panel::W2R3R, {1, 2, 3, 4, 0}},
                {Panel::L1R4A, {1, 2, 3, 4, 5, 0}},
                {Panel::L2R4A, {1, 2, 3, 4, 5, 0}}});
    return out;
}

std::set<int> threeTeamStored()
{
    std::set<int> out = named({
        // the event
        {"TATAMIMATSNO", "IDNUMERODEEVENTOEQUIPO", "FECHAEVENTO", "NOMBREDELEVENTO", "CODIGODEEVENTO",
         "DIRECIONDELEVENTO", "NOMBREDELORGANIZADOR", "CATEGORIA", "DIVICION", "MODALIDAD", "QUEUE"},
        // the on-deck boxes of the three rounds
        {"ONDECK1", "ONDECK2", "ONDECK3", "ONDECK4", "ONDECK5", "ONDECK6", "ONDECK7", "ONDECK8", "ONDECK9", "ONDECK10",
         "ONDECK11", "ONDECK12", "ONDECK13", "ONDECK14", "ONDECK15", "ONDECK16", "ONDECK17", "ONDECK18"},
        // the teams' register numbers and data, side by side
        {"IDNUMERODEEQUIPO1", "IDNUMERODEEQUIPO2", "IDNUMERODEEQUIPO3", "IDNUMERODEEQUIPO4"},
        {"ENTRENADOE1R1A", "MUNICIPIOEQUIPOE1R1A", "NOMBREDEEQUIPOE1R1A", "NOMBREDOJOE1R1A"},
        {"ENTRENADOE2R1R", "MUNICIPIOEQUIPO2R1R", "NOMBREDEEQUIPO2R1R", "NOMBREDOJOE2R1R"},
        {"ENTRENADOE3R1A", "MUNICIPIOEQUIPOE3R1A", "NOMBREDEEQUIPOE3R1A", "NOMBREDOJOE3R1A"},
        {"ENTRENADOE4R1R", "MUNICIPIOEQUIPOE4R1R", "NOMBREDEEQUIPOE4R1R", "NOMBREDOJOE4R1R"},
        {"COLOREW1R3R", "ENTRENADOEW1R3R", "MUNICIPIOEQUIPOW1R3R", "NOMBREDEEQUIPOW1R3R", "NOMBREDOJOEW1R3R"},
        {"COLOREW2R3R", "ENTRENADOEW2R3R", "MUNICIPIOEQUIPOW2R3R", "NOMBREDEEQUIPOW2R3R", "NOMBREDOJOEW2R3R"},
        // the members' names and dojos, side by side
        {"NOMBRECOMPETIDOR1E1R1A", "NOMBRECOMPETIDOR2E1R1A", "NOMBRECOMPETIDOR3E1R1A", "NOMBRECOMPETIDOR4E1R1A",
         "NOMBRECOMPETIDOR5E1R1A", "NOMBRECOMPETIDOR1DOJOE1R1A", "NOMBRECOMPETIDOR2DOJOE1R1A",
         "NOMBRECOMPETIDOR3DOJOE1R1A", "NOMBRECOMPETIDOR5DOJOE1R1A"},
        {"NOMBRECOMPETIDOR1E2R1R", "NOMBRECOMPETIDOR2E2R1R", "NOMBRECOMPETIDOR3E2R1R", "NOMBRECOMPETIDOR4E2R1R",
         "NOMBRECOMPETIDOR5E2R1R", "NOMBRECOMPETIDOR1DOJOE2R1R", "NOMBRECOMPETIDOR2DOJOE2R1R",
         "NOMBRECOMPETIDOR3DOJOE2R1R", "NOMBRECOMPETIDOR4DOJOE2R1R", "NOMBRECOMPETIDOR5DOJOE2R1R"},
        {"NOMBRECOMPETIDOR1E3R1A", "NOMBRECOMPETIDOR2E3R1A", "NOMBRECOMPETIDOR3E3R1A", "NOMBRECOMPETIDOR4E3R1A",
         "NOMBRECOMPETIDOR5E3R1A", "NOMBRECOMPETIDOR1DOJOE3R1A", "NOMBRECOMPETIDOR2DOJOE3R1A",
         "NOMBRECOMPETIDOR3DOJOE3R1A", "NOMBRECOMPETIDOR4DOJOE3R1A", "NOMBRECOMPETIDOR5DOJOE3R1A"},
        {"NOMBRECOMPETIDOR1E4R1R", "NOMBRECOMPETIDOR2E4R1R", "NOMBRECOMPETIDOR3E4R1R", "NOMBRECOMPETIDOR4E4R1R",
         "NOMBRECOMPETIDOR5E4R1R", "NOMBREDOJOCOMPETIDOR1E4R1R", "NOMBREDOJOCOMPETIDOR2E4R1R",
         "NOMBREDOJOCOMPETIDOR3E4R1R", "NOMBREDOJOCOMPETIDOR4E4R1R", "NOMBREDOJOCOMPETIDOR5E4R1R"},
        {"NOMBRECOMPETIDOR1EW1R3R", "NOMBRECOMPETIDOR2EW1R3R", "NOMBRECOMPETIDOR4EW1R3R", "NOMBRECOMPETIDOR5EW1R3R",
         "NOMBREDOJOCOMPETIDOR1EW1R3R", "NOMBREDOJOCOMPETIDOR2EW1R3R", "NOMBREDOJOCOMPETIDOR3EW1R3R",
         "NOMBREDOJOCOMPETIDOR4EW1R3R", "NOMBREDOJOCOMPETIDOR5EW1R3R"},
        {"NOMBRECOMPETIDOR1EW2R3R", "NOMBRECOMPETIDOR2EW2R3R", "NOMBRECOMPETIDOR4EW2R3R", "NOMBRECOMPETIDOR5EW2R3R",
         "NOMBREDOJOCOMPETIDOR1EW2R3R", "NOMBREDOJOCOMPETIDOR2EW2R3R", "NOMBREDOJOCOMPETIDOR3EW2R3R",
         "NOMBREDOJOCOMPETIDOR4EW2R3R", "NOMBREDOJOCOMPETIDOR5EW2R3R"},
        // the draw bouts' members and dojos (the final's first side: its dojo only)
        {"COMPETIDORDESEMPATER1A", "NOMBRECOMPETIDORDOJODR1A", "COMPETIDORDESEMPATEE2R1R", "NOMBRECOMPETIDORDOJODE2R1R",
         "COMPETIDORDESEMPATEE3R1A", "NOMBRECOMPETIDORDOJODE3R1A", "COMPETIDORDESEMPATEE4R1R",
         "NOMBRECOMPETIDORDOJODE4R1R", "NOMBRECOMPETIDORDOJODEW1R3R", "COMPETIDORDESEMPATEEW2R3R",
         "NOMBRECOMPETIDORDOJODEW2R3R"},
        // the decision boxes and the match-won boxes
        {"HANTEYE1R1A", "HANTEYE2R1R", "HANTEYE3R1A", "HANTEYE4R1R", "HANTEYEW1R3R", "HANTEYEW2R3R"},
        {"GANOE1", "GANOE2", "GANOE3", "GANOE4"},
        // the match counts on the round tabs and the teams' totals
        {"EQUIPO1R1RE", "EQUIPO1R1PU", "EQUIPOE2R1RE", "EQUIPOE2R1PU", "EQUIPOE3R1RE", "EQUIPOE3R1PU", "EQUIPO4R1RE",
         "EQUIPO4R1PU", "RESULTADOFINALEW1R3R", "PUNTOSFINALESEW1R3R", "RESULTADOFINALEW2R3R", "PUNTOSFINALESEW2R3R"},
        {"EQUIPO1R2RE", "EQUIPO1R2PU", "EQUIPO1R1TRE", "EQUIPO1R1TPU", "EQUIPO1R2TRE", "EQUIPO2R2RE", "EQUIPO2R2PU",
         "EQUIPOE2R1TRE", "EQUIPOE2R1TPU", "EQUIPO2R2TRE", "EQUIPO3R2RE", "EQUIPO3R2PU", "EQUIPO3R1TRE", "EQUIPO3R1TPU",
         "EQUIPO3R2TRE"},
    });
    // every Win and Score entry of the three rounds, the draw bouts' too
    for (auto field :
         {+[](const team::Member& m) { return m.score.result; }, +[](const team::Member& m) { return m.score.points; }})
        addMembers(out, field,
                   {{team::Panel::E1R1A, kEvery},
                    {team::Panel::E2R1R, kEvery},
                    {team::Panel::E3R1A, kEvery},
                    {team::Panel::E4R1R, kEvery},
                    {team::Panel::W1R3R, kEvery},
                    {team::Panel::W2R3R, kEvery}});
    return out;
}

std::set<int> kataMatchStored(const Shape& shape)
{
    // Every data control of the window, but a dojo of team 1's fourth member, the third members' names in the final,
    // the final's tie-break member of team 3 and the "Draw:" boxes: those stay in the buffer until the event is next
    // written.
    const std::set<int> kept =
        named({{"NOMBRECOMPETIDOR4DOJOE1R1A", "NOMBRECOMPETIDOR3EW1R3R", "NOMBRECOMPETIDOR3EW2R3R",
                "COMPETIDORDESEMPATEEW1R3R"},
               {"DESEMPATE1", "DESEMPATE2", "DESEMPATE3", "DESEMPATE4", "DESEMPATE5", "DESEMPATE6"}});
    const db::TableDef& t = *db::dictionary().find("KumiteEquipo5");
    const QString prefix = QString::fromStdString(t.prefix()) + QLatin1Char(':');
    std::set<int> out;
    std::function<void(const std::vector<fw::ControlDecl>&)> walk = [&](const std::vector<fw::ControlDecl>& controls) {
        for (const fw::ControlDecl& c : controls) {
            if (c.use.startsWith(prefix, Qt::CaseInsensitive)) {
                const int i = t.fieldIndex(c.use.mid(prefix.size()).toUpper().toStdString());
                if (i >= 0 && !kept.count(i))
                    out.insert(i);
            }
            walk(c.children);
        }
    };
    walk(teamEventWindow(shape).controls);
    return out;
}

} // namespace qv::arenadesk::team_events
