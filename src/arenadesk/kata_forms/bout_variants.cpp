// The team kata bout forms: one bout of a team kata match, the red side Aka (slot 1) against the blue side Ao (slot
// 2), on the two-tab bout window. "UpdateKataEvent1" with five judges and the tiebreaker boxes, "UpdateKataEventJ31"
// with three judges summed, "UpdateKataEvent71" with seven judges weighted (kata_rules/traditional.h). Each scores
// only bouts of its own panel (or of none yet) and marks its panel on a bout without one.
#include "arenadesk/kata_forms/variant.h"

#include "database/fields/Globals.h"

namespace qv::arenadesk::kata16 {

namespace {

FormVariant boutVariant(kata::BoutPanel panel)
{
    FormVariant v;
    v.panel = panel;
    v.judges = static_cast<int>(panel);
    v.competitors = 2;
    v.layout = Layout::Bout;
    v.width = 698;
    v.height = 209;
    v.modality = QStringLiteral("Kata Equipo");
    v.moreDefaults = {{"KE:COLORROJO", "AKA"}, {"KE:COLORAZUL", "AO"}}; // the names of the two sides
    v.okCaption = QStringLiteral("&OK");
    v.rules = kata::boutRules(panel);
    v.applyResults = [panel](db::Record& event) {
        kata::BoutWinner winner{};
        return kata::applyBout(event, winner, panel);
    };
    v.saveCaption = QStringLiteral("Save Results");
    v.rereadCaption = QStringLiteral("Get Result");
    v.rereadControl = QStringLiteral("?BUTTON2:2");
    v.sidesReset = QStringLiteral("?BUTTON2:3");
    v.resultadoButton = false;
    v.drawForm.clear(); // a bout has no draw resolution
    v.numberInCaption = true;
    v.saveAfterReread = true;
    v.tabs = {QStringLiteral("&1) Results Info."), QStringLiteral("&2) Competitors 1 a 1")};
    return v;
}

// Aka outlined light red and filled red, Ao light blue and blue, both shadowed silver.
ResultChart boutChart(const char* object, int scheme)
{
    ResultChart c{
        object, "?INSIGHT", 1, 2, "Competitors 1 & 2", "Competition 1", "Finals results", "Technical and athletic",
        true,   scheme};
    c.aka = {0xFFC0C0, 0xFF0000, 0xC0C0C0};
    c.ao = {0xC0C0FF, 0x0000FF, 0xC0C0C0};
    return c;
}

} // namespace

const FormVariant& fiveJudgesBoutVariant()
{
    static const FormVariant v = [] {
        FormVariant v = boutVariant(kata::BoutPanel::Five);
        v.name = kFiveJudgesBoutFormName;
        v.caption = QStringLiteral("Team Kata Competition WKF");
        v.tabs = {QStringLiteral("&1) Competition Info."), QStringLiteral("&2) Competitors 1 & 1")};
        v.registerCaption = QStringLiteral("Register the competitors WKF");
        // "Get Result" stands on the second tab beside the chart, "Reset" in the row of buttons
        v.rereadControl = QStringLiteral("?BUTTON2:3");
        v.sidesReset = QStringLiteral("?BUTTON2:2");
        v.rereadOnSecondTab = true;
        v.saveAfterReread = false;
        v.numberInCaption = false;
        v.defaultsAreChanges = true;
        // the bout's own sheet: its two sides and result (the sixteen-competitor final's sheet has neither)
        v.reports = {{"?BUTTON4", "ReportKata5Jueces2", "Print", 'b', " Print results"}};
        v.printKey = db::g::GLO_PrintKataJ5;
        v.charts = {boutChart("ThisGraph4", 5)};
        v.charts[0].shadeBack = false; // a plain back wall
        v.tiebreakers = true;
        v.athleticOnWindow = false;
        v.fontWeight = 700;
        v.pictures = {{"KE:JUEZ*TC*", "@n-5.2B"}};
        nameLookups(v.designNames, {13, 0, 12, 11, 10}, {22, 23}, {2, 3});
        nameScoreGroups(v.designNames, 2);
        return v;
    }();
    return v;
}

const FormVariant& threeJudgesBoutVariant()
{
    static const FormVariant v = [] {
        FormVariant v = boutVariant(kata::BoutPanel::Three);
        v.name = kThreeJudgesBoutFormName;
        v.caption = QStringLiteral("KATAS 3 Judges point a valuations");
        v.addressInRegion = true; // under "Address:" and "City:"
        v.registerCaption = QStringLiteral("Register Competitors");
        v.saveCaption = QStringLiteral("Save results");
        v.kataPicker = 38;
        v.registerPrompt = "Registracion Competidor %1:";
        v.texts = {{"Event code:", "Event Code:"},
                   {"&Event date:", "Date:"},
                   {"&Tournament name:", "Tournament Name:"},
                   {"Organization name:", "Tournament director:"},
                   {"&City:", "Address:"},
                   {"&Address:", "City:"},
                   {"&Division:", "Division:"},
                   {"&Name:", "Name:"},
                   {"&Last name:", "Last name:"},
                   {"&School name:", "School name:"},
                   {"&Judge 1:", "Judge 1:"},
                   {"&Judge 2:", "Judge 2:"},
                   {"&Judge 3:", "Judge 3:"}};
        v.pictures = {{"KE:NOMBREDEEVENTO", "@s60"}, {"KE:REGION", "@s40"},        {"KE:DIVICION", "@s30"},
                      {"KE:MODALIDAD", "@s30"},      {"KE:CATEGORIACODE", "@s20"}, {"KE:KATAC1", "@s20"},
                      {"KE:PAISC1", "@s20"},         {"KE:KATAC2", "@s20"},        {"KE:PAISC2", "@s20"}};
        v.reports = {{"?BUTTON4", "ReportKata3Jueces2", "Print", 'b', " Print results"}};
        v.printKey = db::g::GLO_PrintKataJ3;
        nameLookups(v.designNames, {13, 3, 4, 2, 0}, {5, 6}, {14, 15});
        v.charts = {boutChart("ThisGraph8", 7)};
        v.athleticOnWindow = false;
        return v;
    }();
    return v;
}

const FormVariant& sevenJudgesBoutVariant()
{
    static const FormVariant v = [] {
        FormVariant v = boutVariant(kata::BoutPanel::Seven);
        v.name = kSevenJudgesBoutFormName;
        v.caption = QStringLiteral("KATAS  Competition with 7 judges");
        v.addressInRegion = true; // under "Address:" and "City:"
        v.timer = 30;
        v.width = 746;
        v.height = 278;
        v.registerCaption = QStringLiteral("Registrar Competidores");
        v.kataPicker = 38;
        v.registerPrompt = "Registracion Competidor %1:";
        v.boutPictures = true;
        v.resetInRowOnSecondTab = true;
        v.texts = {{"Event code:", "Event Code:"},
                   {"&Event date:", "&Event Date:"},
                   {"&Tournament name:", "Tournament Name:"},
                   {"Organization name:", "Tournament director::"},
                   {"&City:", "Address:"},
                   {"&Address:", "City:"},
                   {"&Division:", "Division:"},
                   {"&Name:", "Name:"},
                   {"&Last name:", "Last name:"},
                   {"&School name:", "School Name:"},
                   {"School name:", "School Name:"}};
        v.pictures = {{"KE:REGION", "@s40"},   {"KE:MUNICIPIO", "@s40"}, {"KE:MODALIDAD", "@s30"},
                      {"KE:DIVICION", "@s30"}, {"KE:KATAC1", "@s40"},    {"KE:PAISC1", "@s40"},
                      {"KE:KATAC2", "@s40"},   {"KE:PAISC2", "@s40"},    {"KE:RESULTADO*", "@n-6.2"},
                      {"KE:JUEZ*", "@n-5.2B"}};
        nameLookups(v.designNames, {16, 0, 6, 7, 5}, {8, 10}, {2, 3});
        v.reports = {{"?BUTTON4", "ReportKata7Jueces2", "Print", 'b', " Print results"}};
        v.printKey = db::g::GLO_PrintKataJ7;
        ResultChart chart = boutChart("ThisGraph8", 4);
        chart.type = fw::GraphType::Pareto;
        chart.legendPosition = 4;
        v.charts = {chart};
        return v;
    }();
    return v;
}

} // namespace qv::arenadesk::kata16
