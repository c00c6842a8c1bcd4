// The lists and pickers of the reference tables: one table of differences (caption, size, sort tabs, filters,
// search, update form) and one function that turns a line of it into a list declaration. Called under the select
// request a list is a picker: it opens on the caller's record and answers with the chosen row in the thread's
// buffer of its table.
#pragma once

#include <QStringView>
#include <span>
#include <vector>

#include "database/field_ref.h"
#include "framework/list_decl.h"

namespace qv::fw {
class Runtime;
}

namespace qv::reference {

struct OrderSetup {
    const char* caption; // the tab's text
    db::Key key;
    bool incremental = false; // the characters typed so far locate (else each one steps)
    db::Field activeOnly{};   // when set: only the rows whose field equals ActiveTournamentCode
};

enum class ButtonRow {
    Standard,    // Select, View, Insert, Change, Delete, Close (the update buttons only with a form)
    InsertFirst, // Insert, Change, Delete, Select, Close, with first- and last-page buttons
};

struct ListSetup {
    const char* name;
    db::TableId table;
    const char* caption;
    fw::At size;
    std::vector<OrderSetup> orders;
    const char* form = nullptr; // the update form; nullptr: the list only lists and selects
    bool search = true;         // the "Search All" group and the "Match Result" column
    const char* tab = nullptr;  // one tab with this text instead of a tab per order
    bool activeCode = false;    // shows ActiveTournamentCode in "Active Event Code:"
    ButtonRow buttons = ButtonRow::Standard;
    bool arial = false;                        // the list and its search entry in Arial
    fw::Align matchHeader = fw::Align::Center; // the "Match Result" header over its centred scores
};

// The TournamentList's sort tabs, shared by its lists and the competitors' tournament picker.
const std::vector<OrderSetup>& tournamentOrders();

std::span<const ListSetup> referenceLists();
fw::ListDecl listDecl(const ListSetup& plan);

void registerReferenceLists(fw::Runtime& rt);
// Registers one of them, by its procedure name, in a program that opens no other.
void registerReferenceList(fw::Runtime& rt, QStringView name);

} // namespace qv::reference
