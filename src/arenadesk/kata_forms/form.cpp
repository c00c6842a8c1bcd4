#include "arenadesk/kata_forms/form.h"

#include <QApplication>
#include <algorithm>
#include <variant>
#include <QCursor>
#include <QMenu>
#include <stdexcept>
#include <utility>
#include <vector>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include "arenadesk/kata_forms/charts.h"
#include "arenadesk/kata_forms/controls.h"
#include "arenadesk/kata_forms/slot_names.h"
#include "arenadesk/kata_forms/window.h"
#include "kata_rules/event_results.h"
#include "kata_rules/kinds.h"
#include "kata_rules/traditional.h"
#include "arenadesk/size_advice/size_advice.h"
#include "database/fields/Competidor.h"
#include "database/fields/KataEvent.h"
#include "database/fields/TournamentList.h"
#include "database/fields/Globals.h"
#include "framework/centred_display.h"
#include "framework/graph.h"
#include "arenadesk/window_head.h"

namespace qv::arenadesk::kata16 {

using namespace qv::db;
using namespace qv::fw;

namespace {

const QString kValidation = QStringLiteral("Validation");
const QString kDone = QStringLiteral("Done");
const QString kMoreThan16 = QStringLiteral("Son más de 16 Competidores | ");
const QString kDivideByHand = QStringLiteral("Fabo de dividirlos Manualmente. | ");
const QString kNoDrawBox = QStringLiteral("Check the division or the category box to choose whom to draw.|Nothing "
                                          "was changed.");
const QString kNobodyToDraw =
    QStringLiteral("Nobody is left to draw: this division or category has no competitor of the tournament who has "
                   "paid the kata registration and is not drawn yet (\"Reset All Counter.\" frees the drawn ones).|"
                   "Nothing was changed.");
const DecimalValue kOne = DecimalValue::fromInt(1);

using Accept = FormProcedure::Accept;

bool isOne(const Value& v)
{
    return compareValues(v, Value(std::int64_t{1})) == 0;
}

// A KataEvent field by its "KE:" name; every name here is also a control's `use`, checked when the window is built.
int eventField(const QString& name)
{
    const int i = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)].fieldIndex(name.mid(3).toStdString());
    if (i < 0)
        throw std::logic_error("kata form: no field " + name.toStdString());
    return i;
}

} // namespace

namespace {

FormDecl buildFormDecl(const FormVariant& v)
{
    FormDecl d;
    d.table = t::KataEvent;
    d.window = kataEventWindow(v);
    d.saveControl = ctl::save;
    // the sixteen-competitor forms' title is the action message alone; the eight-competitor forms add the number
    d.numberInCaption = v.numberInCaption;
    // Under view every button that writes, looks up or starts is disabled; the eight-competitor forms leave their
    // "Resultado" (into the buffer only) and, but for the traditional one, their displays (which read the stored
    // event) usable.
    QStringList usable = {ctl::ok, ctl::cancel, ctl::save};
    if (v.wizard)
        usable.push_back(ctl::tabMenu); // the only way to its other pages
    if (v.layout != Layout::Sixteen) {
        usable.push_back(ctl::resultado);
        if (v.displaysInView)
            for (const Started& display : v.displays)
                if (std::find_if(v.displaysOffInView.begin(), v.displaysOffInView.end(), [&](const char* off) {
                        return QLatin1String(off) == QLatin1String(display.control);
                    }) == v.displaysOffInView.end())
                    usable.push_back(QString::fromLatin1(display.control));
    }
    for (const QString& b : buttonNames(d.window))
        if (!usable.contains(b))
            d.viewDisabled.push_back(b);
    d.viewDisabled.push_back(ctl::queue);
    d.viewEditable.push_back(ctl::closeFlag);
    return d;
}

} // namespace

const FormDecl& kataEventFormDecl(const FormVariant& variant)
{
    static const std::vector<std::pair<const FormVariant*, FormDecl>> decls = [] {
        std::vector<std::pair<const FormVariant*, FormDecl>> out;
        for (const FormVariant* v : {&sixteenVariant(), &eliteVariant(), &threeJudgesVariant(), &sevenJudgesVariant(),
                                     &threeJudgesSixteenVariant(), &threeJudgesEliteVariant(), &traditionalVariant(),
                                     &traditionalTeamVariant(), &fiveJudgesEightVariant(), &fiveJudgesBoutVariant(),
                                     &threeJudgesBoutVariant(), &sevenJudgesBoutVariant()})
            out.emplace_back(v, buildFormDecl(*v));
        return out;
    }();
    for (const auto& [v, decl] : decls)
        if (v == &variant)
            return decl;
    return decls.front().second;
}

KataEventC16Form::KataEventC16Form(Runtime& rt, ThreadContext& ctx, const FormVariant& variant)
    : EventForm(rt, ctx, kataEventFormDecl(variant)), variant_(variant)
{
    for (eventforms::Lookup& l : formLookups(variant.lookupRounds, variant.competitors, variant.registrationRows,
                                             variant.colourLookups, variant.kataPicker, variant.addressInRegion)) {
        l.button = variant.named(l.button);
        if (l.field == f::KE::MODALIDAD.index && !variant.modalityPicker.isEmpty())
            l.procedure = variant.modalityPicker;
        addLookup(std::move(l));
    }
    addHandlers();
    if (variant.layout != Layout::Sixteen)
        return; // no draw of competitors, no lists of them
    boxRules_.enablers = {{ctl::byCategory, {ctl::listCategory}},
                          {ctl::byDivision, {ctl::listDivision}},
                          {ctl::randomEnable, {ctl::random}},
                          {ctl::resetEnable, {ctl::reset, ctl::resetCounter}}};
    boxRules_.pairs = {{ctl::byCategory, ctl::byDivision}, {ctl::byDivision, ctl::byCategory}};
}

KataEventC16Form::~KataEventC16Form() = default;

void KataEventC16Form::addHandlers()
{
    using eventforms::ButtonPolicy;
    using eventforms::Refresh;
    on(ctl::ok, [this] { return okPressed(); });
    on(ctl::save, [this] { return updateResults(); });
    if (variant_.layout == Layout::Sixteen || variant_.resultadoButton)
        on(ctl::resultado, [this] { return resultado(); });
    on(variant_.rereadControl, [this] { return updateChart(); });
    if (!variant_.secondReread.isEmpty())
        on(variant_.secondReread, [this] { return updateChart(); });
    onButton(ctl::registerAll, ButtonPolicy::writing(), [this] { registerCompetitors(event(), variant_.competitors); });
    on(ctl::closeFlag, [this] { return writeCloseFlag(); });
    if (!variant_.drawForm.isEmpty()) // the traditional and team windows have none
        on(ctl::drawForm, [this] { return callDrawForm(); });
    if (!variant_.sidesReset.isEmpty())
        on(variant_.sidesReset, [this] { return resetSides(); });
    if (!variant_.cardManual.isEmpty()) {
        on(variant_.cardManual, [this] {
            applyDependentRules();
            refresh();
            return Accept::Done;
        });
        for (int j = 1; j <= variant_.judges; ++j)
            on(ctl::cardButton(j), [this, j] {
                // the save waits for the scores this judge's card is about to store: "Get Results" reads them
                if (variant_.cardsHoldSave)
                    enable(ctl::save, false);
                // A card carries its scores into the events of its own size only: the eight-competitor forms open
                // the eight-competitor cards' lists.
                static const char* const eightCards[] = {"BrowseCardJuez11",  "BrowseCardJuez22",  "BrowseCardJuez131",
                                                         "BrowseCardJuez141", "BrowseCardJuez151", "BrowseCardJuez161",
                                                         "BrowseCardJuez171"};
                return startList(variant_.layout == Layout::Sixteen
                                     ? QStringLiteral("BrowseCardJuez%1Competitors16").arg(j)
                                     : QString::fromLatin1(eightCards[j - 1]));
            });
    }
    for (const Started& r : variant_.reports)
        on(QString::fromLatin1(r.control), [this, p = QString::fromLatin1(r.procedure)] {
            return startReport(p, variant_.printKey, event().value(f::KE::NUMERODECOMPETICION));
        });
    for (const Started& d : variant_.displays)
        on(QString::fromLatin1(d.control), [this, p = QString::fromLatin1(d.procedure)] { return callDisplay(p); });
    if (variant_.layout != Layout::Sixteen)
        return;

    on(ctl::random, [this] { return randomSelect(); });
    onButton(ctl::reset, ButtonPolicy::inBuffer(Refresh::Display, kDone), [this] { clearRegistrations(event()); });
    on(ctl::resetCounter, [this] { return resetCounters(); });
    on(ctl::listDivision, [this] { return listCompetitors(DrawBy::Division); });
    on(ctl::listCategory, [this] { return listCompetitors(DrawBy::Category); });
    on(ctl::tabMenu, [this] { return showTabMenu(); });
    for (const QString& box : {ctl::byCategory, ctl::byDivision, ctl::randomEnable, ctl::resetEnable})
        on(box, [this] {
            applyDependentRules();
            refresh();
            return Accept::Done;
        });
    for (int place = 1; place <= 4; ++place)
        for (int finalist = 1; finalist <= kFinalists; ++finalist)
            on(ctl::overrideBox(place, finalist), [this, place, finalist] { return overridePlace(place, finalist); });
}

// ------------------------------------------------------------------------------------------------ opening

void KataEventC16Form::prepare()
{
    for (const QString& v : {ctl::varCategory, ctl::varDivision, ctl::varRandom, ctl::varReset, ctl::varCount})
        vars().add(v, db::Long(), std::int64_t{0});
    // The defaults go into the buffer before the form takes its copy of the record, so that they count as the
    // record it opened (the opening writes them); a form whose defaults count as a change fills them after.
    auto fillOpening = [this] {
        if (request() != Request::Insert && request() != Request::Change)
            return;
        const bool codeBlank = event().str(f::KE::CODIGOEVENTO).trimmed().isEmpty();
        fillDefaults();
        // the active tournament's code given to the event brings its date and names with it where they are blank,
        // as a typed code does; the opening write stores them with the defaults
        const bool tournamentBlank =
            !event().date(f::KE::FECHADEEVENTO).isValid() && event().str(f::KE::NOMBREDEEVENTO).trimmed().isEmpty() &&
            event().str(f::KE::REGION).trimmed().isEmpty() && event().str(f::KE::MUNICIPIO).trimmed().isEmpty();
        if (codeBlank && tournamentBlank && !event().str(f::KE::CODIGOEVENTO).trimmed().isEmpty())
            takeLookedUp(QStringLiteral("?KE:CODIGOEVENTO"));
    };
    if (!variant_.defaultsAreChanges)
        fillOpening();
    markNewEvent();
    FormProcedure::prepare();
    if (variant_.defaultsAreChanges)
        fillOpening();
    if (request() != Request::Delete)
        tournamentOpen_ = ctx().openWithRelations(t::TournamentList).ok();
}

std::vector<eventforms::Default> KataEventC16Form::defaults()
{
    // An event of another family, or an earlier build's that does not fit this one, takes none of its defaults: its
    // opening would store this family's modality into it.
    if (!variant_.openingDefaults || (request() != Request::Insert && kata::refusal(event(), variant_.rules)))
        return {};
    std::vector<eventforms::Default> out = {{f::KE::CODIGOEVENTO.index, ctx().globals().str(g::ActiveTournamentCode)},
                                            {f::KE::DIVICION.index, QStringLiteral("MIXTA")},
                                            {f::KE::CATEGORIACODE.index, QStringLiteral("MIXTA")},
                                            {f::KE::TATAMIMATSNO.index, QStringLiteral("TATAMI MAT 1")}};
    // The modality tells the team families from the others: an earlier build's event that no family has claimed yet
    // takes it only from the save that claims it (claimModality), not from a look at it that may be cancelled.
    if (request() == Request::Insert || !kata::isUnclaimed(event().dec(f::KE::KEYDE357).toInt()))
        out.push_back({f::KE::MODALIDAD.index, variant_.modality});
    for (const auto& [field, value] : variant_.moreDefaults)
        out.push_back({eventField(QString::fromLatin1(field)), QString::fromLatin1(value)});
    return out;
}

void KataEventC16Form::initForm()
{
    markNewEvent();
    openingWrite(); // the defaults again, for a new record that the form had to prime itself
    chartReader_ = std::make_unique<ThreadContext>(ctx().database());
    charts_ = setUpResultCharts(variant_.charts, *window(), ctx(), *chartReader_, vars(), this);
    readStoredEvent(ctx(), *chartReader_);
    for (ProgramGraph* g : charts_)
        g->reset(false); // charts on tabs not shown load when their tab is
    applyDependentRules();
    // The marker a tie leaves in a place's name is longer than a name: the places show it whole, in a smaller size.
    for (const char* stem : {"PRIMER", "SEGUNDO", "TERCER", "CUARTO"})
        for (const char* group : {"", "FINAL", "DRAW", "WIN"})
            if (QWidget* name = window()->control(
                    QStringLiteral("?KE:%1LUGARNOMBRE%2").arg(QLatin1String(stem), QLatin1String(group))))
                fw::fitTextToWidth(name);
    if (auto* cancel = qobject_cast<QPushButton*>(window()->control(ctl::cancel)); cancel && cancel->icon().isNull())
        cancel->setIcon(cancel->style()->standardIcon(QStyle::SP_DialogCancelButton));
    shownTab_ = currentTab();
    if (auto* sheet = qobject_cast<QTabWidget*>(window()->control(ctl::sheet)))
        QObject::connect(sheet, &QTabWidget::currentChanged, this, [this](int tab) {
            shownTab_ = tab;
            if (variant_.resetInRowOnSecondTab)
                window()->setHidden(variant_.sidesReset, tab != 1);
        });
    // The sixteen-competitor windows start on their sheet: their "Resultado" lies off the window's edge, where a key
    // pressed at once would rank the first eight slots over the stored places.
    window()->select(variant_.layout == Layout::Sixteen ? ctl::sheet : ctl::resultado);
    if (auto* sheet = qobject_cast<QTabWidget*>(window()->control(ctl::sheet)); variant_.wizard && sheet)
        sheet->currentWidget()->setFocus(Qt::OtherFocusReason); // no tab row to hold it: the page shown holds it
}

void KataEventC16Form::kill()
{
    FormProcedure::kill();
    if (tournamentOpen_)
        ctx().closeWithRelations(t::TournamentList);
    tournamentOpen_ = false;
}

// ------------------------------------------------------------------------------------- controls and steps

void KataEventC16Form::takeRefresh(bool force)
{
    (void)force; // the buffer is what the window shows; the charts read the stored event at every reset
    window()->display();
    if (chartReader_)
        readStoredEvent(ctx(), *chartReader_);
    for (ProgramGraph* g : charts_) {
        g->reset(false);
        g->draw();
    }
}

bool KataEventC16Form::takeControls()
{
    return window()->update();
}

void KataEventC16Form::applyDependentRules()
{
    applyBoxRules(boxRules_);

    // "Jueses o Manual": the scores come from the judges' cards, or are typed here
    const bool cards = checked(variant_.cardManual);
    // (a window without the box has no card buttons either: its ?BUTTON5 is another button)
    for (int j = 1; j <= variant_.judges && !variant_.cardManual.isEmpty(); ++j) {
        window()->setHidden(ctl::cardButton(j), !cards);
        window()->setHidden(ctl::cardNumber(j), !cards);
    }
    for (int n = 1; n <= variant_.competitors; ++n)
        enable(variant_.named(ctl::scoreGroup(firstRoundSlot(n).bare)), !cards);
    for (const char round : variant_.scoreRounds)
        for (int k = 1; k <= (round == 'W' ? 2 : kFinalists); ++k)
            enable(variant_.named(ctl::scoreGroup(laterSlot(k, round).bare)), !cards);
}

void KataEventC16Form::takeTimer()
{
    // The seven-judge form's charts follow the stored event as the judges' cards store it. The entries show the
    // buffer, which the tick does not change: they are not redisplayed, so that typing in progress stays.
    if (!chartReader_)
        return;
    db::Table& stored = chartReader_->table(t::KataEvent);
    bool changed = true;
    if (stored.rec().hasRow() && stored.changedByOther(changed).ok() && !changed)
        return; // nothing stored since the charts read the event: they stand as they are
    readStoredEvent(ctx(), *chartReader_);
    for (ProgramGraph* g : charts_) {
        g->reset(false);
        g->draw();
    }
}

void KataEventC16Form::afterSave()
{
    if (std::exchange(beepAfterSave_, false)) {
        beep();
        tellScoredWithoutName(); // once the save is through: a message open during it would hold up its lookups
    }
}

// ----------------------------------------------------------------------------------------------- buttons

Accept KataEventC16Form::okPressed()
{
    beepAfterSave_ = false;
    markKind();
    return Accept::Done;
}

Accept KataEventC16Form::computeResults(const kata::EventRules& rules, std::array<QString, 4>* finalists)
{
    unnamed_.clear();
    if (!takeControls())
        return Accept::Refused;
    // every computation of the form ("Resultado" too) takes only the events of the form's own family
    if (const auto why = kata::refusal(event(), variant_.rules)) {
        tell(*why);
        return Accept::Refused;
    }
    const bool unclaimed = kata::isUnclaimed(event().dec(f::KE::KEYDE357).toInt());
    const kata::EventResult result = kata::compute(event(), rules);
    if (const auto overflow = variant_.applyResults ? variant_.applyResults(event()) : kata::apply(result, event())) {
        tell(QStringLiteral("The result %1 does not fit in %2.")
                 .arg(QString::fromStdString(overflow->value.toString()), QString::fromStdString(overflow->field)));
        return Accept::Refused;
    }
    if (unclaimed && !kata::isUnclaimed(event().dec(f::KE::KEYDE357).toInt()))
        claimModality(); // the computation marked the event this family's
    if (finalists)
        *finalists = result.finalistNames;
    if (!isViewOnly()) // a window opened to view cannot give them their names
        unnamed_ = kata::scoredWithoutName(result);
    return Accept::Done;
}

void KataEventC16Form::tellScoredWithoutName()
{
    if (const QString said = kata::scoredWithoutNameMessage(std::exchange(unnamed_, {})); !said.isEmpty())
        tell(said);
}

Accept KataEventC16Form::resultado()
{
    // Into the buffer only: the results reach the file with the next save.
    const Accept a = computeResults(variant_.resultado ? *variant_.resultado : variant_.rules);
    if (a == Accept::Done) {
        refresh(true);
        tellScoredWithoutName();
    }
    return a;
}

Accept KataEventC16Form::updateResults()
{
    beepAfterSave_ = false;
    if (isViewOnly())
        return Accept::Done; // the save that follows saves nothing under view
    // The places follow the scores as stored now: a judge's card may have stored new ones since the form read them.
    if (!takeControls() || !rereadScores())
        return Accept::Refused;
    if (const Accept asked = confirmClaim([this] { return updateResults(); }); asked != Accept::Done)
        return asked;
    if (computeResults(variant_.rules, &finalNames_) != Accept::Done)
        return Accept::Refused;
    if (!writeRecord().ok())
        return Accept::Refused; // reported; the save does not go on
    keepAsStored();             // the results are stored: a Cancel after a stopped save does not take them away again
    if (!variant_.sidesReset.isEmpty())
        showWinner(true);
    refresh(true);
    beepAfterSave_ = true; // once the window manager's save has gone through
    return Accept::Done;
}

bool KataEventC16Form::rereadScores()
{
    // The stored event holds what the judges' cards registered from their own threads. What this window changed
    // and has not saved yet is kept over it, unless another station has changed one of those fields meanwhile: the
    // user is told then and sees what is stored, with the typed values kept for Ctrl+H.
    std::vector<int> conflicts;
    const Status s = table().rereadKeepingEdits(&conflicts);
    if (s.code == ErrorCode::RecordChanged) {
        showChangedByOther();
        return false;
    }
    if (!s.ok())
        return false; // reported
    window()->display();
    return true;
}

Accept KataEventC16Form::updateChart()
{
    if (!takeControls() || !rereadScores())
        return Accept::Done;
    enable(ctl::save, true);
    refresh(true);
    beep();
    return Accept::Done;
}

Accept KataEventC16Form::writeCloseFlag()
{
    if (!inAcceptPass())
        FormProcedure::writeCloseFlag(f::KE::CERRAR); // at once, so that the displays close; a failure is reported
    return Accept::Done;
}

Accept KataEventC16Form::resetSides()
{
    // The stored event replaces the window's, unsaved edits included; both sides are then emptied here only, for
    // the next pair: the next write of the event stores them.
    if (!table().reread().ok())
        return Accept::Done; // reported
    enable(ctl::save, true);
    clearBoutSides(event(), std::max(variant_.judges, 5));
    showWinner(false); // both results are 0 now
    refresh(true);
    beep();
    return Accept::Done;
}

void KataEventC16Form::showWinner(bool shown)
{
    const auto value = [this](const char* name, int side) {
        return event().dec(eventField(QStringLiteral("KE:%1%2").arg(QLatin1String(name)).arg(side)));
    };
    const auto side = [&](int n) {
        kata::Contender c{n, value(variant_.sideResult, n)};
        if (variant_.sideTiebreak)
            c.tiebreak = value(variant_.sideTiebreak, n);
        return c;
    };
    const kata::BoutWinner w = shown ? kata::sidesWinner(side(1), side(2)) : kata::BoutWinner::Draw;
    window()->setHidden(ctl::winAka, w != kata::BoutWinner::Aka);
    window()->setHidden(variant_.winAo, w != kata::BoutWinner::Ao);
}

Accept KataEventC16Form::overridePlace(int place, int finalist)
{
    // Acts when the user ticks the box; a save's pass over the controls does not give the place again.
    if (inAcceptPass() || isViewOnly())
        return Accept::Done;
    if (event().dec(eventField(QStringLiteral("KE:COM%1PLASE%2").arg(place).arg(finalist))) == kOne) {
        kata::giveFinalPlace(event(), place, finalNames_[static_cast<size_t>(finalist - 1)]);
        refresh();
    }
    return Accept::Done;
}

std::vector<DrawFilter> KataEventC16Form::drawPasses()
{
    const QString tournament = ctx().globals().str(g::ActiveTournamentCode);
    std::vector<DrawFilter> passes;
    if (isOne(vars().get(ctl::varDivision)))
        passes.push_back({tournament, DrawBy::Division, event().str(f::KE::DIVICION)});
    if (isOne(vars().get(ctl::varCategory)))
        passes.push_back({tournament, DrawBy::Category, event().str(f::KE::CATEGORIACODE)});
    return passes;
}

Accept KataEventC16Form::resetCounters()
{
    if (!takeControls())
        return Accept::Done;
    std::vector<Record> drawn;
    Table& cm = ctx().table(t::Competidor);
    for (const DrawFilter& pass : drawPasses()) {
        if (!readCompetitors(ctx(), pass, Which::Drawn, drawn).ok())
            return Accept::Done; // reported
        for (const Record& c : drawn) {
            cm.rec() = c;
            cm.rec().set(f::CM::EXTRA5, DecimalValue(0, 2));
            if (!cm.update().ok())
                return Accept::Done; // reported; no "Done"
        }
    }
    tell(kDone);
    refresh(true);
    beep();
    return Accept::Done;
}

Accept KataEventC16Form::randomSelect()
{
    if (draw_ || !takeControls())
        return Accept::Done;
    // Count first: the advice on a pass of more than sixteen may stop the draw before anything changes.
    Draw draw;
    std::int64_t counted = 0;
    for (const DrawFilter& filter : drawPasses()) {
        DrawPass pass;
        if (!readCompetitors(ctx(), filter, Which::Registered, pass.drawable).ok())
            return Accept::Done; // reported
        // Every registered competitor of the division or category counts, drawn or not; the draw takes the free ones.
        pass.counted = static_cast<int>(pass.drawable.size());
        std::erase_if(pass.drawable, [](const Record& c) { return !isDrawable(c); });
        counted += pass.counted;
        draw.passes.push_back(std::move(pass));
    }
    vars().set(ctl::varCount, counted);
    window()->display(ctl::count);
    // Nobody to draw: the slots as they are stay, rather than blanked for nobody.
    if (std::all_of(draw.passes.begin(), draw.passes.end(), [](const DrawPass& p) { return p.drawable.empty(); })) {
        tell(draw.passes.empty() ? kNoDrawBox : kNobodyToDraw);
        return Accept::Done;
    }
    draw_ = std::move(draw);
    adviseDraw(0);
    return Accept::Done;
}

void KataEventC16Form::adviseDraw(size_t pass)
{
    if (!draw_ || isFinished())
        return;
    if (pass >= draw_->passes.size())
        return fillDraw();
    if (draw_->passes[pass].counted <= variant_.competitors)
        return adviseDraw(pass + 1);
    // More than the chart holds: say so and show the advice window; its OK goes on with the sixteen the chart
    // holds, its Cancel stops the draw with the event as it was.
    tell(kMoreThan16, [this, pass] {
        tell(kDivideByHand, [this, pass] {
            call(advice::kMas16, Request::None, [this, pass](Response r) {
                if (r != Response::Completed)
                    return endDraw();
                adviseDraw(pass + 1);
            });
        });
    });
}

void KataEventC16Form::fillDraw()
{
    if (!draw_)
        return;
    clearRegistrations(event());
    Table& cm = ctx().table(t::Competidor);
    for (const DrawPass& pass : draw_->passes) {
        for (const Record& c : pass.drawable) {
            const Record unplaced = event();
            if (placeCompetitor(event(), c) == 0)
                break; // the sixteen rows are taken
            // The mark first, then the slot: a draw stopped between the two (a kill, a failed write) leaves the
            // competitor marked and placed nowhere, never placed and still free for another event's draw.
            cm.rec() = c;
            cm.rec().set(f::CM::EXTRA5, DecimalValue(100, 2));
            if (!cm.update().ok()) {
                event() = unplaced;
                return endDraw(); // reported
            }
            if (!writeRecord().ok()) {
                // the slot the file did not take leaves the buffer too, and the mark is taken back (quietly: the
                // failure is reported once); a mark that stays only keeps the competitor out of later draws
                event() = unplaced;
                cm.rec().set(f::CM::EXTRA5, DecimalValue(0, 2));
                cm.put();
                return endDraw(); // reported
            }
        }
    }
    // the event as drawn; "Done" only once it is stored
    window()->display();
    draw_.reset();
    if (!writeRecord().ok())
        return refresh(); // reported
    tell(kDone, [this] {
        refresh(true);
        beep();
    });
}

void KataEventC16Form::endDraw()
{
    draw_.reset();
    refresh();
}

Accept KataEventC16Form::listCompetitors(DrawBy by)
{
    const bool division = by == DrawBy::Division;
    return startList(QString::fromLatin1(division ? variant_.divisionReport : variant_.categoryReport),
                     [this, division] {
                         const QString value = event().str(division ? f::KE::DIVICION : f::KE::CATEGORIACODE).left(20);
                         ctx().globals().set(division ? variant_.divisionGlobal : variant_.categoryGlobal, value);
                     });
}

Accept KataEventC16Form::callDisplay(const QString& procedure)
{
    if (!takeControls())
        return Accept::Done;
    // A display only shows the event; whatever it does with the thread's buffer, the form's unsaved edits come back.
    call(procedure, Request::View, [this, kept = event()](Response) {
        event() = kept;
        refresh();
    });
    return Accept::Done;
}

void KataEventC16Form::markKind()
{
    // an event without a family of its own takes the form's (the kinds its rules would then compute)
    if (isViewOnly())
        return;
    if (const auto kind = kata::kindToMark(event(), variant_.rules)) {
        event().set(f::KE::KEYDE357, DecimalValue::fromInt(*kind));
        claimModality();
    }
}

Accept KataEventC16Form::confirmClaim(std::function<Accept()> again)
{
    if (claimConfirmed_ || isViewOnly() || !variant_.rules.family || !variant_.rules.kind)
        return Accept::Done;
    const std::optional<QString> question = kata::claimQuestion(event(), *variant_.rules.family);
    if (!question)
        return Accept::Done;
    QString text = *question;
    text.replace(QLatin1Char('|'), QLatin1Char('\n'));
    // An answer given before ask() returns (a test's) is taken here; a later one continues the pending control.
    struct Asking {
        bool inside = true;
        std::optional<int> early;
    };
    auto asking = std::make_shared<Asking>();
    ask({window()->widget()->windowTitle(), text, {fw::formtext::yes, fw::formtext::no}, false},
        [this, asking, again](int button) {
            if (asking->inside) {
                asking->early = button;
                return;
            }
            if (button != 0) {
                continueAccept(false); // nothing computed, nothing written
                return;
            }
            claimConfirmed_ = true;
            continueAccept(again() == Accept::Done);
        });
    asking->inside = false;
    if (!asking->early)
        return Accept::Pending;
    if (*asking->early != 0)
        return Accept::Refused;
    claimConfirmed_ = true;
    return again();
}

void KataEventC16Form::claimModality()
{
    // the modality the opening held back from an event that no family had claimed, now that this one claims it
    if (event().str(f::KE::MODALIDAD).trimmed().isEmpty() && !variant_.modality.trimmed().isEmpty())
        event().set(f::KE::MODALIDAD, variant_.modality);
}

void KataEventC16Form::markNewEvent()
{
    // A new event is of the form's family from its opening write on: no other family's list shows it, no other
    // family's form takes it, while it is being entered.
    if (request() == Request::Insert && variant_.rules.family && event().dec(f::KE::KEYDE357).isZero())
        event().set(f::KE::KEYDE357, DecimalValue::fromInt(kata::kindOf(*variant_.rules.family).code));
}

Accept KataEventC16Form::callDrawForm()
{
    if (!takeControls())
        return Accept::Done;
    // an event this family does not compute goes to no draw form, whose opening would store its defaults into it
    if (const auto why = kata::refusal(event(), variant_.rules)) {
        tell(*why);
        return Accept::Done;
    }
    if (const Accept asked = confirmClaim([this] { return callDrawForm(); }); asked != Accept::Done)
        return asked;
    markKind(); // the draw form computes the event by the rules of the family its kind names
    call(variant_.drawForm, Request::Change, [this](Response) { refresh(true); });
    return Accept::Done;
}

Accept KataEventC16Form::showTabMenu()
{
    auto* sheet = qobject_cast<QTabWidget*>(window()->control(ctl::sheet));
    if (!sheet)
        return Accept::Done;
    auto* menu = new QMenu(window()->widget());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList& tabs = variant_.tabs;
    for (int i = 0; i < tabs.size(); ++i) {
        QAction* a = menu->addAction(tabs[i]);
        a->setCheckable(true);
        a->setChecked(i == sheet->currentIndex());
        QObject::connect(a, &QAction::triggered, sheet, [sheet, i] { sheet->setCurrentIndex(i); });
    }
    menu->popup(QCursor::pos());
    return Accept::Done;
}

// ------------------------------------------------------------------------------------------------ lookups

int KataEventC16Form::currentTab()
{
    auto* sheet = qobject_cast<QTabWidget*>(window()->control(ctl::sheet));
    return sheet ? sheet->currentIndex() : 0;
}

} // namespace qv::arenadesk::kata16
