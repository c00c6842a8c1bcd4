// What the competitor forms share for a competitor's registration in a tournament: the six lookups (dojo, category,
// division, modality, country of origin, event code) with their pickers and "..." buttons, the tournament's data and
// costs copied from the tournament list, the five payment rows with their subtotals and the amount due, and the
// buttons that print the waiver, the ID pass and the receipt.
//
// Payments: a charged event is registered and paid (when the form opens, when its charge box is ticked, and on every
// save, whose pass over the controls runs the charge boxes); the operator's tick marks an event that is not charged.
// The amount due and the registration mark are computed from the record as saved (after every other handler, the
// charge boxes included) on every save, and the full name is composed on every save, by any button.
#pragma once

#include <QString>
#include <vector>

#include "arenadesk/registration/fees.h"
#include "database/field_ref.h"
#include "framework/form.h"

namespace qv::arenadesk::registration {

// A field of the competitor looked up in another table.
struct Lookup {
    db::Field field;    // CM:DOJONAME …
    const char* picker; // "SelectDojo"
    db::TableId table;  // Dojo
    db::Field value;    // DOJ:NOMBREESCUELA: what the field takes from the chosen row
    db::Key key;        // DOJ:DOJONAMEKEY
    const char* button; // "?CALLDOJO": the "..." button beside the field
};
const std::vector<Lookup>& lookups();

// Declares the tournament group (the seven tournament fields with the event code's "..." button) and the payment
// group (five rows of quantity, charge box, cost, subtotal and registered-and-paid box, with the amount due) inside
// `at`, and the report buttons in a row at `buttons`.
void addTournamentControls(std::vector<fw::ControlDecl>& into, fw::At at, int pitch = 14);
// The widths of the payment rows' columns (quantity prompt, quantity, charge box, cost, subtotal; the paid box takes
// what is left), the room between them and the rows' pitch; `amountDue`: the amount due and "Total Register" under
// the rows, inside the group.
struct PaymentLayout {
    int quantityPrompt = 46, quantity = 36, charge = 12, cost = 62, subtotal = 70;
    int gap = 4, pitch = 14;
    bool amountDue = true;
};
void addPaymentControls(std::vector<fw::ControlDecl>& into, fw::At at, const PaymentLayout& layout = {});
// "Amount due:" and its entry in `at`; "Total Register" (the totals computed, nothing saved) in `at`.
void addAmountDue(std::vector<fw::ControlDecl>& into, fw::At at);
fw::ControlDecl totalRegisterButton(fw::At at);
void addReportButtons(std::vector<fw::ControlDecl>& into, int x, int y);
// The "..." button of a lookup field placed right of its entry.
fw::ControlDecl lookupButton(const Lookup& l, fw::At entry);
// A "..." button beside each lookup entry found among `controls` (and their children).
void addLookupButtons(std::vector<fw::ControlDecl>& controls);
// The controls a view request disables.
QStringList registrationViewDisabled();

class RegistrationForm : public fw::FormProcedure {
    Q_OBJECT
public:
    RegistrationForm(fw::Runtime& rt, db::ThreadContext& ctx, fw::FormDecl decl);

    // "Total Register": the totals computed into the record; nothing saved. False when the amount due is more than
    // the record holds (the user is told).
    bool computeTotals();

protected:
    // Entering one of the six lookup fields looks its value up too, a blank one included: an unknown value opens the
    // picker (the cursor stays in the field whatever the answer), a completed pick copies as on acceptance and a
    // match copies nothing.
    void setLookUpOnEntering(bool on) { lookUpOnEntering_ = on; }

    Accept acceptControl(const QString& control) override;
    void takeEvent(const fw::Event& e) override;
    void takeSelected(const QString& control) override;
    bool validateRecord() override;
    bool beforeSave() override;
    void afterSave() override;
    void takeRefresh(bool force) override;
    void prepare() override;
    void initForm() override;

private:
    Accept lookUp(const Lookup& l, bool fromButton);
    void lookUpEntered(const Lookup& l);
    void takePick(const Lookup& l, bool picked, bool fromButton);
    void copyFrom(const Lookup& l);
    void chargeAccepted(const EventFields& e);
    void printReport(const QString& report, const char* printKey);
    void showSubtotals();

    bool receiptAfterSave_ = false;
    bool lookUpOnEntering_ = false;
    // The field whose picker opened last: the cursor coming back into it (from the picker, or sent back after a
    // cancelled pick) looks nothing up until it has left the field.
    QString pickerField_;
};

} // namespace qv::arenadesk::registration
