// The list (browse) procedure: runs a ListDecl. It pages through its table in the order of the chosen tab, drop-list
// entry or column header, limited by that order's bound conditions and the query panel's; moves with the keys,
// the scroll bar, the locators and the frame's toolbar; ranks every row by likeness to the "Search All" text; and
// inserts, changes, deletes and views records through its form on the same thread. Called to select (a picker) it
// leaves the chosen row in the thread's record buffer and answers Completed, or gives the caller's buffer back and
// answers Cancelled.
//
// Declaring a list:
//
//     ListDecl d;
//     d.name = "BrowsePOSITION";
//     d.table = t::Positions;
//     d.window = {...};                               // a List control "?Browse", the buttons, the sort sheet
//     d.controls.sortDropList = "?SortOrder";
//     d.orders = {{"&1) ID Positions", k::PSI::KEYIDPositions, stepLocator()}, …};
//     d.columns = {column(f::PSI::IDPOSITIONS, "ID Positions", "@n-14", 64, Align::Right), …};
//     d.form = "UpdatePositions";
//     registerList(runtime, std::move(d));
#pragma once

#include <QFont>
#include <QPointer>
#include <QSet>
#include <memory>
#include <optional>

#include "framework/list_decl.h"
#include "framework/list_pager.h"
#include "framework/list_search.h"
#include "framework/procedure.h"

class QAction;
class QMenu;
class QKeyEvent;
class QComboBox;
class QTabWidget;

namespace qv::fw {

class ListModel;
class ListTableView;
class QueryPanel;

// A list heading laid out for a column `room` pixels wide: broken into lines between its words, in a smaller font
// (down to two thirds of `font`) when a word is still wider. The heading as it stands when it fits.
std::pair<QString, QFont> fitHeading(const QString& title, const QFont& font, int room);
// The room a heading leaves on each side of its text, both sides together.
constexpr int kHeadingMargin = 8;

class ListProcedure : public Procedure {
    Q_OBJECT
public:
    ListProcedure(Runtime& rt, db::ThreadContext& ctx, std::shared_ptr<const ListDecl> decl);
    ~ListProcedure() override;

    QString name() const override { return decl_->name; }
    const ListDecl& decl() const { return *decl_; }

    ListTableView* view() const { return view_; }
    ListModel* model() const { return model_; }
    const ListPager& pager() const { return *pager_; }
    const ListRow* currentRow() const { return pager_ ? pager_->currentRow() : nullptr; }
    QueryPanel* queryPanel() const { return panel_; }
    bool selecting() const { return request() == db::Request::Select; }

    // The order in force: the index into decl().orders, or -1 in the search order.
    int order() const { return searchActive_ ? -1 : order_; }
    void chooseTab(int position); // as choosing a tab or drop-list entry
    bool searchActive() const { return searchActive_; }
    // Whether a "Search All" ranking is under way on a thread of its own; the window shows it is busy meanwhile.
    bool searching() const { return rankJob_ != nullptr; }

    // What the buttons, keys and toolbar do.
    void first();
    void last();
    void pageDown();
    void pageUp();
    void down();
    void up();
    void locate(const QString& text); // the current order's locator, given this text
    void search();      // "&Search": takes the entry; a text starts the ranking, then switches to the search order
    void clearSearch(); // "&Clear"
    void reset();       // reads the rows again in the order in force, keeping the current row
    void insertRecord();
    void changeRecord();
    void deleteRecord();
    void viewRecord();
    void selectRecord();
    void close();

    void takeToolbar(ToolbarAction a) override;
    bool toolbarEnabled(ToolbarAction a) const override;
    // The actions of the list's popup menu, enabled as the list allows them now.
    virtual QList<QAction*> popupActions(); // the pop-up menu's items; a list may add its own
    // The sort orders as a popup menu, the chosen one ticked (the "Sort Order" button).
    QMenu* openSortMenu();

protected:
    WindowDecl declaration() const override;
    void prepare() override;
    void init() override;
    void takeAccepted(const QString& control) override;
    void takeTimer() override;
    void kill() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Hooks for lists that add behaviour of their own.
    virtual void rowChanged() {} // the highlighted row changed; the thread's buffer holds it
    virtual void formReturned(db::Request request, db::Response response) { (void)request, (void)response; }
    // The form is about to be called; the thread's buffer holds its record (a new one primed).
    virtual void formCalling(db::Request request) { (void)request; }

    // The thread's record buffer of the list's table.
    db::Table& table() { return ctx().table(decl_->table); }

private:
    void setUpView();
    void setUpSortControls();
    void setUpQueryPanel();
    void applyOrder(); // the order in force, with its conditions taken now
    std::vector<db::Condition> conditionsOf(std::vector<std::pair<int, db::Condition>>& joined);
    const SortOrder* currentOrder() const;
    int orderOfTab(int position) const;
    void resetKeeping();
    // Whether the rows as the timer last read them still stand: no other connection wrote the table since (its
    // data version), the conditions of the order in force take the values they took then and the rows are scored
    // against the search text that stands in the window.
    bool timerRowsStand(std::uint64_t version, bool told);
    void refreshScoreQuery();
    void reloadView();
    void currentChanged();
    void locateValue(const db::Value& v);
    void entryLocate(const QString& control);
    void move(const std::function<db::Status()>& step);
    void showPage();
    void updateControls();
    void positionOnCaller();
    // Starts ranking every row for the search text (a ranking under way is cancelled); when the order is in, it
    // takes over and `then` moves in it.
    void rank(std::function<db::Status()> then);
    void rankFinished();
    void cancelRanking();
    void showBusy(bool busy);
    QString queryText();
    void runForm(db::Request request);
    void afterForm(db::Request request, db::Response response, const std::optional<db::Record>& anchor);
    void primeRangeFields();
    bool canUpdate(db::Request r) const;
    bool keyPressed(QKeyEvent* e);
    void stepLocate(QChar c);
    db::Field locatorField() const;
    void openPopup(const QPoint& at);
    void headerClicked(int section);
    void syncSortControls();
    bool is(const QString& control, const QString& declared) const;

    std::shared_ptr<const ListDecl> decl_;
    std::unique_ptr<ListSource> source_;
    db::Status sourceStatus_;
    QSet<QString> reportedSkips_; // the damaged rows this window has named
    std::unique_ptr<ListPager> pager_;
    SearchText searchText_;
    FuzzyQuery scoreQuery_; // the text every row is scored against
    QString scoreQueryText_;
    std::unique_ptr<RankJob> rankJob_;     // the ranking under way
    std::shared_ptr<RankCache> rankCache_; // the rows the last ranking kept
    QString rankText_;                     // its search text
    std::function<db::Status()> afterRank_;
    ListTableView* view_ = nullptr; // inside the window, which outlives every use
    ListModel* model_ = nullptr;
    QPointer<QTabWidget> sheet_;
    QPointer<QComboBox> dropList_;
    QueryPanel* panel_ = nullptr;
    std::vector<ListCondition> queryConditions_;
    std::vector<std::vector<db::Value>> captured_; // per order: its conditions' values taken at the opening
    std::vector<db::Condition> applied_;           // the conditions in force on the list's table
    std::optional<std::uint64_t> timerVersion_;    // the table's data version when the timer last read the rows
    std::optional<db::Record> callerBuffer_;
    std::vector<db::TableId> opened_;
    int tab_ = 0;
    int order_ = 0;
    db::Key headerKey_{}; // a header click's order, until a tab is chosen
    bool searchActive_ = false;
    bool updatingView_ = false;
    bool formOpen_ = false; // the form this list called has not answered yet: the thread's buffer is the form's
    QString typed_;         // the incremental locator's text
    QString filter_;        // the filter locator's text: kept while the list moves, cleared with another tab
    QList<QAction*> actions_;
    QStringList boundControls_; // controls that show fields of the list's tables
};

void registerList(Runtime& rt, ListDecl decl);
// Throws std::logic_error for a process-wide value of the declaration that the dictionary lacks (db::Globals).
void checkListNames(Runtime& rt, const ListDecl& decl);

template <class T> void registerList(Runtime& rt, ListDecl decl)
{
    checkListNames(rt, decl);
    auto d = std::make_shared<const ListDecl>(std::move(decl));
    registerProcedure(rt, d->name, [d](Runtime& r, db::ThreadContext& c) { return std::make_unique<T>(r, c, d); });
}

// The declaration that `declare` made for the list registered as `name`, checked (checkListNames; a declaration of
// another name is a programming error too) and shared by the list's windows.
std::shared_ptr<const ListDecl> madeListDecl(Runtime& rt, const QString& name, ListDecl decl);

// Registers the list `name`, whose declaration `declare` makes when the list first opens: registering it costs the
// name and the factory.
template <class T = ListProcedure>
void registerList(Runtime& rt, const QString& name, std::function<ListDecl()> declare)
{
    const LazyDecl<std::shared_ptr<const ListDecl>> d(
        [&rt, name, declare = std::move(declare)] { return madeListDecl(rt, name, declare()); });
    registerProcedure(rt, name, [d](Runtime& r, db::ThreadContext& c) { return std::make_unique<T>(r, c, *d); });
}

} // namespace qv::fw
