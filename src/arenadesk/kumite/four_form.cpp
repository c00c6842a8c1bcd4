// UpdateKumiteIndividual4 and UpdateKumiteIndividualElite4: the four-competitor brackets as tables of differences
// for the bracket frame: their window ("Individual Kumite 4 competitors", "… Elite", four tabs, redisplayed every
// half second), result pairs, on-deck boxes, bout-list buttons, reports, lookups, draw and advancement. The elite
// bracket shares the chart; it draws by category alone with its own bye patterns and has no division or modality of
// its own.
#include "kumite_rules/bracket4.h"
#include "arenadesk/kumite/bracket_form.h"
#include "arenadesk/kumite/chart_parts.h"
#include "arenadesk/kumite/kumite.h"
#include "kumite_rules/registrations.h"
#include "arenadesk/window_head.h"

namespace qv::arenadesk::kumite {

using namespace qv::fw;
using namespace qv::arenadesk::kumite::parts;
using qv::kumite::Slot;

namespace {

// Gives this window's headings a common width of 170 units, so a call names a width where it needs
// another one.
ControlDecl label(const QString& text, int x, int y, int w = 170)
{
    return heading(text, x, y, w);
}

const QString kResultTip = QStringLiteral(
    "Check the box to advance this competitor as the winner of the bout; the opponent loses. With the scoreboard, "
    "\"Get Results\" brings the winner back and fills the box.");
const QString kOnDeckTip =
    QStringLiteral("Shows this bout's two competitors on the read-up (on-deck) screens as the next ones to get ready.");
const QString kBoutTip = QStringLiteral("Opens the scoreboards of this bout.");

// The lookup buttons of tab 1 and the picture buttons of the four registrations.
const char* const kPickButtons[] = {"?CALLLOOKUP:6", "?CALLLOOKUP:7", "?CALLLOOKUP:8", "?CALLLOOKUP:9"};
// The elite window numbers them by colour: 6 and 7 the red slots 1 and 3, 8 and 9 the blue slots 2 and 4.
const char* const kElitePickButtons[] = {"?CALLLOOKUP:6", "?CALLLOOKUP:8", "?CALLLOOKUP:7", "?CALLLOOKUP:9"};

// Returns the pick button of registration n; n has to be 1 to 4, as it indexes a table of four.
// The window and the profile's lookups both ask here, so a button and the registration it belongs
// to stay together: n = 2 gives "?CALLLOOKUP:7", in the elite window "?CALLLOOKUP:8".
QString pickButtonOf(bool elite, int n)
{
    return QString::fromLatin1((elite ? kElitePickButtons : kPickButtons)[n - 1]);
}

// One slot's row: prompt, name, dojo, result box, points.
void slotRow(std::vector<ControlDecl>& page, const QString& text, const Slot& s, int x, int y)
{
    // The offsets count from the row's x. The points entry ends at x + 280, so a row begun 4 units
    // inside a group needs the 290 units that the groups here are given.
    page.push_back(promptAt(text, x, y, 48));
    page.push_back(entryAt(fieldOf(s.name), QStringLiteral("@s30"), x + 50, y, 80));
    page.push_back(promptAt(QStringLiteral("&Dojo:"), x + 134, y, 20));
    page.push_back(entryAt(fieldOf(s.dojo), QStringLiteral("@s20"), x + 156, y, 60));
    // The tip has to stay exactly kResultTip, since eliteDesign recognises the chart's boxes by
    // comparing this text.
    page.push_back(tipped(checkAt({}, {}, fieldOf(s.result), {x + 220, y + 1, 10, 10}), kResultTip));
    page.push_back(promptAt(QStringLiteral("Points:"), x + 234, y, 24));
    page.push_back(entryAt(fieldOf(s.points), QStringLiteral("@n-7B"), x + 260, y, 20));
}

// A bout: its label, two slot rows, the bout-list button, the bout number and the on-deck box.
void boutBox(std::vector<ControlDecl>& page, const QString& label, const QString& first, const QString& second,
             const Slot& a, const Slot& b, const QString& boutButton, const char* number, const char* onDeck,
             const QString& onDeckText, int x, int y)
{
    // The children are not placed from the group's corner: x and y are added to each of them. The
    // two rows stand at 9 and 22, the third line at 34, and its button of 12 units ends at 46,
    // just inside the height of 48.
    ControlDecl g = control(ControlKind::Group, {}, label, {x, y, 290, 48});
    slotRow(g.children, first, a, x + 4, y + 9);
    slotRow(g.children, second, b, x + 4, y + 22);
    ControlDecl bout = tipped(button(boutButton, {}, {x + 6, y + 34, 12, 12}), kBoutTip);
    bout.icon = QStringLiteral("kumite1.png");
    g.children.push_back(bout);
    g.children.push_back(entryAt(use(QString::fromLatin1(number)), QStringLiteral("@n-10B"), x + 44, y + 35, 36));
    g.children.push_back(
        tipped(checkAt({}, onDeckText, use(QString::fromLatin1(onDeck)), {x + 90, y + 36, 60, 10}), kOnDeckTip));
    // The page takes a copy, so nothing added to g after this line would be shown.
    page.push_back(g);
}

// Builds the event tab. On the left, y carries the next free line from one helper to the next,
// which lets the elite window drop two rows and add its mark without moving the rest by hand. The
// registrations, counters and buttons on the right stand at fixed places.
ControlDecl infoTab(bool elite)
{
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("&1) Info General"), {});
    auto& c = page.children;
    c.push_back(label(elite ? QStringLiteral("Información de Kumite Individual Elite")
                            : QStringLiteral("Información de Kumite Individual"),
                      10, 40, 200));
    std::vector<InfoRow> rows = {
        {"ID Number KUMITE  Individual:", "IDNUMERODEEVENTOKINDIVIDUAL", "@n-14", 50, nullptr, true},
        {"Event date:", "FECHAEVENTO", "@d17", 50, nullptr, false},
        {"Event code:", "CODIGODEEVENTO", "@s20", 100, "?CALLLOOKUP", false},
        {"Tournament name:", "NOMBREDELEVENTO", "@s50", 150, nullptr, false},
        {"Address:", "DIRECIONDELEVENTO", "@s50", 150, nullptr, false},
        {"Category:", "CATEGORIA", elite ? "@s20" : "@s45", 110, "?CALLLOOKUP:2", false},
    };
    // Inserted before the mats row, which keeps the order category, division, modality, mats. The
    // elite tab has neither field, and its profile accordingly attaches no lookup to
    // "?CALLLOOKUP:3" or "?CALLLOOKUP:4".
    if (!elite) {
        rows.push_back({"Division:", "DIVICION", "@s45", 110, "?CALLLOOKUP:3", false});
        rows.push_back({"Modality:", "MODALIDAD", "@s45", 110, "?CALLLOOKUP:4", false});
    }
    rows.push_back({"&Tatami Mats No:", "TATAMIMATSNO", "@s30", 110, "?CALLLOOKUP:5", false});
    int y = infoRows(c, rows, 54, 110);
    if (elite) { // the label stands where the other brackets show the division and modality
        ControlDecl mark = label(QStringLiteral("ELITE"), 10, y + 4, 60);
        mark.at.h = 16;
        mark.font.size = 14;
        mark.font.weight = 700;
        c.push_back(mark);
        c.push_back(categoryInfo(122, y + 6, 124)); // the category's division, under the category
        // The mark is 16 high from y + 4 and ends at y + 20; two units remain before the next row.
        y += 22;
    }
    y = queueAndRandom(c, y, 110) + 16;
    // Relies on queueAndRandom having added "Random:" as its last control. A control pushed
    // between the two statements would receive the picture instead.
    if (elite) // "Random:" in six places
        c.back().picture = QStringLiteral("@n-6.0");
    c.push_back(fieldCheck("CERRAR", QStringLiteral("Close SB Windows:"), {10, y, 80, 10}));
    c.push_back(fieldCheck("MANUALENTRY", QStringLiteral("Manual Entry:"), {94, y, 70, 10}));
    c.push_back(fieldCheck("REGISRC1B", QStringLiteral("YES/NO Registrar"), {168, y, 80, 10}));

    // The registrations (the elite window heads them).
    if (elite)
        c.push_back(control(ControlKind::Group, {}, QStringLiteral("Competitor Registration"), {296, 42, 336, 82}));
    // Registrations count from 1, as registrationEntry and pickButtonOf expect. The rows are 18
    // units apart: the first stands at 54, the fourth at 54 + 3 * 18 = 108, within the elite
    // group, which reaches down to 124.
    for (int n = 1; n <= 4; ++n) {
        const Slot s = qv::kumite::registrationEntry(n);
        const int ry = 54 + (n - 1) * 18;
        c.push_back(promptAt(QStringLiteral("Register competitors %1:").arg(n), 300, ry, 84));
        c.push_back(promptAt(QStringLiteral("Name:"), 386, ry, 22));
        c.push_back(entryAt(fieldOf(s.name), QStringLiteral("@s30"), 408, ry, 96));
        c.push_back(pickButton(pickButtonOf(elite, n), n, {506, ry, 12, 11}));
        c.push_back(promptAt(QStringLiteral("&Dojo:"), 522, ry, 20));
        c.push_back(entryAt(fieldOf(s.dojo), QStringLiteral("@s20"), 544, ry, 80));
    }
    if (elite)
        counters(c, QStringLiteral("Total competitors per category:"), 300, 130, 110, QStringLiteral("@n-10"),
                 QStringLiteral("@n-10.0"));
    else
        counters(c, QStringLiteral("Total competitors per category:"), 300, 130, 110);

    // The two windows use "?BUTTON4" and "?BUTTON7" the other way round for the repechage chart
    // and the competitors' list, while the places on the tab stay the same. makeFourProfile makes
    // the same exchange for the reports; changing one side alone would print the wrong sheet.
    const struct {
        const char* name;
        const char* text;
        const char* tip;
        int x, y, w;
    } buttons[] = {
        {"?BUTTON1:2", "RANDOM SELECT",
         elite ? "Draws the competitors of the event's category at random onto the four registrations."
               : "Draws the competitors of the event's category and division at random onto the four registrations.",
         300, 150, 78},
        {"?BUTTON5", "RESET REGISTER KEY", "Clears the four registered competitors.", 382, 150, 84},
        {"?BUTTON6", "RESET KEY CHART", "Clears the chart, the finals and the places; the registrations stay.", 470,
         150, 74},
        {"?BUTTON2", "Registrar Competidores", "Copies the registered competitors into the empty places of the chart.",
         548, 150, 86},
        {"?BUTTON3", elite ? "Print Categoria Chart" : "Print Categoria", "Prints the chart of this event.", 300, 170,
         78},
        {elite ? "?BUTTON7" : "?BUTTON4", elite ? "Print Repeca Chart" : "Print Repeca",
         "Prints the bronze bout of this event.", 382, 170, 80},
        {elite ? "?BUTTON4" : "?BUTTON7", "Print Listado Competidores", "Prints the list of the four competitors.", 466,
         170, 110},
        {"?SAVE", "SAVE Event And Continue",
         "Advances the chart, saves the event and keeps the window open. Register the competitors first to see them "
         "on the chart.",
         10, 250, 110},
    };
    for (const auto& b : buttons) {
        ControlDecl x = tipped(button(QString::fromLatin1(b.name), QString::fromLatin1(b.text), {b.x, b.y, b.w, 14}),
                               QString::fromLatin1(b.tip));
        if (elite && x.name == QLatin1String("?SAVE"))
            x.icon = QStringLiteral("SAVE.ICO");
        c.push_back(x);
    }
    return page;
}

// The program's mark, on the elite window's tabs 2 to 4.
ControlDecl mark(int x, int y)
{
    ControlDecl logo = control(ControlKind::Image, {}, {}, {x, y, 60, 54});
    logo.icon = QStringLiteral("qvn1024.png");
    return logo;
}

ControlDecl chartTab(bool elite)
{
    // The slots come from the rules' seats(), which makeFourProfile reads as well, so a box on
    // this tab shows the same field that the result pairs and the write list work on.
    const auto& s = qv::kumite::four::seats();
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("&2) Competition chart"), {});
    auto& c = page.children;
    if (elite)
        c.push_back(mark(570, 36));
    c.push_back(label(QStringLiteral("2nd Round B Key Competition:"), 334, 250));
    c.push_back(label(QStringLiteral("Division 2, 4, Competitors"), 10, 38, 120));
    c.push_back(label(QStringLiteral("1st Round A Key Competition:"), 10, 50));
    // A box's caption does not tell its bout field: bout 1 keeps its number in RONDA1ACM1, bout 2
    // in RONDA1ACM2, and the final, captioned "R-1", in RONDA2ACM1. The same names return in
    // makeFourProfile's writeOnAccept.
    boutBox(c, QStringLiteral("1"), QStringLiteral("Competidor1:"), QStringLiteral("Competidor2:"), s.position[0],
            s.position[1], QStringLiteral("?BUTTON8"), "RONDA1ACM1", "ONDECK1", QStringLiteral("Ondeck 1:"), 6, 62);
    c.push_back(label(QStringLiteral("1st Round B Key Competition:"), 10, 160));
    boutBox(c, QStringLiteral("2"), QStringLiteral("Competidor3:"), QStringLiteral("Competidor4:"), s.position[2],
            s.position[3], QStringLiteral("?BUTTON8:2"), "RONDA1ACM2", "ONDECK2", QStringLiteral("Ondeck 2"), 6, 172);
    c.push_back(label(QStringLiteral("2nd Round A Key Competition:"), 334, 94));
    boutBox(c, QStringLiteral("R-1"), QStringLiteral("Competidor A:"), QStringLiteral("Competidor A:"), s.finalRed,
            s.finalBlue, QStringLiteral("?BUTTON8:3"), "RONDA2ACM1", "ONDECK3", QStringLiteral("Ondeck 3"), 330, 106);
    c.push_back(label(QStringLiteral("Ganador:"), 334, 190));
    if (elite) // and once more over the winner's points
        c.push_back(label(QStringLiteral("Ganador:"), 520, 190, 60));
    // The winner's box holds a single slot, so it is put together here instead of through boutBox.
    // It has an on-deck box but no bout number and no bout-list button.
    ControlDecl win = control(ControlKind::Group, {}, QStringLiteral("F-1"), {330, 202, 290, 36});
    slotRow(win.children, QStringLiteral("Competidor A:"), s.champion, 334, 211);
    win.children.push_back(tipped(
        checkAt({}, QStringLiteral("Ondeck 4"), use(QStringLiteral("ONDECK4")), {424, 225, 60, 10}), kOnDeckTip));
    c.push_back(win);
    return page;
}

// Draws the one bronze bout and its winner: bronzeRed meets bronzeBlue, and bronze is the lone
// slot beside them, as champion stands beside the final on the chart tab.
ControlDecl finalsTab(bool elite)
{
    const auto& s = qv::kumite::four::seats();
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("&3) Finals"), {});
    auto& c = page.children;
    if (elite)
        c.push_back(mark(570, 36));
    c.push_back(label(QStringLiteral("Final results S 3ro y 3ro"), 10, 38, 120));
    c.push_back(label(QStringLiteral("1st Round A Key Competition:"), 10, 50));
    c.push_back(label(QStringLiteral("1st Round B Key Competition:"), 10, 112));
    boutBox(c, QStringLiteral("R-3"), QStringLiteral("Competidor A:"), QStringLiteral("Competidor B:"), s.bronzeRed,
            s.bronzeBlue, QStringLiteral("?BUTTON11"), "REPECA1", "ONDECK5", QStringLiteral("Ondeck 5"), 6, 62);
    c.push_back(label(QStringLiteral("Ganador:"), 334, 72));
    ControlDecl win = control(ControlKind::Group, {}, {}, {330, 84, 290, 24});
    slotRow(win.children, QStringLiteral("Competidor A:"), s.bronze, 334, 92);
    c.push_back(win);
    return page;
}

// What the elite window draws otherwise: its chart's boxes and bout buttons, "SAVE Event And Continue" and "Advance Key
// Results" carry the tips of the elite eight and sixteen, OK and Cancel theirs, its other buttons none.
void eliteDesign(std::vector<ControlDecl>& controls)
{
    // Each entry leads from a tip used above to the one shown in its place. Addresses are taken,
    // so the three elite functions have to return references to strings that outlive this call.
    const std::pair<const QString*, const QString*> chart[] = {
        {&kResultTip, &eliteResultTip()}, {&kBoutTip, &eliteBoutTip()}, {&kOnDeckTip, &eliteOnDeckTip()}};
    for (ControlDecl& c : controls) {
        // The children come before the test below, which may skip the rest of this turn: a sheet,
        // tab or group without a tip must not keep its contents from being treated.
        eliteDesign(c.children);
        // An empty tip stays empty, so a control that had none gains none. OK and Cancel are
        // passed over because okCancel was already told which window it serves.
        if (c.tip.isEmpty() || c.name == QLatin1String("?OK") || c.name == QLatin1String("?CANCEL"))
            continue;
        // Starts empty on purpose: a control matched neither by the chart table nor by the two
        // names below ends without a tip. "Get Results" thus loses the text that fourWindow gave
        // it, while "?SAVE" and "?BUTTON9" change theirs.
        QString tip;
        for (const auto& [four, elite] : chart)
            if (c.tip == *four)
                tip = *elite;
        if (c.name == QLatin1String("?SAVE"))
            tip = saveAndContinueTip();
        else if (c.name == QLatin1String("?BUTTON9"))
            tip = advanceTip();
        c.tip = tip;
    }
}

// Puts the window together: the sheet of four tabs, and above it a row of buttons in the 20 units
// that the sheet leaves free. A tab has to be complete before it is assigned to the sheet, which
// takes copies.
WindowDecl fourWindow(bool elite)
{
    WindowDecl w =
        windowHead(elite ? QStringLiteral("UpdateKumiteIndividualElite4") : QStringLiteral("UpdateKumiteIndividual4"),
                   elite ? QStringLiteral("Individual Kumite 4 competitors Elite")
                         : QStringLiteral("Individual Kumite 4 competitors"),
                   {0, 0, 648, 306}, SystemMenu | MdiChild | Resizable | Maximizable);
    w.savePosition = false;
    // Counted in hundredths of a second, so 50 makes the half second.
    w.timer = 50;
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?CURRENTTAB"), {}, {4, 20, 640, 282});
    ControlDecl results = resultsTab(QStringLiteral("&4) Results"));
    if (elite)
        results.children.push_back(mark(240, 44));
    sheet.children = {infoTab(elite), chartTab(elite), finalsTab(elite), results};
    w.controls.push_back(sheet);
    w.controls.push_back(
        tipped(button(QStringLiteral("?BUTTON9"), QStringLiteral("Advance Key Results"), {4, 3, 90, 14}),
               QStringLiteral("Advances the competitors on the chart from the results, fills the "
                              "places and the ready pair, and saves the event.")));
    w.controls.push_back(tipped(button(QStringLiteral("?BUTTON10"), QStringLiteral("Get Results"), {98, 3, 60, 14}),
                                QStringLiteral("Brings in the results that the scoreboards stored.")));
    // 162 lies 4 units past the end of "Get Results", which runs from 98 to 158.
    okCancel(w.controls, 162, elite);
    // Has to come last: it rewrites the tips of what w.controls holds at this moment and would
    // miss a control added later.
    if (elite)
        eliteDesign(w.controls);
    return w;
}

// Collects what sets this bracket apart for BracketForm: the window, the names of its buttons and
// fields, and the rules to call. A name here and the control drawn above are connected by their
// text alone, so a renamed button has to be changed in both places.
BracketProfile makeFourProfile(bool elite)
{
    namespace four = qv::kumite::four;
    const auto& s = four::seats();
    BracketProfile profile;
    profile.seats = 4;
    // The profile keeps an address, not a copy, so the draw size returned by reference has to live
    // as long as the profile, which lasts until the program ends.
    profile.draw = elite ? &qv::kumite::eliteDrawSize(4) : &qv::kumite::drawSize(4);
    if (!elite)
        profile.modality = QStringLiteral("Kumite Individual 4");
    profile.drawByDivision = !elite;
    profile.categoryInfo = elite;
    profile.window = fourWindow(elite);
    profile.controls.saveAndContinue = QStringLiteral("?SAVE");
    profile.controls.advance = QStringLiteral("?BUTTON9");
    profile.controls.getResults = QStringLiteral("?BUTTON10");
    profile.controls.hidden = {}; // the window has no "?BUTTON1" to hide
    profile.controls.firstField = QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL");
    const Slot* pairs[][2] = {{&s.position[0], &s.position[1]},
                              {&s.position[2], &s.position[3]},
                              {&s.finalRed, &s.finalBlue},
                              {&s.bronzeRed, &s.bronzeBlue}};
    // The order is the two semi-finals, the final, the bronze bout. The two slots of a pair are
    // opponents, and a bout has one winner, so their boxes belong together.
    for (const auto& pair : pairs)
        resultPair(profile, *pair[0], *pair[1]);
    // Champion and bronze have no opponent, so their partner is left empty. With them the ten
    // slots of the chart are covered: four pairs and two single places.
    profile.results.push_back({boxOf(s.champion.result), {}});
    profile.results.push_back({boxOf(s.bronze.result), {}});
    // The boxes as the tabs show them: 1 and 2 for the semi-finals, 3 for the final, 4 in the
    // winner's group, 5 for the bronze bout.
    for (int n = 1; n <= 5; ++n)
        profile.onDeck.push_back(QStringLiteral("?KE24:ONDECK%1").arg(n));
    // The semi-finals' and the final's lists run beside the form; the bronze bout's list runs on its thread.
    profile.bouts = {{QStringLiteral("?BUTTON8"), QStringLiteral("BrowseScoreBoard"), true, true},
                     {QStringLiteral("?BUTTON8:2"), QStringLiteral("BrowseScoreBoard"), true},
                     {QStringLiteral("?BUTTON8:3"), QStringLiteral("BrowseScoreBoard2"), true},
                     {QStringLiteral("?BUTTON11"), QStringLiteral("BrowseScoreBoard3"), false}};
    // The elite window puts the list on "?BUTTON4" and the repechage chart on "?BUTTON7".
    const QString listButton = elite ? QStringLiteral("?BUTTON4") : QStringLiteral("?BUTTON7");
    const QString repechageButton = elite ? QStringLiteral("?BUTTON7") : QStringLiteral("?BUTTON4");
    profile.prints = {
        {QStringLiteral("?BUTTON3"), QStringLiteral("GLB:PrintIndividual4"), QStringLiteral("ReportKataIndividual4")},
        {listButton, QStringLiteral("GLB:PrintIndividualListado4"), QStringLiteral("ReporteListado4Competidores")},
        {repechageButton, QStringLiteral("GLB:PrintIndividualRepeca4"),
         QStringLiteral("ReporteKumiteIndividual4Repeca")}};
    profile.captionIsAction = true; // "View Record", "Record Will Be Added" …
    // the event code's acceptance stores the record before it looks the code up
    profile.controls.writeBeforeLookup = {QStringLiteral("?KE24:CODIGODEEVENTO")};
    profile.printsUnderView = true; // printing writes nothing: a view prints as well
    // The last number selects the picker: 1 for the mats, 2 for the event code, 3 for the
    // category. The elite tab has these three event lookups and no more, so its list is written
    // out here.
    if (elite)
        eventLookups(profile, {{"TATAMIMATSNO", "?CALLLOOKUP:5", 1},
                               {"CODIGODEEVENTO", "?CALLLOOKUP", 2},
                               {"CATEGORIA", "?CALLLOOKUP:2", 3}});
    else
        eventLookups(profile, smallChartLookups());
    for (int n = 1; n <= 4; ++n) {
        const Slot r = qv::kumite::registrationEntry(n);
        // Ties the name's entry, its field and its pick button to picker 6 and passes the dojo's
        // field along. The button has to come from pickButtonOf, as it did when the tab was drawn;
        // for the elite window's third registration that is "?CALLLOOKUP:7".
        profile.lookups.push_back({boxOf(r.name), fieldOf(r.name), pickButtonOf(elite, n), 6, fieldOf(r.dojo)});
    }
    // The chart's entries, the bout numbers and the close flag write as soon as they are accepted.
    profile.writeOnAccept << QStringLiteral("?KE24:CERRAR");
    // These are the ten slots that the chart and finals tabs draw. One left out would still be
    // shown but not written on acceptance.
    for (const Slot* x : {&s.position[0], &s.position[1], &s.position[2], &s.position[3], &s.finalRed, &s.finalBlue,
                          &s.champion, &s.bronzeRed, &s.bronzeBlue, &s.bronze})
        writeSlotOnAccept(profile, *x);
    // One number for each boutBox call: two semi-finals, the final and the bronze bout.
    writeOnAccept(profile, {"RONDA1ACM1", "RONDA1ACM2", "RONDA2ACM1", "REPECA1"});
    profile.registrarButtons = {QStringLiteral("?BUTTON2"), QStringLiteral("?BUTTON6"), QStringLiteral("?BUTTON5"),
                                QStringLiteral("?BUTTON1:2")};
    // Name and dojo of the four first-round places, eight entries in all; later rounds, result
    // boxes and points stay outside this list.
    for (const Slot& x : s.position)
        profile.manualEntries << boxOf(x.name) << boxOf(x.dojo);
    // The profile stores the functions of the four-competitor rules. Both windows take the same
    // ones because they share the chart's slots.
    profile.advance = four::advance;
    profile.readyPair = four::readyPair;
    profile.resetChart = four::resetChart;
    profile.anyResult = four::anyResultFlag;
    return profile;
}

} // namespace

// Builds the profile at the first call and hands out the same object afterwards. C++ constructs a
// local static once even when several threads arrive together, and the object is const, so the
// forms can share it.
const BracketProfile& fourProfile()
{
    static const BracketProfile profile = makeFourProfile(false);
    return profile;
}

// A separate object, since the two profiles differ in window, buttons, draw and lookups.
const BracketProfile& eliteFourProfile()
{
    static const BracketProfile profile = makeFourProfile(true);
    return profile;
}

// Makes both windows callable by name. The functions passed here run when a procedure is called,
// not during registration, so registering builds neither a profile nor a window.
void registerFourForm(Runtime& rt)
{
    // A call gets a BracketForm of its own, while the profile behind it is shared; the reference
    // stays valid because the profile is a static.
    fw::registerProcedure(rt, QStringLiteral("UpdateKumiteIndividual4"), [](Runtime& r, qv::db::ThreadContext& c) {
        return std::make_unique<BracketForm>(r, c, fourProfile(), bracketFormDecl(fourProfile()));
    });
    fw::registerProcedure(rt, QStringLiteral("UpdateKumiteIndividualElite4"), [](Runtime& r, qv::db::ThreadContext& c) {
        return std::make_unique<BracketForm>(r, c, eliteFourProfile(), bracketFormDecl(eliteFourProfile()));
    });
}

} // namespace qv::arenadesk::kumite
