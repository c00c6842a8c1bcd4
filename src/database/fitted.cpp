/*
 * Fits a value to a record field before writing it.
 */
#include "database/fitted.h"

namespace qv::db {

void putFitted(Record& r, int field, const Value& v)
{
    const FieldDef& def = r.def().fields()[static_cast<size_t>(field)];
    Value value = v;
    if (def.type.type == Type::String)
        if (const auto* s = std::get_if<QString>(&v); s && s->size() > def.type.length)
            value = s->left(def.type.length);
    // Compared after the cut, so a long text whose kept part is already stored causes no write.
    if (compareValues(r.value(field), value) != 0)
        r.set(field, value);
}

} // namespace qv::db
