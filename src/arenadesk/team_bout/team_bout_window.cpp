#include "arenadesk/team_bout/team_bout_window.h"

#include <algorithm>
#include <memory>

#include "arenadesk/bout/bout_window.h"
#include "arenadesk/bout/event_bout_form.h"
#include "arenadesk/results/queues.h"
#include "bout/bout_form.h"
#include "bout/bout_record.h"
#include "bout/rounds.h"
#include "bout/team_decision.h"
#include "bout/team_rounds.h"
#include "database/fields/Competidor.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/ScoreBoard.h"
#include "database/fields/States.h"
#include "framework/outside_program.h"
#include "team_rules/event_count.h"

namespace qv::arenadesk {

using namespace qv::fw;
using bout::Side;
namespace SB = db::f::SB;
namespace KE = db::f::KE212;

namespace {

const QString kAoFlagLookup = QStringLiteral("?CALLLOOKUP:2"), kAkaFlagLookup = QStringLiteral("?CALLLOOKUP:3");

QString selectorUse(const bout::TeamRound& r)
{
    return QStringLiteral("SB:") +
           QString::fromStdString(
               db::dictionary().tables()[size_t(r.selector.table)].fields()[size_t(r.selector.index)].name);
}

// The window is the individual rounds' window over the team event: the same controls, the team event's ID in
// place of the individual event's and the prompts of this window.
WindowDecl teamWindow(const bout::TeamRound& t)
{
    bout::Round r;
    r.procedure = t.procedure;
    r.title = t.title;
    r.selector = t.selector;
    r.selectorPrompt = QStringLiteral("Combate No:");
    r.items = QStringLiteral("Combate1|#1|Combate2|#2|Combate3|#3|Combate4|#4|Combate5|#5|Combate6|#6|Combate7|#7|"
                             "Combate8|#8|Select Competidor|#9");
    r.height = 407;
    r.report = t.report;
    r.printKey = t.printKey;
    r.eventPrompt = QStringLiteral("Team Event ID:");
    r.printText = QStringLiteral("Print Result");
    r.aoFlagLookup = kAoFlagLookup;
    r.akaFlagLookup = kAkaFlagLookup;
    WindowDecl w = boutWindowDecl(r);
    const std::pair<const char*, QString> prompts[] = {{"Event Date:", t.datePrompt},
                                                       {"Event Code:", t.codePrompt},
                                                       {"Category:", t.categoryPrompt},
                                                       {"Division:", t.divisionPrompt},
                                                       {"Modality:", t.modalityPrompt}};
    for (ControlDecl& c : w.controls) {
        if (c.use == QLatin1String("SB:IDNUMERODEEVENTOKINDIVIDUAL"))
            c.use = QStringLiteral("SB:IDNUMERODEEVENTOEQUIPO");
        // The hantei boxes start hidden, as the second penalty row: a bout is not decided by hantei on this window
        // (the records keep what they hold, and the rules still read them).
        if (c.use == QLatin1String("SB:HANTEYAO") || c.use == QLatin1String("SB:HANTEYAKA"))
            c.flags |= Hidden;
        if (c.name == QLatin1String("?CANCEL"))
            c.tip = QStringLiteral("Cancel operation");
        for (const auto& [from, to] : prompts)
            if (c.kind == ControlKind::String && c.text == QLatin1String(from))
                c.text = to;
    }
    auto& c = w.controls;
    if (!t.akaC1Label) // the label over the Aka row's first box is the second "C1", on the red half
        c.erase(std::find_if(c.begin(), c.end(), [](const ControlDecl& d) {
            return d.kind == ControlKind::String && d.text == QLatin1String("C1") && d.at.x > 250;
        }));
    if (t.akaCountryFirst) {
        // Controls are visited in the order of the list: Aka's country entry moves just ahead of Ao's; where it
        // stands on the window does not change.
        auto named = [&c](const char* use) {
            return std::find_if(c.begin(), c.end(),
                                [use](const ControlDecl& d) { return d.use == QLatin1String(use); });
        };
        const ControlDecl aka = *named("SB:COUNTRYAKA");
        c.erase(named("SB:COUNTRYAKA"));
        c.insert(named("SB:COUNTRYAO"), aka);
    }
    return w;
}

bout::BoutFormTraits teamTraits(const bout::TeamRound& r)
{
    bout::BoutFormTraits t;
    t.countdownDigits = QStringLiteral(".\\Digits");
    t.countdownKey = r.clockPrefix(4);
    t.stopwatchKey = r.clockPrefix(27);
    t.tables = {db::t::KumiteEquipo5, db::t::Competidor, db::t::States};
    return t;
}

// The kind of team event whose bouts a round's window scores.
team::EventKind servedKind(const bout::TeamRound& r)
{
    return r.threeTeams ? team::EventKind::ThreeTeams : team::EventKind::FourTeams;
}

// The bout's team event, its picker (the events of the kind the window serves) and the details a bout takes from it.
BoutEvent teamEvent(const bout::TeamRound& r)
{
    return {db::t::KumiteEquipo5,
            KE::IDNUMERODEEVENTOEQUIPO,
            db::k::KE212::KEYIDNUMERODEEVENTOEQUIPO,
            SB::IDNUMERODEEVENTOEQUIPO,
            results::teamEventPicker(servedKind(r)),
            QStringLiteral("team event"),
            boutDetailsOf(db::t::KumiteEquipo5)};
}

BoutWindowParts teamParts(const bout::TeamRound& r)
{
    BoutWindowParts p;
    p.selector = r.selector;
    p.aoFlagLookup = kAoFlagLookup;
    p.akaFlagLookup = kAkaFlagLookup;
    p.displayProgram = QStringLiteral("Squadview.exe ");
    p.report = r.report;
    p.printKey = r.printKey;
    p.countryAlways = r.countryAlways;
    p.beepOnBoutChosen = true;
    p.pickEventOnEntry = true;
    return p;
}

class TeamBoutWindow final : public EventBoutForm {
public:
    TeamBoutWindow(Runtime& rt, db::ThreadContext& ctx, const FormDecl& d, const bout::TeamRound& round)
        : EventBoutForm(rt, ctx, d, teamTraits(round), teamEvent(round), teamParts(round)), round_(round)
    {
    }

protected:
    void initForm() override
    {
        // A new bout starts with no team event; its round list left its own event in the thread's buffer, and the
        // picker opens on it (read before the window's first look-up clears the buffer).
        if (request() == db::Request::Insert)
            offered_ = event().rec().lng(KE::IDNUMERODEEVENTOEQUIPO);
        EventBoutForm::initForm();
    }
    std::int64_t eventOffered() const override { return offered_; }

    // A bout goes into an event of the kind this window serves (or one no form has marked yet), never another's.
    std::optional<QString> refusesEvent(const db::Record& ev) const override
    {
        if (team::opensAs(ev, servedKind(round_)))
            return std::nullopt;
        return QStringLiteral("Team event %1 is not a %2. This window scores the bouts of a %2 only.")
            .arg(ev.lng(KE::IDNUMERODEEVENTOEQUIPO))
            .arg(team::kindCaption(servedKind(round_)));
    }

    void otherControl(const QString& c) override
    {
        if (c == "?SB:TIMER")
            lengthChosen();
        else
            EventBoutForm::otherControl(c);
    }

    // OK and "Resultado": the decision with every point rule (shikkaku included) taken on the bout, the bout
    // written, then the bout's slots of the team event. False when a write failed: OK then keeps the window open.
    bool decide(bool closing) override
    {
        window()->update();
        const int code = selectedBout();
        bout::Bout b = bout::readBout(record());
        if (code >= 1 && code <= 8) {
            bout::decideTeamBout(b, code <= bout::kTeamBouts);
        } else {
            bout::teamPoints(b, false);
            bout::setBanners(b);
            bout::blankBannersOnDoubleFlags(b);
        }
        bout::storeBout(b, record());
        bool written = write();
        if (const bout::TeamBout* tb = round_.bout(code); tb && written && !isViewOnly())
            written = writeBack(*tb, b, closing);
        showAndBeep(written);
        return written;
    }

    // "UN Register": the banners and wins cleared.
    void unregister() override
    {
        change(
            [](bout::Bout& b) {
                for (Side s : {Side::Aka, Side::Ao}) {
                    b.side(s).banner.clear();
                    b.side(s).win = 0;
                }
            },
            Beep::Yes);
    }

    bool hasSides(int code) const override { return round_.bout(code) != nullptr; }

    // Both members of the bout from the team event.
    void fillSides(int code) override
    {
        const bout::TeamBout* tb = round_.bout(code);
        const db::Record& ev = event().rec();
        record().set(SB::FULLNAMEAO, ev.str(tb->ao.name));
        record().set(SB::DOJONAMEAO, ev.str(tb->ao.dojo));
        record().set(SB::FULLNAMEAKA, ev.str(tb->aka.name));
        record().set(SB::DOJONAMEAKA, ev.str(tb->aka.dojo));
    }

private:
    // The bout's slots of its team event, re-read and written in one step: only these fields change, so what the
    // team event form or another bout window wrote meanwhile stays.
    bool writeBack(const bout::TeamBout& tb, const bout::Bout& b, bool closing)
    {
        const db::Status read = fetchEvent();
        if (failedRead(read)) {
            reportEventRead(read, QStringLiteral("its result was not written into the team event."));
            return false;
        }
        if (!read.ok()) {
            const QString text =
                eventRefused() ? *eventRefused() + QStringLiteral("\nThe bout's result was not written into it.")
                               : QStringLiteral("This bout has no team event: its result was not written into any "
                                                "team event.");
            tellOnDecision({QStringLiteral("Validation"), text, {}, true}, closing);
            return true; // nothing failed: the bout itself is kept
        }
        bout::writeTeamResult(event().rec(), tb, record().lng(SB::IDCOMBATE), b);
        if (!event().update().ok())
            return false;
        keepAsStored(); // the team event names this bout now: a new bout stays on Cancel
        return true;
    }

    // A bout length chosen from the list: the length as the manual-timer box says, and a clock that stands shows
    // it at once.
    void lengthChosen()
    {
        change([this](bout::Bout& b) {
            bout::manualTimerRule(b);
            if (b.stopStart == 1) {
                countdown_.ClockSetCountdown(int(b.startTime));
                countdown_.ClockTakeTimer();
            }
        });
    }

    const bout::TeamRound& round_;
    std::int64_t offered_ = 0;
};

} // namespace

WindowDecl teamBoutWindowDecl(const bout::TeamRound& round)
{
    return teamWindow(round);
}

void registerTeamBoutWindows(Runtime& rt)
{
    // a name and a factory each: the rounds are built when the first of their windows opens
    for (const char* procedure : bout::teamRoundProcedures()) {
        const QString name = QString::fromLatin1(procedure);
        const LazyDecl<FormDecl> d([name] {
            const bout::TeamRound& round = *bout::findTeamRound(name);
            FormDecl form;
            form.table = db::t::ScoreBoard;
            form.window = teamBoutWindowDecl(round);
            bout::boutCaptionAndStatus(form);
            bout::boutCancelQuestion(form, QStringLiteral("team event"));
            form.viewDisabled = bout::viewDisabledButtons();
            form.viewDisabled << "?CALLLOOKUP" << kAoFlagLookup << kAkaFlagLookup << "?SB:QUEUE:2"
                              << "?SAVE:7" << QLatin1Char('?') + selectorUse(round) << "?SB:TIMER";
            form.viewEditable << "?SB:CERRAR";
            return form;
        });
        fw::registerProcedure(rt, name, [d, name](Runtime& rt, db::ThreadContext& ctx) {
            return std::make_unique<TeamBoutWindow>(rt, ctx, *d, *bout::findTeamRound(name));
        });
    }
}

} // namespace qv::arenadesk
