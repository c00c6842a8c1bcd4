#include "arenadesk/team_events/team_form.h"

#include <QSet>
#include <QTabWidget>

#include "arenadesk/team_events/window.h"
#include "database/fields/Colores.h"
#include "database/fields/Competidor.h"
#include "database/fields/Equipos.h"
#include "database/fields/Globals.h"
#include "database/fields/KumiteEquipo5.h"
#include "database/fields/TournamentList.h"
#include "database/fitted.h"
#include "event_forms/pickers.h"
#include "framework/runtime.h"

namespace qv::arenadesk::team_events {

using namespace qv::db;
using namespace qv::fw;
using Accept = FormProcedure::Accept;

namespace {

const QString kSave = QStringLiteral("?SAVE");

const team::TeamLayout& L()
{
    return team::TeamLayout::get();
}

// The on-deck panels that stand outside the sheet (the kata match's): the panel of the round whose tab is shown, and
// no other.
void followOnDeckPanels(FormProcedure& form, int rounds)
{
    auto* sheet = qobject_cast<QTabWidget*>(form.window()->control(QStringLiteral("?SHEET1")));
    if (!sheet || !form.window()->control(onDeckPanelName(0)))
        return;
    auto show = [&form, rounds](int tab) {
        for (int r = 0; r < rounds; ++r)
            form.window()->setHidden(onDeckPanelName(r), tab != r + 1); // tab 0 is the event's
    };
    show(sheet->currentIndex());
    QObject::connect(sheet, &QTabWidget::currentChanged, &form, show);
}

// The field a "?KE212:NAME" control shows.
int fieldOf(const Record& r, const QString& control)
{
    return r.indexOf(control.section(QLatin1Char(':'), 1, 1).toStdString());
}

// A look-up of `field` in a register (its picker, table, compared field and key). A value found there keeps the
// spelling typed (letter case included): only what goes with it (a member's dojo) comes from the register; a picked
// row brings its own.
eventforms::Lookup registerLookup(const Shape& shape, Field field, const char* picker, TableId table, Field value,
                                  Key key)
{
    eventforms::Lookup l;
    l.control = controlOf(shape, field);
    l.field = field.index;
    l.procedure = QString::fromLatin1(picker);
    l.table = table;
    l.value = value;
    l.key = key;
    return l;
}

} // namespace

FormDecl teamFormDecl(const Shape& shape)
{
    FormDecl d;
    d.table = t::KumiteEquipo5;
    d.window = teamEventWindow(shape);
    d.saveControl = kSave;
    d.idField = QStringLiteral("KE212:IDNUMERODEEVENTOEQUIPO");
    d.deleteQuestion = QStringLiteral("Are you sure you want to delete the highlighted record?\n\nThe bout records "
                                      "of this event stay in the scoreboard file.");
    d.viewDisabled = {QStringLiteral("?KE212:QUEUE")};
    for (const RoundShape& r : shape.rounds)
        if (!r.button.isEmpty())
            d.viewDisabled << r.button;
    for (const PrintShape& p : shape.prints)
        d.viewDisabled << p.button;
    for (const ListButton& b : shape.boutLists)
        d.viewDisabled << b.button;
    // Every look-up button: the head's, the "TEAM" buttons, the entered members' and the draw bouts'.
    for (const auto& [field, n] : shape.lookupButtons)
        if (n > 0)
            d.viewDisabled << lookupButton(n);
    if (!shape.kata)
        d.viewDisabled << QStringLiteral("?BUTTON1") << QStringLiteral("?BUTTON2:2");
    return d;
}

TeamEventForm::TeamEventForm(Runtime& rt, ThreadContext& ctx, const Shape& shape, FormDecl decl)
    : EventForm(rt, ctx, std::move(decl)), shape_(shape), bouts_(boutTable(shape))
{
    setLookupsInSavePass(false); // each lookup field was looked up when it was accepted
    setViewRunsOnlyClosing(true);
    addLookups();
    addHandlers();
}

void TeamEventForm::addLookups()
{
    // A look-up entry the shape stores when accepted writes the event once it has looked its value up.
    auto add = [this](eventforms::Lookup l) {
        l.storesWhenAccepted = shape_.stored.count(l.field) > 0;
        addLookup(std::move(l));
    };
    // The head: tatami mat, tournament (with its date, name, address and director), category, division, modality.
    struct Head {
        Field field;
        int picker;
    };
    const Head heads[] = {{f::KE212::TATAMIMATSNO, 1},
                          {f::KE212::CODIGODEEVENTO, 2},
                          {f::KE212::CATEGORIA, 3},
                          {f::KE212::DIVICION, 4},
                          {f::KE212::MODALIDAD, 5}};
    static const eventforms::EventPicker none[] = {{0, "", {}, {}, {}}};
    for (const Head& h : heads) {
        const eventforms::EventPicker* p = eventforms::findEventPicker(h.picker, none);
        eventforms::Lookup l;
        l.control = controlOf(shape_, h.field);
        l.field = h.field.index;
        l.button = lookupButton(shape_, h.field);
        l.procedure = QString::fromLatin1(p->procedure);
        l.table = p->table;
        l.value = p->value;
        l.key = p->key;
        if (h.picker == 2)
            l.copies = {{f::KE212::FECHAEVENTO.index, f::TOL::FECHAEVENTO},
                        {f::KE212::NOMBREDELEVENTO.index, f::TOL::NOMBRETORNEO},
                        {f::KE212::DIRECIONDELEVENTO.index, f::TOL::DIRECCION},
                        {f::KE212::NOMBREDELORGANIZADOR.index, f::TOL::NOMBREDELDIRECTOREVENTO}};
        add(std::move(l));
    }
    // The entered teams by their register ID, with their "TEAM" buttons; their members and every draw-bout member
    // in the competitor register; the "Colores:" of a carried team in the colour register.
    for (int round = 0; round < static_cast<int>(shape_.rounds.size()); ++round)
        for (int side = 0; side < 2; ++side) {
            const RoundShape& r = shape_.rounds[static_cast<size_t>(round)];
            const team::PanelFields& p = L().panel(r.side[side]);
            if (showsColour(shape_, round, side))
                add(registerLookup(shape_, p.colour, "SelectColores", t::Colores, f::COL::COLORES, k::COL::KEYCOLOR));
            auto member = [&](const team::Member& m) {
                eventforms::Lookup l = registerLookup(shape_, m.name, "SelectCompetidor", t::Competidor,
                                                      f::CM::FULLNAMEC, k::CM::KEYFULLNAMEC);
                l.copies = {{m.dojo.index, f::CM::DOJONAME}};
                l.button = lookupButton(shape_, m.name);
                add(std::move(l));
            };
            member(p.tiebreak);
            const int team = r.team[side];
            if (team == 0)
                continue;
            for (const team::Member& m : p.members)
                member(m);
            eventforms::Lookup l;
            const Field id = L().event().teamId[static_cast<size_t>(team - 1)];
            l.control = controlOf(shape_, id);
            l.field = id.index;
            l.button = teamButton(shape_, team);
            l.procedure = QStringLiteral("SelectEquipos");
            l.table = t::Equipos;
            l.value = f::EQU::IDNUMERODEEQUIPO;
            l.key = k::EQU::KEYIDNUMERODEEQUIPO;
            l.copies = {{p.team.index, f::EQU::NOMBREDEEQUIPO},
                        {p.municipality.index, f::EQU::MUNICIPIOEQUIPO},
                        {p.dojo.index, f::EQU::NOMBREDOJO},
                        {p.coach.index, f::EQU::ENTRENADO},
                        {p.colour.index, f::EQU::COLOR}};
            // Team 0 is no team yet: the cursor entering it opens no picker, so that the number typed next fills
            // the team from the register ("TEAM" picks one).
            l.notLookedUp = [](const QString& v) { return v.trimmed().isEmpty() || v.trimmed() == QLatin1String("0"); };
            add(std::move(l));
        }
}

void TeamEventForm::addHandlers()
{
    QSet<QString> ruled; // the controls with a rule of their own, and the look-up entries
    for (const eventforms::Lookup& l : lookups())
        ruled.insert(l.control.toUpper());
    auto rule = [&](const QString& control, Handler h) {
        ruled.insert(control.toUpper());
        on(control, std::move(h));
    };
    for (const BoutRow& row : bouts_) {
        rule(row.winBox, [this, row] { return winBox(row); });
        if (shape_.withdrawals)
            rule(row.kiken, [this, row] { return withdrawal(row); });
    }
    for (int r = 0; r < static_cast<int>(shape_.rounds.size()); ++r) {
        for (int side = 0; side < 2; ++side) {
            rule(hanteiBox(shape_, r, side), [this, r, side] { return decision(r, side); });
            rule(drawBox(shape_, r, side), [this, r, side] { return drawSwitch(r, side); });
        }
        if (!shape_.rounds[static_cast<size_t>(r)].button.isEmpty())
            rule(shape_.rounds[static_cast<size_t>(r)].button, [this, r] { return roundButton(r); });
    }
    // Every other entry and box the shape stores when accepted: the record as the window holds it.
    for (const int field : shape_.stored)
        if (const QString c = controlOf(shape_, Field{t::KumiteEquipo5.index, field}); !ruled.contains(c.toUpper()))
            on(c, [this] { return writeNow(); });
    for (const ListButton& b : shape_.boutLists)
        on(b.button, [this, b] { return inAcceptPass() ? Accept::Done : startList(b.list); });
    for (const PrintShape& p : shape_.prints)
        on(p.button, [this, p] {
            return startReport(p.report, p.printKey.toStdString(), event().value(f::KE212::IDNUMERODEEVENTOEQUIPO));
        });
    on(kSave, [this] {
        registering_ = true; // the count runs in the save, on the event as stored with the form's edits over it
        return Accept::Done;
    });
}

// ------------------------------------------------------------------------------------------------ opening

void TeamEventForm::prepare()
{
    // An event another kind of form marked is not this form's to open.
    wrongKind_ = request() != Request::Insert && request() != Request::Delete && !team::opensAs(event(), shape_.kind);
    vars().add(kDivisionInfo, db::String(45), Value(QString()));
    if (wrongKind_)
        return;
    FormProcedure::prepare();
}

void TeamEventForm::init()
{
    if (wrongKind_) {
        runtime().show({QStringLiteral("Wrong Event"), team::wrongKindMessage(shape_.kind), {}, true});
        finish(Response::Cancelled);
        return;
    }
    FormProcedure::init();
}

std::vector<eventforms::Default> TeamEventForm::defaults()
{
    std::vector<eventforms::Default> out = {{f::KE212::DIVICION.index, QStringLiteral("MIXTA")},
                                            {f::KE212::MODALIDAD.index, shape_.modality},
                                            {f::KE212::CATEGORIA.index, QStringLiteral("MIXTA")},
                                            {f::KE212::TATAMIMATSNO.index, QStringLiteral("TATAMI MAT 1")}};
    if (shape_.activeCode) // read as the form opens: a change of the active tournament is taken by the next form
        out.push_back({f::KE212::CODIGODEEVENTO.index, ctx().globals().str(g::ActiveTournamentCode)});
    return out;
}

void TeamEventForm::initForm()
{
    // The bouts decided on the team bout windows: each win box gives its bout's Win entry, which the count reads.
    team::takeWinBoxes(event(), static_cast<int>(shape_.rounds.size()));
    for (int r = 0; r < static_cast<int>(shape_.rounds.size()); ++r)
        for (int side = 0; side < 2; ++side) {
            const bool shown = ticked(drawBox(shape_, r, side));
            window()->setHidden(drawGroup(shape_, r, side), !shown);
            if (shown)
                enable(kSave, true);
            applyDecisionState(r, side);
        }
    if (!isViewOnly() && team::kindOf(event()) == team::EventKind::Unmarked)
        event().set(f::KE212::KEYDE34, DecimalValue::fromInt(static_cast<int>(shape_.kind)));
    openingWrite(); // the defaults and the kind, unless opened to view
    refresh(true);
    followOnDeckPanels(*this, static_cast<int>(shape_.rounds.size()));
}

// The category's division information, looked up on every refresh and never stored.
void TeamEventForm::takeRefresh(bool force)
{
    if (!inAcceptPass())
        vars().set(kDivisionInfo, Value(eventforms::categoryDivisionInfo(ctx(), event().str(f::KE212::CATEGORIA))));
    EventForm::takeRefresh(force);
}

// ------------------------------------------------------------------------------------------------ the rules

bool TeamEventForm::ticked(const QString& box)
{
    const int f = fieldOf(event(), box);
    return f >= 0 && event().dec(f) >= DecimalValue::fromInt(1);
}

void TeamEventForm::setValue(const QString& control, int v)
{
    const int f = fieldOf(event(), control);
    if (f >= 0)
        putFitted(event(), f,
                  DecimalValue::fromInt(v).rounded(event().def().fields()[static_cast<size_t>(f)].type.places));
}

bool TeamEventForm::stores(const QString& control)
{
    return shape_.stored.count(fieldOf(event(), control)) > 0;
}

Accept TeamEventForm::writeNow()
{
    if (!inAcceptPass())
        write();
    return Accept::Done;
}

// A ticked win box gives its side the bout and takes it from the other side; a cleared one takes it back.
Accept TeamEventForm::winBox(const BoutRow& row)
{
    if (inAcceptPass())
        return Accept::Done;
    window()->update(row.winBox);
    const BoutRow& other = opponent(bouts_, row);
    if (ticked(row.winBox)) {
        setValue(row.win, 1);
        setValue(other.win, 0);
        setValue(other.winBox, 0);
    } else {
        setValue(row.win, 0);
    }
    if (write()) // a failed write is reported and stops the rule's step
        refresh(true);
    return Accept::Done;
}

// A ticked withdrawal gives the bout to the other side with 8 points; both sides withdrawn, nobody has it.
Accept TeamEventForm::withdrawal(const BoutRow& row)
{
    if (inAcceptPass())
        return Accept::Done;
    window()->update(row.kiken);
    const BoutRow& other = opponent(bouts_, row);
    if (ticked(row.kiken)) {
        const bool both = ticked(other.kiken);
        setValue(other.win, both ? 0 : 1);
        setValue(other.score, both ? 0 : 8);
        setValue(other.winBox, both ? 0 : 1);
        setValue(row.win, 0);
        setValue(row.score, 0);
        setValue(row.winBox, 0);
    }
    if (write()) // a failed write is reported and stops the rule's step
        refresh(true);
    return Accept::Done;
}

// One decision a round: a ticked box clears the other side's and disables it; a cleared one enables it again.
void TeamEventForm::applyDecisionState(int round, int side)
{
    const QString own = hanteiBox(shape_, round, side), other = hanteiBox(shape_, round, 1 - side);
    if (ticked(own) && !isViewOnly())
        setValue(other, 0);
    enable(other, !ticked(own));
}

Accept TeamEventForm::decision(int round, int side)
{
    if (inAcceptPass())
        return Accept::Done;
    window()->update(hanteiBox(shape_, round, side));
    applyDecisionState(round, side);
    if (!stores(hanteiBox(shape_, round, side)) || write()) // a failed write is reported and stops the rule's step
        refresh(true);
    return Accept::Done;
}

// The draw switch shows or hides its side of the draw bout (which counts for both sides while either shows it) and,
// ticked, enables "Register and Save Results".
Accept TeamEventForm::drawSwitch(int round, int side)
{
    if (inAcceptPass())
        return Accept::Done;
    window()->update(drawBox(shape_, round, side));
    const bool shown = ticked(drawBox(shape_, round, side));
    window()->setHidden(drawGroup(shape_, round, side), !shown);
    if (shown)
        enable(kSave, true);
    if (!stores(drawBox(shape_, round, side)) || write()) // a failed write is reported and stops the rule's step
        refresh(true);
    return Accept::Done;
}

// The round's bout list shows the bouts of this event: its ID goes to GLO:Team3SB1 just before the list starts.
// Its bout windows read the event as stored, so what the form holds and has not stored yet (a new event's teams,
// members, event code and date) is written first; a write that fails is reported and the list does not start.
Accept TeamEventForm::roundButton(int round)
{
    if (inAcceptPass())
        return Accept::Done;
    if (!window()->update() || (event().isChanged() && !write()))
        return Accept::Done;
    // From here on the round's bout windows write into the event: a Cancel of a new event keeps it as stored.
    keepAsStored();
    const Value id = event().value(f::KE212::IDNUMERODEEVENTOEQUIPO);
    return startList(shape_.rounds[static_cast<size_t>(round)].boutList,
                     [this, id] { ctx().globals().set("GLO:Team3SB1", id); });
}

// ------------------------------------------------------------------------------------------------ saving

bool TeamEventForm::beforeSave()
{
    if (!registering_)
        return true;
    registering_ = false;
    // The event as stored (a scoreboard may have written its bouts since the form read it), the form's own edits
    // over it; then each win box's Win entry, the count and the ready-up.
    if (event().hasRow()) {
        if (!table().rereadKeepingEdits().ok())
            return false; // reported by the error handler; nothing is written
    }
    team::takeWinBoxes(event(), static_cast<int>(shape_.rounds.size()));
    if (!drawResultsCount())
        return false;
    std::vector<team::Outcome> outcomes;
    if (shape_.knockout) {
        const team::KnockoutResult res = team::countFourTeamEvent(event());
        for (const team::Match& m : res.rounds)
            outcomes.push_back(m.outcome);
    } else {
        const team::RoundRobinResult res = team::countThreeTeamEvent(event(), shape_.kind);
        for (const team::Match& m : res.rounds)
            outcomes.push_back(m.outcome);
    }
    team::readyUp(event(), static_cast<int>(shape_.rounds.size()));
    showWinPictures(outcomes);
    return true;
}

// A level round whose draw bout holds a result with neither "Draw:" box ticked would stay level and undo every carry
// and place after it without a word: the count stops and names the round and its boxes.
bool TeamEventForm::drawResultsCount()
{
    for (const RoundShape& r : shape_.rounds) {
        if (!team::drawResultLeftOut(team::readSide(event(), r.side[0]), team::readSide(event(), r.side[1])))
            continue;
        QString round = r.tab;
        round.remove(QLatin1Char('&'));
        runtime().show({QStringLiteral("Register and Save Results"),
                        QStringLiteral("The match of round %1 is level, and its draw bout holds a result that counts "
                                       "only while a \"Draw:\" box of the round is ticked.\n\nTick the \"Draw:\" box "
                                       "of %2 or of %3 (or clear the draw bout), then register the results again. "
                                       "Nothing was saved.")
                            .arg(round, r.heading[0], r.heading[1]),
                        {},
                        true});
        window()->select(drawBox(shape_, static_cast<int>(&r - shape_.rounds.data()), 0));
        return false;
    }
    return true;
}

void TeamEventForm::afterSave()
{
    refresh(true);
    beep();
}

void TeamEventForm::showWinPictures(const std::vector<team::Outcome>& outcomes)
{
    for (int r = 0; r < static_cast<int>(outcomes.size()); ++r) {
        const team::Outcome o = outcomes[static_cast<size_t>(r)];
        window()->setHidden(winPicture(r, 0), o != team::Outcome::SideA);
        window()->setHidden(winPicture(r, 1), o != team::Outcome::SideB);
    }
}

void registerTeamForms(Runtime& rt)
{
    for (const Shape* shape : shapes()) {
        const QString name = shape->form;
        registerProcedure(rt, name, [shape, d = LazyDecl<FormDecl>([shape] {
                                                return teamFormDecl(*shape);
                                            })](Runtime& r, ThreadContext& c) {
            return std::make_unique<TeamEventForm>(r, c, *shape, *d);
        });
    }
}

} // namespace qv::arenadesk::team_events
