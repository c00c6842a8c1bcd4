/*
 * Builds one Schema from the table declarations and declareGlobals.
 */
#include "database/tables/tables.h"

namespace qv::db {

namespace {
Schema build()
{
    Schema s;
#define QV_CALL(name) tables::declare##name(s);
    QV_TABLE_DECLARATIONS(QV_CALL)
#undef QV_CALL
    tables::declareGlobals(s);
    return s;
}
} // namespace

const Schema& dictionary()
{
    // Built at the first call, thread-safely; later calls return the same object.
    static const Schema schema = build();
    return schema;
}

} // namespace qv::db
