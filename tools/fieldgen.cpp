// Writes the header of compile-time constants for every table, field, key and process-wide value of the
// dictionary, so that code names fields as the data model spells them and a misspelling does not compile.
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>

#include "database/schema.h"
#include "database/tables/tables.h"

namespace {

std::string ident(const std::string& name)
{
    std::string out;
    for (unsigned char c : name)
        out += std::isalnum(c) ? static_cast<char>(c) : '_';
    if (out.empty() || std::isdigit(static_cast<unsigned char>(out[0])))
        out = "_" + out;
    return out;
}

// Writes `text` to `path` unless the file already holds it, so that an unchanged header keeps its time and
// nothing that includes it rebuilds for nothing.
bool writeIfChanged(const std::string& path, const std::string& text)
{
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (in && old.str() == text)
            return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

const char* const kHead = "// Generated from the dictionary by fieldgen. Do not edit.\n#pragma once\n\n";

// The constants of the tables [first, last) of the dictionary.
std::string tableConstants(const qv::db::Schema& s, size_t first, size_t last)
{
    std::ostringstream h;
    h << kHead << "#include \"database/field_ref.h\"\n";
    for (size_t i = first; i < last; ++i) {
        const auto& t = s.tables()[i];
        h << "\nnamespace qv::db::t {\n"
          << "inline constexpr TableId " << ident(t.name()) << "{" << i << "};\n}  // namespace qv::db::t\n";
        h << "namespace qv::db::f::" << ident(t.prefix()) << " {\n";
        for (size_t j = 0; j < t.fields().size(); ++j)
            h << "inline constexpr Field " << ident(t.fields()[j].name) << "{" << i << ", " << j << "};\n";
        h << "}  // namespace qv::db::f::" << ident(t.prefix()) << "\n";
        h << "namespace qv::db::k::" << ident(t.prefix()) << " {\n";
        for (size_t j = 0; j < t.keys().size(); ++j)
            h << "inline constexpr Key " << ident(t.keys()[j].name) << "{" << i << ", " << j << "};\n";
        h << "}  // namespace qv::db::k::" << ident(t.prefix()) << "\n";
    }
    return h.str();
}

} // namespace

// Writes <dir>/fields/<Name>.h for every declaration of tables/tables.h (the tables its declare function adds),
// <dir>/fields/Globals.h for the process-wide values and <dir>/fields.h, which includes them all. A new field
// changes one table's header only, so only the code that includes that header recompiles.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fieldgen <output folder>\n";
        return 2;
    }
    const qv::db::Schema& s = qv::db::dictionary();
    const auto problems = s.check();
    if (!problems.empty()) {
        for (const auto& p : problems)
            std::cerr << "dictionary: " << p << "\n";
        return 1;
    }
    const std::string dir = argv[1];

    // Which tables each declare function adds: the dictionary declares them in this same order.
    struct Group {
        const char* name;
        void (*declare)(qv::db::Schema&);
    };
    const Group groups[] = {
#define QV_GROUP(name) {#name, &qv::db::tables::declare##name},
        QV_TABLE_DECLARATIONS(QV_GROUP)
#undef QV_GROUP
    };
    qv::db::Schema order;
    bool ok = true;
    std::ostringstream all;
    all << kHead;
    for (const auto& g : groups) {
        const size_t first = order.tables().size();
        g.declare(order);
        const size_t last = order.tables().size();
        if (last > s.tables().size() ||
            (last > first && order.tables()[last - 1].name() != s.tables()[last - 1].name())) {
            std::cerr << "fieldgen: the tables of " << g.name << " are not in the dictionary's order\n";
            return 1;
        }
        ok &= writeIfChanged(dir + "/fields/" + g.name + ".h", tableConstants(s, first, last));
        all << "#include \"database/fields/" << g.name << ".h\"\n";
    }
    if (order.tables().size() != s.tables().size()) {
        std::cerr << "fieldgen: the dictionary has tables that no declaration adds\n";
        return 1;
    }

    std::ostringstream globals;
    globals << kHead << "namespace qv::db::g {\n";
    for (const auto& g : s.globals())
        globals << "inline constexpr const char* " << ident(g.name) << " = \"" << g.name << "\";\n";
    globals << "}  // namespace qv::db::g\n";
    ok &= writeIfChanged(dir + "/fields/Globals.h", globals.str());

    all << "#include \"database/fields/Globals.h\"\n\n"
        << "namespace qv::db::t {\ninline constexpr int kTableCount = " << s.tables().size()
        << ";\n}  // namespace qv::db::t\n";
    ok &= writeIfChanged(dir + "/fields.h", all.str());
    return ok ? 0 : 1;
}
