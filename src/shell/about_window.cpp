/*
 * Builds the about window from a layout given at registration. registerContactAbout keeps one
 * read-only copy of the layout, and the registered factory hands it to each window it makes. The
 * window turns the layout into controls when its declaration is asked for, taking contact values
 * from the settings with defaultContact as the fallback, and ends as cancelled when its button is
 * accepted.
 */
#include "shell/about_window.h"

#include <cstring>
#include <memory>
#include <utility>

#include "framework/runtime.h"
#include "framework/window_head.h"

namespace qv::shell {

using namespace qv::fw;

namespace {

class AboutWindow : public Procedure {
public:
    AboutWindow(Runtime& rt, db::ThreadContext& ctx, std::shared_ptr<const AboutLayout> layout)
        : Procedure(rt, ctx), layout_(std::move(layout))
    {
    }
    QString name() const override { return QStringLiteral("AboutUs"); }

protected:
    WindowDecl declaration() const override
    {
        WindowDecl w = windowHead(name(), QStringLiteral("About us"), {0, 0, 569, 498},
                                  SystemMenu | MdiChild | (layout_->resizable ? Resizable : 0u));
        if (!layout_->icon.isEmpty())
            w.icon = layout_->icon;
        w.background = 0;
        const FontDecl white{{}, 10, 0, false, false, 16777215};
        // declaration() is const, but the runtime is reached through a non-const window, hence the
        // cast; the settings are only read here.
        auto& settings = const_cast<AboutWindow*>(this)->runtime().settings();
        for (const AboutLine& l : layout_->lines) {
            ControlDecl label = control(ControlKind::String, {}, QString::fromLatin1(l.label), {7, l.y, 98, 12});
            label.font = white;
            // A line with a key looks up "Contact/" plus that key, so "Email" reads
            // "Contact/Email" and falls back to the built-in text. A null key skips the settings
            // and shows the fixed text.
            const QString value = l.contactKey
                                      ? settings
                                            .value(QStringLiteral("Contact/") + QString::fromLatin1(l.contactKey),
                                                   defaultContact(l.contactKey))
                                            .toString()
                                      : QString::fromLatin1(l.fixedText);
            ControlDecl shown = control(ControlKind::String, {}, value, {107, l.y, 300, 12});
            shown.font = white;
            w.controls.push_back(label);
            w.controls.push_back(shown);
        }
        for (const AboutPicture& p : layout_->pictures) {
            ControlDecl picture = control(ControlKind::Image, QString::fromLatin1(p.control), {}, {p.x, p.y, p.w, p.h});
            picture.icon = QString::fromLatin1(p.picture);
            w.controls.push_back(picture);
        }
        ControlDecl cancel =
            button(QStringLiteral("?CANCEL"), QStringLiteral("&Cancel"), {layout_->cancelX, 471, 38, 14}).with(Cancel);
        cancel.icon = layout_->cancelIcon;
        w.controls.push_back(tipped(cancel, QStringLiteral("Cancel operation")));
        return w;
    }
    void takeAccepted(const QString& control) override
    {
        if (control.compare(QStringLiteral("?CANCEL"), Qt::CaseInsensitive) == 0)
            finish(db::Response::Cancelled);
    }

private:
    std::shared_ptr<const AboutLayout> layout_;
};

} // namespace

// Keys are compared exactly, including case, and an unknown one gives a null string. The key
// itself must not be null, because strcmp reads it.
QString defaultContact(const char* key)
{
    static const std::pair<const char*, const char*> texts[] = {
        {"Website", "www.quorvane.example"},
        {"Telephone", "(555) 010-0199"},
        {"Email", "info@quorvane.example"},
        {"SecondEmail", "support@quorvane.example"},
        {"Address", "100 Tournament Way, Suite 7"},
        {"CompanyWebsite", "www.quorvane-software.example"},
        {"Developer", "The Quorvane development team"},
    };
    for (const auto& [k, text] : texts)
        if (std::strcmp(k, key) == 0)
            return QString::fromLatin1(text);
    return {};
}

void registerContactAbout(Runtime& rt, AboutLayout layout)
{
    // Shared ownership keeps the layout alive for the factory and for open windows after this call
    // returns. Its lines and pictures hold plain char pointers, so the texts they point to must
    // live as long, as string literals do.
    auto shared = std::make_shared<const AboutLayout>(std::move(layout));
    rt.registerProcedure(QStringLiteral("AboutUs"), [shared](Runtime& r, db::ThreadContext& c) {
        return std::make_unique<AboutWindow>(r, c, shared);
    });
}

} // namespace qv::shell
