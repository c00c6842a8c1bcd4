// The dictionary: tables, fields, keys, relations, defaults and field validation, declared as data.
// Pure C++ (no Qt) so that the build-time generator of field constants can link it.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <unordered_map>
#include <string>
#include <vector>

namespace qv::db {

enum class Type { String, Long, Short, Byte, Decimal, Real, Date, Time, Memo, Blob };

struct FieldType {
    Type type = Type::String;
    int length = 0; // STRING / MEMO characters
    int digits = 0; // DECIMAL total digits
    int places = 0; // DECIMAL places
};

constexpr FieldType String(int n)
{
    return {Type::String, n, 0, 0};
}
constexpr FieldType Long()
{
    return {Type::Long, 0, 0, 0};
}
constexpr FieldType Short()
{
    return {Type::Short, 0, 0, 0};
}
constexpr FieldType Byte()
{
    return {Type::Byte, 0, 0, 0};
}
constexpr FieldType Decimal(int digits, int places)
{
    return {Type::Decimal, 0, digits, places};
}
constexpr FieldType Real()
{
    return {Type::Real, 0, 0, 0};
}
constexpr FieldType Date()
{
    return {Type::Date, 0, 0, 0};
}
constexpr FieldType Time()
{
    return {Type::Time, 0, 0, 0};
}
constexpr FieldType Memo(int n)
{
    return {Type::Memo, n, 0, 0};
}
constexpr FieldType Blob()
{
    return {Type::Blob, 0, 0, 0};
}

struct FieldDef {
    std::string name; // without prefix, spelled as the data model spells it
    FieldType type;
    std::string group; // innermost group path ("COMPETIDOR1" or "EVENTINFO/ADDRESS"), empty when none
    bool hasDefault = false;
    std::string defaultValue; // text form of the initial value of a primed record
    std::string description;
    std::string arrayName; // for an element of a DIM array: the array's name; element index in arrayIndex
    int arrayIndex = 0;

    FieldDef& def(std::string value)
    {
        hasDefault = true;
        defaultValue = std::move(value);
        return *this;
    }
    FieldDef& desc(std::string text)
    {
        description = std::move(text);
        return *this;
    }
};

struct KeyPart {
    std::string field;
    bool descending = false;
};

struct KeyDef {
    std::string name; // without prefix
    std::vector<KeyPart> parts;
    bool unique = false;
    bool primary = false;
    bool autoNumber = false;
    bool noCase = false;   // case-insensitive comparison of its STRING parts
    bool optional = false; // rows whose key fields are all zero/blank are not in the key

    KeyDef& dup()
    {
        unique = false;
        return *this;
    }
    KeyDef& uniq()
    {
        unique = true;
        return *this;
    }
    KeyDef& prim()
    {
        primary = true;
        unique = true;
        return *this;
    }
    KeyDef& autoNum()
    {
        autoNumber = true;
        return *this;
    }
    KeyDef& nocase()
    {
        noCase = true;
        return *this;
    }
    KeyDef& opt()
    {
        optional = true;
        return *this;
    }
};

enum class RelAction { None, Restrict, Cascade, Clear };

// A relation between a parent table (one) and a child table (many or one).
struct RelationDef {
    std::string parentTable, parentKey; // table names and key names without prefix
    std::string childTable, childKey;
    std::vector<std::pair<std::string, std::string>> links; // (parent field, child field), no prefixes
    RelAction onUpdate = RelAction::None;
    RelAction onDelete = RelAction::None;
    bool oneToOne = false; // child side is a lookup (many-to-one from the child's view)
    bool outer = true;     // outer join in views (inner when false)
    std::string note;
};

enum class CheckKind { InList, Range, NotZero, NotBlank, Boolean };

struct ValidationDef {
    std::string field; // without prefix
    CheckKind kind;
    std::vector<std::string> values; // InList: allowed values; Range: {low, high}
    std::string label;               // the field as the message names it ("Queue", "KE24:Random")
    std::string messageValues;       // the text that stands for %Message ("'QueueStart','QueueStop'", "1 .. 3")
};

class TableDef {
public:
    TableDef(std::string name, std::string prefix) : name_(std::move(name)), prefix_(std::move(prefix)), file_(name_) {}

    // Declaration API ---------------------------------------------------------------------------
    TableDef& file(std::string f)
    {
        file_ = std::move(f);
        return *this;
    }
    TableDef& inProgramFolder()
    {
        programFolder_ = true;
        return *this;
    }
    TableDef& declaredOnly()
    {
        declaredOnly_ = true;
        return *this;
    }
    TableDef& describe(std::string d)
    {
        description_ = std::move(d);
        return *this;
    }

    static constexpr size_t kFieldsAtFirst = 64;
    FieldDef& field(std::string name, FieldType type);
    // A DIM(n) array: n element fields NAME_1 … NAME_n that remember their array.
    void array(const std::string& name, FieldType type, int dim, const std::string& defaultValue = {});
    void beginGroup(const std::string& name);
    void endGroup();
    KeyDef& key(std::string name, std::initializer_list<const char*> parts); // "-FIELD" = descending
    void validateInList(std::string field, std::vector<std::string> values, std::string label,
                        std::string messageValues);
    void validateRange(std::string field, std::string low, std::string high, std::string label);
    void validateNotZero(std::string field, std::string label);
    void validateNotBlank(std::string field, std::string label);
    void validateBoolean(std::string field, std::string label);
    // The rows a new file of the table holds from the start, one per value of `field` (the reference rows that the
    // forms' defaults name, so that a first event saves without a picker). They are made once, with the file: a
    // user who deletes them later does not get them back.
    TableDef& firstRows(std::string field, std::vector<std::string> values);

    // Reading API -------------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    const std::string& prefix() const { return prefix_; }
    const std::string& fileName() const { return file_; }
    bool inProgramFolderFlag() const { return programFolder_; }
    bool isDeclaredOnly() const { return declaredOnly_; }
    const std::string& description() const { return description_; }
    const std::vector<FieldDef>& fields() const { return fields_; }
    const std::vector<KeyDef>& keys() const { return keys_; }
    const std::vector<ValidationDef>& validations() const { return validations_; }
    const std::vector<std::string>& groups() const { return groups_; }
    int fieldIndex(const std::string& name) const; // case-insensitive, with or without prefix; -1 if none
    int keyIndex(const std::string& name) const;
    const KeyDef* autoNumberKey() const;
    const std::string& firstRowsField() const { return firstRowsField_; }
    const std::vector<std::string>& firstRowValues() const { return firstRowValues_; }

private:
    std::string name_, prefix_, file_, description_;
    bool programFolder_ = false;
    bool declaredOnly_ = false;
    std::vector<FieldDef> fields_;
    std::vector<KeyDef> keys_;
    std::vector<ValidationDef> validations_;
    std::vector<std::string> groups_; // every group path declared, in order
    std::string firstRowsField_;
    std::vector<std::string> firstRowValues_;
    std::vector<std::string> groupStack_;             // the path of each open group, innermost last
    std::unordered_map<std::string, int> fieldIndex_; // upper-cased name -> index
};

enum class GlobalType { String, Long, Decimal, Byte, Short, Date, Time, Real };

struct GlobalDef {
    std::string name; // as spelled, with its prefix ("GLO:PrintKataJ5", "ActiveTournamentCode")
    GlobalType type;
    int length = 0; // STRING length or DECIMAL digits
    int places = 0;
    std::string initial;
    std::string description;
};

class Schema {
public:
    TableDef& table(std::string name, std::string prefix);
    RelationDef& relation(std::string parentTable, std::string parentKey, std::string childTable, std::string childKey,
                          std::vector<std::pair<std::string, std::string>> links);
    GlobalDef& global(std::string name, GlobalType type, int length = 0, int places = 0, std::string initial = {});

    const std::deque<TableDef>& tables() const { return tables_; }
    const std::deque<RelationDef>& relations() const { return relations_; }
    const std::deque<GlobalDef>& globals() const { return globals_; }
    const TableDef* find(const std::string& nameOrPrefix) const; // case-insensitive
    int tableIndex(const std::string& name) const;

    // Consistency of the declarations (unique names, key parts and relation links that exist …);
    // returns the problems found, empty when sound.
    std::vector<std::string> check() const;

private:
    std::deque<TableDef> tables_;
    std::deque<RelationDef> relations_;
    std::deque<GlobalDef> globals_;
};

// The whole tournament dictionary, built once.
const Schema& dictionary();

std::string upper(std::string s);

} // namespace qv::db
