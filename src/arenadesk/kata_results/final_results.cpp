// PantallaJueces5Competitor8Finales, "Final Results": the four places and the eight competitors of an
// eight-competitor kata event, re-read from the stored event a hundred times a second (a display window:
// framework/display.h). A tied place that the event's draw has settled shows the draw's order. It closes itself when
// the stored event's close flag is 1, and writes nothing.
#include "arenadesk/kata_results/final_results.h"

#include <iterator>

#include "arenadesk/window_head.h"
#include "database/fields/KataEvent.h"
#include "framework/centred_display.h"
#include "framework/procedure.h"
#include "kata_rules/draw_results.h"

namespace qv::arenadesk::kata_results {

using namespace qv::db;
using namespace qv::fw;

namespace {

const QString kName = QStringLiteral("PantallaJueces5Competitor8Finales");
constexpr At kDesign{0, 0, 760, 377};

struct Place {
    const char* prompt;
    const char* name;
    const char* points;
};
constexpr Place kPlaces[] = {
    {"&First Place Name:", "PRIMERLUGARNOMBRE", "PRIMERLUGARPUNTOS"},
    {"&Second Place Name:", "SEGUNDOLUGARNOMBRE", "SEGUNDOLUGARPUNTOS1"}, // the eight-competitor forms keep it here
    {"&Third Place Name:", "TERCERLUGARNOMBRE", "TERCERLUGARPUNTOS"},
    {"Third Place Name:", "CUARTOLUGARNOMBRE", "CUARTOLUGARPUNTOS"}, // the second bronze
};

const TableDef& events()
{
    return dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
}

// The fields shown, in tab order.
std::vector<std::string> shownFields()
{
    std::vector<std::string> out;
    for (const Place& p : kPlaces) {
        out.push_back(p.name);
        out.push_back(p.points);
    }
    for (int k = 1; k <= 8; ++k)
        for (const char* stem : {"REGISTRACIONCOMPETIDOR", "REGISTRACIONCAPELLIDO", "RESULTADOC"})
            out.push_back(stem + std::to_string(k));
    return out;
}

// An entry showing a field of the window's own buffer: named after the field, bound to a variable of that name.
ControlDecl shownEntry(const std::string& field, const QString& picture, At at, int fontSize = 0)
{
    ControlDecl c = entry(QString::fromStdString(field), picture, at);
    c.name = QStringLiteral("?KE:") + QString::fromStdString(field);
    if (fontSize) {
        c.font.size = fontSize;
        c.font.weight = 700;
    }
    return c;
}

DisplaySource finalResultsSource()
{
    DisplaySource setup{t::KataEvent, k::KE::KEYNUMERODECOMPETENCIA, {}, f::KE::CERRAR.index};
    for (const std::string& f : shownFields())
        setup.fields.push_back(events().fieldIndex(f));
    return setup;
}

class FinalResults : public CentredDisplay {
public:
    FinalResults(Runtime& rt, ThreadContext& ctx) : CentredDisplay(rt, ctx, finalResultsSource()) {}
    QString name() const override { return kName; }

protected:
    WindowDecl declaration() const override;
    // A tie its draw has settled shows the draw's order in place of the manual-result marker.
    db::Value shownValue(const db::Record& rec, int field) const override
    {
        for (size_t p = 0; p < std::size(kPlaces); ++p)
            if (field == events().fieldIndex(kPlaces[p].name))
                return kata::placeNamesAfterDraw(rec)[p];
        return CentredDisplay::shownValue(rec, field);
    }
    void init() override
    {
        CentredDisplay::init();
        for (const Place& p : kPlaces) // the marker of an undecided place is longer than a name
            fitTextToWidth(window()->control(QStringLiteral("?KE:") + QString::fromLatin1(p.name)));
    }
};

WindowDecl FinalResults::declaration() const
{
    WindowDecl w =
        windowHead(kName, QStringLiteral("Final Results"), kDesign, SystemMenu | MdiChild | Resizable | Maximizable);
    w.timer = 1;

    ControlDecl layout = control(ControlKind::Panel, kLayout, {}, kDesign);
    ControlDecl cancel = button(kCancel, {}, {4, 4, 40, 16}); // the picture alone
    cancel.tip = QStringLiteral("Cancel operation");
    cancel.icon = QStringLiteral("CANCEL.ICO");
    layout.children.push_back(cancel.with(Cancel));
    ControlDecl results = control(ControlKind::String, {}, QStringLiteral("Results"), {52, 6, 200, 20});
    results.font = {{}, 16, 700};
    layout.children.push_back(results);
    for (int i = 0; i < 4; ++i) {
        const int y = 30 + i * 84;
        const Place& p = kPlaces[i];
        layout.children.push_back(prompt(QString::fromLatin1(p.prompt), {8, y, 200, 12}));
        layout.children.push_back(shownEntry(p.name, QStringLiteral("@s40"), {8, y + 14, 330, 44}, 30));
        layout.children.push_back(shownEntry(p.points, QStringLiteral("@n-6.2"), {344, y + 14, 104, 44}, 36));
    }
    layout.children.push_back(control(ControlKind::Box, {}, {}, {456, 20, 298, 350}));
    for (int k = 1; k <= 8; ++k) {
        const int y = 28 + (k - 1) * 42;
        const QString label = k == 2 ? QStringLiteral("Competitor  2:") : QStringLiteral("Competitor %1:").arg(k);
        const std::string n = std::to_string(k);
        layout.children.push_back(prompt(label, {462, y + 2, 54, 10}));
        layout.children.push_back(shownEntry("REGISTRACIONCOMPETIDOR" + n, QStringLiteral("@s20"), {518, y, 80, 12}));
        layout.children.push_back(shownEntry("REGISTRACIONCAPELLIDO" + n, QStringLiteral("@s20"), {602, y, 80, 12}));
        layout.children.push_back(prompt(QStringLiteral("R:"), {686, y + 2, 10, 10}));
        layout.children.push_back(shownEntry("RESULTADOC" + n, QStringLiteral("@n-6.2"), {698, y, 50, 12}));
        if (k < 8)
            layout.children.push_back(control(ControlKind::Line, {}, {}, {460, y + 30, 290, 0}));
    }
    w.controls.push_back(layout);
    return w;
}

} // namespace

void registerFinalResults(Runtime& rt)
{
    fw::registerProcedure(rt, kName, [](Runtime& r, ThreadContext& c) { return std::make_unique<FinalResults>(r, c); });
}

} // namespace qv::arenadesk::kata_results
