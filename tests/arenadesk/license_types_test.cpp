// The license types and positions lists and forms against a temporary data folder.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "arenadesk/officials/license_types_positions.h"
#include "database/fields/LicenseTypes.h"
#include "framework/form.h"
#include "framework/list.h"
#include "support/app_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

// Starts the license type and position lists by name, drives them and the forms they open through
// the framework's own calls, and checks the result in the tables. Test rows go in through add and
// are counted through writer, a context of the test's own, so the checks read storage and not the
// list's rows. The picker test also passes writer as the caller, because a chosen row comes back
// in the caller's record buffer. Lists must be registered with the runtime before a test can start
// them, which SetUp does.
class LookupLists : public test::AppTest {
protected:
    void SetUp() override
    {
        // A failed assertion inside openApp returns only from openApp; this wrapper ends SetUp
        // too, so nothing below runs without an open database.
        ASSERT_NO_FATAL_FAILURE(
            openApp(dictionary(), {"LicenseTypes", "Positions", "EquipoTecnico"}, QStringLiteral("Arenadesk.INI")));
        arenadesk::registerLicenseTypesAndPositions(*rt);
        writer = std::make_unique<ThreadContext>(*database);
    }

    // Stores a license type without giving an ID. The buffer is cleared first so that nothing of
    // the previous row, its ID included, carries over; the tests rely on a fresh table numbering
    // its rows 1, 2 and so on.
    void add(const char* name, const char* info = "")
    {
        Table& t = writer->table(t::LicenseTypes);
        t.rec().clear();
        t.rec().set(f::LY::LICENSETYPE, QString::fromUtf8(name));
        t.rec().set(f::LY::LICENSETYPEINFO, QString::fromUtf8(info));
        ASSERT_TRUE(t.insert().ok());
    }

    std::int64_t count(TableId table)
    {
        // Stays 0 if the table cannot be counted, as the call's own result is not checked.
        std::int64_t n = 0;
        writer->table(table).count(n);
        return n;
    }

    // Gives null when no window of that name is open or when it is not a form, so callers assert
    // on it before use.
    FormProcedure* form(const char* name) { return qobject_cast<FormProcedure*>(rt->find(QString::fromLatin1(name))); }

    std::unique_ptr<ThreadContext> writer;
};

TEST_F(LookupLists, TheWindowsCarryTheirCaptionsAndOrders)
{
    struct Case {
        const char* list;
        const char* caption;
        QStringList orders;
        const char* form;
    };
    // Order captions are written here without their leading "&", which the comparison below adds.
    const Case cases[] = {
        {"BrowseLICENSETYPE",
         "Browse the License Types file",
         {"1) ID License Type", "2) License Type", "3) License Type INFO"},
         "UpdateLicenseTypes"},
        {"BrowsePOSITION",
         "Browse the Positions file",
         {"1) ID Positions", "2) Positions", "3) Positions INFO"},
         "UpdatePositions"},
    };
    for (const auto& c : cases) {
        auto* l = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(c.list)));
        ASSERT_TRUE(l) << c.list;
        EXPECT_EQ(l->frameWidget()->windowTitle(), c.caption);
        // A list started on its own has no caller to hand a row to; the picker test below checks
        // the opposite case.
        EXPECT_TRUE(l->window()->control(QStringLiteral("?SELECT:2"))->isHidden()) << "select only for a picker";
        EXPECT_EQ(l->order(), 0);
        EXPECT_EQ(l->decl().orders.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(l->decl().orders[static_cast<size_t>(i)].caption, "&" + c.orders[i]);
        // the form is 358 by 84, its rows inside the sheet and the buttons below it
        l->insertRecord();
        // Inserting into the empty table is just a way to open the form, whose layout is then read
        // from its declaration.
        FormProcedure* f = form(c.form);
        ASSERT_TRUE(f) << c.form;
        const WindowDecl& w = f->window()->decl();
        EXPECT_EQ(w.at.w, 358) << c.form;
        EXPECT_EQ(w.at.h, 84) << c.form;
        // Walks from each control through its pages to their rows. A row's bottom edge, y plus
        // height, may not pass that of the control holding it, nor a control's bottom edge the
        // window height of 84.
        for (const ControlDecl& control : w.controls) {
            EXPECT_LE(control.at.y + control.at.h, 84) << control.name.toStdString();
            for (const ControlDecl& page : control.children)
                for (const ControlDecl& row : page.children)
                    EXPECT_LE(row.at.y + row.at.h, control.at.y + control.at.h) << row.use.toStdString();
        }
        // The form is cancelled before its list closes, so no record is kept and the next case
        // starts with neither window open.
        f->finish(Response::Cancelled);
        l->finish(Response::Completed);
    }
}

TEST_F(LookupLists, InsertThroughTheFormAndChangeIt)
{
    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseLICENSETYPE")));
    ASSERT_TRUE(l);
    l->insertRecord();
    FormProcedure* f = form("UpdateLicenseTypes");
    ASSERT_TRUE(f);
    // Compares only the first 20 characters, the length of the expected words, so anything the
    // title adds after them is ignored.
    EXPECT_EQ(f->frameWidget()->windowTitle().left(20), "Record Will Be Added");
    keyIn(f, QStringLiteral("?LY:LICENSETYPE"), QStringLiteral("Referee A"));
    f->save(false);
    EXPECT_FALSE(rt->find(QStringLiteral("UpdateLicenseTypes")));
    EXPECT_EQ(count(t::LicenseTypes), 1);
    // After the save the list must stand on the new row, because changeRecord below works on the
    // current one.
    ASSERT_TRUE(l->currentRow());
    EXPECT_EQ(l->currentRow()->primary().str(f::LY::LICENSETYPE), "Referee A");
    // No ID was typed; the first row of the empty table received 1.
    EXPECT_EQ(l->currentRow()->primary().lng(f::LY::IDLICENSETYPE), 1);

    l->changeRecord();
    f = form("UpdateLicenseTypes");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->frameWidget()->windowTitle().left(22), "Record Will Be Changed");
    keyIn(f, QStringLiteral("?LY:LICENSETYPEINFO"), QStringLiteral("national"));
    f->save(false);
    Table& t = writer->table(t::LicenseTypes);
    // The key field is set in the buffer first, as the fetch looks up the record by the value it
    // finds there.
    t.rec().set(f::LY::IDLICENSETYPE, std::int64_t(1));
    ASSERT_TRUE(t.fetch(k::LY::keyIDLicenseType).ok());
    // Only the info was typed in the second pass, so the name must survive the change.
    EXPECT_EQ(t.rec().str(f::LY::LICENSETYPE), "Referee A");
    EXPECT_EQ(t.rec().str(f::LY::LICENSETYPEINFO), "national");
}

TEST_F(LookupLists, ADuplicateIdKeepsTheFormOpen)
{
    add("Judge");
    add("Referee");
    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseLICENSETYPE")));
    ASSERT_TRUE(l);
    l->changeRecord();
    FormProcedure* f = form("UpdateLicenseTypes");
    ASSERT_TRUE(f);
    // The two rows have IDs 1 and 2. Whichever is highlighted, the other's ID is typed: with row 1
    // current, "2" is the duplicate.
    const QString other =
        l->currentRow()->primary().lng(f::LY::IDLICENSETYPE) == 1 ? QStringLiteral("2") : QStringLiteral("1");
    keyIn(f, QStringLiteral("?LY:IDLICENSETYPE"), other);
    f->save(false);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().title, "Duplicate Key Error");
    EXPECT_TRUE(messages.back().text.startsWith("Adding this record creates a duplicate entry for the key: LY:"));
    EXPECT_TRUE(rt->find(QStringLiteral("UpdateLicenseTypes"))) << "the form stays open";
}

TEST_F(LookupLists, DeleteAsksAndViewWritesNothing)
{
    add("Judge");
    add("Referee");
    // The added rows are license types, so this list opens and closes over an empty table.
    auto* l = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowsePOSITION")));
    ASSERT_TRUE(l);
    l->finish(Response::Completed);

    auto* types = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseLICENSETYPE")));
    ASSERT_TRUE(types);
    types->viewRecord();
    FormProcedure* f = form("UpdateLicenseTypes");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->frameWidget()->windowTitle(), "View Record");
    EXPECT_TRUE(qobject_cast<QLineEdit*>(f->window()->control(QStringLiteral("?LY:LICENSETYPE")))->isReadOnly());
    // Saving from a view is called directly here and must leave the count at 2.
    f->save(false);
    EXPECT_EQ(count(t::LicenseTypes), 2);

    // The answer is the position of the button in the question, so 1 declines and 0 further down
    // confirms.
    answer = 1; // "&No"
    types->deleteRecord();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().title, "Confirm Delete");
    EXPECT_EQ(messages.back().text, "Are you sure you want to delete the highlighted record?");
    EXPECT_EQ(count(t::LicenseTypes), 2);
    answer = 0; // "&Yes"
    types->deleteRecord();
    EXPECT_EQ(count(t::LicenseTypes), 1);
}

TEST_F(LookupLists, AsAPickerTheChosenRowIsLeftInTheCallersBuffer)
{
    add("Judge");
    add("Referee");
    ThreadContext& ctx = *writer;
    // Starts as None, so a callback that does not run cannot pass for an answer. The lambdas
    // capture it by reference, and it must outlive both lists.
    Response answered = Response::None;

    // an empty choice: close answers cancelled
    rt->call(QStringLiteral("BrowsePOSITION"), ctx, Request::Select, nullptr, [&](Response r) { answered = r; });
    auto* positions = qobject_cast<ListProcedure*>(rt->find(QStringLiteral("BrowsePOSITION")));
    ASSERT_TRUE(positions);
    // Opened with a Select request, the list shows the button that is hidden when it is started on
    // its own.
    EXPECT_FALSE(positions->window()->control(QStringLiteral("?SELECT:2"))->isHidden());
    positions->close();
    EXPECT_EQ(answered, Response::Cancelled);

    rt->call(QStringLiteral("BrowseLICENSETYPE"), ctx, Request::Select, nullptr, [&](Response r) { answered = r; });
    auto* l = qobject_cast<ListProcedure*>(rt->find(QStringLiteral("BrowseLICENSETYPE")));
    ASSERT_TRUE(l);
    // Judge has ID 1 and Referee ID 2, and the names sort the same way, so the last row is Referee
    // by either order.
    l->last();
    l->selectRecord();
    EXPECT_EQ(answered, Response::Completed);
    EXPECT_EQ(ctx.table(t::LicenseTypes).rec().str(f::LY::LICENSETYPE), "Referee");
}

} // namespace
