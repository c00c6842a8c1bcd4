// The update forms of the reference tables: one function lays a form out from its table's fields (one tab per
// group of fields, each field a prompt and an entry, a "..." button where a lookup fills the field from a picker),
// and PlainForm runs it.
#pragma once

#include <vector>

#include "database/field_ref.h"
#include "framework/form.h"

namespace qv::reference {

// A field filled from a picker: the "..." button beside it calls `picker`, which positions on the field's value
// and on a choice copies `source` of the chosen record into the field.
struct Lookup {
    db::Field target;
    const char* picker;
    db::Field source;
};

struct FormSetup {
    const char* name;
    db::TableId table;
    const char* caption; // the window's design caption ("Form States")
    std::vector<Lookup> lookups;
    fw::At size{};               // at least this size; 0: what the fields need
    const char* panel = nullptr; // the field groups become titled panels on the first tab (instead of tabs)
    int top = 0;                 // room above the sheet for controls of the form's own
    bool dense = false;          // rows 11 apart with entries 10 high, for a window that holds many rows
};

// The form's declaration: every field of the table that has a text (reference_texts.h), in the table's order.
fw::FormDecl formDecl(const FormSetup& plan);

// The lookup button's name for a field ("?LOOKUP:TIPODEKATAS").
QString lookupButton(db::Field target);

class PlainForm : public fw::FormProcedure {
    Q_OBJECT
public:
    PlainForm(fw::Runtime& rt, db::ThreadContext& ctx, fw::FormDecl decl, std::vector<Lookup> lookups);

protected:
    Accept acceptControl(const QString& control) override;

private:
    std::vector<Lookup> lookups_;
};

// Registers the forms of the reference tables that are plain: generated, with their lookups.
void registerPlainForms(fw::Runtime& rt);

} // namespace qv::reference
