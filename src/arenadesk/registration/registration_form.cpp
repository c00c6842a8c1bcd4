/*
 * Lays out the registration controls that competitor forms share and handles what happens when
 * they are used. The lookups() table and the eventFields() list drive both the layout and the
 * handling. Accepted controls reach acceptControl(), which passes them on to a lookup, a charge
 * box, the totals, a report or a save. Lookups write into the competitor's record and then
 * refresh, and a refresh recomputes the subtotals from that record. Two members carry state
 * between calls: receiptAfterSave_ holds a receipt request until afterSave() prints it, and
 * pickerField_ stops the cursor's return from a picker from opening it again.
 */
#include "arenadesk/registration/registration_form.h"

#include <QApplication>
#include <memory>

#include "arenadesk/registration/fees.h"
#include "arenadesk/competitor/full_name.h"
#include "arenadesk/window_head.h"
#include "database/fields/Categoria.h"
#include "database/fields/Competidor.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Dojo.h"
#include "database/fields/Globals.h"
#include "database/fields/Modalidades.h"
#include "database/fields/States.h"
#include "database/fields/TournamentList.h"

namespace qv::arenadesk::registration {

using namespace qv::fw;
using db::Field;
using db::Response;
namespace f = db::f;
namespace k = db::k;

namespace {

// The subtotals the payment rows show: window variables, never stored. Wider than a stored amount, so that a large
// quantity times a large cost shows in full.
const char* const kSubtotals[kEventKinds] = {"LOC:KATA", "LOC:KUMITE", "LOC:TEAM", "LOCALLEVENT", "LOC:OTRO"};
// Filled by showSubtotals() from the row of the record's category, and blank when there is no such
// row.
const QString kDivisionInfo = QStringLiteral("LOC:DIVISIONINFO");

struct PaymentRow {
    const char* quantityPrompt;
    const char* paidText;
};
// Matched by index with kSubtotals and eventFields(): row i takes its prompt, its subtotal
// variable and its record fields from the same position, so the three must keep one order.
const PaymentRow kRows[kEventKinds] = {
    {"Qty Kata:", "Register and paid Kata"},        {"Qty Kumite:", "Register and paid Kumite"},
    {"Qty Team:", "Register and paid Team Kumite"}, {"Qty AllEvents:", "Register and paid  All Event"},
    {"Qty Otro:", "Register and paid for other"},
};

// These names tie three places together: the buttons declared below, the branches of
// acceptControl() and the list in registrationViewDisabled().
const QString kTotalRegister = QStringLiteral("?BUTTON3");
const QString kPrintWaiver = QStringLiteral("?BUTTON1");
const QString kPrintPass = QStringLiteral("?BUTTON2");
const QString kReceipt = QStringLiteral("?BUTTON4");

// The value of a ticked box. The flags are compared with exactly 1, so any other stored value
// counts as not ticked.
const db::DecimalValue kOne = db::DecimalValue::fromInt(1);

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

ControlDecl checkBox(Field field, const QString& text, At at)
{
    return fw::checkBox(fieldName(field), text, at);
}

} // namespace

const std::vector<Lookup>& lookups()
{
    // The event code must stay the last entry, because addTournamentControls() takes its button
    // from lookups().back().
    static const std::vector<Lookup> all = {
        {f::CM::DOJONAME, "SelectDojo", db::t::Dojo, f::DOJ::NOMBREESCUELA, k::DOJ::DOJONAMEKEY, "?CALLDOJO"},
        {f::CM::CATEGORIA, "SelectCategoria", db::t::Categoria, f::KAT::CATEGORIAS, k::KAT::CATEGORIASKEY,
         "?CALLCATEGORIA"},
        {f::CM::DIVICION, "SelectDivisiones", db::t::Divisiones, f::DIV::DIVISIONES, k::DIV::DIVICIONESKEY,
         "?CALLDIVISION"},
        {f::CM::MODALIDAD, "SelectModalidades", db::t::Modalidades, f::MOD::MODALIDAD, k::MOD::KEYMOBALIDADES,
         "?CALLMODALIDAD"},
        {f::CM::PAIS, "SelectState", db::t::States, f::STA::NAME, k::STA::NAMECUNTRY, "?CALLPAIS"},
        {f::CM::CODIGODEEVENTO, "BrowseTournamentListCompetitorRegister", db::t::TournamentList, f::TOL::CODIGODEEVENTO,
         k::TOL::KEYCODIGODEEVENTO, "?CALLEVENTO"},
    };
    return all;
}

ControlDecl lookupButton(const Lookup& l, At entry)
{
    return button(QString::fromLatin1(l.button), QStringLiteral("..."), {entry.x + entry.w + 2, entry.y, 12, entry.h});
}

void addLookupButtons(std::vector<ControlDecl>& controls)
{
    // New buttons are gathered here and appended after the loop, since growing `controls` while
    // iterating over it would invalidate the loop's iterators and `c`. The recursion gives each
    // group its own list, so a button lands beside its entry in the same group.
    std::vector<ControlDecl> added;
    for (ControlDecl& c : controls) {
        addLookupButtons(c.children);
        if (c.kind != ControlKind::Entry)
            continue;
        // The event code is left out because addTournamentControls() already places its button.
        for (const Lookup& l : lookups())
            if (same(c.use, fieldName(l.field)) && l.field != f::CM::CODIGODEEVENTO) {
                // The entry gives up 14 units, 2 for the gap and 12 for the button, so the pair
                // keeps the old right edge: an entry at x 50, 100 wide, becomes 86 wide and its
                // button spans 138 to 150. An entry never ends up under 24 wide, so one that was
                // 30 wide becomes 24 and its button reaches 8 units past the old edge.
                c.at.w = std::max(c.at.w - 14, 24);
                added.push_back(lookupButton(l, c.at));
            }
    }
    controls.insert(controls.end(), added.begin(), added.end());
}

void addTournamentControls(std::vector<ControlDecl>& into, At at, int pitch)
{
    ControlDecl group = control(ControlKind::Group, {}, QStringLiteral("Tournament"), at);
    struct Row {
        Field field;
        const char* prompt;
        const char* picture;
    };
    const Row rows[] = {
        {f::CM::FECHAEVENTO, "&Tournament date:", "@D17"},
        {f::CM::CODIGODEEVENTO, "Event Code:", "@s20"},
        {f::CM::NOMBRETORNEO, "&Tournament name:", "@s50"},
        {f::CM::NOMBREORGANIZACION, "&Organization present in the event:", "@s100"},
        {f::CM::NOMBREEMPRESA, "&Company presenting the event:", "@s50"},
        {f::CM::NOMBREDELDIRECTOREVENTO, "Tournament director:", "@s50"},
        {f::CM::NOBREDIRECTORTECNICO, "Tournament technical director:", "@s50"},
    };
    int y = at.y + 12;
    const int promptW = 108;
    // Keeps at least one unit between rows when they are packed tightly: a pitch of 14 gives
    // entries 12 high, a pitch of 10 gives 9.
    const int entryH = std::min(12, pitch - 1);
    for (const Row& r : rows) {
        group.children.push_back(prompt(QString::fromLatin1(r.prompt), {at.x + 6, y + 1, promptW, 10}));
        const bool code = r.field == f::CM::CODIGODEEVENTO;
        // A plain entry ends 8 units inside the group's right edge. The event code's ends 24 units
        // inside it, which leaves room for the gap of 2 and the button of 12, ending 10 units
        // inside.
        const At e{at.x + 8 + promptW, y, at.w - promptW - (code ? 32 : 16), entryH};
        group.children.push_back(entry(fieldName(r.field), QString::fromLatin1(r.picture), e));
        if (code)
            group.children.push_back(lookupButton(lookups().back(), e));
        y += pitch;
    }
    into.push_back(group);
}

void addPaymentControls(std::vector<ControlDecl>& into, At at, const PaymentLayout& l)
{
    ControlDecl group = control(ControlKind::Group, {}, QStringLiteral("Competition Payments"), at);
    const int x = at.x + 6;
    const int y0 = at.y + 12;
    // Each column starts where the one before it ends plus the gap. With the default layout and
    // at.x of 0 the columns start at 52 (quantity), 92 (charge), 108 (cost), 174 (subtotal) and
    // 248 (paid box).
    const int qtyX = x + l.quantityPrompt;
    const int chargeX = qtyX + l.quantity + l.gap;
    const int costX = chargeX + l.charge + l.gap;
    const int subX = costX + l.cost + l.gap;
    const int paidX = subX + l.subtotal + l.gap;
    const int entryH = std::min(12, l.pitch - 1);
    group.children.push_back(prompt(QStringLiteral("Y/N"), {chargeX - 2, y0, 16, 10}));
    group.children.push_back(prompt(QStringLiteral("Competition Cost:"), {costX, y0, 62, 10}));
    // The cost heading is 62 wide whatever the column's width, so this one starts at least 64 to
    // its right. With a cost column of 40 the subtotal entries start at 152 but their heading at
    // 172.
    group.children.push_back(prompt(QStringLiteral("Sub Total:"), {std::max(subX, costX + 64), y0, 40, 10}));
    const char* const tip = "If this Checkbox selected the competitor will be charge for the competition else it "
                            "won't be charge on the total";
    for (int i = 0; i < kEventKinds; ++i) {
        const EventFields& e = eventFields()[static_cast<size_t>(i)];
        const int y = y0 + 12 + i * l.pitch;
        group.children.push_back(
            prompt(QString::fromLatin1(kRows[i].quantityPrompt), {x, y + 1, l.quantityPrompt, 10}));
        group.children.push_back(entry(fieldName(e.quantity), QStringLiteral("@n-10"), {qtyX, y, l.quantity, entryH}));
        group.children.push_back(
            tipped(checkBox(e.charge, {}, {chargeX, y + 1, l.charge, 10}), QString::fromLatin1(tip)));
        group.children.push_back(entry(fieldName(e.cost), QStringLiteral("@n$15.2B"), {costX, y, l.cost, entryH}));
        ControlDecl sub =
            entry(QString::fromLatin1(kSubtotals[i]), QStringLiteral("@N$-15.2B"), {subX, y, l.subtotal, entryH});
        // The subtotal is computed on refresh, so the operator can neither type into it nor tab to
        // it.
        group.children.push_back(sub.with(ReadOnly | Skip));
        // The paid box takes the width left over, up to 4 units short of the group's edge, so
        // wider columns shorten the room for its text.
        group.children.push_back(
            checkBox(e.paid, QString::fromLatin1(kRows[i].paidText), {paidX, y + 1, at.x + at.w - 4 - paidX, 10}));
    }
    if (l.amountDue) {
        // Placed 2 units below the last row. The amount due spans the cost and subtotal columns,
        // 136 units in the default layout, and the button lines up with the paid boxes.
        const int y = y0 + 12 + kEventKinds * l.pitch + 2;
        addAmountDue(group.children, {costX, y, subX - costX + l.subtotal, 12});
        group.children.push_back(totalRegisterButton({paidX, y - 1, 70, 14}));
    }
    into.push_back(group);
}

void addAmountDue(std::vector<ControlDecl>& into, At at)
{
    const int promptW = 46;
    into.push_back(prompt(QStringLiteral("Amount due:"), {at.x, at.y + 2, promptW, 10}));
    into.push_back(entry(fieldName(f::CM::EXTRA9), QStringLiteral("@n$15.2B"),
                         {at.x + promptW + 2, at.y, at.w - promptW - 2, at.h})
                       .with(ReadOnly | Skip));
}

ControlDecl totalRegisterButton(At at)
{
    return button(kTotalRegister, QStringLiteral("Total Register"), at);
}

void addReportButtons(std::vector<ControlDecl>& into, int x, int y)
{
    into.push_back(
        tipped(button(kPrintWaiver, QStringLiteral("Print waiver"), {x, y, 56, 14}), QStringLiteral("Print Relevo")));
    into.push_back(button(kPrintPass, QStringLiteral("Print ID Pass"), {x + 60, y, 56, 14}));
    into.push_back(button(kReceipt, QStringLiteral("Receipt"), {x + 120, y, 52, 14}));
}

QStringList registrationViewDisabled()
{
    // Covers the buttons only. The entries and charge boxes are not listed, and acceptControl()
    // checks isViewOnly() itself before it acts on any of them.
    QStringList out = {kTotalRegister, kPrintWaiver, kPrintPass, kReceipt};
    for (const Lookup& l : lookups())
        out << QString::fromLatin1(l.button);
    return out;
}

RegistrationForm::RegistrationForm(Runtime& rt, db::ThreadContext& ctx, FormDecl decl)
    : FormProcedure(rt, ctx, std::move(decl))
{
}

void RegistrationForm::prepare()
{
    FormProcedure::prepare();
    // showSubtotals() sets these variables by name, so they have to be declared before the first
    // refresh that runs it.
    for (const char* name : kSubtotals)
        vars().add(QString::fromLatin1(name), db::Decimal(15, 2), db::Value(db::DecimalValue(0, 2)));
    vars().add(kDivisionInfo, db::String(45), db::Value(QString()));
}

void RegistrationForm::initForm()
{
    // A view request leaves the record as it was read; only the display is refreshed.
    if (!isViewOnly()) {
        db::Record& cm = table().rec();
        for (const EventFields& e : eventFields()) {
            // the paid flags as their boxes show them, then every charged event registered and paid
            const bool paid = cm.dec(e.paid) == kOne || cm.dec(e.charge) == kOne;
            cm.set(e.paid, db::Value(db::DecimalValue::fromInt(paid ? 1 : 0)));
            // a quantity of 0 counts as one entry
            if (cm.dec(e.quantity).isZero())
                cm.set(e.quantity, std::int64_t{1});
        }
    }
    refresh(true);
}

// A charge box ticked marks its event registered and paid; cleared, it leaves that flag as it is. The save's pass
// runs this for every box, before the totals and the registration mark are computed.
void RegistrationForm::chargeAccepted(const EventFields& e)
{
    db::Record& cm = table().rec();
    if (cm.dec(e.charge) == kOne)
        cm.set(e.paid, db::Value(db::DecimalValue::fromInt(1)));
    refresh();
}

void RegistrationForm::showSubtotals()
{
    const FeeTotals t = computeFees(eventLines(table().rec()));
    for (int i = 0; i < kEventKinds; ++i) {
        // A subtotal too large for its variable raises ValueError. That row then shows 0.00, and
        // the other rows and the rest of the refresh carry on.
        try {
            vars().set(QString::fromLatin1(kSubtotals[i]), db::Value(t.subtotals[static_cast<size_t>(i)]));
        } catch (const db::ValueError&) {
            vars().set(QString::fromLatin1(kSubtotals[i]), db::Value(db::DecimalValue(0, 2)));
        }
    }
    // the category's division information, looked up on every refresh and never stored
    QString info;
    db::Table& cat = ctx().table(db::t::Categoria);
    const QString category = table().rec().str(f::CM::CATEGORIA);
    if (!category.trimmed().isEmpty() && cat.open().ok()) {
        // The category table's record is shared through the context, and a lookup or picker may
        // have left its row there. The copy is put back after the fetch, so that a refresh doesn't
        // change what other code finds in that record.
        const db::Record keep = cat.rec();
        cat.rec().clear();
        cat.rec().set(f::KAT::CATEGORIAS, category);
        if (cat.tryFetch(k::KAT::CATEGORIASKEY).ok())
            info = cat.rec().str(f::KAT::DIVICIONINFO);
        cat.rec() = keep;
        cat.close();
    }
    // Set even when nothing was found, so that the text of a previous category doesn't stay on
    // screen.
    vars().set(kDivisionInfo, db::Value(info));
}

void RegistrationForm::takeRefresh(bool force)
{
    // Done before the base class refreshes, so that it works with the new values and not those of
    // the previous refresh.
    showSubtotals();
    FormProcedure::takeRefresh(force);
}

bool RegistrationForm::computeTotals()
{
    QString why;
    // When the amount doesn't fit, the user gets the reason in a message and the result is false,
    // which beforeSave() passes on to the save.
    if (!storeTotals(table().rec(), computeFees(eventLines(table().rec())), &why)) {
        ask({QStringLiteral("Amount due"), why, {}, true});
        return false;
    }
    return true;
}

// A competitor without a name would hold the empty full name, which the register keeps unique: nobody else could
// then be added.
bool RegistrationForm::validateRecord()
{
    const db::Record& r = table().rec();
    // Either name is enough, and spaces alone count as blank: an empty name with the last name
    // "Perez" passes, two fields of spaces do not.
    if (!r.str(f::CM::NOMBRECOM).trimmed().isEmpty() || !r.str(f::CM::APELLIDOCOM).trimmed().isEmpty())
        return true;
    ask({kValueErrorTitle, QStringLiteral("A competitor needs a name: type the name or the last name."), {}, true});
    window()->select(QLatin1Char('?') + fieldName(f::CM::NOMBRECOM));
    return false;
}

bool RegistrationForm::beforeSave()
{
    db::Record& r = table().rec();
    // Composed here and not when the fields are accepted, so the full name follows whatever the
    // two names hold at the moment of saving.
    r.set(f::CM::FULLNAMEC, competitors::composeFullName(r.str(f::CM::NOMBRECOM), r.str(f::CM::APELLIDOCOM)));
    return computeTotals();
}

void RegistrationForm::afterSave()
{
    // Reads and clears the request in one step, before the report starts, so one request prints
    // one receipt and the next ordinary save prints none.
    if (std::exchange(receiptAfterSave_, false))
        printReport(QStringLiteral("ReporteIDPassReceipt"), db::g::GLO_PrintIDPass);
}

void RegistrationForm::printReport(const QString& report, const char* printKey)
{
    // The report finds its competitor through this global, so it must be set before start().
    ctx().globals().set(printKey, table().rec().value(f::CM::IDCOMPETIDOR));
    start(report);
}

FormProcedure::Accept RegistrationForm::acceptControl(const QString& control)
{
    // An ordinary save drops a receipt request left over from an earlier save, so that afterSave()
    // doesn't print for it.
    if (same(control, formDecl().okControl) || same(control, formDecl().saveControl)) {
        receiptAfterSave_ = false;
        return Accept::Done;
    }
    if (same(control, kTotalRegister)) {
        if (isViewOnly())
            return Accept::Done;
        // Brings the values on the screen into the record first; otherwise the totals would be
        // computed from what it held before the latest typing.
        window()->update();
        // The beep confirms success. On failure computeTotals() has already told the user, so
        // nothing more happens here.
        if (computeTotals()) {
            refresh(true);
            QApplication::beep();
        }
        return Accept::Done;
    }
    if (same(control, kPrintWaiver) || same(control, kPrintPass)) {
        if (isViewOnly())
            return Accept::Done;
        window()->update();
        // the reports print the record as stored
        if (same(control, kPrintWaiver))
            printReport(QStringLiteral("ReporteRelevo"), db::g::GLO_PrintRelevo);
        else
            printReport(QStringLiteral("ReporteIDPass"), db::g::GLO_PrintIDPass);
        return Accept::Done;
    }
    if (same(control, kReceipt)) {
        // saved as "Total and Register" saves (every check, the totals just computed), then printed
        if (isViewOnly())
            return Accept::Done;
        // Set before save() because the save may finish, and afterSave() run, before that call
        // returns.
        receiptAfterSave_ = true;
        save(true);
        // A save still in progress, for instance one waiting for an answer, keeps the request so
        // that afterSave() can print later. One that has ended either printed and cleared it
        // already or was stopped, and then it must not linger.
        if (!isSaving())
            receiptAfterSave_ = false; // printed by afterSave(), or the save stopped
        return Accept::Done;
    }
    // A control showing a field is named "?" plus the field's name; the same rule is used for the
    // lookup fields below and for pickerField_.
    for (const EventFields& e : eventFields())
        if (same(control, QLatin1Char('?') + fieldName(e.charge))) {
            if (!isViewOnly())
                chargeAccepted(e);
            return Accept::Done;
        }
    for (const Lookup& l : lookups()) {
        // The button goes straight to the picker, while accepting the field itself tries the key
        // first.
        if (same(control, QString::fromLatin1(l.button)))
            return isViewOnly() ? Accept::Done : lookUp(l, true);
        if (same(control, QLatin1Char('?') + fieldName(l.field)))
            return isViewOnly() ? Accept::Done : lookUp(l, false);
    }
    return Accept::Done;
}

// A field's value looked up by its key: a match stands (and copies what goes with it); an unknown value opens the
// picker, whose cancel sends the cursor back into the field. The "..." button opens the picker at once.
FormProcedure::Accept RegistrationForm::lookUp(const Lookup& l, bool fromButton)
{
    window()->updateQuietly(); // the screen's values first: the lookup redraws the window
    db::Record& cm = table().rec();
    const QString value = cm.str(l.field);
    db::Table& t = ctx().table(l.table);
    if (!fromButton) {
        // A blank value is accepted without a lookup, so leaving one of these fields empty never
        // opens a picker here.
        if (value.trimmed().isEmpty())
            return Accept::Done;
        if (!t.open().ok())
            return Accept::Refused;
        t.rec().clear();
        t.rec().set(l.value, value);
        const bool found = t.tryFetch(l.key).ok();
        // The fetched row stays in the table's record after the close; the field's value and
        // copyFrom() are taken from it. Both happen before refresh(), which may use the category
        // table's record itself.
        t.close();
        if (found) {
            // the register's own spelling, so that lists comparing exactly (the active tournament's) find it
            cm.set(l.field, t.rec().value(l.value));
            copyFrom(l);
            refresh();
            return Accept::Done;
        }
    }
    t.rec().clear();
    // A value the other table's field can't hold raises ValueError. The picker then opens on the
    // cleared record instead of failing.
    try {
        t.rec().set(l.value, value); // the picker opens on the value the field holds
    } catch (const db::ValueError&) {
    }
    // Noted before the picker opens, so that takeSelected() recognises the cursor's return. The
    // button doesn't need it, as it isn't the lookup field.
    if (!fromButton)
        pickerField_ = QLatin1Char('?') + fieldName(l.field);
    // The picker's answer may come before callPicker() returns or after this method has ended, so
    // both flags are shared with the callback. An early cancel stores false in `answered` and the
    // result is Refused. With no answer yet, `waiting` is set and Pending returned, and a later
    // cancel calls continueAccept(false). Exactly one of the two ways reports the outcome.
    auto answered = std::make_shared<std::optional<bool>>();
    auto waiting = std::make_shared<bool>(false);
    callPicker(QString::fromLatin1(l.picker), [this, l, fromButton, answered, waiting](Response r) {
        const bool picked = r == Response::Completed;
        takePick(l, picked, fromButton);
        if (*waiting)
            continueAccept(picked || fromButton);
        else
            *answered = picked;
    });
    // The button's own acceptance doesn't depend on the pick, so it is done at once; takePick()
    // still applies the choice when the answer comes.
    if (fromButton)
        return Accept::Done;
    if (answered->has_value())
        return **answered ? Accept::Done : Accept::Refused;
    *waiting = true;
    return Accept::Pending;
}

void RegistrationForm::takeEvent(const Event& e)
{
    if (e.kind == EventKind::FocusLost && same(e.control, pickerField_))
        pickerField_.clear();
    FormProcedure::takeEvent(e);
}

void RegistrationForm::takeSelected(const QString& control)
{
    // Runs before the checks below, so entering another field forgets the last picker even when
    // lookups on entering are off or suspended.
    if (!same(control, pickerField_))
        pickerField_.clear();
    else
        return; // back from its own picker
    // no lookups while a picker or question is open, nor while a save accepts every control in turn
    if (!lookUpOnEntering_ || isViewOnly() || isSuspended() || isFinished() || inAcceptPass() || isSaving())
        return;
    for (const Lookup& l : lookups())
        if (same(control, QLatin1Char('?') + fieldName(l.field))) {
            lookUpEntered(l);
            return;
        }
}

// The check of a field the cursor entered: its value (a blank one too) looked up by its key; a match copies
// nothing, an unknown value opens the picker. A completed pick copies as on acceptance; a cancelled one clears what
// the value would have brought, and the cursor stays in the field either way.
void RegistrationForm::lookUpEntered(const Lookup& l)
{
    const QString value = table().rec().str(l.field);
    db::Table& t = ctx().table(l.table);
    // A table that doesn't open skips the check quietly, since the cursor is only passing;
    // lookUp() refuses the field in the same case.
    if (!t.open().ok())
        return;
    t.rec().clear();
    bool found = false;
    // A value too long or otherwise unfit for the key field can't match any row, so it counts as
    // not found and the picker opens.
    try {
        t.rec().set(l.value, value);
        found = t.tryFetch(l.key).ok();
    } catch (const db::ValueError&) {
    }
    t.close();
    // Nothing is copied here, so costs changed by hand for this competitor survive the cursor
    // merely entering the event code.
    if (found)
        return refresh();
    t.rec().clear();
    try {
        t.rec().set(l.value, value); // the picker opens on the value the field holds
    } catch (const db::ValueError&) {
    }
    pickerField_ = QLatin1Char('?') + fieldName(l.field);
    // Nothing is being accepted at this point, so the callback only applies the pick and there is
    // no continueAccept() to call.
    callPicker(QString::fromLatin1(l.picker), [this, l](Response r) { takePick(l, r == Response::Completed, false); });
}

// The common end of every picker, reached from both lookUp() and lookUpEntered(). A pick takes the
// chosen row from the table's record, a cancel from a field clears the dependent values, and a
// cancel from the button changes no field.
void RegistrationForm::takePick(const Lookup& l, bool picked, bool fromButton)
{
    if (isViewOnly())
        return;
    db::Record& cm = table().rec();
    if (picked) {
        cm.set(l.field, ctx().rec(l.table).value(l.value));
        copyFrom(l);
    } else if (!fromButton) {
        // the typed value stays; what it would have brought is cleared
        if (l.field == f::CM::DOJONAME)
            cm.set(f::CM::NOMBREMAESTRO, QString());
        // All that copyFrom() brings for an event is cleared, the date to null and the costs to
        // 0.00, so that no details of a former tournament stay beside an unknown code. The two
        // lists of fields must be kept in step.
        if (l.field == f::CM::CODIGODEEVENTO) {
            for (Field fd : {f::CM::NOMBRETORNEO, f::CM::NOMBREORGANIZACION, f::CM::NOMBREEMPRESA,
                             f::CM::NOMBREDELDIRECTOREVENTO, f::CM::NOBREDIRECTORTECNICO})
                cm.set(fd, QString());
            cm.set(f::CM::FECHAEVENTO, db::Value());
            for (const EventFields& e : eventFields())
                cm.set(e.cost, db::Value(db::DecimalValue(0, 2)));
        }
    }
    refresh();
}

// Expects the matched or picked row to be in the table's record still, so it has to run before
// anything else fetches from that table.
void RegistrationForm::copyFrom(const Lookup& l)
{
    db::Record& cm = table().rec();
    const db::Record& row = ctx().rec(l.table);
    if (l.field == f::CM::DOJONAME)
        cm.set(f::CM::NOMBREMAESTRO, row.value(f::DOJ::NOMBREMAESTRO));
    // Category, division, modality and country bring nothing besides their own value.
    if (l.field != f::CM::CODIGODEEVENTO)
        return;
    const std::pair<Field, Field> copies[] = {
        {f::CM::NOMBRETORNEO, f::TOL::NOMBRETORNEO},
        {f::CM::NOMBREORGANIZACION, f::TOL::NOMBREORGANIZACION},
        {f::CM::NOMBREEMPRESA, f::TOL::NOMBREEMPRESA},
        {f::CM::NOMBREDELDIRECTOREVENTO, f::TOL::NOMBREDELDIRECTOREVENTO},
        {f::CM::NOBREDIRECTORTECNICO, f::TOL::NOBREDIRECTORTECNICO},
        {f::CM::FECHAEVENTO, f::TOL::FECHAEVENTO},
        {f::CM::PAGOKATA, f::TOL::PAGOKATA},
        {f::CM::PAGOKUMITE, f::TOL::PAGOKUMITE},
        {f::CM::PAGOEQUIPO, f::TOL::PAGOEQUIPO},
        {f::CM::PAGOALLEVENTS, f::TOL::PAGOALLEVENTS},
        {f::CM::PAGOOTRO, f::TOL::PAGOOTRO},
    };
    // Costs typed by hand are replaced: with 40.00 typed for kata and 35.00 in the tournament
    // list, the record holds 35.00 afterwards. Quantities and the charge and paid flags are left
    // alone.
    for (const auto& [to, from] : copies)
        cm.set(to, row.value(from));
}

} // namespace qv::arenadesk::registration
