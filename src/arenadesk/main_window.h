// The frame of the tournament manager. It holds the MDI area in which every procedure opens its window.
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace qv::db {
class Database;
}

namespace qv::arenadesk {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(qv::db::Database& db, QWidget* parent = nullptr);
    QMdiArea* mdiArea() const { return mdi_; }

private:
    qv::db::Database& db_;
    QMdiArea* mdi_;
};

}  // namespace qv::arenadesk
