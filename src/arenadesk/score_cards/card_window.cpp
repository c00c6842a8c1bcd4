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
// the sixteen-competitor cards' second line: the link closes the card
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
        c.from = QStringLiteral("QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4");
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
// Below the rows of the fullest page.
constexpr int kColouredHeadingY = 150;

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
        page.children.push_back(
            tipped(button(ctl::lookup, QStringLiteral("..."), {kEntryX + 44, numberY, 14, 12}), "Select a Kata Event"));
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
        ControlDecl h = control(ControlKind::String, {}, head, {kPromptX, kColouredHeadingY, 220, 20});
        h.font.size = 15;
        h.font.weight = firstRound ? 0 : 700;
        if (!firstRound || k > 1) { // competitor 1's heading stands on the page itself
            h.color = rgb(255, 255, 255);
            h.background = odd ? rgb(255, 0, 0) : rgb(0, 0, 255);
        }
        page.children.push_back(h);
    } else {
        page.children.push_back(heading(head));
    }

    const int promptSlot = firstRound ? k : 0;
    const std::string judge = "JUEZ" + std::to_string(v.judge);
    const QString score = v.size == 16 ? QStringLiteral("@n-5.2B") : QStringLiteral("@n-6.2B");
    auto text = [&](Prompt p) { return promptText(v, promptSlot, p); };
    std::vector<Row> rows = {{text(Prompt::Name), kj1("NOMBRECOMPETIDOR" + slot), QStringLiteral("@s20"), 100},
                             {text(Prompt::LastName), kj1("APPELIDOCOMPETIDOR" + slot), QStringLiteral("@s20"), 100}};
    if (firstRound)
        rows.push_back({text(Prompt::School), kj1("DOJONOMBRE" + slot), QStringLiteral("@s20"), 100});
    rows.push_back({text(Prompt::Kata), kj1("KATAC" + slot), QStringLiteral("@s20"), 100});
    if (firstRound) {
        rows.push_back({text(Prompt::Country), kj1("PAISC" + slot), QStringLiteral("@s20"), 100});
        rows.push_back({text(Prompt::Color), kj1("COLORC" + slot), QStringLiteral("@s6"), 40});
    }
    rows.push_back({text(Prompt::Technical), kj1(judge + "TC" + slot), score, 40, ControlKind::Entry, kScoreRange});
    rows.push_back({text(Prompt::Athletic), kj1(judge + "AC" + slot), score, 40, ControlKind::Entry, kScoreRange});
    int y = kFirstRowY;
    for (const Row& r : rows) {
        addRow(page, r, y);
        y += kRowStep;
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
    FormFrame f(QString::fromLatin1(v.form), QString::fromLatin1(v.caption), wizard ? 424 : 340, 232);
    // "Register Result", "&Link" (saves and closes), "&Cancel" and "Save": a row under the sheet, or in the wizard a
    // column right of it under "Pick Competitor Scorecard"
    ButtonText save{ctl::save, QStringLiteral("Save"), QStringLiteral("Save Record")};
    save.icon = QStringLiteral("SAVE.ICO");
    ButtonText cancel{ctl::cancel, QStringLiteral("&Cancel"), QStringLiteral("Cancel operation"), Cancel};
    ButtonRowAt at;
    if (wizard) {
        at.x = 330;
        at.y = 46;
        at.column = true;
        at.width = 90;
        f.sheet = {4, 4, 320, 224};
    } else {
        at.x = 4;
        at.y = 214;
        at.width = 50;
    }
    ButtonText registerResult{ctl::registerResult, QStringLiteral("Register Result"),
                              QString::fromLatin1(kRegisterTip)};
    ButtonText link{ctl::link, QStringLiteral("&Link"), QString::fromLatin1(kLinkTip), Default};
    if (wizard) { // the pictures of the sixteen-competitor cards: Cancel shows its picture alone
        registerResult.icon = QStringLiteral("WACHILD.ICO");
        link.text = QStringLiteral("&Link  Close");
        link.tip += QLatin1Char('\n') + QString::fromLatin1(kLinkCloses);
        link.icon = QStringLiteral("WAOK.ICO");
        cancel.text.clear();
        cancel.icon = QStringLiteral("WACANCEL.ICO");
    } else {
        registerResult.width = 70;
    }
    f.buttons = {registerResult, link, cancel, save};
    f.buttonsAt = at;

    FormDecl d = formFrame(db::t::KataJuezCard1, f);
    d.saveControl = ctl::save;
    d.viewDisabled = {ctl::queue, ctl::lookup, ctl::pickPage, ctl::registerResult, ctl::save};
    WindowDecl& w = d.window;
    w.savePosition = false;
    if (wizard && v.judge >= 2 && v.judge <= 5)
        w.flags |= AtOrigin; // judges 2 to 5 of a sixteen-competitor event: at the top left of the frame

    ControlDecl& sheet = w.controls.front();
    sheet.name = ctl::sheet;
    if (wizard && !v.tabRow)
        sheet.flags |= NoTabRow; // a wizard: the pages are reached through "Pick Competitor Scorecard"
    sheet.children.push_back(eventPage(v));
    const std::vector<std::string> slotNames = cardSlots(v.size);
    for (size_t i = 0; i < slotNames.size(); ++i)
        sheet.children.push_back(slotPage(v, slotNames[i], static_cast<int>(i)));

    // between the sheet and the buttons
    std::vector<ControlDecl> between;
    if (v.judgeLabel) {
        ControlDecl judge = control(ControlKind::String, {}, QStringLiteral("Judge %1").arg(v.judge),
                                    v.bigJudgeLabel ? At{68, 189, 116, 34} // clear of the card number row
                                    : wizard        ? At{330, 8, 88, 12}
                                                    : At{262, 214, 70, 12});
        judge.font.weight = 700;
        if (v.bigJudgeLabel) {
            judge.font.size = 30;
            judge.font.color = rgb(0, 0, 0);
        }
        between.push_back(judge);
    }
    if (wizard) { // white on brown
        ControlDecl pick = tipped(button(ctl::pickPage, QStringLiteral("Pick Competitor Scorecard"), {330, 26, 90, 14}),
                                  "Select the sort Order");
        pick.color = rgb(255, 255, 255);
        pick.background = rgb(128, 64, 0);
        between.push_back(pick);
    }
    w.controls.insert(w.controls.begin() + 1, between.begin(), between.end());
    return d;
}

} // namespace qv::arenadesk::cards
