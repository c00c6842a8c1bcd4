// The captions of the reference tables' fields: one line per field gives its list column, its form prompt, its
// picture and tip, so that a table's list and its form always name a field alike.
#pragma once

#include <QString>
#include <span>

#include "framework/window_head.h" // fieldName: the name a control's `use` gives a field
#include "database/field_ref.h"

namespace qv::reference {

struct FieldText {
    db::Field field;
    const char* column = nullptr;  // the list column's title; nullptr: not a column of the lists
    const char* prompt = nullptr;  // the form's prompt; nullptr: the column title and ":"
    const char* picture = nullptr; // nullptr: the field type's own (pictureOf)
    const char* tip = nullptr;
    bool readOnly = false; // shown, not typed
};

// The texts of a reference table's fields, in the table's field order; empty for other tables.
std::span<const FieldText> fieldTexts(db::TableId table);
const FieldText* fieldText(db::Field f);

QString columnTitle(const FieldText& t);
QString promptText(const FieldText& t);
QString pictureText(const FieldText& t);

// The picture a field's type shows in: "@s45", "@n-14", "@n-10.2", "@d17" …
QString pictureOf(db::Field f);

} // namespace qv::reference
