// With QV_EXIT_AT_FIRST_WINDOW set (the start-up benchmark sets it), a program prints "first window: <title>" once its
// first window is exposed and painted, and ends. Header only: the benchmark's bare Qt program uses it too, without
// linking anything of ours.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWindow>
#include <cstdio>

namespace qv::shell {

class FirstWindowProbe : public QObject {
public:
    using QObject::QObject;

    // Installs the probe on `app` when the benchmark asks for it.
    static void installIfAsked(QCoreApplication& app)
    {
        if (qEnvironmentVariableIsSet("QV_EXIT_AT_FIRST_WINDOW"))
            app.installEventFilter(new FirstWindowProbe(&app));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = event->type() == QEvent::Expose ? qobject_cast<QWindow*>(watched) : nullptr;
        if (!window || !window->isExposed() || seen_)
            return false;
        seen_ = true;
        // told once the window has handled its exposure, which paints it
        QMetaObject::invokeMethod(
            qApp,
            [title = window->title()] {
                std::printf("first window: %s\n", qPrintable(title));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace qv::shell
