// The roles of the KumiteIndividual fields in the elite charts of sixteen, eight and four competitors, as one
// table: which fields make up each place of a chart (a position: name, dojo, result flag, points; a registration:
// name and dojo; a medal, an on-deck box, a ready-up name, a bout number) and which charts use it. The forms and
// the advancement read their fields by these roles; the table is checked against the dictionary.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qv::kumite::elite {

enum Chart : unsigned { Sixteen = 1, Eight = 2, Four = 4, AllCharts = 7 };

enum class Kind {
    Position,     // name STRING(30), dojo STRING(20), flag and points DECIMAL(7,0)
    Registration, // name STRING(30), dojo STRING(20)
    MedalName,    // STRING(20)
    Number,       // one DECIMAL(7,0): medal points, on-deck flag, bout number
    ReadyName,    // STRING(45)
};

struct ChartRole {
    QString role;    // "round one 3", "repechage AA, key B" …
    unsigned charts; // the charts that use it
    Kind kind;
    QStringList fields; // bare names in the order of the kind: name, dojo, flag, points
};

// Every role, the fields of each chart once (a field that changes role with the chart size appears once per role).
const std::vector<ChartRole>& chartRoles();
// The roles one chart uses.
std::vector<ChartRole> rolesOf(Chart chart);
// The fields of one role by its name in one chart; empty when the chart has no such role.
QStringList fieldsOf(Chart chart, const QString& role);

} // namespace qv::kumite::elite
