/*
 * Builds the tie-break draw window from a variant's numbers and runs its buttons on the event
 * record. buildDecl turns the variant into a declaration, and the DrawForm constructor hooks up
 * the pickers and button handlers. The scoring buttons first take the window's entries into the
 * record buffer, then compute() checks the event, scores it and puts the results back; Save
 * Results also reads in the stored scores before that and writes after it. beepAfterSave_ and
 * unnamed_ carry the outcome to afterSave(). Control names must agree between declaration and
 * handlers, so both take them from ctl and SlotName.
 */
#include "arenadesk/draw/draw_form.h"

#include <array>

#include "arenadesk/kata_forms/slot_names.h"
#include "arenadesk/window_head.h"
#include "database/fields/Competidor.h"
#include "database/fields/Globals.h"
#include "database/fields/KataEvent.h"
#include "database/fields/Katas.h"
#include "framework/form.h"
#include "kata_rules/layout.h"

namespace qv::arenadesk::draw {

using namespace qv::db;
using namespace qv::fw;
using kata16::laterSlot;
using kata16::SlotName;

namespace {

constexpr int kDrawSlots = 4;
const QString kScorePicture = QStringLiteral("@n-5.2B"); // two decimals, blank when zero
const QString kResultPicture = QStringLiteral("@n-6.2");

// A KataEvent field by its "KE:" name.
int eventField(const QString& name)
{
    // mid(3) drops the "KE:", so "KE:PRIMERLUGARNOMBREDRAW" is looked up as
    // "PRIMERLUGARNOMBREDRAW". A name the dictionary does not know is a programming error and
    // throws, rather than letting a negative number go on as a field index.
    const int i = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)].fieldIndex(name.mid(3).toStdString());
    if (i < 0)
        throw std::logic_error("draw form: no field " + name.toStdString());
    return i;
}

ControlDecl promptAt(const QString& text, int x, int y, int w)
{
    return prompt(text, {x, y + 1, w, 10});
}

ControlDecl entryAt(const QString& field, const QString& picture, int x, int y, int w)
{
    return entry(field, picture, {x, y, w, 11});
}

ControlDecl groupAt(const QString& text, At at)
{
    ControlDecl g = control(ControlKind::Group, {}, text, at);
    g.flags |= Boxed;
    return g;
}

// One draw slot's column: who, the kata, the results, the judges' scores and (five judges) the tie group. The four
// columns share the window's width.
ControlDecl slotColumn(const DrawVariant& v, int k)
{
    const SlotName slot = laterSlot(k, 'D');
    // Integer division: width 585 gives a pitch of 573 / 4 = 143, so columns 140 wide at x 8, 151,
    // 294 and 437, with entries 84 wide, or 70 beside a picker button.
    const int pitch = (v.width - 12) / kDrawSlots, width = pitch - 3;
    const int x0 = 8 + (k - 1) * pitch, px = x0 + 4, ex = x0 + 52;
    const int entryWidth = width - 56, pickedWidth = entryWidth - 14; // a picked entry leaves room for its "..."
    const int rows = v.shownJudges + v.moreJudges;
    // The height must cover what is stacked below: with athletic scores the frame's bottom is 36 +
    // 262 + 2 * 13 = 324, while the tie group ends at 281. A taller column needs this height and
    // the top of the lower groups in drawWindow() raised together.
    ControlDecl frame =
        groupAt(QStringLiteral("COMPETIDOR"), {x0, 36, width, (v.athletic ? 262 : 178) + v.moreJudges * 13});
    std::vector<ControlDecl>& c = frame.children;
    int y = 48;
    c.push_back(promptAt(QStringLiteral("Name:"), px, y, 47));
    c.push_back(entryAt(slot.name("NOMBRECOMPETIDOR"), QStringLiteral("@s20"), ex, y, pickedWidth));
    c.push_back(button(ctl::competitorButton(k), QStringLiteral("..."), {ex + pickedWidth + 2, y, 12, 11}));
    y += 13;
    c.push_back(promptAt(QStringLiteral("Last name:"), px, y, 47));
    c.push_back(entryAt(slot.name("APPELIDOCOMPETIDOR"), QStringLiteral("@s20"), ex, y, entryWidth));
    y += 13;
    c.push_back(promptAt(QStringLiteral("School name:"), px, y, 47));
    c.push_back(entryAt(slot.name("DOJONOMBRE"), QStringLiteral("@s20"), ex, y, entryWidth));
    y += 13;
    c.push_back(promptAt(QStringLiteral("Kata:"), px, y, 47));
    c.push_back(entryAt(slot.withC("KATA"), QStringLiteral("@s20"), ex, y, pickedWidth));
    c.push_back(button(ctl::kataButton(k), QStringLiteral("..."), {ex + pickedWidth + 2, y, 12, 11}));
    y += 13;
    if (v.athletic) {
        c.push_back(promptAt(QStringLiteral("Results A:"), px, y, 47));
        c.push_back(entryAt(slot.withC("RESULTADOA"), kResultPicture, ex, y, 40));
        y += 13;
        c.push_back(promptAt(QStringLiteral("Results T%1:").arg(k), px, y, 47));
        ControlDecl technical = entryAt(slot.withC("RESULTADOT"), kResultPicture, ex, y, 40);
        if (k == 2)
            technical.tip = QStringLiteral("ResultadoTC6");
        c.push_back(technical);
        y += 13;
    }
    c.push_back(promptAt(QStringLiteral("Results:"), px, y, 47));
    c.push_back(entryAt(slot.withC("RESULTADO"), kResultPicture, ex, y, 40));
    y += 14;

    ControlDecl scores = groupAt(QStringLiteral("Competidor%1").arg(12 + k), {x0 + 3, y, width - 6, 12 + rows * 13});
    for (int j = 1; j <= rows; ++j) {
        const int sy = y + 11 + (j - 1) * 13;
        for (const char kind : {'T', 'A'}) {
            if (kind == 'A' && !v.athletic)
                continue;
            // The athletic half starts 66 units to the right: its entry runs from x0 + 109 to x0 +
            // 135, inside the 140-wide column. Without athletic scores the T entry stands alone
            // and its prompt drops the letter.
            const int col = kind == 'T' ? 0 : 66;
            // slot 2D's judge 3 athletic prompt carries an access key of its own
            const QString key = k == 2 && j == 3 && kind == 'A' ? QStringLiteral("&") : QString();
            const QString text = v.athletic ? QStringLiteral("%1Judge %2 %3:").arg(key).arg(j).arg(QLatin1Char(kind))
                                            : QStringLiteral("Judge %1:").arg(j);
            scores.children.push_back(promptAt(text, x0 + 5 + col, sy, 38));
            if (j > v.shownJudges) // named, so that the row can be hidden with its entry
                scores.children.back().name = ctl::judgePrompt(slot.score(j, kind));
            ControlDecl score = entryAt(slot.score(j, kind), kScorePicture, x0 + 43 + col, sy, 26);
            score.range = QStringLiteral("0:10"); // a judge's score
            scores.children.push_back(score);
        }
    }
    c.push_back(scores);
    y += 14 + rows * 13;

    if (v.athletic) {
        ControlDecl tie = groupAt(QStringLiteral("Tiebreaker C%1").arg(k), {x0 + 3, y, width - 6, 36});
        tie.children = {
            promptAt(QStringLiteral("Final Scored"), x0 + 6, y + 10, 44),
            entryAt(slot.withTie("TIETOTAL"), QStringLiteral("@n-10.2"), x0 + 52, y + 10, 50),
            checkBox(slot.withTie("TIEHI"), QStringLiteral("Hi Scored"), {x0 + 6, y + 23, 60, 10}),
            checkBox(slot.withTie("TIELOW"), QStringLiteral("Low Scored"), {x0 + 70, y + 23, 60, 10}),
        };
        c.push_back(tie);
    }
    return frame;
}

ControlDecl drawPlaces(int y)
{
    static const char* const stems[] = {"PRIMER", "SEGUNDO", "TERCER", "CUARTO"};
    static const char* const prompts[] = {
        "&HI SCORED 1 Name:", "&HI SCORED 2  Name:", "&HI SCORED 3 Name:", "&HI SCORED 4 Name:"};
    ControlDecl g = groupAt(QStringLiteral("Results"), {8, y, 280, 70});
    for (int p = 0; p < 4; ++p) {
        const int py = y + 12 + p * 14;
        const QString stem = QStringLiteral("KE:") + QLatin1String(stems[p]) + QStringLiteral("LUGAR");
        g.children.push_back(promptAt(QString::fromLatin1(prompts[p]), 12, py, 76));
        g.children.push_back(entryAt(stem + QStringLiteral("NOMBREDRAW"), QStringLiteral("@s45"), 90, py, 110));
        g.children.push_back(promptAt(QStringLiteral("&Points:"), 204, py, 28));
        g.children.push_back(entryAt(stem + QStringLiteral("PUNTOSDRAW"), kResultPicture, 234, py, 40));
    }
    return g;
}

WindowDecl drawWindow(const DrawVariant& v)
{
    WindowDecl w = windowHead(v.name, v.caption, {0, 0, v.width, 435}, SystemMenu | MdiChild | Resizable | Maximizable);
    w.savePosition = false; // the form keeps no position of its own

    ControlDecl sheet = control(ControlKind::Sheet, {}, {}, {4, 4, v.width - 8, 408});
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("&1) Draw Resolution"), {});
    ControlDecl title = control(ControlKind::String, {}, QStringLiteral("Draw"), {8, 22, 60, 12});
    title.font.face = QStringLiteral("Arial Black");
    title.font.weight = 900;
    page.children.push_back(title);
    for (int k = 1; k <= kDrawSlots; ++k)
        page.children.push_back(slotColumn(v, k));
    // Top of the places and reset groups, just under the columns: 304 + 2 * 13 = 330 against a
    // frame bottom of 324 for five judges, 222 against 214 for three. At 70 high they end at 400
    // at the lowest, inside the sheet, which reaches 412.
    const int below = (v.athletic ? 304 : 222) + v.moreJudges * 13;
    page.children.push_back(drawPlaces(below));
    ControlDecl resets = groupAt({}, {296, below, 150, 70});
    // The check box works on the variable that prepare() adds; the control name given last is the
    // one its handler and applyResetLock() use.
    resets.children = {
        checkBox(ctl::varResetEnable, QStringLiteral("Reset Enable:"), {300, below + 8, 80, 10}, ctl::resetEnable),
        button(ctl::resetPoints, QStringLiteral("Reset All Competition Points"), {300, below + 22, 140, 14}),
        button(ctl::resetNames, QStringLiteral("Reset All Competition     Name"), {300, below + 40, 140, 14}),
    };
    page.children.push_back(resets);
    page.children.push_back(button(ctl::print, QStringLiteral("Draw"), {452, below + 8, 50, 14}));
    sheet.children.push_back(page);
    w.controls.push_back(sheet);

    ControlDecl ok = tipped(button(ctl::ok, QStringLiteral("&OK"), {4, 416, 50, 16}),
                            QStringLiteral("Accept data and close the window"));
    ok.icon = QStringLiteral("WAOK.ICO");
    ok.flags |= Default;
    w.controls.push_back(ok);
    ControlDecl cancel =
        tipped(button(ctl::cancel, QStringLiteral("&Cancel"), {58, 416, 50, 16}), QStringLiteral("Cancel operation"));
    cancel.icon = QStringLiteral("WACANCEL.ICO");
    cancel.flags |= Cancel;
    w.controls.push_back(cancel);
    w.controls.push_back(button(ctl::resultado, QStringLiteral("Resultado"), {112, 416, 50, 16}));
    ControlDecl save = tipped(button(ctl::save, QStringLiteral("Save Results"), {166, 416, 66, 16}),
                              QStringLiteral("Save and calculate results."));
    save.icon = QStringLiteral("SAVE.ICO");
    w.controls.push_back(save);
    ControlDecl chart = tipped(button(ctl::updateChart, QStringLiteral("Update Chart"), {236, 416, 66, 16}),
                               QStringLiteral("Get results from external score cards."));
    chart.icon = QStringLiteral("CHART15.ICO");
    w.controls.push_back(chart);
    ControlDecl logo = control(ControlKind::Image, {}, {}, {v.width - 74, 414, 66, 18});
    logo.icon = QStringLiteral("qvn.png");
    w.controls.push_back(logo);
    return w;
}

FormDecl buildDecl(const DrawVariant& v)
{
    FormDecl d;
    d.table = t::KataEvent;
    d.window = drawWindow(v);
    d.saveControl = ctl::save;
    d.numberInCaption = false; // the title is the action message alone
    // Save Results is not in this list: saveResults() itself returns without writing under view.
    d.viewDisabled = {ctl::resultado, ctl::print, ctl::resetPoints, ctl::resetNames, ctl::updateChart};
    for (int k = 1; k <= kDrawSlots; ++k)
        d.viewDisabled << ctl::competitorButton(k) << ctl::kataButton(k);
    return d;
}

// The variant is told apart by its address, so pass the object from threeJudgesDraw() and not a
// copy, which would get the five-judge window. Both declarations are built at the first call and
// live to the end of the program.
const FormDecl& declOf(const DrawVariant& v)
{
    static const FormDecl five = buildDecl(fiveJudgesDraw());
    static const FormDecl three = buildDecl(threeJudgesDraw());
    return &v == &threeJudgesDraw() ? three : five;
}

// Describes one "..." button: the entry it belongs to, the select procedure, and the table, value
// field and key behind it. A competitor brings last name, school and country into the same slot
// along with the name, so that they come from one row; a kata has no such copies.
eventforms::Lookup lookup(const QString& field, const QString& buttonName, bool competitor, const SlotName& slot)
{
    eventforms::Lookup l;
    l.control = QLatin1Char('?') + field.toUpper();
    l.field = eventField(field);
    l.button = buttonName;
    if (competitor) {
        l.procedure = QStringLiteral("SelectCompetidor");
        l.table = t::Competidor;
        l.value = f::CM::NOMBRECOM;
        l.key = k::CM::NOMBREKEY;
        l.copies = {{eventField(slot.name("APPELIDOCOMPETIDOR")), f::CM::APELLIDOCOM},
                    {eventField(slot.name("DOJONOMBRE")), f::CM::DOJONAME},
                    {eventField(slot.withC("PAIS")), f::CM::PAIS}};
    } else {
        l.procedure = QStringLiteral("SelectKatas");
        l.table = t::Katas;
        l.value = f::KN::NOMBREDEKATAS;
        l.key = k::KN::KEYNOMBREDEKATAS;
    }
    return l;
}

const DecimalValue kZeroScore(0, 2);

} // namespace

// A function static, because forms and their registration hold it by reference or pointer. The
// values follow the member order of DrawVariant; 5 shown judges and 2 more give seven score rows a
// column.
const DrawVariant& fiveJudgesDraw()
{
    static const DrawVariant v{QStringLiteral("UpdateKataEventDrawC16"),
                               QStringLiteral("KATAS 5 Judges Competition Draw"),
                               kata::DrawJudges::Five,
                               5,
                               2, // judges 6 and 7 of the seven-judge events
                               true,
                               "ReportKata5JuecesDraw",
                               585};
    return v;
}

const DrawVariant& threeJudgesDraw()
{
    static const DrawVariant v{QStringLiteral("UpdateKataEventDrawC16J3"),
                               QStringLiteral("KATAS 3 Judges Competition Draw"),
                               kata::DrawJudges::Three,
                               3,
                               0,
                               false,
                               "ReportKata3JuecesDraw",
                               515};
    return v;
}

// Keeps the variant by reference, so the object must outlive the form; the two variant functions
// return statics that do. The lookups use the button names the declaration gave each slot.
DrawForm::DrawForm(Runtime& rt, ThreadContext& ctx, const DrawVariant& variant)
    : EventForm(rt, ctx, declOf(variant)), variant_(variant)
{
    for (int k = 1; k <= kDrawSlots; ++k) {
        const SlotName slot = laterSlot(k, 'D');
        addLookup(lookup(slot.name("NOMBRECOMPETIDOR"), ctl::competitorButton(k), true, slot));
        addLookup(lookup(slot.withC("KATA"), ctl::kataButton(k), false, slot));
    }
    // The save's pass over the controls leaves the names and katas as they are: they were checked as typed.
    setLookupsInSavePass(false);

    using eventforms::ButtonPolicy;
    on(ctl::ok, [this] { return okPressed(); });
    on(ctl::resultado, [this] { return resultado(); });
    on(ctl::save, [this] { return saveResults(); });
    on(ctl::updateChart, [this] { return updateChart(); });
    on(ctl::print, [this] { return printDraw(); });
    // A tick means locked: clearing the box frees the two reset buttons, and ticking it locks them
    // again at once.
    on(ctl::resetEnable, [this] {
        applyResetLock();
        refresh();
        return Accept::Done;
    });
    // The judges' scores of the four draw slots, all seven judges, both kinds (also those the window does not show).
    onButton(ctl::resetPoints, ButtonPolicy::writing(), [this] {
        for (const kata::SlotFields& slot : kata::KataLayout::get().slotsOf(kata::Family::TieBreak))
            for (int j = 1; j <= kata::kMaxJudges; ++j)
                for (const kata::Kind kind : {kata::Kind::Technical, kata::Kind::Athletic})
                    event().set(slot.score(j, kind), kZeroScore);
    });
    onButton(ctl::resetNames, ButtonPolicy::writing(), [this] {
        for (int k = 1; k <= kDrawSlots; ++k) {
            const SlotName slot = laterSlot(k, 'D');
            for (const char* base : {"NOMBRECOMPETIDOR", "APPELIDOCOMPETIDOR", "DOJONOMBRE"})
                event().set(eventField(slot.name(base)), QString());
        }
    });
}

void DrawForm::prepare()
{
    // Added before the base class prepares, so that the variable exists by the time the check box
    // is read.
    vars().add(ctl::varResetEnable, db::Long(), std::int64_t{1}); // opens ticked: the reset buttons locked
    FormProcedure::prepare();
}

std::vector<eventforms::Default> DrawForm::defaults()
{
    // the same for both forms: a blank modality becomes "Kata 5 Jueces" on the three-judge form too
    return {{f::KE::CODIGOEVENTO.index, ctx().globals().str(g::ActiveTournamentCode)},
            {f::KE::DIVICION.index, QStringLiteral("MIXTA")},
            {f::KE::MODALIDAD.index, QStringLiteral("Kata 5 Jueces")},
            {f::KE::CATEGORIACODE.index, QStringLiteral("MIXTA")},
            {f::KE::TATAMIMATSNO.index, QStringLiteral("TATAMI MAT 1")}};
}

void DrawForm::initForm()
{
    // The check box opens ticked, so the lock is applied here and not left to the first click. The
    // judge rows are set once, from the event's kind at opening.
    openingWrite(); // only when a default was filled, and only those fields
    applyResetLock();
    showJudgeRows();
}

void DrawForm::showJudgeRows()
{
    const kata::EventRules rules = kata::drawSaveResults(variant_.judges, eventKind());
    // A tie-break scoring of its own wins over the event's general one. On the five-judge form, 5
    // judges hide the rows of judges 6 and 7, and 7 judges leave both visible; the three-judge
    // form has no extra rows, so the loop that hides them runs empty.
    const int judges =
        rules.familyScoring[static_cast<size_t>(kata::Family::TieBreak)].value_or(rules.scoring).judges.judges;
    for (int k = 1; k <= kDrawSlots; ++k)
        for (int j = variant_.shownJudges + 1; j <= variant_.shownJudges + variant_.moreJudges; ++j)
            for (const char kind : {'T', 'A'}) {
                // Entry and prompt are hidden as a pair, or a label would be left without its
                // field. That is why slotColumn() names these prompts.
                const QString entry = laterSlot(k, 'D').score(j, kind);
                window()->setHidden(QLatin1Char('?') + entry, j > judges);
                window()->setHidden(ctl::judgePrompt(entry), j > judges);
            }
    // A draw scored on the technical scores alone (the five-judge eight-competitor event: its tie boxes are the keep
    // switches) reads no athletic score: those entries would count for nothing.
    if (rules.familyScoring[static_cast<size_t>(kata::Family::TieBreak)].value_or(rules.scoring).technicalSum)
        for (int k = 1; k <= kDrawSlots; ++k)
            for (int j = 1; j <= judges; ++j)
                window()->setReadOnly(QLatin1Char('?') + laterSlot(k, 'D').score(j, 'A'), true);
}

void DrawForm::applyResetLock()
{
    const bool locked = checked(ctl::resetEnable);
    enable(ctl::resetPoints, !locked);
    enable(ctl::resetNames, !locked);
}

void DrawForm::afterSave()
{
    // The exchange takes the flag and clears it in one step, so a later save does not beep again
    // for the same Save Results. The list of unnamed slots is emptied the same way; Resultado can
    // fill it as well, and its message then waits for the next save.
    if (std::exchange(beepAfterSave_, false))
        beep();
    // once the save is through: a message open during it would hold up its lookups
    if (const QString said = kata::scoredWithoutNameMessage(std::exchange(unnamed_, {})); !said.isEmpty())
        tell(said);
}

// Changes the record buffer and writes nothing to the file. The order matters: refusal() comes
// first, so that an event these rules do not serve is not scored, then the scoring, then apply(),
// which reports a result that does not fit its field. On false the reason has been told and the
// caller must stop before any write.
bool DrawForm::compute(const kata::EventRules& rules)
{
    // Cleared before the checks, so that a refused run does not leave the slots of an earlier one
    // for afterSave() to tell.
    unnamed_.clear();
    if (const auto why = kata::refusal(event(), rules)) {
        tell(*why);
        return false;
    }
    const kata::EventResult result = kata::compute(event(), rules);
    if (const auto overflow = kata::apply(result, event())) {
        tell(QStringLiteral("The result %1 does not fit in %2.")
                 .arg(QString::fromStdString(overflow->value.toString()), QString::fromStdString(overflow->field)));
        return false;
    }
    if (!isViewOnly()) // a window opened to view cannot give them their names
        unnamed_ = kata::scoredWithoutName(result);
    return true;
}

// The entries are taken over first, since compute() reads the buffer and not the window; if that
// fails, nothing is scored.
FormProcedure::Accept DrawForm::resultado()
{
    // Into the buffer only: the results reach the file with the next save.
    if (!window()->update() || !compute(kata::drawResultado(variant_.judges, eventKind())))
        return Accept::Refused;
    refresh(true);
    return Accept::Done;
}

// The order keeps stored scores in the result: typed values go into the buffer, the stored record
// is read in under them, the results are computed from both, and then the event is written. Say a
// judge's card stored 7.50 in an entry untouched here: the reread brings it in before compute()
// reads it. Computing first would place the competitors by old scores.
FormProcedure::Accept DrawForm::saveResults()
{
    beepAfterSave_ = false;
    if (isViewOnly())
        return Accept::Done; // nothing is written under view
    // The scores as stored now (a judge's card may have stored some since), under what this window changed.
    if (!window()->update() || !table().rereadKeepingEdits().ok())
        return Accept::Refused; // a refused value or a failed read is reported
    if (!compute(kata::drawSaveResults(variant_.judges, eventKind())))
        return Accept::Refused;
    if (!write())
        return Accept::Refused; // reported; no refresh, no beep, no save after it
    refresh(true);
    beepAfterSave_ = true; // once the framework's save has gone through
    return Accept::Done;
}

// Unlike saveResults() it does not take the entries over first, and it computes nothing: the
// results shown are the stored ones. A failed read skips both refresh and beep.
FormProcedure::Accept DrawForm::updateChart()
{
    // The event as stored, scores of the judges' cards included; what was typed here and not saved is dropped.
    if (!table().reread().ok())
        return Accept::Done; // reported
    refresh(true);
    beep();
    return Accept::Done;
}

// The warning does not stop the print. Both variants pass the event's number with the same global,
// g::GLO_PrintKataJ5, and differ in the report name alone.
FormProcedure::Accept DrawForm::printDraw()
{
    // The report prints the event as stored, under the key taken now.
    if (!isViewOnly() && isRecordChanged())
        tell(QStringLiteral("The draw report prints the event as it is stored:|the changes not saved yet are not on "
                            "it."));
    return startReport(QString::fromLatin1(variant_.report), g::GLO_PrintKataJ5,
                       event().value(f::KE::NUMERODECOMPETICION));
}

// A Save Results whose framework save did not get as far as afterSave() leaves the flag set;
// clearing it keeps this OK from beeping for it.
FormProcedure::Accept DrawForm::okPressed()
{
    // The event keeps the kind its event form gave it: the draw form computes the events of several families.
    beepAfterSave_ = false;
    return Accept::Done;
}

// Read from the buffer at each call and not kept, so the scoring rules follow the record as it
// stands when a button is pressed.
std::int64_t DrawForm::eventKind()
{
    return event().dec(f::KE::KEYDE357).toInt();
}

// Each closure copies the pointer v, which points at a static variant, so it stays good after the
// loop has ended. A form is registered under its variant's name, and each call of the closure
// makes a new one.
void registerDrawForms(Runtime& rt)
{
    for (const DrawVariant* v : {&fiveJudgesDraw(), &threeJudgesDraw()})
        fw::registerProcedure(rt, v->name,
                              [v](Runtime& r, ThreadContext& c) { return std::make_unique<DrawForm>(r, c, *v); });
}

} // namespace qv::arenadesk::draw
