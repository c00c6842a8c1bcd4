/*
 * Builds and registers a bout operator window for each entry of bout::rounds(), with one layout
 * and one class shaped by the round's data. The round becomes a window declaration, and its traits
 * and parts configure the EventBoutForm base; BoutWindow adds what touches the bracket. A result
 * travels from the ScoreBoard record into a bout::Bout, through the decision and back into the
 * record, which is written first. Then the event is read afresh and the marks, points and bout ID
 * go into the slots that the round names for the selected bout code.
 */
#include "arenadesk/bout/bout_window.h"

#include <functional>
#include <iterator>
#include <memory>

#include "arenadesk/bout/event_bout_form.h"
#include "bout/bout_form.h"
#include "bout/bout_record.h"
#include "bout/rounds.h"
#include "database/fields/Competidor.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/ScoreBoard.h"
#include "database/fields/States.h"
#include "framework/outside_program.h"
#include "framework/window_head.h"

namespace qv::arenadesk {

using namespace qv::fw;
using bout::Side;
using bout::sideEntry;
namespace SB = db::f::SB;
namespace KE24 = db::f::KE24;

namespace {

constexpr int kBlue = rgb(0, 0, 255), kRed = rgb(255, 0, 0), kWhite = rgb(255, 255, 255);
constexpr int kLightBlue = rgb(128, 128, 255), kLightRed = rgb(255, 128, 128);

// Where the penalty boxes stand, in the order of bout::kPenaltyBoxes: the window's columns "C1" … "H" show C2,
// then C1, K1, H1C, H1; the rest of group 2 is hidden.
struct PenaltyAt {
    // Left edges of the two boxes of a pair. The height is not stored here: it follows from shown,
    // and aoRaise then lifts AO's box alone.
    int aoX, akaX;
    bool shown;
    const char* aoMsg;
    const char* akaMsg;
    int aoRaise = 0; // how far AO's box stands above its row
};
constexpr PenaltyAt kPenaltyAt[] = {
    {21, 324, true, "C2Ao", "C2Aka"},     {55, 359, true, "C1 Ao", "C1Aka"},  {88, 395, true, "K1 Ao", "K1Aka"},
    {121, 430, true, "H1CAo", "H1CAka"},  {155, 465, true, "H Ao", "H1Aka"},  {80, 370, false, "K2Ao", "K2Aka", 1},
    {108, 408, false, "HC2Ao", "HC2Aka"}, {155, 454, false, "H2Ao", "H2Aka"},
};
// boutWindow walks both arrays with one index, so a box added to only one of them stops the build
// here. Only the counts are compared: a changed order still compiles and would put boxes at the
// wrong places.
static_assert(std::size(kPenaltyAt) == std::size(bout::kPenaltyBoxes));

// The ScoreBoard field a "SB:…" name stands for.
db::Field sbField(const QString& use)
{
    const db::TableDef& def = db::dictionary().tables()[size_t(db::t::ScoreBoard.index)];
    // mid(3) drops the "SB:" prefix, so "SB:AOWIN" looks up "AOWIN". The prefix is not checked:
    // the caller must pass a name that has it.
    return {db::t::ScoreBoard.index, def.fieldIndex(use.mid(3).toStdString())};
}

// A check box whose msg serves as both message and tip; without one, both stay empty.
ControlDecl check(const QString& use, const QString& text, At at, const QString& msg = {})
{
    ControlDecl c = checkBox(use, text, at);
    c.msg = msg;
    c.tip = msg;
    return c;
}

// The outline is black (colour 0) unless the caller replaces it, as the penalty frames do with
// white.
ControlDecl box(int x, int y, int w, int h, int fill)
{
    ControlDecl c = control(ControlKind::Box, {}, {}, {x, y, w, h});
    c.background = fill;
    c.color = 0;
    return c;
}

// The text colour goes into the font and into the control alike, so the two cannot differ. Weight
// 700 makes these labels bold, and an omitted face leaves the font name empty.
ControlDecl label(const QString& text, At at, int size, int color, int background, const QString& face = {})
{
    ControlDecl c = control(ControlKind::String, {}, text, at);
    c.font = {face, size, 700, false, false, color};
    c.color = color;
    c.background = background;
    c.flags |= Transparent;
    return c;
}

ControlDecl sideButton(const char* name, const QString& text, At at, Side s)
{
    ControlDecl c = button(QString::fromLatin1(name), text, at);
    c.font = {QStringLiteral("Arial"), 10, 700, false, false, kWhite};
    c.background = s == Side::Ao ? kLightBlue : kLightRed;
    return c;
}

// The layout, the window parts and the list of controls disabled in view mode all take the lookup
// button's name from here, so they agree on which button belongs to which side.
QString flagLookup(const bout::Round& r, Side s)
{
    return s == Side::Ao ? r.aoFlagLookup : r.akaFlagLookup;
}

// The round's bout selector ("SB:COMBATENO") and the name of its drop list.
QString selectorUse(const bout::Round& r)
{
    return fw::fieldName(r.selector);
}
QString selectorControl(const bout::Round& r)
{
    // A round without a control name of its own gets "?" before the field's name, as in
    // "?SB:COMBATENO". The registration uses this helper too, so that it disables the very list
    // the layout creates.
    return r.selectorControl.isEmpty() ? QLatin1Char('?') + selectorUse(r) : r.selectorControl;
}

// Lays out the window for one round. The coloured backdrops are added first and the controls that
// stand on them after. Texts, button names, selector and the OK column come from the round, while
// most positions are fixed.
WindowDecl boutWindow(const bout::Round& r)
{
    WindowDecl w = bout::boutWindowHead(r.procedure, r.height);
    w.caption = r.title;
    w.flags |= AtOrigin;
    auto& c = w.controls;
    // The blue half runs from x -4 to 254 and the red one starts at 252, so they overlap by two
    // units and leave no gap. The white box below them in the list, from 87,84 to 430,165,
    // surrounds the clock panel, which covers 98,89 to 417,160.
    c.push_back(box(-4, 2, 258, 361, kBlue));
    c.push_back(box(252, 2, 288, 361, kRed));
    c.push_back(box(87, 84, 343, 81, kWhite));

    // left must match the half that the prompt stands on, since it picks the background: blue for
    // "Modality:" at x 6, red for "Event Date:" at x 306.
    auto headPrompt = [](const QString& text, At at, bool left) {
        return label(text, at, 9, kWhite, left ? kBlue : kRed);
    };
    c.push_back(headPrompt("ID Combat:", {6, 8, 48, 10}, true));
    c.push_back(entry("SB:IDCOMBATE", "@n-10", {56, 7, 48, 10}).with(ReadOnly | Skip));
    c.push_back(headPrompt(r.eventPrompt, {130, 8, 100, 10}, true));
    c.push_back(entry("SB:IDNUMERODEEVENTOKINDIVIDUAL", "@n-14", {232, 7, 46, 10}));
    c.push_back(button("?CALLLOOKUP", "...", {282, 7, 12, 12}));
    c.push_back(headPrompt("Event Date:", {306, 8, 48, 10}, false));
    c.push_back(entry("SB:FECHAEVENTO", "@d17", {356, 7, 52, 10}));
    c.push_back(headPrompt("Division:", {414, 8, 40, 10}, false));
    c.push_back(entry("SB:DIVICION", "@s45", {456, 8, 78, 10}));
    c.push_back(headPrompt("Event Code:", {6, 23, 54, 10}, true));
    c.push_back(entry("SB:CODIGODEEVENTO", "@s20", {62, 22, 84, 10}));
    c.push_back(headPrompt("Tatami Mats No:", {162, 24, 70, 10}, true));
    c.push_back(entry("SB:TATAMIMATSNO", "@s30", {235, 23, 108, 10}));
    c.push_back(headPrompt("Category:", {350, 25, 43, 10}, false));
    c.push_back(entry("SB:CATEGORIA", "@s45", {395, 24, 88, 10}));
    c.push_back(headPrompt("Modality:", {6, 38, 43, 10}, true));
    c.push_back(entry("SB:MODALIDAD", "@s45", {51, 37, 105, 10}));

    // the round's own label stands between "Combate No:" and its list
    const QString boutNumber = QStringLiteral("Combate No:");
    // A round whose own prompt is already this text shows it once, at y 28. With another prompt
    // the text gets an extra label at y 18, above the round's own.
    if (r.selectorPrompt != boutNumber)
        c.push_back(headPrompt(boutNumber, {488, 18, 50, 10}, false));
    c.push_back(headPrompt(r.selectorPrompt, {488, 28, 50, 10}, false));
    // the bout-number list, wider than designed to the left so that its closed box shows "Select Competidor" whole
    ControlDecl bouts = control(ControlKind::DropList, selectorControl(r), {}, {455, 39, 80, 9});
    bouts.use = selectorUse(r);
    bouts.from = r.items;
    c.push_back(bouts);
    c.push_back(headPrompt("Queue:", {350, 40, 28, 10}, false));
    // narrower than designed: the bout-number list beside it takes the room
    ControlDecl queue = control(ControlKind::DropList, QStringLiteral("?SB:QUEUE:2"), {}, {379, 39, 72, 9});
    queue.use = QStringLiteral("SB:QUEUE");
    // Each shown text is followed by the value it stands for, marked with "#": QueueDone goes with
    // 3.
    queue.from = QStringLiteral("QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4");
    c.push_back(queue);

    c.push_back(sideEntry(Side::Ao, "SB:FULLNAMEAO", "@s30", {4, 52, 166, 18}, 16, "Arial Black"));
    c.push_back(sideEntry(Side::Aka, "SB:FULLNAMEAKA", "@s30", {347, 52, 188, 18}, 16, "Arial Black"));
    ControlDecl dojoAo = sideEntry(Side::Ao, "SB:DOJONAMEAO", "@s20", {4, 71, 99, 10});
    // The name ends in ":2", so code that looks this control up needs the full name and not just
    // "?" and the field.
    dojoAo.name = QStringLiteral("?SB:DOJONAMEAO:2");
    c.push_back(dojoAo);
    c.push_back(sideEntry(Side::Ao, "SB:PAISAO", "@s20", {105, 71, 65, 10}));
    c.push_back(sideEntry(Side::Aka, "SB:PAISAKA", "@s20", {347, 71, 58, 11}));
    ControlDecl dojoAka = sideEntry(Side::Aka, "SB:DOJONAMEAKA", "@s30", {409, 71, 125, 11});
    dojoAka.name = QStringLiteral("?SB:DOJONAMEAKA:2");
    c.push_back(dojoAka);
    c.push_back(label("AO", {23, 86, 57, 46}, 40, kWhite, kBlue, "Arial Black"));
    c.push_back(label("AKA", {433, 86, 93, 40}, 40, kWhite, kRed, "Arial Black"));

    bout::addStartStop(c, rgb(0, 192, 0));
    c.push_back(control(ControlKind::Panel, "?XDIGITALCLOCKPANEL", {}, {98, 89, 319, 71}));

    c.push_back(sideEntry(Side::Ao, "SB:PUNTOAO", "@n-10", {148, 169, 101, 74}, 60, "Arial Black"));
    c.push_back(sideEntry(Side::Aka, "SB:PUNTOAKA", "@n-10", {255, 169, 101, 74}, 60, "Arial Black"));
    const char* texts[] = {"Ippon", "Waza-ari", "Yuko", "Resta Punto   -1"};
    const int aoY[] = {136, 160, 184, 208}, akaY[] = {136, 159, 184, 208};
    // kScoreButtons has AO's four buttons at 0 to 3 and AKA's at 4 to 7, both in the order of
    // texts. For i = 2 the caption "Yuko" goes to entries 2 and 6; reordering one array alone
    // would put captions on the wrong buttons.
    for (int i = 0; i < 4; ++i) {
        c.push_back(sideButton(bout::kScoreButtons[i].control, texts[i], {23, aoY[i], 60, 21}, Side::Ao));
        c.push_back(sideButton(bout::kScoreButtons[4 + i].control, texts[i], {444, akaY[i], 60, 21}, Side::Aka));
    }
    c.push_back(check("SB:SENSHUAO", "Senshu", {47, 232, 38, 12}, "SenshuAo"));
    c.push_back(check("SB:SENSHUAKA", "Senshu", {465, 232, 41, 12}, "Senshu Aka"));
    const char* heads[] = {"C1", "C2", "C3", "HC", "H"};
    const int aoHead[] = {21, 54, 87, 119, 155}, akaHead[] = {319, 355, 394, 426, 465};
    for (int i = 0; i < 5; ++i) {
        c.push_back(label(heads[i], {aoHead[i], 245, 28, 14}, 14, kWhite, kBlue, "Arial Black"));
        c.push_back(label(heads[i], {akaHead[i], 245, 28, 14}, 14, kWhite, kRed, "Arial Black"));
    }
    c.push_back(label("Category 1", {217, 263, 60, 10}, 8, kWhite, kRed));
    c.push_back(label("Category 2", {217, 283, 60, 10}, 8, kWhite, kRed));
    // each side's penalty rows in a white-bordered frame of the side's colour; the second row's frames are hidden
    // with its boxes
    const struct {
        At at;
        int fill;
        bool shown;
    } frames[] = {{{14, 267, 172, 26}, kBlue, true},
                  {{307, 267, 185, 26}, kRed, true},
                  {{14, 298, 172, 26}, kBlue, false},
                  {{307, 298, 172, 26}, kRed, false}};
    for (const auto& f : frames) {
        ControlDecl frame = box(f.at.x, f.at.y, f.at.w, f.at.h, f.fill);
        frame.color = kWhite;
        // A hidden frame is still declared, so showing the second row takes a change of flags and
        // not of the list.
        c.push_back(f.shown ? frame : frame.with(Hidden));
    }
    for (size_t i = 0; i < std::size(kPenaltyAt); ++i) {
        const PenaltyAt& p = kPenaltyAt[i];
        const char* stem = bout::kPenaltyBoxes[i].stem;
        // Shown boxes stand at y 278 and hidden ones at 307. aoRaise is taken off for AO only: the
        // K2 pair has a raise of 1, so its AO box lands at 306 and its AKA box at 307.
        const int y = p.shown ? 278 : 307;
        ControlDecl ao =
            check(bout::sideField(Side::Ao, stem), QStringLiteral(" "), {p.aoX, y - p.aoRaise, 11, 8}, p.aoMsg);
        ControlDecl aka = check(bout::sideField(Side::Aka, stem), QStringLiteral(" "), {p.akaX, y, 11, 8}, p.akaMsg);
        if (!p.shown) {
            // Both boxes are added either way, so each penalty field has a control even when its
            // column is not shown.
            ao.flags |= Hidden;
            aka.flags |= Hidden;
        }
        c.push_back(ao);
        c.push_back(aka);
    }
    c.push_back(check("SB:HANTEYAO", {}, {214, 304, 11, 8}, "HanteyAO"));
    c.push_back(label("HANTEY", {230, 303, 50, 10}, 8, kWhite, kRed));
    c.push_back(check("SB:HANTEYAKA", {}, {286, 304, 11, 8}, "Hantey Aka"));
    c.push_back(check("SB:KIKENAO", {}, {214, 317, 11, 8}));
    c.push_back(label("KIKEN", {230, 316, 50, 10}, 8, kWhite, kRed));
    c.push_back(check("SB:KIKENAKA", {}, {286, 317, 11, 8}, "KikenAka"));
    c.push_back(check("SB:SHIKAKUAOCK", {}, {214, 330, 11, 8}, "ShikakuAoCK"));
    c.push_back(label("SHIKAKU", {230, 329, 50, 10}, 8, kWhite, kRed));
    c.push_back(check("SB:SHIKAKUAKACK", {}, {286, 330, 11, 8}, "ShikakuAkaCK"));
    c.push_back(button("?BUTTON3", "Nota", {179, 330, 30, 12}).with(Hidden));
    c.push_back(button("?BUTTON4", "Nota", {298, 330, 30, 12}).with(Hidden));

    c.push_back(prompt("Flag AO:", {60, 334, 28, 10}));
    c.push_back(entry("SB:COUNTRYAO", "@s20", {89, 333, 69, 10}));
    c.push_back(button(flagLookup(r, Side::Ao), "...", {163, 332, 12, 12}));
    c.push_back(prompt("Flag AKA:", {350, 334, 32, 10}));
    c.push_back(entry("SB:COUNTRYAKA", "@s20", {384, 333, 69, 10}));
    c.push_back(button(flagLookup(r, Side::Aka), "...", {459, 332, 12, 12}));
    c.push_back(check("SB:MANUALFLAG", "Manual Flag:", {89, 349, 60, 10}));
    c.push_back(check("SB:AOWIN", "Ao Win:", {4, 334, 50, 10}));
    c.push_back(check("SB:AKAWIN", "Aka Win:", {486, 334, 50, 10}));
    c.push_back(check("SB:OVERRIDEWINAO", "Override Win Ao:", {4, 351, 80, 10}));
    c.push_back(check("SB:OVERRIDEWINAKA", "Override Win Aka:", {465, 351, 75, 10}));
    ControlDecl result = button("?SAVE:12", "Resultado", {225, 346, 60, 14});
    result.icon = QStringLiteral("SAVE.ICO");
    result.tip = QStringLiteral("Save Record");
    c.push_back(result);
    c.push_back(button(r.displayButton, "Display Scoreboard", {351, 346, 70, 14}));

    ControlDecl strip = control(ControlKind::Line, {}, {}, {118, 364, 0, 36}); // clock 2 left of it
    strip.color = 0;
    c.push_back(strip);
    c.push_back(prompt("KO Timer:", {6, 370, 32, 10}));
    c.push_back(control(ControlKind::Panel, "?XDIGITALCLOCKPANEL:2", {}, {39, 366, 75, 16}));
    c.push_back(button("?BUTTON1", "Reset", {6, 385, 32, 14}));
    c.push_back(button("?BUTTON1:2", "Start Cont.", {41, 385, 43, 14}));
    c.push_back(button("?BUTTON2", "Stop", {87, 385, 28, 14}));
    c.push_back(check("SB:WINNERBYOR", ":Or Difference of", {132, 370, 75, 10}));
    c.push_back(prompt("Win Kumite By:", {122, 385, 52, 10}));
    c.push_back(entry("SB:WINNERKUMITEBY", "@n-10", {176, 384, 26, 10}));
    c.push_back(check("SB:CERRAR", r.closeCaption, {128, 396, 80, 10}));
    c.push_back(check("SB:MANUALTIMER", ": Manual Timer", {219, 369, 62, 10}));
    c.push_back(prompt("Timer Match:", {286, 370, 48, 10}));
    c.push_back(bout::timerList({336, 367, 54, 12}));
    c.push_back(bout::boutStatusText({219, 397, 200, 9}));
    c.push_back(prompt("Timer Match Stop:", {222, 384, 64, 10}));
    c.push_back(entry("SB:STOPWATCH", "@t4", {289, 383, 44, 10}));
    c.push_back(prompt("Manual Time:", {336, 384, 50, 10}));
    c.push_back(entry("SB:TIMERMATCH", "@n-14", {388, 384, 28, 10}));

    ControlDecl unregister = button("?SAVE:7", "UN Register", {424, 366, 68, 14});
    unregister.icon = QStringLiteral("SAVE.ICO");
    c.push_back(unregister);
    ControlDecl print = button(r.printButton, r.printText, {424, 383, 68, 14});
    print.background = rgb(0, 255, 255);
    if (r.report.isEmpty())
        print.flags |= Hidden; // these rounds print no bout sheet
    c.push_back(print);
    ControlDecl ok = button("?OK", "&OK", {r.okCancelX, 366, r.okCancelWidth, 14});
    ok.icon = QStringLiteral("WAOK.ICO");
    ok.tip = QStringLiteral("Accept data and close the window");
    ok.background = rgb(255, 192, 192);
    c.push_back(ok.with(Default));
    ControlDecl cancel = button("?CANCEL", r.cancelText, {r.okCancelX, 382, r.okCancelWidth, 14});
    cancel.icon = QStringLiteral("WACANCEL.ICO");
    cancel.background = rgb(255, 192, 192);
    c.push_back(cancel.with(Cancel));
    return w;
}

// Gathers what the shared bout form needs to know about this round. The digits folder and the
// tables are the same for each round; the clock keys and the rule switches come from the round.
bout::BoutFormTraits roundTraits(const bout::Round& r)
{
    bout::BoutFormTraits t;
    t.countdownDigits = QStringLiteral(".\\Digits");
    t.countdownKey = r.clockPrefix(4);
    t.stopwatchKey = r.clockPrefix(27);
    t.tables = {db::t::KumiteIndividual, db::t::Competidor, db::t::States};
    t.hansokuGivesWin = r.hansokuGivesWin;
    t.aoNoteEnables = r.shikakuAoEnablesNote;
    t.openingRules = r.openingRules;
    return t;
}

// The bout's bracket: the individual event, its picker and the details a bout takes from it.
BoutEvent bracketEvent()
{
    // The initialisers are positional, so their order matters: the event's table, number field and
    // key, then the ScoreBoard field that holds the same number and thereby ties a bout to its
    // event.
    return {db::t::KumiteIndividual,
            KE24::IDNUMERODEEVENTOKINDIVIDUAL,
            db::k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL,
            SB::IDNUMERODEEVENTOKINDIVIDUAL,
            QStringLiteral("SelectKumiteIndividual"),
            QStringLiteral("event"),
            boutDetailsOf(db::t::KumiteIndividual)};
}

BoutWindowParts roundParts(const bout::Round& r)
{
    BoutWindowParts p;
    p.selector = r.selector;
    p.aoFlagLookup = flagLookup(r, Side::Ao);
    p.akaFlagLookup = flagLookup(r, Side::Aka);
    p.displayProgram = QStringLiteral("Soloview.exe ");
    p.report = r.report;
    p.printKey = r.printKey;
    p.selectorControl = r.selectorControl;
    p.printButton = r.printButton;
    p.displayButton = r.displayButton;
    p.reportOnOwnThread = r.reportOnOwnThread;
    p.countryAlways = r.countryAlways;
    // Exact opposite of the line above: a round either has countryAlways or has the manual flag as
    // a guard, never both or neither.
    p.manualFlagGuards = !r.countryAlways;
    p.pickEventOnEntry = true;
    p.beepOnBoutChosen = true;
    return p;
}

// The operator window of one round. The base runs the form, and the overrides here supply the
// round's bracket: which bout codes have slots, whose names fill the sides, and how a result is
// put into the event or taken out again.
class BoutWindow final : public EventBoutForm {
public:
    // The base's arguments are built from the parameter, because round_ is set only after the base
    // has been constructed.
    BoutWindow(Runtime& rt, db::ThreadContext& ctx, const FormDecl& d, const bout::Round& round)
        : EventBoutForm(rt, ctx, d, roundTraits(round), bracketEvent(), roundParts(round)), round_(round)
    {
    }

protected:
    void clocksStarted() override
    {
        // The operator is only told about a timer of 0; nothing is corrected here and the form
        // stays open.
        if (clockTimer() == 0)
            ask({QString(), QStringLiteral("Window Timer must be set to 1"), {}, true});
    }

    // A flag box toggled: its rule runs first, then the record is written with both, unless the round leaves that
    // box to the next timer write.
    Accept boxChange(const QString& use, const std::function<void(bout::Bout&)>& rule) override
    {
        if (round_.writesBox(sbField(use)))
            return EventBoutForm::boxChange(use, rule);
        // Only the record in memory changes on this path: the rule's outcome is stored and shown,
        // and the box counts as accepted although nothing has been written yet.
        bout::Bout b = bout::readBout(record());
        rule(b);
        bout::storeBout(b, record());
        window()->display();
        return Accept::Done;
    }

    // Guards fillSides, which uses the slot without a null check: it may be called only with a
    // code for which this is true.
    bool hasSides(int code) const override { return round_.bout(code) != nullptr; }

    void fillSides(int code) override
    {
        const bout::RoundBout* rb = round_.bout(code);
        // Uses the event record as it stands and does not read it, so the caller must have fetched
        // the bout's event before.
        const db::Record& ev = event().rec();
        record().set(SB::FULLNAMEAKA, ev.str(rb->aka->name));
        record().set(SB::DOJONAMEAKA, ev.str(rb->aka->dojo));
        record().set(SB::FULLNAMEAO, ev.str(rb->ao->name));
        record().set(SB::DOJONAMEAO, ev.str(rb->ao->dojo));
    }

    // "Resultado" and OK: the decision, the banners, the bout record and the bout's bracket slots.
    bool decide(bool closing) override
    {
        // Comes before the record is read, so that the decision works on what the controls hold
        // now.
        window()->update();
        const int code = selectedBout();
        const bout::RoundBout* rb = round_.bout(code);
        // Codes 0 and 9 may go on without a slot: such a bout gets its banners and is written, but
        // no bracket is touched. Another code without a slot is refused here, before anything has
        // been changed by the decision or written.
        if (!rb && code != 9 && code != 0) {
            ask({QStringLiteral("Validation"),
                 QStringLiteral("This bout has no place in the bracket of this round: choose another bout "
                                "before its result is recorded."),
                 {},
                 true});
            return false;
        }
        bout::Bout b = bout::readBout(record());
        // Only a bout with a place in the bracket is decided by the rule; for the others just the
        // banners are set.
        if (rb)
            bout::applyVerdict(b, decision_(b));
        else
            bout::setBanners(b);
        bout::storeBout(b, record());
        // The bout's own write comes first, and its outcome is carried along. A failure does not
        // end the method: written then stays false through the later steps, whatever they return.
        bool written = write();
        if (rb && !isViewOnly()) {
            const db::Status read = fetchEvent();
            // A read that failed and an event that was not found are told apart, since they need
            // different messages. In both cases the bout's record keeps the decision, and written
            // turns false for showAndBeep.
            if (failedRead(read)) {
                written = false;
                reportEventRead(read, QStringLiteral("its result was not written into a bracket."));
            } else if (!read.ok()) {
                written = false;
                tellOnDecision(
                    {QStringLiteral("Validation"),
                     eventOfThisBout() + QStringLiteral(" was not found: its result was not written into a bracket."),
                     {},
                     true},
                    closing);
            } else {
                // field by field: what other windows wrote into the bracket meanwhile stays
                db::Record& ev = event().rec();
                bout::SlotResult res;
                // Without a slot result the marks and points in the event stay as they are, but
                // the bout's ID is still entered below.
                if (bout::slotResult(b, &res)) {
                    ev.set(rb->aka->mark, res.akaMark);
                    ev.set(rb->aka->points, res.akaPoints);
                    ev.set(rb->ao->mark, res.aoMark);
                    ev.set(rb->ao->points, res.aoPoints);
                }
                ev.set(*rb->boutId, record().lng(SB::IDCOMBATE));
                // Only an update that succeeded marks the bout as stored; after a failed one the
                // bracket does not name it, so Cancel need not keep it.
                const bool carried = event().update().ok();
                if (carried)
                    keepAsStored(); // the bracket names this bout now: a new bout stays on Cancel
                // Keeps an earlier failure: if the bout's write failed and the bracket's
                // succeeded, the result is still false.
                written = carried && written;
            }
        }
        // Done after the slot result was taken, so the blanking cannot affect what went into the
        // bracket. The record now may differ from the one written above, and only the closing
        // branch writes that difference here.
        bout::blankBannersOnDoubleFlags(b);
        bout::storeBout(b, record());
        if (closing) {
            // The write stands on the left so that it runs even when written is already false;
            // with the operands swapped, an earlier failure would skip it.
            written = writeIfChanged() && written;
            if (round_.writesCloseOnOk)
                record().set(SB::CERRAR, 1);
        }
        // The caller gets true even when a write or the bracket failed, as those were reported on
        // the way. Only the refused bout code at the top gives false.
        showAndBeep(written);
        return true;
    }

    // A bracket that could not be read or written keeps the result: the bout keeps its winner too, and no beep
    // follows the message.
    void unregister() override
    {
        // Without a slot, or in view mode, the bracket is left alone and only the last step below
        // runs.
        const bout::RoundBout* rb = round_.bout(selectedBout());
        if (rb && !isViewOnly()) {
            const db::Status read = fetchEvent();
            if (read.ok()) {
                db::Record& ev = event().rec();
                // Clears the marks and points of both sides and nothing else: the bout's ID stays
                // in the slot.
                for (db::Field f : {rb->aka->mark, rb->aka->points, rb->ao->mark, rb->ao->points})
                    ev.set(f, 0);
                // Leaves before the banners are cleared, so that the bout and the bracket go on
                // showing the same result.
                if (!event().update().ok()) {
                    window()->display();
                    // An event that was simply not found is neither ok nor a failed read, so it
                    // passes both branches and the bout is unregistered with no bracket to clear.
                    return;
                }
            } else if (failedRead(read)) {
                reportEventRead(read, QStringLiteral("its result was not taken out of the bracket."));
                window()->display();
                return;
            }
        }
        // Rounds with this switch lose the banner and the win of both sides, so neither fighter is
        // left as winner. The others keep them and only refresh and beep.
        if (round_.unregisterClearsBanners)
            change(
                [](bout::Bout& b) {
                    for (Side s : {Side::Aka, Side::Ao}) {
                        b.side(s).banner.clear();
                        b.side(s).win = 0;
                    }
                },
                Beep::Yes);
        else
            showAndBeep(true);
    }

    // A reference, not a copy: the round must outlive the window. Registration passes an element
    // of bout::rounds().
    const bout::Round& round_;
    // The rule that decide() asks for the verdict; nothing in this class replaces it.
    bout::DecisionRule decision_ = bout::individualDecision;
};

} // namespace

// Gives code outside this file the same layout that the registration puts into the form, without
// opening a window.
fw::WindowDecl boutWindowDecl(const bout::Round& round)
{
    return boutWindow(round);
}

void registerBoutWindows(Runtime& rt)
{
    for (const bout::Round& r : bout::rounds()) {
        // The pointer outlives this loop inside both lambdas, so the elements of bout::rounds()
        // must stay where they are for as long as the runtime can open the windows.
        const bout::Round* round = &r;
        // Registration only stores this recipe; the layout is made when the declaration is asked
        // for, so rounds that are not opened cost little at start.
        const LazyDecl<FormDecl> d([round] {
            const bout::Round& r = *round; // the round the procedure stands for
            FormDecl form;
            form.table = db::t::ScoreBoard;
            form.window = boutWindowDecl(r);
            bout::boutCaptionAndStatus(form);
            bout::boutCancelQuestion(form, QStringLiteral("bracket"));
            bout::boutSaveAndStay(form);
            // The assignment replaces the whole list, so it must come before the lines that append
            // to it. The names added are those of controls that pick or change data, and they must
            // match the layout exactly, hence the shared helpers.
            form.viewDisabled = bout::viewDisabledButtons();
            form.viewDisabled << "?CALLLOOKUP" << flagLookup(r, Side::Ao) << flagLookup(r, Side::Aka) << "?SB:QUEUE:2"
                              << "?SAVE:7";
            // The close box stays usable in view mode.
            form.viewEditable << "?SB:CERRAR";
            form.viewDisabled << selectorControl(r);
            return form;
        });
        // Both captures are by value because the loop's variables are gone by the time a window is
        // opened. Each call makes a new window over the shared declaration and round.
        fw::registerProcedure(rt, r.procedure, [d, round](Runtime& rt, db::ThreadContext& ctx) {
            return std::make_unique<BoutWindow>(rt, ctx, *d, *round);
        });
    }
}

} // namespace qv::arenadesk
