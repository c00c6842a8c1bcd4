// BrowseKataTradicional, the form of one traditional kata event (despite its name a form; its list is
// BrouseKataTradicional): eight competitors, five judges, technical scores only and no weights. "Save Results"
// sums each competitor's three middle scores, shows the dropped highest ("Alto:") and lowest ("Bajo:") beside
// their tiebreaker boxes, adds the ticked ones into the tiebreak total ("Results A:") and ranks the places on the
// plain totals (kata_rules/traditional.h).
//
// BrowseKataTradicionalTeam, its team twin over the same record: Aka in slot 1 against Ao in slot 2. Its window
// shows the two sides' registrations and slots 1 to 4, without places, displays or close box; it fills the team
// event's blank fields when it opens; "Save Results" scores the two sides alone, ranks all eight slots (the others
// on the totals the record holds, equal totals by their tiebreak totals) and shows "WIN" beside the side that
// places higher by the same rule; "Reset" empties both sides in the window.
#include "arenadesk/kata_forms/controls.h"
#include "arenadesk/kata_forms/variant.h"

#include "database/fields/Globals.h"
#include "kata_rules/traditional.h"

namespace qv::arenadesk::kata16 {

namespace {

// Each pair's tiebreak totals (with the ticked boxes), Aka red and Ao blue, values on the bars.
ResultChart traditionalChart(const char* object, const char* region, int first, const char* header, const char* point,
                             bool titles, ChartSetColours aka, ChartSetColours ao)
{
    ResultChart c{object, region, first, 2, header, point};
    c.xTitle = titles ? "Finals results" : "";
    c.yTitle = titles ? "Technical and athletic scored" : "";
    c.dataLabels = true;
    c.colourScheme = 4;
    c.result = "RESULTADOA";
    c.aka = aka;
    c.ao = ao;
    return c;
}

std::vector<ResultChart> traditionalCharts()
{
    const ChartSetColours red{0xFFC0C0, 0xFF0000, 0xC0C0C0}, blue{0xC0C0FF, 0x0000FF, 0xC0C0C0};
    return {traditionalChart("ThisGraph4", "?INSIGHT", 1, "Competitors 1 & 2", "Competition 1", true,
                             {0xFFC0C0, 0xFF0000, 0xD3D3D3}, {0xC0C0FF, 0x0000FF, 0xFFFFFF}),
            traditionalChart("ThisGraph30", "?INSIGHT:2", 3, "Competitors 3 & 4", "Competition 2", false,
                             {0xFFC0C0, 0xFF0000, 0xD3D3D3}, {0xC0C0FF, 0x0000FF, 0xD3D3D3}),
            traditionalChart("ThisGraph31", "?INSIGHT:3", 5, "Competitors 5 & 6", "Competition 3", true, red, blue),
            traditionalChart("ThisGraph32", "?INSIGHT:4", 7, "Competitors 7 & 8", "Competition 4", true, red, blue)};
}

} // namespace

const FormVariant& traditionalVariant()
{
    static const FormVariant v = [] {
        FormVariant v = eightFormVariant(5);
        v.name = kTraditionalFormName;
        v.caption = QStringLiteral("KATAS POR PUNTOS TRADICIONAL");
        v.tabs = {QStringLiteral("&1) Resultados Info."), QStringLiteral("&2) Competitor 1 a 4"),
                  QStringLiteral("&3) Competitor 5 a 8")};
        v.modality.clear(); // the event takes its modality from its list or its lookup
        v.rules = kata::traditionalRules();
        v.resultado = kata::traditionalRules();
        v.applyResults = [](db::Record& event) { return kata::applyTraditional(event); };
        v.reports = {{"?BUTTON4", "ReporteKataTradicional", "Print", 'b', " Print results"}};
        // the full board with each slot's tiebreak total under its result
        v.displays = {
            {"?BUTTON3", "PantallaJueces5Competitor8Finales", "Results Display"},
            {"?BUTTON3:2", "PantallaJueces5Competitor8FinalesFull", "Results Full 2", 'g', "Display Full Results 2"},
            {"?BUTTON3:3", "PantallaJueces5TradicionalFullDetail", "Results Full", 'g', "Display Full Results"},
        };
        v.printKey = db::g::GLO_PrintKataTradicional;
        v.saveCaption = QStringLiteral("Save Results");
        v.rereadCaption = QStringLiteral("Get Results");
        v.rereadControl = QStringLiteral("?BUTTON5"); // no judges' card buttons: the cards' scores come through it
        v.registerCaption = QStringLiteral("Register Competitors");
        v.charts = traditionalCharts();
        v.drawForm.clear(); // no draw resolution: its draw forms score other families' events
        v.athleticOnWindow = false;
        v.tiebreakers = true;
        v.closeText = "Close Windows:";
        v.places.names = {"Gold:", "Silver:", "Bronze:", "Bronze:"};
        v.places.points = {"", "", "", ""};
        v.places.draws = {"Draw in the first place", "Draw in the second place", "Draw in the third place",
                          "Draw in the fourth place"};
        v.firstSlotKeys = false;
        v.registerPrompt = "Register Competitors %1:";
        v.texts = {
            {"COMPETIDOR", "Competitor"}, {"Last name:", "Last Name:"}, {"School name:", "Dojo:"},
            {"School Name:", "Dojo:"},    {"&Event date:", "Date:"},    {"&Tournament name:", "Tournament name:"},
            {"&City:", "City:"},          {"&Address:", "Address:"},    {"Organization name:", "Organization:"},
            {"&Division:", "Division:"}};
        v.resultadoButton = false; // "Save Results" scores
        // a low window in bold; each slot shows its tiebreak total, the one the places' ties are read by, twice
        v.width = 590;
        v.height = 345;
        v.low = true;
        v.chartsAtRight = true;
        v.fontWeight = 700;
        v.resultRows = {{"Results:", "RESULTADOA"}};
        v.tiebreakTotal = "T:";
        v.slotPicture = "qvnICON2.png";
        v.tips = {{"?BUTTON2", "Register Competitors"}};
        v.displaysInView = false;
        v.pictures = {{"KE:JUEZ*", "@n-6.2B"},
                      {"KE:RESULTADO*", "@n-6.2"},
                      {"KE:PRIMERLUGARNOMBRE", "@s50"},
                      {"KE:*LUGARPUNTOS*", "@n-6.2"},
                      {"KE:DESPLEGAEMPATES*", "@n-10"}};
        nameLookups(v.designNames, {10, 9, 12, 13, 11}, {0, 2, 3, 4, 5, 8, 7, 6}, {14, 15, 16, 17, 18, 19, 20, 21});
        return v;
    }();
    return v;
}

const FormVariant& traditionalTeamVariant()
{
    static const FormVariant v = [] {
        FormVariant v = traditionalVariant();
        v.name = kTraditionalTeamFormName;
        v.layout = Layout::TeamEight;
        v.caption = QStringLiteral("Team Kata Competition TRADITIONAL");
        v.tabs = {QStringLiteral("&1) Competition Info."), QStringLiteral("&2) Competitor 1 & 2")};
        v.modality = QStringLiteral("Kata Equipo");
        v.moreDefaults = {{"KE:COLORROJO", "AKA"}, {"KE:COLORAZUL", "AO"}};
        v.rules = kata::traditionalTeamRules();
        v.resultado.reset();
        v.applyResults = [](db::Record& event) { return kata::applyTraditionalTeam(event); };
        v.reports = {{"?BUTTON4", "ReporteKataTradicional2", "Print", 'b', " Print results"}};
        v.displays.clear();
        v.cardManual.clear(); // the scores are typed or come from the judges' cards, read by "Get Result"
        v.cardManualText.clear();
        v.cardsHoldSave = false;
        v.rereadCaption = QStringLiteral("Get Result");
        v.rereadControl = QStringLiteral("?BUTTON2:3");
        v.registerCaption = QStringLiteral("Register Competitors TRADITIONAL");
        v.registrationRows = 2;
        // the individual form's low window, texts, prompts and pictures; the team's own contents
        v.displaysInView = true;
        v.tiebreakTotal = nullptr;
        v.colourLookups = 4; // the colours of slots 3 and 4 are on the window too
        v.resultRows = {{"Results:", "RESULTADOA"}, {"R:", "RESULTADO"}};
        v.resultadoButton = false;
        v.sidesReset = ctl::resetSides;
        v.winAo = QStringLiteral("?WIN1B");
        v.sideTiebreak = "RESULTADOAC"; // level totals go by the tiebreak totals, as the places do
        ResultChart chart{"ThisGraph4",
                          "?INSIGHT",
                          1,
                          2,
                          "Competitors 1 & 2",
                          "Competition 1",
                          "Finals results",
                          "Technical and athletic"};
        chart.colourScheme = 5;
        chart.result = "RESULTADOA";
        chart.aka = {0xFFC0C0, 0xFF0000, 0xC0C0C0};
        chart.ao = {0x000040, 0x0000FF, 0xC0C0C0};
        v.charts = {chart};
        v.chartsAtRight = false; // its one chart under the slots
        return v;
    }();
    return v;
}

} // namespace qv::arenadesk::kata16
