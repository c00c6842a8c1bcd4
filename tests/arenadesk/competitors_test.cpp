// The competitor windows of the register against a temporary data folder: the competitor picker's contract and its
// active-tournament orders, a photo picked, saved and shown again, the unique full name, and the list reports'
// selection.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "arenadesk/register/competitor_windows.h"
#include "arenadesk/register/competitors_form.h"
#include "arenadesk/register/competitors_reports.h"
#include "database/fields/Competidor.h"
#include "database/fields/Dojo.h"
#include "framework/list.h"
#include "framework/picture_browser.h"
#include "framework/report_engine.h"
#include "support/app_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;
using qv::arenadesk::competitors::CompetitorForm;

namespace {

// The tables these windows read, and those related to them.
const std::vector<std::string> kTables = {"Competidor",     "Dojo",          "Categoria",     "Divisiones",
                                          "KataEvent",      "KumiteEquipo5", "Historical",    "AfiliadosLiga",
                                          "TournamentList", "Equipos",       "TournamentInfo"};

// Text members are UTF-8 literals, and a member left out is stored as an empty string or 0.
// {"Dee", "Vega"} is therefore a competitor with no tournament, dojo, division or category.
struct Competitor {
    const char* first;
    const char* last;
    const char* event = "";
    const char* dojo = "";
    const char* division = "";
    const char* category = "";
    // Goes to REGISTRACIONPAGOKATA as it is; the report test uses 1 for a paid kata and 0 for an
    // unpaid one.
    int kata = 0;
};

// Opens the application on a temporary folder and works on the competitor table from two sides.
// The windows run on their own contexts, while `writer` inserts and reads back through a separate
// one, so a check sees what was stored and not what a window's buffer happens to hold.
class Competitors : public test::AppTest {
protected:
    // The order matters: the folder change comes first because photo paths are resolved against
    // the current directory, and `writer` comes last because it needs the database that openApp
    // provides.
    void SetUp() override
    {
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path())); // photos are stored relative to the data folder
        // An ASSERT inside openApp would only leave openApp; this wrapper makes SetUp stop as
        // well, before `rt` and `database` are used.
        ASSERT_NO_FATAL_FAILURE(openApp(dictionary(), kTables, QStringLiteral("Arenadesk.INI")));
        arenadesk::registerCompetitorWindows(*rt);
        writer = std::make_unique<ThreadContext>(*database);
    }
    // The runtime goes first, while the current directory is still the data folder its windows
    // work in. The directory is process-wide, so it must be put back or the next test would start
    // inside this one's folder.
    void TearDown() override
    {
        rt.reset();
        QDir::setCurrent(previous);
    }

    // Stores a row directly, without the form, so nothing composes the full name here and it has
    // to be set by hand. Being a void helper, its ASSERT ends only this call: the test is marked
    // failed but runs on.
    void add(const Competitor& c)
    {
        Table& t = writer->table(t::Competidor);
        // The buffer is shared by successive calls; without clearing it, values of the previous
        // row could carry over into this one.
        t.rec().clear();
        t.rec().set(f::CM::NOMBRECOM, QString::fromUtf8(c.first));
        t.rec().set(f::CM::APELLIDOCOM, QString::fromUtf8(c.last));
        t.rec().set(f::CM::FULLNAMEC, QString::fromUtf8(c.first) + ' ' + QString::fromUtf8(c.last));
        t.rec().set(f::CM::CODIGODEEVENTO, QString::fromUtf8(c.event));
        t.rec().set(f::CM::DOJONAME, QString::fromUtf8(c.dojo));
        t.rec().set(f::CM::DIVICION, QString::fromUtf8(c.division));
        t.rec().set(f::CM::CATEGORIA, QString::fromUtf8(c.category));
        t.rec().set(f::CM::REGISTRACIONPAGOKATA, std::int64_t{c.kata});
        ASSERT_TRUE(t.insert().ok());
    }
    // The three overlap on purpose: QV26 holds Ann and Cy, Wado holds Bo and Cy. A filter by event
    // and one by dojo thus give different pairs, and neither gives all three.
    void addThree()
    {
        add({"Ann", "Lopez", "QV26", "Goju"});
        add({"Bo", "Diaz", "QV25", "Wado"});
        add({"Cy", "Ruiz", "QV26", "Wado"});
    }

    std::int64_t count()
    {
        std::int64_t n = 0;
        writer->table(t::Competidor).count(n);
        return n;
    }
    // Reads one row by its ID number and returns a copy, so the result stays valid after the next
    // fetch into the same buffer. EXPECT is used because ASSERT cannot be used in a function that
    // returns a value.
    Record stored(std::int64_t id)
    {
        Table& t = writer->table(t::Competidor);
        t.rec().clear();
        t.rec().set(f::CM::IDCOMPETIDOR, id);
        EXPECT_TRUE(t.fetch(k::CM::KEYNUMERORECORDID).ok());
        return t.rec();
    }

    // Full names in the order the list currently holds its rows; a caller that tests only which
    // rows are there has to sort them.
    static QStringList names(ListProcedure* l)
    {
        QStringList out;
        for (const ListRow& r : l->pager().rows())
            out << r.primary().str(f::CM::FULLNAMEC);
        return out;
    }
    // Calls the picker as another window would, with `ctx` as the caller's buffers. The callback
    // keeps a reference to `answered`, which must outlive the picker and changes only when the
    // picker answers. Returns null if no list of that name is open.
    ListProcedure* callPicker(ThreadContext& ctx, Response& answered)
    {
        rt->call(QStringLiteral("SelectCompetidor"), ctx, Request::Select, nullptr,
                 [&answered](Response r) { answered = r; });
        return qobject_cast<ListProcedure*>(rt->find(QStringLiteral("SelectCompetidor")));
    }
    // Null when the form is not open, which the tests use to tell that a save closed it. Fetch it
    // again after each opening, since an earlier pointer belongs to the earlier form.
    CompetitorForm* form() { return dynamic_cast<CompetitorForm*>(rt->find(QStringLiteral("UpdateCompetidor"))); }
    static void type(Procedure* p, const QString& control, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(p->window()->control(control));
        ASSERT_TRUE(e) << control.toStdString();
        e->setText(text); // as typed: the save takes what the entry shows
    }

    QString previous;
    // A pointer because the database exists only once SetUp has opened it. As a member of the
    // derived fixture it is destroyed before the members of the base.
    std::unique_ptr<ThreadContext> writer;
};

TEST_F(Competitors, PickerLeavesTheChoiceOrGivesTheCallersRecordBack)
{
    addThree();
    ThreadContext ctx(*database);
    Response answered = Response::None;

    // the caller's typed name (in any case) puts the picker on that competitor
    ctx.rec(t::Competidor).set(f::CM::FULLNAMEC, QStringLiteral("cy ruiz"));
    ListProcedure* l = callPicker(ctx, answered);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->frameWidget()->windowTitle(), "Select Competitors");
    // Tabs are counted from 0 and captions from 1, so the last order, "14)", is index 13.
    EXPECT_EQ(l->decl().orders.size(), 14u);
    EXPECT_EQ(l->decl().orders.front().caption, "&1)Competitor ID number");
    EXPECT_EQ(l->decl().orders[1].caption, "&2) Sort by Name");
    EXPECT_EQ(l->decl().orders.back().caption, "14) Sort by computer that has not paid");
    EXPECT_FALSE(l->window()->control(QStringLiteral("?SELECT:2"))->isHidden());
    EXPECT_FALSE(l->window()->control(QStringLiteral("?INSERT:4"))) << "the picker only lists and selects";
    EXPECT_TRUE(l->decl().columns.front().matchResult) << "\"Match Result\" in front, as in every picker";
    ASSERT_TRUE(l->currentRow());
    EXPECT_EQ(l->currentRow()->primary().str(f::CM::FULLNAMEC), "Cy Ruiz");
    l->selectRecord();
    EXPECT_EQ(answered, Response::Completed);
    // The buffer now has the stored spelling in place of the typed "cy ruiz", and the dojo below
    // shows that the whole record was left there, not just the name.
    EXPECT_EQ(ctx.rec(t::Competidor).str(f::CM::FULLNAMEC), "Cy Ruiz");
    EXPECT_EQ(ctx.rec(t::Competidor).str(f::CM::DOJONAME), "Wado");

    // closed without a choice: cancelled, and the caller's buffer is as it was before the call
    ctx.rec(t::Competidor).clear();
    ctx.rec(t::Competidor).set(f::CM::FULLNAMEC, QStringLiteral("Somebody New"));
    l = callPicker(ctx, answered);
    ASSERT_TRUE(l);
    // Moves to another row first, so that closing has something to undo if browsing touched the
    // caller's buffer.
    l->last();
    l->close();
    EXPECT_EQ(answered, Response::Cancelled);
    EXPECT_EQ(ctx.rec(t::Competidor).str(f::CM::FULLNAMEC), "Somebody New");
    EXPECT_EQ(ctx.rec(t::Competidor).str(f::CM::DOJONAME), "");
}

TEST_F(Competitors, ActiveTournamentAndParentOrdersLimitThePicker)
{
    addThree();
    add({"Dee", "Vega"}); // no tournament yet
    database->globals().set("ActiveTournamentCode", QStringLiteral("QV26"));
    ThreadContext ctx(*database);
    // The dojo order takes its limit from the caller's Dojo buffer, so this must be the same
    // context that calls the picker. Lower case here against the stored "Wado" tests the
    // comparison.
    ctx.rec(t::Dojo).set(f::DOJ::NOMBREESCUELA, QStringLiteral("wado")); // as "Select Dojo" leaves it
    Response answered = Response::None;
    ListProcedure* l = callPicker(ctx, answered);
    ASSERT_TRUE(l);

    struct Case {
        int tab;
        QStringList rows;
    };
    const Case cases[] = {
        {0, {"Ann Lopez", "Bo Diaz", "Cy Ruiz", "Dee Vega"}},
        {10, {"Ann Lopez", "Cy Ruiz"}}, // event code of the active tournament
        {11, {"Ann Lopez", "Cy Ruiz"}}, // the active tournament by name
        {5, {"Bo Diaz", "Cy Ruiz"}},    // the dojo chosen, ignoring case
    };
    for (const Case& c : cases) {
        // Tab 0 comes first as the unfiltered baseline, including Dee, who has no event code; the
        // other tabs must then drop rows from it.
        l->chooseTab(c.tab);
        QStringList rows = names(l);
        // Each order has its own sequence; sorting leaves only the question of which competitors
        // are selected.
        rows.sort();
        EXPECT_EQ(rows, c.rows) << "tab " << c.tab;
    }

    // the active tournament is read when the rows are read
    l->chooseTab(11);
    database->globals().set("ActiveTournamentCode", QStringLiteral("QV25"));
    l->reset();
    EXPECT_EQ(names(l), QStringList{"Bo Diaz"});
    // An empty code is matched like any other value: it selects the rows whose event code is
    // empty, here Dee alone, and does not lift the filter.
    database->globals().set("ActiveTournamentCode", QString());
    l->reset();
    EXPECT_EQ(names(l), QStringList{"Dee Vega"}) << "no active tournament: the competitors without one";
    l->close();
}

TEST_F(Competitors, PhotoPickedSavedAndShownAgain)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Fotos QVN")));
    // Unequal sides, and different from the 8 x 12 ID picture below, so a size check also tells
    // which picture was loaded and that width and height are not swapped.
    QImage photo(20, 10, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(dir.filePath(QStringLiteral("Fotos QVN/ana.png"))));

    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseCompetidor")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->frameWidget()->windowTitle(), "Browse Competitors");
    EXPECT_TRUE(list->decl().columns.back().matchResult) << "the register list appends \"Match Result\"";
    list->insertRecord();
    CompetitorForm* f = form();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("?CM:NOMBRECOM"), QStringLiteral("Ana"));
    type(f, QStringLiteral("?CM:APELLIDOCOM"), QStringLiteral("Lopez"));

    // the browser opens in the default photo folder; the choice is stored relative to the data folder and shown
    qobject_cast<QPushButton*>(f->window()->control(QStringLiteral("?XPBBTN")))->click();
    PictureBrowserWindow* browser = f->browserWindow();
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->folder().endsWith(QStringLiteral("Fotos QVN")));
    ASSERT_TRUE(browser->selectFile(QStringLiteral("ana.png")));
    ASSERT_TRUE(browser->choose());
    // The stored text is .\Fotos QVN\ana.png, with backslashes whatever the platform; the size
    // check below proves that the view can still open it.
    EXPECT_EQ(f->table().rec().str(f::CM::PICTUREFILENAME), QStringLiteral(".\\Fotos QVN\\ana.png"));
    ASSERT_TRUE(f->pictureView(f::CM::PICTUREFILENAME));
    EXPECT_EQ(f->pictureView(f::CM::PICTUREFILENAME)->pictureSize(), QSize(20, 10));
    EXPECT_FALSE(f->pictureView(f::CM::PICTUREFILE)->hasPicture()) << "no ID picture yet";

    f->save(false);
    ASSERT_FALSE(form());
    ASSERT_EQ(count(), 1);
    const Record saved = stored(1);
    // The full name was never typed: the save composed it from the two name entries.
    EXPECT_EQ(saved.str(f::CM::FULLNAMEC), "Ana Lopez");
    EXPECT_EQ(saved.str(f::CM::PICTUREFILENAME), QStringLiteral(".\\Fotos QVN\\ana.png"));

    // viewed again: the photo shows, the browser cannot be opened
    list->viewRecord();
    f = form();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->pictureView(f::CM::PICTUREFILENAME)->hasPicture());
    EXPECT_FALSE(f->window()->control(QStringLiteral("?XPBBTN"))->isEnabled());
    f->save(false);

    // a picture outside the data folder (a memory card) is stored by its absolute path and shown; a file that is no
    // picture is stored as typed and never shown
    QTemporaryDir card;
    ASSERT_TRUE(card.isValid());
    QImage id(8, 12, QImage::Format_RGB32);
    id.fill(Qt::darkRed);
    ASSERT_TRUE(id.save(QDir(card.path()).filePath(QStringLiteral("id.png"))));
    QFile script(QDir(card.path()).filePath(QStringLiteral("passport.png")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is text, so only decoding the file can show that it is
    // no picture.
    script.write("#!/bin/sh\necho not a picture\n");
    script.close();
    list->changeRecord();
    f = form();
    ASSERT_TRUE(f);
    qobject_cast<QPushButton*>(f->window()->control(QStringLiteral("?XPBBTNID")))->click();
    browser = f->browserWindow();
    ASSERT_TRUE(browser);
    ASSERT_TRUE(browser->openFolder(card.path()));
    ASSERT_TRUE(browser->selectFile(QStringLiteral("id.png")));
    ASSERT_TRUE(browser->choose());
    const QString outside = QDir(card.path()).filePath(QStringLiteral("id.png"));
    EXPECT_EQ(f->table().rec().str(f::CM::PICTUREFILE), outside);
    EXPECT_EQ(f->pictureView(f::CM::PICTUREFILE)->pictureSize(), QSize(8, 12));
    type(f, QStringLiteral("?CM:CURRENTPATH"), QDir(card.path()).filePath(QStringLiteral("passport.png")));
    f->save(false);
    // A file that cannot be decoded does not hold up the save or raise a message; its path is kept
    // as text.
    EXPECT_TRUE(messages.empty());
    ASSERT_FALSE(form());
    EXPECT_EQ(stored(1).str(f::CM::PICTUREFILE), outside);
    EXPECT_EQ(stored(1).str(f::CM::CURRENTPATH), script.fileName());
    // Opened afresh so that the views load from the stored paths. `card` is still in scope, so its
    // files still exist.
    list->viewRecord();
    f = form();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pictureView(f::CM::PICTUREFILE)->pictureSize(), QSize(8, 12));
    EXPECT_FALSE(f->pictureView(f::CM::CURRENTPATH)->hasPicture()) << "read only as a picture";
    f->save(false);
}

TEST_F(Competitors, FullNameIsComposedAndUniqueIgnoringCase)
{
    add({"Ana", "Lopez"});
    auto* list = qobject_cast<ListProcedure*>(rt->start(QStringLiteral("BrowseCompetidor")));
    ASSERT_TRUE(list);
    list->insertRecord();
    CompetitorForm* f = form();
    ASSERT_TRUE(f);
    // Differs from the stored "Ana Lopez" in case alone, so only a key that ignores case refuses
    // it.
    type(f, QStringLiteral("?CM:NOMBRECOM"), QStringLiteral("ANA"));
    type(f, QStringLiteral("?CM:APELLIDOCOM"), QStringLiteral("LOPEZ"));
    f->save(false);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().title, "Duplicate Key Error");
    EXPECT_TRUE(messages.back().text.contains(QStringLiteral("KEYFULLNAMEC"), Qt::CaseInsensitive))
        << messages.back().text.toStdString();
    ASSERT_EQ(form(), f) << "the form stays open";

    // Only the last name is retyped; the first name stays "ANA" from the refused attempt, and the
    // stored result keeps that capital spelling.
    type(f, QStringLiteral("?CM:APELLIDOCOM"), QStringLiteral("Lopez Ruiz"));
    f->save(false);
    EXPECT_FALSE(form());
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(stored(2).str(f::CM::FULLNAMEC), "ANA Lopez Ruiz");
    // "Maximiliano" (11) and one blank leave 18 of the 30 characters, which is "Fernandez de la
    // To".
    EXPECT_EQ(arenadesk::competitors::composeFullName(QStringLiteral("Maximiliano   "),
                                                      QStringLiteral("Fernandez de la Torre")),
              QStringLiteral("Maximiliano Fernandez de la To"))
        << "trailing blanks dropped, cut to 30 characters";
}

TEST_F(Competitors, ListReportsSelectTheActiveTournamentsPaidKataCompetitors)
{
    add({"Ann", "Lopez", "QV26", "", "Junior", "Blue", 1});
    add({"Bo", "Diaz", "QV26", "", "Junior", "Red", 0});  // kata not paid
    add({"Cy", "Ruiz", "QV25", "", "Junior", "Blue", 1}); // another tournament
    // Differs from Ann only in the division, so the report that counts two is one that does not
    // limit by division. Cy differs from Ann only in the tournament, Bo in both category and
    // payment.
    add({"Dee", "Vega", "QV26", "", "Senior", "Blue", 1});
    Globals& g = database->globals();
    g.set("ActiveTournamentCode", QStringLiteral("QV26"));
    g.set("Glob:Divicion", QStringLiteral("Junior"));
    g.set("Glob:Category", QStringLiteral("Blue"));
    // No competitor added here has this division, which leaves one report with nothing to print.
    g.set("Glob:Divicion2", QStringLiteral("Nobody"));

    const std::pair<const char*, int> cases[] = {
        {"ReportByCompetitorsList", 1},     // Ann
        {"ReportByCompetitorsList3Cat", 2}, // Ann, Dee
        {"ReportByCompetitorsList2", 0},
    };
    for (const auto& [name, records] : cases) {
        const ReportDecl decl = arenadesk::competitors::competitorListReport(QString::fromLatin1(name));
        ASSERT_EQ(decl.name, name);
        EXPECT_TRUE(rt->isRegistered(decl.name));
        PictureSink sink(decl.page);
        // Runs the report without its window. The globals are captured at this call, so they have
        // to be set before the loop.
        const ReportOutcome out =
            runReport(*database, decl, ReportInputs::capture(g), ReportEnvironment::forDatabase(*database), sink);
        // A selection without rows must end as NoRecords, not as a completed report of zero
        // records.
        EXPECT_EQ(out.status, records ? ReportStatus::Completed : ReportStatus::NoRecords) << name;
        EXPECT_EQ(out.records, records) << name;
    }
}

TEST_F(Competitors, EveryListOpensWithItsCaption)
{
    const std::pair<const char*, const char*> lists[] = {
        {"BrowseTournamentListCompetitorRegister", "Register Future Tournament Events"},
        {"BrowseHistorical", "Browse Competitors Historical"},
        {"BrowseAfiliadoLiga", "League Affiliated"},
    };
    for (const auto& [name, caption] : lists) {
        auto* l = qobject_cast<ListProcedure*>(rt->start(QString::fromLatin1(name)));
        ASSERT_TRUE(l) << name;
        EXPECT_EQ(l->frameWidget()->windowTitle(), caption);
        l->close();
    }
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

} // namespace
