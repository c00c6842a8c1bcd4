// What the tests of the Arenadesk forms share: the register's pickers answered by the test, and a hosted test of a
// form on a kata event that another station stores and reads back.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/fields/Categoria.h"
#include "database/fields/Divisiones.h"
#include "database/fields/KataEvent.h"
#include "database/fields/Modalidades.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentList.h"
#include "support/hosted_fixture.h"

namespace qv::test {

// A picker of the register, answered by the test.
class StubPicker : public Host {
public:
    StubPicker(fw::Runtime& rt, db::ThreadContext& ctx, QString name) : Host(rt, ctx), name_(std::move(name)) {}
    QString name() const override { return name_; }

private:
    QString name_;
};

// Registers the tournament and competitor pickers as StubPickers.
inline void registerStubPickers(fw::Runtime& rt)
{
    for (const char* picker : {"SelectTournamentList", "SelectCompetidor"})
        fw::registerProcedure(rt, QString::fromLatin1(picker), [picker](fw::Runtime& r, db::ThreadContext& c) {
            return std::make_unique<StubPicker>(r, c, QString::fromLatin1(picker));
        });
}

// What the kata forms' defaults name beyond the rows a new data folder starts with (the tatami mat, category,
// division and the modalities are made with their tables): the tournament, and the sixteen five-judge modality.
inline std::vector<std::pair<db::Field, const char*>> kataReferences()
{
    namespace f = db::f;
    return {
        {f::TOL::CODIGODEEVENTO, "T2024"},
        {f::MOD::MODALIDAD, "Kata 5 Jueces 16"},
    };
}

class KataEventTest : public HostedTest {
protected:
    // As AppTest's, but a kata form's question before it claims an earlier build's event goes to `claims` and takes
    // `claimAnswer` ("&Yes" unless a test says otherwise): the other messages stay as the tests check them.
    void openApp(const db::Schema& dictionary, std::vector<std::string> tables, const QString& ini,
                 std::unique_ptr<db::Backend> backend = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(HostedTest::openApp(dictionary, std::move(tables), ini, std::move(backend)));
        rt->setAnswerer([this](const fw::Message& m) {
            if (m.text.contains(QStringLiteral("Score it as"))) {
                claims.push_back(m);
                return claimAnswer;
            }
            messages.push_back(m);
            return answers.isEmpty() ? answer : answers.takeFirst();
        });
    }

    // A stored event, written by another station; `fill` gives it more.
    std::int64_t storeEvent(const std::function<void(db::Record&)>& fill = {})
    {
        db::Table& t = other->table(db::t::KataEvent);
        t.rec().clear();
        t.rec().set(db::f::KE::QUEUE, QStringLiteral("2"));
        if (fill)
            fill(t.rec());
        EXPECT_TRUE(t.insert().ok());
        return t.rec().lng(db::f::KE::NUMERODECOMPETICION);
    }
    std::vector<fw::Message> claims; // the questions asked before a claim, in order
    int claimAnswer = 0;

    // The event `id` as another station reads it.
    db::Record stored(std::int64_t id)
    {
        db::Table& t = other->table(db::t::KataEvent);
        t.rec().clear();
        t.rec().set(db::f::KE::NUMERODECOMPETICION, id);
        EXPECT_TRUE(t.tryFetch(db::k::KE::KEYNUMERODECOMPETENCIA).ok());
        return t.rec();
    }
};

// A hosted test of the kata form `Form`, called by the list on the event in the thread's buffer.
// The tables the kata forms and their lists read and write in the tests (each new file costs a test its creation).
inline const std::vector<std::string> kKataTables = {"KataEvent", "Competidor", "TournamentList", "TatamiMats",
                                                     "Categoria", "Divisiones", "Modalidades",    "Katas"};

template <class Form> class KataFormTest : public KataEventTest {
protected:
    // Another station adds the reference row `value` of `field`.
    void addReference(db::Field field, const char* value)
    {
        db::Table& t = other->table(db::TableId{field.table});
        t.rec().clear();
        t.rec().set(field, QString::fromUtf8(value));
        ASSERT_TRUE(t.insert().ok());
    }
    // The reference rows the kata forms' defaults name beyond those a new data folder starts with.
    void addKataReferences()
    {
        for (const auto& [field, value] : kataReferences())
            ASSERT_NO_FATAL_FAILURE(addReference(field, value));
    }
    // The list leaves the event `id` in the thread's buffer (without `fetch`, its number only).
    void readEvent(std::int64_t id, bool fetch = true)
    {
        db::Table& t = ctx->table(db::t::KataEvent);
        t.rec().clear();
        t.rec().set(db::f::KE::NUMERODECOMPETICION, id);
        if (fetch) {
            ASSERT_TRUE(t.tryFetch(db::k::KE::KEYNUMERODECOMPETENCIA).ok());
        }
    }
    // The list calls the form `name` under `r`; `response` holds its answer once it ends.
    void callForm(const QString& name, db::Request r)
    {
        response.reset();
        host->call(name, r, [this](db::Response x) { response = x; });
        form = qobject_cast<Form*>(rt->find(name));
        ASSERT_TRUE(form);
        QApplication::processEvents();
    }
    QWidget* widget(const QString& control) const { return form->window()->control(control); }
    void type(const QString& control, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(widget(control));
        ASSERT_TRUE(e) << control.toStdString();
        e->setText(text);
    }
    // The user presses a button or ticks a box; a control that cannot be pressed gets its event as if it could.
    void press(const QString& control) { pressOn(form, control); }
    db::Record& buffer() { return ctx->table(db::t::KataEvent).rec(); }

    QPointer<Form> form;
    std::optional<db::Response> response;
};

} // namespace qv::test
