// The splash window a program shows when its frame opens. It closes at the first of: a click or a key in it, another
// window taking the focus from it, the frame's first accepted event (the frame calls close()), or ten seconds.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "framework/builder.h"

namespace qv::fw {
class Runtime;
}

namespace qv::shell {

class SplashWindow : public QObject {
    Q_OBJECT
public:
    static constexpr int kShownMs = 10000;
    static constexpr char kSection[] = "SplashIt"; // its position in the settings file

    static constexpr char kVersion[] = "System Ver.1.2";

    // Opens the splash, centred over `over` unless the settings file keeps its position, with the program's version
    // text.
    SplashWindow(fw::Runtime& rt, QWidget* over, int shownMs = kShownMs,
                 const QString& version = QString::fromLatin1(kVersion));
    ~SplashWindow() override;

    bool isOpen() const { return open_; }
    QWidget* widget() const { return window_ ? window_->widget() : nullptr; }
    void close();

    static fw::WindowDecl declaration(const QString& version = QString::fromLatin1(kVersion));

signals:
    void closed();

private:
    bool eventFilter(QObject* o, QEvent* e) override;

    fw::Runtime& rt_;
    std::unique_ptr<fw::BuiltWindow> window_;
    QTimer timer_;
    bool open_ = false;
    bool wasActive_ = false;
};

} // namespace qv::shell
