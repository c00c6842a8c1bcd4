// The judges' score cards as a table: one row per (judge, event size) with what sets the card apart. The card
// window and form are generated from a row; a further card is a further row.
#pragma once

#include <vector>

namespace qv::arenadesk::cards {

// The prompts of a competitor page.
enum class Prompt { Name, LastName, School, Kata, Country, Color, Technical, Athletic };

// A prompt that reads otherwise on one slot (1 to 16) of the card.
struct PromptChange {
    int slot;
    Prompt prompt;
    const char* text;
};

struct CardVariant {
    const char* form;    // the procedure
    int judge;           // 1 to 7: the card carries KJ1:JUEZnTCs / KJ1:JUEZnACs into KE:JUEZnTCs / KE:JUEZnACs
    int size;            // 8 or 16 competitors
    const char* caption; // the designed caption (the action text replaces it when the window opens)
    const char* cardNumberPrompt;
    const char* divisionPrompt;
    bool numberLast; // the event number and its "..." come after the other event fields (tab order)
    std::vector<PromptChange> prompts;
    // The sixteen-competitor card's look: its page tabs shown in the round colours (otherwise the pages are
    // reached through "Pick Competitor Scorecard" alone), and whether the "Judge n" label stands beside the sheet.
    bool tabRow = false;
    bool judgeLabel = true;
    bool bigJudgeLabel = false; // the label in large type over the middle of the sheet, on no tab
};

const std::vector<CardVariant>& cardVariants();
const CardVariant* findCard(const char* form);

} // namespace qv::arenadesk::cards
