#include "arenadesk/kata_forms/variant.h"

#include <array>

#include "arenadesk/kata_forms/controls.h"
#include "arenadesk/kata_forms/slot_names.h"
#include "arenadesk/kata_forms/window.h"
#include "database/fields/Globals.h"

#include <utility>

namespace qv::arenadesk::kata16 {

namespace {

QStringList tabs(const char* six, const char* seven)
{
    return {QStringLiteral("&1) Competition Information."),
            QStringLiteral("&2) Competitors 1 a 4"),
            QStringLiteral("&3) Competitors 5 a 8"),
            QStringLiteral("&4) Competitors 9 a 12"),
            QStringLiteral("&5) Competitors 13 a 16"),
            QString::fromLatin1(six),
            QString::fromLatin1(seven)};
}

const std::vector<ResultChart>& sixteenCharts()
{
    static const std::vector<ResultChart> charts = {
        {"ThisGraph4", "?INSIGHT", 1, 2, "Competitors 1 and 2"},
        {"ThisGraph43", "?INSIGHT:2", 3, 2, "Competitors 3 and 4"},
        {"ThisGraph44", "?INSIGHT:3", 5, 2, "Competitors 5 and 6"},
        {"ThisGraph45", "?INSIGHT:4", 7, 2, "Competitors 7 and 8"},
        {"ThisGraph66", "?INSIGHT:5", 9, 2, "Competitors 9 and 10"},
        {"ThisGraph67", "?INSIGHT:6", 11, 2, "Competitors 11 and 12"},
        {"ThisGraph72", "?INSIGHT:7", 13, 2, "Competitors 13 and 14"},
        {"ThisGraph73", "?INSIGHT:8", 15, 2, "Competitors 15 and 16"},
        {"ThisGraph74", "?INSIGHT:11", 0, 4, "Draw Resolution"},
    };
    return charts;
}

// The charts of the three-judge sixteen-competitor forms: each pair with its own header, titles and point name.
const std::vector<ResultChart>& threeJudgesSixteenCharts()
{
    // background preset 4, the legend under the plot, the values on the bars; Aka light red and red, Ao light blue and
    // blue, both shadowed silver
    auto chart = [](const char* object, const char* region, int first, const char* header, const char* x, const char* y,
                    const char* point) {
        ResultChart c{object, region, first, 2, header, point, x, y, true, 4};
        c.legendPosition = 2;
        c.aka = {0xFFC0C0, 0xFF0000, 0xC0C0C0};
        c.ao = {0xC0C0FF, 0x0000FF, 0xC0C0C0};
        return c;
    };
    static const std::vector<ResultChart> charts = {
        chart("ThisGraph4", "?INSIGHT", 1, "Competitors 1 & 2", "Finals results", "Technical and athletic",
              "Competition 1"),
        chart("ThisGraph43", "?INSIGHT:2", 3, "Competitors 3 & 4", "Finals results", "Technical and athletic",
              "Competition 2"),
        chart("ThisGraph44", "?INSIGHT:3", 5, "Competitors 5 & 6", "Finals results", "Technical and athletic",
              "Competition 4"),
        chart("ThisGraph45", "?INSIGHT:4", 7, "Competitors 7 & 8", "Finals results", "Technical and athletic",
              "Competition 4"),
        chart("ThisGraph66", "?INSIGHT:5", 9, "Competitors 9 & 10", "Finals", "TECHNICAL AND ATLANTIC SCORED",
              "Competiton 1"),
        chart("ThisGraph67", "?INSIGHT:6", 11, "Competitor 11 & 12", "Finals", "TECHNICAL AND ATLANTIC SCORED",
              "Competitors 2"),
        chart("ThisGraph72", "?INSIGHT:7", 13, "Competitors 13 & 14", "Finals", "TECHNICAL AND ATLANTIC SCORE",
              "Competitor 1"),
        chart("ThisGraph73", "?INSIGHT:8", 15, "Competitor 15 & 16", "Finals", "TECHNICAL AND ATLANTIC RESULTS",
              "Competitor 16"),
        {"ThisGraph74", "?INSIGHT:11", 0, 4, "Draw a Winner", "Draw first place winner", "Draw Final Results",
         "Draw define"},
    };
    return charts;
}

// The eight charts of the elite five-judge form: the three-judge forms' headers, titles and point names, Aka drawn
// red filled light red and Ao blue filled light blue, both shaded silver, the values on the bars.
std::vector<ResultChart> eliteCharts()
{
    std::vector<ResultChart> charts = threeJudgesSixteenCharts();
    charts.pop_back(); // no draw tab, no draw chart
    // two to a tab at its top, the lower pair at the left
    const fw::At places[] = {{11, 23, 145, 116}, {292, 23, 145, 116}, {7, 21, 152, 114}, {283, 21, 152, 114},
                             {10, 22, 145, 122}, {292, 22, 145, 122}, {7, 18, 146, 116}, {290, 20, 146, 114}};
    for (size_t i = 0; i < charts.size(); ++i) {
        ResultChart& c = charts[i];
        c.aka = {0xFF0000, 0xFFC0C0, -1, 0xC0C0C0};
        c.ao = {0x0000FF, 0xC0C0FF, -1, 0xC0C0C0};
        c.dataLabels = true;
        c.at = places[i];
    }
    return charts;
}

// The four charts of the eight-competitor forms; the seven-judge form names its last point "4". Each has its
// background scheme.
std::vector<ResultChart> eightCharts(const char* lastPoint, const std::array<int, 4>& schemes)
{
    auto chart = [&schemes](const char* object, const char* region, int first, const char* header, const char* point) {
        return ResultChart{object,
                           region,
                           first,
                           2,
                           header,
                           point,
                           "Finals results",
                           "Technical and athletic",
                           false,
                           schemes[static_cast<size_t>(first / 2)]};
    };
    return {chart("ThisGraph8", "?INSIGHT", 1, "Competitors 1 & 2", "Competition 1"),
            chart("ThisGraph30", "?INSIGHT:2", 3, "Competitors 3 & 4", "Competition 2"),
            chart("ThisGraph31", "?INSIGHT:3", 5, "Competitors 5 & 6", "Competition 3"),
            chart("ThisGraph32", "?INSIGHT:4", 7, "Competitors 7 & 8", lastPoint)};
}

using DesignNames = std::vector<std::pair<QString, QString>>;

// "?CALLLOOKUP", or with ":n" after it.
QString callLookup(int n)
{
    return n ? QStringLiteral("?CALLLOOKUP:%1").arg(n) : QStringLiteral("?CALLLOOKUP");
}

// The names and katas of the later round's slots 1, 2 ...
void nameLaterLookups(DesignNames& out, char round, const std::vector<int>& names, const std::vector<int>& katas)
{
    for (size_t i = 0; i < names.size(); ++i) {
        const SlotName slot = laterSlot(static_cast<int>(i) + 1, round);
        out.emplace_back(ctl::lookupButton(slot.name("NOMBRECOMPETIDOR")), callLookup(names[i]));
        out.emplace_back(ctl::lookupButton(slot.withC("KATA")), callLookup(katas[i]));
    }
}

// The groups of the later round's slots, "?GROUP" with the slot's number and `suffix` ("1F", "1SF", "1W").
void nameLaterGroups(DesignNames& out, char round, int count, const char* suffix)
{
    for (int k = 1; k <= count; ++k)
        out.emplace_back(ctl::scoreGroup(laterSlot(k, round).bare),
                         QStringLiteral("?GROUP%1%2").arg(k).arg(QLatin1String(suffix)));
}

// The lookup buttons of the sixteen-competitor windows' event and of their slots 1 to 16.
void nameSixteenLookups(DesignNames& out)
{
    nameLookups(out, {13, 0, 12, 11, 10}, {22, 23, 26, 27, 28, 29, 30, 31, 38, 17, 40, 19, 42, 24, 15, 25},
                {2, 3, 4, 5, 9, 8, 7, 6, 39, 18, 41, 21, 14, 33, 16, 34});
}

// The widths and signs the seven-judge window gives its entries, which the three-judge window, whose own design leaves
// them open, takes as well.
std::vector<std::pair<const char*, const char*>> eightPictures()
{
    return {{"KE:REGION", "@s40"},
            {"KE:MUNICIPIO", "@s40"},
            {"KE:MODALIDAD", "@s30"},
            {"KE:DIVICION", "@s30"},
            {"KE:KATAC*", "@s40"},
            {"KE:PAISC*", "@s40"},
            {"KE:*LUGARNOMBRE", "@s45"},
            {"KE:*LUGARPUNTOS*", "@n-6.2"},
            {"KE:RESULTADO*", "@n-6.2"},
            {"KE:JUEZ*", "@n-5.2B"},
            {"KE:DESPLEGAEMPATES*", "@n-10"},
            {"KE:KATAJUEZCARD*", "@n-10B"}};
}

// What the two eight-competitor forms share.
FormVariant eightVariant(int judges)
{
    FormVariant v;
    v.judges = judges;
    v.competitors = 8;
    v.layout = Layout::Eight;
    v.tabs = {QStringLiteral("&1) Results Info."), QStringLiteral("&2) Competitors 1 a 4"),
              QStringLiteral("&3) Competitors 5 a 8")};
    v.okCaption = QStringLiteral("&OK");
    v.displays = {
        {"?BUTTON3", "PantallaJueces5Competitor8Finales", "Display results"},
        {"?BUTTON3:2", "PantallaJueces5Competitor8FinalesFull", "Full display results"},
        {"?BUTTON3:3", "PantallaKata5Judges8CompetitorsFullDetailResults", "Second display results"},
    };
    v.cardsHoldSave = true;
    v.numberInCaption = true;
    return v;
}

// What the two five-judge sixteen-competitor forms share.
FormVariant fiveJudgesSixteenVariant()
{
    FormVariant v;
    v.printKey = db::g::GLO_PrintKataJ5;
    v.cardManual = QStringLiteral("?KE:CARDMANUAL5:2");
    v.cardManualText = QStringLiteral("Jueses o Manual");
    v.charts = sixteenCharts();
    v.texts = {{"Judges Score Cards", ""}}; // the frames of tab 1 have no heading
    return v;
}

} // namespace

void nameLookups(std::vector<std::pair<QString, QString>>& out, const std::array<int, 5>& event,
                 const std::vector<int>& names, const std::vector<int>& katas)
{
    const char* const fields[] = {"KE:TATAMIMATSNO", "KE:CODIGOEVENTO", "KE:CATEGORIACODE", "KE:DIVICION",
                                  "KE:MODALIDAD"};
    for (size_t i = 0; i < event.size(); ++i)
        out.emplace_back(ctl::lookupButton(QString::fromLatin1(fields[i])), callLookup(event[i]));
    for (size_t i = 0; i < names.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        out.emplace_back(ctl::lookupButton(QStringLiteral("KE:REGISTRACIONCOMPETIDOR%1").arg(n)), callLookup(names[i]));
        out.emplace_back(ctl::lookupButton(firstRoundSlot(n).withC("KATA")), callLookup(katas[i]));
    }
}

void nameScoreGroups(std::vector<std::pair<QString, QString>>& out, int count,
                     const std::vector<std::pair<int, const char*>>& own)
{
    for (int n = 1; n <= count; ++n) {
        QString name = QStringLiteral("?GROUP%1").arg(n);
        for (const auto& [slot, given] : own)
            if (slot == n)
                name = QString::fromLatin1(given);
        out.emplace_back(ctl::scoreGroup(firstRoundSlot(n).bare), name);
    }
}

FormVariant eightFormVariant(int judges)
{
    return eightVariant(judges);
}

const FormVariant& threeJudgesVariant()
{
    static const FormVariant v = [] {
        FormVariant v = eightVariant(3);
        v.name = kThreeJudgesFormName;
        v.caption = QStringLiteral("KATAS 3 Judges point a valuations");
        v.modality = QStringLiteral("Kata 3 Jueces");
        v.rules = kata::threeJudgesSum();
        v.resultado = kata::threeJudgesWeighted();
        v.reports = {{"?BUTTON4", "ReportKata3Jueces", "Print", 'b', " Print results"}};
        v.printKey = db::g::GLO_PrintKataJ3;
        v.cardManual = QStringLiteral("?KE:CARDMANUAL3");
        v.cardManualText = QStringLiteral("Card Manual 3:");
        v.drawForm = QStringLiteral("UpdateKataEventDrawC16J3");
        v.saveCaption = QStringLiteral("Save results");
        v.rereadCaption = QStringLiteral("Get Results");
        v.kataPicker = 38; // "Select  Katas"
        v.modalityPicker = QStringLiteral("SelectModalidades");
        nameLookups(v.designNames, {13, 3, 4, 2, 0}, {5, 6, 7, 12, 8, 9, 10, 11}, {14, 15, 16, 17, 21, 20, 19, 18});
        nameScoreGroups(v.designNames, 8); // as the seven-judge form's
        // "?BUTTON6" is the card button of judge 2: the two "Get Results" are named as they are built, apart from it
        // (a view disables each by its name)
        v.rereadControl = QStringLiteral("?BUTTON6:2");
        v.secondReread = QStringLiteral("?BUTTON6:3");
        v.displaysInView = false; // under view its three displays are disabled with its writing buttons
        v.buttonsOnTabs = true;
        v.plainSlotTexts = true;
        v.registerCaption = QStringLiteral("Register Competitors");
        v.charts = eightCharts("Competition 4", {6, 5, 4, 4});
        for (ResultChart& c : v.charts) { // red and blue outlines filled light red and light blue, shaded silver
            c.aka = {0xFF0000, 0xFFC0C0, -1, 0xC0C0C0};
            c.ao = {0x0000FF, 0xC0C0FF, -1, 0xC0C0C0};
        }
        v.athleticOnWindow = false; // the athletic scores come from the judges' cards alone
        v.registerPrompt = "Registracion Competidor %1:";
        v.firstSlotKeys = false;
        v.resultRows = {{"Results:", "RESULTADO"}}; // the weighted totals "Resultado" gives are on no entry
        v.places.draws = {"First place draw", "Second place draw", "Third place draw", "Third place draw"};
        v.places.points = {"Gold points:", "Silver points:", "Bronze Points:", "Bronze Points:"};
        v.texts = {{"&TID:", "TID:"},
                   {"Event code:", "Event Code:"},
                   {"&Event date:", "Date:"},
                   {"&Tournament name:", "Tournament Name:"},
                   {"&City:", "City:"},
                   {"&Address:", "Address:"},
                   {"Organization name:", "Tournament director:"},
                   {"&Division:", "Division:"},
                   {"Judges Score Cards", ""}, // the frames of the cards and of the buttons have no heading
                   {"Competitors and Displays", ""}};
        v.tips = {{"?BUTTON6:2", ""}, {"?BUTTON6:3", ""}}; // its two "Get Results" carry no tip
        v.pictures = eightPictures();
        return v;
    }();
    return v;
}

const FormVariant& sevenJudgesVariant()
{
    static const FormVariant v = [] {
        FormVariant v = eightVariant(7);
        v.name = kSevenJudgesFormName;
        v.caption = QStringLiteral("KATAS  Competition with 7 judges");
        v.modality = QStringLiteral("Kata 7 Jueces");
        v.timer = 30;
        v.rules = kata::sevenJudges(true);
        v.resultado = kata::sevenJudges(false);
        v.reports = {{"?BUTTON4", "ReportKata7Jueces", "Print", 'b', " Print results"}};
        v.printKey = db::g::GLO_PrintKataJ7;
        v.cardManual = QStringLiteral("?KE:CARDMANUAL7");
        v.cardManualText = QStringLiteral("Card Manual 7");
        v.saveCaption = QStringLiteral("Save Results");
        v.rereadCaption = QStringLiteral("Get Result");
        v.kataPicker = 38;
        v.modalityPicker = QStringLiteral("SelectModalidades");
        nameLookups(v.designNames, {16, 0, 6, 7, 5}, {8, 10, 12, 14, 9, 11, 13, 15}, {2, 3, 4, 17, 21, 20, 19, 18});
        nameScoreGroups(v.designNames, 8);
        v.registerCaption = QStringLiteral("Registrar Competidores");
        v.displays[1].text = "Display full results";
        v.charts = eightCharts("4", {4, 4, 4, 4});
        for (ResultChart& c : v.charts) { // light and full red and blue, then black, white and grey
            c.aka = {0xFFC0C0, 0xFF0000, 0xC0C0C0, 0xFFFFFF};
            c.ao = {0xC0C0FF, 0x0000FF, 0xC0C0C0, 0xFFFFFF};
        }
        // under view "Display results" stays usable, the full and the second displays do not
        v.displaysOffInView = {"?BUTTON3:2", "?BUTTON3:3"};
        v.fontWeight = 700;
        v.width = 700;
        v.height = 342;
        v.registerPrompt = "Registracion Competidor %1:";
        v.places.draws = {"First place draw", "Second pleaseDraw", "Third place draw", "Third place draw"};
        v.places.points = {"Gold points:", "Silver points:", "Bronze Points:", "Bronze Points:"};
        v.firstSlotKeys = false;
        v.texts = {{"Event code:", "Event Code:"},
                   {"&Event date:", "&Event Date:"},
                   {"&Tournament name:", "Tournament Name:"},
                   {"&City:", "City:"},
                   {"&Address:", "Address:"},
                   {"Organization name:", "Tournament director::"},
                   {"&Division:", "Division:"},
                   {"School name:", "School Name:"},
                   {"Competidor 1", "Competidor1", 1},
                   {"Results T:", "Results T1:", 1},
                   {"Results A:", "Results A1:", 1},
                   {"Result:", "Results:", 4},
                   {"Result T4:", "Results T4:", 4},
                   {"Result A4:", "Results  A4:", 4},
                   {"Judge 7 T:", "Judge7 T:", 4},
                   {"Judge 7 A:", "Judge7 A:", 4},
                   {"Results A7:", "Results  A7:", 7},
                   {"Country:", "Country", 5},
                   {"Judges Score Cards", ""}, // the frames of the cards and of the buttons have no heading
                   {"Competitors and Displays", ""}};
        v.tips = {{"KE:RESULTADOTC6", "ResultadoTC6"}};
        v.pictures = eightPictures();
        v.promptNames = {{"KE:JUEZ6TC1", "?KE:JUEZ6C1:PROMPT"},
                         {"KE:CATEGORIACODE", "?KE:DIVICIONCODE:PROMPT"},
                         {"KE:TATAMIMATSNO", "?TAT:TATAMIMATSNO:PROMPT:2"}};
        v.numberedBoxes = true;
        v.drawIcon = "CHART15.ICO";
        return v;
    }();
    return v;
}

const FormVariant& sixteenVariant()
{
    static const FormVariant v = [] {
        FormVariant v = fiveJudgesSixteenVariant();
        v.name = kFormName;
        v.tabs = tabs("&6) Finals Competition Results", "&7) Draw Resolution");
        v.okCaption = QStringLiteral("&OK Save Record Close");
        v.laterTabs = LaterTabs::FinalsAndDraw;
        v.rules = kata::fiveJudgesSixteen();
        v.reports = {
            {"?BUTTON4", "ReportKata5Jueces", "Print 8", 'b', " Print results"},
            {"?BUTTON11:6", "ReportKata5Jueces4ForFinalist16", "Quarter Finals"},
            {"?BUTTON11", "ReportKata5Jueces16", "Print 16"},
            {"?BUTTON11:2", "ReportKata5JuecesWin1", "Winners"},
            {"?BUTTON11:3", "ReportKata5JuecesDraw", "Draw"},
            {"?BUTTON11:5", "ReportKata5JuecesWin", "Winners", '6'},
            {"?BUTTON11:4", "ReportKata5JuecesDraw", "Draw", '7'},
        };
        v.displays = {
            {"?BUTTON3", "PantallaJueces5SemiFinals16CompetitorsDisplay", "Display Semi Finals"},
            {"?BUTTON3:2", "PantallaJueces5Competitors16FullDisplay", "Full Display Results"},
            {"?BUTTON3:3", "PantallaKata5Judges16CompetitorsFullDetailResults", "Second Display  Results"},
            {"?BUTTON10", "PantallaJueces5UpdateWin", "Display Finals Winners"},
            {"?BUTTON10:2", "PantallaJueces5UpdateDraw", "Display Draw"},
            {"?BUTTON3:4", "PantallaJueces5UpdateSemiFinal", "Display SemiFinals"},
        };
        v.divisionReport = "ReportByCompetitorsList";
        v.categoryReport = "ReportByCompetitorsList3Cat";
        v.divisionGlobal = db::g::Glob_Divicion;
        v.categoryGlobal = db::g::Glob_Category;
        v.lookupRounds = {'F'};
        v.scoreRounds = {'F'};
        // Its design leaves the names of its lookup buttons and score groups open: its three-judge twin's
        nameSixteenLookups(v.designNames);
        nameLaterLookups(v.designNames, 'F', {20, 32, 35, 36}, {46, 47, 48, 49});
        nameScoreGroups(v.designNames, 16, {{9, "?GROUP9:17"}, {15, "?GROUP14:2"}});
        nameLaterGroups(v.designNames, 'F', 4, "F");
        return v;
    }();
    return v;
}

namespace {

// The elite form's look-up buttons and score groups as its design numbers them.
DesignNames eliteDesignNames()
{
    DesignNames out;
    nameSixteenLookups(out);
    nameScoreGroups(out, kCompetitors, {{9, "?GROUP9:17"}});
    nameLaterLookups(out, 'F', {20, 32, 35, 36}, {44, 45, 46, 47}); // the semi-final members 1F to 4F
    nameLaterLookups(out, 'W', {37, 43}, {48, 49});                 // the final members 1W and 2W
    nameLaterGroups(out, 'F', kFinalists, "SF");
    nameLaterGroups(out, 'W', 2, "W");
    return out;
}

} // namespace

const FormVariant& eliteVariant()
{
    static const FormVariant v = [] {
        FormVariant v = fiveJudgesSixteenVariant();
        v.name = kEliteFormName;
        v.tabs = tabs("&6) Semi Finals Competition Results", "&7) Finals Competition Results");
        v.okCaption = QStringLiteral("&OK Save Results Close");
        v.laterTabs = LaterTabs::SemiFinalsAndFinal;
        v.wizard = true;
        v.keepsPosition = false;
        v.karateLookups = true;
        v.width = 614;
        v.height = 445;
        v.rules = kata::fiveJudgesElite();
        v.resultado = kata::fiveJudgesFirstEight();
        v.reports = {
            {"?BUTTON4", "ReportKata5Jueces", "Print 8", 'b', " Print results"},
            {"?BUTTON11:2", "ReportKata5JuecesWin16Competitors", "Winners", 'b'},
            {"?BUTTON11", "ReportKata5Jueces16", "Print 16"},
            {"?BUTTON4:2", "ReportKata5JuecesWin", "Semi Finals", 'g', " Print results"},
            {"?BUTTON11:6", "ReportKata5Jueces4ForFinalist16", "Quarter Finals"},
            {"?BUTTON11:3", "ReportKata5JuecesDraw", "Draw"},
        };
        v.displays = {
            {"?BUTTON3", "PantallaJueces5SemiFinals16CompetitorsDisplay", "Display Quarter Finalist"},
            {"?BUTTON3:2", "PantallaJueces5Competitors16FullDisplay", "Full Display Results"},
            {"?BUTTON3:3", "PantallaKata5Judges16CompetitorsFullDetailResults", "Second Display  Results"},
            {"?BUTTON10", "PantallaJueces5USemiFinals16C", "Display Semi Finals"},
            {"?BUTTON10:2", "PantallaJueces5UpdateDraw", "Display Draw"},
            {"?BUTTON3:4", "PantallaJueces5UpdateFinalsWinners16", "Display  Finalist"},
        };
        v.divisionReport = "ReportByCompetitorsList2";
        v.categoryReport = "ReportByCompetitorsListJElite3Cat";
        v.divisionGlobal = db::g::Glob_Divicion2;
        v.categoryGlobal = db::g::Glob_Category2;
        v.lookupRounds = {'F', 'W'};
        v.scoreRounds = {'F', 'W'};
        v.charts = eliteCharts();
        v.designNames = eliteDesignNames();
        return v;
    }();
    return v;
}

namespace {

// What the three-judge sixteen-competitor forms change of their five-judge twins: three judges and their cards, the
// three-judge rules, reports and draw form, the modality and kind of a three-judge event.
FormVariant threeJudgesSixteenOf(FormVariant v, kata::EventRules rules)
{
    v.judges = 3;
    v.modality = QStringLiteral("Kata 3 Jueces 16");
    v.rules = std::move(rules);
    v.resultado = kata::threeJudgesFirstEight();
    v.resultadoHidden = true; // it scores five judges: never reachable on a three-judge event
    v.saveAfterReread = true; // "Update Chart" reads the stored scores before the first "Update Results"
    v.wizard = false;         // the sixteen-competitor window keeps its tab headers
    v.width = FormVariant{}.width;
    v.height = FormVariant{}.height;
    v.drawForm = QStringLiteral("UpdateKataEventDrawC16J3");
    v.texts.push_back({"Competidor 9", "Competidor9"}); // its groups read "Competidor2" to "Competidor16"
    const bool draw = v.charts.size() == threeJudgesSixteenCharts().size();
    v.charts = threeJudgesSixteenCharts();
    if (!draw)
        v.charts.pop_back(); // the elite form: no draw tab, no draw chart
    return v;
}

} // namespace

const FormVariant& threeJudgesSixteenVariant()
{
    static const FormVariant v = [] {
        FormVariant v = threeJudgesSixteenOf(sixteenVariant(), kata::threeJudgesSixteen());
        v.name = kThreeJudgesSixteenFormName;
        v.caption = QStringLiteral("KATAS 3 Judges Competition");
        v.keepsPosition = false;
        // The second "Winners" and "Draw" open the reports that do their job; "Display SemiFinals" is hidden.
        v.hidden = {"?BUTTON3:4"};
        v.reports = {
            {"?BUTTON4", "ReportKata3Jueces3", "Print 8", 'b'}, // without a tip
            {"?BUTTON11:6", "ReportKata3Jueces4ForFinalist16", "Quarter Finals"},
            {"?BUTTON11", "ReportKata3Jueces16", "Print 16"},
            {"?BUTTON11:2", "ReportKata3JuecesWin1", "Winners"},
            {"?BUTTON11:3", "ReportKata3JuecesDraw", "Draw"},
            {"?BUTTON11:5", "ReportKata3JuecesWin1", "Winners", '6'},
            {"?BUTTON11:4", "ReportKata3JuecesDraw", "Draw", '7'},
        };
        v.divisionReport = "ReportByCompetitorsList3";
        return v;
    }();
    return v;
}

const FormVariant& threeJudgesEliteVariant()
{
    static const FormVariant v = [] {
        FormVariant v = threeJudgesSixteenOf(eliteVariant(), kata::threeJudgesElite());
        v.name = kThreeJudgesEliteFormName;
        v.caption = QStringLiteral("KATAS 3 Judges Competition Elite");
        v.wizard = true; // paged through "Windows Tab", as its five-judge twin
        v.footRow = true;
        v.width = 616;
        v.height = 445;
        v.modality = QStringLiteral("Kata 3 Jueces");
        v.reports = {
            {"?BUTTON4", "ReportKata3Jueces3", "Print 8", 'b'}, // without a tip
            {"?BUTTON11:2", "ReportKata3JuecesWin16Competitors", "Winners", 'b'},
            {"?BUTTON11", "ReportKata3Jueces16", "Print 16"},
            {"?BUTTON4:2", "ReportKata3JuecesWin", "Semi Finals", 'g', " Print results"},
            {"?BUTTON11:6", "ReportKata3Jueces4ForFinalist16J3", "Quarter Finals"},
            {"?BUTTON11:3", "ReportKata3JuecesDraw", "Draw"},
        };
        return v;
    }();
    return v;
}

} // namespace qv::arenadesk::kata16
