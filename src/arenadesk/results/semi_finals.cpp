// PantallaJueces5UpdateSemiFinal and PantallaJueces5USemiFinals16C, both "Final Results": the places and the
// competitors of a sixteen-competitor kata event (the first round, or the four of the final round), re-read from the
// stored event a hundred times a second into the window's own buffer (framework/display.h), so what the form that
// opened them has not saved is left as it was. They close themselves when the stored event's close flag is 1.
#include "arenadesk/results/semi_finals.h"

#include <array>

#include "arenadesk/window_head.h"
#include "database/fields/KataEvent.h"
#include "database/kata_slots.h"
#include "framework/display.h"

namespace qv::arenadesk::results {

using namespace qv::db;
using namespace qv::fw;

namespace {

const QString kCancel = QStringLiteral("?CANCEL");

struct Window {
    const char* name;
    const char* heading;
    const char* group; // the places' group: "" first round, "FINAL" the final round
    char round;        // the competitors shown: 0 the sixteen of the first round, 'F' the four of the final round
    int competitors;
    int width;
};

const Window kWindows[] = {
    {"PantallaJueces5UpdateSemiFinal", "Results", "", 0, 16, 921},
    {"PantallaJueces5USemiFinals16C", "Competition Semi Finals Results", "FINAL", 'F', 4, 760},
};

const char* const kPlaceStems[] = {"PRIMERLUGAR", "SEGUNDOLUGAR", "TERCERLUGAR", "CUARTOLUGAR"};
const char* const kPlacePrompts[] = {
    "&First Place Name:", "&Second Place Name:", "&Third Place Name:", "Third Place Name:"};

int fieldIndex(const std::string& name)
{
    return dictionary().tables()[static_cast<size_t>(t::KataEvent.index)].fieldIndex(name);
}

// The fields of a competitor row: first name, last name, result.
std::array<std::string, 3> competitorFields(const Window& w, int k)
{
    const KataSlotSuffix s = kataSlotSuffix(w.round, k);
    if (w.round == 0)
        return {"REGISTRACIONCOMPETIDOR" + std::to_string(k), "REGISTRACIONCAPELLIDO" + std::to_string(k),
                "RESULTADO" + s.c};
    return {"NOMBRECOMPETIDOR" + s.bare, "APPELIDOCOMPETIDOR" + s.bare, "RESULTADO" + s.c};
}

DisplaySource sourceOf(const Window& w)
{
    DisplaySource s{t::KataEvent, k::KE::KEYNUMERODECOMPETENCIA, {}, f::KE::CERRAR.index};
    for (const char* stem : kPlaceStems)
        for (const char* what : {"NOMBRE", "PUNTOS"})
            s.fields.push_back(fieldIndex(std::string(stem) + what + w.group));
    for (int k = 1; k <= w.competitors; ++k)
        for (const std::string& f : competitorFields(w, k))
            s.fields.push_back(fieldIndex(f));
    return s;
}

// A read-only entry showing a field through the variable of its name.
ControlDecl shown(const std::string& field, const QString& picture, At at, int fontSize = 0)
{
    ControlDecl c = entry(QString::fromStdString(field), picture, at);
    c.name = QStringLiteral("?KE:") + QString::fromStdString(field);
    c.flags |= ReadOnly | Skip;
    if (fontSize) {
        c.font.size = fontSize;
        c.font.weight = 700;
    }
    return c;
}

class SemiFinal : public DisplayProcedure {
public:
    SemiFinal(Runtime& rt, ThreadContext& ctx, const Window& w) : DisplayProcedure(rt, ctx, sourceOf(w)), w_(w) {}
    QString name() const override { return QString::fromLatin1(w_.name); }

protected:
    WindowDecl declaration() const override
    {
        WindowDecl w = windowHead(name(), QStringLiteral("Final Results"), {0, 0, w_.width, 377},
                                  SystemMenu | MdiChild | Resizable | Maximizable | Center);
        w.timer = 1;
        ControlDecl cancel = button(kCancel, QString(), {4, 4, 20, 18});
        cancel.tip = QStringLiteral("Cancel operation");
        cancel.icon = QStringLiteral("WACANCEL.ICO");
        w.controls.push_back(cancel.with(Cancel));
        ControlDecl heading = control(ControlKind::String, {}, QString::fromLatin1(w_.heading), {30, 4, 400, 22});
        heading.font = {QStringLiteral("Arial Black"), 16, 700};
        w.controls.push_back(heading);
        for (int i = 0; i < 4; ++i) {
            const int y = 34 + i * 84;
            const std::string stem = kPlaceStems[i];
            w.controls.push_back(prompt(QString::fromLatin1(kPlacePrompts[i]), {8, y, 200, 12}));
            w.controls.push_back(shown(stem + "NOMBRE" + w_.group, QStringLiteral("@s40"), {8, y + 14, 330, 40}, 24));
            w.controls.push_back(
                shown(stem + "PUNTOS" + w_.group, QStringLiteral("@n-6.2"), {344, y + 14, 100, 40}, 28));
        }
        for (int k = 1; k <= w_.competitors; ++k) {
            const int column = (k - 1) / 8, row = (k - 1) % 8;
            const int x = 456 + column * 232, y = 28 + row * 42;
            const QString label =
                k == 2 || k == 10 ? QStringLiteral("Competitor  %1:").arg(k) : QStringLiteral("Competitor %1:").arg(k);
            const auto fields = competitorFields(w_, k);
            // the first and the last name side by side, the result below them
            w.controls.push_back(prompt(label, {x, y + 2, 56, 10}));
            w.controls.push_back(shown(fields[0], QStringLiteral("@s20"), {x + 58, y, 80, 12}));
            w.controls.push_back(shown(fields[1], QStringLiteral("@s20"), {x + 140, y, 80, 12}));
            w.controls.push_back(prompt(QStringLiteral("R:"), {x + 146, y + 16, 10, 10}));
            w.controls.push_back(shown(fields[2], QStringLiteral("@n-6.2"), {x + 160, y + 14, 60, 12}));
        }
        return w;
    }
    void takeAccepted(const QString& control) override
    {
        if (control.compare(kCancel, Qt::CaseInsensitive) == 0)
            finish(Response::Cancelled);
    }

private:
    const Window& w_;
};

} // namespace

void registerSemiFinalWindows(Runtime& rt)
{
    for (const Window& w : kWindows) {
        const Window* win = &w;
        fw::registerProcedure(rt, QString::fromLatin1(w.name),
                              [win](Runtime& r, ThreadContext& c) { return std::make_unique<SemiFinal>(r, c, *win); });
    }
}

} // namespace qv::arenadesk::results
