// BrowseKataTradicional, the form of one traditional kata event (despite its name a form; its list is
// BrouseKataTradicional): eight competitors, five judges, technical scores only and no weights. "Save Results"
// sums each competitor's three middle scores, shows the dropped highest ("Alto:") and lowest ("Bajo:") beside
// their tiebreaker boxes, adds the ticked ones into the tiebreak total ("Results A:") and ranks the places on the
// plain totals (kata_rules/traditional.h).
#include "arenadesk/kata_forms/variant.h"

#include "database/fields/Globals.h"
#include "kata_rules/traditional.h"

namespace qv::arenadesk::kata16 {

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
        v.printKey = db::g::GLO_PrintKataTradicional;
        v.saveCaption = QStringLiteral("Save Results");
        v.rereadCaption = QStringLiteral("Get Results");
        v.registerCaption = QStringLiteral("Register Competitors");
        v.cardManual = QStringLiteral("?KE:CARDMANUAL5:2");
        v.cardManualText = QStringLiteral("Jueses o Manual");
        auto chart = [](const char* object, const char* region, int first, const char* header, const char* point) {
            return ResultChart{object, region, first, 2, header, point, "Results", "Technical", false};
        };
        v.charts = {chart("ThisGraph8", "?INSIGHT", 1, "Competitors 1 & 2", "Competition 1"),
                    chart("ThisGraph30", "?INSIGHT:2", 3, "Competitors 3 & 4", "Competition 2"),
                    chart("ThisGraph31", "?INSIGHT:3", 5, "Competitors 5 & 6", "Competition 3"),
                    chart("ThisGraph32", "?INSIGHT:4", 7, "Competitors 7 & 8", "Competition 4")};
        v.athleticOnWindow = false;
        v.tiebreakers = true;
        return v;
    }();
    return v;
}

} // namespace qv::arenadesk::kata16
