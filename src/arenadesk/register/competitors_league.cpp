// The league and federation affiliates: BrowseAfiliadoLiga and BrowseFederacion, lists with five sort tabs and a
// "Search All", and their forms UpdateAfiliadosLiga "League Affiliate" and UpdateFederacion "Form Federation members".
// Both registers are one layout; a row of the tables below tells them apart.
#include "arenadesk/register/competitors_common.h"
#include "database/fields/AfiliadosFederacion.h"
#include "database/fields/AfiliadosLiga.h"
#include "framework/list.h"

namespace qv::arenadesk::competitors {

using namespace qv::fw;

namespace {

// One register of affiliates: its table, fields in layout order (ID first), keys and texts.
struct Affiliates {
    // Both names serve twice, as the window's name in its frame and as the name it is registered
    // under; `form` also tells the list which form to call.
    const char* list;
    const char* form;
    db::TableId table;
    // The tables below are filled by position, so their entries must follow this sequence exactly.
    // Two swapped fields have the same type and would compile without a word. `number` is the one
    // the list shows; `member` appears only in the form and the search.
    db::Field id, number, member, dojo, address, city, country, phone, email, web, facebook, instructor, representative,
        senpai, coach, assistant;
    // In the order of the tabs: affiliatesList pairs these five with `tabs` by position.
    db::Key byId, byMember, byDojo, byCountry, byInstructor;
    const char* listCaption;
    int listHeight;
    const char* listTip;
    const char* tabs[5];
    const char* idColumn;
    int idWidth;
    const char* numberColumn;
    const char* formCaption;
    const char* idPrompt;
    // Only the width and height are read; x and y stay 0.
    At formSize;
    bool onePage; // every entry on the first page (the second stays empty)
    const char* instructorPrompt;
};

namespace f = db::f;
namespace k = db::k;

// The two-page register: its form is 300 by 212, so the last five entries stay on their own page.
const Affiliates kLeague = {
    "BrowseAfiliadoLiga",
    "UpdateAfiliadosLiga",
    db::t::AfiliadosLiga,
    f::AL::IDLIGA,
    f::AL::NUMEROAFILIADO,
    f::AL::NUMERODEAFILIADO,
    f::AL::NOMBREDEDOJO,
    f::AL::DIRECION,
    f::AL::CIUDAD,
    f::AL::PAIS,
    f::AL::TELEFONO,
    f::AL::EMAIL,
    f::AL::PAGINAWEB,
    f::AL::FACEBOOK,
    f::AL::INSTRUCTOR,
    f::AL::REPRESENTANTE,
    f::AL::SENPAI,
    f::AL::ENTRENADOR,
    f::AL::ASISTENTEENTRENADOR,
    k::AL::KEYIDLIGA,
    k::AL::KEYNUMERODEAFILIAOD,
    k::AL::KEYDOJONOMBRE,
    k::AL::KEYAFILIADOPAIS,
    k::AL::KEYNOMBREDEINSTRUCTOR,
    "League Affiliated",
    219,
    "Browsing the AfiliadosLiga file",
    {"&1) ID League", "&2) Affiliate number", "&3) Dojo Name", "&4) Country", "&5) Instructor name"},
    "ID League",
    32,
    "Affiliate number",
    "League Affiliate",
    "&ID League:",
    {0, 0, 300, 212},
    false,
    "&Instructors:"};

// The one-page register: all sixteen entries share the first page, which is why its form is
// larger, 391 by 273.
const Affiliates kFederation = {
    "BrowseFederacion",
    "UpdateFederacion",
    db::t::AfiliadosFederacion,
    f::AF::IDFEDERACION,
    f::AF::NUMEROAFILIADO,
    f::AF::NUMERODEAFILIADO,
    f::AF::NOMBREDEDOJO,
    f::AF::DIRECION,
    f::AF::CIUDAD,
    f::AF::PAIS,
    f::AF::TELEFONO,
    f::AF::EMAIL,
    f::AF::PAGINAWEB,
    f::AF::FACEBOOK,
    f::AF::INSTRUCTOR,
    f::AF::REPRESENTANTE,
    f::AF::SENPAI,
    f::AF::ENTRENADOR,
    f::AF::ASISTENTEENTRENADOR,
    k::AF::KEYIDFEDERACION,
    k::AF::KEYNUMERODEAFILIAOD,
    k::AF::KEYDOJONOMBRE,
    k::AF::KEYAFILIADOPAIS,
    k::AF::KEYNOMBREDEINSTRUCTOR,
    "Federacion affiliated",
    198,
    "Browsing the AfiliadosFederacion file",
    {"&1)ID Federacion", "&2) Affiliated Number", "&3) Dojo Name", "&4) Country", "&5) Instructor name"},
    "ID Federacion:",
    60,
    "Affiliated number",
    "Form Federation members",
    "&ID Federacion:",
    {0, 0, 391, 273},
    true,
    "&Instructor:"};

// Pointers to objects that last as long as the program, which the lambdas in registerLeagueWindows
// rely on.
const Affiliates* const kAffiliates[] = {&kLeague, &kFederation};

ListDecl affiliatesList(const Affiliates& a)
{
    ListFrame frame(QString::fromLatin1(a.list), QString::fromLatin1(a.listCaption), 358, a.listHeight);
    frame.listTip = QString::fromLatin1(a.listTip);
    // The tabs have to be complete before listFrame reads the frame, and the orders below take
    // their captions from them again.
    for (const char* t : a.tabs)
        frame.tabs << QString::fromLatin1(t);
    frame.search = true;
    frame.searchVariable = QStringLiteral("FuzzyQuery9");
    frame.savePosition = false;

    ListDecl d = listFrame(frame);
    d.table = a.table;
    const db::Key keys[5] = {a.byId, a.byMember, a.byDojo, a.byCountry, a.byInstructor};
    // Tab and key meet by index: i = 3 joins "&4) Country" with `byCountry`. A sixth order would
    // need a larger array in both places and a new bound here.
    for (int i = 0; i < 5; ++i)
        d.orders.push_back({frame.tabs[i], keys[i], stepLocator(), {}, {}});
    // The ID stands apart because it is a number with its own width and alignment; the text
    // columns that follow share one picture and one width.
    d.columns = {column(a.id, QString::fromLatin1(a.idColumn), QStringLiteral("@n6"), a.idWidth, Align::Right)};
    // Needed for a single difference, the capital letter in the dojo column's title.
    const bool federation = a.table == db::t::AfiliadosFederacion;
    const std::pair<db::Field, const char*> shown[] = {
        {a.number, a.numberColumn}, {a.dojo, federation ? "Dojo name" : "Dojo Name"},
        {a.address, "Address"},     {a.city, "City"},
        {a.country, "Country"},     {a.phone, "Telephone"},
        {a.email, "Email"}};
    for (const auto& [field, title] : shown)
        d.columns.push_back(column(field, QString::fromLatin1(title), QStringLiteral("@s20"), 80));
    // Wider than the columns: the member number and the instructor are searched too, so a row can
    // match through a text the list does not show.
    d.search.fields = {a.id, a.number, a.dojo, a.address, a.city, a.country, a.phone, a.email, a.member, a.instructor};
    d.form = QString::fromLatin1(a.form);
    return d;
}

// Starts from the two-page layout for both registers and folds it into one page where the register
// asks for that. The ID is the only entry flagged read-only and skipped.
FormDecl affiliatesForm(const Affiliates& a)
{
    FormFrame frame(QString::fromLatin1(a.form), QString::fromLatin1(a.formCaption), a.formSize.w, a.formSize.h);
    frame.pages = {{"&1) General",
                    {{a.id, a.idPrompt, "@n6", ReadOnly | Skip},
                     {a.number, "&Affiliated number:", "@s20"},
                     {a.member, "Member number:", "@s20"},
                     {a.dojo, "&Dojo Name:", "@s20"},
                     {a.address, "&Address:", "@s20"},
                     {a.city, "&City:", "@s20"},
                     {a.country, "&Country:", "@s20"},
                     {a.phone, "&Telephone:", "@s20"},
                     {a.email, "&Email:", "@s20"},
                     {a.web, "&Website:", "@s20"},
                     {a.facebook, "&Facebook:", "@s20"}}},
                   {"&2) General (cont.)",
                    {{a.instructor, a.instructorPrompt, "@s20"},
                     {a.representative, "&Representative:", "@s20"},
                     {a.senpai, "&Senpai:", "@s20"},
                     {a.coach, "&Coach:", "@s20"},
                     {a.assistant, "&Assistant coach:", "@s20"}}}};
    // Has to happen before formFrame is given the rows. The eleven and the five rows become
    // sixteen on the first page.
    if (a.onePage) {
        std::vector<FieldRow>& first = frame.pages[0].rows;
        std::vector<FieldRow>& second = frame.pages[1].rows;
        first.insert(first.end(), second.begin(), second.end());
        // Without this the five moved entries would stand on both pages.
        second.clear();
        // every entry takes 45 characters, of which the record keeps its own 20
        for (FieldRow& r : first)
            if (r.field != a.id)
                r.picture = "@s45";
    }
    FormDecl d = formFrame(a.table, frame);
    if (a.onePage) {
        d.window.savePosition = false;
        d.captionIsAction = false; // "Form Federation members  (New)"; the status bar tells the action
        // Placed from the right edge so that it follows the form's width: at 391 it starts at 295
        // and ends at 375, 16 units short of the edge. It is added after formFrame because the
        // page must exist first.
        ControlDecl logo = control(ControlKind::Image, {}, {}, {a.formSize.w - 96, 24, 80, 40});
        logo.icon = QStringLiteral("qvn.png");
        formPage(d, 0).children.push_back(logo);
    }
    return d;
}

} // namespace

void registerLeagueWindows(Runtime& rt)
{
    // Each lambda copies the pointer, not the loop variable's reference, so the builders stay
    // valid after the loop has ended.
    for (const Affiliates* a : kAffiliates) {
        registerList(rt, QString::fromLatin1(a->list), [a] { return affiliatesList(*a); });
        registerForm(rt, QString::fromLatin1(a->form), [a] { return affiliatesForm(*a); });
    }
}

} // namespace qv::arenadesk::competitors
