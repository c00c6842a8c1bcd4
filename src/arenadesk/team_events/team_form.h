// The team event form (UpdateEquipo5, UpdateEquipo3, UpdateEquipo3Kata): one engine over a KumiteEquipo5 record,
// driven by the event's shape. Its rules are one rule each over the shape's bout table: the win box (at most one
// winner a bout), the withdrawal (the opponent wins with 8 points; both withdrawn, nobody), the decision (one side
// a round), the draw switch (shows the draw bout, enables "Register and Save Results"), the on-deck boxes, the round
// buttons (what the form holds stored, then the event to the round's bout list) and the print buttons. A control the
// shape stores when accepted (stored_on_accept.h: a look-up once it has looked up, a box once its rule has run) writes
// the record once, after its rule; the others change the buffer only. A team bout window ticks the win box of the side
// that won its bout: at opening, and in "Register and Save Results" after it re-reads the stored event (keeping the
// form's own edits over it), each win box sets its bout's Win entry before the count; then the ready-up pair and the
// save: a bout result a scoreboard stored meanwhile is kept and counted. Opened to view it writes nothing. An event of
// another kind is refused with a message.
#pragma once

#include "arenadesk/team_events/shape.h"
#include "event_forms/event_form.h"

namespace qv::arenadesk::team_events {

class TeamEventForm : public eventforms::EventForm {
    Q_OBJECT
public:
    TeamEventForm(fw::Runtime& rt, db::ThreadContext& ctx, const Shape& shape, fw::FormDecl decl);

    const Shape& shape() const { return shape_; }

protected:
    void prepare() override;
    void init() override;
    void initForm() override;
    void takeRefresh(bool force) override;
    std::vector<eventforms::Default> defaults() override;
    bool beforeSave() override;
    void afterSave() override;

private:
    void addLookups();
    void addHandlers();
    db::Record& event() { return table().rec(); }
    bool ticked(const QString& box);
    // Whether the control's acceptance stores the event (the shape's list).
    bool stores(const QString& control);
    void setValue(const QString& control, int v);
    Accept winBox(const BoutRow& row);
    Accept withdrawal(const BoutRow& row);
    Accept decision(int round, int side);
    Accept drawSwitch(int round, int side);
    Accept roundButton(int round);
    Accept writeNow();
    void applyDecisionState(int round, int side);
    void showWinPictures(const std::vector<team::Outcome>& outcomes);
    bool drawResultsCount();

    const Shape& shape_;
    std::vector<BoutRow> bouts_;
    bool wrongKind_ = false;
    bool registering_ = false;
};

fw::FormDecl teamFormDecl(const Shape& shape);
void registerTeamForms(fw::Runtime& rt);

} // namespace qv::arenadesk::team_events
