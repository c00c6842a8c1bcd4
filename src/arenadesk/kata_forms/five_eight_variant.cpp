// The five-judge eight-competitor form "UpdateKataEvent5C8": the eight-competitor window with five judges' technical
// scores, each slot's highest and lowest with their keep switches and the result; "Save Results" scores and ranks
// by the five-judge eight-competitor rules. "Get Result" and "Print" are usable from the opening, so that the
// judges' stored scores can be read back and the scoring run; "Save Results" opens disabled until "Get Result".
#include "arenadesk/kata_forms/variant.h"
#include "database/fields/Globals.h"

namespace qv::arenadesk::kata16 {

const FormVariant& fiveJudgesEightVariant()
{
    static const FormVariant v = [] {
        FormVariant v = eightFormVariant(5);
        v.name = kFiveJudgesEightFormName;
        v.caption = QStringLiteral("KATAS 5 Judges Competition");
        v.modality = QStringLiteral("Kata 5 Jueces");
        v.openingDefaults = false; // a new event opens with the event's fields empty
        v.rules = kata::fiveJudgesEight();
        v.resultado = kata::fiveJudgesEight();
        v.resultadoButton = false;
        v.reports = {{"?BUTTON4", "ReportKata5Jueces", "Print", 'b', " Print results"}};
        v.displays = {
            {"?BUTTON3", "PantallaJueces5Competitor8Finales", "Display results"},
            {"?BUTTON3:2", "PantallaJueces5Competitor8FinalesFull", "Full display results"},
        };
        v.printKey = db::g::GLO_PrintKataJ5;
        v.cardManual = QStringLiteral("?KE:CARDMANUAL5:2");
        v.cardManualText = QStringLiteral("Jueses o Manual");
        v.saveCaption = QStringLiteral("Save Results");
        v.rereadCaption = QStringLiteral("Get Result");
        v.saveAfterReread = true; // "Save Results" waits for the judges' stored scores, as after a judge's card
        v.registerCaption = QStringLiteral("Register the competitors");
        v.athleticOnWindow = false; // the form reads no athletic score
        v.keepSwitches = true;
        v.places.names = {"&Gold Name:", "&Silver name:", "&Bronze Name:", "&Bronze name:"};
        v.places.points = {"&Gold points:", "&Silver points:", "&Bronze points:", "&Bronze point:"};
        v.places.draws = {"First place draw", "Second place to draw", "Third place draw", "Third place draw"};
        v.numberedBoxes = true;
        v.pictures = {{"KE:*LUGARNOMBRE", "@s45"}, {"KE:*LUGARPUNTOS*", "@n-6.2"}, {"KE:DESPLEGAEMPATES*", "@n-10"},
                      {"KE:JUEZ*TC*", "@n-5.2B"},  {"KE:JUEZ*AC*", "@n-6.2"},      {"KE:RESULTADO*", "@n-6.2"}};
        // axis style 4 (silver back fill, black grid), the legend under the plot, Aka light red on red and Ao light
        // blue on blue, shadowed silver, the values on the bars; the second chart's Aka alone in the palette's first
        // colours
        auto chart = [](const char* object, const char* region, int first, const char* header, const char* point) {
            ResultChart c{object, region, first, 2, header, point, "Finals results", "Technical and athletic", true, 4};
            c.legendPosition = 2;
            c.aka = {0xFFC0C0, 0xFF0000, 0xC0C0C0};
            c.ao = {0xC0C0FF, 0x0000FF, 0xC0C0C0};
            return c;
        };
        v.charts = {chart("ThisGraph4", "?INSIGHT", 1, "Competitors 1 & 2", "Competition 1"),
                    chart("ThisGraph43", "?INSIGHT:2", 3, "Competitors 3 & 4", "Competition 2"),
                    chart("ThisGraph44", "?INSIGHT:3", 5, "Competitors 5 & 6", "Competition 3"),
                    chart("ThisGraph45", "?INSIGHT:4", 7, "Competitors 7 & 8", "Competition 4")};
        v.charts[1].aka = {-1, -1, -1, -1, true};
        return v;
    }();
    return v;
}

} // namespace qv::arenadesk::kata16
