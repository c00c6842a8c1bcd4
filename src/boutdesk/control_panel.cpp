/*
 * Builds the console's two control panels from one layout and runs them as forms on a ScoreBoard
 * record. panelWindow lays out the controls, panelTraits sets the options of the shared bout form,
 * and registerControlPanels joins them with the controls locked under view and registers one
 * procedure per panel. In use, ControlPanel offers each control to the shared bout rules first and
 * handles the panel's own buttons after that. The record is the state they share: a decision reads
 * a bout from it, changes the bout, stores it back and then writes the record.
 */
#include "boutdesk/control_panel.h"

#include <iterator>
#include <memory>

#include "bout/bout_form.h"
#include "bout/bout_record.h"
#include "database/fields/ScoreBoard.h"
#include "database/fields/States.h"
#include "framework/outside_program.h"

namespace qv::boutdesk {

using namespace qv::fw;
using bout::Side;
using bout::sideEntry;
namespace SB = db::f::SB;

namespace {

constexpr int kBlue = bout::kBoutBlue, kRed = bout::kBoutRed, kWhite = bout::kBoutWhite;

// What sets the floating panel apart from the panel.
struct Panel {
    const char* procedure;
    int height;
    bool eventHeader;   // the event header row and "Print Results"
    const char* decide; // the decision button's text
    // The lookup buttons carry different control names on the two panels, so code that handles or
    // locks them must take the names from here, not from a constant.
    const char* aoLookup;
    const char* akaLookup;
    const char* dojoLabel;
    At display; // "Display Results"
    At id;      // "ID Combate:"
};

// The heights follow the event header: its lower row starts at 423 and is 10 high, which ends at
// 433 and fits in 442 but not in the floating panel's 412.
const Panel kPanels[] = {
    {"UpDatePantallaScoreBoardClasico",
     442,
     true,
     "RESULTS",
     "?CALLLOOKUP:3",
     "?CALLLOOKUP:4",
     "Dojo Name",
     {424, 412, 116, 14},
     {425, 383, 60, 10}},
    {"UpDatePantallaScoreBoardClasicoFloatingWindow",
     412,
     false,
     "Resultado",
     "?CALLLOOKUP",
     "?CALLLOOKUP:2",
     "Dojo  Name",
     {339, 396, 97, 14},
     {447, 385, 39, 10}},
};

// Where the penalty boxes stand, in the order of bout::kPenaltyBoxes: first row C2, C1, K1, H1C, H1; second row
// K2, HC2, H2.
struct PenaltyAt {
    int aoX, akaX, y;
};
constexpr PenaltyAt kPenaltyAt[] = {
    {27, 317, 277},  {59, 348, 277}, {90, 384, 277},  {127, 423, 277},
    {155, 454, 277}, {80, 370, 306}, {108, 408, 306}, {155, 454, 306},
};
// This checks the number of places only. The layout pairs places and boxes by index, so a change
// of order in either table would compile and put a box under the wrong heading.
static_assert(std::size(kPenaltyAt) == std::size(bout::kPenaltyBoxes));

// A text on the blue and red halves: white and bold, as every text there.
ControlDecl halfText(ControlDecl c)
{
    c.font = {{}, 8, 700, false, false, kWhite};
    return c;
}

ControlDecl check(const QString& use, const QString& text, At at)
{
    ControlDecl c = checkBox(use, text, at);
    // The blue and red halves are 363 high. "Ao Win:" at y 334 therefore becomes white and bold,
    // while ":Or Difference of" at y 370 keeps the plain text of the area below.
    return at.y < 363 ? halfText(c) : c; // on the halves
}

ControlDecl box(At at, int fill)
{
    ControlDecl c = control(ControlKind::Box, {}, {}, at);
    c.background = fill;
    c.color = 0;
    return c;
}

ControlDecl label(const QString& text, At at, int size, int background, const QString& face = {})
{
    ControlDecl c = control(ControlKind::String, {}, text, at);
    c.font = {face, size, 700, false, false, kWhite};
    c.color = kWhite;
    c.background = background;
    c.flags |= Transparent;
    return c;
}

WindowDecl panelWindow(const Panel& p)
{
    WindowDecl w = bout::boutWindowHead(QString::fromLatin1(p.procedure), p.height);
    auto& c = w.controls;
    // The halves meet at x 252, and 252 + 290 gives the full width of 542. The white box spans
    // both, from 87 to 430, and all three come before the controls that stand on them.
    c.push_back(box({0, 0, 252, 363}, kBlue));
    c.push_back(box({252, 0, 290, 363}, kRed));
    c.push_back(box({87, 88, 343, 75}, kWhite));

    c.push_back(label("Competitor Name", {4, 9, 80, 10}, 8, kBlue));
    c.push_back(label("Competitor Name", {258, 9, 80, 10}, 8, kRed));
    c.push_back(sideEntry(Side::Ao, "SB:FULLNAMEAO", "@s60", {4, 19, 240, 20}, 16, "Arial Black"));
    c.push_back(sideEntry(Side::Aka, "SB:FULLNAMEAKA", "@s60", {258, 19, 278, 20}, 16, "Arial Black"));
    c.push_back(label(p.dojoLabel, {4, 43, 60, 10}, 8, kBlue));
    c.push_back(label(p.dojoLabel, {348, 42, 60, 10}, 8, kRed));
    c.push_back(sideEntry(Side::Ao, "SB:DOJONAMEAO", "@S45", {4, 53, 99, 10}));
    c.push_back(sideEntry(Side::Ao, "SB:PAISAO", "@S20", {105, 53, 65, 10}));
    c.push_back(sideEntry(Side::Aka, "SB:DOJONAMEAKA", "@s45", {348, 52, 120, 10}));
    c.push_back(sideEntry(Side::Aka, "SB:PAISAKA", "@S20", {471, 52, 65, 10}));

    bout::addStartStop(c, bout::kBoutGreen);
    c.push_back(label("AO", {14, 84, 70, 46}, 40, kBlue, "Arial Black"));
    c.push_back(label("AKA", {443, 86, 93, 40}, 40, kRed, "Arial Black"));
    // The clock panel leaves a margin of 2 inside the white box on each side: 89 to 428 across and
    // 90 to 161 down.
    c.push_back(control(ControlKind::Panel, "?XDIGITALCLOCKPANEL", {}, {89, 90, 339, 71}));

    c.push_back(sideEntry(Side::Ao, "SB:PUNTOAO", "@n-10", {148, 169, 101, 74}, 60, "Arial Black"));
    c.push_back(sideEntry(Side::Aka, "SB:PUNTOAKA", "@n-10", {255, 169, 101, 74}, 60, "Arial Black"));
    const char* texts[] = {"Ippon", "Waza-ari", "Yuko", "Resta Punto   -1"};
    // The index modulo 4 gives both the text and the row, so each side's four buttons must stand
    // in kScoreButtons in the order of texts. For i = 6 the text is "Yuko" and y is 136 + 24 * 2 =
    // 184; the column comes from the button's own side.
    for (int i = 0; i < 8; ++i) {
        const bout::ScoreButton& b = bout::kScoreButtons[i];
        ControlDecl sb = button(QString::fromLatin1(b.control), QString::fromLatin1(texts[i % 4]),
                                {b.side == Side::Ao ? 11 : 454, 136 + 24 * (i % 4), 60, 21});
        sb.font = {QStringLiteral("Arial"), 10, 700};
        sb.tip = QStringLiteral("Save Record");
        c.push_back(sb);
    }
    c.push_back(check("SB:SENSHUAO", "Senshu", {35, 232, 40, 12}));
    c.push_back(check("SB:SENSHUAKA", "Senshu", {475, 232, 40, 12}));
    const char* heads[] = {"C1", "C2", "C3", "HC", "H"};
    const int aoHead[] = {21, 54, 89, 125, 158}, akaHead[] = {310, 346, 383, 421, 455};
    for (int i = 0; i < 5; ++i) {
        c.push_back(label(heads[i], {aoHead[i], 250, 28, 14}, 14, kBlue, "Arial Black"));
        c.push_back(label(heads[i], {akaHead[i], 250, 28, 14}, 14, kRed, "Arial Black"));
    }
    c.push_back(label("Category", {216, 266, 40, 10}, 8, kRed));
    c.push_back(label("Category 2", {216, 286, 40, 10}, 8, kRed));
    // One index drives both tables: the place comes from kPenaltyAt, and the stem from
    // kPenaltyBoxes becomes the field of each side.
    for (size_t i = 0; i < std::size(kPenaltyAt); ++i) {
        const PenaltyAt& at = kPenaltyAt[i];
        c.push_back(
            check(bout::sideField(Side::Ao, bout::kPenaltyBoxes[i].stem), QStringLiteral(" "), {at.aoX, at.y, 11, 8}));
        c.push_back(check(bout::sideField(Side::Aka, bout::kPenaltyBoxes[i].stem), QStringLiteral(" "),
                          {at.akaX, at.y, 11, 8}));
    }
    const char* rows[] = {"HANTEY", "KIKEN", "SHIKAKU"};
    const char* stems[] = {"HANTEY", "KIKEN", "SHIKAKU"};
    for (int i = 0; i < 3; ++i) {
        const int y = 306 + 12 * i;
        // Only the third row's fields end in CK. For i = 2 the Ao box uses SB:SHIKAKUAOCK at y
        // 330, and its label stands one higher at 329.
        const QString suffix = i == 2 ? QStringLiteral("CK") : QString();
        c.push_back(check(QStringLiteral("SB:") + stems[i] + "AO" + suffix, {}, {212, y, 11, 8}));
        c.push_back(label(rows[i], {228, y - 1, 52, 10}, 8, kRed));
        c.push_back(check(QStringLiteral("SB:") + stems[i] + "AKA" + suffix, {}, {284, y, 11, 8}));
    }
    // The two note buttons start hidden, but acceptControl has a branch for them.
    c.push_back(button("?BUTTON3", "Nota", {177, 330, 30, 12}).with(Hidden));
    c.push_back(button("?BUTTON4", "Nota", {296, 330, 30, 12}).with(Hidden));

    c.push_back(halfText(prompt("Flag:", {57, 330, 18, 10})));
    c.push_back(entry("SB:COUNTRYAO", "@s20", {75, 329, 75, 10}));
    c.push_back(button(QString::fromLatin1(p.aoLookup), "...", {152, 328, 12, 12}));
    c.push_back(halfText(prompt("Flag:", {357, 330, 18, 10})));
    c.push_back(entry("SB:COUNTRYAKA", "@s20", {375, 329, 75, 10}));
    c.push_back(button(QString::fromLatin1(p.akaLookup), "...", {452, 328, 12, 12}));
    c.push_back(check("SB:MANUALFLAG", "Manual Flag:", {74, 343, 60, 10}));
    c.push_back(check("SB:AOWIN", "Ao Win:", {3, 334, 50, 10}));
    c.push_back(check("SB:AKAWIN", "Aka Win:", {465, 334, 50, 10}));
    c.push_back(check("SB:OVERRIDEWINAO", "Override Win Ao:", {3, 351, 70, 10}));
    c.push_back(check("SB:OVERRIDEWINAKA", "Override Win Aka:", {465, 351, 75, 10}));
    ControlDecl result = button("?SAVE:12", p.decide, {223, 348, 60, 14});
    result.icon = QStringLiteral("SAVE.ICO");
    c.push_back(result);

    c.push_back(control(ControlKind::Panel, "?XDIGITALCLOCKPANEL:2", {}, {39, 366, 75, 16}));
    c.push_back(button("?BUTTON1", "Reset", {4, 385, 30, 14}));
    c.push_back(button("?BUTTON1:2", "Start Conti.", {35, 385, 46, 14}));
    c.push_back(button("?BUTTON2", "Stop", {83, 385, 30, 14}));
    c.push_back(prompt("Win Kumite By:", {122, 385, 52, 10}));
    c.push_back(entry("SB:WINNERKUMITEBY", "@n-10", {176, 384, 26, 10}));
    c.push_back(check("SB:WINNERBYOR", ":Or Difference of", {132, 370, 75, 10}));
    c.push_back(check("SB:MANUALTIMER", ": Manual Timer", {219, 369, 62, 10}));
    c.push_back(bout::timerList({336, 367, 54, 12}));
    c.push_back(bout::boutStatusText({219, 397, 115, 9}));
    c.push_back(prompt("Manual Time:", {240, 384, 48, 10}));
    c.push_back(entry("SB:STOPWATCH", "@t4", {289, 383, 44, 10}));
    c.push_back(prompt("Timer Match:", {338, 385, 48, 10}));
    c.push_back(entry("SB:TIMERMATCH", "@n-14", {388, 384, 28, 10}));
    // The prompt stands 11 above its entry, wherever the panel puts that: for an entry at y 383 it
    // is at 372.
    c.push_back(prompt("ID Combate:", {p.id.x, p.id.y - 11, 44, 10}));
    c.push_back(entry("SB:IDCOMBATE", "@n-10", p.id));
    c.push_back(check("SB:CERRAR", "Close SB Windows:", {128, 396, 80, 10}));
    ControlDecl ok = button("?OK", "&OK", {491, 366, 49, 14});
    ok.icon = QStringLiteral("WAOK.ICO");
    ok.tip = QStringLiteral("Accept data and close the window");
    c.push_back(ok);
    ControlDecl cancel = button("?CANCEL", "&Cancel", {491, 382, 49, 14});
    cancel.icon = QStringLiteral("WACANCEL.ICO");
    cancel.tip = QStringLiteral("Cancel operation");
    c.push_back(cancel);
    if (p.eventHeader)
        c.push_back(button("?BUTTON5", "Print Results", {424, 397, 116, 14}));
    ControlDecl display = button("?BUTTON6", "Display Results", p.display);
    display.icon = QStringLiteral("Scoreboard2.ico");
    c.push_back(display);

    if (p.eventHeader) {
        struct Head {
            const char* prompt;
            const char* use;
            const char* picture;
            int x, w;
        };
        const Head heads2[] = {{"EVENT DATE:", "SB:FECHAEVENTO", "@d17", 4, 50},
                               {"EVENT CODE:", "SB:CODIGODEEVENTO", "@s20", 100, 70},
                               {"Tatami Mats No:", "SB:TATAMIMATSNO", "@s30", 218, 50},
                               {"CATEGORY:", "SB:CATEGORIA", "@s45", 320, 50},
                               {"DIVISION:", "SB:DIVICION", "@s45", 4, 60},
                               {"MODALITY:", "SB:MODALIDAD", "@s45", 150, 60}};
        // Each entry starts 46 to the right of its prompt. "DIVISION:", at index 4, has its prompt
        // at x 4, y 424 and its entry at x 50, y 423.
        for (int i = 0; i < 6; ++i) {
            const Head& h = heads2[i];
            const int y = i < 4 ? 407 : 423; // the header's two rows, under the close box
            c.push_back(prompt(h.prompt, {h.x, y + 1, 44, 10}));
            c.push_back(entry(h.use, h.picture, {h.x + 46, y, h.w, 10}));
        }
    }
    return w;
}

bout::BoutFormTraits panelTraits(const Panel& p)
{
    // The procedure's name is part of both timer keys, so the two panels do not share them. The
    // first panel's countdown key is "UpDatePantallaScoreBoardClasico:xDC:4".
    const QString prefix = QString::fromLatin1(p.procedure) + QStringLiteral(":xDC:");
    bout::BoutFormTraits t;
    t.countdownDigits = QStringLiteral(".");
    t.countdownKey = prefix + "4";
    t.stopwatchKey = prefix + "27";
    t.tables = {db::t::States};
    t.viewLocksControls = true;
    t.scoreClearsWins = true;
    t.clearedHanteiClearsOther = true;
    t.winFollowsStoredTotals = true;
    t.openingRules = {"SB:AKAWIN",       "SB:AOWIN",       "SB:HC2AKA",        "SB:H2AKA",          "SB:K1AO",
                      "SB:H1CAO",        "SB:H1AO",        "SB:K2AO",          "SB:HC2AO",          "SB:H2AO",
                      "SB:SENSHUAKA",    "SB:K1AKA",       "SB:H1CAKA",        "SB:H1AKA",          "SB:K2AKA",
                      "SB:SENSHUAO",     "SB:MANUALTIMER", "SB:OVERRIDEWINAO", "SB:OVERRIDEWINAKA", "SB:SHIKAKUAOCK",
                      "SB:SHIKAKUAKACK", "SB:HANTEYAO",    "SB:HANTEYAKA"};
    return t;
}

class ControlPanel : public bout::BoutForm {
public:
    // The form keeps only a reference to its row of kPanels, so the row must outlive it; the table
    // is static and does.
    ControlPanel(Runtime& rt, db::ThreadContext& ctx, const FormDecl& d, const Panel& p)
        : BoutForm(rt, ctx, d, panelTraits(p)), panel_(p)
    {
    }

protected:
    Accept acceptControl(const QString& c) override
    {
        if (inAcceptPass())
            return Accept::Done; // a save passes every control: the rules ran when the operator used them
        // A value here means the shared rules have dealt with the control and their answer stands.
        // An empty result lets the panel's own branches below look at it.
        if (const auto done = boutControl(c))
            return *done;
        if (c == "?BUTTON3" || c == "?BUTTON4") {
            window()->update();
            // What has to follow the note form stands in the callback, not after the call: the
            // record is written and the window shown again once the form has answered.
            call(c == "?BUTTON3" ? "NotaShikakuAo1" : "NotaShikakuAka1", db::Request::Change,
                 whileOpen([this](db::Response) {
                     writeIfChanged();
                     window()->display();
                 }));
            return Accept::Done;
        }
        // OK takes the same decision as the decision button. A control that no branch of this
        // chain names just has its change written, except Cancel, which must not store anything
        // here.
        if (c == "?SAVE:12" || c == "?OK")
            decide();
        else if (c == QLatin1String(panel_.aoLookup) || c == QLatin1String(panel_.akaLookup))
            pickFlag(c == QLatin1String(panel_.aoLookup) ? Side::Ao : Side::Aka);
        else if (c == "?BUTTON5") {
            window()->update();
            // The report takes its bouts from the file, so the panel's changes are written before
            // it starts.
            writeIfChanged();
            start(QStringLiteral("ReportScoreBoardResolt1"));
        } else if (c == "?BUTTON6") {
            window()->update();
            // Boutwall is a separate program and cannot see this form's memory, so the record is
            // written before it is started.
            writeIfChanged();
            runOutsideProgram(QStringLiteral("Boutwall.exe "), [this](const QString& text) {
                ask({QString(), text, {}, true});
            });
        } else if (!c.startsWith("?CANCEL"))
            writeIfChanged();
        return Accept::Done;
    }

    // "Ao Win:" / "Aka Win:": one side at a time; the side's banner follows its flag.
    void winBox(bout::Bout& b, Side s) override
    {
        winBoxRule(b, s);
        // Both sides are refreshed, because winBoxRule may just have cleared the other side's win.
        // If Aka had won and "Ao Win:" is ticked, Aka's banner has to change as well as Ao's.
        bout::winBoxChanged(b, s);
        bout::winBoxChanged(b, bout::other(s));
    }
    // A ticked box clears the other side's win and locks its box.
    void winBoxRule(bout::Bout& b, Side s) override
    {
        const Side o = bout::other(s);
        // Only a ticked box touches the other side; unticking one leaves the other flag as it was.
        if (bout::isSet(b.side(s).win))
            b.side(o).win = 0;
        // Ticking locks the other box and unticking frees it again. Under view this is skipped,
        // since freeing a box there would undo the lock set through viewDisabled.
        if (!isViewOnly())
            window()->setEnabled(o == Side::Ao ? "?SB:AOWIN" : "?SB:AKAWIN", !bout::isSet(b.side(s).win));
    }

    // Both win flags went first; the points are stored at once, the win after its message, by the rule on the stored
    // totals.
    void announceWin(Side s, const bout::Bout& scored, bout::ScoreOutcome out) override
    {
        // The win is cleared in a copy, so the caller's bout stays as it was. The banners are set
        // from this copy too, and so do not count a win that is not yet stored.
        bout::Bout pointsOnly = scored;
        pointsOnly.side(s).win = 0;
        bout::setBanners(pointsOnly);
        // Storing puts the bout into the record and writeIfChanged takes the record to the file,
        // so the points are kept even while the message still waits for its answer.
        bout::storeBout(pointsOnly, record());
        writeIfChanged();
        window()->display();
        (void)out;
        // answered: the win goes by the totals as stored then (the other panel may have taken a point back)
        ask({QString(), bout::winMessage(s), {}, true}, whileOpen([this](int) { winOnStoredTotals(); }));
    }

private:
    // "RESULTS" / "Resultado" and OK: the console's decision and the result texts. The bout's selector fields are
    // left as they are: a bout of a bracket round keeps the bout its round chose.
    void decide()
    {
        // The window is updated before the record is read, so the decision is made on what the
        // panel holds now.
        window()->update();
        bout::Bout b = bout::readBout(record());
        // The verdict goes in before the texts, because each banner below is chosen by its side's
        // win flag. With neither flag set both banners become empty.
        bout::applyVerdict(b, bout::consoleDecision(b));
        // the decision's result texts
        b.aka.banner = bout::isSet(b.aka.win) ? QStringLiteral("Aka Wins") : QString();
        b.ao.banner = bout::isSet(b.ao.win) ? QStringLiteral("Ao Wins") : QString();
        // This has to come after the two assignments above, which would otherwise fill in again a
        // banner it has blanked.
        bout::blankBannersOnDoubleFlags(b);
        bout::storeBout(b, record());
        showAndBeep(writeIfChanged());
    }

    const Panel& panel_;
};

} // namespace

void registerControlPanels(Runtime& rt)
{
    // Each panel gets its own declaration, and the control names that differ between the panels
    // are read from its row.
    for (const Panel& p : kPanels) {
        FormDecl d;
        d.table = db::t::ScoreBoard;
        d.window = panelWindow(p);
        bout::boutCaptionAndStatus(d);
        // The shared button list comes first and the panel adds its own controls to it. The
        // lookups must be added by their names on this panel, or they would stay usable under
        // view.
        d.viewDisabled = bout::viewDisabledButtons();
        d.viewDisabled << "?SB:TIMER" << QString::fromLatin1(p.aoLookup) << QString::fromLatin1(p.akaLookup);
        for (const char* box :
             {"?SB:AOWIN", "?SB:AKAWIN", "?SB:OVERRIDEWINAO", "?SB:OVERRIDEWINAKA", "?SB:SENSHUAO", "?SB:SENSHUAKA",
              "?SB:HANTEYAO", "?SB:HANTEYAKA", "?SB:KIKENAO", "?SB:KIKENAKA", "?SB:SHIKAKUAOCK", "?SB:SHIKAKUAKACK",
              "?SB:WINNERBYOR", "?SB:MANUALTIMER", "?SB:MANUALFLAG"})
            d.viewDisabled << QString::fromLatin1(box);
        d.viewEditable << "?SB:CERRAR"; // the close flag: its box writes it alone, under view too
        // The penalty boxes are locked from the same table that places them, so a box added there
        // is locked on both sides without a change here.
        for (const bout::PenaltyBox& b : bout::kPenaltyBoxes)
            d.viewDisabled << bout::sideControl(Side::Ao, b.stem) << bout::sideControl(Side::Aka, b.stem);
        // The factory runs each time the procedure is opened, long after this loop has ended. It
        // therefore holds its own copy of the declaration and a pointer to the static row, not a
        // reference to the loop's variables.
        const Panel* panel = &p;
        fw::registerProcedure(rt, QString::fromLatin1(p.procedure), [d, panel](Runtime& r, db::ThreadContext& c) {
            return std::make_unique<ControlPanel>(r, c, d, *panel);
        });
    }
}

} // namespace qv::boutdesk
