// The lookup engine of the event forms: every check of an entry tied to a reference table, wherever it starts.
//
//   entering the entry   its value (a blank one too) is read by the reference's key; found: nothing changes. Not
//                        found: the picker opens; a pick copies the row, a cancel clears what the value would have
//                        brought (the typed value stays).
//   accepting it         a blank value checks nothing. Found: what goes with it is copied. Not found: the picker
//                        opens and the acceptance waits for it (so does the save's pass); a pick copies the row and
//                        lets it go on, a cancel clears what the value would have brought, sends the cursor back
//                        into the entry and stops the save. A look-up that stores on acceptance writes the record
//                        once it has run, with what it copied or cleared.
//   the "..." button     the picker opens at once on the entry's value; a pick copies the row, a cancel changes
//                        nothing.
// Opened to view, no check runs and no picker opens.
#include <memory>

#include "database/fitted.h"
#include "database/record.h"
#include "event_forms/event_form.h"

namespace qv::eventforms {

using namespace qv::db;
using namespace qv::fw;

// Whether the reference table holds `value`: nullopt when it could not be read (reported by the engine), which is
// never taken for a value that is not there.
std::optional<bool> EventForm::found(const Lookup& l, const QString& value)
{
    Table& ref = ctx().table(l.table);
    if (!ref.open().ok())
        return std::nullopt;
    ref.rec().clear();
    std::optional<bool> hit = false;
    try {
        ref.rec().set(l.value, value);
        const Status s = ref.lookUp(l.key);
        if (s.ok() || s.code == ErrorCode::RecordNotFound)
            hit = s.ok();
        else
            hit = std::nullopt;
    } catch (const ValueError&) {
    }
    ref.close();
    return hit;
}

// A save stopped by a picker closed without a choice says which value is missing where.
void EventForm::tellMissing(const Lookup& l, const QString& value)
{
    const QString table = QString::fromStdString(ctx().schema().tables()[static_cast<size_t>(l.table.index)].name());
    tell(QStringLiteral("The save stopped: \"%1\" is not in %2, and nothing was picked from its list.|Pick one there "
                        "(or add \"%1\" to %2) and save again.")
             .arg(value.trimmed(), table));
}

void EventForm::copyRow(const Lookup& l, bool withValue)
{
    Record& rec = record();
    const Record& row = ctx().rec(l.table);
    if (withValue)
        putFitted(rec, l.field, row.value(l.value));
    for (const CopiedField& c : l.copies)
        putFitted(rec, c.to, row.value(c.from));
}

void EventForm::clearCopies(const Lookup& l)
{
    for (const CopiedField& c : l.copies)
        putFitted(record(), c.to, Value());
}

void EventForm::storeAccepted(const Lookup& l)
{
    if (l.storesWhenAccepted && !inAcceptPass())
        write(); // a failure is reported by the engine; the window shows what it holds
}

FormProcedure::Accept EventForm::runLookup(const Lookup& l, Trigger trigger)
{
    if (isViewOnly())
        return Accept::Done;
    const QString value = record().str(l.field);
    const bool accepted = trigger == Trigger::Accepted;
    if (accepted && inAcceptPass() && !lookupsInSavePass_)
        return Accept::Done;
    if (trigger != Trigger::Button) {
        if ((accepted && value.trimmed().isEmpty()) || (l.notLookedUp && l.notLookedUp(value))) {
            if (accepted)
                storeAccepted(l);
            refresh(accepted);
            return Accept::Done;
        }
        const std::optional<bool> hit = found(l, value);
        if (!hit)
            return accepted ? Accept::Refused : Accept::Done;
        if (*hit) {
            if (accepted) {
                copyRow(l, l.foundTakesValue);
                storeAccepted(l);
            }
            refresh(accepted);
            return Accept::Done;
        }
    }
    // The picker opens on the value the entry holds.
    Table& ref = ctx().table(l.table);
    ref.rec().clear();
    try {
        ref.rec().set(l.value, value);
    } catch (const ValueError&) {
    }
    if (trigger != Trigger::Button)
        pickerEntry_ = l.control.toUpper();
    pickerOpen_ = true;
    auto answered = std::make_shared<std::optional<bool>>();
    auto waiting = std::make_shared<bool>(false);
    callPicker(l.procedure, [this, l, trigger, answered, waiting, value](Response r) {
        pickerOpen_ = false;
        const bool picked = r == Response::Completed;
        if (!picked && trigger == Trigger::Accepted && inAcceptPass())
            tellMissing(l, value);
        if (picked)
            copyRow(l, true);
        else if (trigger != Trigger::Button)
            clearCopies(l);
        // a value picked on entering the entry is taken as typed there
        if (trigger == Trigger::Accepted || (picked && trigger == Trigger::Entered))
            storeAccepted(l);
        refresh(trigger != Trigger::Entered);
        if (trigger != Trigger::Accepted)
            return;
        if (*waiting)
            continueAccept(picked);
        else
            *answered = picked;
    });
    if (trigger != Trigger::Accepted)
        return Accept::Done;
    if (answered->has_value())
        return **answered ? Accept::Done : Accept::Refused;
    *waiting = true;
    return Accept::Pending;
}

bool EventForm::takeLookedUp(const QString& control)
{
    const auto i = lookupByEntry_.constFind(control.toUpper());
    // by the request, so that the form's opening can take what a given value brings before the form's copy
    const db::Request r = request();
    const bool viewOnly = r != db::Request::Insert && r != db::Request::Change && r != db::Request::Delete;
    if (viewOnly || i == lookupByEntry_.constEnd())
        return false;
    const Lookup& l = lookups_[static_cast<size_t>(*i)];
    const QString value = record().str(l.field);
    if (value.trimmed().isEmpty() || found(l, value) != std::optional<bool>(true))
        return false;
    copyRow(l, l.foundTakesValue);
    return true;
}

} // namespace qv::eventforms
