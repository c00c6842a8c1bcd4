// Compile-time references to tables, fields and keys of the dictionary (the generated constants use these).
#pragma once

namespace qv::db {

struct TableId {
    int index = -1;
    constexpr bool operator==(const TableId&) const = default;
};

struct Field {
    int table = -1;
    int index = -1;
    constexpr bool operator==(const Field&) const = default;
};

struct Key {
    int table = -1;
    int index = -1;
    constexpr bool operator==(const Key&) const = default;
};

struct GlobalId {
    int index = -1;
};

} // namespace qv::db
