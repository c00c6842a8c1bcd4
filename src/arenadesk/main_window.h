// The frame of the tournament manager: the MDI area in which every procedure opens its window, its menu and
// the toolbar forwarded to the active window.
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace qv::fw {
class Runtime;
class FrameToolbar;
}  // namespace qv::fw

namespace qv::arenadesk {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(fw::Runtime& rt, QWidget* parent = nullptr);
    QMdiArea* mdiArea() const { return mdi_; }
    fw::FrameToolbar* toolbar() const { return toolbar_; }

private:
    fw::Runtime& rt_;
    QMdiArea* mdi_;
    fw::FrameToolbar* toolbar_;
};

}  // namespace qv::arenadesk
