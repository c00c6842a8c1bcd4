// The chart size advice windows: one window, each name a row of differences (title, text, placing). Called on the
// caller's thread; "&OK", "&Cancel" and the close box close it; it reads and writes no record. The caller goes on
// whatever the answer.
#include "arenadesk/size_advice/size_advice.h"

#include <QLabel>

#include "arenadesk/window_head.h"
#include "framework/runtime.h"

namespace qv::arenadesk::advice {

using namespace qv::fw;

namespace {

// One row per window. The texts are plain char pointers read as Latin-1 further down, so an
// accented letter typed here in UTF-8 would come out wrong.
struct Advice {
    const char* name;
    const char* title;
    const char* english;
    const char* spanish;
    At text;
    // okX and cancelX are the left edges of the two buttons, and y is the top they share.
    int okX, y, cancelX; // the buttons' row
};

// The rows have static storage, and both the registered factories and the open windows refer to
// them in place. A row added here is registered without further code.
const Advice kAdvice[] = {
    {"Mas16",
     "Message...",
     "There are more than 16 competitors on this bracket, Create two charts of 16 competitors so that you can cover "
     "more than 16 competitors at a time....",
     "Son Mas de 16 Competidores favor de usar la llave de 16 Competidores 2 Veces ...",
     {33, 18, 351, 129},
     155,
     164,
     208},
    {"Mas8",
     "Window",
     "They are more than 8 competitors for this competition choice, please select the next choice of 16 competitors to "
     "fulfill this competition...",
     "Son Mas de 8 Competidores favor de usar la llave de 16 Competidores...",
     {21, 34, 380, 105},
     151,
     158,
     203},
    {"Mas4",
     "Message...",
     "There is more than 4 competitors for this competition chart,Please select the next choice of 8 competitors so "
     "that you could fulfill this competition...",
     "Son Mas de 4 Competidores favor de usar la llave de 8 Competidores...",
     {15, 23, 391, 122},
     157,
     156,
     209},
    {"Menos8",
     "Message...",
     "There are less than 8 competitors for this competition, but more than 4, please select the 8 competition "
     "chart...",
     "Son Menos de 8 Competidores favor de usar la llave de 8 Competidores...",
     {23, 39, 376, 97},
     154,
     158,
     206},
    {"Menos4",
     "Message...",
     "There is less than 4 competitors for this competition, please select the 4 competition chart...",
     "Son Menos de 4 Competidores favor de usar la llave de 4 Competidores...",
     {23, 34, 374, 96},
     153,
     159,
     207},
};

// Keeps a reference to its row, not a copy, so the row must outlive the window.
class AdviceWindow : public Procedure {
public:
    AdviceWindow(Runtime& rt, qv::db::ThreadContext& ctx, const Advice& a) : Procedure(rt, ctx), a_(a) {}
    QString name() const override { return QString::fromLatin1(a_.name); }

protected:
    WindowDecl declaration() const override
    {
        WindowDecl w =
            windowHead(name(), QString::fromLatin1(a_.title), {0, 0, 420, 180}, SystemMenu | MdiChild | AtOrigin);
        w.background = rgb(255, 0, 0);
        w.savePosition = false;
        ButtonText ok{QStringLiteral("?OK"), QStringLiteral("&OK"), QStringLiteral("Accept Operation")};
        ok.icon = QStringLiteral("WAOK.ICO");
        ok.msg = QStringLiteral("Accept operation");
        ButtonText cancel{QStringLiteral("?CANCEL"), QStringLiteral("&Cancel"), QStringLiteral("Cancel Operation")};
        cancel.icon = QStringLiteral("WACANCEL.ICO");
        ButtonRowAt at;
        at.x = a_.okX;
        at.y = a_.y;
        at.width = 49;
        // The row wants the space between the buttons, while the table gives two left edges, so
        // OK's left edge and width are taken off Cancel's. For Mas16 that is 208 - 155 - 49 = 4.
        // The 49 repeats the width set above: change both together.
        at.gap = a_.cancelX - a_.okX - 49;
        at.inStatusBar = true;
        addOkCancel(w.controls, ok, cancel, at);
        // Both languages go into one control, English first and Spanish on a new line. init()
        // finds the control by this name.
        ControlDecl text =
            control(ControlKind::String, QStringLiteral("?PROMPT1"),
                    QString::fromLatin1(a_.english) + QLatin1Char('\n') + QString::fromLatin1(a_.spanish), a_.text);
        text.font = {QStringLiteral("Arial"), 18, 700, true, false, rgb(255, 255, 255)};
        text.flags |= Centered;
        w.controls.push_back(text);
        return w;
    }
    // Word wrap is set on the finished label, as the sentences are too long for one line of the
    // box. If the control is not a QLabel the cast gives null and the step is skipped. OK is
    // selected at the end, ready for the keyboard.
    void init() override
    {
        if (auto* label = qobject_cast<QLabel*>(window()->control(QStringLiteral("?PROMPT1")))) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignCenter);
        }
        window()->select(QStringLiteral("?OK"));
    }
    // OK answers Completed, except when the window was called to select a record: it has none to
    // offer, so the caller gets Cancelled, just as from the Cancel button. Any other control is
    // ignored and leaves the window open.
    void takeAccepted(const QString& control) override
    {
        if (control.compare(QLatin1String("?OK"), Qt::CaseInsensitive) == 0)
            finish(request() == qv::db::Request::Select ? qv::db::Response::Cancelled : qv::db::Response::Completed);
        else if (control.compare(QLatin1String("?CANCEL"), Qt::CaseInsensitive) == 0)
            finish(qv::db::Response::Cancelled);
    }

private:
    const Advice& a_;
};

} // namespace

void registerAdviceWindows(Runtime& rt)
{
    // Must stay a reference: the factory below captures it and runs long after the loop, so a copy
    // made per turn would be gone by then.
    for (const Advice& a : kAdvice) {
        const QString n = QString::fromLatin1(a.name);
        // The first registration of a name wins, so a window registered earlier elsewhere is kept,
        // and calling this function twice changes nothing.
        if (!rt.isRegistered(n))
            rt.registerProcedure(
                n, [&a](Runtime& r, qv::db::ThreadContext& c) { return std::make_unique<AdviceWindow>(r, c, a); });
    }
}

} // namespace qv::arenadesk::advice
