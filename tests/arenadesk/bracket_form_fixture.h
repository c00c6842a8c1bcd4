// A bracket form of individual kumite against a temporary data folder: Arenadesk's kumite brackets registered, the
// active tournament set, events stored and read back by another station, the form opened on an event in a request,
// its controls pressed, and competitors registered for kumite in the active tournament.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "arenadesk/kumite/kumite.h"
#include "database/fields/Competidor.h"
#include "database/fields/KumiteIndividual.h"
#include "support/hosted_fixture.h"

namespace qv::test {

// A bout list standing in for the real one: a window that shows nothing.
class BoutList : public Host {
public:
    BoutList(fw::Runtime& rt, db::ThreadContext& ctx, QString name) : Host(rt, ctx), name_(std::move(name)) {}
    QString name() const override { return name_; }

private:
    QString name_;
};

class BracketFormTest : public HostedTest {
protected:
    static inline const QString kTournament = QStringLiteral("T2024");

    // `tables`: the files the test opens (empty: all of them).
    BracketFormTest(QString form, std::vector<std::string> tables)
        : formName_(std::move(form)), tables_(std::move(tables))
    {
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openApp(db::dictionary(), tables_, QStringLiteral("Arenadesk.INI")));
        database->globals().set("ActiveTournamentCode", kTournament);
        arenadesk::kumite::registerKumiteBrackets(*rt);
        ASSERT_NO_FATAL_FAILURE(openHost());
    }

    // Another form of the same frame (a fixture that derives from one size's).
    void setForm(QString form) { formName_ = std::move(form); }

    // What every event of the test holds besides the queue and the draw range.
    virtual void eventDefaults(db::Record&) {}

    std::int64_t storeEvent(const std::function<void(db::Record&)>& fill = {})
    {
        db::Table& t = other->table(db::t::KumiteIndividual);
        t.rec().clear();
        t.rec().set(db::f::KE24::QUEUE, QStringLiteral("2"));
        t.rec().set(db::f::KE24::RANDOM, db::DecimalValue::fromInt(1));
        eventDefaults(t.rec());
        if (fill)
            fill(t.rec());
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(db::f::KE24::IDNUMERODEEVENTOKINDIVIDUAL);
    }
    db::Record stored(std::int64_t id)
    {
        db::Table& t = other->table(db::t::KumiteIndividual);
        t.rec().clear();
        t.rec().set(db::f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, id);
        EXPECT_TRUE(t.tryFetch(db::k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL).ok());
        return t.rec();
    }
    void open(std::int64_t id, db::Request r)
    {
        db::Table& t = ctx->table(db::t::KumiteIndividual);
        t.rec().clear();
        t.rec().set(db::f::KE24::IDNUMERODEEVENTOKINDIVIDUAL, id);
        ASSERT_TRUE(t.tryFetch(db::k::KE24::KEYIDNUMERODEEVENTOKINDIVIDUAL).ok());
        response.reset();
        host->call(formName_, r, [this](db::Response x) { response = x; });
        QApplication::processEvents();
        form = rt->find(formName_);
    }
    void press(const QString& control) { pressOn(form, control); }
    bool enabled(const QString& control) { return form->window()->control(control)->isEnabled(); }
    // The four forms' three prints, usable in a form opened to view: each stores the event's ID in its print key.
    void expectPrintsOf(std::int64_t id, const char* listButton, const char* repechageButton)
    {
        const std::pair<const char*, const char*> prints[] = {{"?BUTTON3", "GLB:PrintIndividual4"},
                                                              {listButton, "GLB:PrintIndividualListado4"},
                                                              {repechageButton, "GLB:PrintIndividualRepeca4"}};
        for (const auto& [button, key] : prints) {
            database->globals().set(key, std::int64_t{0});
            EXPECT_TRUE(enabled(QString::fromLatin1(button))) << button;
            press(QString::fromLatin1(button));
            EXPECT_EQ(database->globals().lng(key), id) << button;
        }
    }
    static QString text(const db::Record& r, const char* field) { return r.str(r.indexOf(field)).trimmed(); }
    static int flag(const db::Record& r, const char* name) { return static_cast<int>(r.dec(r.indexOf(name)).toInt()); }

    // A competitor of the active tournament, senior male, paid for kumite.
    void addCompetitor(const QString& name, const QString& dojo)
    {
        db::Table& t = other->table(db::t::Competidor);
        t.rec().clear();
        t.rec().set(db::f::CM::FULLNAMEC, name);
        t.rec().set(db::f::CM::DOJONAME, dojo);
        t.rec().set(db::f::CM::CODIGODEEVENTO, kTournament);
        t.rec().set(db::f::CM::CATEGORIA, QStringLiteral("Senior"));
        t.rec().set(db::f::CM::DIVICION, QStringLiteral("Male"));
        t.rec().set(db::f::CM::REGISTRACIONPAGOKUMITE, db::DecimalValue::fromInt(1));
        ASSERT_TRUE(t.insert().ok());
    }

    // A bout list of the test under `list`: called on the form's thread, its scoreboard stores `results` (field
    // names and values as text) into the event the thread's buffer names, and it stays open until the test closes it.
    void boutListStores(const QString& list, std::vector<std::pair<const char*, const char*>> results)
    {
        rt->registerProcedure(list, [this, list, results](fw::Runtime& r, db::ThreadContext& c) {
            auto p = std::make_unique<BoutList>(r, c, list);
            const std::int64_t id =
                c.table(db::t::KumiteIndividual).rec().lng(db::f::KE24::IDNUMERODEEVENTOKINDIVIDUAL);
            db::Table& t = other->table(db::t::KumiteIndividual);
            t.rec() = stored(id);
            for (const auto& [field, value] : results)
                t.rec().set(t.rec().indexOf(field), db::Value(QString::fromLatin1(value)));
            EXPECT_TRUE(t.update().ok());
            return p;
        });
    }

    fw::Procedure* form = nullptr;
    std::optional<db::Response> response;

private:
    QString formName_;
    std::vector<std::string> tables_;
};

} // namespace qv::test
