// BrowseKataEventJ3 and BrowseKataEventJ7, the lists from which the eight-competitor kata events of three and of
// seven judges are opened in their forms, and their team twins BrowseKataEventJ31 and BrowseKataEventJ71, which open
// the team kata bouts of three and of seven judges. One description with a row for each: each list shows the events
// of its form's family and those no form has marked yet (the third tab only the active tournament's); each colours
// the event columns by the kind its form stored.
#include "arenadesk/kata_event_lists/event_lists.h"

#include "database/fields/Categoria.h"
#include "database/fields/Colores.h"
#include "database/fields/Competidor.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Dojo.h"
#include "database/fields/Globals.h"
#include "database/fields/KataEvent.h"
#include "database/fields/Katas.h"
#include "database/fields/Modalidades.h"
#include "database/fields/ResultadosKataJueces5.h"
#include "database/fields/TournamentInfo.h"
#include "database/kata_slots.h"
#include "framework/frames.h"
#include "framework/list.h"

namespace qv::arenadesk::kata_lists {

using namespace qv::db;
using namespace qv::fw;

namespace {

constexpr int kSlots = 8;

Field slotField(const std::string& base, int n)
{
    const TableDef& ke = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
    const KataSlotSuffix s = kataSlotSuffix(0, n);
    return {t::KataEvent.index, ke.fieldIndex(base + (base == "NOMBRECOMPETIDOR" ? s.bare : s.c))};
}

ListDecl judgesList(const JudgesList& l)
{
    ListFrame frame(l.name, l.caption, l.width, l.height);
    frame.listTip = QStringLiteral("Browsing the KataEvent file");
    frame.select = false;
    frame.search = true;
    frame.searchVariable = QStringLiteral("FuzzyQuery9");
    frame.tabControls = true; // the first tab's competition number
    frame.savePosition = !l.bout;
    // the team bout lists: the first-page and last-page buttons right of the search group; they and the seven-judge
    // event list show their rows and the search in Arial
    if (l.bout) {
        frame.pages = PageButtons::FirstLast;
        frame.pagesAt = PagesAt::BySearch;
    }
    if (l.closeBelow)
        frame.bottomPane = 16; // the row "&Close" stands on
    const bool arial = l.bout || l.name == QStringLiteral("BrowseKataEventJ7");
    if (arial)
        frame.listFont = frame.searchFont = arialFont(0);

    ListDecl d;
    d.name = l.name;
    d.table = t::KataEvent;
    d.opens = {t::Categoria,     t::Colores, t::Competidor,  t::Divisiones,
               t::Dojo,          t::Katas,   t::Modalidades, t::ResultadosKataJueces5,
               t::TournamentInfo};
    d.form = l.form;
    const QString number = QStringLiteral("?KE:NUMERODECOMPETICION");
    const SortOrder event(QStringLiteral("&4) Event"), k::KE::KEYCATEGORIAMODALIDADDIVICIONES,
                          stepLocator(f::KE::MODALIDAD));
    const SortOrder division(QStringLiteral("&4) Division"), k::KE::KEYDIVICIONCODE, stepLocator(f::KE::CATEGORIACODE));
    SortOrder fourth = l.eventFourth ? event : division, sixth = l.eventFourth ? division : event;
    sixth.caption.replace(1, 1, QLatin1Char('6'));
    d.orders = {
        {l.firstTab, k::KE::KEYNUMERODECOMPETENCIA, entryLocator(number, f::KE::NUMERODECOMPETICION)},
        {QStringLiteral("&2) Event Date"), k::KE::KEYFECHADEEVENTO, stepLocator(f::KE::FECHADEEVENTO)},
        {QStringLiteral("&3) Event Code"),
         k::KE::KEYCODIGODEEVENTO,
         stepLocator(f::KE::CODIGOEVENTO),
         {whereEq(f::KE::CODIGOEVENTO, global(g::ActiveTournamentCode))}},
        fourth,
        {QStringLiteral("&5) Category"), k::KE::KEYCATEGORIACODE, stepLocator(f::KE::CATEGORIACODE)},
        sixth,
        {QStringLiteral("&7) Modality"), k::KE::KEYMODALIDAD, stepLocator(f::KE::MODALIDAD)},
    };
    d.columns = {
        column(f::KE::NUMERODECOMPETICION, QStringLiteral("TID"), QStringLiteral("@n6"), 25, Align::Right),
        column(f::KE::FECHADEEVENTO, QStringLiteral("Date"), QStringLiteral("@d17"), 45),
        column(f::KE::CODIGOEVENTO, QStringLiteral("Event Code"), QStringLiteral("@s20"), 55),
        column(f::KE::CATEGORIACODE, QStringLiteral("Category"), QStringLiteral("@s20"), l.wideColumns),
        column(f::KE::DIVICION, QStringLiteral("Division"), QStringLiteral("@s20"), l.wideColumns),
        column(f::KE::MODALIDAD, QStringLiteral("Modality"), QStringLiteral("@s20"), 45),
    };
    for (int n = 1; n <= kSlots; ++n) {
        d.columns.push_back(
            column(slotField("NOMBRECOMPETIDOR", n), QStringLiteral("Name%1").arg(n), QStringLiteral("@s20"), 45));
        d.columns.push_back(column(slotField("RESULTADO", n), QStringLiteral("RC%1").arg(n), QStringLiteral("@n-6.2"),
                                   25, Align::Right));
        d.columns.back().group = (d.columns.end() - 2)->group = l.resultsHeader;
    }
    // the score that orders the rows after a search stands in front, where it is seen
    d.columns.insert(d.columns.begin(), matchColumn());
    for (qsizetype i = 0; i < l.tabTips.size(); ++i)
        d.orders[static_cast<size_t>(i)].tip = l.tabTips[i];
    colourEventColumns(d, l.colours);
    limitToKinds(d, l.kinds);
    listFrame(d, frame);
    if (l.closeBelow)
        for (ControlDecl& c : d.window.controls)
            if (c.name == d.controls.close)
                c.at.y += c.at.h + 2;
    addCompetitionNumberTab(d, frame, l.numberPrompt, l.numberTip, l.numberPicture);
    if (arial)
        fontOnEntries(d, arialFont(0));
    return d;
}

} // namespace

const std::vector<JudgesList>& judgesLists()
{
    static const std::vector<KindColour> three = {{3, rgb(255, 128, 255)},
                                                  {5, rgb(192, 192, 255)},
                                                  {7, rgb(128, 255, 255)},
                                                  {316, rgb(128, 255, 128)},
                                                  {516, rgb(255, 255, 128)}};
    // the bout lists: light orange, green and red for three, five and seven judges
    static const std::vector<KindColour> bouts = {
        {3, rgb(255, 224, 192)}, {5, rgb(192, 255, 192)}, {7, rgb(255, 192, 192)}};
    // the seven-judge event list's own window: its size, tab tips and locator texts
    auto sevenJudges = [](JudgesList l) {
        l.width = 537;
        l.height = 278;
        l.tabTips = {QStringLiteral("Numero De Competencia"),
                     QStringLiteral("Fecha de Evento"),
                     QStringLiteral("Codigo de Evento"),
                     QStringLiteral("Division"),
                     QStringLiteral("Categoría"),
                     QStringLiteral("Eventos"),
                     QStringLiteral("Modalidad")};
        l.numberPrompt = QStringLiteral("&Competition number:");
        l.numberTip = QStringLiteral("Numero De Competicion");
        l.numberPicture = QStringLiteral("@n6b");
        return l;
    };
    // the seven-judge bout list's window: its size and locator prompt
    auto sevenJudgesBout = [](JudgesList l) {
        l.width = 537;
        l.height = 278;
        l.numberPrompt = QStringLiteral("&Competition number:");
        l.closeBelow = true;
        return l;
    };
    static const std::vector<JudgesList> lists = {
        {QStringLiteral("BrowseKataEventJ3"), QStringLiteral("Kata Event 3 Judges"),
         QStringLiteral("UpdateKataEventJ3"), QStringLiteral("&1) Competition Number"), true,
         QStringLiteral("3 Judges Results"), 45, three, familyKinds(kata::FormFamily::ThreeJudgesEight)},
        sevenJudges({QStringLiteral("BrowseKataEventJ7"), QStringLiteral("Kata Event 7 Judges"),
                     QStringLiteral("UpdateKataEvent7"), QStringLiteral("&1) Competition number"), false,
                     QStringLiteral("Competitors Results"), 80,
                     std::vector<KindColour>(three.begin(), three.begin() + 3),
                     familyKinds(kata::FormFamily::SevenJudgesEight)}),
        {QStringLiteral("BrowseKataEventJ31"), QStringLiteral("Kata Event 3 Judges"),
         QStringLiteral("UpdateKataEventJ31"), QStringLiteral("&1) Competition Number"), true,
         QStringLiteral("3 Judges Results"), 45, bouts, familyKinds(kata::FormFamily::ThreeJudgesBout), true},
        sevenJudgesBout({QStringLiteral("BrowseKataEventJ71"), QStringLiteral("Kata Event 7 Judges"),
                         QStringLiteral("UpdateKataEvent71"), QStringLiteral("&1) Competition number"), false,
                         QStringLiteral("Competitors Results"), 80, bouts,
                         familyKinds(kata::FormFamily::SevenJudgesBout), true}),
    };
    return lists;
}

void registerJudgesLists(Runtime& rt)
{
    for (const JudgesList& l : judgesLists())
        registerList<KataEventList>(rt, l.name, [l] { return judgesList(l); });
}

} // namespace qv::arenadesk::kata_lists
