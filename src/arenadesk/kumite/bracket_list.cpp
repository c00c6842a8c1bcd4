// The bracket event lists: one list class over KumiteIndividual for the brackets of four, eight and sixteen
// competitors, each list a description table (columns, tabs with their orders and locators, the fields of the
// search, the form it opens). Every list shows the events of every size, tinted by the size each was stamped with.
#include <QAbstractItemModel>
#include <QAction>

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

const QString kIdEntry = QStringLiteral("?KE24:IDNUMERODEEVENTOKINDIVIDUAL");
const QString kNoRecordsButton = QStringLiteral("?BUTTONNORECORDS");

// How a tab locates: not at all, by the character typed in the list, or by the event ID entry of the first tab.
enum class Locate { None, Step, Entry };

struct TabDescription {
    const char* caption;
    Key key;
    Locate locate;
    Field on{};                    // the step locator's field
    bool activeTournament = false; // only the events of the active tournament
};

struct ColumnDescription {
    Field field;
    const char* title;
    const char* picture;
    int width;
    Align align = Align::Left;
    const char* tip = "";
};

const BracketListDescription& sixteen()
{
    static const BracketListDescription d{
        QStringLiteral("BrowseKumiteIndividual16"),
        QStringLiteral("Kumite competition of 16 competitors"),
        QStringLiteral("UpdateKumiteIndividual16"),
        QStringLiteral("To create a competition of 16 competitors, Press (+Insert )"),
        QStringLiteral("Individual Kumite ID:"),
        16,
    };
    return d;
}

const BracketListDescription& eight()
{
    static const BracketListDescription d{
        QStringLiteral("BrowseKumiteIndividual"),
        QStringLiteral("Kumite competition of 8 competitors"),
        QStringLiteral("UpdateKumiteIndividual"),
        QStringLiteral("To create a competition of 8 competitors, Press (+Insert )"),
        QStringLiteral("Event ID number:"),
        8,
    };
    return d;
}

const BracketListDescription& four()
{
    static const BracketListDescription d{
        QStringLiteral("BrowseKumiteIndividual4"),
        QStringLiteral("Kumite competition of 4 competitors"),
        QStringLiteral("UpdateKumiteIndividual4"),
        QStringLiteral("To create a competition of 4 competitors, Press (+Insert )"),
        QStringLiteral("Individual Kumite ID:"),
        4,
    };
    return d;
}

std::vector<TabDescription> tabsOf(int size)
{
    using namespace f::KE24;
    namespace kk = k::KE24;
    const TabDescription first{"&1) Individual Kumite ID", kk::KEYIDNUMERODEEVENTOKINDIVIDUAL, Locate::Entry};
    switch (size) {
    case 16:
        return {first,
                {"&2) Sort by category Modality and division", kk::KEYCATEGORIAMODALIDADDIVICIONES, Locate::Step,
                 MODALIDAD},
                {"&3) Competitors", kk::KEYCGANADOR, Locate::Step, CGANADOR},
                {"&4) Modality", kk::KEYMODALIDAD, Locate::None},
                {"&5) Division", kk::KEYDIVICION, Locate::None},
                {"&6) Category", kk::KEYCATEGORIA, Locate::None},
                {"&7) Tournament Name", kk::KEYNOMBREDELEVENTO, Locate::Step, NOMBREDELEVENTO},
                {"&8) Event Code", kk::KEYCODIGODEEVENTO, Locate::Step, CODIGODEEVENTO, true},
                {"&9) Event Date", kk::KEYFECHAEVENTO, Locate::Step, FECHAEVENTO}};
    case 4:
        return {first,
                {"&2) Event Code", kk::KEYCODIGODEEVENTO, Locate::None, {}, true},
                {"&3) Date", kk::KEYFECHAEVENTO, Locate::Step, FECHAEVENTO},
                {"&4) Category", kk::KEYCATEGORIA, Locate::Step, CATEGORIA},
                {"&5) Division", kk::KEYDIVICION, Locate::None},
                {"&6) Modality", kk::KEYMODALIDAD, Locate::None},
                {"&7) No de Tatami", kk::KEYTATAMIMATSNO, Locate::None},
                {"&8) Event status", kk::KEYQUEUE, Locate::Step, QUEUE}};
    default: // the eight-competitor list: "&2) Event Code" lists by date and "&3) Date" by event code
        return {first,
                {"&2) Event Code", kk::KEYFECHAEVENTO, Locate::Step, FECHAEVENTO},
                {"&3) Date", kk::KEYCODIGODEEVENTO, Locate::Step, CODIGODEEVENTO, true},
                {"&4) Category", kk::KEYCATEGORIA, Locate::Step, CATEGORIA},
                {"&5) Division", kk::KEYDIVICION, Locate::Step, DIVICION},
                {"&6) Modality", kk::KEYMODALIDAD, Locate::Step, MODALIDAD},
                {"&7) Event ID number", kk::KEYNOMBREDELEVENTO, Locate::Step, NOMBREDELEVENTO},
                {"&8) Event status", kk::KEYCATEGORIAMODALIDADDIVICIONES, Locate::Step, MODALIDAD}};
    }
}

std::vector<ColumnDescription> columnsOf(int size)
{
    using namespace f::KE24;
    switch (size) {
    case 16:
        return {{IDNUMERODEEVENTOKINDIVIDUAL, "Individual Kumite ID", "@n-14", 60, Align::Right},
                {FECHAEVENTO, "Event Date", "@d17", 49, Align::Right},
                {CODIGODEEVENTO, "Event Code", "@s20", 70},
                {NOMBREDELEVENTO, "Tournament Name", "@s50", 80},
                {DIRECIONDELEVENTO, "Address", "@s50", 80},
                {CATEGORIA, "Category", "@s20", 60},
                {DIVICION, "Division", "@s20", 50},
                {MODALIDAD, "Modality", "@s20", 50},
                {REGIS1ROJO, "Full Name", "@s30", 80}};
    case 4:
        return {{IDNUMERODEEVENTOKINDIVIDUAL, "Individual Kumite ID", "@n-14", 60, Align::Right},
                {FECHAEVENTO, "Event Date", "@d17", 49, Align::Right},
                {CODIGODEEVENTO, "Event Code", "@s20", 80},
                {CATEGORIA, "Category", "@s10", 45},
                {DIVICION, "Division", "@s20", 45},
                {MODALIDAD, "Modality", "@s20", 45},
                {NOMBREDELEVENTO, "Tournament Name", "@s50", 80}};
    default:
        return {{IDNUMERODEEVENTOKINDIVIDUAL, "Event ID number", "@n-14", 45, Align::Right, "ID N# Evnt."},
                {FECHAEVENTO, " Date", "@d17", 49, Align::Right, "Fecha"},
                {CODIGODEEVENTO, "Event Code", "@s20", 80, Align::Left, "Codigo De Evento"},
                {CATEGORIA, "Category", "@s10", 45, Align::Left, "Categorias"},
                {DIVICION, "Division", "@s20", 45, Align::Left, "Divisiones"},
                {MODALIDAD, "Modality", "@s20", 45, Align::Left, "Modalidad"},
                {DIRECIONDELEVENTO, "Division", "@s50", 80, Align::Left, "Direccion"},
                {NOMBREDELEVENTO, "Tournament Name", "@s50", 80, Align::Left, "Nombre Torneo"}};
    }
}

// The search text: the shown event fields in the list's order, then the fields only the search reads.
std::vector<Field> searchOf(int size)
{
    using namespace f::KE24;
    switch (size) {
    case 16:
        return {IDNUMERODEEVENTOKINDIVIDUAL,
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
    case 4:
        return {IDNUMERODEEVENTOKINDIVIDUAL,
                FECHAEVENTO,
                CODIGODEEVENTO,
                CATEGORIA,
                DIVICION,
                MODALIDAD,
                NOMBREDELEVENTO,
                QUEUE,
                TATAMIMATSNO};
    default:
        return {IDNUMERODEEVENTOKINDIVIDUAL, FECHAEVENTO,     CODIGODEEVENTO, CATEGORIA, DIVICION, MODALIDAD,
                DIRECIONDELEVENTO,           NOMBREDELEVENTO, QUEUE};
    }
}

// The four-competitor list's "Button": enabled while the list has rows; it only refreshes the window.
class BracketList : public ListProcedure {
public:
    using ListProcedure::ListProcedure;

protected:
    void init() override
    {
        ListProcedure::init();
        if (!window() || !window()->control(kNoRecordsButton))
            return;
        auto follow = [this] {
            if (window())
                window()->setEnabled(kNoRecordsButton, model() && model()->rowCount() > 0);
        };
        connect(model(), &QAbstractItemModel::modelReset, this, follow);
        connect(model(), &QAbstractItemModel::rowsInserted, this, follow);
        connect(model(), &QAbstractItemModel::rowsRemoved, this, follow);
        follow();
    }
    // the pop-up menu carries "Button" too, doing what the button does
    QList<QAction*> popupActions() override
    {
        QList<QAction*> out = ListProcedure::popupActions();
        if (!window() || !window()->control(kNoRecordsButton))
            return out;
        if (!buttonItem_) {
            buttonItem_ = new QAction(QStringLiteral("Button"), this);
            connect(buttonItem_, &QAction::triggered, this, [this] { takeAccepted(kNoRecordsButton); });
        }
        buttonItem_->setEnabled(model() && model()->rowCount() > 0);
        out.push_back(buttonItem_);
        return out;
    }
    void takeAccepted(const QString& control) override
    {
        if (control.compare(kNoRecordsButton, Qt::CaseInsensitive) == 0) {
            window()->display();
            return;
        }
        ListProcedure::takeAccepted(control);
    }

private:
    QAction* buttonItem_ = nullptr;
};

} // namespace

const BracketListDescription& bracketListDescription(int size)
{
    return size == 16 ? sixteen() : size == 4 ? four() : eight();
}

ListDecl bracketList(const BracketListDescription& v)
{
    ListDecl d;
    d.name = v.name;
    d.table = t::KumiteIndividual;
    d.opens = {t::Categoria, t::Colores, t::Competidor, t::Divisiones, t::Dojo, t::Modalidades, t::TournamentInfo};
    if (v.size == 4)
        d.opens.push_back(t::TatamiMats);
    d.form = v.form;
    for (const TabDescription& tab : tabsOf(v.size)) {
        Locator loc;
        if (tab.locate == Locate::Entry)
            loc = entryLocator(kIdEntry, f::KE24::IDNUMERODEEVENTOKINDIVIDUAL);
        else if (tab.locate == Locate::Step)
            loc = stepLocator(tab.on);
        SortOrder order{QString::fromLatin1(tab.caption), tab.key, loc, {}, {}};
        if (tab.activeTournament)
            order.conditions = {whereEq(f::KE24::CODIGODEEVENTO, global("ActiveTournamentCode"))};
        d.orders.push_back(order);
    }
    d.columns = {matchColumn()};
    for (const ColumnDescription& c : columnsOf(v.size)) {
        ListColumn col =
            column(c.field, QString::fromLatin1(c.title), QString::fromLatin1(c.picture), c.width, c.align);
        if (*c.tip)
            col.tipped(QString::fromLatin1(c.tip));
        d.columns.push_back(col);
    }
    d.rowColors = [](const ListRow& row, int) {
        return CellColors{kNoColor, sizeColor(row.primary().dec(f::KE24::KEYDE4816).toInt())};
    };
    d.search.variable = QStringLiteral("FuzzyQuery9");
    d.search.fields = searchOf(v.size);

    ListFrame frame(v.name, v.caption, 536, 340);
    frame.listTip = QStringLiteral("Browsing the KumiteIndividual file");
    frame.search = true;
    frame.searchVariable = d.search.variable;
    frame.select = false;
    frame.pageButtons = true;
    frame.tabControls = true;
    frame.savePosition = false;
    listFrame(d, frame);
    const int y = tabRowY(frame); // under the tab row, the search group standing above the sheet
    ControlDecl queue = control(ControlKind::DropList, QStringLiteral("?KE24:QUEUE"), {}, {352, y, 80, 12});
    queue.use = fieldName(f::KE24::QUEUE);
    queue.from = QStringLiteral("QueueStart|#1|QueueStop|#2|QueueDone|#3|QueueAssigned|#4");
    listTab(d, 0).children = {
        prompt(v.idPrompt, {12, y + 2, 72, 10}),
        tipped(entry(fieldName(f::KE24::IDNUMERODEEVENTOKINDIVIDUAL), QStringLiteral("@n-14"), {86, y, 40, 12}),
               QStringLiteral("ID Numero De Evento:")),
        prompt(v.insertHint, {130, y + 2, 192, 10}),
        prompt(QStringLiteral("Queue:"), {326, y + 2, 24, 10}),
        queue,
    };
    if (v.size == 4)
        d.window.controls.push_back(button(kNoRecordsButton, QStringLiteral("Button"), {440, y, 40, 12}));
    return d;
}

void registerBracketLists(Runtime& rt)
{
    for (int size : {16, 8, 4})
        registerList<BracketList>(rt, bracketList(bracketListDescription(size)));
}

} // namespace qv::arenadesk::kumite
