// The rounds of an individual kumite bracket as the bout operator window runs them: one row per round (the
// procedure, its bout selector and drop list, its clock prefixes, its bout sheet and print key) with the bouts of
// the round: the bracket slots each side is loaded from, the slot fields a decided bout writes back (mark and
// points; "UN Register" clears the same four) and the field that records the bout's ID.
//
// A slot is four consecutive fields of the KumiteIndividual record: name, dojo, mark, points.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "database/field_ref.h"

namespace qv::bout {

struct Slot {
    db::Field name, dojo, mark, points;
};

struct RoundBout {
    int code = 0;                // the value the bout selector stores ("1" … "8")
    std::optional<Slot> aka, ao; // none: the bout has no place in the bracket
    std::optional<db::Field> boutId;
};

struct Round {
    QString procedure;                   // "UpDateScoreBoard2"
    QString browse;                      // the bout list that opens it
    QString title;                       // what the round is
    db::Field selector;                  // the ScoreBoard field of the bout selector
    QString selectorPrompt;              // the label of its drop list
    QString items;                       // the drop list: "Combate1|#1|…|Select Competidor|#9"
    int height = 406;                    // window height in dialog units (width 542)
    QString report;                      // the bout sheet it prints; empty: no print button
    QString printKey;                    // the process-wide print key the bout sheet reads
    bool reportOnOwnThread = true;       // false: the sheet runs on the window's thread
    bool hansokuGivesWin = false;        // an H penalty also raises the opponent's win flag
    bool countryAlways = false;          // the country step ignores the manual flag and blank countries
    bool writesCloseOnOk = false;        // OK closes the displays at once
    bool shikakuAoEnablesNote = false;   // Ao's shikkaku box enables its "Nota" button as well as showing it
    bool unregisterClearsBanners = true; // "UN Register" also clears both sides' banners and win flags
    // The window's texts that differ between rounds.
    QString eventPrompt = QStringLiteral("Individual Kumite ID:"); // beside the event entry
    QString closeCaption = QStringLiteral("Close SB Windows:");    // the box that closes the displays
    QString cancelText = QStringLiteral("&Cancel");                // empty: the button shows its icon alone
    QString printText = QStringLiteral("Print Resultado");         // the bout sheet's button
    // The bout sheet's button and "Display Scoreboard"; the rounds that print no sheet number them one lower.
    QString printButton = QStringLiteral("?BUTTON5"), displayButton = QStringLiteral("?BUTTON6");
    QString selectorControl;                 // the bout drop list's name; empty: "?" and its field ("?SB:COMBATENO")
    int okCancelX = 493, okCancelWidth = 49; // where "&OK" and Cancel stand, one above the other
    QString aoFlagLookup = QStringLiteral("?CALLLOOKUP:2"); // the flag look-up buttons of each side
    QString akaFlagLookup = QStringLiteral("?CALLLOOKUP:3");
    // The flag boxes whose toggle writes nothing: the next timer write carries the box with what its rule set.
    // Every other box is written once its rule has run.
    std::vector<db::Field> unwrittenBoxes;
    // The rules applied to the record as it opens, by box field ("SB:HC2AKA"), in this order.
    QStringList openingRules = {
        "SB:HC2AKA",       "SB:H2AKA",    "SB:K1AO",        "SB:H1CAO",         "SB:H1AO",           "SB:K2AO",
        "SB:HC2AO",        "SB:H2AO",     "SB:SENSHUAKA",   "SB:K1AKA",         "SB:H1CAKA",         "SB:H1AKA",
        "SB:K2AKA",        "SB:SENSHUAO", "SB:MANUALTIMER", "SB:OVERRIDEWINAO", "SB:OVERRIDEWINAKA", "SB:SHIKAKUAOCK",
        "SB:SHIKAKUAKACK", "SB:HANTEYAO", "SB:HANTEYAKA"};
    std::vector<RoundBout> bouts;

    bool writesBox(db::Field box) const;
    // The bout of a selector value; nullptr for a code the round does not know (9 included).
    const RoundBout* bout(int code) const;
    QString clockPrefix(int clock) const { return procedure + QStringLiteral(":xDC:%1").arg(clock); }
};

// The nine rounds, in the order of their bout lists.
const std::vector<Round>& rounds();
const Round* findRound(const QString& procedure); // case-insensitive

} // namespace qv::bout
