/*
 * Builds a small frameless window from a declaration, shows it over another window and takes it
 * away at the first sign that the user has moved on. The timer, the alert keys, a close request, a
 * key press, the loss of focus and the destructor all end in close(), which acts once per window:
 * it stores the position, hides the widget and emits closed(). The widget itself lives until the
 * destructor deletes it.
 */
#include "shell/splash_window.h"

#include <QEvent>

#include "framework/runtime.h"

namespace qv::shell {

fw::WindowDecl SplashWindow::declaration(const QString& version)
{
    using namespace fw;
    WindowDecl d;
    d.procedure = QString::fromLatin1(kSection);
    d.at = {0, 0, 316, 190};
    d.font = {QStringLiteral("MS Sans Serif"), 8};
    d.flags = NoFrame | Center;
    auto text = [](const QString& t, At at, FontDecl font) {
        ControlDecl c = control(ControlKind::String, {}, t, at);
        c.font = std::move(font);
        return c;
    };
    ControlDecl picture = control(ControlKind::Image, QStringLiteral("?LOGO"), {}, {20, 55, 135, 122});
    picture.icon = QStringLiteral("qvn1024.png");
    d.controls = {
        control(ControlKind::Panel, {}, {}, {0, 0, 314, 188}),
        control(ControlKind::Panel, {}, {}, {7, 6, 301, 176}),
        text(QStringLiteral("QUORVANE"), {20, 12, 220, 20}, {QStringLiteral("Arial"), 18, 700, true, false, 16711680}),
        control(ControlKind::Panel, {}, {}, {13, 41, 289, 12}),
        text(version, {196, 30, 100, 18}, {QStringLiteral("Arial"), 14, 700}),
        picture,
    };
    return d;
}

SplashWindow::SplashWindow(fw::Runtime& rt, QWidget* over, int shownMs, const QString& version) : rt_(rt)
{
    window_ = fw::WindowBuilder::build(declaration(version), nullptr, nullptr, nullptr);
    QWidget* w = window_->widget();
    // close() only hides the widget and the destructor deletes it, so Qt must not delete it on its
    // own.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    for (int action : {fw::kMouseLeft, fw::kMouseLeft2, fw::kMouseRight})
        window_->addAlertKey(action);
    window_->onEvent([this](const fw::Event& e) {
        if (e.kind == fw::EventKind::AlertKey || e.kind == fw::EventKind::CloseWindow)
            close();
    });
    w->installEventFilter(this);
    if (over) {
        QRect r = w->frameGeometry();
        r.moveCenter(over->frameGeometry().center());
        w->move(r.topLeft());
    }
    // Comes after the centring, so that a stored position wins over it.
    rt_.restorePosition(QString::fromLatin1(kSection), w);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SplashWindow::close);
    timer_.start(shownMs);
    // Set before show(), since showing can already deliver events and close() does nothing while
    // this is false.
    open_ = true;
    w->show();
    w->raise();
}

SplashWindow::~SplashWindow()
{
    close();
    if (window_)
        delete window_->widget();
}

bool SplashWindow::eventFilter(QObject* o, QEvent* e)
{
    if (o == widget()) {
        switch (e->type()) {
        case QEvent::KeyPress:
            close();
            return true;
        case QEvent::WindowActivate:
            wasActive_ = true;
            break;
        case QEvent::WindowDeactivate:
            // A splash that never had the focus cannot lose it, so only a deactivation after an
            // activation closes it.
            if (wasActive_)
                close();
            break;
        default:
            break;
        }
    }
    return false;
}

void SplashWindow::close()
{
    if (!open_)
        return;
    // Cleared before hide(), which can deactivate the window and lead back here; the nested call
    // then returns at once.
    open_ = false;
    timer_.stop();
    if (QWidget* w = widget()) {
        rt_.savePosition(QString::fromLatin1(kSection), w);
        w->hide();
    }
    emit closed();
}

} // namespace qv::shell
