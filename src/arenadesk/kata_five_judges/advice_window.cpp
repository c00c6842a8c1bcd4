/*
 * Shows a red message window with one block of text and two buttons, and turns the button pressed
 * into a response. declaration() describes the controls, init() adjusts the text and selects OK
 * once the window exists, and takeAccepted() closes it. The methods share no data, only the
 * control names "?PROMPT1", "?OK" and "?CANCEL", so a renamed control must be changed in each of
 * them.
 */
#include "arenadesk/kata_five_judges/advice_window.h"

#include <QLabel>

#include "arenadesk/window_head.h"
#include "framework/runtime.h"

namespace qv::arenadesk::kata16 {

using namespace qv::fw;

WindowDecl AdviceWindow::declaration() const
{
    // at the top left corner of the frame's area, not centred; a fixed border, minimise only
    WindowDecl w = windowHead(kMas16, QStringLiteral("Message..."), {0, 0, 420, 180}, SystemMenu | MdiChild);
    w.background = rgb(255, 0, 0);
    w.savePosition = false;

    ControlDecl ok = button(QStringLiteral("?OK"), QStringLiteral("&OK"), {155, 164, 49, 14});
    ok.icon = QStringLiteral("WAOK.ICO");
    ok.msg = QStringLiteral("Accept operation");
    ok.tip = QStringLiteral("Accept Operation");
    ok.flags |= Default;
    ControlDecl cancel = button(QStringLiteral("?CANCEL"), QStringLiteral("&Cancel"), {208, 164, 49, 14});
    cancel.icon = QStringLiteral("WACANCEL.ICO");
    cancel.msg = cancel.tip = QStringLiteral("Cancel Operation");
    cancel.flags |= Cancel;
    ControlDecl text =
        control(ControlKind::String, QStringLiteral("?PROMPT1"),
                QStringLiteral("There are more than 16 competitors on this bracket, Create two charts of 16 "
                               "competitors so that you can cover more than 16 competitors at a time....\n"
                               "Son Mas de 16 Competidores favor de usar la llave de 16 Competidores 2 Veces ..."),
                {33, 18, 351, 129});
    text.font = {QStringLiteral("Arial"), 18, 700, true, false, rgb(255, 255, 255)};
    text.flags |= Centered;
    w.controls = {ok, cancel, text};
    return w;
}

void AdviceWindow::init()
{
    // The cast gives null if the control is missing or is not a QLabel, and the text then simply
    // keeps its default wrapping and alignment.
    if (auto* label = qobject_cast<QLabel*>(window()->control(QStringLiteral("?PROMPT1")))) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
    }
    window()->select(QStringLiteral("?OK"));
}

void AdviceWindow::takeAccepted(const QString& control)
{
    // Under a Select request OK also answers Cancelled, since this window has no record to hand
    // back; under any other request it answers Completed.
    if (control == QLatin1String("?OK"))
        finish(request() == db::Request::Select ? db::Response::Cancelled : db::Response::Completed);
    else if (control == QLatin1String("?CANCEL"))
        finish(db::Response::Cancelled);
}

void registerAdviceWindow(Runtime& rt)
{
    if (!rt.isRegistered(kMas16))
        rt.registerProcedure(kMas16,
                             [](Runtime& r, db::ThreadContext& c) { return std::make_unique<AdviceWindow>(r, c); });
}

} // namespace qv::arenadesk::kata16
