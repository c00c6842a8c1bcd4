// The sixteen-competitor five-judge kata forms as data: "UpdateKataEventC16" and its elite variant
// "UpdateKataEventEliteC16" share one window generator, one form and the kata rules; a variant says what differs
// (the later-stage tabs, the rules of "Update Results" and "Resultado", the reports, displays and lists its
// buttons start, the caption of OK; the charts follow the chart regions its window has).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "kata_rules/event_results.h"

namespace qv::arenadesk::kata16 {

// A button that starts (report) or calls (display window) another procedure. A report button stands where
// `where` says: 'g' the group "Displays and Reports", 'b' the row below the sheet, '6' or '7' that tab.
struct Started {
    const char* control;
    const char* procedure;
    const char* text;
    char where = 'g';
    const char* tip = nullptr;
};

enum class LaterTabs {
    FinalsAndDraw,     // tab 6 the four finalists ranked into the final places, tab 7 the draw
    SemiFinalsAndFinal // tab 6 the two semi-final bouts with the overrides, tab 7 the final bout and the medals
};

struct FormVariant {
    QString name;
    int judges = 5;       // the judges who score each slot, their cards, and the kind OK stores on an event without one
    int competitors = 16; // the first round's slots: registration rows, score groups, the draw's advice beyond them
    QString modality = QStringLiteral("Kata 5 Jueces"); // a new event's modality
    int timer = 0;                                      // the window's timer, hundredths of a second; 0: none
    QStringList tabs;                                   // the seven tab captions
    QString okCaption;
    LaterTabs laterTabs = LaterTabs::FinalsAndDraw;
    kata::EventRules rules;                    // "Update Results": scoring and ranking
    std::optional<kata::EventRules> resultado; // "Resultado"; none: the whole computation, into the buffer only
    std::vector<Started> reports;              // started on a thread of their own, with the print key
    std::vector<Started> displays;             // called on the form's thread to view the event
    const char* divisionReport;                // "List Divis."
    const char* categoryReport;                // "List Categ."
    const char* divisionGlobal;                // the process-wide value each list report selects on
    const char* categoryGlobal;
    std::vector<char> lookupRounds; // later rounds whose names and katas are looked up ('F', 'W')
    std::vector<char> scoreRounds;  // later rounds whose score groups "Jueses o Manual" locks with the first round
    bool drawSaysDone = false;      // "RANDOM SELECT" ends with the event written and a "Done" message
};

const FormVariant& sixteenVariant();
const FormVariant& eliteVariant();

inline const QString kEliteFormName = QStringLiteral("UpdateKataEventEliteC16");

} // namespace qv::arenadesk::kata16
