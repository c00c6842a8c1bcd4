/*
 * Builds the table dictionary from declaration calls and answers lookups in it, ignoring ASCII
 * case. field() appends to the field list and records the position in an index that lookups use;
 * the group stack decides which group a new field belongs to, so a group's fields must be declared
 * between beginGroup() and endGroup(). Keys, validations and relations are stored by name without
 * being resolved, and Schema::check() tests those names once everything is declared. A duplicate
 * field, an unmatched endGroup() or first rows for an unknown field throw at once instead.
 */
#include "database/schema.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace qv::db {

std::string upper(std::string s)
{
    // names are ASCII: no locale lookup per character
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

namespace {
std::string withoutPrefix(const std::string& prefix, const std::string& name)
{
    const std::string p = upper(prefix) + ":";
    const std::string n = upper(name);
    // The name must be longer than prefix and colon, so EVT: alone is returned whole. Upper-casing
    // keeps the length, which lets the cut be made in the original spelling: with prefix EVT,
    // evt:Name gives Name.
    if (n.size() > p.size() && n.compare(0, p.size(), p) == 0)
        return name.substr(p.size());
    return name;
}
} // namespace

FieldDef& TableDef::field(std::string name, FieldType type)
{
    // The size before the append is the new field's index. Testing for a duplicate first means a
    // throw leaves the field list unchanged. The name has to come without prefix, as fieldIndex()
    // strips one before it looks here.
    if (!fieldIndex_.try_emplace(upper(name), static_cast<int>(fields_.size())).second)
        throw std::logic_error("field declared twice: " + prefix_ + ":" + name);
    if (fields_.empty())
        fields_.reserve(kFieldsAtFirst); // most tables never grow past it: no moving their fields while declaring
    FieldDef& f = fields_.emplace_back();
    f.name = std::move(name);
    f.type = type;
    if (!groupStack_.empty())
        f.group = groupStack_.back();
    // The reference is good only until a later field() makes the vector grow, so chain def() or
    // desc() on it right away.
    return f;
}

// Elements count from 1: X with a dim of 3 becomes X_1, X_2 and X_3, and a dim of 0 adds no field.
// An empty default leaves hasDefault false.
void TableDef::array(const std::string& name, FieldType type, int dim, const std::string& defaultValue)
{
    for (int i = 1; i <= dim; ++i) {
        FieldDef& f = field(name + "_" + std::to_string(i), type);
        f.arrayName = name;
        f.arrayIndex = i;
        if (!defaultValue.empty())
            f.def(defaultValue);
    }
}

void TableDef::beginGroup(const std::string& name)
{
    // Each entry holds the full path: ADDRESS opened inside EVENTINFO is pushed as
    // EVENTINFO/ADDRESS, and popping one entry restores the outer path.
    groupStack_.push_back(groupStack_.empty() ? name : groupStack_.back() + "/" + name);
    groups_.push_back(groupStack_.back());
}

void TableDef::endGroup()
{
    if (groupStack_.empty())
        throw std::logic_error("endGroup without beginGroup in " + name_);
    groupStack_.pop_back();
}

KeyDef& TableDef::key(std::string name, std::initializer_list<const char*> parts)
{
    KeyDef k;
    k.name = std::move(name);
    for (const char* p : parts) {
        std::string s(p);
        KeyPart kp;
        // The sign comes before the prefix and is taken off first; otherwise withoutPrefix() would
        // not recognise -EVT:DATE. A plus means the same as no sign.
        if (!s.empty() && s[0] == '-') {
            kp.descending = true;
            s.erase(0, 1);
        } else if (!s.empty() && s[0] == '+') {
            s.erase(0, 1);
        }
        kp.field = withoutPrefix(prefix_, s);
        k.parts.push_back(kp);
    }
    keys_.push_back(std::move(k));
    return keys_.back();
}

void TableDef::validateInList(std::string field, std::vector<std::string> values, std::string label,
                              std::string messageValues)
{
    validations_.push_back({withoutPrefix(prefix_, field), CheckKind::InList, std::move(values), std::move(label),
                            std::move(messageValues)});
}

void TableDef::validateRange(std::string field, std::string low, std::string high, std::string label)
{
    // Built before low and high are moved from in the next statement; 1 and 3 give the text 1 ..
    // 3.
    std::string msg = low + " .. " + high;
    validations_.push_back({withoutPrefix(prefix_, field),
                            CheckKind::Range,
                            {std::move(low), std::move(high)},
                            std::move(label),
                            std::move(msg)});
}

void TableDef::validateNotZero(std::string field, std::string label)
{
    validations_.push_back({withoutPrefix(prefix_, field), CheckKind::NotZero, {}, std::move(label), {}});
}

void TableDef::validateNotBlank(std::string field, std::string label)
{
    validations_.push_back({withoutPrefix(prefix_, field), CheckKind::NotBlank, {}, std::move(label), {}});
}

void TableDef::validateBoolean(std::string field, std::string label)
{
    validations_.push_back({withoutPrefix(prefix_, field), CheckKind::Boolean, {"0", "1"}, std::move(label), {}});
}

TableDef& TableDef::firstRows(std::string field, std::vector<std::string> values)
{
    firstRowsField_ = withoutPrefix(prefix_, field);
    // Checked at once, so the field has to be declared before this call.
    if (fieldIndex(firstRowsField_) < 0)
        throw std::logic_error("first rows of " + name_ + ": no field " + field);
    firstRowValues_ = std::move(values);
    return *this;
}

int TableDef::fieldIndex(const std::string& name) const
{
    auto it = fieldIndex_.find(upper(withoutPrefix(prefix_, name)));
    return it == fieldIndex_.end() ? -1 : it->second;
}

int TableDef::keyIndex(const std::string& name) const
{
    const std::string u = upper(withoutPrefix(prefix_, name));
    for (size_t i = 0; i < keys_.size(); ++i)
        if (upper(keys_[i].name) == u)
            return static_cast<int>(i);
    return -1;
}

// The pointer leads into keys_, so a key declared later can invalidate it. If several keys are
// auto-numbered, the first declared wins.
const KeyDef* TableDef::autoNumberKey() const
{
    for (const auto& k : keys_)
        if (k.autoNumber)
            return &k;
    return nullptr;
}

TableDef& Schema::table(std::string name, std::string prefix)
{
    // A deque keeps references to its elements valid while it grows at the end, so a TableDef&
    // held by the caller survives the declaration of further tables.
    tables_.emplace_back(std::move(name), std::move(prefix));
    return tables_.back();
}

RelationDef& Schema::relation(std::string parentTable, std::string parentKey, std::string childTable,
                              std::string childKey, std::vector<std::pair<std::string, std::string>> links)
{
    RelationDef r;
    r.parentTable = std::move(parentTable);
    r.parentKey = std::move(parentKey);
    r.childTable = std::move(childTable);
    r.childKey = std::move(childKey);
    r.links = std::move(links);
    relations_.push_back(std::move(r));
    return relations_.back();
}

GlobalDef& Schema::global(std::string name, GlobalType type, int length, int places, std::string initial)
{
    globals_.push_back({std::move(name), type, length, places, std::move(initial), {}});
    return globals_.back();
}

const TableDef* Schema::find(const std::string& nameOrPrefix) const
{
    const std::string u = upper(nameOrPrefix);
    // Name and prefix are tested together, table by table: the prefix of an earlier table wins
    // over the same word as the name of a later one.
    for (const auto& t : tables_)
        if (upper(t.name()) == u || upper(t.prefix()) == u)
            return &t;
    return nullptr;
}

int Schema::tableIndex(const std::string& name) const
{
    const std::string u = upper(name);
    for (size_t i = 0; i < tables_.size(); ++i)
        if (upper(tables_[i].name()) == u)
            return static_cast<int>(i);
    return -1;
}

std::vector<std::string> Schema::check() const
{
    std::vector<std::string> problems;
    std::set<std::string> names, prefixes, files;
    for (const auto& t : tables_) {
        if (!names.insert(upper(t.name())).second)
            problems.push_back("table declared twice: " + t.name());
        if (!prefixes.insert(upper(t.prefix())).second)
            problems.push_back("prefix used twice: " + t.prefix());
        // A table without its own file() call uses its name as file name, so that name can clash
        // with another table's file().
        if (!files.insert(upper(t.fileName())).second)
            problems.push_back("file used twice: " + t.fileName());
        std::set<std::string> keyNames;
        for (const auto& k : t.keys()) {
            if (!keyNames.insert(upper(k.name)).second)
                problems.push_back("key declared twice: " + t.prefix() + ":" + k.name);
            if (k.parts.empty())
                problems.push_back("key without fields: " + t.prefix() + ":" + k.name);
            for (const auto& p : k.parts)
                if (t.fieldIndex(p.field) < 0)
                    problems.push_back("key " + t.prefix() + ":" + k.name + " names unknown field " + p.field);
            if (k.autoNumber && k.parts.size() != 1)
                problems.push_back("auto-numbered key must have one field: " + t.prefix() + ":" + k.name);
        }
        // A DECIMAL of (15,2) passes; (16,2) has too many digits and (4,5) more places than
        // digits, so both are reported.
        for (const auto& f : t.fields())
            if (f.type.type == Type::Decimal && (f.type.digits > 15 || f.type.places > f.type.digits))
                problems.push_back("DECIMAL beyond 15 digits is not kept exactly: " + t.prefix() + ":" + f.name);
        for (const auto& v : t.validations())
            if (t.fieldIndex(v.field) < 0)
                problems.push_back("validation of unknown field " + t.prefix() + ":" + v.field);
    }
    for (const auto& r : relations_) {
        const TableDef* parent = find(r.parentTable);
        const TableDef* child = find(r.childTable);
        if (!parent || !child) {
            problems.push_back("relation between unknown tables " + r.parentTable + " and " + r.childTable);
            // Without both tables the tests below would dereference a null pointer.
            continue;
        }
        if (!r.parentKey.empty() && parent->keyIndex(r.parentKey) < 0)
            problems.push_back("relation names unknown key " + parent->prefix() + ":" + r.parentKey);
        if (!r.childKey.empty() && child->keyIndex(r.childKey) < 0)
            problems.push_back("relation names unknown key " + child->prefix() + ":" + r.childKey);
        for (const auto& [pf, cf] : r.links) {
            if (parent->fieldIndex(pf) < 0)
                problems.push_back("relation link names unknown field " + parent->prefix() + ":" + pf);
            if (child->fieldIndex(cf) < 0)
                problems.push_back("relation link names unknown field " + child->prefix() + ":" + cf);
        }
    }
    std::set<std::string> globalNames;
    for (const auto& g : globals_)
        if (!globalNames.insert(upper(g.name)).second)
            problems.push_back("global declared twice: " + g.name);
    return problems;
}

} // namespace qv::db
