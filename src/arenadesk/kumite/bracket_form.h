// The bracket form of an individual kumite event: one frame for the brackets of four, eight and sixteen
// competitors, each given as a table of differences (BracketProfile: its window, its result pairs, on-deck boxes,
// bout-list buttons, reports, draw size and advancement routine).
//
// What the frame does: the opening defaults, the lookups with their pickers (on entering a field, on accepting it
// and by the buttons beside it), the check-box rules, the writes on accept, the random draw with its advice
// windows, the registration, the resets, the advancement, "Get Results", the print buttons and the bout lists.
// Opened to view it writes nothing. Its writes change only the fields the form changed, so a result that a
// scoreboard stored meanwhile is never overwritten by the form's older copy. The form keeps its own event: a bout
// list or picker it calls cannot replace the event in its buffer.
#pragma once

#include <QHash>
#include <functional>
#include <vector>

#include "kumite_rules/draw.h"
#include "database/record.h"
#include "event_forms/event_form.h"

namespace qv::arenadesk::kumite {

struct ResultPair {
    QString box;     // "?KE24:RESULTADOC1B"
    QString partner; // "" when the box has none
};

struct BoutButton {
    QString button;         // "?BUTTON9"
    QString list;           // "BrowseScoreBoard"
    bool ownThread = false; // the list runs beside the form (a new thread) instead of on the form's thread
    bool beeps = false;     // the button also gives the simple beep
};

struct PrintButton {
    QString button;   // "?BUTTON7"
    QString printKey; // "GLB:PrintIndividual8Repeca"
    QString report;   // "ReporteKumiteIndividual8Repeca"
};

struct Lookup {
    QString control; // the entry ("?KE24:CATEGORIA")
    QString field;   // its field ("KE24:CATEGORIA")
    QString button;  // the "..." or picture button beside it
    int picker = 0;  // 1 tatami, 2 tournament, 3 category, 4 division, 5 modality, 6 competitor
    QString dojo;    // a registration name's dojo field
};

// The names of the frame's own buttons in a size's window (the eight-competitor names by default).
struct FrameControls {
    QString randomSelect = QStringLiteral("?BUTTON1:2");
    QString registerCompetitors = QStringLiteral("?BUTTON2");
    QString resetRegistrations = QStringLiteral("?BUTTON5");
    QString resetChart = QStringLiteral("?BUTTON6");
    QString saveAndContinue = QStringLiteral("?BUTTON16");
    QString getResults = QStringLiteral("?BUTTON8");
    QString advance = QStringLiteral("?SAVE");         // "Advance Key …": advancement and ready pair
    QString preview;                                   // "RESULTADO": the advancement shown, not stored (none: "")
    QStringList hidden = {QStringLiteral("?BUTTON1")}; // hidden when the window opens
    QStringList viewDisabled;                          // disabled in view besides the frame's own
    QStringList viewEditable; // entries left editable in view (they only change the window's copy: a view stores none)
    QStringList writeBeforeLookup;         // looked-up entries whose acceptance first writes the record, then looks up
    bool cancelOffAfterInsertSave = false; // "&Cancel" disabled once the save control stored an inserted record,
                                           // until the next accepted control
    QString firstField = QStringLiteral("?KE24:TATAMIMATSNO");
};

struct BracketProfile {
    int seats = 8;
    const qv::kumite::DrawSize* draw = nullptr; // the draw's settings: passes, byes and the size advice
    QString modality;                           // the default modality: "Kumite Individual 8" ("": none)
    bool drawByDivision = true;                 // the draw takes the event's division too, not its category alone
    bool categoryInfo = false;    // the window shows the category's division information ("?KAT:DIVICIONINFO")
    fw::WindowDecl window;        // caption, tabs and controls
    bool captionIsAction = false; // the request's text replaces the designed caption (else the caption stays)
    QString statusControl;        // the text that shows the request's text ("": none)
    std::vector<ResultPair> results;
    std::vector<QString> onDeck;           // the on-deck boxes; the group rule applies to all but `onDeckFree`
    QString onDeckFree;                    // the box beside the winner's slot, which carries no rule of its own
    std::vector<QStringList> onDeckGroups; // when given, the group rule applies within each group instead
    FrameControls controls;
    QHash<int, QString> pickerNames; // a picker this size calls instead of the frame's picker of that number
    std::vector<BoutButton> bouts;
    std::vector<PrintButton> prints;
    bool printsUnderView = false; // the print buttons stay usable when the event is opened to view
    std::vector<Lookup> lookups;
    QStringList writeOnAccept;    // entries that write the record as soon as they are accepted
    QStringList registrarButtons; // enabled while "YES/NO Registrar" is checked
    QStringList manualEntries;    // enabled while "Manual Entry:" is checked
    std::function<void(db::Record&)> advance;
    std::function<void(db::Record&)> readyPair;
    std::function<void(db::Record&)> resetChart;
    std::function<bool(const db::Record&)> anyResult;
    // "SAVE Event And Continue" before its write: `advance` when not given.
    std::function<void(db::Record&)> saveContinue;
};

class BracketForm : public eventforms::EventForm {
    Q_OBJECT
public:
    BracketForm(fw::Runtime& rt, db::ThreadContext& ctx, const BracketProfile& profile, fw::FormDecl decl);

    const BracketProfile& profile() const { return profile_; }

protected:
    void prepare() override;
    void init() override;
    void initForm() override;
    std::vector<eventforms::Default> defaults() override;
    bool lookupsPaused() override { return drawing_; }
    void afterSave() override;
    Accept acceptControl(const QString& control) override;
    void takeTimer() override;
    void takeRefresh(bool force) override;
    void takeEvent(const fw::Event& e) override;
    void kill() override;

private:
    void addHandlers();
    void addLookups();
    db::Record& event() { return table().rec(); }
    void applyRules();
    QStringList onDeckGroupOf(const QString& box) const;
    void tell(const QString& text, std::function<void()> then = {});

    Accept resultBox(const ResultPair& p);
    Accept onDeckBox(const QString& box);
    Accept randomSelect();
    void drawFrom(const std::vector<qv::kumite::Entry>& found);
    Accept saveAndContinue();
    Accept advance();
    Accept preview();
    Accept getResults();
    Accept boutList(const BoutButton& b);
    Accept randomRange();
    Accept writeNow();
    QString eventCodeControl() const;
    bool tournamentBlank();

    const BracketProfile& profile_;
    eventforms::BoxRules boxRules_;
    bool tournamentOpen_ = false;
    bool wrongSize_ = false;
    bool beepAfterSave_ = false;
    bool drawing_ = false;
    bool cancelOff_ = false;
    bool insertSaving_ = false; // the save control was pressed on an inserted record
};

// The frame's declaration of a bracket form from its profile.
fw::FormDecl bracketFormDecl(const BracketProfile& profile);

} // namespace qv::arenadesk::kumite
