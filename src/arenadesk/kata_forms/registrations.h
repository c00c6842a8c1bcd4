// The sixteen registration rows of a kata event and the competitors that fill them: plain rules over the
// KataEvent and Competidor records, without windows.
//
// A draw counts the competitors of the active tournament in the event's division or category whose kata
// registration is paid (CM:REGISTRACIONPAGOKATA = 1), drawn or not, and takes those of them who are not drawn yet
// (CM:EXTRA5 = 0), in the order of their record numbers, putting each one into the first free registration row; the
// mark CM:EXTRA5 = 1 keeps the next event from taking the same competitor again. Tournament, division and category
// match as they are written: case matters, trailing blanks do not.
#pragma once

#include <QString>
#include <vector>

#include "database/context.h"

namespace qv::arenadesk::kata16 {

enum class DrawBy { Division, Category };

struct DrawFilter {
    QString tournament; // ActiveTournamentCode
    DrawBy by = DrawBy::Division;
    QString value; // the event's division or category
};

// Which of the filter's competitors to read.
enum class Which {
    Registered, // paid for kata, drawn or not (what the draw counts)
    Drawn,      // drawn (CM:EXTRA5 = 1), paid or not (what "Reset All Counter." frees)
};

// Whether the draw may take the competitor: paid for kata and not drawn yet.
bool isDrawable(const db::Record& competitor);

// The competitors the filter takes, read into `out` (copies of the Competidor buffer, ready to be written back).
// Reads through the thread's Competidor table, whose conditions it leaves cleared.
db::Status readCompetitors(db::ThreadContext& ctx, const DrawFilter& filter, Which which, std::vector<db::Record>& out);

// Blanks the sixteen registrations (name, last name) and the country, school and kata of the sixteen first-round
// slots.
void clearRegistrations(db::Record& event);

// Puts the competitor into the first free registration row (name and last name both blank): the row's name and
// last name, and its slot's country and school. Returns the row (1..16), or 0 when every row is taken.
int placeCompetitor(db::Record& event, const db::Record& competitor);

// Copies the first `rows` registrations (all sixteen by default) into the names of the first-round slots.
void registerCompetitors(db::Record& event, int rows = 16);

// Clears the two sides of a team kata bout (slots 1 and 2) for the next pair: registrations, names, kata, country,
// school and colour, judges 1 to `judges`' technical and athletic scores, the results and the tiebreak values and
// boxes. The event's own data, its places and the other slots stay.
void clearBoutSides(db::Record& event, int judges);

} // namespace qv::arenadesk::kata16
