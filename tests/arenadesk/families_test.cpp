// Every row of the family tables (the kata form variants, the bout rounds, the bracket profiles, the list
// descriptions) is built, and every control, field, procedure and process-wide value it names must exist: in its
// window's declaration, in the dictionary or among the procedures the tournament manager registers. A row that names
// a control its window lacks would otherwise fail silently (a handler that never runs, a box never written).
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>

#include "arenadesk/bout/bout_window.h"
#include "arenadesk/kata_forms/controls.h"
#include "arenadesk/kata_forms/slot_names.h"
#include "arenadesk/kata_forms/lookups.h"
#include "arenadesk/kata_forms/variant.h"
#include "arenadesk/kata_forms/window.h"
#include "arenadesk/kumite/bracket_form.h"
#include "arenadesk/kumite/bracket_list.h"
#include "arenadesk/kumite/kumite.h"
#include "arenadesk/procedures.h"
#include "bout/rounds.h"
#include "database/schema.h"
#include "framework/window_head.h"
#include "reference/lists.h"
#include "support/app_fixture.h"

using namespace qv;
using namespace qv::fw;

namespace {

// What one row names, gathered by the row's own family.
struct Named {
    // Only the declaration, no widget is built from it: the names in `controls` are looked for in
    // its tree of controls, nested ones included.
    WindowDecl window;
    QStringList controls; // must be controls of `window`
    QStringList fields;   // "KE24:CATEGORIA": must be fields of the dictionary
    // Fields given as table and field numbers instead of "PREFIX:NAME" text; they are checked
    // against the dictionary by the `db::Field` overload of `isField`.
    std::vector<db::Field> fieldRefs;
    QStringList procedures; // the windows the row opens: must be registered (a report may be one not built yet)
    QStringList globals;    // must be process-wide values of the dictionary
};

// One table row waiting to be checked. `build` is deferred so that it runs inside the test's trace
// scope: the expectations some builders make themselves are then reported with the family and name
// of their row.
struct Member {
    const char* family;
    QString name;
    std::function<Named()> build;
};

// Flattens the tree of controls into `out`, each parent before its children, so that a control
// inside a tab or group counts like one at the top. Names are upper-cased here, and whoever
// searches the list must upper-case the name sought too.
void collect(const std::vector<ControlDecl>& controls, QStringList& out)
{
    for (const ControlDecl& c : controls) {
        // An explicit name wins; a control without one goes by "?" and its `use`, so a `use` of
        // KE:MODALIDAD is found as "?KE:MODALIDAD".
        out << (c.name.isEmpty() && !c.use.isEmpty() ? QLatin1Char('?') + c.use : c.name).toUpper();
        collect(c.children, out);
    }
}

// Splits at the first colon: "KE24:CATEGORIA" looks up the table with prefix KE24, then CATEGORIA
// among its fields. An unknown prefix gives false before the field is looked for.
bool isField(const QString& name)
{
    const QString prefix = name.section(QLatin1Char(':'), 0, 0);
    const db::TableDef* table = db::dictionary().find(prefix.toStdString());
    return table && table->fieldIndex(name.section(QLatin1Char(':'), 1).toStdString()) >= 0;
}

// A field reference is good when both numbers fall inside the dictionary. The table number is
// checked first, since it indexes `tables` in the last condition; a negative number in either
// place gives false.
bool isField(db::Field f)
{
    const auto& tables = db::dictionary().tables();
    return f.table >= 0 && f.table < static_cast<int>(tables.size()) && f.index >= 0 &&
           f.index < static_cast<int>(tables[static_cast<size_t>(f.table)].fields().size());
}

// Letter case is ignored, so a row may spell a process-wide value differently from the dictionary.
bool isGlobal(const QString& name)
{
    for (const db::GlobalDef& g : db::dictionary().globals())
        if (QString::fromStdString(g.name).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Shortens the conversion of the tables' C strings. A null pointer gives an empty string, so
// optional names are tested for null before they are added.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// ------------------------------------------------------------------------------------------ the kata variants

Named kataVariant(const arenadesk::kata16::FormVariant& v)
{
    namespace k16 = arenadesk::kata16;
    Named n;
    n.window = k16::kataEventWindow(v);
    for (const k16::Started& st : v.reports)
        n.controls << s(st.control);
    for (const k16::Started& st : v.displays) {
        n.controls << s(st.control);
        n.procedures << s(st.procedure);
    }
    // The two values go together: `categoryGlobal` is read only when the variant has a
    // `divisionGlobal`.
    if (v.divisionGlobal)
        n.globals << s(v.divisionGlobal) << s(v.categoryGlobal);
    n.globals << s(v.printKey);
    n.procedures << v.name;
    n.controls << v.cardManual;
    // The lookups are derived from the variant's rounds and number of competitors. A lookup may
    // have no button; one it has goes through `v.named`, which gives the name used in this
    // variant's window.
    for (const eventforms::Lookup& l : k16::formLookups(v.lookupRounds, v.competitors)) {
        n.controls << l.control;
        if (!l.button.isEmpty())
            n.controls << v.named(l.button);
        n.procedures << l.procedure;
    }
    for (const k16::ResultChart& c : v.charts)
        n.controls << s(c.region);
    // the judges' cards and the scores of every slot the variant counts
    for (int j = 1; j <= v.judges; ++j) {
        n.controls << k16::ctl::cardButton(j) << k16::ctl::cardNumber(j);
        // A 'T' score is expected for each judge and competitor, an 'A' score only when the
        // variant shows it. Five judges and sixteen competitors make 80 names, or 160 with both
        // kinds. `score` gives the name without its "?".
        for (int c = 1; c <= v.competitors; ++c)
            for (char kind : {'T', 'A'})
                if (kind == 'T' || v.athleticOnWindow)
                    n.controls << QLatin1Char('?') + k16::firstRoundSlot(c).score(j, kind);
    }
    for (int c = 1; c <= v.competitors; ++c)
        n.controls << v.named(k16::ctl::scoreGroup(k16::firstRoundSlot(c).bare));
    // Round 'W' has two slots, any other round `kFinalists`; the loop must ask for no more slots
    // than the window has, or the missing groups are reported.
    for (char round : v.scoreRounds)
        for (int k = 1; k <= (round == 'W' ? 2 : k16::kFinalists); ++k)
            n.controls << v.named(k16::ctl::scoreGroup(k16::laterSlot(k, round).bare));
    n.fields << QStringLiteral("KE:MODALIDAD");
    EXPECT_FALSE(v.modality.trimmed().isEmpty()) << v.name.toStdString();
    return n;
}

// --------------------------------------------------------------------------------------------- the bout rounds

Named boutRound(const bout::Round& r)
{
    Named n;
    n.window = arenadesk::boutWindowDecl(r);
    n.procedures << r.procedure << r.browse;
    // The print key matters only to a round that has a report; without one it is not looked up.
    if (!r.report.isEmpty())
        n.globals << r.printKey;
    // A round that names no control for its selector is expected to have the one derived from the
    // selector's field, "?" and the field's name.
    n.controls << (r.selectorControl.isEmpty() ? QLatin1Char('?') + fieldName(r.selector) : r.selectorControl)
               << r.aoFlagLookup << r.akaFlagLookup << r.printButton << r.displayButton;
    for (db::Field box : r.unwrittenBoxes)
        n.controls << QLatin1Char('?') + fieldName(box);
    // These boxes are listed without the "?" that their controls carry, so it is added here.
    for (const QString& box : r.openingRules)
        n.controls << QLatin1Char('?') + box;
    for (const bout::RoundBout& b : r.bouts) {
        // Either side of a bout may be absent, and so may its bout id; only what is present is
        // dereferenced and checked.
        for (const auto& side : {b.aka, b.ao})
            if (side)
                n.fieldRefs.insert(n.fieldRefs.end(), {side->name, side->dojo, side->mark, side->points});
        if (b.boutId)
            n.fieldRefs.push_back(*b.boutId);
    }
    return n;
}

// ------------------------------------------------------------------------------------------ the bracket profiles

Named bracketProfile(const arenadesk::kumite::BracketProfile& p)
{
    Named n;
    n.window = p.window;
    for (const arenadesk::kumite::ResultPair& r : p.results) {
        n.controls << r.box;
        if (!r.partner.isEmpty())
            n.controls << r.partner;
    }
    for (const QString& box : p.onDeck)
        n.controls << box;
    if (!p.onDeckFree.isEmpty())
        n.controls << p.onDeckFree;
    // A group is itself a list of names, appended whole, so each box in it is checked separately.
    for (const QStringList& group : p.onDeckGroups)
        n.controls << group;
    const arenadesk::kumite::FrameControls& f = p.controls;
    n.controls << f.randomSelect << f.registerCompetitors << f.resetRegistrations << f.resetChart << f.saveAndContinue
               << f.getResults << f.advance << f.hidden << f.viewDisabled << f.firstField;
    for (const arenadesk::kumite::BoutButton& b : p.bouts) {
        n.controls << b.button;
        n.procedures << b.list;
    }
    for (const arenadesk::kumite::PrintButton& pr : p.prints) {
        n.controls << pr.button;
        n.globals << pr.printKey;
    }
    for (const arenadesk::kumite::Lookup& l : p.lookups) {
        n.controls << l.control << l.button;
        n.fields << l.field;
        // The dojo field is optional: an empty name would fail as an unknown field.
        if (!l.dojo.isEmpty())
            n.fields << l.dojo;
    }
    for (const QString& picker : p.pickerNames)
        n.procedures << picker;
    n.controls << p.writeOnAccept << p.registrarButtons << p.manualEntries;
    // The draw must exist and seat as many as the profile does; the first half of the condition
    // guards the dereference in the second.
    EXPECT_TRUE(p.draw && p.draw->seats == p.seats) << p.window.procedure.toStdString();
    EXPECT_FALSE(p.modality.trimmed().isEmpty()) << p.window.procedure.toStdString();
    return n;
}

// ---------------------------------------------------------------------------------------- the list descriptions

Named bracketListRow(const arenadesk::kumite::BracketListDescription& d)
{
    Named n;
    n.window = arenadesk::kumite::bracketList(d).window;
    n.procedures << d.name << d.form;
    // A negative table number means the tab is tied to no field, and `isField` would reject it, so
    // such tabs are left out.
    for (const arenadesk::kumite::TabDescription& tab : d.tabs)
        if (tab.on.table >= 0)
            n.fieldRefs.push_back(tab.on);
    for (const arenadesk::kumite::ColumnDescription& c : d.columns)
        n.fieldRefs.push_back(c.field);
    n.fieldRefs.insert(n.fieldRefs.end(), d.search.begin(), d.search.end());
    // Required of each bracket list's window, whatever its description says.
    n.controls << QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL");
    return n;
}

// Names no controls: calling `listDecl` exercises the building of the list, and the checks cover
// its own name, its form if it has one, and the fields its orders filter on.
Named referenceList(const reference::ListSetup& plan)
{
    Named n;
    n.window = reference::listDecl(plan).window;
    n.procedures << s(plan.name);
    if (plan.form)
        n.procedures << s(plan.form);
    for (const reference::OrderSetup& o : plan.orders)
        if (o.activeOnly.table >= 0)
            n.fieldRefs.push_back(o.activeOnly);
    return n;
}

// Kata variants and bracket profiles are listed by hand, so a new one is checked only once it is
// added here; the other families are read whole from their tables. The builders keep pointers and
// references to the rows, which must therefore outlive the returned vector.
std::vector<Member> members()
{
    std::vector<Member> out;
    for (const auto* v : {&arenadesk::kata16::sixteenVariant(), &arenadesk::kata16::eliteVariant(),
                          &arenadesk::kata16::threeJudgesVariant(), &arenadesk::kata16::sevenJudgesVariant()})
        out.push_back({"kata variant", v->name, [v] { return kataVariant(*v); }});
    for (const bout::Round& r : bout::rounds())
        out.push_back({"bout round", r.procedure, [&r] { return boutRound(r); }});
    for (const auto* p :
         {&arenadesk::kumite::fourProfile(), &arenadesk::kumite::eightProfile(), &arenadesk::kumite::sixteenProfile()})
        out.push_back({"bracket profile", p->window.procedure, [p] { return bracketProfile(*p); }});
    for (const arenadesk::kumite::BracketListDescription& d : arenadesk::kumite::bracketListDescriptions())
        out.push_back({"bracket list", d.name, [&d] { return bracketListRow(d); }});
    for (const reference::ListSetup& plan : reference::referenceLists())
        out.push_back({"reference list", s(plan.name), [&plan] { return referenceList(plan); }});
    return out;
}

class Families : public test::AppTest {
protected:
    // If the application fails to open, the assertion leaves `SetUp` before `rt` is dereferenced.
    // Registration has to come before the test, which asks `rt` for each procedure named.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(db::dictionary(), {}, QStringLiteral("Arenadesk.INI")));
        arenadesk::registerProcedures(*rt);
    }
};

// Builds each row in turn and holds its names against the window just built, the dictionary and
// the registered procedures. The checks are expectations, not assertions, so one run reports every
// wrong name in all the families.
TEST_F(Families, EveryRowNamesOnlyControlsFieldsAndProceduresThatExist)
{
    const std::vector<Member> all = members();
    // every family has its rows: a table that came out empty would pass unnoticed
    for (const char* family : {"kata variant", "bout round", "bracket profile", "bracket list", "reference list"})
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Member& m) { return !qstrcmp(m.family, family); }))
            << family;
    for (const Member& m : all) {
        SCOPED_TRACE(std::string(m.family) + " " + m.name.toStdString());
        const Named n = m.build();
        QStringList controls;
        collect(n.window.controls, controls);
        for (const QString& c : n.controls)
            EXPECT_TRUE(controls.contains(c.toUpper())) << "control " << c.toStdString();
        for (const QString& f : n.fields)
            EXPECT_TRUE(isField(f)) << "field " << f.toStdString();
        for (db::Field f : n.fieldRefs)
            EXPECT_TRUE(isField(f)) << "field " << f.table << "/" << f.index;
        for (const QString& p : n.procedures)
            EXPECT_TRUE(rt->isRegistered(p)) << "procedure " << p.toStdString();
        for (const QString& g : n.globals)
            EXPECT_TRUE(isGlobal(g)) << "value " << g.toStdString();
    }
}

} // namespace
