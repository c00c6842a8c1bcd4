// The manual results of the three kinds of event: UpdateResultadosManualesKata / …Individual / …Equipos (the forms),
// BrowseResultadosManualesKata / …Individual / …Equipos (the lists) and PantallaResultadosManualKata / …Individual /
// …Equipo (the forms' internal displays). One table of kinds gives what differs.
#include "arenadesk/results/manual_results.h"

#include <QApplication>

#include "arenadesk/window_head.h"
#include "database/fields/Categoria.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Globals.h"
#include "database/fields/KataEvent.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/Modalidades.h"
#include "database/fields/ResultadosManual.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentInfo.h"
#include "database/fields/TournamentList.h"
#include "displays/manual_screens.h"
#include "framework/display.h"
#include "framework/form.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "framework/outside_program.h"
#include "framework/runtime.h"

namespace qv::arenadesk::results {

using namespace qv::db;
using namespace qv::fw;

namespace {

using displays::kManualPlaces;
using Place = displays::ManualPlace;

// What one kind of manual result differs in.
struct Kind {
    // No two entries of kKinds share a value here: kindOf finds the entry by it, and the form
    // compares it with the kind of the opened record.
    ManualKind kind;
    const char* form;
    const char* formTitle;
    const char* display;
    const char* displayTitle;
    const char* list;
    const char* listTitle;
    // A non-zero number in this field is what marks a record as being of this kind, see
    // manualKindOf. The form's entry, its lookup, the list's search and the entry under the list
    // are built from it as well.
    Field event;            // the record's event number of this kind
    const char* eventLabel; // its prompt on the form
    const char* picker;     // the event picker
    // This table, eventKey and eventId belong together: lookupsOf makes the event number's lookup
    // of them, which sets eventId in the table's record, fetches by eventKey and copies eventId
    // back. Changing one without the others breaks the lookup.
    TableId eventTable;
    Key eventKey;
    Field eventId; // the event table's ID
    const char* idLabel;
    const char* codeLabel;
    const char* dateLabel;
    const char* placeTabs[4];
    const char* placeNames[4]; // the form's name prompts
    const char* dojoLabel;     // "" = the kata form's own ("Dojo name:" / "Dojo Name:")
    // Counted from the total on: the form takes the first so many of total, second and third, so 1
    // gives the total alone. Labels past this count in pointLabels are not read.
    int points;                // points fields per place on the form: 3 or 1
    const char* pointLabels[4][3];
    const char* displayPlaces[4];
    // Independent of points above: the display shows a points row where its text here is not
    // empty, whatever the form offers. An empty text drops the value along with it.
    const char* displayPoints[3]; // "" = not shown
    const char* listTabs[7];
    // Sorts the second tab of the list. The other six tabs have the same keys in all three kinds.
    Key tab2Key;
    const char* searchVariable;
    const char* underNames[4]; // the highlighted row's place names under the list
    const char* underCode;     // its event code
    const char* underEvent;    // its event number
    // Kept last and with a default, so that an entry may leave it out; the individual kind is the
    // one that sets it.
    bool placeLogos = false;   // the form shows the logo on each place tab too
};

// The entries are filled by position, so a field added in the middle of Kind must be added at the
// same place in all three. Forms, displays and the registration keep pointers or references into
// this table, so it has to live as long as the program. The first entry is also the fallback of
// kindOf and of the form.
const Kind kKinds[] = {
    {ManualKind::Kata,
     "UpdateResultadosManualesKata",
     "Kata Manual results",
     "PantallaResultadosManualKata",
     "Resultados Manual Kata",
     "BrowseResultadosManualesKata",
     "Resultados Manual Kata",
     f::RM::NUMERODECOMPETICION,
     "&ID Evento De Kata TID:",
     "SelectKataEvent",
     t::KataEvent,
     k::KE::KEYNUMERODECOMPETENCIA,
     f::KE::NUMERODECOMPETICION,
     "Manual ID results:",
     "Event Code:",
     "Event Date:",
     {"First place Results", "Second-place results", "Third-place results", "Third-place results"},
     {"&First place:", "Second place:", "Third place:", "Third place:"},
     "",
     3,
     {{"First place total points:", "First place technical points:", "First place athletic points:"},
      {"Can spot total points:", "Second spot technical points:", "Second spot athletic points:"},
      {"Third place total points:", "Third place technical points:", "Replace Atlantic points:"},
      {"Third place total points:", "Third-place technical points:", "Third place athletic points:"}},
     {"&First place:", "Second place:", "&Third place:", "&Third place:"},
     {"Total:", "Tecnico:", "Atletico:"},
     {"&1) Manuel result ID", "&2)  Kata Competition number", "&3) Event code", "&4) Category", "&5) Division",
      "&6) Modality", "&7) Tatami Mats No"},
     k::RM::KEYNUMERODECOMPETICIONKATA,
     "FuzzyQuery9",
     {"&First place:", "Second place:", "&Super third Place:", "&Third place:"},
     "Event Code:",
     "&TID Kata:"},
    {ManualKind::Individual,
     "UpdateResultadosManualesIndividual",
     "individual competition Display",
     "PantallaResultadosManualIndividual",
     "Resultados Manual Competicion Individual",
     "BrowseResultadosManualesIndividual",
     "Manual individual competition result",
     f::RM::IDNUMERODEEVENTOKINDIVIDUAL,
     "Individual ID event:",
     "SelectKumiteIndividual",
     t::KumiteIndividual,
     k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL,
     f::KE24::IDNUMERODEEVENTOKINDIVIDUAL,
     "ID Manual results:",
     "Event code:",
     "Event date:",
     {"First place results", "Second-place results", "Third-place results", "Third-place results"},
     {"First place name:", "Second place name:", "Third-place name:", "Third-place name:"},
     "Dojo:",
     1,
     {{"First please total points:", "", ""},
      {"Second place total points:", "", ""},
      {"Third place total points:", "", ""},
      {"Third place total points:", "", ""}},
     {"&First place:", "Second place", "&Third-place", "&Third-place"},
     {"Total:", "", ""},
     {"&1) Manual ID results", "&2) Individual competition number", "&3) Event code", "&4) Category", "&5) Division",
      "&6) Modality", "&7) Tatami Mats No"},
     k::RM::KEYIDNUMERODEEVENTOKINDIVIDUAL,
     "FuzzyQuery2",
     {"&First place", "Second place", "&Super third", "&Third place"},
     "Event Code:",
     "Individual competition event ID number:",
     true},
    {ManualKind::Team,
     "UpdateResultadosManualesEquipos",
     "Manual team results",
     "PantallaResultadosManualEquipo",
     "Manuel results and team Kumite events",
     "BrowseResultadosManualesEquipos",
     "Team competition Manuel results",
     f::RM::IDNUMERODEEVENTOEQUIPO,
     "Team competition ID:",
     "SelectKumiteEquipo5",
     t::KumiteEquipo5,
     k::KE212::KEYIDNUMERODEEVENTOEQUIPO,
     f::KE212::IDNUMERODEEVENTOEQUIPO,
     "ID Manual results:",
     "Event code:",
     "Event date:",
     {"First place results", "Second-place results", "Third-place results", "Third-place results"},
     {"First place name:", "Second place name:", "Third-place name:", "Third-place name:"},
     "Dojo:",
     3,
     {{"Points:", "Total of winning rounds:", "Wins:"},
      {"Points:", "Total of winning rounds:", "Wins:"},
      {"Points:", "Total of winning rounds:", "Wins:"},
      {"Points:", "Total of winning rounds:", "Wins:"}},
     {"&First Place Name", "Second Place Name", "&Third Place Name", "&Third Place Name"},
     {"Points:", "Round Win:", "Win:"},
     {"&1) Manual result ID", "&2) Team competition ID number", "&3) Event code", "&4) Category", "&5) Division",
      "&6) Modality", "&7) Tatami Mats No"},
     k::RM::KEYIDNUMERODEEVENTOEQUIPO,
     "FuzzyQuery9",
     {"&First place:", "Second place:", "&Super third:", "&Third place:"},
     "Event code:",
     "Team event ID number:"},
};

const Kind& kindOf(ManualKind k)
{
    for (const Kind& kind : kKinds)
        if (kind.kind == k)
            return kind;
    // A kind without an entry, ManualKind::None among them, ends here as kata. A caller that must
    // tell None apart has to test for it first, as manualForm does.
    return kKinds[0];
}

// These names tie the declared buttons to the branches of acceptControl; both sides use the
// constants, so that a renamed button still finds its action.
const QString kApply = QStringLiteral("?APPLYRESULTS");
const QString kInternal = QStringLiteral("?INTERNALDISPLAY");
const QString kExternal = QStringLiteral("?EXTERNALDISPLAY");
// The check box of the close flag gets this name explicitly, because the view settings and
// closeFlag address it by the same text.
const QString kClose = QStringLiteral("?RM:CERRAR");

// A field kept in step with a lookup table: the value must be found by the table's key, or picked.
struct Lookup {
    // On a successful lookup or pick this field is overwritten with the source field of the
    // table's record. That same source field is filled before the fetch, so it has to be a
    // component of the key.
    Field field;    // of the manual result
    TableId table;  // looked up in
    Key key;        //
    Field source;   // the looked-up table's field the value comes from
    QString picker; //
    QString button; // the "..." button beside the entry
};

// Used twice for a kind: formDecl places and disables the buttons from it, and the form's
// constructor keeps a copy to answer them. A lookup added here therefore gets its button and its
// behaviour together, provided its field has an entry on one of the form's pages.
std::vector<Lookup> lookupsOf(const Kind& kd)
{
    return {{f::RM::CODIGODEEVENTO, t::TournamentList, k::TOL::KEYCODIGODEEVENTO, f::TOL::CODIGODEEVENTO,
             QStringLiteral("SelectTournamentList"), QStringLiteral("?LOOKUPCODE")},
            {kd.event, kd.eventTable, kd.eventKey, kd.eventId, QString::fromLatin1(kd.picker),
             QStringLiteral("?LOOKUPEVENT")},
            {f::RM::CATEGORIAS, t::Categoria, k::KAT::CATEGORIASKEY, f::KAT::CATEGORIAS,
             QStringLiteral("SelectCategoria"), QStringLiteral("?LOOKUPCATEGORY")},
            {f::RM::MODALIDAD, t::Modalidades, k::MOD::KEYMOBALIDADES, f::MOD::MODALIDAD,
             QStringLiteral("SelectModalidad"), QStringLiteral("?LOOKUPMODALITY")},
            {f::RM::DIVISIONES, t::Divisiones, k::DIV::DIVICIONESKEY, f::DIV::DIVISIONES,
             QStringLiteral("SelectDivisiones"), QStringLiteral("?LOOKUPDIVISION")},
            {f::RM::TATAMIMATSNO, t::TatamiMats, k::TAT::KEYTATAMIMATSNO, f::TAT::TATAMIMATSNO,
             QStringLiteral("SelectTatamiMats"), QStringLiteral("?LOOKUPTATAMI")}};
}

// The name of a field's entry on the form: a question mark before the field's name, as in
// ?RM:CERRAR. The events that reach acceptControl and takeSelected are matched against it.
QString controlOf(Field f)
{
    return QLatin1Char('?') + fieldName(f);
}

// Control and procedure names are compared without regard to case throughout, so a name may arrive
// in another case than it was declared in.
bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// ------------------------------------------------------------------------------------------------------ form

// The frame's one sheet made two: the event's two tabs stay on top, the four places' tabs go on a sheet of their own
// under it, and every other control moves down by what the sheets grew. Returns that growth.
int splitOffThePlaces(FormDecl& d)
{
    // Needs the sheet as the first control, with the event's two pages as its first two children
    // and the places' pages after them; formDecl builds its frame in that order.
    std::vector<ControlDecl>& controls = d.window.controls;
    // A reference into the vector that grows at the end of this function, so it must not be used
    // after the insert there. The old bottom edge is read before the height changes, as the growth
    // is measured from it.
    ControlDecl& event = controls.front();
    const int bottom = event.at.y + event.at.h;
    ControlDecl places = event;
    // The copy would otherwise carry the first sheet's name, and two controls would answer to one
    // name.
    places.name = QStringLiteral("?PlacesTab");
    places.children.erase(places.children.begin(), places.children.begin() + 2);
    event.children.resize(2);
    // Gives 80, so the second sheet starts 82 below the first, leaving a gap of 2. With its own
    // height of 94 the two take 176 together: a sheet that was 120 high makes the window grow by
    // 56.
    event.at.h = 18 + 4 * 14 + 6; // four rows
    const int shift = event.at.h + 2;
    places.at.y += shift;
    // Five rows are the name, the dojo and up to three points fields. The individual kind fills
    // three of them and keeps the same height.
    places.at.h = 18 + 5 * 14 + 6; // five rows
    // The entries carry positions of their own and do not follow their sheet, so they are moved by
    // the same amount as it.
    for (ControlDecl& page : places.children)
        for (ControlDecl& c : page.children)
            c.at.y += shift;
    const int grow = places.at.y + places.at.h - bottom;
    // Done before the new sheet goes in, since that one already stands where it belongs and would
    // be moved a second time.
    for (size_t i = 1; i < controls.size(); ++i)
        controls[i].at.y += grow;
    // Index 1 puts it right behind the event's sheet. formDecl reaches it by that index when it
    // adds the logos to the place tabs.
    controls.insert(controls.begin() + 1, std::move(places));
    d.window.at.h += grow;
    return grow;
}

FormDecl formDecl(const Kind& kd)
{
    // Sizes before the sheets are split and the logo column is added; the final window is higher
    // and wider. The height is used again further down to place the row of buttons.
    FormFrame frame(QString::fromLatin1(kd.form), QString::fromLatin1(kd.formTitle), 380, 190);
    frame.promptWidth = 110;
    // The two pages of the event have to come first and be exactly two: splitOffThePlaces cuts the
    // sheet after the second one.
    frame.pages = {{"&1) General",
                    {{f::RM::IDRESULTADOSM, kd.idLabel, "@n-10", ReadOnly | Skip},
                     {f::RM::CODIGODEEVENTO, kd.codeLabel, "@s20"},
                     {f::RM::FECHAEVENTO, kd.dateLabel, "@d17"},
                     {kd.event, kd.eventLabel, "@n-14"}}},
                   {"&2) General (cont.)",
                    {{f::RM::CATEGORIAS, "Category:", "@s45"},
                     {f::RM::DIVISIONES, "Division:", "@s45"},
                     {f::RM::MODALIDAD, "Modality:", "@s45"},
                     {f::RM::TATAMIMATSNO, "Tatami Mats No:", "@s45"}}}};
    // Used where the kind's dojoLabel is the empty text, which is tested by its first character.
    const char* const kataDojo[] = {"Dojo name:", "Dojo Name:", "Dojo name:", "Dojo name:"};
    for (int i = 0; i < 4; ++i) {
        // The place's fields and the kind's labels are paired by this index, so kManualPlaces and
        // the label arrays must keep the same order of places.
        const Place& p = kManualPlaces[i];
        FormPage page{
            kd.placeTabs[i],
            {{p.name, kd.placeNames[i], "@s40"}, {p.dojo, *kd.dojoLabel ? kd.dojoLabel : kataDojo[i], "@s45"}}};
        const Field points[] = {p.total, p.second, p.third};
        // The fields are taken in the order total, second, third. With points at 1 the page gets
        // the total and no more; with 3 it gets all of them.
        for (int j = 0; j < kd.points; ++j)
            page.rows.push_back({points[j], kd.pointLabels[i][j], "@n-10"});
        frame.pages.push_back(page);
    }
    FormDecl d = formFrame(t::ResultadosManual, frame);
    d.captionIsAction = false; // "Kata Manual results  (New)", "Kata Manual results  (7)"

    // the "..." buttons of the looked-up fields, beside their entries
    for (const Lookup& l : lookupsOf(kd))
        for (ControlDecl& page : d.window.controls.front().children)
            for (size_t i = 0; i < page.children.size(); ++i)
                if (same(page.children[i].use, fieldName(l.field))) {
                    // A copy, not a reference: the push_back that follows may move the page's
                    // controls in memory while the button's position is still worked out from the
                    // entry.
                    const At at = page.children[i].at;
                    page.children.push_back(
                        tipped(button(l.button, QStringLiteral("..."), {at.x + at.w + 2, at.y, 12, 12}),
                               QStringLiteral("Pick from the list")));
                    // The vector being walked has just grown, and the entry of this lookup has
                    // been found on the page, so the search of the page ends.
                    break;
                }

    // Must run before the buttons below are added: it moves the controls that follow the sheet,
    // and these buttons already include the growth in their own position.
    const int grow = splitOffThePlaces(d);

    // "&Save" saves and closes; the other buttons and the close flag under the sheets
    for (ControlDecl& c : d.window.controls)
        if (same(c.name, QStringLiteral("?OK")))
            c.text = QStringLiteral("&Save");
    // The frame's height is still the one given at the top, so this is 170 plus the growth.
    // Buttons 14 high then end 6 above the bottom of a window of that height.
    const int y = frame.height + grow - 20;
    d.window.controls.push_back(button(kApply, QStringLiteral("Apply Results"), {4, y, 56, 14}));
    d.window.controls.push_back(button(kInternal, QStringLiteral("Internal display"), {62, y, 60, 14}));
    ControlDecl external = button(kExternal, QStringLiteral("External display"), {124, y, 60, 14});
    external.icon = QStringLiteral("installer.ico");
    d.window.controls.push_back(external);
    d.window.controls.push_back(
        checkBox(fieldName(f::RM::CERRAR), QStringLiteral("Close SB Windows:"), {188, y + 2, 80, 10}, kClose));

    // the program's logo beside the sheets, in a column of its own: the window grows by it and OK and Cancel keep to
    // its right edge
    const int logoColumn = 56;
    // Looks at the window's own buttons and not at those inside the sheets, so the "..." buttons
    // stay beside their entries.
    for (ControlDecl& c : d.window.controls)
        if (c.kind == ControlKind::Button && (c.anchor & MoveRight))
            c.at.x += logoColumn;
    // Taken by value, because the logo is appended to the same vector before the function ends.
    // The logo gets 48 of the 56 units of its column, 4 of the rest lying between it and the
    // sheet.
    const At sheet = d.window.controls.front().at;
    ControlDecl logo = control(ControlKind::Image, {}, {}, {sheet.x + sheet.w + 4, sheet.y + 16, logoColumn - 8, 40});
    logo.icon = QStringLiteral("qvn.png");
    d.window.controls.push_back(logo);
    d.window.at.w += logoColumn;
    if (kd.placeLogos) { // and at the bottom right of each place tab
        // Taken after the last control was appended to the window, so the reference stays good;
        // the loop adds to the pages and not to the window's controls.
        ControlDecl& places = d.window.controls[1];
        for (ControlDecl& page : places.children) {
            ControlDecl onTab = logo;
            // Measured from the right and bottom edges of the sheet: the picture ends 8 units
            // before the right edge and 6 above the bottom one.
            onTab.at = {places.at.x + places.at.w - logoColumn, places.at.y + places.at.h - 46, logoColumn - 8, 40};
            page.children.push_back(onTab);
        }
    }

    // A pick writes into the record, so the lookup buttons are off while the result is only
    // viewed.
    for (const Lookup& l : lookupsOf(kd))
        d.viewDisabled << l.button;
    d.viewDisabled << kInternal << kExternal;
    // The close flag stays usable under view, where closeFlag writes it without the rest of the
    // record. Without this entry a viewer could not close the displays.
    d.viewEditable << kClose;
    return d;
}

class ManualResultForm : public FormProcedure {
public:
    // One class serves the three forms. It learns its kind by comparing the procedure name in the
    // declaration with the form names of kKinds; with no match it stays on the first entry. The
    // declaration has been moved into the base by then, so the body reads it through the base's
    // formDecl() and not through the parameter.
    ManualResultForm(Runtime& rt, ThreadContext& ctx, FormDecl decl) : FormProcedure(rt, ctx, std::move(decl))
    {
        for (const Kind& kd : kKinds)
            if (same(QString::fromLatin1(kd.form), formDecl().window.procedure))
                kind_ = &kd;
        // Has to come after the loop, because the event number's lookup differs by kind.
        lookups_ = lookupsOf(*kind_);
    }

protected:
    void prepare() override
    {
        FormProcedure::prepare();
        // Lookups use the tables of this thread's context, and so do the pickers' results in
        // taken, so they are opened here before any entry can be accepted.
        for (const Lookup& l : lookups_)
            ctx().openWithRelations(l.table);
    }

    void init() override
    {
        // A record of another kind is opened (and written) only by its own kind's form.
        const ManualKind own = manualKindOf(table().rec());
        // A record with no event number at all counts as None and passes, which is what lets a new
        // result be entered on any of the three forms.
        if (own != ManualKind::None && own != kind_->kind) {
            // The window exists already at this point; it is kept off the screen so that the user
            // sees the message alone.
            window()->widget()->setAttribute(Qt::WA_DontShowOnScreen, true);
            runtime().show({QStringLiteral("Manual results"),
                            QStringLiteral("Manual result %1 belongs to another kind of event: open it from the "
                                           "\"%2\" list.")
                                .arg(table().rec().text(f::RM::IDRESULTADOSM.index).trimmed(),
                                     QString::fromLatin1(kindOf(own).listTitle)),
                            {},
                            true},
                           [this](int) {
                               // The answer comes later, through this callback, and the form may
                               // have ended in the meantime; it must not be finished twice.
                               if (!isFinished())
                                   finish(Response::Cancelled);
                           });
            // The base's init is left out on purpose of the check: the foreign record is not set
            // up for editing, and the form ends as cancelled when the message is closed.
            return;
        }
        FormProcedure::init();
    }

    Accept acceptControl(const QString& control) override
    {
        // The form's own buttons are tested first, then the lookups. The result tells the
        // framework how to go on: Done accepts the control, Refused stops there, and Pending holds
        // it until continueAccept is called.
        if (same(control, kApply))
            return applyResults();
        if (same(control, kClose))
            return closeFlag();
        if (same(control, kInternal))
            return internalDisplay();
        if (same(control, kExternal)) {
            runOutsideProgram(QStringLiteral("Formboard.exe "), [this](const QString& m) {
                runtime().show({QStringLiteral("External display"), m, {}, true});
            });
            refresh(true);
            return Accept::Done;
        }
        // Under view this branch is passed over, so OK matches no lookup either and is simply
        // accepted without a write.
        if (same(control, formDecl().okControl) && !isViewOnly())
            return writeOrSay() ? Accept::Done : Accept::Refused;
        for (const Lookup& l : lookups_) {
            // The button opens the picker straight away, even if the entry holds a valid value;
            // accepting the entry itself looks the value up first.
            if (same(control, l.button))
                return pickFor(l, false);
            if (same(control, controlOf(l.field)))
                return lookUp(l);
        }
        return Accept::Done;
    }

    // Entering a looked-up field: a value its table does not hold (an empty one included) opens the picker at once.
    void takeSelected(const QString& control) override
    {
        // Without this a cancelled picker would open again at once: the cursor returns to the
        // entry, the value is still not found, and the user could not get out.
        if (same(control, pickerEntry_))
            return; // back from its own picker
        // Another control was entered, so the marker has served its turn; coming back to the
        // earlier entry later looks its value up again.
        pickerEntry_.clear();
        // The cursor also moves during saving, closing and the pass that accepts the controls one
        // after another. A picker opened then would break into that work.
        if (isViewOnly() || isSuspended() || isFinished() || inAcceptPass() || isSaving())
            return;
        for (const Lookup& l : lookups_)
            if (same(control, controlOf(l.field))) {
                lookUpEntered(l);
                return;
            }
    }

    void takeEvent(const Event& e) override
    {
        // Opening the picker may itself take the focus from the entry, so a loss while pickerOpen_
        // is set leaves the marker alone. Any other loss means the user has left the field.
        if (e.kind == EventKind::FocusLost && !pickerOpen_ && same(e.control, pickerEntry_))
            pickerEntry_.clear();
        FormProcedure::takeEvent(e);
    }

private:
    void lookUpEntered(const Lookup& l)
    {
        Table& t = ctx().table(l.table);
        // The table's record is cleared first, so that nothing of an earlier lookup stays in it
        // beside the value being searched.
        t.rec().clear();
        bool found = false;
        try {
            // A value that the source field cannot take raises ValueError and is treated like one
            // that was not found: found stays false and the picker opens.
            t.rec().set(l.source, table().rec().value(l.field));
            found = t.tryFetch(l.key).ok();
        } catch (const db::ValueError&) {
        }
        if (found)
            return;
        // Both marks are set before the call, since the focus events that the picker causes are
        // judged by them.
        pickerEntry_ = controlOf(l.field);
        pickerOpen_ = true;
        // The lookup is captured by value: the callback runs after this method has returned. A
        // pick goes through taken; a cancel leaves the typed value, but for the event code the
        // date is set to 0, as it would belong to no known event.
        callPicker(l.picker, [this, l](Response r) {
            pickerOpen_ = false;
            if (r == Response::Completed)
                taken(l);
            else if (l.field == f::RM::CODIGODEEVENTO)
                table().rec().set(f::RM::FECHAEVENTO, std::int64_t{0});
            window()->display();
        });
    }

    // The form's own write of the record; a write that fails is told and stops what the button does next.
    bool writeOrSay()
    {
        // Brings what stands in the entries into the record before the write. Under view there is
        // nothing to write and the answer is true, so the caller goes on as after a successful
        // write.
        window()->updateQuietly();
        if (isViewOnly())
            return true;
        return writeRecord().ok(); // the error handler has told the user what went wrong
    }

    Accept applyResults()
    {
        // Has to come before the sum, which reads the points from the record and not from the
        // entries.
        window()->updateQuietly();
        if (kind_->kind == ManualKind::Kata && !isViewOnly())
            for (const Place& p : kManualPlaces) {
                Record& r = table().rec();
                // For kata the total is always worked out anew and replaces what was typed: 12 and
                // 9 give 21, whatever the total said. The other two kinds keep the total as
                // entered.
                r.set(p.total, r.lng(p.second) + r.lng(p.third));
            }
        // A failed write ends the action here, before the refresh, the beep and the framework's
        // save, so the beep is not heard for results that were not stored.
        if (!writeOrSay())
            return Accept::Refused;
        if (kind_->kind == ManualKind::Kata) {
            refresh(true);
            QApplication::beep();
        }
        if (!isViewOnly())
            save(true); // the framework's save; an insert goes on as a change of the saved record
        return Accept::Done;
    }

    // Under view too: the flag alone is written, so that the displays of the result close.
    Accept closeFlag()
    {
        // Updates the check box alone. Other unsaved entries are neither taken into the record nor
        // written by this.
        window()->update(kClose);
        return writeCloseFlag(f::RM::CERRAR).ok() ? Accept::Done : Accept::Refused;
    }

    Accept internalDisplay()
    {
        // The entries are taken into the record but not written, and the display reads the stored
        // record. Points typed since the last write therefore appear there after Apply Results.
        window()->updateQuietly();
        runtime().call(QString::fromLatin1(kind_->display), ctx(), Request::None, this,
                       [this](Response) { refresh(true); });
        return Accept::Done;
    }

    Accept lookUp(const Lookup& l)
    {
        // The value just typed has to reach the record first, as the lookup reads it from there.
        window()->update(controlOf(l.field));
        const Value v = table().rec().value(l.field);
        // An empty entry may be left as it is, while entering one opens the picker. So a user who
        // cancels that picker can still leave the field blank.
        if (isBlank(v))
            return Accept::Done;
        Table& t = ctx().table(l.table);
        t.rec().clear();
        t.rec().set(l.source, v);
        if (t.tryFetch(l.key).ok()) {
            taken(l);
            return Accept::Done;
        }
        // The accept is held as Pending until the user has picked or cancelled; pickFor then
        // continues or refuses it.
        return pickFor(l, true);
    }

    // An event number of 0 means that none is set, so the text "0" counts as blank as well as an
    // empty or all-space one.
    static bool isBlank(const Value& v)
    {
        const QString s = valueText(v).trimmed();
        return s.isEmpty() || s == QLatin1String("0");
    }

    // Opens the field's picker; a pick copies the value (the event code also its date).
    Accept pickFor(const Lookup& l, bool onAccept)
    {
        // Opened by the "..." button the marker is not set, so a later entering of the field looks
        // its value up in the usual way.
        if (onAccept) // a cancel sends the cursor back into the field, which is no new entering
            pickerEntry_ = controlOf(l.field);
        pickerOpen_ = true;
        // With onAccept the callback also settles the held accept: a pick lets it go on, a cancel
        // turns it down. The date of the event is cleared on a cancel in that case alone, because
        // the value typed was not found; a cancel after the button leaves the record as it was.
        callPicker(l.picker, [this, l, onAccept](Response r) {
            pickerOpen_ = false;
            if (r == Response::Completed)
                taken(l);
            else if (onAccept && l.field == f::RM::CODIGODEEVENTO)
                table().rec().set(f::RM::FECHAEVENTO, std::int64_t{0});
            window()->display();
            if (onAccept)
                continueAccept(r == Response::Completed);
        });
        return onAccept ? Accept::Pending : Accept::Done;
    }

    // Expects the lookup table's record to be the fetched or picked one, so nothing may clear or
    // move that table between the two. The value is copied from there and not kept as typed.
    void taken(const Lookup& l)
    {
        Table& t = ctx().table(l.table);
        table().rec().set(l.field, t.rec().value(l.source));
        if (l.field == f::RM::CODIGODEEVENTO)
            table().rec().set(f::RM::FECHAEVENTO, t.rec().value(f::TOL::FECHAEVENTO));
        window()->display();
    }

    // Points into kKinds and is never null, as init and the actions use it without a test.
    const Kind* kind_ = &kKinds[0];
    std::vector<Lookup> lookups_;
    // The entry whose picker opened on entering it: the cursor coming back into it looks nothing up again.
    QString pickerEntry_;
    // True from just before a picker is called until its callback starts; it is reset there first,
    // before the value is copied and the window shown again.
    bool pickerOpen_ = false;
};

// ------------------------------------------------------------------------------------------------------ display

// The internal display of a manual result: the four places in framed boxes, each with its label, the name in heavy
// letters, the dojo and the points the kind shows with their texts; two logos and a cancel button. It re-reads the
// stored record a hundred times a second into buffers of its own (the form's unsaved edits stay), and closes when
// the record's close flag is 1.
const QString kDisplayCancel = QStringLiteral("?CANCEL");

// Cuts the prefix up to the first colon, so RM:CERRAR gives CERRAR. The display's texts are bound
// by this bare name.
QString variableOf(Field f)
{
    return fieldName(f).section(QLatin1Char(':'), 1);
}

DisplaySource displaySource()
{
    DisplaySource s{t::ResultadosManual, k::RM::KEYIDRESULTADOSM, {}, f::RM::CERRAR.index};
    // Four places with five fields make 20. They are read for all kinds, also where the kind shows
    // just the total, so one source serves the three displays.
    for (const Place& p : kManualPlaces)
        for (Field f : {p.name, p.dojo, p.total, p.second, p.third})
            s.fields.push_back(f.index);
    return s;
}

WindowDecl displayDecl(const Kind& kd)
{
    // A box and its gap take 66, which gives the window a height of 32 + 4 * 66 = 296 and puts the
    // boxes at 32, 98, 164 and 230. The panel behind them follows the same sum.
    const int width = 520, boxH = 62;
    WindowDecl w = windowHead(QString::fromLatin1(kd.display), QString::fromLatin1(kd.displayTitle),
                              {0, 0, width, 32 + 4 * (boxH + 4)}, SystemMenu | MdiChild | Resizable | Maximizable);
    // In hundredths of a second, the shortest step; a larger number makes the display follow the
    // stored record, and its close flag, more slowly.
    w.timer = 1;
    ControlDecl cancel = button(kDisplayCancel, QString(), {4, 4, 20, 18});
    cancel.tip = QStringLiteral("Cancel operation");
    cancel.icon = QStringLiteral("WACANCEL.ICO");
    w.controls.push_back(cancel.with(Cancel));
    for (const int x : {30, width - 48}) {
        ControlDecl logo = control(ControlKind::Image, {}, {}, {x, 2, 44, 24});
        logo.icon = QStringLiteral("qvn.png");
        w.controls.push_back(logo);
    }
    ControlDecl panel = control(ControlKind::Panel, {}, {}, {4, 28, width - 8, 4 * (boxH + 4) + 2});
    // Makes a text that shows a field: the control is named after the full field name, but its
    // value comes from the variable without the prefix.
    auto shown = [](Field f, const char* picture, At at, FontDecl font) {
        ControlDecl c = control(ControlKind::String, QLatin1Char('?') + fieldName(f), {}, at);
        c.use = variableOf(f);
        c.picture = QString::fromLatin1(picture);
        c.font = std::move(font);
        return c;
    };
    const FontDecl label{QStringLiteral("Arial"), 10, 700};
    for (int i = 0; i < 4; ++i) {
        const Place& p = kManualPlaces[i];
        const int y = 32 + i * (boxH + 4);
        ControlDecl box = control(ControlKind::Group, {}, {}, {8, y, width - 16, boxH});
        box.flags |= Boxed; // a framed box for each place
        ControlDecl place =
            control(ControlKind::String, {}, QString::fromLatin1(kd.displayPlaces[i]), {14, y + 6, 120, 12});
        place.font = label;
        box.children.push_back(place);
        box.children.push_back(shown(p.name, "@s40", {14, y + 18, 340, 24}, {QStringLiteral("Arial Black"), 16, 900}));
        box.children.push_back(shown(p.dojo, "@s45", {14, y + 44, 340, 12}, {QStringLiteral("Arial"), 9}));
        const Field points[] = {p.total, p.second, p.third};
        for (int j = 0; j < 3; ++j) {
            // The row's height comes from j, so a skipped text leaves its line free instead of
            // pulling the next one up.
            if (!*kd.displayPoints[j])
                continue;
            const int py = y + 8 + j * 16;
            ControlDecl text =
                control(ControlKind::String, {}, QString::fromLatin1(kd.displayPoints[j]), {364, py, 70, 12});
            text.font = label;
            box.children.push_back(text);
            box.children.push_back(shown(points[j], "@n-10", {436, py, 68, 12}, {QStringLiteral("Arial"), 10, 700}));
        }
        panel.children.push_back(box);
    }
    w.controls.push_back(panel);
    return w;
}

class ManualResultDisplay : public DisplayProcedure {
public:
    // Keeps a reference to the kind, so the caller must pass an entry of kKinds and not a passing
    // copy.
    ManualResultDisplay(Runtime& rt, ThreadContext& ctx, const Kind& kd)
        : DisplayProcedure(rt, ctx, displaySource()), kind_(kd)
    {
    }
    QString name() const override { return QString::fromLatin1(kind_.display); }

protected:
    WindowDecl declaration() const override { return displayDecl(kind_); }
    void takeAccepted(const QString& control) override
    {
        if (same(control, kDisplayCancel))
            finish(Response::Cancelled);
    }

private:
    const Kind& kind_;
};

// ------------------------------------------------------------------------------------------------------ list

ListDecl listDecl(const Kind& kd)
{
    ListFrame frame(QString::fromLatin1(kd.list), QString::fromLatin1(kd.listTitle), 560, 300);
    frame.listTip = QStringLiteral("Browsing the ResultadosManual file");
    for (const char* t : kd.listTabs)
        frame.tabs << QString::fromLatin1(t);
    // The kata list alone can be called to choose a result from.
    frame.select = kd.kind == ManualKind::Kata;
    frame.search = true;
    frame.searchVariable = QString::fromLatin1(kd.searchVariable);
    frame.bottomPane = 44;
    // Builds the window with its sheet; the rest of the function adds to that. The tabs, the sort
    // orders and the sheet's pages share one index from here on.
    ListDecl d = listFrame(frame);
    d.table = t::ResultadosManual;
    d.form = QString::fromLatin1(kd.form);
    d.opens = {t::Categoria,        t::Divisiones,  t::KataEvent,  t::KumiteEquipo5,
               t::KumiteIndividual, t::Modalidades, t::TatamiMats, t::TournamentInfo};

    // Put on the event code's tab in all three lists, so that tab is limited to the active
    // tournament while the others are not limited by it.
    const ListCondition active = whereEq(f::RM::CODIGODEEVENTO, global(g::ActiveTournamentCode));
    struct Tab {
        Key key;
        Field field;        // of the manual result
        BoundValue parent;  // the kata list's tabs follow the record picked with their Select button
        const char* select; // that button's caption
        const char* picker;
    };
    // Of these rows the individual and team lists use the key and nothing else; the fields,
    // parents, captions and pickers count for kata. That is why the second row can name the kata
    // event outright while its key comes from the kind.
    const Tab tabs[] = {
        {k::RM::KEYIDRESULTADOSM, {}, {}, nullptr, nullptr},
        {kd.tab2Key, kd.event, bufferField(f::KE::NUMERODECOMPETICION), "Select KataEvent", "SelectKataEvent"},
        {k::RM::KEYCODIGODEEVENTO, f::RM::CODIGODEEVENTO, bufferField(f::TOU::CODIGODEEVENTO), "Select TournamentInfo",
         "SelectTournamentInfo"},
        {k::RM::KEYCATEGORIAS, f::RM::CATEGORIAS, bufferField(f::KAT::CATEGORIAS), "Select Categoria",
         "SelectCategoria"},
        {k::RM::KEYDIVISIONES, f::RM::DIVISIONES, bufferField(f::DIV::DIVISIONES), "Select Divisiones",
         "SelectDivisiones"},
        {k::RM::KEYMODALIDAD, f::RM::MODALIDAD, bufferField(f::MOD::MODALIDAD), "Select Modalidades",
         "SelectModalidades"},
        {k::RM::KEYTATAMIMATSNO, f::RM::TATAMIMATSNO, bufferField(f::TAT::TATAMIMATSNO), "Select TatamiMats",
         "SelectTatamiMats"},
    };
    const bool kata = kd.kind == ManualKind::Kata;
    const At pane = bottomPane(frame);
    for (int i = 0; i < 7; ++i) {
        const Tab& t = tabs[i];
        SortOrder o{frame.tabs[i], t.key, stepLocator(), {}, {}};
        // The condition reads the parent table's buffer, so the tab shows the results that match
        // the record last picked there. The first tab has no parent and lists by ID without a
        // condition.
        if (kata && i > 0)
            o.conditions.push_back(whereEq(t.field, t.parent));
        if (t.key == k::RM::KEYCODIGODEEVENTO)
            o.conditions.push_back(active);
        d.orders.push_back(o);
        if (kata && t.select) {
            // Numbered like the tabs, from ?PICK2 to ?PICK7, and placed on its own tab's page, so
            // the one that belongs to the open tab is seen.
            ControlDecl b = button(QStringLiteral("?PICK%1").arg(i + 1), QString::fromLatin1(t.select),
                                   {pane.x + pane.w - 80, pane.y + 28, 80, 14});
            // Carries the name of the picker; ManualResultsList finds the button again by its name
            // and reads it from here.
            b.value = QString::fromLatin1(t.picker);
            for (ControlDecl& c : d.window.controls)
                if (c.kind == ControlKind::Sheet)
                    c.children[static_cast<size_t>(i)].children.push_back(b);
        }
    }

    // The second character of the picture decides the side: "@n-10" is a number and goes to the
    // right, "@s45" and "@d17" go to the left.
    auto col = [](Field f, const char* title, const char* picture, int width) {
        return column(f, QString::fromLatin1(title), QString::fromLatin1(picture), width,
                      picture[1] == 'n' ? Align::Right : Align::Left);
    };
    if (kd.kind == ManualKind::Individual)
        d.columns = {col(f::RM::IDRESULTADOSM, "ID Resultados Manuales", "@n-10", 40),
                     col(f::RM::CODIGODEEVENTO, "Codigo De Evento", "@s20", 60),
                     col(f::RM::FECHAEVENTO, "Fecha Evento", "@d17", 50),
                     col(f::RM::CATEGORIAS, "Categorias", "@s45", 80),
                     col(f::RM::IDNUMERODEEVENTOKINDIVIDUAL, "ID Kata y Kumite Individual", "@n-14", 50),
                     col(f::RM::DIVISIONES, "Divisiones", "@s45", 80),
                     col(f::RM::MODALIDAD, "Modalidad", "@s45", 80),
                     col(f::RM::TATAMIMATSNO, "Tatami Mats No", "@s45", 60),
                     col(f::RM::PRIMERLUGARNOMBRE, "Primer Lugar Nombre", "@s40", 80),
                     col(f::RM::SEGUNDOLUGARNOMBRE, "SegundoLugarNombre", "@s40", 80),
                     col(f::RM::STERCEROLUGARNOMBRE, "STercero Lugar Nombre", "@s40", 80),
                     col(f::RM::TERCEROLUGARNOMBRE, "Tercero Lugar Nombre", "@s40", 80)};
    else if (kd.kind == ManualKind::Team)
        d.columns = {col(f::RM::IDRESULTADOSM, "Manual result ID", "@n-10", 40),
                     col(f::RM::CODIGODEEVENTO, "Event code", "@s20", 60),
                     col(f::RM::FECHAEVENTO, "Event date", "@d17", 50),
                     col(f::RM::CATEGORIAS, "Category", "@s45", 80),
                     col(f::RM::DIVISIONES, "Division", "@s45", 80),
                     col(f::RM::IDNUMERODEEVENTOEQUIPO, "Team event ID", "@n-14", 50),
                     col(f::RM::MODALIDAD, "Mentality", "@s45", 80),
                     col(f::RM::TATAMIMATSNO, "Tatami Mats No", "@s45", 60),
                     col(f::RM::PRIMERLUGARNOMBRE, "First place", "@s40", 80),
                     col(f::RM::SEGUNDOLUGARNOMBRE, "Second place", "@s40", 80),
                     col(f::RM::STERCEROLUGARNOMBRE, "Super third", "@s40", 80),
                     col(f::RM::TERCEROLUGARNOMBRE, "Third place", "@s40", 80)};
    else
        d.columns = {col(f::RM::IDRESULTADOSM, "Manuel results ID", "@n-10", 40),
                     col(f::RM::CODIGODEEVENTO, "Event Code", "@s20", 60),
                     col(f::RM::FECHAEVENTO, "Event Date", "@d17", 50),
                     col(f::RM::NUMERODECOMPETICION, "TID", "@n6", 30),
                     col(f::RM::CATEGORIAS, "Category", "@s45", 80),
                     col(f::RM::DIVISIONES, "Division", "@s45", 80),
                     col(f::RM::MODALIDAD, "Modality", "@s45", 80),
                     col(f::RM::TATAMIMATSNO, "Tatami Mats No", "@s45", 60),
                     col(f::RM::PRIMERLUGARNOMBRE, "First place", "@s40", 80),
                     col(f::RM::SEGUNDOLUGARNOMBRE, "Second place", "@s40", 80),
                     col(f::RM::STERCEROLUGARNOMBRE, "Super third", "@s40", 80),
                     col(f::RM::TERCEROLUGARNOMBRE, "Third place", "@s40", 80)};
    // the text "Search All" matches, each kind its own: the event number in its place (the individual list's ends
    // with the team event number)
    const std::vector<Field> names = {f::RM::PRIMERLUGARNOMBRE, f::RM::SEGUNDOLUGARNOMBRE, f::RM::STERCEROLUGARNOMBRE,
                                      f::RM::TERCEROLUGARNOMBRE};
    if (kd.kind == ManualKind::Individual)
        d.search.fields = {f::RM::IDRESULTADOSM, f::RM::CODIGODEEVENTO, f::RM::FECHAEVENTO, f::RM::CATEGORIAS, kd.event,
                           f::RM::DIVISIONES,    f::RM::MODALIDAD,      f::RM::TATAMIMATSNO};
    else if (kd.kind == ManualKind::Team)
        d.search.fields = {f::RM::IDRESULTADOSM, f::RM::CODIGODEEVENTO, f::RM::FECHAEVENTO,
                           f::RM::CATEGORIAS,    f::RM::DIVISIONES,     kd.event,
                           f::RM::MODALIDAD,     f::RM::TATAMIMATSNO};
    else
        d.search.fields = {f::RM::IDRESULTADOSM, f::RM::CODIGODEEVENTO, f::RM::FECHAEVENTO, kd.event,
                           f::RM::CATEGORIAS,    f::RM::DIVISIONES,     f::RM::MODALIDAD,   f::RM::TATAMIMATSNO};
    // The four names follow the eight fields of the kind, which makes 12; the individual list gets
    // a thirteenth after them.
    d.search.fields.insert(d.search.fields.end(), names.begin(), names.end());
    if (kd.kind == ManualKind::Individual)
        d.search.fields.push_back(f::RM::IDNUMERODEEVENTOEQUIPO);

    // the highlighted result's places, event code and event number under the list
    const int promptW = 66, eventPromptW = 136;
    for (int i = 0; i < 4; ++i) {
        // Two columns 220 apart and two rows 14 apart: index 0 and 1 stand side by side, 2 and 3
        // below them. An entry ends at 68 + 144 = 212, just short of the next column.
        const int x = pane.x + (i % 2) * 220, y = pane.y + (i / 2) * 14;
        d.window.controls.push_back(prompt(QString::fromLatin1(kd.underNames[i]), {x, y + 2, promptW, 10}));
        ControlDecl e = entry(fieldName(kManualPlaces[i].name), QStringLiteral("@s40"), {x + promptW + 2, y, 144, 12});
        // Bound to the record's fields and read-only, so these show the highlighted row and are
        // passed over by the cursor.
        d.window.controls.push_back(e.with(ReadOnly | Skip));
    }
    const int y = pane.y + 30;
    d.window.controls.push_back(prompt(QString::fromLatin1(kd.underCode), {pane.x, y + 2, promptW, 10}));
    d.window.controls.push_back(
        entry(fieldName(f::RM::CODIGODEEVENTO), QStringLiteral("@s20"), {pane.x + promptW + 2, y, 90, 12})
            .with(ReadOnly | Skip));
    const int x = pane.x + 220;
    d.window.controls.push_back(prompt(QString::fromLatin1(kd.underEvent), {x, y + 2, eventPromptW, 10}));
    d.window.controls.push_back(
        entry(fieldName(kd.event), QStringLiteral("@n-14"), {x + eventPromptW + 2, y, 64, 12}).with(ReadOnly | Skip));
    return d;
}

// The kata list's Select buttons pick the record that tabs 2 to 7 follow.
class ManualResultsList : public ListProcedure {
public:
    using ListProcedure::ListProcedure;

protected:
    void takeAccepted(const QString& control) override
    {
        // Whatever is not one of the kata list's Select buttons goes to the base unchanged, or the
        // list would lose its ordinary buttons.
        if (!control.startsWith(QLatin1String("?PICK"), Qt::CaseInsensitive)) {
            ListProcedure::takeAccepted(control);
            return;
        }
        QString picker;
        // The buttons lie three levels deep, in the pages of the sheet, so the search goes through
        // window, sheet and tab.
        for (const ControlDecl& sheet : decl().window.controls)
            for (const ControlDecl& tab : sheet.children)
                for (const ControlDecl& c : tab.children)
                    if (same(c.name, control))
                        picker = c.value;
        if (picker.isEmpty())
            return;
        // The picked record is left in the table's buffer, which the tab's condition reads; reset
        // then rebuilds the rows from it. The response is not looked at, so a cancel rebuilds them
        // too.
        runtime().call(picker, ctx(), Request::Select, this, [this](Response) { reset(); });
    }
};

} // namespace

ManualKind manualKindOf(const Record& r)
{
    // The order decides where more than one number is set: a record with a kata number 5 and a
    // team number 7 is a kata result. A record with all three at 0 has no kind yet.
    if (r.lng(f::RM::NUMERODECOMPETICION) != 0)
        return ManualKind::Kata;
    if (r.lng(f::RM::IDNUMERODEEVENTOKINDIVIDUAL) != 0)
        return ManualKind::Individual;
    if (r.lng(f::RM::IDNUMERODEEVENTOEQUIPO) != 0)
        return ManualKind::Team;
    return ManualKind::None;
}

QString manualForm(ManualKind kind)
{
    // None is answered here with a null string, because kindOf would give the kata form for it.
    return kind == ManualKind::None ? QString() : QString::fromLatin1(kindOf(kind).form);
}

void registerManualResults(Runtime& rt)
{
    for (const Kind& kd : kKinds) {
        // The display's factory takes a pointer to the table's entry, since the display keeps a
        // reference that must outlive the call. The form and list factories below capture a copy
        // of the entry, which is enough for building a declaration.
        const Kind* kind = &kd;
        fw::registerProcedure(rt, QString::fromLatin1(kd.display), [kind](Runtime& r, ThreadContext& c) {
            return std::make_unique<ManualResultDisplay>(r, c, *kind);
        });
        registerForm<ManualResultForm>(rt, QString::fromLatin1(kd.form), [kd] { return formDecl(kd); });
        registerList<ManualResultsList>(rt, QString::fromLatin1(kd.list), [kd] { return listDecl(kd); });
    }
}

} // namespace qv::arenadesk::results
