// The bracket event lists: one list class over KumiteIndividual for the brackets of four, eight and sixteen
// competitors and their elite forms, each list a description table (columns, tabs with their orders and locators, the
// fields of the search, the form it opens). Every list shows the events of every size, tinted by the size each was
// stamped with.
#include <QAbstractItemModel>
#include <QAction>
#include <QStackedWidget>
#include <QTabWidget>
#include <stdexcept>

#include "arenadesk/kumite/bracket_list.h"
#include "arenadesk/kumite/kumite.h"
#include "arenadesk/window_head.h"
#include "database/fields/Categoria.h"
#include "database/fields/Colores.h"
#include "database/fields/Competidor.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Dojo.h"
#include "database/fields/KumiteIndividual.h"
#include "database/fields/Modalidades.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentInfo.h"
#include "framework/frames.h"
#include "framework/list.h"
#include "framework/list_model.h"

namespace qv::arenadesk::kumite {

using namespace qv::db;
using namespace qv::fw;

// Maps an event's size stamp (KEYDE4816) to the tint of its row. Any value other than 4, 8 or 16
// falls through to kNoColor, including the 0 an event holds until BracketForm's "Save and
// continue" or advancement stamps it.
int sizeColor(std::int64_t size)
{
    switch (size) {
    case 4:
        return rgb(255, 224, 192);
    case 8:
        return rgb(255, 255, 192);
    case 16:
        return rgb(255, 192, 255);
    default:
        return kNoColor;
    }
}

namespace {

// The first tab's locator and idWithFirstTab both address the event ID entry by this name, so it
// has to match the control that entry() makes for the field in bracketList.
const QString kIdEntry = QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL");
// Given to the prompt only when a description sets idOnSearchLine. Its presence in the window is
// therefore how idWithFirstTab tells the two layouts apart.
const QString kIdPrompt = QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL:PROMPT");
// Only lists with refreshButton get a control of this name. BracketList looks it up in the window
// instead of keeping a flag of its own.
const QString kNoRecordsButton = QStringLiteral("?BUTTONNORECORDS");

// Fills the three plain lists first, then derives each elite list from a copy of the plain one of
// its size. The result runs 16, 8, 4, elite 16, elite 8, elite 4. A change to a plain list's tabs
// or search fields thus reaches its elite list too.
std::vector<BracketListDescription> build()
{
    using namespace f::KE24;
    namespace kk = k::KE24;
    // The first tab is the same in each plain list. It is the one whose locator is the event ID
    // entry, which is why that entry is shown with tab 0 alone.
    const TabDescription first{"&1) Individual Kumite ID", kk::KEYIDNUMERODEEVENTOKINDIVIDUAL, Locate::Entry};
    // Sized to three at once because `sixteen`, `eight` and `four` are references into it; growing
    // the vector while they are in use could leave them dangling.
    std::vector<BracketListDescription> out(3);

    BracketListDescription& sixteen = out[0];
    sixteen.name = QStringLiteral("BrowseKumiteIndividual16");
    sixteen.caption = QStringLiteral("Kumite competition of 16 competitors");
    sixteen.form = QStringLiteral("UpdateKumiteIndividual16");
    sixteen.insertHint = QStringLiteral("To create a competition of 16 competitors, Press (+Insert )");
    sixteen.idPrompt = QStringLiteral("Individual Kumite ID:");
    // The locate mode decides what bracketList builds for a tab: Entry ties it to the event ID
    // entry, Step to a step locator on the field that follows, and None leaves the locator empty.
    // A closing `true` narrows the tab to the active tournament's events.
    sixteen.tabs = {
        first,
        {"&2) Sort by category Modality and division", kk::KEYCATEGORIAMODALIDADDIVICIONES, Locate::Step, MODALIDAD},
        {"&3) Competitors", kk::KEYCGANADOR, Locate::Step, CGANADOR},
        {"&4) Modality", kk::KEYMODALIDAD, Locate::None},
        {"&5) Division", kk::KEYDIVICION, Locate::None},
        {"&6) Category", kk::KEYCATEGORIA, Locate::None},
        {"&7) Tournament Name", kk::KEYNOMBREDELEVENTO, Locate::Step, NOMBREDELEVENTO},
        {"&8) Event Code", kk::KEYCODIGODEEVENTO, Locate::Step, CODIGODEEVENTO, true},
        {"&9) Event Date", kk::KEYFECHAEVENTO, Locate::Step, FECHAEVENTO}};
    sixteen.columns = {{IDNUMERODEEVENTOKINDIVIDUAL, "Individual Kumite ID", "@n-14", 60, Align::Right},
                       {FECHAEVENTO, "Event Date", "@d17", 49, Align::Right},
                       {CODIGODEEVENTO, "Event Code", "@s20", 70},
                       {NOMBREDELEVENTO, "Tournament Name", "@s50", 80},
                       {DIRECIONDELEVENTO, "Address", "@s50", 80},
                       {CATEGORIA, "Category", "@s20", 60},
                       {DIVICION, "Division", "@s20", 50},
                       {MODALIDAD, "Modality", "@s20", 50},
                       {REGIS1ROJO, "Full Name", "@s30", 80}};
    // QUEUE and CGANADOR are searched although no column shows them, so a row can match on a value
    // that is not visible in the list itself.
    sixteen.search = {IDNUMERODEEVENTOKINDIVIDUAL,
                      FECHAEVENTO,
                      CODIGODEEVENTO,
                      NOMBREDELEVENTO,
                      DIRECIONDELEVENTO,
                      CATEGORIA,
                      DIVICION,
                      MODALIDAD,
                      REGIS1ROJO,
                      QUEUE,
                      CGANADOR};

    BracketListDescription& eight = out[1];
    eight.name = QStringLiteral("BrowseKumiteIndividual");
    eight.caption = QStringLiteral("Kumite competition of 8 competitors");
    eight.form = QStringLiteral("UpdateKumiteIndividual");
    eight.insertHint = QStringLiteral("To create a competition of 8 competitors, Press (+Insert )");
    eight.idPrompt = QStringLiteral("Event ID number:");
    // "&2) Event Code" lists by date and "&3) Date" by event code
    eight.tabs = {first,
                  {"&2) Event Code", kk::KEYFECHAEVENTO, Locate::Step, FECHAEVENTO},
                  {"&3) Date", kk::KEYCODIGODEEVENTO, Locate::Step, CODIGODEEVENTO, true},
                  {"&4) Category", kk::KEYCATEGORIA, Locate::Step, CATEGORIA},
                  {"&5) Division", kk::KEYDIVICION, Locate::Step, DIVICION},
                  {"&6) Modality", kk::KEYMODALIDAD, Locate::Step, MODALIDAD},
                  {"&7) Event ID number", kk::KEYNOMBREDELEVENTO, Locate::Step, NOMBREDELEVENTO},
                  {"&8) Event status", kk::KEYCATEGORIAMODALIDADDIVICIONES, Locate::Step, MODALIDAD}};
    eight.columns = {{IDNUMERODEEVENTOKINDIVIDUAL, "Event ID number", "@n-14", 45, Align::Right, "ID N# Evnt."},
                     {FECHAEVENTO, " Date", "@d17", 49, Align::Right, "Fecha"},
                     {CODIGODEEVENTO, "Event Code", "@s20", 80, Align::Left, "Codigo De Evento"},
                     // the design names ten characters; the column shows the category whole (every text column
                     // shows its field whole), as a name cut at ten characters tells nobody which category it is
                     {CATEGORIA, "Category", "@s10", 45, Align::Left, "Categorias"},
                     {DIVICION, "Division", "@s20", 45, Align::Left, "Divisiones"},
                     {MODALIDAD, "Modality", "@s20", 45, Align::Left, "Modalidad"},
                     {DIRECIONDELEVENTO, "Division", "@s50", 80, Align::Left, "Direccion"},
                     {NOMBREDELEVENTO, "Tournament Name", "@s50", 80, Align::Left, "Nombre Torneo"}};
    // The fields of the columns plus QUEUE, which the window shows only for the highlighted event.
    eight.search = {IDNUMERODEEVENTOKINDIVIDUAL, FECHAEVENTO,     CODIGODEEVENTO, CATEGORIA, DIVICION, MODALIDAD,
                    DIRECIONDELEVENTO,           NOMBREDELEVENTO, QUEUE};

    BracketListDescription& four = out[2];
    four.name = QStringLiteral("BrowseKumiteIndividual4");
    four.caption = QStringLiteral("Kumite competition of 4 competitors");
    four.form = QStringLiteral("UpdateKumiteIndividual4");
    four.insertHint = QStringLiteral("To create a competition of 4 competitors, Press (+Insert )");
    four.idPrompt = QStringLiteral("Individual Kumite ID:");
    // The empty braces in the "Event Code" tab hold the place of the locator's field, so that
    // `true` lands on activeTournament: the tab has no locator but still lists the active
    // tournament's events only.
    four.tabs = {first,
                 {"&2) Event Code", kk::KEYCODIGODEEVENTO, Locate::None, {}, true},
                 {"&3) Date", kk::KEYFECHAEVENTO, Locate::Step, FECHAEVENTO},
                 {"&4) Category", kk::KEYCATEGORIA, Locate::Step, CATEGORIA},
                 {"&5) Division", kk::KEYDIVICION, Locate::None},
                 {"&6) Modality", kk::KEYMODALIDAD, Locate::None},
                 {"&7) No de Tatami", kk::KEYTATAMIMATSNO, Locate::None},
                 {"&8) Event status", kk::KEYQUEUE, Locate::Step, QUEUE}};
    four.columns = {{IDNUMERODEEVENTOKINDIVIDUAL, "Individual Kumite ID", "@n-14", 60, Align::Right},
                    {FECHAEVENTO, "Event Date", "@d17", 49, Align::Right},
                    {CODIGODEEVENTO, "Event Code", "@s20", 80},
                    {CATEGORIA, "Category", "@s10", 45},
                    {DIVICION, "Division", "@s20", 45},
                    {MODALIDAD, "Modality", "@s20", 45},
                    {NOMBREDELEVENTO, "Tournament Name", "@s50", 80}};
    // QUEUE and TATAMIMATSNO have no column here; each has a tab that sorts by it instead.
    four.search = {IDNUMERODEEVENTOKINDIVIDUAL,
                   FECHAEVENTO,
                   CODIGODEEVENTO,
                   CATEGORIA,
                   DIVICION,
                   MODALIDAD,
                   NOMBREDELEVENTO,
                   QUEUE,
                   TATAMIMATSNO};
    // The elite list of four copies this flag and the next, so both lists open TatamiMats and both
    // carry the refresh button.
    four.opensTatamis = true;
    four.refreshButton = true;

    // The elite lists: the same designs, each opening its elite form; like the others they show every event.
    auto elite = [&out](size_t base, const char* size, const char* form) {
        // A copy, so the changes below leave the plain list as it was. What is not set here (tabs,
        // search fields, insert hint, ID prompt) stays that of the plain list. The caller must
        // pair index and size text itself: 0 goes with "16" and gives
        // "BrowseKumiteIndividualElite16".
        BracketListDescription d = out[base];
        d.name = QStringLiteral("BrowseKumiteIndividualElite") + QString::fromLatin1(size);
        d.caption = QStringLiteral("Kumite competition of %1 competitors Elite").arg(QString::fromLatin1(size));
        d.form = QString::fromLatin1(form);
        d.arial = true;
        d.queueTip = QStringLiteral("Queue");
        // Moves the event ID from the first tab's page to the search group's line, where
        // BracketList has to show and hide it as the tab changes.
        d.idOnSearchLine = true;
        return d;
    };
    // Pairs the texts with the tabs by position, so there may be no more texts than tabs: nine for
    // sixteen competitors, eight for the others. Adding or moving a tab in a plain list means
    // doing the same to the tips of its elite list. The pointers are kept as they are, which holds
    // because the texts are string literals.
    auto tips = [](BracketListDescription& d, std::initializer_list<const char*> texts) {
        size_t i = 0;
        for (const char* t : texts)
            d.tabs[i++].tip = t;
    };
    BracketListDescription elite16 = elite(0, "16", "UpdateKumiteIndividualElite16");
    // Replaces the copied columns whole: the same fields in the same order, with widths and tips
    // of their own. A column added to the plain list of sixteen does not appear here by itself.
    elite16.columns = {
        {IDNUMERODEEVENTOKINDIVIDUAL, "Individual Kumite ID", "@n-14", 55, Align::Right, "ID Kumite Individual"},
        {FECHAEVENTO, "Event Date", "@d17", 45, Align::Right, "Fecha Evento"},
        {CODIGODEEVENTO, "Event Code", "@s20", 55, Align::Left, "Codigo de Evento"},
        {NOMBREDELEVENTO, "Tournament Name", "@s50", 60, Align::Left, "Nombre Torneo"},
        {DIRECIONDELEVENTO, "Address", "@s50", 80, Align::Left, "Direccion"},
        {CATEGORIA, "Category", "@s20", 80, Align::Left, "Categoría"},
        {DIVICION, "Division", "@s20", 45, Align::Left, "Divisiones"},
        {MODALIDAD, "Modality", "@s20", 45, Align::Left, "Modalidad"},
        {REGIS1ROJO, "Full Name", "@s30", 80, Align::Left, "Full Name"}};
    elite16.width = 614;
    elite16.height = 300;
    elite16.idTip = QStringLiteral("Individual Kumite ID");
    tips(elite16, {"ID Numero De Evento De Kumite Individual", "Categoria Modalidad Divisiones", "Competitors",
                   "Modalidad", "Division", "Categoría", "Nombre del Evento", "Codigo de Evento", "Fecha Evento"});
    // Keeps the columns of the plain list of eight with their tips; only the headers and the tab
    // tips differ.
    BracketListDescription elite8 = elite(1, "8", "UpdateKumiteIndividualElite8");
    elite8.centredHeaders = true;
    tips(elite8, {"Individual Kumite ID", "Codigo del Evento", "Fecha", "Categoría", "Division", "Modalidad ",
                  "Nombre del Evento", "Sorteo de Eventos"});
    BracketListDescription elite4 = elite(2, "4", "UpdateKumiteIndividualElite4");
    elite4.height = 343;
    elite4.centredHeaders = true;
    tips(elite4, {"ID De Evento Kumite  Individual", "Codigo del Evento", "Fecha", "Categoría", "Division",
                  "Modalidad ", "No de Tatami", "Status de Evento"});
    // One width and one tip for each of the seven columns copied from `four`, in their order. The
    // loop below runs to the number of columns, so a column added there needs a value in both
    // arrays. The event code, for example, goes from 80 to 60.
    const int widths4[] = {45, 45, 60, 45, 45, 45, 80};
    const char* const tips4[] = {"Individual Kumite ID", "Event Date", "Codigo De Evento", "Categorias",
                                 "Divisiones",           "Modalidad",  "Nombre Torneo"};
    for (size_t i = 0; i < elite4.columns.size(); ++i) {
        elite4.columns[i].width = widths4[i];
        elite4.columns[i].tip = tips4[i];
    }
    // Appended only now, after the last use of the references into `out` and of the `elite`
    // lambda, since growing the vector may move its elements.
    out.push_back(std::move(elite16));
    out.push_back(std::move(elite8));
    out.push_back(std::move(elite4));
    return out;
}

// The bottom of the window: "&View" at the left, the insert hint after it, "&Insert", "&Change" and "&Delete" at
// the right, "&Close" under them at the right.
void placeBottomRow(ListDecl& d, const QString& hint)
{
    // These pointers, like `close`, point into d.window.controls and hold only until something is
    // added to it. That is why the hint is pushed last.
    ControlDecl* at[4] = {};
    // The order matters: index 0 stands at the left, and 1 to 3 are laid out from the right edge
    // by the loop below.
    const QString names[] = {d.controls.view, d.controls.insert, d.controls.change, d.controls.del};
    ControlDecl* close = nullptr;
    for (ControlDecl& c : d.window.controls) {
        for (int i = 0; i < 4; ++i)
            if (c.name == names[i])
                at[i] = &c;
        if (c.name == d.controls.close)
            close = &c;
    }
    // The row is arranged from buttons that must already be there, so this function has to run
    // after listFrame. A missing one is a mistake in the declaration, not a condition of the
    // user's data, hence the exception.
    if (!at[0] || !at[1] || !at[2] || !at[3] || !close)
        throw std::logic_error("a bracket list without its buttons");
    // Both values are read before "&Close" moves: its old line becomes the line of the hint, and
    // its right edge the edge the other buttons are set against.
    const int row = close->at.y, right = close->at.x + close->at.w;
    close->at.y = row + close->at.h + 2;
    int x = right;
    // Lays out Delete, Change and Insert from right to left with gaps of 2. With a right edge of
    // 400 and buttons 45 wide they start at 355, 308 and 261, and x ends at 259.
    for (int i = 3; i >= 1; --i) {
        x -= at[i]->at.w;
        at[i]->at.x = x;
        // Sharing the anchor of "&Close" makes the buttons follow a resize of the window in the
        // same way it does.
        at[i]->anchor = close->anchor;
        x -= 2;
    }
    // The hint takes what is left between "&View" and "&Insert". With View at 4 and 45 wide, and x
    // at 259, it starts at 53 and is 204 wide, ending 4 before Insert.
    const int from = at[0]->at.x + at[0]->at.w + 4;
    ControlDecl text = prompt(hint, {from, row + 2, x - from - 2, 10});
    text.name = QStringLiteral("?PROMPT1");
    // Without MoveRight the hint stays beside "&View" when the window widens, while it keeps the
    // other anchor flags of "&Close".
    text.anchor = close->anchor & ~MoveRight;
    d.window.controls.push_back(text);
}

// The four-competitor list's "Button": enabled while the list has rows; it only refreshes the window.
class BracketList : public ListProcedure {
public:
    using ListProcedure::ListProcedure;

protected:
    void init() override
    {
        // The base goes first because everything after it looks up controls in the window and
        // connects to the model.
        ListProcedure::init();
        idWithFirstTab();
        if (!window() || !window()->control(kNoRecordsButton))
            return;
        // Reads the row count afresh on each signal instead of counting changes, so a reset, an
        // insertion and a removal can share it.
        auto follow = [this] {
            if (window())
                window()->setEnabled(kNoRecordsButton, model() && model()->rowCount() > 0);
        };
        connect(model(), &QAbstractItemModel::modelReset, this, follow);
        connect(model(), &QAbstractItemModel::rowsInserted, this, follow);
        connect(model(), &QAbstractItemModel::rowsRemoved, this, follow);
        // Run once by hand, as rows loaded before the connections were made gave no signal to this
        // lambda.
        follow();
    }
    // the pop-up menu carries "Button" too, doing what the button does
    QList<QAction*> popupActions() override
    {
        // The framework's own items stay in front; "Button" is added at the end, and only in lists
        // whose window has the control.
        QList<QAction*> out = ListProcedure::popupActions();
        if (!window() || !window()->control(kNoRecordsButton))
            return out;
        // Made at the first pop-up and used again afterwards, so the connection to takeAccepted is
        // made once. The list is its Qt parent and deletes it.
        if (!buttonItem_) {
            buttonItem_ = new QAction(QStringLiteral("Button"), this);
            connect(buttonItem_, &QAction::triggered, this, [this] { takeAccepted(kNoRecordsButton); });
        }
        // Set at each pop-up, because the item does not follow the model's signals as the button
        // does.
        buttonItem_->setEnabled(model() && model()->rowCount() > 0);
        out.push_back(buttonItem_);
        return out;
    }
    void takeAccepted(const QString& control) override
    {
        // Handled completely here: the base class is not told of this control. The click on the
        // button and the menu item both end at this point.
        if (control.compare(kNoRecordsButton, Qt::CaseInsensitive) == 0) {
            window()->display();
            return;
        }
        ListProcedure::takeAccepted(control);
    }

private:
    // the event ID prompt and entry of the search group's line stand with the first tab alone
    void idWithFirstTab()
    {
        // Leaves at the check below when the list keeps its ID on the first tab's page, because no
        // control then bears the name kIdPrompt; the page itself hides the entry in that layout.
        QWidget* idPrompt = window() ? window()->control(kIdPrompt) : nullptr;
        QWidget* idEntry = window() ? window()->control(kIdEntry) : nullptr;
        auto* sheet = window() ? qobject_cast<QTabWidget*>(window()->control(decl().controls.sortSheet)) : nullptr;
        // the sheet's pages, which follow a tab chosen by the list as well as one chosen by a click
        auto* pages = sheet ? sheet->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!idPrompt || !idEntry || !pages)
            return;
        auto follow = [idPrompt, idEntry](int tab) {
            idPrompt->setVisible(tab == 0);
            idEntry->setVisible(tab == 0);
        };
        // currentChanged reports later changes only, so the page already open is applied here.
        follow(pages->currentIndex());
        // With the entry as context object, Qt drops the connection when the entry is destroyed,
        // and the lambda is not run on a deleted widget.
        connect(pages, &QStackedWidget::currentChanged, idEntry, follow);
    }

    // Null until the first pop-up of a list that has the button.
    QAction* buttonItem_ = nullptr;
};

} // namespace

// The table is built at the first call and then lives unchanged to the end of the program, so
// spans and pointers into it stay valid.
std::span<const BracketListDescription> bracketListDescriptions()
{
    static const std::vector<BracketListDescription> all = build();
    return all;
}

// Compares names without regard to case and gives null for an unknown one. The pointer leads into
// the shared table, so the caller does not own it.
const BracketListDescription* bracketListDescription(const QString& name)
{
    for (const BracketListDescription& d : bracketListDescriptions())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// Turns a description into the framework's list declaration. Orders, columns and search are set
// first, listFrame then builds the window, and the controls of these lists are added last, because
// they are placed by or inside what the frame made.
ListDecl bracketList(const BracketListDescription& v)
{
    ListDecl d;
    d.name = v.name;
    d.table = t::KumiteIndividual;
    d.opens = {t::Categoria, t::Colores, t::Competidor, t::Divisiones, t::Dojo, t::Modalidades, t::TournamentInfo};
    if (v.opensTatamis)
        d.opens.push_back(t::TatamiMats);
    d.form = v.form;
    for (const TabDescription& tab : v.tabs) {
        // Stays empty for Locate::None: such a tab sorts but has no locator.
        Locator loc;
        if (tab.locate == Locate::Entry)
            loc = entryLocator(kIdEntry, f::KE24::IDNUMERODEEVENTOKINDIVIDUAL);
        else if (tab.locate == Locate::Step)
            loc = stepLocator(tab.on);
        // Captions are read as Latin-1 and tips as UTF-8, since tips such as "Categoría" hold
        // accented letters. An accented caption would need the same treatment.
        SortOrder order{QString::fromLatin1(tab.caption), tab.key, loc, {}, QString::fromUtf8(tab.tip)};
        // Without this condition a tab lists the events of every tournament.
        if (tab.activeTournament)
            order.conditions = {whereEq(f::KE24::CODIGODEEVENTO, global("ActiveTournamentCode"))};
        d.orders.push_back(order);
    }
    // The match column comes first, so column i of the description ends up at i + 1 in the
    // declaration.
    d.columns = {matchColumn()};
    d.columns.front().headerAlign = Align::Left; // over its centred scores
    for (const ColumnDescription& c : v.columns) {
        ListColumn col =
            column(c.field, QString::fromLatin1(c.title), QString::fromLatin1(c.picture), c.width, c.align);
        // The tip is dereferenced, so a column without one must hold an empty string, not a null
        // pointer.
        if (*c.tip)
            col.tipped(QString::fromUtf8(c.tip));
        // Numbers and dates, which are right-aligned, get a centred header in each list; the other
        // columns only where centredHeaders is set.
        if (v.centredHeaders || c.align == Align::Right)
            col.headerAlign = Align::Center;
        d.columns.push_back(col);
    }
    // The column argument is ignored, so the whole row has one tint. It follows the event's stamp,
    // not the list's size: an event of eight gets (255, 255, 192) in the list of sixteen as well.
    d.rowColors = [](const ListRow& row, int) {
        return CellColors{kNoColor, sizeColor(row.primary().dec(f::KE24::KEYDE4816).toInt())};
    };
    d.search.variable = QStringLiteral("FuzzyQuery9");
    d.search.fields = v.search;

    ListFrame frame(v.name, v.caption, v.width, v.height);
    frame.listTip = QStringLiteral("Browsing the KumiteIndividual file");
    frame.search = true;
    // The same variable as in d.search, so that the text typed in the frame's search entry is the
    // one the search reads.
    frame.searchVariable = d.search.variable;
    frame.select = false;
    frame.pages = PageButtons::FirstLast;
    frame.pagesAt = PagesAt::BySearch;
    frame.tabControls = true;
    frame.savePosition = false;
    frame.bottomPane = 16; // "&Close" under the row of buttons
    listFrame(d, frame);
    const int y = tabRowY(frame); // under the tab row, the search group standing above the sheet
    // the event ID on the first tab (or on the search group's line, shown with the first tab); the highlighted
    // event's queue state on the search group's line, whatever the tab
    const int top = 13, x = v.width - 4 - 110;
    ControlDecl idPrompt = prompt(v.idPrompt, {12, y + 2, 72, 10});
    ControlDecl idEntry = tipped(
        entry(fieldName(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL), QStringLiteral("@n-14B"), {86, y, 40, 12}), v.idTip);
    if (v.idOnSearchLine) { // right of the two picture buttons
        // The name lets idWithFirstTab find the prompt. Both controls are put in the window
        // itself, not in a tab, so nothing but that method hides them on the other tabs.
        idPrompt.name = kIdPrompt;
        idPrompt.at = {290, top + 2, 72, 10};
        idEntry.at = {364, top, 40, 12};
        d.window.controls.push_back(idPrompt);
        d.window.controls.push_back(idEntry);
    } else {
        // As children of the first tab's page they come and go with it. The assignment replaces
        // whatever children that page had.
        listTab(d, 0).children = {idPrompt, idEntry};
    }
    // Prompt and list share a strip of 110 that ends 4 before the window's right edge. At a width
    // of 614, x is 500 and the list runs from 526 to 606.
    ControlDecl queue = control(ControlKind::DropList, QStringLiteral("?KE24:QUEUE"), {}, {x + 26, top, 80, 12});
    queue.use = fieldName(f::KE24::QUEUE);
    queue.from = QStringLiteral("QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4");
    d.window.controls.push_back(prompt(QStringLiteral("Queue:"), {x, top + 2, 24, 10}));
    d.window.controls.push_back(tipped(queue, v.queueTip));
    placeBottomRow(d, v.insertHint);
    if (v.refreshButton) {
        // Adding a control of this name is what turns on the button handling in BracketList::init
        // and popupActions.
        ControlDecl refresh = button(kNoRecordsButton, QStringLiteral("Button"), {250, y, 40, 12});
        refresh.flags |= Hidden; // the pop-up menu's "Button" presses it
        d.window.controls.push_back(refresh);
    }
    // Comes after the last control is added, so that the ID entry gets the font too, whichever of
    // the two places it stands in.
    if (v.arial)
        fontOnEntries(d, arialFont());
    return d;
}

void registerBracketLists(Runtime& rt)
{
    // One class serves all the lists, the differences lying in the declarations. Each lambda keeps
    // its own copy of the description and builds the declaration when it is called.
    for (const BracketListDescription& d : bracketListDescriptions())
        registerList<BracketList>(rt, d.name, [d] { return bracketList(d); });
}

} // namespace qv::arenadesk::kumite
