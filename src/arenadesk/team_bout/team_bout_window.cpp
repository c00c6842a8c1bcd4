#include "arenadesk/team_bout/team_bout_window.h"

#include <algorithm>
#include <span>
#include <iterator>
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
#include "framework/palette.h"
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

// Where the placed windows put their controls, found by name, field or text (x, y and, where given, the size).
struct Place {
    const char* control;
    At at; // a zero width or height keeps the control's own
};
constexpr Place kPlaces[] = {
    {"ID Combat:", {4, 7, 0, 0}},
    {"SB:IDCOMBATE", {56, 8, 48, 10}},
    {"Team Event ID:", {112, 7, 0, 0}},
    {"SB:IDNUMERODEEVENTOEQUIPO", {216, 8, 53, 10}},
    {"?CALLLOOKUP", {273, 7, 12, 12}},
    {"&Event Date:", {298, 7, 0, 0}},
    {"SB:FECHAEVENTO", {356, 8, 49, 10}},
    {"&Division:", {410, 7, 0, 0}},
    {"Event Code:", {4, 21, 0, 0}},
    {"Tatami Mats No:", {155, 21, 0, 0}},
    {"SB:TATAMIMATSNO", {235, 22, 108, 10}},
    {"&Category:", {347, 21, 0, 0}},
    {"SB:CATEGORIA", {395, 22, 88, 10}},
    {"Combate No:", {491, 22, 0, 0}},
    {"Modality:", {5, 35, 0, 0}},
    {"SB:MODALIDAD", {51, 36, 105, 10}},
    {"Queue:", {348, 35, 0, 0}},
    {"?SB:QUEUE:2", {379, 36, 0, 0}},
    {"AO", {14, 86, 57, 46}},
    {"SB:DOJONAMEAO", {4, 72, 101, 10}},
    {"SB:PAISAO", {105, 72, 65, 10}},
    {"?SAVE:5", {11, 138, 60, 21}},
    {"?SAVE:4", {11, 162, 60, 21}},
    {"?SAVE:2", {11, 186, 60, 21}},
    {"?SAVE:3", {11, 210, 60, 21}},
    {"SB:SENSHUAO", {35, 234, 38, 12}},
    {"SB:C2AO", {26, 277, 11, 8}},
    {"SB:C1AO", {61, 277, 11, 8}},
    {"SB:K1AO", {95, 277, 11, 8}},
    {"SB:K2AO", {80, 307, 0, 0}},
    {"SB:H1CAO", {130, 277, 11, 8}},
    {"SB:H1AO", {165, 277, 11, 8}},
    {"SB:AOWIN", {4, 334, 0, 0}},
    {"Flag AO:", {47, 335, 0, 0}},
    {"SB:COUNTRYAO", {87, 335, 69, 10}},
    {"?CALLLOOKUP:2", {160, 334, 12, 12}},
    {"SB:MANUALFLAG", {85, 349, 0, 0}},
    {"SB:OVERRIDEWINAO", {4, 351, 0, 0}},
    {"AKA", {435, 89, 93, 40}},
    {"SB:DOJONAMEAKA", {347, 71, 120, 11}},
    {"SB:PAISAKA", {470, 71, 65, 11}},
    {"?SAVE:13", {446, 138, 60, 21}},
    {"?SAVE:9", {446, 162, 60, 21}},
    {"?SAVE:8", {446, 186, 60, 21}},
    {"?SAVE:6", {446, 210, 60, 21}},
    {"SB:SENSHUAKA", {467, 234, 41, 12}},
    {"SB:C2AKA", {314, 277, 11, 8}},
    {"SB:C1AKA", {351, 277, 11, 8}},
    {"SB:K1AKA", {387, 277, 11, 8}},
    {"SB:H1CAKA", {424, 277, 11, 8}},
    {"SB:H1AKA", {461, 277, 11, 8}},
    {"Flag AKA:", {334, 335, 0, 0}},
    {"SB:COUNTRYAKA", {375, 335, 69, 10}},
    {"?CALLLOOKUP:3", {449, 334, 12, 12}},
    {"SB:AKAWIN", {465, 334, 0, 0}},
    {"SB:OVERRIDEWINAKA", {465, 351, 71, 0}},
    {"Category 1", {216, 266, 0, 0}},
    {"Category 2", {216, 286, 0, 0}},
    {"HANTEY", {234, 306, 38, 12}},
    {"SB:HANTEYAO", {212, 306, 16, 10}},
    {"SB:HANTEYAKA", {284, 306, 16, 10}},
    {"KIKEN", {238, 320, 30, 12}},
    {"SB:KIKENAO", {212, 320, 16, 10}},
    {"SB:KIKENAKA", {284, 320, 16, 10}},
    {"SHIKAKU", {231, 334, 44, 12}},
    {"SB:SHIKAKUAOCK", {212, 332, 0, 0}},
    {"SB:SHIKAKUAKACK", {284, 332, 0, 0}},
    {"?BUTTON3", {177, 330, 32, 14}},
    {"?BUTTON4", {296, 330, 32, 14}},
    {"?SAVE", {173, 47, 81, 36}},
    {"?SAVE:14", {256, 47, 81, 36}},
    {"?XDIGITALCLOCKPANEL", {90, 89, 331, 71}},
    {"KO Timer:", {6, 370, 0, 0}},
    {"?BUTTON1", {4, 385, 0, 0}},
    {"?BUTTON1:2", {41, 385, 45, 14}},
    {"?BUTTON2", {90, 385, 26, 0}},
    {"SB:WINNERBYOR", {132, 370, 63, 0}},
    {"Win Kumite By:", {128, 384, 46, 0}}, // its text's width: the entry follows at 176
    {"SB:MANUALTIMER", {216, 369, 0, 0}},
    {"Manual Time:", {336, 384, 0, 0}},
    {"SB:TIMERMATCH", {388, 384, 28, 10}},
    {"?SAVE:12", {223, 346, 60, 14}},
    {"?BUTTON6", {345, 346, 0, 0}},
    {"?SAVE:7", {424, 366, 64, 14}},
    {"?BUTTON5", {424, 382, 64, 14}},
    {"?OK", {491, 366, 49, 14}},
    {"?CANCEL", {491, 382, 49, 14}},
};

// The four-team event's round windows stand as the three-team event's but for these.
constexpr Place kFourTeamPlaces[] = {
    {"AO", {10, 86, 0, 0}},
    {"AKA", {443, 89, 0, 0}},
    {"?SAVE:13", {454, 139, 0, 0}},
    {"?SAVE:9", {454, 163, 0, 0}},
    {"?SAVE:8", {454, 187, 0, 0}},
    {"?SAVE:6", {454, 211, 0, 0}},
    {"?XDIGITALCLOCKPANEL", {80, 89, 341, 71}},
    {"Flag AO:", {47, 334, 0, 0}},
    {"Flag AKA:", {333, 334, 0, 0}},
    {"SB:MANUALFLAG", {85, 348, 0, 0}},
    {"KO Timer:", {4, 366, 0, 0}},
    {"SB:CERRAR", {129, 395, 0, 0}},
    {"?BUTTON6", {361, 346, 0, 0}},
    // the head prompts in the rounds' own words, where the three-team windows' stand
    {"Event Date:", {298, 7, 0, 0}},
    {"&Fecha Evento:", {298, 7, 0, 0}},
    {"Division:", {410, 7, 0, 0}},
    {"&Divisiones:", {410, 7, 0, 0}},
    {"Codigo De Evento:", {4, 21, 0, 0}},
    {"Category:", {347, 21, 0, 0}},
    {"&Categorias:", {347, 21, 0, 0}},
    {"Modalidad:", {5, 35, 0, 0}},
};

// The team bout operator windows whose own design the shared window takes on: the point buttons, "UN Register" and
// "Resultado" tipped "Save Record" (`saveTips`); the controls at the design's places (`placed`, with the window's
// `own` places before the shared ones) and its drawn boxes and lines; the event look-up button with or without its
// "..." text; the window's height.
struct OwnLook {
    const char* procedure;
    bool placed;
    bool lookupText;
    int height = 407;
    bool saveTips = true;
    std::span<const Place> own = {};
};
constexpr OwnLook kOwnLooks[] = {
    {"UpDateScoreBoard211112", false, true},
    {"UpDateScoreBoard211114", true, true, 406},
    {"UpDateScoreBoard211115", true, true},
    {"UpDateScoreBoard2111151", true, false},
    {"UpDateScoreBoard21111", true, true, 407, false, kFourTeamPlaces},
    {"UpDateScoreBoard211111", true, true, 407, false, kFourTeamPlaces},
    {"UpDateScoreBoard2111131", true, true, 407, false, kFourTeamPlaces},
};

const OwnLook* ownLookOf(const QString& procedure)
{
    for (const OwnLook& l : kOwnLooks)
        if (procedure.compare(QLatin1String(l.procedure), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

// The penalty labels over each side's row: "C1", "C2", "C3", "HC", "H" at these x.
constexpr int kAoHeads[] = {27, 62, 95, 130, 165}, kAkaHeads[] = {314, 350, 386, 422, 461};
// (Aka's two units under its "Senshu" box, which our taller labels would touch)
constexpr int kAoHeadY = 247, kAkaHeadY = 246;

bool isText(const ControlDecl& c)
{
    return c.kind == ControlKind::String || c.kind == ControlKind::Prompt;
}

bool placeFrom(std::span<const Place> places, ControlDecl& c)
{
    for (const Place& p : places) {
        const QLatin1String key(p.control);
        const bool hit = key.startsWith(QLatin1Char('?'))       ? c.name.compare(key, Qt::CaseInsensitive) == 0
                         : key.startsWith(QLatin1String("SB:")) ? c.use.compare(key, Qt::CaseInsensitive) == 0
                                                                : isText(c) && c.text == key;
        if (!hit)
            continue;
        c.at.x = p.at.x;
        c.at.y = p.at.y;
        if (p.at.w)
            c.at.w = p.at.w;
        if (p.at.h)
            c.at.h = p.at.h;
        return true;
    }
    return false;
}

void place(const OwnLook& look, ControlDecl& c)
{
    if (placeFrom(look.own, c) || placeFrom(kPlaces, c))
        return;
    static const QStringList heads = {"C1", "C2", "C3", "HC", "H"};
    const int head = isText(c) ? static_cast<int>(heads.indexOf(c.text)) : -1;
    if (head >= 0) {
        const bool aka = c.at.x > 250;
        c.at.x = (aka ? kAkaHeads : kAoHeads)[head];
        c.at.y = aka ? kAkaHeadY : kAoHeadY;
    }
}

// What the placed windows draw besides the individual rounds' window: the boxes around each side's penalty rows
// (the second rows hidden, as their boxes) and the three lines between the timer controls of the foot.
void addDrawings(std::vector<ControlDecl>& c)
{
    // the white box behind the bout countdown, wider than the individual rounds' one
    for (ControlDecl& d : c)
        if (d.kind == ControlKind::Box && d.background == kWhite)
            d.at = {79, 84, 353, 81};
    struct Drawn {
        const char* name;
        ControlKind kind;
        At at;
        bool hidden;
    };
    constexpr Drawn drawn[] = {
        {"?BOX3", ControlKind::Box, {14, 267, 172, 26}, false},
        {"?BOX3:2", ControlKind::Box, {14, 298, 172, 26}, true},
        {"?BOX3:3", ControlKind::Box, {307, 298, 172, 26}, true},
        {"?BOX3:4", ControlKind::Box, {307, 267, 172, 26}, false},
        {"?LINE1", ControlKind::Line, {118, 367, 0, 29}, false},
        {"?LINE1:2", ControlKind::Line, {212, 367, 0, 29}, false},
        {"?LINE1:3", ControlKind::Line, {420, 367, 0, 29}, false},
    };
    // the individual rounds' white-bordered frames of the penalty rows and their line beside the KO timer take the
    // places of the boxes and lines drawn here
    for (ControlDecl& d : c)
        if (d.name.isEmpty())
            for (const Drawn& x : drawn)
                if (x.kind == d.kind && x.at.x == d.at.x && (x.kind == ControlKind::Line || x.at.y == d.at.y))
                    d.at = x.at;
    // drawn behind every control: just after the coloured halves and the countdown's box
    auto at = std::find_if(c.begin(), c.end(), [](const ControlDecl& d) { return d.kind != ControlKind::Box; });
    std::vector<ControlDecl> made;
    for (const Drawn& d : drawn) {
        ControlDecl x = control(d.kind, QString::fromLatin1(d.name), {}, d.at);
        x.color = kBlack;
        if (d.hidden)
            x.flags |= Hidden;
        made.push_back(x);
    }
    c.insert(at, made.begin(), made.end());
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
    const OwnLook* look = ownLookOf(t.procedure);
    r.height = look ? look->height : 407;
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
        if (c.use == QLatin1String("SB:DOJONAMEAO")) // the team's dojo, as wide as the event's texts
            c.picture = QStringLiteral("@S45");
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
    if (look)
        for (ControlDecl& c : w.controls) {
            const bool scores =
                std::any_of(std::begin(bout::kScoreButtons), std::end(bout::kScoreButtons),
                            [&c](const bout::ScoreButton& b) { return c.name == QLatin1String(b.control); });
            if (look->saveTips && c.kind == ControlKind::Button &&
                (scores || c.name == QLatin1String("?SAVE:7") || c.name == QLatin1String("?SAVE:12")))
                c.tip = QStringLiteral("Save Record");
            if (!look->lookupText && c.name == QLatin1String("?CALLLOOKUP"))
                c.text.clear();
            if (look->placed)
                place(*look, c);
            // the bout-number list, wider than designed to the left so that its closed box shows "Select
            // Competidor" whole; the queue list beside it gives up the room its choices do not need
            if (c.kind == ControlKind::DropList && c.use == selectorUse(t))
                c.at = {455, look->placed ? 36 : c.at.y, 80, 9};
            if (c.name == QLatin1String("?SB:QUEUE:2"))
                c.at.w = 72;
            if (look->placed && c.kind == ControlKind::String && c.text == QLatin1String("Combate No:"))
                c.font.size = 8; // in the window's size: whole where it stands, at the window's right edge
        }
    if (look && look->placed)
        addDrawings(w.controls);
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

    // A take-back under the points rule frees the other side's scoring buttons only once the side's points are
    // below the winning number; under the lead rule its lead below it frees them too.
    bool takeBackFrees(const bout::Bout& b, Side s) const override
    {
        return b.pointsRule != 1 || b.side(s).points < b.threshold;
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
            bout::boutSaveAndStay(form);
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
