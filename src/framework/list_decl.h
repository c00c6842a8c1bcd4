// A list (browse) declared as data: its table and joined tables, its window, its sort orders with their locators
// and limits, its columns and colours, the form it opens, its search and its query panel. ListProcedure (list.h)
// runs a declaration; most lists need no code of their own.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <stdexcept>
#include <vector>

#include "database/record.h"
#include "database/backend.h"
#include "framework/fuzzy.h"
#include "framework/toolbar_action.h"
#include "framework/window_decl.h"

namespace qv::fw {

class ListProcedure;

// One row of a list: the record of the list's table and, after it, one record per joined table (blank when the
// join found nothing), with the row's search score.
struct ListRow {
    std::vector<db::Record> records;
    int score = 0;

    const db::Record& primary() const { return records.front(); }
    std::int64_t rowId() const { return records.empty() ? 0 : records.front().rowId(); }
};

// A value a limit compares with. It is taken each time the list loads its rows, or once when the list opens.
struct BoundValue {
    std::function<db::Value(ListProcedure&)> get;
    bool atOpen = false;
    std::string global; // the process-wide value it reads, checked when the list is registered
};
BoundValue constant(db::Value v);
BoundValue global(const std::string& name, bool atOpen = false); // a process-wide value (ActiveTournamentCode)
BoundValue bufferField(db::Field f, bool atOpen = false);        // a field of the thread's record buffer
BoundValue variable(const QString& name);                        // a variable of the list procedure

// A limit of a sort order: field, comparison and bound value; never expression text.
struct ListCondition {
    db::Field field;
    db::CompareOp op = db::CompareOp::Eq;
    BoundValue value;
    bool noCase = false;
    std::vector<db::Value> anyOf{}; // CompareOp::In: the values the field may hold
};
inline ListCondition where(db::Field f, db::CompareOp op, BoundValue v, bool noCase = false)
{
    return {f, op, std::move(v), noCase};
}
inline ListCondition whereEq(db::Field f, BoundValue v)
{
    return {f, db::CompareOp::Eq, std::move(v), false};
}
// The field holds one of `values`.
inline ListCondition whereIn(db::Field f, std::vector<db::Value> values)
{
    return {f, db::CompareOp::In, {}, false, std::move(values)};
}

enum class LocatorKind {
    None,
    Step,        // one typed character moves to the first row whose locator field begins with it
    Incremental, // the characters typed so far move to the first row at or after them
    Entry,       // an entry control: accepting it moves to the first row at or after its value
    Filter,      // the characters typed so far (up to 40) limit the rows to those whose field contains them, any case
};

struct Locator {
    LocatorKind kind = LocatorKind::None;
    db::Field field{}; // default: the first part of the order's key that the order's limits leave free
    QString control;   // Entry: the entry control ("?KE24:IDNUMERODEEVENTOKINDIVIDUAL")
};
inline Locator stepLocator(db::Field f = {})
{
    return {LocatorKind::Step, f, {}};
}
inline Locator incrementalLocator(db::Field f = {})
{
    return {LocatorKind::Incremental, f, {}};
}
inline Locator entryLocator(const QString& control, db::Field f = {})
{
    return {LocatorKind::Entry, f, control};
}
inline Locator filterLocator(db::Field f)
{
    return {LocatorKind::Filter, f, {}};
}
constexpr int kFilterLocatorLength = 40;

// A sort order: a key of the list's table (an invalid key: file order), its locator and its own limits.
struct SortOrder {
    SortOrder(QString caption = {}, db::Key key = {}, Locator locator = {}, std::vector<ListCondition> conditions = {},
              QString tip = {})
        : caption(std::move(caption)), key(key), locator(std::move(locator)), conditions(std::move(conditions)),
          tip(std::move(tip))
    {
    }

    QString caption; // the tab or drop-list caption ("&2) License Type")
    db::Key key{};
    Locator locator;
    std::vector<ListCondition> conditions;
    QString tip;
    QString emptyText; // what the list says while this order shows no row
    // Fields of the list's table that order, ascending, the rows the key leaves tied (before the row id).
    std::vector<db::Field> thenBy;
};

// Colours are decimal numbers with red in the low byte, as in window declarations; kNoColor = the list's own.
struct CellColors {
    int text = kNoColor;
    int background = kNoColor;
    int selectedText = kNoColor;
    int selectedBackground = kNoColor;
};

enum class Align { Left, Right, Center };

struct ListColumn {
    QString title;
    db::Field field{}; // the field shown, of the list's table or of a joined table
    QString picture;   // "@n-14", "@s20", "@d17" …
    int width = 0;     // dialog units
    Align align = Align::Left;
    Align headerAlign = Align::Left;
    QString tip;
    bool matchResult = false;                         // the search score ("Match Result")
    std::function<QString(const ListRow&)> text;      // a computed cell instead of a field
    std::function<CellColors(const ListRow&)> colors; // this column's colours
    db::Key sortKey{};                                // a click on the header sorts by this key (when valid)
    int lines = 1; // the lines of its cell (names one under another): every row is as tall as its tallest cell
    QString group; // a heading over this column and its neighbours of the same group ("Judge Results")

    ListColumn& tipped(const QString& t)
    {
        tip = t;
        return *this;
    }
    ListColumn& colored(std::function<CellColors(const ListRow&)> c)
    {
        colors = std::move(c);
        return *this;
    }
    ListColumn& headerSorts(db::Key k)
    {
        sortKey = k;
        return *this;
    }
};
ListColumn column(db::Field f, const QString& title, const QString& picture, int width, Align align = Align::Left);
ListColumn matchColumn(int width = 48); // "Match Result", three digits, centred

// The control names the list drives. Empty names are controls the window does not have.
struct ListControls {
    QString list = QStringLiteral("?BROWSE:1");
    QString select = QStringLiteral("?SELECT:2");
    QString view = QStringLiteral("?VIEW:3");
    QString insert = QStringLiteral("?INSERT:4");
    QString change = QStringLiteral("?CHANGE:4");
    QString del = QStringLiteral("?DELETE:4");
    QString close = QStringLiteral("?CLOSE");
    QString sortSheet;                              // a sheet whose tabs choose the order
    QString sortDropList;                           // a drop list whose entries choose the order
    QString sortMenuButton;                         // a button that pops up the orders as a menu
    QString firstPage, lastPage;                    // picture buttons that move to the first / last page
    QString priorPage, priorRow, nextRow, nextPage; // and one page or one row up or down
    // the browse toolbar's other buttons: each does what the frame's toolbar button of its action does
    std::vector<std::pair<QString, ToolbarAction>> toolbar;
};

struct SearchDecl {
    bool enabled = false;
    QString variable = QStringLiteral("FuzzyQuery"); // the procedure variable the entry shows (255 characters)
    QString entry = QStringLiteral("?FUZZYQUERY");
    QString go = QStringLiteral("?FUZZYGO");
    QString clear = QStringLiteral("?FUZZYCLEAR");
    std::vector<db::Field> fields;     // the row's text, in order; empty = the fields of the shown columns
    std::vector<db::Field> moreFields; // with `fields` empty: searched after the shown columns' fields
    FuzzyOptions options;
};

struct QueryPanelDecl {
    bool enabled = false;
    QString conditions = QStringLiteral("?FilterList");
    QString caseSensitive = QStringLiteral("?CheckCase");
    QString reset = QStringLiteral("?BtnReset");
    QString save = QStringLiteral("?BtnSaveQuery");
    QString saveAs = QStringLiteral("?BtnSaveAs");
    QString load = QStringLiteral("?BtnLoadQuery");
    QString apply = QStringLiteral("?BtnApply");
    std::vector<int> columns; // list columns offered (indexes); empty = every column showing a field
};

struct ListDecl {
    QString name; // the procedure's name; also its settings section
    db::TableId table;
    std::vector<db::TableId> joins; // tables joined through their relations (a view), in order
    std::vector<db::TableId> opens; // further tables opened (with their relations) while the list runs
    WindowDecl window;
    ListControls controls;
    std::vector<SortOrder> orders;
    std::vector<int> tabOrders; // the order each tab / drop-list position selects; empty = the same position
    std::vector<ListColumn> columns;
    // Colours of every column that has none of its own, the "Match Result" column excepted.
    std::function<CellColors(const ListRow&, int column)> rowColors;
    // The greenbar: the background of the rows at positions 1, 3, 5 … counted from the top of the page (the colour
    // goes with the position, not with the record); kNoColor: none.
    int greenbar = kNoColor;
    QString form;              // the update procedure for insert, change, delete and view
    bool deleteInList = false; // the list asks "Confirm Delete" and deletes itself instead of calling the form
    // The form only shows the record: a double click, Enter and "&View" open it to view; nothing inserts, changes or
    // deletes through the list.
    bool viewOnly = false;
    // Requests that no key, button or menu of the list makes: a list that only opens displays adds and removes no
    // record, whatever its form would do.
    bool refusesInsert = false;
    bool refusesDelete = false;
    // A record the form must not open (an event of another kind): the message shown instead, read when the record
    // has been read again for a change, delete or view; nothing when the form may open it.
    std::function<std::optional<QString>(const db::Record&)> refuses;
    SearchDecl search;
    QueryPanelDecl query;

    // A variant edits its list by name: the column that shows `f`, the `nth` order by key `k`. A name the list does
    // not hold is a programming error (std::logic_error).
    ListColumn& column(db::Field f)
    {
        for (ListColumn& c : columns)
            if (c.field == f && !c.matchResult && !c.text)
                return c;
        throw std::logic_error("list " + name.toStdString() + " shows no such field");
    }
    SortOrder& order(db::Key k, int nth = 0)
    {
        for (SortOrder& o : orders)
            if (o.key == k && nth-- == 0)
                return o;
        throw std::logic_error("list " + name.toStdString() + " has no such order");
    }
    void removeColumn(db::Field f)
    {
        const ListColumn& c = column(f);
        columns.erase(columns.begin() + (&c - columns.data()));
    }
    // Puts the column of `f` just before the column of `before`.
    void moveColumnBefore(db::Field f, db::Field before)
    {
        ListColumn moved = column(f);
        removeColumn(f);
        const ListColumn& at = column(before);
        columns.insert(columns.begin() + (&at - columns.data()), std::move(moved));
    }
};

} // namespace qv::fw
