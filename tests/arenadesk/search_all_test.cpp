// The "Search All" group of the program's lists, as each kind of list lays it out: its buttons answer keys of their
// own, and the group's frame runs clear of what it holds.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>

#include "arenadesk/procedures.h"
#include "database/context.h"
#include "database/schema.h"
#include "framework/list.h"
#include "support/app_fixture.h"

using namespace qv;
using namespace qv::fw;

namespace {

class SearchAll : public test::AppTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(db::dictionary(), {}, QStringLiteral("Arenadesk.INI")));
        arenadesk::registerProcedures(*rt);
        station = std::make_unique<db::ThreadContext>(*database);
    }
    void TearDown() override { rt.reset(); }

    std::unique_ptr<db::ThreadContext> station;
};

// One list of each layout: the register's competitor frames, the reference lists and the score card lists; browsed
// and picked (where "&Select" shows too).
TEST_F(SearchAll, EveryButtonOfTheWindowHasAMnemonicOfItsOwnAndTheGroupClearsItsControls)
{
    struct Case {
        const char* list;
        bool pick;
    };
    const Case cases[] = {{"BrowseCompetidor", false},
                          {"SelectCompetidor", true},
                          {"BrowseHistorical", false},
                          {"BrowseAfiliadoLiga", false},
                          {"SelectKatas", true},
                          {"BrowseSelectNobresKatas", false},
                          {"SelectEquipos", true},
                          {"BrowseCardJuez1Competitors16", false},
                          {"BrowseCardJuez2Competitors16", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const QString name = QString::fromLatin1(c.list);
        ListProcedure* l = nullptr;
        if (c.pick)
            rt->call(name, *station, db::Request::Select, nullptr, {});
        else
            rt->start(name);
        l = qobject_cast<ListProcedure*>(rt->find(name));
        ASSERT_TRUE(l);
        QWidget* w = l->window()->widget();
        auto* clear = qobject_cast<QAbstractButton*>(l->window()->control(QStringLiteral("?FUZZYCLEAR")));
        auto* close = qobject_cast<QAbstractButton*>(l->window()->control(QStringLiteral("?CLOSE")));
        ASSERT_TRUE(clear);
        ASSERT_TRUE(close);
        EXPECT_NE(QKeySequence::mnemonic(clear->text()), QKeySequence::mnemonic(close->text()));
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (b == clear || !b->isVisibleTo(w))
                continue;
            EXPECT_NE(QKeySequence::mnemonic(b->text()), QKeySequence::mnemonic(clear->text()))
                << b->text().toStdString() << " and " << clear->text().toStdString();
        }

        // the group's title and frame run around its controls, never through them
        auto* group = qobject_cast<QGroupBox*>(clear->parentWidget());
        ASSERT_TRUE(group);
        const QRect inside = group->contentsRect();
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(inside.contains(child->geometry()))
                << child->objectName().toStdString() << " " << child->geometry().y() << "+"
                << child->geometry().height() << " in " << inside.y() << "+" << inside.height();
        l->close();
    }
}

} // namespace
