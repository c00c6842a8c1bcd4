#include "arenadesk/kumite/bracket_form.h"

#include <QApplication>
#include <QDateTime>

#include "kumite_rules/random_pic.h"
#include "kumite_rules/registrations.h"
#include "kumite_rules/slots.h"
#include "database/fields/Competidor.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Globals.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/Modalidades.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentList.h"
#include "event_forms/pickers.h"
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
// The close flag box of each size (the eight-competitor window names its box with a suffix).
const QStringList kCloseFlags = {QStringLiteral("?KE24:CERRAR"), QStringLiteral("?KE24:CERRAR:2")};
const QString kCategoryInfo = QStringLiteral("LOC:DIVISIONINFO");

using Accept = FormProcedure::Accept;
using eventforms::EventPicker;
using Picker = EventPicker;

const Picker* pickerByNumber(int n)
{
    static const Picker own[] = {{6, "SelectCompetidor", t::Competidor, f::CM::FULLNAMEC, k::CM::KEYFULLNAMEC}};
    return eventforms::findEventPicker(n, own);
}

int eventField(const QString& name)
{
    return rules::field(name.section(QLatin1Char(':'), 1, 1));
}

// " | " or "|" starts a new line; the message is shown without the blanks around it.
QString tidy(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String(" | "), QLatin1String("\n")).replace(QLatin1Char('|'), QLatin1Char('\n'));
    return shown; // a closing bar leaves an empty line
}

} // namespace

FormDecl bracketFormDecl(const BracketProfile& profile)
{
    FormDecl d;
    d.table = t::KumiteIndividual;
    d.window = profile.window;
    d.saveControl = kSave;
    d.captionIsAction = profile.captionIsAction;
    d.statusControl = profile.statusControl;
    d.idField = QStringLiteral("KE24:IDNUMERODEEVENTOKINDIVIDUAL");
    const FrameControls& fc = profile.controls;
    d.viewDisabled = {QStringLiteral("?KE24:QUEUE"), fc.getResults};
    for (const QString& b : {fc.saveAndContinue, fc.advance})
        if (b.compare(kSave, Qt::CaseInsensitive) != 0) // the framework's save control saves nothing under view
            d.viewDisabled << b;
    d.viewDisabled << fc.hidden << fc.viewDisabled;
    if (!fc.preview.isEmpty())
        d.viewDisabled << fc.preview;
    for (const PrintButton& p : profile.prints)
        (profile.printsUnderView ? d.viewEditable : d.viewDisabled) << p.button;
    for (const BoutButton& b : profile.bouts)
        d.viewDisabled << b.button;
    for (const Lookup& l : profile.lookups)
        d.viewDisabled << l.button;
    d.viewEditable << kCloseFlags << fc.viewEditable;
    return d;
}

BracketForm::BracketForm(Runtime& rt, ThreadContext& ctx, const BracketProfile& profile, FormDecl decl)
    : EventForm(rt, ctx, std::move(decl)), profile_(profile)
{
    // The save's pass leaves the lookup fields as they are: each was looked up when it was accepted.
    setLookupsInSavePass(false);
    setViewRunsOnlyClosing(true);
    addLookups();
    addHandlers();
    boxRules_.enablers = {{kRegistrar, profile_.registrarButtons}, {kManual, profile_.manualEntries}};
    for (const ResultPair& p : profile_.results)
        if (!p.partner.isEmpty())
            boxRules_.pairs.emplace_back(p.box, p.partner);
    if (profile_.onDeckGroups.empty())
        boxRules_.groups.push_back({QStringList(profile_.onDeck.begin(), profile_.onDeck.end()), profile_.onDeckFree});
    for (const QStringList& group : profile_.onDeckGroups)
        boxRules_.groups.push_back({group, profile_.onDeckFree});
}

void BracketForm::addLookups()
{
    for (const Lookup& l : profile_.lookups) {
        const Picker* picker = pickerByNumber(l.picker);
        if (!picker)
            continue;
        eventforms::Lookup d;
        d.control = l.control;
        d.field = eventField(l.field);
        d.button = l.button;
        d.procedure = profile_.pickerNames.value(l.picker, QString::fromLatin1(picker->procedure));
        d.table = picker->table;
        d.value = picker->value;
        d.key = picker->key;
        d.foundTakesValue = true; // the register's own spelling
        if (l.picker == 2)
            d.copies = {{rules::field(QStringLiteral("FECHAEVENTO")), f::TOL::FECHAEVENTO},
                        {rules::field(QStringLiteral("NOMBREDELEVENTO")), f::TOL::NOMBRETORNEO},
                        {rules::field(QStringLiteral("DIRECIONDELEVENTO")), f::TOL::DIRECCION}};
        if (l.picker == 6) {
            if (!l.dojo.isEmpty())
                d.copies = {{eventField(l.dojo), f::CM::DOJONAME}};
            // a registration holding a bye is no competitor to look up
            d.notLookedUp = [](const QString& v) { return rules::sameText(v, rules::kBye); };
        }
        addLookup(std::move(d));
    }
}

void BracketForm::addHandlers()
{
    for (const ResultPair& p : profile_.results)
        on(p.box, [this, p] { return resultBox(p); });
    for (const QString& box : profile_.onDeck)
        on(box, [this, box] { return onDeckBox(box); });
    for (const BoutButton& b : profile_.bouts)
        on(b.button, [this, b] { return boutList(b); });
    for (const QString& c : profile_.writeOnAccept)
        on(c, [this] { return writeNow(); });
    for (const QString& box : {kRegistrar, kManual})
        on(box, [this] {
            applyRules();
            refresh();
            return Accept::Done;
        });
    on(kRandom, [this] { return randomRange(); });
    for (const QString& box : kCloseFlags)
        on(box, [this] {
            if (isViewOnly())
                writeCloseFlag(f::KE24::CERRAR); // the one write of a view: the displays of the event close
            return Accept::Done;
        });
    const FrameControls& fc = profile_.controls;
    using eventforms::ButtonPolicy;
    using eventforms::Refresh;
    onButton(
        fc.resetChart, ButtonPolicy::writing(), [this] { profile_.resetChart(event()); },
        [this] {
            for (const ResultPair& p : profile_.results)
                enable(p.box, true);
        });
    onButton(fc.resetRegistrations, ButtonPolicy::writing(Refresh::Display),
             [this] { rules::clearRegistrations(event(), profile_.seats); });
    onButton(fc.registerCompetitors, ButtonPolicy::writing(),
             [this] { rules::registerCompetitors(event(), profile_.seats); });
    on(fc.randomSelect, [this] { return randomSelect(); });
    for (const PrintButton& p : profile_.prints)
        on(p.button, [this, p] {
            return startReport(p.report, p.printKey.toStdString(), event().value(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL));
        });
    on(fc.saveAndContinue, [this] { return saveAndContinue(); });
    on(fc.advance, [this] { return advance(); });
    if (!fc.preview.isEmpty())
        on(fc.preview, [this] { return preview(); });
    on(fc.getResults, [this] { return getResults(); });
}

// ------------------------------------------------------------------------------------------------ opening

void BracketForm::prepare()
{
    vars().add(QStringLiteral("COUNTRECORDSPANTALLA"), db::Decimal(7, 2), DecimalValue(0, 2));
    vars().add(QStringLiteral("BYECONUNT"), db::Decimal(7, 0), DecimalValue::fromInt(0));
    if (profile_.categoryInfo)
        vars().add(kCategoryInfo, db::String(45), Value(QString()));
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

std::vector<eventforms::Default> BracketForm::defaults()
{
    std::vector<eventforms::Default> out = {
        {f::KE24::CODIGODEEVENTO.index, ctx().globals().str(g::ActiveTournamentCode)},
        {f::KE24::TATAMIMATSNO.index, QStringLiteral("TATAMI MAT 1")}};
    if (!profile_.modality.isEmpty())
        out.push_back({f::KE24::MODALIDAD.index, profile_.modality});
    return out;
}

QString BracketForm::eventCodeControl() const
{
    for (const Lookup& l : profile_.lookups)
        if (l.picker == 2)
            return l.control;
    return {};
}

// The tournament's date and names the event code brings are all still blank.
bool BracketForm::tournamentBlank()
{
    return !event().date(f::KE24::FECHAEVENTO).isValid() && event().str(f::KE24::NOMBREDELEVENTO).trimmed().isEmpty() &&
           event().str(f::KE24::DIRECIONDELEVENTO).trimmed().isEmpty();
}

// An event code left as it was (typed again, or given at opening) brings the tournament's date and names, as an
// accepted one does, where they are still blank.
void BracketForm::takeEvent(const fw::Event& e)
{
    const bool leavingCode = e.kind == fw::EventKind::FocusLost && !isViewOnly() && !isSuspended() && !inAcceptPass() &&
                             e.control.compare(eventCodeControl(), Qt::CaseInsensitive) == 0;
    EventForm::takeEvent(e);
    if (leavingCode && !isFinished() && tournamentBlank() && takeLookedUp(eventCodeControl()))
        refresh(true);
}

void BracketForm::initForm()
{
    // the active tournament's code given to a new event brings its date and names with it
    const bool codeGiven = event().str(f::KE24::CODIGODEEVENTO).trimmed().isEmpty();
    fillDefaults();
    if (codeGiven && tournamentBlank())
        takeLookedUp(eventCodeControl());
    openingWrite();
    window()->setHidden(QStringLiteral("?BYECONUNT"), true);
    for (const QString& c : profile_.controls.hidden)
        window()->setHidden(c, true);
    applyRules();
    if (profile_.categoryInfo)
        refresh(true); // the category's division information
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

void BracketForm::applyRules()
{
    applyBoxRules(boxRules_);
}

QStringList BracketForm::onDeckGroupOf(const QString& box) const
{
    for (const QStringList& group : profile_.onDeckGroups)
        if (group.contains(box, Qt::CaseInsensitive))
            return group;
    return QStringList(profile_.onDeck.begin(), profile_.onDeck.end());
}

// ------------------------------------------------------------------------------------------------ writing

void BracketForm::tell(const QString& text, std::function<void()> then)
{
    EventForm::tell(tidy(text), std::move(then));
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

Accept BracketForm::randomSelect()
{
    if (drawing_ || !window()->update())
        return Accept::Done;
    const bool byDivision = profile_.drawByDivision;
    const QString category = event().str(f::KE24::CATEGORIA);
    const QString division = byDivision ? event().str(f::KE24::DIVICION) : QString();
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
            rules::sameText(c.str(f::CM::CATEGORIA), category) &&
            (!byDivision || rules::sameText(c.str(f::CM::DIVICION), division)) &&
            rules::sameText(c.str(f::CM::CODIGODEEVENTO), tournament))
            found.push_back({c.str(f::CM::FULLNAMEC), c.str(f::CM::DOJONAME)});
    }
    cm.close();
    if (s.code != kEndOfFile)
        return Accept::Done; // reported by the engine; no draw on a part of the register
    rules::clearRegistrations(event(), profile_.seats);
    vars().set(QStringLiteral("COUNTRECORDSPANTALLA"), DecimalValue::fromInt(static_cast<std::int64_t>(found.size())));
    window()->display();
    const rules::DrawSize& size = *profile_.draw;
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
    // the pass counter shows while the draw runs, painted at once on every pass
    const QString counter = QStringLiteral("?BYECONUNT");
    window()->setHidden(counter, false);
    const rules::DrawResult r = rules::drawBracket(*profile_.draw, found, pattern, random, scratch, [&](int passes) {
        vars().set(QStringLiteral("BYECONUNT"), DecimalValue::fromInt(passes));
        window()->display(counter);
        if (QWidget* w = window()->control(counter))
            w->repaint();
    });
    vars().set(QStringLiteral("BYECONUNT"), DecimalValue::fromInt(r.counter));
    window()->setHidden(counter, true);
    if (r.failed || !scratch.ok()) {
        window()->display();
        tell(QStringLiteral("The draw could not keep its places in the RandomPic file: nothing was drawn."));
        return;
    }
    rules::setRegistrations(event(), r.entries);
    window()->display();
    beep();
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
    beep();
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
        beep();
    return Accept::Done;
}

// The category's division information, looked up on every refresh and never stored.
void BracketForm::takeRefresh(bool force)
{
    if (profile_.categoryInfo && !inAcceptPass())
        vars().set(kCategoryInfo, Value(eventforms::categoryDivisionInfo(ctx(), event().str(f::KE24::CATEGORIA))));
    EventForm::takeRefresh(force);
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
        beep();
    if (std::exchange(insertSaving_, false) && profile_.controls.cancelOffAfterInsertSave) {
        cancelOff_ = true; // the event is stored: cancelling would no longer undo it
        enable(formDecl().cancelControl, false);
    }
}

// The form's own handling of an accepted control, before the frame's: "&Cancel" comes back at the next control
// after a save stored the inserted record, and an entry that writes first stores the record before its lookup.
FormProcedure::Accept BracketForm::acceptControl(const QString& control)
{
    if (!inAcceptPass()) {
        if (std::exchange(cancelOff_, false))
            enable(formDecl().cancelControl, true);
        insertSaving_ = mode() == Request::Insert && control.compare(formDecl().saveControl, Qt::CaseInsensitive) == 0;
    }
    if (!inAcceptPass() && profile_.controls.writeBeforeLookup.contains(control, Qt::CaseInsensitive))
        write(); // nothing under view; a failure is reported and the lookup still runs
    return EventForm::acceptControl(control);
}

// "RESULTADO": the chart the advancement gives, on the window only; it reaches the file with the next write.
Accept BracketForm::preview()
{
    if (isViewOnly())
        return Accept::Done;
    profile_.advance(event());
    beep();
    refresh(true);
    return Accept::Done;
}

Accept BracketForm::getResults()
{
    // The stored event holds what the scoreboards wrote; what this window changed and has not stored stays.
    if (!table().rereadKeepingEdits().ok())
        return Accept::Done; // reported
    if (profile_.anyResult(event()))
        enable(profile_.controls.advance, true);
    refresh(true);
    window()->display();
    applyRules(); // a result a scoreboard stored disables its loser's box as a ticked box does
    beep();
    return Accept::Done;
}

Accept BracketForm::boutList(const BoutButton& b)
{
    enable(profile_.controls.advance, false);
    if (!window()->update())
        return Accept::Done;
    if (b.beeps)
        beep();
    if (b.ownThread)
        return startList(b.list);
    // The list and its scoreboard store the results in the file; the form's buffer stays its own event, and shows
    // what the bouts stored with what this window changed and has not stored yet.
    call(b.list, Request::None, [this, kept = event()](Response) {
        event() = kept;
        table().rereadKeepingEdits(); // a failed read is reported; the chart then shows the form's own copy
        refresh();
        if (isFinished() || !window())
            return;
        window()->display();
        applyRules(); // the bout's result disables its loser's box, as a ticked box does
    });
    return Accept::Done;
}

} // namespace qv::arenadesk::kumite
