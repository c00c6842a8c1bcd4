/*
 * Holds the fixed table of fourteen score cards, one for each judge 1 to 7 at both event sizes,
 * and looks a card up by its form name. Small helpers build the rows and prompt lists that would
 * otherwise repeat; the remaining rows are written out in place. The table is built at the first
 * call and then only read, so the pointers findCard returns stay valid while the program runs.
 */
#include "arenadesk/score_cards/card_table.h"

#include <cstring>

namespace qv::arenadesk::cards {

namespace {

// Both ends count: 8 to 16 gives nine changes. The text pointer is kept, not copied, so it must
// outlive the table, as a literal does.
std::vector<PromptChange> schoolOnSlots(int from, int to, const char* text)
{
    std::vector<PromptChange> out;
    for (int k = from; k <= to; ++k)
        out.push_back({k, Prompt::School, text});
    return out;
}

// Slot 7 has two changes, one for each prompt; slots 4 to 6 and 8 keep the default texts.
std::vector<PromptChange> judgeOneOfEight()
{
    std::vector<PromptChange> p = schoolOnSlots(1, 3, "School:");
    p.push_back({7, Prompt::School, "Schools name:"});
    p.push_back({7, Prompt::Name, "Names:"});
    return p;
}

// The sixteen-competitor card of judges 2 to 7: judge 1's card with the judge's own pairs, names and texts.
CardVariant sixteen(int judge, bool tabRow, bool label)
{
    static const char* const forms[] = {"UpdateCard2JuezCompetitors16", "UpdateCard3JuezCompetitors16",
                                        "UpdateCard4JuezCompetitors16", "UpdateCard5JuezCompetitors16",
                                        "UpdateCard6JuezCompetitors16", "UpdateCard7JuezCompetitors16"};
    static const char* const captions[] = {"Judge Score Card 2", "Judge Score Card 3", "Judge Score Card 4",
                                           "Judge Score Card 5", "Judge Score Card 6", "Judge Score Card 7"};
    static const char* const numbers[] = {"&ID Judge Card 2:", "&ID Judge Card 3:", "&ID Judge Card 4:",
                                          "&ID Judge Card 5:", "&ID Judge Card 6:", "&ID Judge Card 7:"};
    // Judge 2 reads entry 0 and judge 7 entry 5; any other judge would index outside the three
    // arrays, which must stay in the same order.
    const auto i = static_cast<size_t>(judge - 2);
    CardVariant v{forms[i], judge, 16, captions[i], numbers[i], "Division:", false, schoolOnSlots(8, 16, "School:")};
    v.tabRow = tabRow;
    // Must be set even when false, since the field defaults to true and the cards of judges 2 to 4
    // carry no label.
    v.judgeLabel = label;
    v.bigJudgeLabel = label && tabRow; // judge 5's
    return v;
}

} // namespace

const std::vector<CardVariant>& cardVariants()
{
    // Values are matched to CardVariant's fields by position, so a field inserted there shifts
    // every row. Judge 1's sixteen-competitor row stops at the prompts and so keeps the defaults:
    // no tab row, a small label.
    static const std::vector<CardVariant> rows = {
        {"UpdateCard1JuezCompetitors16", 1, 16, "Judge Score Card 1", "&ID Judge Card 1:", "Division:", false,
         schoolOnSlots(8, 16, "School:")},
        sixteen(2, true, false),
        sixteen(3, true, false),
        sixteen(4, true, false),
        sixteen(5, true, true),
        sixteen(6, false, true),
        sixteen(7, false, true),
        {"UpdateCardJuez11", 1, 8, "Judge score cards 1", "&ID Judge card 1:", "&Divisiones:", false,
         judgeOneOfEight()},
        {"UpdateCardJuez22",
         2,
         8,
         "Judge scorecard 2",
         "&ID Judge Card 2:",
         "Division:",
         false,
         {{1, Prompt::Name, "Names:"}, {5, Prompt::Name, "Names:"}}},
        {"UpdateCardJuez131",
         3,
         8,
         "Judge scorecard 3",
         "&ID Judge Card 3:",
         "Division:",
         false,
         {{1, Prompt::Athletic, "Judge 3  A:"},
          {6, Prompt::Athletic, "Judge 3  A:"},
          {8, Prompt::Athletic, "Judge 3  A:"}}},
        {"UpdateCardJuez141",
         4,
         8,
         "Judge score card 4",
         "&ID Card Judge 4:",
         "Division:",
         false,
         {{2, Prompt::Athletic, "Judge 4  A:"}}},
        {"UpdateCardJuez151",
         5,
         8,
         "Score card 5",
         "&ID Card Judge 5:",
         "Division:",
         false,
         {{2, Prompt::LastName, "Last names:"}}},
        {"UpdateCardJuez161", 6, 8, "Score card 6", "&ID Card Judge 6:", "Division:", true, {}},
        {"UpdateCardJuez171",
         7,
         8,
         "Judge score card 7",
         "&ID Judge Card 7:",
         "Division:",
         false,
         {{1, Prompt::Athletic, "Judge7 A:"}}},
    };
    return rows;
}

// The name must match exactly, case included, and must not be null; an unknown name gives nullptr.
const CardVariant* findCard(const char* form)
{
    for (const CardVariant& v : cardVariants())
        if (std::strcmp(v.form, form) == 0)
            return &v;
    return nullptr;
}

} // namespace qv::arenadesk::cards
