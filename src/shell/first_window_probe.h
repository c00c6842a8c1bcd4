// What waits for a program's first window: AfterFirstWindow, and the start-up benchmark's probe (with
// QV_EXIT_AT_FIRST_WINDOW set, a program prints "first window: <title>" once its first window is exposed and painted,
// and ends). Header only: the benchmark's bare Qt program uses it too, without linking anything of ours.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <utility>

namespace qv::shell {

// An event filter, of the application or of one window (its parent either way), that calls `then` with the window's
// title once the first window it sees has been exposed and has handled it (which paints it), after what is already
// queued, and then goes. Of several on one object, the one installed last is told first.
class AfterFirstWindow final : public QObject {
public:
    AfterFirstWindow(QObject* parent, std::function<void(const QString& title)> then)
        : QObject(parent), then_(std::move(then))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = event->type() == QEvent::Expose ? qobject_cast<QWindow*>(watched) : nullptr;
        if (window && window->isExposed() && then_) {
            QMetaObject::invokeMethod(
                parent(), [then = std::exchange(then_, nullptr), title = window->title()] { then(title); },
                Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void(const QString&)> then_;
};

struct FirstWindowProbe {
    // Installs the probe on `app` when the benchmark asks for it: installed after what else waits for the first
    // window, it tells of the window before any of that runs.
    static void installIfAsked(QCoreApplication& app)
    {
        if (qEnvironmentVariableIsSet("QV_EXIT_AT_FIRST_WINDOW"))
            app.installEventFilter(new AfterFirstWindow(&app, [](const QString& title) {
                std::printf("first window: %s\n", qPrintable(title));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            }));
    }
};

} // namespace qv::shell
