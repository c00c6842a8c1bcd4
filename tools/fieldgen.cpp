// Writes the header of compile-time constants for every table, field, key and process-wide value of the
// dictionary, so that code names fields as the data model spells them and a misspelling does not compile.
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>

#include "database/schema.h"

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fieldgen <output header>\n";
        return 2;
    }
    const qv::db::Schema& s = qv::db::dictionary();
    const auto problems = s.check();
    if (!problems.empty()) {
        for (const auto& p : problems)
            std::cerr << "dictionary: " << p << "\n";
        return 1;
    }
    std::ostringstream h;
    h << "// Generated from the dictionary by fieldgen. Do not edit.\n#pragma once\n\n"
      << "#include \"database/field_ref.h\"\n\n";
    h << "namespace qv::db::t {\n";
    for (size_t i = 0; i < s.tables().size(); ++i)
        h << "inline constexpr TableId " << ident(s.tables()[i].name()) << "{" << i << "};\n";
    h << "inline constexpr int kTableCount = " << s.tables().size() << ";\n}  // namespace qv::db::t\n\n";
    for (size_t i = 0; i < s.tables().size(); ++i) {
        const auto& t = s.tables()[i];
        h << "namespace qv::db::f::" << ident(t.prefix()) << " {\n";
        for (size_t j = 0; j < t.fields().size(); ++j)
            h << "inline constexpr Field " << ident(t.fields()[j].name) << "{" << i << ", " << j << "};\n";
        h << "}  // namespace qv::db::f::" << ident(t.prefix()) << "\n";
        h << "namespace qv::db::k::" << ident(t.prefix()) << " {\n";
        for (size_t j = 0; j < t.keys().size(); ++j)
            h << "inline constexpr Key " << ident(t.keys()[j].name) << "{" << i << ", " << j << "};\n";
        h << "}  // namespace qv::db::k::" << ident(t.prefix()) << "\n";
    }
    h << "\nnamespace qv::db::g {\n";
    for (const auto& g : s.globals())
        h << "inline constexpr const char* " << ident(g.name) << " = \"" << g.name << "\";\n";
    h << "}  // namespace qv::db::g\n";

    // Leave an unchanged header untouched so that nothing rebuilds for nothing.
    const std::string text = h.str();
    {
        std::ifstream in(argv[1], std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (in && old.str() == text)
            return 0;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    return out ? 0 : 1;
}
