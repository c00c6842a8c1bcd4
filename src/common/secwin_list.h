// The lists of users and of user groups: rows read from the store into a table, and the buttons that insert,
// change and delete them through their form, called on the list's own thread.
#pragma once

#include <cstdint>
#include <vector>

#include "common/secwin_window.h"

namespace qv::common {

class StoreList : public SecwinWindow {
public:
    struct Row {
        std::int64_t id = 0;
        QStringList cells;
    };

    StoreList(fw::Runtime& rt, db::ThreadContext& ctx, SecurityLayer& layer, QString name, QString caption,
              QStringList headers, QString form);

    // The id of the highlighted row; 0 when none.
    std::int64_t currentId() const;

protected:
    virtual sec::Outcome<std::vector<Row>> readRows() = 0;
    virtual sec::Error remove(std::int64_t id) = 0;

    fw::WindowDecl declaration() const override;
    void init() override;
    void press(const QString& control) override;

private:
    // Reads the rows again and highlights `select` (-1: the newest, 0: the first row).
    bool reload(std::int64_t select);
    void edit(std::int64_t id);
    void askRemove(std::int64_t id);

    QString caption_;
    QStringList headers_;
    QString form_;
    QStandardItemModel* model_ = nullptr;
};

} // namespace qv::common
