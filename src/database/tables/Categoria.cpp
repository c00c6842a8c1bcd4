#include "database/schema.h"

namespace qv::db::tables {

// The category list. Events, competitors and teams name their category by its text.
void declareCategoria(Schema& s)
{
    auto& t = s.table("Categoria", "KAT");
    t.describe("category list");
    // Record ID; typed as its twin in Divisiones, whose layout was taken from this table.
    t.field("IDCATEGORYA", Real()).desc("category ID, auto-numbered");
    t.field("CATEGORIAS", String(45)).desc("category name");
    t.field("DIVICIONINFO", String(45)).desc("division information shown beside the category");

    t.key("KEYIDCATEGORYA", {"IDCATEGORYA"}).prim().autoNum();
    t.key("CATEGORIASKEY", {"CATEGORIAS"}).dup().nocase();
    // the category every new event starts with
    t.firstRows("CATEGORIAS", {"MIXTA"});
}

} // namespace qv::db::tables
