/*
 * Declares and registers a window of fixed label and text pairs, two pictures and a cancel button.
 * Registration gives the runtime a factory; the window it makes describes its controls in
 * declaration(), adjusts one of them in init() and finishes when its button is accepted. The steps
 * meet only through control names, so a name changed in the declaration must change in the other
 * two methods as well.
 */
#include "arenadesk/officials/about_us.h"

#include <QLabel>

#include "arenadesk/window_head.h"
#include "framework/builder.h"
#include "framework/procedure.h"
#include "shell/about_window.h"

namespace qv::arenadesk {

using namespace qv::fw;

namespace {

const QString kAboutUs = QStringLiteral("AboutUs");

class AboutUsWindow : public Procedure {
public:
    using Procedure::Procedure;
    QString name() const override { return kAboutUs; }

protected:
    WindowDecl declaration() const override
    {
        WindowDecl w =
            windowHead(kAboutUs, QStringLiteral("About us"), {0, 0, 584, 498}, SystemMenu | MdiChild | Resizable);
        w.savePosition = false;
        using shell::defaultContact;
        const std::pair<const char*, QString> lines[] = {
            {"Website:", defaultContact("Website")},
            {"Telephone Number:", defaultContact("Telephone")},
            {"Email:", defaultContact("Email")},
            {"Second Email:", defaultContact("SecondEmail")},
            {"Address:", defaultContact("Address")},
            {"Company:", QStringLiteral("Quorvane Software")},
            {"Company Website:", defaultContact("CompanyWebsite")},
            {"Developer:", defaultContact("Developer")},
            {"More Information:",
             QStringLiteral("We would be glad to hear from you: write or call us with your questions, ideas or the "
                            "needs of your tournaments.")},
        };
        int y = 20;
        int n = 0;
        // Rows stand 28 apart from y 20, so the nine start at 20, 48 and so on down to 244, and
        // their texts are named ?Line1 to ?Line9.
        for (const auto& [label, text] : lines) {
            ControlDecl l = control(ControlKind::String, {}, QString::fromUtf8(label), {16, y, 90, 12});
            l.font.weight = 700;
            w.controls.push_back(l);
            // n is raised before the comparison, so it is 9 on the last row, which alone gets the
            // 440 by 40 box for its long text.
            const bool last = ++n == static_cast<int>(std::size(lines));
            w.controls.push_back(control(ControlKind::String, QStringLiteral("?Line%1").arg(n), text,
                                         {110, y, last ? 440 : 300, last ? 40 : 12}));
            y += 28;
        }
        ControlDecl logo = control(ControlKind::Image, {}, {}, {440, 12, 64, 64});
        logo.icon = QStringLiteral("qvnICON2.png");
        ControlDecl product = control(ControlKind::Image, {}, {}, {440, 84, 120, 120});
        product.icon = QStringLiteral("Quorvane Enterprise Pic.png");
        w.controls.push_back(logo);
        w.controls.push_back(product);
        ControlDecl cancel = button(QStringLiteral("?Cancel"), QStringLiteral("&Cancel"), {520, 476, 56, 14});
        cancel.icon = QStringLiteral("WACANCEL.ICO");
        cancel.flags |= Cancel | Default;
        w.controls.push_back(tipped(cancel, QStringLiteral("Cancel operation")));
        return w;
    }

    void init() override
    {
        // ?Line9 is the number the loop in declaration() gives to the last row; after adding or
        // removing a row there, this name must follow or the long text no longer wraps.
        if (auto* more = qobject_cast<QLabel*>(window()->control(QStringLiteral("?Line9"))))
            more->setWordWrap(true);
    }

    void takeAccepted(const QString& control) override
    {
        if (control.compare(QLatin1String("?Cancel"), Qt::CaseInsensitive) == 0)
            finish(db::Response::Cancelled);
    }
};

} // namespace

void registerAboutUs(Runtime& rt)
{
    fw::registerProcedure(rt, kAboutUs,
                          [](Runtime& r, db::ThreadContext& c) { return std::make_unique<AboutUsWindow>(r, c); });
}

} // namespace qv::arenadesk
