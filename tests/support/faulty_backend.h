// SQLite's files behind switches that make the reads or the writes of one table fail with a given status (a server
// that went down, a full disk), so that a window meets a failed read or write where it expects a record.
#pragma once

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/sqlite_backend.h"

namespace qv::test {

// A table store that hands every operation to another; the wrappers below change the few they are for.
class ForwardingStore : public db::TableStore {
public:
    explicit ForwardingStore(std::unique_ptr<db::TableStore> s) : s_(std::move(s)) {}
    db::Status fetch(int key, const std::vector<db::Value>& values, db::Record& into) override
    {
        return s_->fetch(key, values, into);
    }
    db::Status fetchRow(std::int64_t rowId, db::Record& into) override { return s_->fetchRow(rowId, into); }
    db::Status storedVersion(std::int64_t rowId, std::int64_t& v) override { return s_->storedVersion(rowId, v); }
    db::Status insert(db::Record& rec, std::int64_t version, const db::BeforeCommit& beforeCommit) override
    {
        return s_->insert(rec, version, beforeCommit);
    }
    db::Status update(db::Record& rec, bool check) override { return s_->update(rec, check); }
    db::Status remove(db::Record& rec, bool check) override { return s_->remove(rec, check); }
    db::Status setExclusive(int field, std::int64_t rowId, const db::Value& on, const db::Value& off) override
    {
        return s_->setExclusive(field, rowId, on, off);
    }
    std::unique_ptr<db::RowCursor> scan(const db::ScanPlan& plan) override { return s_->scan(plan); }
    db::Status count(const std::vector<db::Condition>& c, std::int64_t& n) override { return s_->count(c, n); }

protected:
    std::unique_ptr<db::TableStore> s_;
};

class FaultyBackend final : public db::Backend {
public:
    static inline std::string table;                    // the table whose operations fail
    static inline std::optional<db::Status> readFault;  // set: every fetch of the table answers it
    static inline std::optional<db::Status> writeFault; // set: every insert, update and delete answers it
    // set: every update of the table is made and committed, and then answers it (a server whose answer was lost)
    static inline std::optional<db::Status> lostAnswer;
    static void heal()
    {
        readFault.reset();
        writeFault.reset();
        lostAnswer.reset();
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
    class Faulty final : public ForwardingStore {
    public:
        using ForwardingStore::ForwardingStore;
        db::Status fetch(int key, const std::vector<db::Value>& values, db::Record& into) override
        {
            return readFault ? *readFault : s_->fetch(key, values, into);
        }
        db::Status fetchRow(std::int64_t rowId, db::Record& into) override
        {
            return readFault ? *readFault : s_->fetchRow(rowId, into);
        }
        db::Status insert(db::Record& rec, std::int64_t version, const db::BeforeCommit& beforeCommit) override
        {
            return writeFault ? *writeFault : s_->insert(rec, version, beforeCommit);
        }
        db::Status update(db::Record& rec, bool check) override
        {
            if (writeFault)
                return *writeFault;
            if (!lostAnswer)
                return s_->update(rec, check);
            db::Record written = rec; // the caller's buffer stays as a write without an answer leaves it
            const db::Status s = s_->update(written, check);
            return s.ok() ? *lostAnswer : s;
        }
        db::Status remove(db::Record& rec, bool check) override
        {
            return writeFault ? *writeFault : s_->remove(rec, check);
        }
    };

    db::SqliteBackend files_;
};

// Any store behind a switch that ends the program in the middle of a primed row's insert, as a kill would: before the
// row is listed as new, between the listing and the commit, or once it is committed (before the priming returns).
class KillingBackend final : public db::Backend {
public:
    enum class Step { BeforeListing, BeforeCommit, AfterCommit };

    KillingBackend(std::unique_ptr<db::Backend> inner, Step step) : inner_(std::move(inner)), step_(step) {}

    QString name() const override { return inner_->name(); }
    db::Status prepare(const db::TableDef& def, const QString& location) override
    {
        return inner_->prepare(def, location);
    }
    std::unique_ptr<db::TableStore> open(const db::TableDef& def, int tableIndex, const QString& location,
                                         db::Status& status) override
    {
        auto store = inner_->open(def, tableIndex, location, status);
        return store ? std::make_unique<Killing>(std::move(store), step_) : nullptr;
    }
    std::unique_ptr<db::ViewCursor> scanView(const db::Schema& schema, const db::ViewQuery& query,
                                             const std::vector<QString>& locations) override
    {
        return inner_->scanView(schema, query, locations);
    }

private:
    class Killing final : public ForwardingStore {
    public:
        Killing(std::unique_ptr<db::TableStore> s, Step step) : ForwardingStore(std::move(s)), step_(step) {}
        db::Status insert(db::Record& rec, std::int64_t version, const db::BeforeCommit& beforeCommit) override
        {
            if (!beforeCommit)
                return s_->insert(rec, version);
            const db::Status s = s_->insert(rec, version, [&](const db::Record& row) {
                if (step_ == Step::BeforeListing)
                    _exit(3);
                beforeCommit(row);
                if (step_ == Step::BeforeCommit)
                    _exit(3);
            });
            _exit(s.ok() ? 3 : 4);
        }

    private:
        Step step_;
    };

    std::unique_ptr<db::Backend> inner_;
    Step step_;
};

} // namespace qv::test
