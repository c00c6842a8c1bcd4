// What the individual and the team bout operator windows share: a bout of the bout core that belongs to an event
// (an individual bracket or a team event), with the event's look-up and details, the bout drop list, the sides'
// countries, the shikkaku notes, the bout sheet and the display program.
#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "bout/bout_form.h"
#include "database/field_ref.h"

namespace qv::arenadesk {

// The event a bout belongs to.
struct BoutEvent {
    db::TableId table;
    db::Field id;                                         // the event's number in its own table
    db::Key key;                                          // read by this key
    db::Field boutEventId;                                // the ScoreBoard field holding it
    QString picker;                                       // the event picker
    QString named;                                        // how messages name it: "event", "team event"
    std::vector<std::pair<db::Field, db::Field>> details; // event field → ScoreBoard field, copied when found
};

// The differences of a family of bout windows that this base acts on.
struct BoutWindowParts {
    db::Field selector; // the bout drop list's field
    QString aoFlagLookup, akaFlagLookup;
    QString displayProgram;   // the outside display program of `displayButton`
    QString report, printKey; // the bout sheet and its print key (no report: no sheet)
    QString printButton = QStringLiteral("?BUTTON5"), displayButton = QStringLiteral("?BUTTON6");
    QString selectorControl;       // the bout drop list; empty: "?" and the selector's field
    bool reportOnOwnThread = true; // the sheet starts on a thread of its own, else it is called
    bool countryAlways = false;    // a blank country of the register is copied too
    bool manualFlagGuards = true;  // a kept-by-hand flag ("Manual Flag") stops the country look-up
    bool beepOnBoutChosen = false; // choosing a bout beeps after its write
    // The event entry gaining the cursor looks the event up and opens the picker for an ID that names none; as
    // the entry is the window's first field, a new bout (ID 0) asks for its event as soon as the window opens.
    bool pickEventOnEntry = false;
};

// The details a bout takes from its event: its date, code, tournament name, tatami, category, division and
// modality, from the fields of the same names in the event's table.
std::vector<std::pair<db::Field, db::Field>> boutDetailsOf(db::TableId event);

class EventBoutForm : public bout::BoutForm {
protected:
    EventBoutForm(fw::Runtime& rt, db::ThreadContext& ctx, const fw::FormDecl& d, const bout::BoutFormTraits& traits,
                  BoutEvent event, BoutWindowParts parts);

    Accept acceptControl(const QString& c) override;
    void initForm() override;
    void takeSelected(const QString& control) override;
    // The win is announced before anything of it is stored; the points stand at once.
    void announceWin(bout::Side s, const bout::Bout& scored, bout::ScoreOutcome out) override;

    // "Resultado" (closing false) and OK: false keeps the window open.
    virtual bool decide(bool closing) = 0;
    // "UN Register".
    virtual void unregister() = 0;
    // The sides of bout `code` from the event just read (blank when the bout has no event).
    virtual void fillSides(int code) = 0;
    // Whether bout `code` has sides in the event.
    virtual bool hasSides(int code) const = 0;
    // A control none of the shared ones: by default, what it changed is written.
    virtual void otherControl(const QString& c);
    // The event the picker opens on while the bout has none (ID 0); 0: none, the picker's own first row.
    virtual std::int64_t eventOffered() const { return 0; }
    // Why the bouts of this window never go into `event` (an event of a kind it does not serve); none: they may.
    virtual std::optional<QString> refusesEvent(const db::Record&) const { return std::nullopt; }

    int selectedBout() const;
    db::Table& event();
    // The bout's event read afresh: RecordNotFound (and an empty buffer) when no event has the bout's ID or the
    // event is one the window refuses (refusesEvent; eventRefused() then gives why), the backend's own status
    // (naming the file or the server) when the read failed.
    db::Status fetchEvent();
    const std::optional<QString>& eventRefused() const { return refused_; }
    static bool failedRead(const db::Status& s) { return !s.ok() && s.code != db::ErrorCode::RecordNotFound; }
    // A read that failed (not one that found no event): the standard error message, with what it left undone.
    void reportEventRead(const db::Status& s, const QString& consequence);
    // "The event of this bout …" / "The team event of this bout …".
    QString eventOfThisBout() const;

    const BoutWindowParts& parts() const { return parts_; }
    // A message of "Resultado" or OK: OK closes the window only once the operator has answered it.
    void tellOnDecision(const fw::Message& m, bool closing);

private:
    QString selectorUse() const;
    void eventEntered();
    void refuseEntered(const QString& why);
    void pickEvent(bool clearOnCancel);
    void eventEntryReached();
    QString eventEntry() const;
    void takeEventDetails();
    void chooseBout();
    void countryStep(bout::Side s);
    void printSheet();

    Accept closeAfterNotice();

    BoutEvent event_;
    BoutWindowParts parts_;
    std::optional<fw::Message> closingNotice_; // told before OK closes the window
    std::optional<QString> refused_;           // why the last fetchEvent refused the event it read
};

} // namespace qv::arenadesk
