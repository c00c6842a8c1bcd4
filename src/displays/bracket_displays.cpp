// Formboard's eight-competitor bracket screen and its list of individual kumite events.
#include "displays/bracket_displays.h"

#include <QCheckBox>

#include "database/fields/KumiteIndividual.h"
#include "displays/queue_lists.h"
#include "framework/display.h"
#include "framework/frames.h"
#include "framework/palette.h"
#include "framework/list.h"
#include "framework/runtime.h"
#include "framework/window_head.h"

namespace qv::displays {

using namespace qv::db;
using namespace qv::fw;

namespace {

BracketSlot slot(const char* label, const QString& position)
{
    return {label, QLatin1Char('C') + position, QLatin1Char('D') + position, QLatin1Char('P') + position,
            QLatin1Char('R') + position};
}

std::vector<BracketSlot> buildBracket()
{
    static const char* const names[8] = {"COMPETIDOR1ROJOAZUL", "COMPETIDOR2AZUL", "COMPETIDOR3ROJO",
                                         "COMPETIDOR4AZUL",     "COMPETIDOR5ROJO", "COMPETIDOR6AZUL",
                                         "COMPETIDOR7ROJO",     "COMPETIDOR8AZUL"};
    static const char* const labels[8] = {"Competidor1:", "Competidor2:", "Competidor3:", "Competidor4:",
                                          "Competidor5:", "Competidor6:", "Competidor7:", "Competidor8:"};
    std::vector<BracketSlot> out;
    for (int n = 1; n <= 8; ++n)
        out.push_back({labels[n - 1], QString::fromLatin1(names[n - 1]), QStringLiteral("COMPETIDOR%1DOJO").arg(n),
                       QStringLiteral("PUNTOSC%1").arg(n), QStringLiteral("RESULTADOC%1B").arg(n)});
    out.push_back(slot("Competidor A:", QStringLiteral("RONDAA2R")));
    out.push_back(slot("Competidor A:", QStringLiteral("RONDAA2A")));
    out.push_back(slot("Competidor B:", QStringLiteral("RONDAB2R")));
    out.push_back(slot("Competidor B:", QStringLiteral("RONDAB2A")));
    out.push_back(slot("Competidor A:", QStringLiteral("FINALA3R")));
    out.push_back(slot("Competidor B:", QStringLiteral("FINALB3A")));
    out.push_back(slot("Competidor WIN:", QStringLiteral("GANADOR")));
    return out;
}

std::vector<BracketSlot> buildThirds()
{
    std::vector<BracketSlot> out{
        slot("Ronda A 1:", QStringLiteral("REPECA1A")),    slot("Ronda A 2:", QStringLiteral("REPECA1B")),
        slot("Ronda B 1:", QStringLiteral("REPECA1AA")),   slot("Ronda B 2:", QStringLiteral("REPECA1BB")),
        slot("Competidor A:", QStringLiteral("REPECA1W")), slot("Competidor B:", QStringLiteral("REPECA1W_B")),
        slot("Competidor W:", QStringLiteral("GANADOR_B"))};
    out[0].points = QStringLiteral("PCREPECA1A"); // the one position whose points carry a longer name
    return out;
}

const char* const kPlaces[4][2] = {{"First place:", "PRIMERLUGARORO"},
                                   {"Second place:", "SEGUNDOLUGARPLATA"},
                                   {"Third place:", "SUPERTERCERLUGARBRONCE"},
                                   {"Third place:", "CUARTOLUGARBRONCE"}};

int fieldIndex(const QString& bare)
{
    const TableDef& def = dictionary().tables()[static_cast<size_t>(t::KumiteIndividual.index)];
    const int i = def.fieldIndex(bare.toStdString());
    if (i < 0)
        throw std::logic_error("KumiteIndividual has no field " + bare.toStdString());
    return i;
}

// ------------------------------------------------------------------------------------------------ the window

constexpr int kColumn = 196; // the width of a bracket column
constexpr int kSlotHigh = 26;

void addSlot(std::vector<ControlDecl>& out, const BracketSlot& s, int x, int y)
{
    out.push_back(prompt(QString::fromLatin1(s.label), {x, y + 1, 58, 10}));
    out.push_back(entry(s.name, QStringLiteral("@s30"), {x + 60, y, 112, 10}));
    ControlDecl win = checkBox(s.flag, {}, {x + 176, y, 12, 10});
    win.flags |= ReadOnly | Disabled;
    out.push_back(win);
    out.push_back(prompt(QStringLiteral("&Dojo:"), {x, y + 13, 24, 10}));
    out.push_back(entry(s.dojo, QStringLiteral("@s20"), {x + 26, y + 12, 80, 10}));
    out.push_back(prompt(QStringLiteral("Puntos:"), {x + 110, y + 13, 30, 10}));
    ControlDecl points = entry(s.points, QStringLiteral("@n-10b"), {x + 142, y + 12, 30, 10});
    points.flags |= RightAligned;
    out.push_back(points);
}

ControlDecl caption(const char* t, int x, int y)
{
    ControlDecl c = control(ControlKind::String, {}, QString::fromLatin1(t), {x, y, 150, 10});
    c.font = {QStringLiteral("Arial"), 8, 700};
    return c;
}

// A bracket line from the right of a pair of slots to the slot they lead to.
void addJoin(std::vector<ControlDecl>& out, int x, int top, int bottom)
{
    ControlDecl v = control(ControlKind::Box, {}, {}, {x, top, 1, bottom - top});
    v.color = v.background = kBlack;
    out.push_back(v);
}

constexpr int kTop = 40; // under the tab row and the headline

ControlDecl headline(const char* t)
{
    ControlDecl c = control(ControlKind::String, {}, QString::fromLatin1(t), {8, 18, 300, 16});
    c.font = {QStringLiteral("Arial Black"), 12, 700};
    return c;
}

ControlDecl logo(int x, int y)
{
    ControlDecl c = control(ControlKind::Image, {}, {}, {x, y, 40, 20});
    c.icon = QStringLiteral("qvn1024.png");
    return c;
}

WindowDecl declareEight()
{
    WindowDecl w =
        windowHead(QStringLiteral("UpdateKumiteIndividual"), QStringLiteral("Kumite Individual 8 Competitors"),
                   {0, 0, 4 * kColumn + 20, 360}, SystemMenu | Resizable | Maximizable | MdiChild);
    w.font = {QStringLiteral("Microsoft Sans Serif"), 8};
    w.icon = QStringLiteral("qvnICON.ico");
    w.timer = 1;
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?SHEET"), {}, {2, 2, 4 * kColumn + 16, 356});

    // the bracket: first round, second round, final, winner
    const std::vector<BracketSlot>& b = eightBracketSlots();
    ControlDecl keys = control(ControlKind::Tab, {}, QStringLiteral("&2) Llaves"), {});
    auto& k = keys.children;
    k.push_back(headline("Division de 2, 4, 8 Competitors"));
    k.push_back(logo(4 * kColumn - 34, 18));
    const int first[8] = {0, 1, 3, 4, 7, 8, 10, 11}; // rows of the first round, a gap row between the bouts
    for (int i = 0; i < 8; ++i)
        addSlot(k, b[static_cast<size_t>(i)], 8, kTop + 12 + first[i] * kSlotHigh);
    k.push_back(caption("1st Round A Key Competition:", 8, kTop));
    k.push_back(caption("1st Round B Key Competition:", 8, kTop + 12 + 12 * kSlotHigh + 2));
    const int second[4] = {1, 3, 8, 10};
    for (int i = 0; i < 4; ++i)
        addSlot(k, b[static_cast<size_t>(8 + i)], 8 + kColumn, kTop + 12 + second[i] * kSlotHigh - 12);
    k.push_back(caption("2st Round A Key Competition:", 8 + kColumn, kTop));
    k.push_back(caption("2st Round B Key Competition:", 8 + kColumn, kTop + 12 + 12 * kSlotHigh + 2));
    addSlot(k, b[12], 8 + 2 * kColumn, kTop + 12 + 2 * kSlotHigh);
    addSlot(k, b[13], 8 + 2 * kColumn, kTop + 12 + 9 * kSlotHigh);
    k.push_back(caption("3st Round A Key Competition:", 8 + 2 * kColumn, kTop + 2 * kSlotHigh));
    k.push_back(caption("3st Round B Key Competition:", 8 + 2 * kColumn, kTop + 12 + 10 * kSlotHigh + 2));
    addSlot(k, b[14], 8 + 3 * kColumn, kTop + 12 + 5 * kSlotHigh + 13);
    for (int i = 0; i < 4; ++i) // the two bouts of a key join before the second round
        addJoin(k, 8 + kColumn - 4, kTop + 12 + first[2 * i] * kSlotHigh + 5,
                kTop + 12 + first[2 * i + 1] * kSlotHigh + 17);
    for (int i = 0; i < 2; ++i)
        addJoin(k, 8 + 2 * kColumn - 4, kTop + 12 + second[2 * i] * kSlotHigh - 7,
                kTop + 12 + second[2 * i + 1] * kSlotHigh + 5);
    addJoin(k, 8 + 3 * kColumn - 4, kTop + 12 + 2 * kSlotHigh + 5, kTop + 12 + 9 * kSlotHigh + 17);

    // the third-place bouts and the bout of their winners
    const std::vector<BracketSlot>& t = eightThirdPlaceSlots();
    ControlDecl thirds = control(ControlKind::Tab, {}, QStringLiteral("&3) Finales Terceros"), {});
    auto& h = thirds.children;
    h.push_back(headline("Final results S 3ro & 3ro"));
    h.push_back(logo(4 * kColumn - 34, 18));
    const int rows[4] = {0, 1, 8, 9};
    for (int i = 0; i < 4; ++i)
        addSlot(h, t[static_cast<size_t>(i)], 8, kTop + 12 + rows[i] * kSlotHigh);
    h.push_back(caption("1st Round A Key Competition:", 8, kTop));
    h.push_back(caption("1st Round B Key Competition:", 8, kTop + 12 + 10 * kSlotHigh + 2));
    addSlot(h, t[4], 8 + kColumn, kTop + 12 + 3 * kSlotHigh);
    addSlot(h, t[5], 8 + kColumn, kTop + 12 + 6 * kSlotHigh);
    h.push_back(caption("2st Round A Key Competition:", 8 + kColumn, kTop + 3 * kSlotHigh));
    h.push_back(caption("2st Round A Key Competition:", 8 + kColumn, kTop + 12 + 7 * kSlotHigh + 2));
    addSlot(h, t[6], 8 + 2 * kColumn, kTop + 12 + 4 * kSlotHigh + 13);
    addJoin(h, 8 + kColumn - 4, kTop + 17, kTop + 12 + 1 * kSlotHigh + 17);
    addJoin(h, 8 + kColumn - 4, kTop + 12 + 8 * kSlotHigh + 5, kTop + 12 + 9 * kSlotHigh + 17);
    addJoin(h, 8 + 2 * kColumn - 4, kTop + 12 + 3 * kSlotHigh + 5, kTop + 12 + 6 * kSlotHigh + 17);

    // the places
    ControlDecl places = control(ControlKind::Tab, {}, QStringLiteral("&4) Resultados"), {});
    auto& p = places.children;
    ControlDecl frame = control(ControlKind::Group, {}, {}, {200, 24, 4 * kColumn - 390, 300});
    for (int i = 0; i < 4; ++i) {
        ControlDecl label = prompt(QString::fromLatin1(kPlaces[i][0]), {210, 34 + i * 70, 120, 14});
        label.font = {QStringLiteral("Arial Narrow"), 12, 700};
        frame.children.push_back(label);
        ControlDecl place = entry(QString::fromLatin1(kPlaces[i][1]), QStringLiteral("@s20"),
                                  {210, 50 + i * 70, 4 * kColumn - 410, 30});
        place.font = {QStringLiteral("Arial Black"), 18, 700};
        frame.children.push_back(place);
    }
    p.push_back(frame);
    p.push_back(logo(40, 150));
    p.push_back(logo(4 * kColumn - 70, 150));

    sheet.children = {keys, thirds, places};
    w.controls.push_back(sheet);
    return w;
}

std::vector<int> eightFields()
{
    std::vector<int> out{f::KE24::IDNUMERODEEVENTOKINDIVIDUAL.index, f::KE24::CERRAR.index};
    for (const auto* group : {&eightBracketSlots(), &eightThirdPlaceSlots()})
        for (const BracketSlot& s : *group)
            for (const QString& n : {s.name, s.dojo, s.points, s.flag})
                out.push_back(fieldIndex(n));
    for (const auto& place : kPlaces)
        out.push_back(fieldIndex(QString::fromLatin1(place[1])));
    return out;
}

// A bracket screen: the display of one KumiteIndividual event whose winner boxes take their enabled state once, when
// it opens, from the rules of its table.
class BracketScreen : public DisplayProcedure {
public:
    BracketScreen(Runtime& rt, ThreadContext& ctx, QString name, WindowDecl decl, std::vector<int> fields,
                  const std::vector<WinnerBox>& boxes)
        : DisplayProcedure(
              rt, ctx,
              {t::KumiteIndividual, k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL, std::move(fields), f::KE24::CERRAR.index}),
          name_(std::move(name)), decl_(std::move(decl)), boxes_(boxes)
    {
    }
    QString name() const override { return name_; }

protected:
    WindowDecl declaration() const override { return decl_; }
    void init() override
    {
        DisplayProcedure::init();
        if (isFinished())
            return;
        // each rule reads its box as the screen shows it, in the table's order
        for (const WinnerBox& b : boxes_) {
            if (!b.partner)
                continue;
            const auto* box = qobject_cast<QCheckBox*>(window()->control(QLatin1Char('?') + QLatin1String(b.field)));
            if (box)
                window()->setEnabled(QLatin1Char('?') + QLatin1String(b.partner), !box->isChecked());
        }
    }

private:
    QString name_;
    WindowDecl decl_;
    const std::vector<WinnerBox>& boxes_;
};

// ------------------------------------------------------------------------------------------------ the list

ListDecl declareList()
{
    ListFrame frame{QStringLiteral("BrowseKumiteIndividual"), QStringLiteral("8 individual Kumite Competition"), 528,
                    290};
    frame.listTip = QStringLiteral("Browsing the KumiteIndividual file");
    frame.select = false;
    frame.search = true;
    frame.searchVariable = QStringLiteral("FuzzyQuery9");
    frame.pageButtons = true;
    frame.tabControls = true;
    ListDecl d;
    d.table = t::KumiteIndividual;
    const QString idEntry = QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL");
    auto order = [&d](const char* tab, Key k) {
        d.orders.push_back({QString::fromLatin1(tab), k, stepLocator(), {}, {}});
    };
    d.orders.push_back({QStringLiteral("&1) ID Kumite Individual"),
                        k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL,
                        entryLocator(idEntry, f::KE24::IDNUMERODEEVENTOKINDIVIDUAL),
                        {},
                        {}});
    // the captions of tabs 2 and 3 say what each orders by
    order("&2) Date", k::KE24::KEYFECHAEVENTO);
    order("&3) Event code", k::KE24::KEYCODIGODEEVENTO);
    order("&4) Category", k::KE24::KEYCATEGORIA);
    order("&5) Division", k::KE24::KEYDIVICION);
    order("&6) Modality", k::KE24::KEYMODALIDAD);
    order("&7) Tournament name", k::KE24::KEYNOMBREDELEVENTO);
    order("&8) Sort by event", k::KE24::KEYCATEGORIAMODALIDADDIVICIONES);
    auto col = [](Field f, const char* title, const char* picture, int width, Align a = Align::Left) {
        return column(f, QString::fromLatin1(title), QString::fromLatin1(picture), width, a);
    };
    d.columns = {matchColumn(),
                 col(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, "Event ID", "@n-14", 45, Align::Right),
                 col(f::KE24::FECHAEVENTO, "Date", "@d17", 49, Align::Right),
                 col(f::KE24::CODIGODEEVENTO, "Event code", "@s20", 80),
                 col(f::KE24::CATEGORIA, "Category", "@s10", 45),
                 col(f::KE24::DIVICION, "Division", "@s20", 45),
                 col(f::KE24::MODALIDAD, "Modality", "@s20", 45),
                 col(f::KE24::DIRECIONDELEVENTO, "Address", "@s50", 80),
                 col(f::KE24::NOMBREDELEVENTO, "Tournament name", "@s50", 80)};
    d.search.fields = {f::KE24::IDNUMERODEEVENTOKINDIVIDUAL,
                       f::KE24::FECHAEVENTO,
                       f::KE24::CODIGODEEVENTO,
                       f::KE24::CATEGORIA,
                       f::KE24::DIVICION,
                       f::KE24::MODALIDAD,
                       f::KE24::DIRECIONDELEVENTO,
                       f::KE24::NOMBREDELEVENTO,
                       f::KE24::QUEUE};
    listFrame(d, frame);
    d.name = frame.name;
    d.form = QStringLiteral("UpdateKumiteIndividual");
    // a list that only opens screens: nothing adds, changes or removes an event here
    d.refusesInsert = d.refusesDelete = true;
    for (ControlDecl& c : d.window.controls)
        for (const QString& n : {d.controls.insert, d.controls.change, d.controls.del})
            if (!n.isEmpty() && c.name.compare(n, Qt::CaseInsensitive) == 0)
                c.flags |= Hidden | Disabled; // a double click still reaches the change button's request
    d.controls.insert = d.controls.del = QString();
    const int y = tabRowY(frame);
    ControlDecl id =
        entry(QStringLiteral("KE24:IDNUMERODEEVENTOKINDIVIDUAL"), QStringLiteral("@n-14b"), {50, y, 50, 10});
    id.flags |= RightAligned;
    ControlDecl hint = prompt(QStringLiteral("&Click Tab"), {106, y - 2, 50, 12});
    hint.font = {{}, 10};
    hint.color = rgb(0xFF, 0, 0);
    listTab(d, 0).children = {prompt(QStringLiteral("Event ID:"), {12, y + 1, 36, 10}), id, hint};
    const At top = topPane(frame);
    d.window.controls.push_back(prompt(QStringLiteral("Queue:"), {top.x, top.y + 2, 26, 10}));
    ControlDecl queue = control(ControlKind::DropList, {}, {}, {top.x + 28, top.y, 70, 12});
    queue.use = QStringLiteral("KE24:QUEUE");
    queue.from = QString::fromLatin1(kQueueStates);
    queue.flags |= Disabled;
    d.window.controls.push_back(queue);
    return d;
}

} // namespace

const std::vector<WinnerBox>& eightWinnerBoxes()
{
    using enum BoxRule;
    static const std::vector<WinnerBox> all = {
        {"RESULTADOC1B", "RESULTADOC2B", Own},
        {"RESULTADOC2B", "RESULTADOC1B", Own},
        {"RESULTADOC3B", "RESULTADOC4B", Exclusive},
        {"RESULTADOC5B", "RESULTADOC6B", Exclusive},
        {"RESULTADOC4B", "RESULTADOC3B", Exclusive},
        {"RESULTADOC8B", "RESULTADOC7B", Exclusive},
        {"RESULTADOC7B", "RESULTADOC8B", Exclusive},
        {"RESULTADOC6B", "RESULTADOC5B", Exclusive},
        {"RRONDAA2A", "RRONDAA2R", Own},
        {"RRONDAA2R", "RRONDAA2A", Own},
        {"RFINALA3R", "RFINALB3A", Own},
        {"RRONDAB2A", "RRONDAB2R", Own},
        {"RRONDAB2R", "RRONDAB2A", Own},
        {"RFINALB3A", "RFINALA3R", Own},
        {"RGANADOR", nullptr, Single},
        {"RGANADOR_B", nullptr, Single},
        {"RREPECA1W", "RREPECA1W_B", Own},
        {"RREPECA1W_B", "RREPECA1W", Own},
        {"RREPECA1BB", "RREPECA1AA", Own},
        {"RREPECA1AA", "RREPECA1BB", Own},
        {"RREPECA1B", "RREPECA1A", Own},
        {"RREPECA1A", "RREPECA1B", Own},
    };
    return all;
}

const std::vector<BracketSlot>& eightBracketSlots()
{
    static const std::vector<BracketSlot> all = buildBracket();
    return all;
}

const std::vector<BracketSlot>& eightThirdPlaceSlots()
{
    static const std::vector<BracketSlot> all = buildThirds();
    return all;
}

void registerBracketDisplays(Runtime& rt)
{
    const WindowDecl eight = declareEight();
    const std::vector<int> fields = eightFields(); // checked here: every name of the tables is a field
    registerProcedure(rt, eight.procedure, [eight, fields](Runtime& r, ThreadContext& c) {
        return std::make_unique<BracketScreen>(r, c, eight.procedure, eight, fields, eightWinnerBoxes());
    });
    registerList(rt, declareList());
}

} // namespace qv::displays
