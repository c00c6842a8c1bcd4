// The single-result windows (forty members of one engine) and the points boards of a kata event.
#include "displays/kata_results.h"

#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "database/fields/KataEvent.h"
#include "database/kata_slots.h"
#include "framework/centred_display.h"
#include "framework/palette.h"
#include "framework/window_head.h"

namespace qv::displays {

using namespace qv::db;
using namespace qv::fw;

QString slotField(const char* stem, int n)
{
    return QStringLiteral("KE:") + QLatin1String(stem) + QString::fromStdString(kataSlotSuffix(0, n).bare);
}

Field kataField(const QString& name)
{
    const TableDef& def = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
    const int i = def.fieldIndex(name.toStdString());
    if (i < 0)
        throw std::logic_error("KataEvent has no field " + name.toStdString());
    return {t::KataEvent.index, i};
}

namespace {

constexpr int kGrey = rgb(0x80, 0x80, 0x80);
constexpr int kBoardGreen = rgb(0, 0xC0, 0);

// The heading and number of a single-result window, as they differ by member.
struct Shape {
    int width, height;
    const char* heading;
    int size;
    bool italic;
    At headingAt, valueAt;
};

// The bands of the single-result windows, as they differ from the model's (the defaults of ResultBand).

// The place windows', one per place number; the first keeps the model's band with a name box of 40 characters and
// the two buttons.
const ResultBand kPlaceBands[4] = {
    {.ok = {662, 4, 16, 14}, .cancel = {649, 4, 10, 14}, .first = {621, 23, 207, 17}},
    {.width = 829,
     .ok = {820, 5, 12, 14},
     .cancel = {805, 5, 12, 14},
     .tidLabel = {15, 5},
     .number = {42, 6, 54, 17},
     .dateLabel = {98, 4},
     .date = {132, 5, 79, 17},
     .codeLabel = {281, 5},
     .code = {355, 5, 146, 17},
     .modalityLabel = {577, 5},
     .modality = {635, 5, 196, 17},
     .eventLabel = {15, 22},
     .eventName = {131, 23, 375, 17},
     .nameLabel = {577, 23},
     .first = {635, 23, 197, 17}},
    {.width = 828,
     .ok = {789, 2, 36, 14},
     .cancel = {814, 2, 10, 14},
     .tidLabel = {18, 6},
     .number = {45, 6, 54, 17},
     .dateLabel = {108, 6, 47, 0},
     .date = {158, 6, 84, 17},
     .codeLabel = {305, 6},
     .code = {377, 6, 126, 17},
     .modalityLabel = {568, 6},
     .modality = {625, 6, 201, 17},
     .eventLabel = {18, 22},
     .eventName = {133, 23, 379, 17},
     .nameLabel = {568, 23},
     .first = {625, 23, 201, 17}},
    {.width = 836,
     .ok = {808, 2, 32, 14},
     .cancel = {830, 2, 10, 14},
     .tidLabel = {11, 6},
     .number = {38, 6, 54, 17},
     .dateLabel = {100, 6},
     .date = {147, 6, 78, 17},
     .codeLabel = {309, 6},
     .code = {386, 6, 118, 17},
     .modalityLabel = {565, 6},
     .modality = {623, 6, 202, 17},
     .eventLabel = {11, 22},
     .eventName = {132, 22, 379, 17},
     .nameLabel = {565, 22},
     .first = {622, 22, 214, 17}},
};

// The widest slot windows' (842 units): a panel with equal margins, the fields spread over it.
const ResultBand kWideBand = {.width = 832,
                              .tidLabel = {11, 6},
                              .number = {38, 6, 54, 17},
                              .dateLabel = {100, 6},
                              .date = {147, 6, 78, 17},
                              .codeLabel = {300, 6},
                              .code = {375, 6, 130, 17},
                              .modalityLabel = {565, 6},
                              .modality = {623, 6, 210, 17},
                              .eventLabel = {11, 22},
                              .eventName = {130, 23, 376, 17},
                              .nameLabel = {565, 23},
                              .first = {623, 23, 104, 17},
                              .last = {730, 23, 104, 17}};

// The odd traditional windows': the model's width and buttons, the fields moved for the two names.
const ResultBand kTraditionalOddBand = {.ok = {662, 4, 16, 14},
                                        .cancel = {649, 4, 10, 14},
                                        .codeLabel = {352, 6},
                                        .code = {427, 6, 119, 17},
                                        .modalityLabel = {594, 6},
                                        .modality = {660, 6, 172, 17},
                                        .eventName = {129, 23, 314, 17},
                                        .nameLabel = {593, 23},
                                        .first = {646, 23, 83, 17},
                                        .last = {732, 23, 100, 17}};

// A slot window's band on the layout of the place window of the same size: no buttons, and the name box split into
// the first name and the last name.
ResultBand slotBand(int place, int firstWidth, int lastX, int lastWidth)
{
    ResultBand b = kPlaceBands[place - 1];
    b.ok = b.cancel = {};
    b.first.w = firstWidth;
    b.last = {lastX, b.first.y, lastWidth, 17};
    return b;
}

// The traditional windows' bands: odd slots their own, even ones the second place's with the fields moved for the
// two names.
ResultBand traditionalBand(bool odd)
{
    if (odd)
        return kTraditionalOddBand;
    ResultBand b = kPlaceBands[1];
    b.codeLabel = {294, 5};
    b.code = {369, 5, 116, 17};
    b.modalityLabel = {591, 5};
    b.modality = {649, 5, 182, 17};
    b.eventName = {130, 23, 310, 17};
    b.nameLabel = {592, 23};
    b.first = {644, 23, 88, 17};
    b.last = {734, 23, 96, 17};
    return b;
}

std::vector<ResultMember> buildMembers()
{
    std::vector<ResultMember> out;
    auto add = [&out](QString procedure, const Shape& s, const ResultBand& band, QString first, QString last,
                      QString value, int valueChars, int modalityChars) -> ResultMember& {
        ResultMember m;
        m.procedure = std::move(procedure);
        m.heading = QString::fromLatin1(s.heading);
        m.first = std::move(first);
        m.last = std::move(last);
        m.value = std::move(value);
        m.valueChars = valueChars;
        m.modalityChars = modalityChars;
        m.width = s.width;
        m.height = s.height;
        m.headingAt = s.headingAt;
        m.headingSize = s.size;
        m.headingItalic = s.italic;
        m.valueAt = s.valueAt;
        m.board = {5, 43, s.width - 6, s.height - 45}; // the window below the band
        m.band = band;
        out.push_back(std::move(m));
        return out.back();
    };

    // the sixteen competitor slots: the slot's names and final result
    const Shape slotShapes[16] = {
        {834, 363, "Competitor Results 1:", 40, false, {110, 50, 0, 49}, {15, 102, 811, 253}},
        {836, 363, "Competitor Results 2:", 30, true, {121, 51, 0, 0}, {15, 91, 816, 265}},
        {842, 364, "Competitor Results 3:", 30, true, {209, 54, 0, 0}, {11, 99, 816, 258}},
        {842, 361, "Competitor Results 4:", 25, true, {210, 47, 301, 0}, {11, 82, 823, 272}},
        {842, 361, "Competitor Results 5", 30, true, {193, 57, 360, 0}, {11, 96, 823, 258}},
        {842, 367, "Resultado Competidor 6:", 35, true, {186, 48, 424, 0}, {11, 94, 825, 266}},
        {842, 365, "Competitor Results 7:", 30, true, {231, 52, 353, 0}, {11, 91, 825, 268}},
        {842, 367, "Competitor Results 8:", 30, true, {193, 51, 350, 0}, {11, 91, 823, 270}},
        {842, 367, "Competitor Results 9:", 30, true, {193, 51, 350, 0}, {11, 91, 823, 270}},
        {842, 367, "Resultado Competidor 10:", 35, true, {186, 48, 483, 0}, {11, 94, 825, 266}},
        {842, 361, "Competitor Results 11", 30, true, {193, 57, 360, 0}, {11, 96, 823, 258}},
        {834, 363, "Competitor Results 12:", 40, false, {110, 50, 0, 49}, {15, 102, 811, 253}},
        {842, 364, "Competitor Results 13:", 30, true, {209, 54, 374, 0}, {11, 99, 816, 258}},
        {836, 363, "Competitor Results 14:", 30, true, {121, 51, 359, 0}, {15, 91, 815, 265}},
        {842, 361, "Competitor Results 15:", 25, true, {210, 47, 301, 0}, {11, 82, 823, 272}},
        {842, 365, "Competitor Results 16:", 30, true, {231, 52, 353, 0}, {11, 91, 825, 268}},
    };
    // slots 1 to 8 have their own bands; 9 to 16 take the band of the slot named here
    const ResultBand slotBands[8] = {ResultBand{},
                                     slotBand(2, 96, 734, 96),
                                     slotBand(3, 100, 728, 100),
                                     slotBand(4, 104, 730, 106),
                                     kWideBand,
                                     kWideBand,
                                     kWideBand,
                                     kWideBand};
    const int bandOf[16] = {1, 2, 3, 4, 5, 6, 7, 8, 8, 6, 5, 1, 3, 2, 4, 7};
    for (int n = 1; n <= 16; ++n) {
        const bool whole = n == 1 || n == 12; // the model's band: the whole modality
        ResultMember& m = add(QStringLiteral("Competidor%1").arg(n), slotShapes[n - 1], slotBands[bandOf[n - 1] - 1],
                              slotField("NOMBRECOMPETIDOR", n), slotField("APPELIDOCOMPETIDOR", n),
                              slotField("RESULTADOC", n), n == 9 ? 6 : 10, whole ? 45 : 20);
        m.scrollBars = whole; // its band reaches past the window's right edge
    }

    // the eight traditional slots: the total with its tie-break additions; odd slots on the model's layout, even
    // ones on the second member's
    for (int n = 1; n <= 8; ++n) {
        const bool odd = n % 2 == 1;
        const QByteArray heading = QStringLiteral("Competitor Results %1:").arg(n).toLatin1();
        Shape s = odd ? Shape{834, 363, nullptr, 40, false, {110, 50, 0, 49}, {15, 102, 811, 253}}
                      : Shape{836, 363, nullptr, 30, true, {121, 51, 0, 0}, {15, 91, 815, 265}};
        s.heading = heading.constData();
        if (n == 4) {
            s.headingAt.w = 364;
            s.valueAt.w = 817;
        } else if (n == 5) {
            s.valueAt.w = 808;
        } else if (n == 7) {
            s.valueAt.w = 812;
        } else if (n == 8) {
            s.headingAt = {177, 52, 353, 0};
        }
        ResultMember& m =
            add(QStringLiteral("CompetidorT%1").arg(n), s, traditionalBand(odd),
                QStringLiteral("KE:NOMBRECOMPETIDOR%1").arg(n), QStringLiteral("KE:APPELIDOCOMPETIDOR%1").arg(n),
                QStringLiteral("KE:RESULTADOAC%1").arg(n), 10, odd ? 45 : 20);
        m.board = odd ? At{5, 43, 828, 318} : At{5, 43, 832, 318};
    }

    // the place windows: four places of a result group, each on the layout of its place number
    const Shape places[4] = {
        {834, 363, nullptr, 40, false, {110, 50, 0, 49}, {15, 102, 813, 253}},
        {836, 363, nullptr, 30, true, {121, 51, 0, 0}, {15, 91, 816, 265}},
        {842, 364, nullptr, 30, true, {209, 54, 337, 0}, {11, 99, 813, 258}},
        {842, 361, nullptr, 25, true, {210, 47, 301, 0}, {11, 82, 825, 272}},
    };
    const At placeBoards[4] = {{5, 43, 828, 318}, {5, 43, 832, 318}, {5, 43, 828, 320}, {5, 43, 836, 316}};
    const char* const ordinals[4] = {"PRIMER", "SEGUNDO", "TERCER", "CUARTO"};
    struct Group {
        const char* procedure; // followed by the place number
        const char* suffix;    // of the group's field names
        // a member's own differences from its place's layout: heading, number and name boxes (0: the layout's)
        At heading[4];
        int valueWidth[4];
        int nameWidth[4];
        int italicValue; // the place whose points are in bold italic, 0: none
    };
    const Group groups[] = {
        {"CompetidorWinner", "WIN", {}, {}, {}, 0},
        {"CompetidorDraw",
         "DRAW",
         {{}, {233, 52, 340, 0}, {209, 54, 0, 0}, {}},
         {810, 0, 815, 0},
         {211, 196, 200, 0},
         2},
        {"CompetidorSemiFinals16Competidor",
         "FINAL",
         {{153, 49, 0, 49}, {}, {}, {}},
         {0, 0, 816, 0},
         {0, 196, 0, 0},
         0},
        {"CompetidorQuarterFinals16Competitor",
         "",
         {{}, {211, 52, 337, 0}, {209, 54, 335, 0}, {}},
         {811, 0, 0, 824},
         {211, 196, 0, 218},
         0},
    };
    for (const Group& g : groups)
        for (int p = 0; p < 4; ++p) {
            const QByteArray heading = QStringLiteral("Competitor Results %1:").arg(p + 1).toLatin1();
            Shape s = places[p];
            s.heading = heading.constData();
            if (g.heading[p].x)
                s.headingAt = g.heading[p];
            if (g.valueWidth[p])
                s.valueAt.w = g.valueWidth[p];
            ResultBand band = kPlaceBands[p];
            if (g.nameWidth[p])
                band.first.w = g.nameWidth[p];
            const QString stem = QStringLiteral("KE:%1LUGAR").arg(QLatin1String(ordinals[p]));
            ResultMember& m = add(QLatin1String(g.procedure) + QString::number(p + 1), s, band,
                                  stem + "NOMBRE" + QLatin1String(g.suffix), {},
                                  stem + "PUNTOS" + QLatin1String(g.suffix), 6, p == 0 ? 45 : 20);
            m.board = placeBoards[p];
            m.valueItalic = g.italicValue == p + 1;
        }
    return out;
}

// The variable a display shows a field through: its name without the prefix.
QString shownAs(const QString& field)
{
    return field.section(QLatin1Char(':'), 1);
}

// A value of the record in a box: static text on a background, in a font, with a picture.
ControlDecl shown(const QString& field, const QString& picture, At at, FontDecl font, int background,
                  unsigned flags = 0)
{
    ControlDecl c = control(ControlKind::String, QLatin1Char('?') + field, {}, at);
    c.use = shownAs(field);
    c.picture = picture;
    c.font = std::move(font);
    c.background = background;
    c.flags |= flags;
    return c;
}

// A text sized to itself (no width given) is named "?Fit…" and takes its size from its own font once built; one
// with a width but no height, "?FitHeight…", takes only its height from its font.
const QString kFit = QStringLiteral("?FIT");
const QString kFitHeight = QStringLiteral("?FITHEIGHT");

ControlDecl text(const QString& t, At at, FontDecl font, int background)
{
    static int fitted = 0;
    const QString name = at.w && at.h ? QString() : (at.w ? kFitHeight : kFit) + QString::number(++fitted);
    ControlDecl c = control(ControlKind::String, name, t, at);
    c.font = std::move(font);
    c.background = background;
    return c;
}

ControlDecl box(At at, int border, int fill)
{
    ControlDecl c = control(ControlKind::Box, {}, {}, at);
    c.color = border;
    c.background = fill;
    return c;
}

const std::vector<Field> kBandFields = {f::KE::NUMERODECOMPETICION, f::KE::FECHADEEVENTO, f::KE::CODIGOEVENTO,
                                        f::KE::MODALIDAD, f::KE::NOMBREDEEVENTO};

const QString kOk = QStringLiteral("?OK");

// A single-result window: the black band with the event and the name, the green board with the number. Every
// control stands in the centred panel, so the layout keeps its designed size in the middle of a larger window.
WindowDecl declareSingle(const ResultMember& m)
{
    WindowDecl w = windowHead(m.procedure, QStringLiteral("View Record"), {0, 0, m.width, m.height},
                              SystemMenu | Resizable | AtOrigin);
    w.background = kGrey;
    w.timer = 1;
    const ResultBand& b = m.band;
    const FontDecl label{{}, 15, 0, false, true, kYellow};
    const FontDecl value{{}, 15, 0, false, false, kYellow};
    std::vector<ControlDecl> controls = {
        box({5, 2, b.width, 39}, kBlack, kBlack),
        box(m.board, kBoardGreen, kBoardGreen),
        text(QStringLiteral("&TID:"), b.tidLabel, label, kBlack),
        shown(fieldName(f::KE::NUMERODECOMPETICION), QStringLiteral("@n6"), b.number, value, kBlack),
        text(QStringLiteral("Date:"), b.dateLabel, label, kBlack),
        shown(fieldName(f::KE::FECHADEEVENTO), QStringLiteral("@d17"), b.date, value, kBlack, RightAligned),
        text(QStringLiteral("Event code:"), b.codeLabel, label, kBlack),
        shown(fieldName(f::KE::CODIGOEVENTO), QStringLiteral("@s20"), b.code, value, kBlack),
        text(QStringLiteral("Modality:"), b.modalityLabel, label, kBlack),
        shown(fieldName(f::KE::MODALIDAD), QStringLiteral("@s%1").arg(m.modalityChars), b.modality, value, kBlack),
        text(QStringLiteral("Tournament name:"), b.eventLabel, label, kBlack),
        shown(fieldName(f::KE::NOMBREDEEVENTO), QStringLiteral("@s50"), b.eventName, value, kBlack),
        text(QStringLiteral("Name:"), b.nameLabel, label, kBlack)};
    if (m.last.isEmpty()) {
        controls.push_back(shown(m.first, QStringLiteral("@s40"), b.first, value, kBlack));
    } else {
        controls.push_back(shown(m.first, QStringLiteral("@s20"), b.first, value, kBlack));
        controls.push_back(shown(m.last, QStringLiteral("@s20"), b.last, value, kBlack));
    }
    // the buttons over the band's fields, so that nothing covers them; they close and save nothing
    if (b.ok.w)
        controls.push_back(button(kOk, QStringLiteral("&OK"), b.ok).with(Default));
    if (b.cancel.w)
        controls.push_back(button(CentredDisplay::kCancel, QStringLiteral("&Cancel"), b.cancel).with(Cancel));
    controls.push_back(text(
        m.heading, m.headingAt, // a width left 0 takes the text's own, in its own font
        {QStringLiteral("Arial Black"), m.headingSize, 700, m.headingItalic, !m.headingItalic, kWhite}, kBoardGreen));
    controls.push_back(shown(m.value, QStringLiteral("@n-%1.2").arg(m.valueChars), m.valueAt,
                             {QStringLiteral("Arial Black"), 200, 700, m.valueItalic, false, kWhite}, kBoardGreen));
    ControlDecl layout = control(ControlKind::Panel, CentredDisplay::kLayout, {}, {0, 0, m.width, m.height});
    layout.background = kGrey;
    layout.children = std::move(controls);
    for (ControlDecl& c : layout.children)
        c.anchor = AnchorStay;
    layout.anchor = AnchorStay;
    w.controls.push_back(std::move(layout));
    return w;
}

std::vector<int> singleFields(const ResultMember& m)
{
    std::vector<int> out;
    for (Field f : kBandFields)
        out.push_back(f.index);
    for (const QString& name : {m.first, m.last, m.value})
        if (!name.isEmpty())
            out.push_back(kataField(name).index);
    return out;
}

// A board of a kata event: the display of its record (its own reading on every tick, closed by KE:CERRAR, never
// written) with the title of the request it was opened with.
class KataBoard : public CentredDisplay {
public:
    KataBoard(Runtime& rt, ThreadContext& ctx, QString name, std::vector<int> fields,
              std::function<WindowDecl(const KataBoard&)> declare)
        : CentredDisplay(rt, ctx,
                         {t::KataEvent, k::KE::KEYNUMERODECOMPETENCIA, std::move(fields), f::KE::CERRAR.index}),
          name_(std::move(name)), declare_(std::move(declare))
    {
    }
    QString name() const override { return name_; }

    // The window never opens larger than the screen it opens on (its scroll bars lead to the rest), however
    // wide its design comes out in the window's font; set before the window opens.
    void setFitScreen(bool on) { fitScreen_ = on; }

protected:
    WindowDecl declaration() const override { return declare_(*this); }
    void init() override
    {
        CentredDisplay::init();
        for (const QString& n : window()->controlNames())
            if (n.contains(QLatin1String("LUGARNOMBRE"), Qt::CaseInsensitive)) // a place's name, or the marker
                placeNames_.push_back(window()->control(n));
        fitPlaceNames();
        if (QWidget* w = frameWidget(); fitScreen_ && w && w->isWindow())
            if (const QScreen* screen = w->screen()) {
                const QRect area = screen->availableGeometry();
                w->setMinimumSize(w->minimumSize().boundedTo(area.size()));
                if (w->windowState() & Qt::WindowMaximized)
                    w->setGeometry(area); // its size when restored too, and where nothing maximises it
                else
                    w->resize(w->size().boundedTo(area.size()));
            }
        for (const QString& n : window()->controlNames())
            if (n.startsWith(kFit, Qt::CaseInsensitive))
                if (QWidget* w = window()->control(n)) {
                    const QSize given = w->size();
                    w->adjustSize();
                    const bool keepWidth = n.startsWith(kFitHeight, Qt::CaseInsensitive);
                    // a height given stays, and so does a width given
                    w->resize(keepWidth ? given.width() : w->width(), std::max(given.height(), w->height()));
                }
        // the title tells how the board was opened; it shows, whatever the request, and writes nothing
        if (QWidget* w = frameWidget())
            w->setWindowTitle(
                request() == Request::Change
                    ? QStringLiteral("Record Will Be Changed  (%1)").arg(record().lng(f::KE::NUMERODECOMPETICION))
                    : QStringLiteral("View Record"));
    }

    void takeTimer() override
    {
        CentredDisplay::takeTimer();
        fitPlaceNames();
    }

    void takeAccepted(const QString& control) override
    {
        if (control.compare(kOk, Qt::CaseInsensitive) == 0)
            finish(Response::Completed); // a view: nothing to save
        else
            CentredDisplay::takeAccepted(control);
    }

private:
    // the place names, whatever their length (the marker of an undecided place is longer than a name), shown whole
    void fitPlaceNames()
    {
        if (isFinished())
            return;
        for (const QPointer<QWidget>& w : placeNames_)
            fitTextToWidth(w);
    }

    QString name_;
    std::function<WindowDecl(const KataBoard&)> declare_;
    bool fitScreen_ = false;
    std::vector<QPointer<QWidget>> placeNames_;
};

// ------------------------------------------------------------------------------------------------ points boards

enum class Points { Winners16, Grid8, Places8 };

struct PlaceFields {
    Field name, points;
};

const PlaceFields kWinPlaces[4] = {{f::KE::PRIMERLUGARNOMBREWIN, f::KE::PRIMERLUGARPUNTOSWIN},
                                   {f::KE::SEGUNDOLUGARNOMBREWIN, f::KE::SEGUNDOLUGARPUNTOSWIN},
                                   {f::KE::TERCERLUGARNOMBREWIN, f::KE::TERCERLUGARPUNTOSWIN},
                                   {f::KE::CUARTOLUGARNOMBREWIN, f::KE::CUARTOLUGARPUNTOSWIN}};
// The event's ranking as the eight-competitor board shows it: second place's points from the field the kata forms
// write for it, KE:SEGUNDOLUGARPUNTOS1.
const PlaceFields kEventPlaces[4] = {{f::KE::PRIMERLUGARNOMBRE, f::KE::PRIMERLUGARPUNTOS},
                                     {f::KE::SEGUNDOLUGARNOMBRE, f::KE::SEGUNDOLUGARPUNTOS1},
                                     {f::KE::TERCERLUGARNOMBRE, f::KE::TERCERLUGARPUNTOS},
                                     {f::KE::CUARTOLUGARNOMBRE, f::KE::CUARTOLUGARPUNTOS}};

QString slotResult(Points p, int n)
{
    return p == Points::Places8 ? QStringLiteral("KE:RESULTADOAC%1").arg(n) : slotField("RESULTADOC", n);
}

std::vector<int> pointsFields(Points p)
{
    std::vector<int> out{f::KE::NUMERODECOMPETICION.index};
    const int count = p == Points::Winners16 ? 16 : 8;
    for (int n = 1; n <= count; ++n)
        for (const QString& name :
             {slotField("NOMBRECOMPETIDOR", n), slotField("APPELIDOCOMPETIDOR", n), slotResult(p, n)})
            out.push_back(kataField(name).index);
    if (p != Points::Grid8)
        for (const PlaceFields& pl : p == Points::Winners16 ? kWinPlaces : kEventPlaces) {
            out.push_back(pl.name.index);
            out.push_back(pl.points.index);
        }
    return out;
}

QString pointsProcedure(Points p)
{
    static const char* const names[] = {"PantallaKataEvent", "PantallaKataEvent1", "PantallaKataEvent2"};
    return QString::fromLatin1(names[static_cast<int>(p)]);
}

// Where the points boards place each slot's label, "&Nombre:", first and last name, "R:" and result (its width).
struct BoardSlot {
    At label, name, first, last, r, result;
};
constexpr BoardSlot kBoardSlots[16] = {
    {{609, 8}, {580, 20}, {610, 20}, {674, 20}, {689, 33}, {700, 32, 34}},
    {{610, 45}, {580, 59}, {610, 59}, {674, 59}, {689, 71}, {700, 71, 34}},
    {{609, 83}, {581, 95}, {610, 96}, {674, 96}, {690, 109}, {700, 110, 32}},
    {{609, 132}, {581, 144}, {612, 144}, {676, 144}, {689, 158}, {702, 158, 35}},
    {{609, 188}, {585, 200}, {615, 200}, {679, 200}, {689, 214}, {702, 214, 36}},
    {{609, 244}, {585, 256}, {615, 256}, {679, 256}, {689, 272}, {703, 270, 36}},
    {{611, 300}, {587, 314}, {617, 312}, {681, 312}, {692, 328}, {702, 326, 38}},
    {{613, 362}, {587, 376}, {617, 375}, {681, 375}, {690, 390}, {701, 389, 39}},
    {{784, 9}, {755, 20}, {785, 20}, {849, 20}, {864, 34}, {875, 33, 34}},
    {{785, 46}, {755, 60}, {785, 60}, {849, 60}, {864, 71}, {875, 71, 34}},
    {{784, 84}, {756, 95}, {785, 97}, {849, 97}, {865, 110}, {875, 111, 32}},
    {{784, 132}, {756, 145}, {787, 145}, {851, 145}, {864, 159}, {877, 159, 35}},
    {{784, 189}, {760, 201}, {790, 201}, {854, 201}, {864, 215}, {877, 215, 36}},
    {{784, 244}, {760, 257}, {790, 257}, {854, 257}, {864, 273}, {878, 271, 36}},
    {{786, 301}, {762, 314}, {792, 313}, {856, 313}, {867, 329}, {877, 327, 38}},
    {{788, 362}, {762, 377}, {792, 375}, {856, 375}, {865, 391}, {876, 390, 39}},
};

// Where the points grid places each slot's label, "&Name:", first and last name, and "R:" and the result (with
// their sizes).
struct GridSlot {
    At label, name, first, last, r, result;
};
constexpr GridSlot kGridSlots[8] = {
    {{6, 67}, {11, 101}, {63, 101}, {63, 123}, {11, 198, 30, 31}, {45, 198, 75, 31}},
    {{170, 67}, {173, 101}, {224, 101}, {224, 123}, {173, 198, 30, 31}, {214, 198, 69, 31}},
    {{337, 67}, {338, 101}, {387, 101}, {387, 123}, {338, 198, 30, 33}, {377, 198, 72, 31}},
    {{501, 67}, {501, 101}, {551, 101}, {551, 123}, {501, 198, 30, 31}, {545, 198, 69, 31}},
    {{6, 252}, {11, 286}, {63, 286}, {63, 310}, {11, 382, 30, 34}, {52, 382, 68, 31}},
    {{170, 252}, {173, 286}, {224, 286}, {224, 310}, {173, 382, 30, 34}, {214, 382, 69, 31}},
    {{337, 252}, {337, 286}, {387, 286}, {387, 310}, {338, 382, 30, 31}, {380, 382, 69, 31}},
    {{501, 252}, {501, 286}, {551, 286}, {551, 310}, {501, 382, 30, 33}, {545, 382, 69, 31}},
};

WindowDecl declarePoints(Points p)
{
    const int sizes[3][2] = {{926, 404}, {657, 423}, {753, 404}};
    const int which = static_cast<int>(p);
    unsigned flags = SystemMenu | Resizable | Maximizable;
    flags |= p == Points::Places8 ? Center : Maximized;
    WindowDecl w = windowHead(pointsProcedure(p), QStringLiteral("KATAS POR PUNTOS"),
                              {0, 0, sizes[which][0], sizes[which][1]}, flags);
    w.background = p == Points::Grid8 ? kBlack : (p == Points::Places8 ? kWhite : kBlue);
    w.font = {p == Points::Grid8 ? QStringLiteral("Arial") : QStringLiteral("Microsoft Sans Serif"), 8, 700};
    w.timer = 1;
    const FontDecl title{QStringLiteral("Arial Black"),     55, 700, false, p == Points::Grid8,
                         p == Points::Grid8 ? kRed : kWhite};
    if (p == Points::Grid8) {
        ControlDecl t = text(QStringLiteral("RESULTS"), {167, 2, 322, 62}, title, kBlack);
        t.flags |= Centered;
        w.controls.push_back(t);
        const FontDecl green15{{}, 15, 700, false, false, kGreen};
        const FontDecl red25{{}, 25, 700, false, true, kRed};
        for (int n = 1; n <= 8; ++n) {
            const GridSlot& g = kGridSlots[n - 1];
            w.controls.push_back(text(QStringLiteral("Competidor %1:").arg(n), {g.label.x, g.label.y, 0, 0},
                                      {QStringLiteral("Arial"), 30, 700, true, true, kGreen}, kBlack));
            w.controls.push_back(text(QStringLiteral("&Name:"), {g.name.x, g.name.y, 0, 0}, green15, kBlack));
            w.controls.push_back(shown(slotField("NOMBRECOMPETIDOR", n), QStringLiteral("@s20"),
                                       {g.first.x, g.first.y, 103, 20}, green15, kBlack));
            w.controls.push_back(shown(slotField("APPELIDOCOMPETIDOR", n), QStringLiteral("@s20"),
                                       {g.last.x, g.last.y, 103, 20}, green15, kBlack));
            w.controls.push_back(text(QStringLiteral("R:"), g.r, red25, kBlack));
            w.controls.push_back(shown(slotResult(p, n), QStringLiteral("@n-6.2"), g.result, red25, kBlack, Centered));
        }
        for (int row : {241, 418})
            for (int x : {13, 178, 343, 508})
                w.controls.push_back(box({x, row, 134, 1}, kGreen, kGreen));
    } else {
        const PlaceFields* places = p == Points::Winners16 ? kWinPlaces : kEventPlaces;
        w.controls.push_back(box({1, 46, 570, 356}, kBlue, kBlue));
        w.controls.push_back(box({1, 1, 570, 68}, kBlack, kRed));
        ControlDecl t = text(QStringLiteral("RESULTS"),
                             p == Points::Winners16 ? At{139, 5, 359, 64} : At{106, 2, 359, 64}, title, kRed);
        t.flags |= Centered;
        w.controls.push_back(t);
        const char* labels[4] = {"&ORO", "&PLATA", p == Points::Winners16 ? "&BRONCE S+" : "&BRONCE", "&BRONCE"};
        const int labelY[4] = {78, 160, 242, 326};
        const At nameAt[4] = {{8, 78, 431, 70}, {8, 160, 433, 70}, {8, 244, 433, 70}, {8, 326, 433, 70}};
        const At pointsAt[4] = {{442, 113, 128, 35}, {444, 195, 128, 35}, {443, 278, 128, 35}, {443, 362, 128, 35}};
        for (int i = 0; i < 4; ++i) {
            w.controls.push_back(text(QString::fromLatin1(labels[i]), {444, labelY[i], 0, 0},
                                      {{}, 24, 700, false, false, kWhite}, kBlue));
            w.controls.push_back(shown(fieldName(places[i].name), QStringLiteral("@s40"), nameAt[i],
                                       {{}, 70, 700, false, false, kWhite}, kRed));
            w.controls.push_back(shown(fieldName(places[i].points), QStringLiteral("@n-6.2"), pointsAt[i],
                                       {{}, 36, 700, false, false, kWhite}, kRed));
        }
        // the competitor list: slots 1 to 8 in a black box, 9 to 16 in a second one, each slot where it was designed
        const FontDecl green{{}, 8, 700, false, false, kGreen};
        const int boxes = p == Points::Winners16 ? 2 : 1;
        for (int b = 0; b < boxes; ++b) {
            const int x0 = b == 0 ? 574 : 749;
            w.controls.push_back(box({x0, 1 + b, 173, 401}, kBlack, kBlack));
            for (int y : {43, 82, 126, 176, 232, 290, 348}) {
                const bool flush = y == 126 || y == 176 || y == 232; // these lines start at the box's edge
                w.controls.push_back(
                    box({x0 + (flush ? 0 : 1), y + (b && y != 82 && y != 290 ? 1 : 0), 171, 1}, kGreen, kGreen));
            }
        }
        for (int n = 1; n <= 8 * boxes; ++n) {
            const BoardSlot& g = kBoardSlots[n - 1];
            w.controls.push_back(text(QStringLiteral("Registracion Competidor %1:").arg(n),
                                      {g.label.x, g.label.y, 0, 0}, green, kBlack));
            w.controls.push_back(text(QStringLiteral("&Nombre:"), {g.name.x, g.name.y, 0, 0}, green, kBlack));
            w.controls.push_back(shown(slotField("NOMBRECOMPETIDOR", n), QStringLiteral("@s20"),
                                       {g.first.x, g.first.y, 60, 10}, green, kBlack));
            w.controls.push_back(shown(slotField("APPELIDOCOMPETIDOR", n), QStringLiteral("@s20"),
                                       {g.last.x, g.last.y, 60, 10}, green, kBlack));
            w.controls.push_back(text(QStringLiteral("R:"), {g.r.x, g.r.y, 0, 0}, green, kBlack));
            w.controls.push_back(shown(slotResult(p, n), QStringLiteral("@n-6.2"),
                                       {g.result.x, g.result.y, g.result.w, 10}, {{}, 8, 700, false, true, kGreen},
                                       kBlack, RightAligned));
        }
    }
    // the board in one panel of its designed size, so that scroll bars lead to what a smaller window leaves out
    ControlDecl layout =
        control(ControlKind::Panel, CentredDisplay::kLayout, {}, {0, 0, sizes[which][0], sizes[which][1]});
    layout.background = w.background;
    layout.children = std::move(w.controls);
    for (ControlDecl& c : layout.children)
        c.anchor = AnchorStay;
    layout.anchor = AnchorStay;
    w.controls = {std::move(layout)};
    return w;
}

} // namespace

const std::vector<ResultMember>& resultMembers()
{
    static const std::vector<ResultMember> all = buildMembers();
    return all;
}

void registerKataResultWindows(Runtime& rt)
{
    // a window's fields are looked up (every name the table gives must be a field) and its declaration made when it
    // opens
    for (const ResultMember& m : resultMembers()) {
        fw::registerProcedure(rt, m.procedure, [&m](Runtime& r, ThreadContext& c) {
            auto board = std::make_unique<KataBoard>(r, c, m.procedure, singleFields(m),
                                                     [&m](const KataBoard&) { return declareSingle(m); });
            board->setScrollBars(m.scrollBars);
            return board;
        });
    }
    for (Points p : {Points::Winners16, Points::Grid8, Points::Places8}) {
        fw::registerProcedure(rt, pointsProcedure(p), [p](Runtime& r, ThreadContext& c) {
            auto board = std::make_unique<KataBoard>(r, c, pointsProcedure(p), pointsFields(p),
                                                     [p](const KataBoard&) { return declarePoints(p); });
            board->setScrollBars(true);
            board->setFitScreen(true);
            return board;
        });
    }
}

} // namespace qv::displays
