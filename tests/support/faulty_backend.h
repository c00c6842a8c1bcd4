// SQLite's files behind switches that make the reads or the writes of one table fail with a given status (a server
// that went down, a full disk), so that a window meets a failed read or write where it expects a record.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/sqlite_backend.h"

namespace qv::test {

class FaultyBackend final : public db::Backend {
public:
    static inline std::string table;                    // the table whose operations fail
    static inline std::optional<db::Status> readFault;  // set: every fetch of the table answers it
    static inline std::optional<db::Status> writeFault; // set: every insert, update and delete answers it
    static void heal()
    {
        readFault.reset();
        writeFault.reset();
    }

    QString name() const override { return files_.name(); }
    db::Status prepare(const db::TableDef& def, const QString& location) override
    {
        return files_.prepare(def, location);
    }
    std::unique_ptr<db::TableStore> open(const db::TableDef& def, int tableIndex, const QString& location,
                                         db::Status& status) override
    {
        auto store = files_.open(def, tableIndex, location, status);
        if (!store || def.name() != table)
            return store;
        return std::make_unique<Faulty>(std::move(store));
    }
    std::unique_ptr<db::ViewCursor> scanView(const db::Schema& schema, const db::ViewQuery& query,
                                             const std::vector<QString>& locations) override
    {
        return files_.scanView(schema, query, locations);
    }

private:
    class Faulty final : public db::TableStore {
    public:
        explicit Faulty(std::unique_ptr<db::TableStore> s) : s_(std::move(s)) {}
        db::Status fetch(int key, const std::vector<db::Value>& values, db::Record& into) override
        {
            return readFault ? *readFault : s_->fetch(key, values, into);
        }
        db::Status fetchRow(std::int64_t rowId, db::Record& into) override
        {
            return readFault ? *readFault : s_->fetchRow(rowId, into);
        }
        db::Status storedVersion(std::int64_t rowId, std::int64_t& v) override { return s_->storedVersion(rowId, v); }
        db::Status insert(db::Record& rec, std::int64_t version) override
        {
            return writeFault ? *writeFault : s_->insert(rec, version);
        }
        db::Status update(db::Record& rec, bool check) override
        {
            return writeFault ? *writeFault : s_->update(rec, check);
        }
        db::Status remove(db::Record& rec, bool check) override
        {
            return writeFault ? *writeFault : s_->remove(rec, check);
        }
        db::Status setExclusive(int field, std::int64_t rowId, const db::Value& on, const db::Value& off) override
        {
            return s_->setExclusive(field, rowId, on, off);
        }
        std::unique_ptr<db::RowCursor> scan(const db::ScanPlan& plan) override { return s_->scan(plan); }
        db::Status count(const std::vector<db::Condition>& c, std::int64_t& n) override { return s_->count(c, n); }

    private:
        std::unique_ptr<db::TableStore> s_;
    };

    db::SqliteBackend files_;
};

} // namespace qv::test
