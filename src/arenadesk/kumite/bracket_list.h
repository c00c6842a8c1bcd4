// The bracket event lists (BrowseKumiteIndividual16, BrowseKumiteIndividual, BrowseKumiteIndividual4): one list
// declaration built from the description of each size.
#pragma once

#include <QString>
#include <span>
#include <vector>

#include "database/field_ref.h"
#include "framework/list_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::arenadesk::kumite {

// How a tab locates: not at all, by the character typed in the list, or by the event ID entry of the first tab.
enum class Locate { None, Step, Entry };

struct TabDescription {
    const char* caption;
    db::Key key;
    Locate locate;
    db::Field on{};                // the step locator's field
    bool activeTournament = false; // only the events of the active tournament
    const char* tip = "";          // the tab's tooltip
};

struct ColumnDescription {
    db::Field field;
    const char* title;
    const char* picture;
    int width;
    fw::Align align = fw::Align::Left;
    const char* tip = "";
};

struct BracketListDescription {
    QString name;                                           // the procedure
    QString caption;                                        // the window's title
    QString form;                                           // the bracket form it opens
    QString insertHint;                                     // "To create a competition of … Press (+Insert )"
    QString idPrompt;                                       // the prompt of the first tab's event ID entry
    QString idTip = QStringLiteral("ID Numero De Evento:"); // the event ID entry's tooltip
    int width = 536, height = 340;                          // the design size
    std::vector<TabDescription> tabs;
    std::vector<ColumnDescription> columns; // after the "Match Result" column
    std::vector<db::Field> search; // the shown event fields in the list's order, then the fields only the search reads
    bool opensTatamis = false;     // the list opens the tatami table too
    bool refreshButton = false;    // "Button", enabled while the list has rows: it only refreshes the window
    bool centredHeaders = false;   // every header centred (else those of right-aligned columns alone)
    bool arial = false;            // the list, its entries and its drop list in Arial 10
    bool idOnSearchLine = false;   // the event ID prompt and entry on the search group's line, shown with tab 1 only
    QString queueTip;              // the "Queue:" drop list's tooltip (the elite lists': "Queue")
};

// The lists of the three bracket sizes, in the order they register; one by its procedure name (nullptr: none).
std::span<const BracketListDescription> bracketListDescriptions();
const BracketListDescription* bracketListDescription(const QString& name);
fw::ListDecl bracketList(const BracketListDescription& description);
// The background of an event's row by the bracket size it was stamped with.
int sizeColor(std::int64_t size);
void registerBracketLists(fw::Runtime& rt);

} // namespace qv::arenadesk::kumite
