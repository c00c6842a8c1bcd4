// Consola: the operator's panel of result buttons for one kata event. Each button calls one board of the event
// on the console's thread (the console waits), and once the board is closed the console shows the event as stored.
// Opened to view, it only shows the event: every button is greyed and nothing can be typed. Opened to change, its
// OK writes the event's name, code and date when the operator changed them, and nothing else.
#include <QFontMetrics>
#include <algorithm>
#include <iterator>
#include <QLabel>
#include <QPushButton>

#include "database/fields/KataEvent.h"
#include "displays/kata_results.h"
#include "framework/centred_display.h"
#include "framework/form.h"
#include "framework/procedure.h"
#include "framework/window_head.h"

namespace qv::displays {

using namespace qv::db;
using namespace qv::fw;

namespace {

constexpr int kWhite = rgb(0xFF, 0xFF, 0xFF);
constexpr int kBlack = 0;
constexpr int kRedB = rgb(0xFF, 0, 0);
constexpr int kBlueB = rgb(0, 0, 0xFF);

std::vector<ConsoleButton> buildButtons()
{
    std::vector<ConsoleButton> out;
    // group A: the sixteen slots, red and blue in two columns
    for (int n = 1; n <= 16; ++n) {
        static std::vector<QByteArray> texts; // the buttons keep their texts for the program's life
        texts.push_back(QStringLiteral("Competidor %1").arg(n).toLatin1());
        static std::vector<QByteArray> boards;
        boards.push_back(QStringLiteral("Competidor%1").arg(n).toLatin1());
        const bool odd = n % 2 == 1;
        out.push_back({5 + n, texts.back().constData(), At{odd ? 18 : 79, 91 + ((n - 1) / 2) * 16, 58, 14}, kWhite,
                       odd ? kRedB : kBlueB, false, boards.back().constData()});
    }
    // the four places of groups B (final four), C (semi-final), D (winners) and E (draw)
    struct Places {
        int numbers[4];
        int x1, x2, y1, y2;
        const char* board;
    };
    const Places places[] = {
        {{22, 23, 24, 25}, 151, 213, 95, 111, "CompetidorQuarterFinals16Competitor"},
        {{77, 76, 75, 74}, 151, 213, 196, 212, "CompetidorSemiFinals16Competidor"},
        {{72, 71, 80, 79}, 313, 376, 95, 113, "CompetidorWinner"},
        {{26, 27, 28, 29}, 312, 375, 196, 212, "CompetidorDraw"},
    };
    static const char* const placeTexts[4] = {"Competidor 1", "Competidor 2", "Competidor 3", "Competidor 4"};
    for (const Places& p : places)
        for (int i = 0; i < 4; ++i) {
            static std::vector<QByteArray> boards;
            boards.push_back((QLatin1String(p.board) + QString::number(i + 1)).toLatin1());
            out.push_back({p.numbers[i], placeTexts[i], At{i % 2 ? p.x2 : p.x1, i < 2 ? p.y1 : p.y2, 58, 14}, kWhite,
                           i % 2 ? kBlueB : kRedB, false, boards.back().constData()});
        }
    // group F: the traditional slots and two boards of eight
    const int tradY[4] = {95, 119, 141, 164};
    for (int n = 1; n <= 8; ++n) {
        static std::vector<QByteArray> texts, boards;
        texts.push_back(QStringLiteral("Competidor %1 Traditional").arg(n).toLatin1());
        boards.push_back(QStringLiteral("CompetidorT%1").arg(n).toLatin1());
        const bool odd = n % 2 == 1;
        out.push_back({29 + n, texts.back().constData(), At{odd ? 477 : 543, tradY[(n - 1) / 2], odd ? 59 : 69, 21},
                       kWhite, odd ? kRedB : kBlueB, false, boards.back().constData()});
    }
    const std::vector<ConsoleButton> rest = {
        {46,
         "8 Competitors Score Board Winners",
         {477, 189, 59, 37},
         kWhite,
         rgb(0x33, 0xCC, 0xCC),
         true,
         "PantallaKataEvent2"},
        {47,
         "Detail Full Score Board Display for 8 Competitors",
         {543, 189, 69, 37},
         kWhite,
         rgb(0, 0x80, 0x80),
         true,
         "PantallaJueces5UpdateTraditionalDetail"},
        // G
        {38,
         "8 Competitors Score Board Winners",
         {25, 298, 70, 23},
         kBlack,
         rgb(0xFF, 0xC0, 0xFF),
         false,
         "PantallaJueces5Kata8CompetitorsDisplay"},
        {39,
         "Full Score Board Display for 8 Competitors",
         {25, 323, 70, 34},
         kNoColor,
         rgb(0xFF, 0x80, 0xFF),
         false,
         "PantallaJueces5Update1"},
        {40,
         "Detail Full Score Board Display for 8 Competitors",
         {25, 358, 70, 34},
         kNoColor,
         rgb(0xFF, 0, 0xFF),
         false,
         "PantallaKataEvent1"},
        // H
        {41,
         "Display  Finalist 16 Competitors Score Board Winners",
         {123, 274, 71, 32},
         kNoColor,
         rgb(0xFF, 0xE0, 0xC0),
         false,
         "PantallaJueces5UpdateFinalsWinners16"},
        {42,
         "Display Semi Finals Full Score Board  16 Competitors",
         {123, 309, 70, 37},
         kNoColor,
         rgb(0xFF, 0xC0, 0x80),
         false,
         "PantallaJueces5UpdateSemiFinals"},
        {43,
         "Display Quarter Finalist Score Board 16 Competitors",
         {123, 349, 70, 45},
         kNoColor,
         rgb(0xFF, 0x80, 0),
         false,
         "PantallaJueces5SemiFinals16CompetitorsDisplay"},
        {44,
         "Full Display Results Scord Bord Finals Winners 16",
         {197, 274, 70, 42},
         kWhite,
         rgb(0xC0, 0x40, 0),
         false,
         "PantallaJueces5Competitors16FullDisplay"},
        {45,
         "Second Display  Results 16 Competitors",
         {197, 320, 70, 34},
         kWhite,
         rgb(0x80, 0x40, 0),
         false,
         "PantallaKata5Judges16CompetitorsFullDetailResults"},
        {83,
         "Display Draw Results 16 Competitors",
         {197, 360, 70, 34},
         kWhite,
         rgb(0x80, 0x40, 0x40),
         false,
         "PantallaJueces5UpdateDraw"},
        // I
        {87,
         "Display Finals Winners Score Board  16 Competitors",
         {294, 289, 71, 37},
         kNoColor,
         rgb(0xC0, 0xFF, 0xC0),
         false,
         "PantallaJueces5UpdateWin1"},
        {84,
         "Details Display  Results 16 Competitors",
         {364, 289, 65, 37},
         kBlack,
         rgb(0, 0xC0, 0),
         false,
         "PantallaKata5Judges16CompetitorsFullDetailResults"},
        {88,
         "Display Semi Finals 16 Competitors Score Board ",
         {293, 328, 71, 32},
         kNoColor,
         rgb(0x80, 0xFF, 0x80),
         false,
         "PantallaJueces5SemiFinals16CompetitorsDisplay"},
        {86,
         "Display Draw Score Board 16 Competitors",
         {364, 328, 65, 32},
         kNoColor,
         rgb(0, 0x80, 0),
         false,
         "PantallaJueces5UpdateDraw"},
        {85,
         "Full Display Results 16 Competitors",
         {293, 362, 71, 30},
         kBlack,
         rgb(0, 0xFF, 0),
         false,
         "PantallaJueces5Competitors16FullDisplay"},
        // J
        {48, "Competidor 1", {461, 274, 58, 14}, kWhite, kRedB, false, "Competidor1"},
        {50, "Competidor 2", {523, 274, 58, 14}, kWhite, kBlueB, false, "Competidor2"},
        // K
        {89,
         "Display All Judges Results 16 Competitors",
         {453, 312, 145, 26},
         kWhite,
         kBlack,
         false,
         "PantallaKata5JudgesAll16CompetitorsFullDetailResultsAll"},
        {92,
         "Display All Judges Semi Finals Results 16",
         {453, 341, 145, 26},
         kWhite,
         rgb(0x40, 0x40, 0x40),
         false,
         "PantallaKata5JudgesAllSemiFinals16CompetitorsFullDetailResultsAllSF"},
        {93,
         "Display All Judges Finals Results 16",
         {453, 370, 145, 26},
         kWhite,
         rgb(0x80, 0x80, 0x80),
         false,
         "PantallaKata5JudgesAllFinals16CompetitorsFullDetailResultsAllF"},
        {94,
         "Display All Judges Draw Results 16",
         {453, 399, 145, 26},
         kBlack,
         rgb(0xC0, 0xC0, 0xC0),
         false,
         "PantallaKata5JudgesAllDraw16CompetitorsFullDetailResultsAllDrawl"},
    };
    out.insert(out.end(), rest.begin(), rest.end());
    // the buttons whose text is aligned left
    for (const int number : {47, 39, 40, 42, 43, 44, 45, 83, 87, 84, 86, 85, 89, 92, 93, 94})
        for (ConsoleButton& b : out)
            if (b.number == number)
                b.leftText = true;
    return out;
}

struct Heading {
    const char* text;
    At at;
    int size;
};

const Heading kHeadings[] = {
    {"Kata Competition Display, for each Iindividual Competitor.", {18, 47, 121, 41}, 12},
    {"Kata Competition Display, for the Final 4 Competitors.", {151, 47, 115, 38}, 13},
    {"Kata Competition Display, for the Semi Finals 4 Competitors.", {146, 149, 130, 43}, 13},
    {"Kata Competition Display, for the  Finals Winners", {313, 47, 115, 38}, 13},
    {"Kata Competition Display, Four Draw competitions.", {315, 151, 119, 41}, 13},
    {"Kata Competition Display, Traditional competition.", {487, 49, 115, 38}, 13},
    {"Full Scored Display Individual Kata Competition", {18, 246, 81, 50}, 12},
    {"Full Scored Display Individual Kata Competition Elite", {109, 246, 167, 28}, 12},
    {"Full Scored Display Individual Kata Competition", {294, 246, 135, 39}, 12},
    {"Team Competition Single Score Display", {453, 248, 135, 27}, 12},
    {"All Judges Detailed Results", {453, 300, 159, 16}, 12},
};

// The three values the operator may edit, and what the console compares and writes.
const Field kEditable[] = {f::KE::NOMBREDEEVENTO, f::KE::CODIGOEVENTO, f::KE::FECHADEEVENTO};
// The fields shown, whose previous values Ctrl+H recalls.
const Field kRecalled[] = {f::KE::NUMERODECOMPETICION, f::KE::NOMBREDEEVENTO, f::KE::CODIGOEVENTO,
                           f::KE::FECHADEEVENTO};

// The frameless panel of the designed size that holds every control and stays in the middle of the window.
const QString kLayout = QStringLiteral("?LAYOUT");

void stayAll(std::vector<ControlDecl>& controls)
{
    for (ControlDecl& d : controls) {
        d.anchor = AnchorStay;
        stayAll(d.children);
    }
}

WindowDecl declareConsole()
{
    WindowDecl w = windowHead(QStringLiteral("Consola"), QStringLiteral("Display for Cansol Score Board Points"),
                              {0, 0, 626, 438}, SystemMenu | MdiChild | Resizable | AtOrigin);
    // on the tab row, right of the tab's caption (a little further right than designed: our caption is wider)
    ControlDecl ok = button(QStringLiteral("?OK"), QStringLiteral("&OK"), {115, 4, 49, 14});
    ok.flags |= Default;
    ControlDecl cancel = button(QStringLiteral("?Cancel"), QStringLiteral("&Cancel"), {166, 4, 49, 14});
    cancel.flags |= Cancel;
    // the single tab holds everything but OK and Cancel, which stand on the sheet's tab row
    ControlDecl tab = control(ControlKind::Tab, {}, QStringLiteral("&1) Scoreboard points Consol"), {});
    auto& c = tab.children;
    for (const At& at : {At{10, 38, 455, 201}, At{469, 38, 149, 201}, At{10, 242, 275, 186}, At{289, 242, 328, 186}})
        c.push_back(control(ControlKind::Panel, {}, {}, at));
    c.push_back(prompt(QStringLiteral("&TID:"), {9, 24, 16, 10}));
    ControlDecl number = control(ControlKind::String, QStringLiteral("?KE:NUMERODECOMPETICION"), {}, {26, 24, 31, 10});
    number.use = fieldName(f::KE::NUMERODECOMPETICION);
    number.picture = QStringLiteral("@n6");
    number.color = kRedB;
    number.flags |= RightAligned;
    c.push_back(number);
    c.push_back(entry(fieldName(f::KE::NOMBREDEEVENTO), QStringLiteral("@s50"), {72, 24, 204, 10}));
    c.push_back(prompt(QStringLiteral("Event code:"), {281, 24, 60, 10}));
    c.push_back(entry(fieldName(f::KE::CODIGOEVENTO), QStringLiteral("@s20"), {344, 24, 84, 10}));
    c.push_back(prompt(QStringLiteral("Date:"), {432, 24, 24, 10}));
    ControlDecl date = entry(fieldName(f::KE::FECHADEEVENTO), QStringLiteral("@d17"), {458, 24, 47, 10});
    date.flags |= RightAligned;
    c.push_back(date);
    for (const At& at : {At{141, 47, 1, 185}, At{284, 47, 1, 185}, At{104, 254, 1, 137}, At{433, 254, 1, 137},
                         At{150, 138, 125, 1}, At{308, 138, 125, 1}, At{459, 295, 125, 1}}) {
        ControlDecl line = control(ControlKind::Box, {}, {}, at);
        line.color = line.background = kBlack;
        c.push_back(line);
    }
    int n = 0;
    for (const Heading& h : kHeadings) {
        ControlDecl t =
            control(ControlKind::String, QStringLiteral("?Heading%1").arg(++n), QString::fromLatin1(h.text), h.at);
        t.font = {{}, h.size, 700, false, true};
        if (n < 10)
            t.flags |= Centered;
        c.push_back(t);
    }
    for (const ConsoleButton& b : consoleButtons()) {
        ControlDecl d = button(consoleButtonName(b), QString::fromLatin1(b.text), b.at);
        d.color = b.color;
        d.background = b.background;
        if (b.bold)
            d.font = {{}, 0, 700};
        c.push_back(d);
    }
    ControlDecl picture = control(ControlKind::Image, {}, {}, {364, 370, 69, 55});
    picture.icon = QStringLiteral("qvnICON2.png");
    c.push_back(picture);
    ControlDecl sheet = control(ControlKind::Sheet, QStringLiteral("?Sheet"), {}, {4, 4, 619, 433});
    sheet.children.push_back(std::move(tab));
    ControlDecl layout = control(ControlKind::Panel, kLayout, {}, {0, 0, 626, 438});
    layout.children = {std::move(sheet), ok, cancel};
    w.controls = {std::move(layout)};
    stayAll(w.controls);
    return w;
}

// `text` broken into the lines that `room` holds in `font`; `wordsFit` tells whether every word does.
QStringList linesOf(const QString& text, const QFont& font, int room, bool& wordsFit)
{
    const QFontMetrics m(font);
    QStringList lines;
    QString line;
    wordsFit = true;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && m.horizontalAdvance(longer) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
        wordsFit = wordsFit && m.horizontalAdvance(word) <= room;
    }
    lines << line;
    return lines;
}

// A button's text in the window's type at its size, broken into the lines its width holds, as a tall button shows
// it; where its lines do not all fit its height there, in a smaller font (down to two thirds).
void wrapText(QPushButton* b, const QFont& type)
{
    const QString text = b->text();
    const int room = b->width() - 6;
    bool fits = false;
    auto inHeight = [&](const QFont& f, const QStringList& lines) {
        return fits && int(lines.size()) * QFontMetrics(f).lineSpacing() <= b->height() - 2;
    };
    if (const QStringList lines = linesOf(text, type, room, fits); type.pointSizeF() > 0 && inHeight(type, lines)) {
        b->setFont(type);
        b->setText(lines.join(QLatin1Char('\n')));
        return;
    }
    QFont font = b->font();
    if (QFontMetrics(font).horizontalAdvance(text) <= room)
        return;
    const qreal full = font.pointSizeF();
    QString wrapped;
    for (qreal size = full; size >= full * 2 / 3 || size == full; size -= 0.5) {
        if (size > 0)
            font.setPointSizeF(size);
        const QStringList lines = linesOf(text, font, room, fits);
        wrapped = lines.join(QLatin1Char('\n'));
        if (full <= 0 || inHeight(font, lines))
            break;
    }
    b->setFont(font);
    b->setText(wrapped);
}

// A button's text at its left edge: a label over the button, which the button's clicks pass through; the button
// keeps the text as its name.
void alignLeft(QPushButton* b)
{
    auto* text = new QLabel(b->text(), b);
    text->setObjectName(QStringLiteral("leftText"));
    text->setFont(b->font());
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette p = text->palette();
    p.setColor(QPalette::WindowText, b->palette().color(QPalette::ButtonText));
    p.setColor(QPalette::Disabled, QPalette::WindowText, b->palette().color(QPalette::Disabled, QPalette::ButtonText));
    text->setPalette(p);
    text->setGeometry(b->rect().adjusted(4, 1, -2, -1));
    b->setAccessibleName(b->text().simplified());
    b->setText(QString());
}

class Console : public Procedure {
public:
    using Procedure::Procedure;
    QString name() const override { return QStringLiteral("Consola"); }

protected:
    WindowDecl declaration() const override { return declareConsole(); }

    void prepare() override
    {
        opened_ = event().open().ok();
        baseline_ = event().rec();
    }

    void init() override
    {
        // the action message, in the status text before the window is first shown
        window()->widget()->setStatusTip(request() == Request::Change ? formtext::change : formtext::view);
        window()->addAlertKey(kHistoryKey);
        plainLayout(*window(), kLayout);
        centreLayout(*window(), kLayout);
        for (int i = 1; i <= static_cast<int>(std::size(kHeadings)); ++i)
            if (auto* l = qobject_cast<QLabel*>(window()->control(QStringLiteral("?Heading%1").arg(i))))
                l->setWordWrap(true);
        for (const ConsoleButton& b : consoleButtons())
            if (auto* button = qobject_cast<QPushButton*>(window()->control(consoleButtonName(b)))) {
                wrapText(button, window()->widget()->font());
                if (b.leftText)
                    alignLeft(button);
            }
        if (request() != Request::Change) {
            // opened to look: the console shows the event and opens nothing
            for (const ConsoleButton& b : consoleButtons())
                window()->setEnabled(consoleButtonName(b), false);
            for (Field f : kEditable)
                window()->setReadOnly(QLatin1Char('?') + fieldName(f), true);
        }
    }

    void takeAccepted(const QString& control) override
    {
        if (control.compare(QLatin1String("?OK"), Qt::CaseInsensitive) == 0)
            ok();
        else if (control.compare(QLatin1String("?Cancel"), Qt::CaseInsensitive) == 0)
            cancel();
        else
            for (const ConsoleButton& b : consoleButtons())
                if (control.compare(consoleButtonName(b), Qt::CaseInsensitive) == 0) {
                    openBoard(QString::fromLatin1(b.opens));
                    return;
                }
    }

    void takeEvent(const Event& e) override
    {
        if (e.kind == EventKind::AlertKey && e.key == kHistoryKey) {
            recall(e.control.isEmpty() ? focusedControl(*window()) : e.control);
            return;
        }
        Procedure::takeEvent(e);
    }

    bool takeCloseRequest() override
    {
        cancel();
        return false;
    }

    void kill() override
    {
        if (opened_)
            event().close();
        opened_ = false;
    }

private:
    Table& event() { return ctx().table(t::KataEvent); }

    // Ctrl+H: a shown field gets back its value from the last event this console saved on the thread.
    void recall(const QString& control)
    {
        if (request() != Request::Change || isFinished())
            return;
        const int f = fieldOfControl(*window(), event().def(), control);
        if (std::none_of(std::begin(kRecalled), std::end(kRecalled), [f](Field r) { return r.index == f; }))
            return;
        window()->updateQuietly(); // what was typed in the other entries stays
        recallField(*this, event(), control);
    }

    void openBoard(const QString& board)
    {
        window()->updateQuietly();
        call(board, Request::View, [this](Response) { showStored(); });
    }

    // The event as stored now: what the operator typed meanwhile gives way to it.
    void showStored()
    {
        Table& t = event();
        const Record held = t.rec();
        if (!t.tryFetch(k::KE::KEYNUMERODECOMPETENCIA).ok())
            t.rec() = held;
        baseline_ = t.rec();
        window()->display();
    }

    std::vector<Field> changedByOperator()
    {
        std::vector<Field> out;
        const Record& now = ctx().rec(t::KataEvent);
        for (Field f : kEditable)
            if (now.value(f) != baseline_.value(f))
                out.push_back(f);
        return out;
    }

    void ok()
    {
        if (request() != Request::Change) {
            finish(Response::Completed);
            return;
        }
        if (!window()->update())
            return; // a value its field cannot hold: reported, the console stays open
        const std::vector<Field> changed = changedByOperator();
        if (changed.empty()) {
            keepHistory(*this, event());
            finish(Response::Completed);
            return;
        }
        Table& t = event();
        const Record typed = t.rec();
        // the stored record with the operator's edits: what Arenadesk saved meanwhile in the other fields stays
        if (t.reread().ok()) {
            for (Field f : changed)
                t.rec().set(f, typed.value(f));
            if (t.update().ok()) {
                keepHistory(*this, t);
                finish(Response::Completed);
                return;
            }
        }
        t.rec() = typed; // not written (reported): the console stays open with the operator's values
        window()->display();
    }

    void cancel()
    {
        window()->updateQuietly();
        if (request() != Request::Change || changedByOperator().empty()) {
            finish(Response::Cancelled);
            return;
        }
        ask({QStringLiteral("Changes will be lost!"),
             QStringLiteral("Are you sure you want to cancel?"),
             {QStringLiteral("&Yes"), QStringLiteral("&No")}},
            [this](int button) {
                if (button == 0)
                    finish(Response::Cancelled);
            });
    }

    Record baseline_;
    bool opened_ = false;
};

} // namespace

const std::vector<ConsoleButton>& consoleButtons()
{
    static const std::vector<ConsoleButton> all = buildButtons();
    return all;
}

QString consoleButtonName(const ConsoleButton& b)
{
    return QStringLiteral("?Board%1").arg(b.number);
}

void registerKataConsole(Runtime& rt)
{
    fw::registerProcedure(rt, QStringLiteral("Consola"),
                          [](Runtime& r, ThreadContext& c) { return std::make_unique<Console>(r, c); });
}

} // namespace qv::displays
