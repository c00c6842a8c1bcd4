#include "arenadesk/kumite/bracket_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>

#include "arenadesk/event_pickers.h"
#include "arenadesk/kumite/random_pic.h"
#include "arenadesk/kumite/registrations.h"
#include "arenadesk/kumite/slots.h"
#include "database/fields/Categoria.h"
#include "database/fields/Competidor.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Globals.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/Modalidades.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentList.h"
#include "framework/runtime.h"

namespace qv::arenadesk::kumite {

using namespace qv::db;
using namespace qv::fw;
namespace rules = qv::kumite;

namespace {

const QString kValidation = QStringLiteral("Validation");
const QString kRegistrar = QStringLiteral("?KE24:REGISRC1B");
const QString kManual = QStringLiteral("?KE24:MANUALENTRY");
const QString kRandom = QStringLiteral("?KE24:RANDOM");
const QString kSave = QStringLiteral("?SAVE");

using Accept = FormProcedure::Accept;

using Picker = EventPicker;

const Picker* pickerByNumber(int n)
{
    static const Picker own[] = {{6, "SelectCompetidor", t::Competidor, f::CM::FULLNAMEC, k::CM::KEYFULLNAMEC}};
    return findEventPicker(n, own);
}

int eventField(const QString& name)
{
    return rules::field(name.section(QLatin1Char(':'), 1, 1));
}

} // namespace

FormDecl bracketFormDecl(const BracketProfile& profile)
{
    FormDecl d;
    d.table = t::KumiteIndividual;
    d.window = profile.window;
    d.saveControl = kSave;
    d.captionIsAction = false; // the designed caption stays; the action goes to the status text
    d.idField = QStringLiteral("KE24:IDNUMERODEEVENTOKINDIVIDUAL");
    const FrameControls& fc = profile.controls;
    d.viewDisabled = {QStringLiteral("?KE24:QUEUE"), fc.getResults};
    for (const QString& b : {fc.saveAndContinue, fc.advance})
        if (b.compare(kSave, Qt::CaseInsensitive) != 0) // the framework's save control saves nothing under view
            d.viewDisabled << b;
    d.viewDisabled << fc.hidden << fc.viewDisabled;
    for (const PrintButton& p : profile.prints)
        d.viewDisabled << p.button;
    for (const BoutButton& b : profile.bouts)
        d.viewDisabled << b.button;
    for (const Lookup& l : profile.lookups)
        d.viewDisabled << l.button;
    return d;
}

BracketForm::BracketForm(Runtime& rt, ThreadContext& ctx, const BracketProfile& profile, FormDecl decl)
    : FormProcedure(rt, ctx, std::move(decl)), profile_(profile)
{
    for (const Lookup& l : profile_.lookups)
        lookupByControl_.insert(l.control.toUpper(), l);
    addHandlers();
}

void BracketForm::addHandlers()
{
    for (const ResultPair& p : profile_.results)
        on(p.box, [this, p] { return resultBox(p); });
    for (const QString& box : profile_.onDeck)
        on(box, [this, box] { return onDeckBox(box); });
    for (const BoutButton& b : profile_.bouts)
        on(b.button, [this, b] { return boutList(b); });
    for (const PrintButton& p : profile_.prints)
        on(p.button, [this, p] { return print(p); });
    for (const QString& c : profile_.writeOnAccept)
        on(c, [this] { return writeNow(); });
    for (const Lookup& l : profile_.lookups) {
        on(l.control, [this, l] {
            // The save's pass over all fields opens no picker: each entry was looked up when it was accepted, and
            // pickers opened from that pass would stack up without waiting for one another.
            if (!inAcceptPass())
                runLookup(l, Trigger::Accepted);
            return Accept::Done;
        });
        on(l.button, [this, l] {
            if (window()->update())
                runLookup(l, Trigger::Button);
            return Accept::Done;
        });
    }
    for (const QString& box : {kRegistrar, kManual})
        on(box, [this] {
            applyRules();
            refresh();
            return Accept::Done;
        });
    on(kRandom, [this] { return randomRange(); });
    const FrameControls& fc = profile_.controls;
    on(fc.resetChart, [this] { return resetChart(); });
    on(fc.resetRegistrations, [this] { return resetRegistrations(); });
    on(fc.randomSelect, [this] { return randomSelect(); });
    on(fc.registerCompetitors, [this] { return registerCompetitors(); });
    on(fc.saveAndContinue, [this] { return saveAndContinue(); });
    on(fc.advance, [this] { return advance(); });
    on(fc.getResults, [this] { return getResults(); });
}

// ------------------------------------------------------------------------------------------------ opening

void BracketForm::prepare()
{
    vars().add(QStringLiteral("COUNTRECORDSPANTALLA"), db::Decimal(7, 2), DecimalValue(0, 2));
    vars().add(QStringLiteral("BYECONUNT"), db::Decimal(7, 0), DecimalValue::fromInt(0));
    // An event stamped with another bracket size belongs to the form of that size.
    const std::int64_t size = event().dec(f::KE24::KEYDE4816).toInt();
    wrongSize_ = request() != Request::Insert && size != 0 && size != profile_.seats;
    if (wrongSize_)
        return;
    FormProcedure::prepare();
    if (request() != Request::Delete)
        tournamentOpen_ = ctx().openWithRelations(t::TournamentList).ok();
}

void BracketForm::init()
{
    if (wrongSize_) {
        const auto size = event().dec(f::KE24::KEYDE4816).toInt();
        runtime().show({QStringLiteral("Wrong Bracket"),
                        QStringLiteral("This event is a bracket of %1 competitors. Open it from the list of the "
                                       "%1-competitor events.")
                            .arg(size),
                        {},
                        true});
        finish(Response::Cancelled);
        return;
    }
    FormProcedure::init();
}

void BracketForm::fillDefaults()
{
    const QString tournament = ctx().globals().str(g::ActiveTournamentCode);
    if (event().str(f::KE24::CODIGODEEVENTO).trimmed().isEmpty() && !tournament.trimmed().isEmpty())
        event().set(f::KE24::CODIGODEEVENTO, tournament);
    if (event().str(f::KE24::MODALIDAD).trimmed().isEmpty())
        event().set(f::KE24::MODALIDAD, profile_.modality);
    if (event().str(f::KE24::TATAMIMATSNO).trimmed().isEmpty())
        event().set(f::KE24::TATAMIMATSNO, QStringLiteral("TATAMI MAT 1"));
}

void BracketForm::initForm()
{
    if (!isViewOnly()) {
        fillDefaults();
        if (event().isChanged())
            write(); // the defaults are stored at once
        window()->display();
    }
    window()->setHidden(QStringLiteral("?BYECONUNT"), true);
    for (const QString& c : profile_.controls.hidden)
        window()->setHidden(c, true);
    applyRules();
    window()->select(profile_.controls.firstField);
}

void BracketForm::kill()
{
    FormProcedure::kill();
    if (tournamentOpen_)
        ctx().closeWithRelations(t::TournamentList);
    tournamentOpen_ = false;
}

// ------------------------------------------------------------------------------------------------ rules

bool BracketForm::checked(const QString& box) const
{
    auto* b = qobject_cast<QAbstractButton*>(const_cast<BracketForm*>(this)->window()->control(box));
    return b && b->isChecked();
}

void BracketForm::enable(const QString& control, bool enabled)
{
    const bool locked = isViewOnly() && formDecl().viewDisabled.contains(control, Qt::CaseInsensitive);
    window()->setEnabled(control, enabled && !locked);
}

void BracketForm::applyRules()
{
    const bool registrar = checked(kRegistrar);
    for (const QString& b : profile_.registrarButtons)
        enable(b, registrar);
    const bool manual = checked(kManual);
    for (const QString& e : profile_.manualEntries)
        enable(e, manual);
    for (const ResultPair& p : profile_.results)
        if (!p.partner.isEmpty())
            enable(p.partner, !checked(p.box));
    // An on-deck group: one checked box disables the others; none checked enables all.
    std::vector<QStringList> groups = profile_.onDeckGroups;
    if (groups.empty())
        groups.push_back(QStringList(profile_.onDeck.begin(), profile_.onDeck.end()));
    for (const QStringList& group : groups) {
        QString on;
        for (const QString& box : group)
            if (box != profile_.onDeckFree && checked(box) && on.isEmpty())
                on = box;
        for (const QString& box : group)
            enable(box, on.isEmpty() || box == on);
    }
}

QStringList BracketForm::onDeckGroupOf(const QString& box) const
{
    for (const QStringList& group : profile_.onDeckGroups)
        if (group.contains(box, Qt::CaseInsensitive))
            return group;
    return QStringList(profile_.onDeck.begin(), profile_.onDeck.end());
}

// ------------------------------------------------------------------------------------------------ writing

bool BracketForm::write()
{
    if (isViewOnly())
        return false;
    return writeRecord().ok(); // a failure is reported by the engine
}

void BracketForm::tell(const QString& text, std::function<void()> then)
{
    QString shown = text;
    shown.replace(QLatin1String(" | "), QLatin1String("\n")).replace(QLatin1Char('|'), QLatin1Char('\n'));
    ask({kValidation, shown.trimmed(), {}, false}, [then = std::move(then)](int) {
        if (then)
            then();
    });
}

Accept BracketForm::acceptControl(const QString& control)
{
    const QString c = control.toUpper();
    if (isViewOnly() && c != QLatin1String("?OK") && c != QLatin1String("?CANCEL"))
        return Accept::Done; // nothing under view writes or opens a picker
    const auto it = handlers_.constFind(c);
    return it == handlers_.constEnd() ? Accept::Done : (*it)();
}

Accept BracketForm::writeNow()
{
    if (!inAcceptPass())
        write();
    return Accept::Done;
}

Accept BracketForm::randomRange()
{
    const std::int64_t v = event().dec(f::KE24::RANDOM).toInt();
    return v >= 1 && v <= 3 ? Accept::Done : Accept::Refused;
}

// A box of a bout: the partner loses before anything is stored, so the file never holds two winners of one bout.
Accept BracketForm::resultBox(const ResultPair& p)
{
    if (inAcceptPass())
        return Accept::Done;
    const int own = eventField(p.box.mid(1));
    const bool on = checked(p.box);
    rules::put(event(), own, DecimalValue::fromInt(on ? 1 : 0));
    if (!p.partner.isEmpty()) {
        if (on)
            rules::put(event(), eventField(p.partner.mid(1)), DecimalValue::fromInt(0));
        enable(p.partner, !on);
    }
    write();
    refresh();
    return Accept::Done;
}

Accept BracketForm::onDeckBox(const QString& box)
{
    if (inAcceptPass())
        return Accept::Done;
    if (box != profile_.onDeckFree) {
        const bool on = checked(box);
        for (const QString& other : onDeckGroupOf(box))
            enable(other, !on || other == box);
    }
    refresh();
    return Accept::Done;
}

// ------------------------------------------------------------------------------------------------ buttons

Accept BracketForm::resetChart()
{
    if (!window()->update())
        return Accept::Done;
    profile_.resetChart(event());
    if (!write())
        return Accept::Done; // reported
    for (const ResultPair& p : profile_.results)
        enable(p.box, true);
    refresh(true);
    QApplication::beep();
    return Accept::Done;
}

Accept BracketForm::resetRegistrations()
{
    if (!window()->update())
        return Accept::Done;
    rules::clearRegistrations(event(), profile_.seats);
    if (!write())
        return Accept::Done;
    window()->display();
    QApplication::beep();
    return Accept::Done;
}

Accept BracketForm::registerCompetitors()
{
    if (!window()->update())
        return Accept::Done;
    rules::registerCompetitors(event(), profile_.seats);
    if (!write())
        return Accept::Done;
    refresh(true);
    QApplication::beep();
    return Accept::Done;
}

Accept BracketForm::randomSelect()
{
    if (drawing_ || !window()->update())
        return Accept::Done;
    const QString category = event().str(f::KE24::CATEGORIA), division = event().str(f::KE24::DIVICION);
    if (const auto tooLong = rules::tooLongToMatch(category, division, 20)) {
        tell(*tooLong);
        return Accept::Done;
    }
    // The competitors of the active tournament registered for kumite in the event's category and division.
    const QString tournament = ctx().globals().str(g::ActiveTournamentCode);
    Table& cm = ctx().table(t::Competidor);
    std::vector<rules::Entry> found;
    if (!cm.open().ok())
        return Accept::Done; // reported
    cm.set(-1);
    Status s;
    while ((s = cm.next()).ok()) {
        const Record& c = cm.rec();
        if (c.dec(f::CM::REGISTRACIONPAGOKUMITE) == DecimalValue::fromInt(1) &&
            rules::sameText(c.str(f::CM::CATEGORIA), category) && rules::sameText(c.str(f::CM::DIVICION), division) &&
            rules::sameText(c.str(f::CM::CODIGODEEVENTO), tournament))
            found.push_back({c.str(f::CM::FULLNAMEC), c.str(f::CM::DOJONAME)});
    }
    cm.close();
    if (s.code != kEndOfFile)
        return Accept::Done; // reported by the engine; no draw on a part of the register
    rules::clearRegistrations(event(), profile_.seats);
    vars().set(QStringLiteral("COUNTRECORDSPANTALLA"), DecimalValue::fromInt(static_cast<std::int64_t>(found.size())));
    window()->display();
    const rules::DrawSize& size = rules::drawSize(profile_.seats);
    const int n = static_cast<int>(found.size());
    const rules::SizeAdvice* advice = nullptr;
    if (size.fewerThan > 0 && n < size.fewerThan)
        advice = &size.fewer;
    else if (n > size.moreThan)
        advice = &size.more;
    if (!advice) {
        drawFrom(found);
        return Accept::Done;
    }
    drawing_ = true;
    // The messages one after the other, then the advice window; the draw goes on whatever the answer.
    auto messages = std::make_shared<QStringList>(advice->messages);
    auto next = std::make_shared<std::function<void()>>();
    *next = [this, messages, next, window = advice->window, found]() {
        if (!messages->isEmpty()) {
            const QString m = messages->takeFirst();
            tell(m, whileOpen([next] { (*next)(); }));
            return;
        }
        call(window, Request::None, [this, found, next](Response) {
            *next = nullptr; // breaks the cycle
            drawFrom(found);
        });
    };
    (*next)();
    return Accept::Done;
}

void BracketForm::drawFrom(const std::vector<rules::Entry>& found)
{
    drawing_ = false;
    const rules::RandomInt random = rules::seededRandom(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
    rules::RandomPicScratch scratch(ctx(), random);
    const int pattern = static_cast<int>(event().dec(f::KE24::RANDOM).toInt());
    const rules::DrawResult r = rules::drawBracket(rules::drawSize(profile_.seats), found, pattern, random, scratch);
    vars().set(QStringLiteral("BYECONUNT"), DecimalValue::fromInt(r.counter));
    if (r.failed || !scratch.ok()) {
        window()->display();
        tell(QStringLiteral("The draw could not keep its places in the RandomPic file: nothing was drawn."));
        return;
    }
    rules::setRegistrations(event(), r.entries);
    window()->display();
    QApplication::beep();
    if (r.accepted)
        tell(QStringLiteral("Done"));
    else
        tell(QStringLiteral("No draw within %1 attempts keeps byes, dojos and empty places apart in the first round. "
                            "| The last draw is shown: check its pairs, or change them by hand.")
                 .arg(r.draws));
}

Accept BracketForm::saveAndContinue()
{
    if (!window()->update())
        return Accept::Done;
    (profile_.saveContinue ? profile_.saveContinue : profile_.advance)(event());
    // The size stamp goes with this write, so the lists know the event's bracket at once.
    if (event().dec(f::KE24::KEYDE4816).isZero())
        event().set(f::KE24::KEYDE4816, DecimalValue::fromInt(profile_.seats));
    if (!write())
        return Accept::Done;
    enable(profile_.controls.advance, true);
    refresh(true);
    QApplication::beep();
    return Accept::Done;
}

Accept BracketForm::advance()
{
    beepAfterSave_ = false;
    if (isViewOnly())
        return Accept::Done;
    profile_.advance(event());
    profile_.readyPair(event());
    if (event().dec(f::KE24::KEYDE4816).isZero())
        event().set(f::KE24::KEYDE4816, DecimalValue::fromInt(profile_.seats));
    if (!write())
        return Accept::Refused; // reported; the save does not go on
    refresh(true);
    if (profile_.controls.advance.compare(kSave, Qt::CaseInsensitive) == 0)
        beepAfterSave_ = true; // the framework's save follows
    else
        QApplication::beep();
    return Accept::Done;
}

// The window is redisplayed on the form's timer; the entry being edited keeps what is typed in it.
void BracketForm::takeTimer()
{
    if (isSuspended() || isSaving() || inAcceptPass() || !window())
        return;
    const QWidget* editing = QApplication::focusWidget();
    for (const QString& name : window()->controlNames())
        if (window()->control(name) != editing)
            window()->display(name);
}

void BracketForm::afterSave()
{
    if (std::exchange(beepAfterSave_, false))
        QApplication::beep();
}

Accept BracketForm::getResults()
{
    // The stored event holds what the scoreboards wrote; what this window changed and has not stored stays.
    if (!table().rereadKeepingEdits().ok())
        return Accept::Done; // reported
    if (profile_.anyResult(event()))
        enable(profile_.controls.advance, true);
    refresh(true);
    QApplication::beep();
    return Accept::Done;
}

Accept BracketForm::boutList(const BoutButton& b)
{
    enable(profile_.controls.advance, false);
    if (!window()->update())
        return Accept::Done;
    if (b.beeps)
        QApplication::beep();
    if (b.ownThread) {
        start(b.list);
        refresh();
        return Accept::Done;
    }
    // The list and its scoreboard store the results in the file; the form's buffer stays its own event, and shows
    // what the bouts stored with what this window changed and has not stored yet.
    call(b.list, Request::None, [this, kept = event()](Response) {
        event() = kept;
        table().rereadKeepingEdits(); // a failed read is reported; the chart then shows the form's own copy
        refresh();
    });
    return Accept::Done;
}

Accept BracketForm::print(const PrintButton& p)
{
    ctx().globals().set(p.printKey.toStdString(), event().value(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL));
    window()->update();
    start(p.report);
    refresh();
    return Accept::Done;
}

// ------------------------------------------------------------------------------------------------ lookups

void BracketForm::takeSelected(const QString& control)
{
    const QString c = control.toUpper();
    const bool again = c == lastLookup_;
    lastLookup_.clear();
    if (again || isViewOnly() || isSuspended() || inAcceptPass() || isSaving() || drawing_)
        return;
    const auto it = lookupByControl_.constFind(c);
    if (it != lookupByControl_.constEnd())
        runLookup(*it, Trigger::Entered);
}

void BracketForm::runLookup(const Lookup& l, Trigger trigger)
{
    const Picker* picker = pickerByNumber(l.picker);
    if (!picker || isViewOnly())
        return;
    const int own = eventField(l.field);
    const QString value = event().str(own);
    Table& t = ctx().table(picker->table);
    if (trigger == Trigger::Accepted && value.trimmed().isEmpty())
        return refresh(true);
    // A registration holding a bye is no competitor to look up.
    if (l.picker == 6 && trigger != Trigger::Button && rules::sameText(value, rules::kBye))
        return refresh(trigger == Trigger::Accepted);
    if (trigger != Trigger::Button) {
        t.rec().clear();
        t.rec().set(picker->value, value);
        if (t.tryFetch(picker->key).ok()) {
            if (trigger == Trigger::Accepted)
                takePick(l, true, trigger); // the related fields of what was found
            return refresh(trigger == Trigger::Accepted);
        }
    } else {
        t.rec().set(picker->value, value);
    }
    lastLookup_ = l.control.toUpper();
    callPicker(profile_.pickerNames.value(l.picker, QString::fromLatin1(picker->procedure)),
               [this, l, trigger](Response r) {
                   takePick(l, r == Response::Completed, trigger);
                   if (r != Response::Completed && trigger == Trigger::Accepted) {
                       window()->select(l.control);
                       return;
                   }
                   refresh(trigger != Trigger::Entered);
               });
}

void BracketForm::takePick(const Lookup& l, bool picked, Trigger trigger)
{
    if (isViewOnly())
        return;
    const Picker* picker = pickerByNumber(l.picker);
    Record& ev = event();
    const Record& chosen = ctx().table(picker->table).rec();
    if (!picked && trigger == Trigger::Button)
        return; // a cancelled pick of a button changes nothing
    if (picked)
        rules::put(ev, eventField(l.field), chosen.value(picker->value));
    if (l.picker == 2) {
        rules::put(ev, rules::field(QStringLiteral("FECHAEVENTO")),
                   picked ? chosen.value(f::TOL::FECHAEVENTO) : Value());
        rules::put(ev, rules::field(QStringLiteral("NOMBREDELEVENTO")),
                   picked ? chosen.value(f::TOL::NOMBRETORNEO) : Value(QString()));
        rules::put(ev, rules::field(QStringLiteral("DIRECIONDELEVENTO")),
                   picked ? chosen.value(f::TOL::DIRECCION) : Value(QString()));
    }
    if (l.picker == 6 && !l.dojo.isEmpty())
        rules::put(ev, eventField(l.dojo), picked ? chosen.value(f::CM::DOJONAME) : Value(QString()));
}

} // namespace qv::arenadesk::kumite
