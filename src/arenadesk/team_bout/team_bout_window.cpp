#include "arenadesk/team_bout/team_bout_window.h"

#include <memory>

#include "arenadesk/bout/bout_window.h"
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
        for (const auto& [from, to] : prompts)
            if (c.kind == ControlKind::String && c.text == QLatin1String(from))
                c.text = to;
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

class TeamBoutWindow final : public bout::BoutForm {
public:
    TeamBoutWindow(Runtime& rt, db::ThreadContext& ctx, const FormDecl& d, const bout::TeamRound& round)
        : BoutForm(rt, ctx, d, teamTraits(round)), round_(round)
    {
    }

protected:
    Accept acceptControl(const QString& c) override
    {
        if (const auto done = boutControl(c))
            return *done;
        if (c == "?BUTTON3" || c == "?BUTTON4") {
            window()->update();
            call(c == "?BUTTON3" ? "NotaShikakuAo" : "NotaShikakuAka",
                 isViewOnly() ? db::Request::View : db::Request::Change,
                 whileOpen([this](db::Response) { window()->display(); }));
            return Accept::Done;
        }
        if (c == "?SAVE:12")
            decide();
        else if (c == "?OK")
            return decide() ? Accept::Done : Accept::Refused;
        else if (c == "?SAVE:7")
            change(
                [](bout::Bout& b) {
                    for (Side s : {Side::Aka, Side::Ao}) {
                        b.side(s).banner.clear();
                        b.side(s).win = 0;
                    }
                },
                Beep::Yes);
        else if (c == "?SB:IDNUMERODEEVENTOEQUIPO")
            eventEntered();
        else if (c == "?CALLLOOKUP")
            pickEvent(false);
        else if (c == kAoFlagLookup || c == kAkaFlagLookup)
            pickFlag(c == kAoFlagLookup ? Side::Ao : Side::Aka);
        else if (c == "?BUTTON5")
            printSheet();
        else if (c == "?BUTTON6")
            runOutsideProgram(QStringLiteral("Squadview.exe "), [this](const QString& text) {
                ask({QString(), text, {}, true});
            });
        else if (c.compare("?" + selectorUse(round_), Qt::CaseInsensitive) == 0)
            chooseBout();
        else if (c == "?SB:TIMER")
            lengthChosen();
        else if (!c.startsWith("?CANCEL"))
            writeIfChanged();
        return Accept::Done;
    }

    // The win is announced before anything of it is stored; the points stand at once.
    void announceWin(Side s, const bout::Bout& scored, bout::ScoreOutcome out) override
    {
        bout::Bout pointsOnly = bout::readBout(record());
        pointsOnly.side(s).points = scored.side(s).points;
        pointsOnly.side(s).lead = scored.side(s).lead;
        bout::storeBout(pointsOnly, record());
        window()->display();
        ask({QString(), bout::winMessage(s), {}, true}, whileOpen([this, s, out](int) {
                setButtons(bout::other(s), out.otherSide);
                bout::Bout now = bout::readBout(record());
                now.side(s).win = 1;
                bout::setBanners(now);
                bout::storeBout(now, record());
                showAndBeep(writeIfChanged());
            }));
    }

private:
    int selectedBout() const
    {
        bool ok = false;
        const int code = const_cast<TeamBoutWindow*>(this)->table().rec().str(round_.selector).trimmed().toInt(&ok);
        return ok ? code : 0;
    }

    db::Table& event() { return ctx().table(db::t::KumiteEquipo5); }

    // The bout's team event read afresh: RecordNotFound (and an empty buffer) when no event has the bout's ID, the
    // backend's status when the read failed.
    db::Status fetchEvent()
    {
        db::Table& ev = event();
        ev.rec().clear();
        ev.rec().set(KE::IDNUMERODEEVENTOEQUIPO, record().lng(SB::IDNUMERODEEVENTOEQUIPO));
        const db::Status s = ev.tryFetch(db::k::KE212::KEYIDNUMERODEEVENTOEQUIPO);
        if (!s.ok())
            ev.rec().clear();
        return s;
    }
    static bool failedRead(const db::Status& s) { return !s.ok() && s.code != db::ErrorCode::RecordNotFound; }
    void reportEventRead(const db::Status& s, const QString& consequence)
    {
        ctx().reportError(
            {s.code,
             QStringLiteral("The team event of this bout could not be read: %1\n%2").arg(consequence, s.message),
             s.detail});
    }

    // OK and "Resultado": the decision with every point rule (shikkaku included) taken on the bout, the bout
    // written, then the bout's slots of the team event. False when a write failed: OK then keeps the window open.
    bool decide()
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
            written = writeBack(*tb, b);
        showAndBeep(written);
        return written;
    }

    // The bout's slots of its team event, re-read and written in one step: only these fields change, so what the
    // team event form or another bout window wrote meanwhile stays.
    bool writeBack(const bout::TeamBout& tb, const bout::Bout& b)
    {
        const db::Status read = fetchEvent();
        if (failedRead(read)) {
            reportEventRead(read, QStringLiteral("its result was not written into the team event."));
            return false;
        }
        if (!read.ok()) {
            ask({QStringLiteral("Validation"),
                 QStringLiteral("This bout has no team event: its result was not written into any team event."),
                 {},
                 true});
            return true; // nothing failed: the bout itself is kept
        }
        db::Record& ev = event().rec();
        ev.set(tb.boutId, record().lng(SB::IDCOMBATE));
        for (Side s : {Side::Ao, Side::Aka}) {
            const bout::TeamSide& slot = s == Side::Ao ? tb.ao : tb.aka;
            const bout::SideState& side = b.side(s);
            ev.set(slot.points, side.points);
            ev.set(slot.win, side.win);
            ev.set(slot.kiken, std::int64_t(side.kiken != 0 ? 1 : 0));
        }
        return event().update().ok();
    }

    // The event entry: an event that exists gives the bout its details; another ID (not 0) opens the picker.
    void eventEntered()
    {
        if (record().lng(SB::IDNUMERODEEVENTOEQUIPO) == 0) {
            writeIfChanged();
            return;
        }
        const db::Status read = fetchEvent();
        if (read.ok())
            takeEventDetails();
        else if (failedRead(read))
            reportEventRead(read, QStringLiteral("the bout did not take its details."));
        else
            pickEvent(true);
    }

    void pickEvent(bool clearOnCancel)
    {
        window()->update();
        event().rec().set(KE::IDNUMERODEEVENTOEQUIPO, record().lng(SB::IDNUMERODEEVENTOEQUIPO));
        callPicker(QStringLiteral("SelectKumiteEquipo5"), whileOpen([this, clearOnCancel](db::Response r) {
                       if (r == db::Response::Completed) {
                           record().set(SB::IDNUMERODEEVENTOEQUIPO, event().rec().lng(KE::IDNUMERODEEVENTOEQUIPO));
                           takeEventDetails();
                       } else if (clearOnCancel) {
                           for (db::Field f : {SB::CODIGODEEVENTO, SB::NOMBREDELEVENTO, SB::TATAMIMATSNO, SB::CATEGORIA,
                                               SB::DIVICION, SB::MODALIDAD})
                               record().set(f, QString());
                           record().set(SB::FECHAEVENTO, db::Value());
                           writeIfChanged();
                           window()->display();
                       }
                   }));
    }

    void takeEventDetails()
    {
        const db::Record& ev = event().rec();
        record().set(SB::FECHAEVENTO, ev.value(KE::FECHAEVENTO));
        record().set(SB::CODIGODEEVENTO, ev.str(KE::CODIGODEEVENTO));
        record().set(SB::NOMBREDELEVENTO, ev.str(KE::NOMBREDELEVENTO));
        record().set(SB::TATAMIMATSNO, ev.str(KE::TATAMIMATSNO));
        record().set(SB::CATEGORIA, ev.str(KE::CATEGORIA));
        record().set(SB::DIVICION, ev.str(KE::DIVICION));
        record().set(SB::MODALIDAD, ev.str(KE::MODALIDAD));
        writeIfChanged();
        window()->display();
    }

    // The bout drop list: both members from the team event, then their countries.
    void chooseBout()
    {
        if (const bout::TeamBout* tb = round_.bout(selectedBout())) {
            const db::Status read = fetchEvent();
            if (failedRead(read)) {
                reportEventRead(read, QStringLiteral("the sides of the bout were not filled."));
                return;
            }
            const db::Record& ev = event().rec(); // blank when the bout has no team event
            record().set(SB::FULLNAMEAO, ev.str(tb->ao.name));
            record().set(SB::DOJONAMEAO, ev.str(tb->ao.dojo));
            record().set(SB::FULLNAMEAKA, ev.str(tb->aka.name));
            record().set(SB::DOJONAMEAKA, ev.str(tb->aka.dojo));
        }
        countryStep(Side::Ao);
        countryStep(Side::Aka);
        showAndBeep(writeIfChanged());
    }

    // A side's country from the competitor register, unless the flag is kept by hand: the last competitor of the
    // side's name gives it (in the first round's window a blank country too).
    void countryStep(Side s)
    {
        if (record().lng(SB::MANUALFLAG) == 1)
            return;
        const QString name = record().str(s == Side::Ao ? SB::FULLNAMEAO : SB::FULLNAMEAKA);
        if (name.isEmpty())
            return;
        db::Table& cm = ctx().table(db::t::Competidor);
        cm.set(-1);
        while (cm.next().ok()) {
            const QString country = cm.rec().str(db::f::CM::PAIS);
            if (cm.rec().str(db::f::CM::FULLNAMEC) == name && (round_.countryAlways || !country.trimmed().isEmpty()))
                record().set(s == Side::Ao ? SB::COUNTRYAO : SB::COUNTRYAKA, country);
        }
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

    // The result sheet: the bout's ID handed to the report in its print key as it starts.
    void printSheet()
    {
        window()->update();
        writeIfChanged();
        ctx().globals().set(round_.printKey.toStdString(), record().lng(SB::IDCOMBATE));
        start(round_.report);
    }

    const bout::TeamRound& round_;
};

} // namespace

WindowDecl teamBoutWindowDecl(const bout::TeamRound& round)
{
    return teamWindow(round);
}

void registerTeamBoutWindows(Runtime& rt)
{
    for (const bout::TeamRound& r : bout::teamRounds()) {
        FormDecl d;
        d.table = db::t::ScoreBoard;
        d.window = teamBoutWindowDecl(r);
        d.viewDisabled = bout::viewDisabledButtons();
        d.viewDisabled << "?CALLLOOKUP" << kAoFlagLookup << kAkaFlagLookup << "?SB:QUEUE:2"
                       << "?SAVE:7" << QLatin1Char('?') + selectorUse(r) << "?SB:TIMER";
        d.viewEditable << "?SB:CERRAR";
        const bout::TeamRound* round = &r;
        fw::registerProcedure(rt, r.procedure, [d, round](Runtime& rt, db::ThreadContext& ctx) {
            return std::make_unique<TeamBoutWindow>(rt, ctx, d, *round);
        });
    }
}

} // namespace qv::arenadesk
