#include "arenadesk/score_cards/card_window.h"

#include "arenadesk/score_cards/card_rules.h"
#include "arenadesk/window_head.h"
#include "framework/frames.h"
#include "database/fields/KataJuezCard1.h"

namespace qv::arenadesk::cards {

using namespace qv::fw;

namespace {

const char* const kRegisterTip =
    "1. Once all the information has been filled on the scorecard you must press this button in order to register "
    "the competitor to the competition.";
const char* const kLinkTip =
    "2. Once you have press the button number one to register all the information of the competitor you must press "
    "this button in order to link the score card to the competition event.";
// the link tip's second line: the link closes the card
const char* const kLinkCloses = "Once you click the link button this windows will close you must re-open this just "
                                "create a scorecard in order to run the scores for this competition.";

// Where the pages' controls lie: a column of prompts and a column of entries.
constexpr int kPromptX = 12, kEntryX = 84, kHeadingY = 22, kFirstRowY = 36, kRowStep = 13;

QString kj1(const std::string& field)
{
    return QStringLiteral("KJ1:") + QString::fromStdString(field);
}

ControlDecl heading(const QString& text)
{
    ControlDecl c = control(ControlKind::String, {}, text, {kPromptX, kHeadingY, 220, 10});
    c.font.weight = 700;
    return c;
}

// One row of a page: its prompt and its entry (or shown text).
struct Row {
    QString prompt;
    QString use;
    QString picture;
    int width;
    ControlKind kind = ControlKind::Entry;
    QString range{}; // a score entry's range, as the kata forms' own score entries take it
};

const QString kQueueItems = QStringLiteral("QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4");

// A judge's score: a number from 0 to 10.
const QString kScoreRange = QStringLiteral("0:10");

void addRow(ControlDecl& page, const Row& r, int y)
{
    page.children.push_back(prompt(r.prompt, {kPromptX, y + 2, 70, 10}));
    ControlDecl c = control(r.kind, {}, {}, {kEntryX, y, r.width, 12});
    c.use = r.use;
    c.picture = r.picture;
    c.range = r.range;
    if (r.kind == ControlKind::DropList)
        c.from = kQueueItems;
    page.children.push_back(c);
}

QString firstRoundCaption(int k)
{
    return k == 7 ? QStringLiteral("&7)Competidor 7") : QStringLiteral("&%1) Competidor %1").arg(k);
}

struct LaterRound {
    char letter;
    const char* caption; // %1: the competitor within the round
    const char* heading;
};
constexpr LaterRound kLaterRounds[] = {
    {'F', "Semifinal Competidor %1", "COMPETIDOR %1 SEMI FINALS"},
    {'W', "Finals Competidor %1", "COMPETIDOR %1 FINALS"},
    {'D', "Tiebreaker or Draw Competidor %1", "COMPETIDOR %1 TIEBREAKER"},
};
const LaterRound& roundOf(const std::string& slot)
{
    for (const LaterRound& r : kLaterRounds)
        if (slot.back() == r.letter)
            return r;
    return kLaterRounds[0];
}

// The tab colours of the card whose tabs are shown, by round ('\0' the first round).
struct RoundColours {
    int odd, even;
};
const RoundColours& coloursOf(char round)
{
    static const RoundColours first{rgb(255, 0, 0), rgb(0, 0, 255)}, semi{rgb(255, 128, 128), rgb(128, 128, 255)},
        finals{rgb(255, 192, 192), rgb(192, 192, 255)}, tie{rgb(255, 224, 192), rgb(192, 192, 255)};
    switch (round) {
    case 'F':
        return semi;
    case 'W':
        return finals;
    case 'D':
        return tie;
    default:
        return first;
    }
}
// The sixteen-competitor card's pages: their rows clear of "Pick Competitor Scorecard", the heading at the foot.
constexpr int kSixteenFirstRowY = 52, kSixteenRowStep = 14, kFootY = 252;

QString promptText(const CardVariant& v, int slot, Prompt p)
{
    for (const PromptChange& c : v.prompts)
        if (c.slot == slot && c.prompt == p)
            return QString::fromLatin1(c.text);
    switch (p) {
    case Prompt::Name:
        return QStringLiteral("Name:");
    case Prompt::LastName:
        return QStringLiteral("Last name:");
    case Prompt::School:
        return QStringLiteral("School name:");
    case Prompt::Kata:
        return QStringLiteral("Kata:");
    case Prompt::Country:
        return QStringLiteral("Country:");
    case Prompt::Color:
        return QStringLiteral("Color:");
    case Prompt::Technical:
        return QStringLiteral("Judge %1 T:").arg(v.judge);
    case Prompt::Athletic:
        return QStringLiteral("Judge %1 A:").arg(v.judge);
    }
    return {};
}

ControlDecl eventPage(const CardVariant& v)
{
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("Event information"), {});
    if (v.tabRow) { // a white tab, its caption in the sheet's bold
        page.background = rgb(255, 255, 255);
        page.font.weight = 700;
    }
    page.children.push_back(heading(QStringLiteral("COMPETITION GENERAL INFORMATION")));
    const Row queue{QStringLiteral("&Queue:"), kj1("QUEUE"), {}, 80, ControlKind::DropList};
    const Row number{QStringLiteral("&TID:"), kj1("NUMERODECOMPETICION"), QStringLiteral("@n6"), 40};
    const Row details[] = {
        {QStringLiteral("Date:"), kj1("FECHADEEVENTO"), QStringLiteral("@d17"), 60},
        {QStringLiteral("Tournament name:"), kj1("NOMBREDEEVENTO"), QStringLiteral("@s50"), 200},
        {QStringLiteral("Event code:"), kj1("CODIGOEVENTO"), QStringLiteral("@s20"), 100},
        {QStringLiteral("&Tatami Mats No:"), kj1("TATAMIMATSNO"), QStringLiteral("@s30"), 120},
        {QStringLiteral("Category:"), kj1("CATEGORIACODE"), QStringLiteral("@s45"), 200},
        {QString::fromLatin1(v.divisionPrompt), kj1("DIVISION"), QStringLiteral("@s45"), 200},
        {QStringLiteral("Modality:"), kj1("MODALIDAD"), QStringLiteral("@s45"), 200},
        {QStringLiteral("Address:"), kj1("MUNICIPIO"), QStringLiteral("@s50"), 200},
        {QStringLiteral("City:"), kj1("REGION"), QStringLiteral("@s20"), 100},
    };
    // The rows keep their places; only where the event number stands in the tab order differs.
    const int numberY = kFirstRowY + kRowStep;
    auto addNumber = [&] {
        addRow(page, number, numberY);
        page.children.push_back(button(ctl::lookup, QStringLiteral("..."), {kEntryX + 44, numberY, 14, 12}));
    };
    addRow(page, queue, kFirstRowY);
    if (!v.numberLast)
        addNumber();
    int y = numberY + kRowStep;
    for (const Row& r : details) {
        addRow(page, r, y);
        y += kRowStep;
    }
    if (v.numberLast)
        addNumber();
    addRow(page,
           {QString::fromLatin1(v.cardNumberPrompt), kj1("IDCARDJ1"), QStringLiteral("@n6"), 40, ControlKind::String},
           y);
    return page;
}

// The event page of a sixteen-competitor card: the card number and the queue on top, a line, then the event's
// details in two columns where two share a row, the heading at the foot of the page. The cards of judges 2 to 5
// (those that show their tabs) tip the queue, the event number and the category.
constexpr int kEventPromptW = 70;

ControlDecl sixteenEventPage(const CardVariant& v)
{
    ControlDecl page = control(ControlKind::Tab, {}, QStringLiteral("Event information"), {});
    if (v.tabRow) {
        page.background = rgb(255, 255, 255);
        page.font.weight = 700;
    }
    const bool tips = v.tabRow;
    constexpr int x = 6, e = x + kEventPromptW + 2;
    // an entry with its prompt left of it (`pw` wide: the column's, or the second of a row's)
    auto entryRow = [&](const QString& text, const char* field, const char* picture, At at, const char* tip = nullptr,
                        ControlKind kind = ControlKind::Entry, int pw = kEventPromptW) {
        page.children.push_back(prompt(text, {at.x - pw - 2, at.y + (at.h - 8) / 2, pw, 10}));
        ControlDecl c = control(kind, {}, {}, at);
        c.use = kj1(field);
        c.picture = QString::fromLatin1(picture);
        if (kind == ControlKind::DropList)
            c.from = kQueueItems;
        if (tips && tip)
            c.tip = QString::fromLatin1(tip);
        page.children.push_back(c);
        return &page.children.back();
    };
    // the card's number in large red type
    ControlDecl* id = entryRow(QString::fromLatin1(v.cardNumberPrompt), "IDCARDJ1", "@n6", {e, 22, 44, 16}, nullptr,
                               ControlKind::String);
    id->font = {{}, 12, 700, false, true, rgb(255, 0, 0)};
    entryRow(QStringLiteral("&Queue:"), "QUEUE", "", {e, 40, 76, 12}, "Queue", ControlKind::DropList);
    page.children.push_back(control(ControlKind::Line, {}, {}, {x, 56, 250, 0}));
    constexpr int step = 14;
    int y = 62;
    entryRow(QStringLiteral("&TID:"), "NUMERODECOMPETICION", "@n6", {e, y, 36, 12}, "NumeroDeCompeticion");
    page.children.push_back(button(ctl::lookup, QStringLiteral("..."), {e + 38, y, 12, 12}));
    entryRow(QStringLiteral("Date:"), "FECHADEEVENTO", "@d17", {e + 78, y, 60, 12}, nullptr, ControlKind::Entry, 22);
    entryRow(QStringLiteral("Tournament name:"), "NOMBREDEEVENTO", "@s50", {e, y += step, 176, 12});
    entryRow(QStringLiteral("Event code:"), "CODIGOEVENTO", "@s20", {e, y += step, 100, 12});
    entryRow(QStringLiteral("&Tatami Mats No:"), "TATAMIMATSNO", "@s30", {e, y += step, 120, 12});
    entryRow(QStringLiteral("Category:"), "CATEGORIACODE", "@s45", {e, y += step, 72, 12}, "Categorias");
    entryRow(QString::fromLatin1(v.divisionPrompt), "DIVISION", "@s45", {e + 110, y, 66, 12}, nullptr,
             ControlKind::Entry, 32);
    entryRow(QStringLiteral("Modality:"), "MODALIDAD", "@s45", {e, y += step, 176, 12});
    entryRow(QStringLiteral("Address:"), "MUNICIPIO", "@s50", {e, y += step, 176, 12});
    entryRow(QStringLiteral("City:"), "REGION", "@s20", {e, y += step, 100, 12});
    ControlDecl head =
        control(ControlKind::String, {}, QStringLiteral("COMPETITION GENERAL INFORMATION"), {x, 252, 250, 22});
    head.font = {{}, 15, 700, false, true};
    page.children.push_back(head);
    return page;
}

ControlDecl slotPage(const CardVariant& v, const std::string& slot, int index)
{
    const bool firstRound = index < v.size;
    const int k = firstRound ? index + 1 : slot.front() - '0';
    const QString caption = firstRound ? firstRoundCaption(k) : QString::fromLatin1(roundOf(slot).caption).arg(k);
    const QString head =
        firstRound ? QStringLiteral("COMPETIDOR %1").arg(k) : QString::fromLatin1(roundOf(slot).heading).arg(k);
    ControlDecl page = control(ControlKind::Tab, {}, caption, {});
    if (v.tabRow) {
        // The tabs and the headings in the round's colours: red for odd, blue for even competitors, lighter
        // for each later round. The first round's captions are white; competitors 9 to 16 are not in bold.
        const bool odd = k % 2 == 1;
        const RoundColours& c = coloursOf(firstRound ? '\0' : slot.back());
        page.background = odd ? c.odd : c.even;
        if (firstRound)
            page.color = rgb(255, 255, 255);
        if (!firstRound || k <= 8)
            page.font.weight = 700;
        ControlDecl h = control(ControlKind::String, {}, head, {kPromptX, kFootY, 220, 22});
        h.font.size = 15;
        if (!firstRound || k > 1) { // competitor 1's heading stands on the page itself
            h.color = rgb(255, 255, 255);
            h.background = odd ? rgb(255, 0, 0) : rgb(0, 0, 255);
        }
        page.children.push_back(h);
    } else {
        ControlDecl h = heading(head);
        if (v.size == 16)
            h.at.y = kFootY;
        page.children.push_back(h);
    }

    const int promptSlot = firstRound ? k : 0;
    const std::string judge = "JUEZ" + std::to_string(v.judge);
    const QString score = v.size == 16 ? QStringLiteral("@n-5.2B") : QStringLiteral("@n-6.2B");
    auto text = [&](Prompt p) { return promptText(v, promptSlot, p); };
    // the sixteen-competitor card shows its slots' texts 45 wide (competitor 9's 20); the fields keep 20 characters
    const QString slotText = v.size == 16 && slot != "1_9" ? QStringLiteral("@s45") : QStringLiteral("@s20");
    std::vector<Row> rows = {{text(Prompt::Name), kj1("NOMBRECOMPETIDOR" + slot), slotText, 100},
                             {text(Prompt::LastName), kj1("APPELIDOCOMPETIDOR" + slot), slotText, 100}};
    if (firstRound)
        rows.push_back({text(Prompt::School), kj1("DOJONOMBRE" + slot), slotText, 100});
    rows.push_back({text(Prompt::Kata), kj1("KATAC" + slot), slotText, 100});
    const Row colour{text(Prompt::Color), kj1("COLORC" + slot), QStringLiteral("@s6"), 40};
    // the cards that show their tabs give the colour last, under the two scores
    const bool colourLast = v.tabRow;
    if (firstRound) {
        rows.push_back({text(Prompt::Country), kj1("PAISC" + slot), slotText, 100});
        if (!colourLast)
            rows.push_back(colour);
    }
    rows.push_back({text(Prompt::Technical), kj1(judge + "TC" + slot), score, 40, ControlKind::Entry, kScoreRange});
    rows.push_back({text(Prompt::Athletic), kj1(judge + "AC" + slot), score, 40, ControlKind::Entry, kScoreRange});
    if (firstRound && colourLast)
        rows.push_back(colour);
    const bool sixteen = v.size == 16;
    int y = sixteen ? kSixteenFirstRowY : kFirstRowY;
    for (const Row& r : rows) {
        addRow(page, r, y);
        y += sixteen ? kSixteenRowStep : kRowStep;
    }
    return page;
}

} // namespace

QStringList pageCaptions(int size)
{
    QStringList out{QStringLiteral("Event information")};
    const std::vector<std::string> slotNames = cardSlots(size);
    for (size_t i = 0; i < slotNames.size(); ++i) {
        const bool firstRound = static_cast<int>(i) < size;
        out << (firstRound ? firstRoundCaption(static_cast<int>(i) + 1)
                           : QString::fromLatin1(roundOf(slotNames[i]).caption).arg(slotNames[i].front() - '0'));
    }
    return out;
}

FormDecl cardFormDecl(const CardVariant& v)
{
    const bool wizard = v.size == 16;
    FormFrame f(QString::fromLatin1(v.form), QString::fromLatin1(v.caption), wizard ? 265 : 340, wizard ? 322 : 232);
    // "Register Result", "&Link" (saves and closes), "&Cancel" and "Save Record": a row under the sheet
    ButtonText save{ctl::save, QStringLiteral("Save"), QStringLiteral("Save Record")};
    save.icon = QStringLiteral("SAVE.ICO");
    ButtonText cancel{ctl::cancel, QStringLiteral("&Cancel"), QStringLiteral("Cancel operation"), Cancel};
    ButtonRowAt at;
    at.x = 4;
    at.y = 214;
    at.width = 50;
    if (wizard)
        f.sheet = {1, 4, 261, 294};
    ButtonText registerResult{ctl::registerResult, QStringLiteral("Register Result"),
                              QString::fromLatin1(kRegisterTip)};
    ButtonText link{ctl::link, QStringLiteral("&Link"), QString::fromLatin1(kLinkTip), Default};
    if (wizard) { // the pictures of the sixteen-competitor cards: Cancel shows its picture alone
        registerResult.icon = QStringLiteral("WACHILD.ICO");
        link.text = QStringLiteral("&Link  Close");
        if (v.judge > 1) // judge 1's card tips the second step alone
            link.tip += QLatin1Char('\n') + QString::fromLatin1(kLinkCloses);
        link.icon = QStringLiteral("WAOK.ICO");
        cancel.text.clear();
        cancel.icon = QStringLiteral("WACANCEL.ICO");
    } else { // every judge's eight-competitor card tells that the link closes the card
        registerResult.width = 70;
        link.tip += QLatin1Char('\n') + QString::fromLatin1(kLinkCloses);
    }
    save.text.clear(); // "Save Record" shows its picture alone
    f.buttons = {registerResult, link, cancel, save};
    f.buttonsAt = at;

    FormDecl d = formFrame(db::t::KataJuezCard1, f);
    d.saveControl = ctl::save;
    d.viewDisabled = {ctl::queue, ctl::lookup, ctl::pickPage, ctl::registerResult, ctl::save};
    WindowDecl& w = d.window;
    w.savePosition = false;
    if (wizard && v.judge >= 2 && v.judge <= 5)
        w.flags |= AtOrigin; // judges 2 to 5 of a sixteen-competitor event: at the top left of the frame

    // the sixteen-competitor card's row, Cancel at the right edge; the save button stands under the window's edge,
    // out of sight, as the card has always been drawn (Link saves and closes)
    if (wizard) {
        const std::pair<QString, At> places[] = {{ctl::save, {20, 385, 16, 14}},
                                                 {ctl::registerResult, {43, 302, 80, 19}},
                                                 {ctl::link, {129, 302, 78, 19}},
                                                 {ctl::cancel, {241, 301, 21, 20}}};
        for (ControlDecl& c : w.controls)
            for (const auto& [name, place] : places)
                if (c.name == name)
                    c.at = place;
        if (v.judge >= 2 && v.judge <= 5) { // its twin at its left, out of sight too, which does nothing
            ControlDecl twin = tipped(button(ctl::saveTwin, {}, {1, 385, 16, 14}), QStringLiteral("Save Record"));
            twin.icon = QStringLiteral("SAVE.ICO");
            w.controls.push_back(twin);
        }
    }

    ControlDecl& sheet = w.controls.front();
    sheet.name = ctl::sheet;
    if (wizard && !v.tabRow)
        sheet.flags |= NoTabRow; // a wizard: the pages are reached through "Pick Competitor Scorecard"
    sheet.children.push_back(wizard ? sixteenEventPage(v) : eventPage(v));
    const std::vector<std::string> slotNames = cardSlots(v.size);
    for (size_t i = 0; i < slotNames.size(); ++i)
        sheet.children.push_back(slotPage(v, slotNames[i], static_cast<int>(i)));

    // between the sheet and the buttons
    std::vector<ControlDecl> between;
    if (v.judgeLabel) {
        ControlDecl judge = control(ControlKind::String, ctl::judgeLabel, QStringLiteral("Judge %1").arg(v.judge),
                                    v.bigJudgeLabel ? At{68, 183, 116, 34} // over the middle of the sheet
                                    : wizard        ? At{6, 8, 60, 12}
                                                    : At{262, 214, 70, 12});
        judge.font.weight = 700;
        if (v.bigJudgeLabel) {
            judge.font.size = 30;
            judge.font.color = rgb(0, 0, 0);
        }
        between.push_back(judge);
    }
    if (wizard) { // white on brown, over the pages' top right corner (under the tab row where it is shown)
        ControlDecl pick = tipped(
            button(ctl::pickPage, QStringLiteral("Pick Competitor Scorecard"), {159, v.tabRow ? 21 : 11, 85, 28}),
            "Select the sort Order");
        pick.color = rgb(255, 255, 255);
        pick.background = rgb(128, 64, 0);
        between.push_back(pick);
    }
    w.controls.insert(w.controls.begin() + 1, between.begin(), between.end());
    return d;
}

} // namespace qv::arenadesk::cards
