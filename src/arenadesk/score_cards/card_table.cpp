#include "arenadesk/score_cards/card_table.h"

#include <cstring>

namespace qv::arenadesk::cards {

namespace {

std::vector<PromptChange> schoolOnSlots(int from, int to, const char* text)
{
    std::vector<PromptChange> out;
    for (int k = from; k <= to; ++k)
        out.push_back({k, Prompt::School, text});
    return out;
}

std::vector<PromptChange> judgeOneOfEight()
{
    std::vector<PromptChange> p = schoolOnSlots(1, 3, "School:");
    p.push_back({7, Prompt::School, "Schools name:"});
    p.push_back({7, Prompt::Name, "Names:"});
    return p;
}

} // namespace

const std::vector<CardVariant>& cardVariants()
{
    static const std::vector<CardVariant> rows = {
        {"UpdateCard1JuezCompetitors16", 1, 16, "Judge Score Card 1", "&ID Judge Card 1:", "Division:", false,
         schoolOnSlots(8, 16, "School:")},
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

const CardVariant* findCard(const char* form)
{
    for (const CardVariant& v : cardVariants())
        if (std::strcmp(v.form, form) == 0)
            return &v;
    return nullptr;
}

} // namespace qv::arenadesk::cards
