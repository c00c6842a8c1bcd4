// Windows of a maximised area as the user drives them with the mouse and the keys: a picker is always the active,
// visible, topmost window of the area, maximised as the window it opened over was, and Escape closes it; the window
// it covered takes the maximised state back as it closes, and a window the user set back to normal stays normal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest/QTest>

#include "database/fields/Competidor.h"
#include "database/fields/Equipos.h"
#include "framework/report_windows.h"
#include "support/wait.h"

#include "framework/mdi_frame.h"
#include "framework/runtime.h"
#include "program_fixture.h"

using namespace qv;
using namespace qv::db;
using namespace qv::fw;

namespace {

class MaximisedWindows : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openProgram());
        area.resize(1400, 900);
        area.show();
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        rt->setMdiArea(&area);
    }
    void TearDown() override
    {
        rt->setMdiArea(nullptr);
        ProgramTest::TearDown();
    }

    static QMdiSubWindow* sub(Procedure* p) { return qobject_cast<QMdiSubWindow*>(p->frameWidget()); }

    // A click as the mouse gives it: the button takes the focus first.
    static void click(Procedure* p, const char* control)
    {
        auto* b = qobject_cast<QPushButton*>(p->window()->control(QString::fromLatin1(control)));
        ASSERT_TRUE(b) << control;
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    static void key(Qt::Key k)
    {
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    }

    // The window of `name` is open, the active one, in front of every other, maximised and taking input.
    Procedure* inFront(const char* name)
    {
        Procedure* p = rt->find(QString::fromLatin1(name));
        if (!p) {
            ADD_FAILURE() << name << " is not open";
            return nullptr;
        }
        QMdiSubWindow* top = nullptr;
        for (QMdiSubWindow* w : area.subWindowList(QMdiArea::StackingOrder))
            if (w->isVisible())
                top = w;
        EXPECT_EQ(area.activeSubWindow(), sub(p)) << name;
        EXPECT_EQ(top, sub(p)) << name << " is under " << (top ? top->windowTitle().toStdString() : "nothing");
        EXPECT_TRUE(sub(p)->isMaximized()) << name;
        EXPECT_TRUE(sub(p)->isEnabled()) << name;
        return p;
    }

    // The point of the title bar's maximise button (or, for none, of the caption) of `w`, as the style draws it.
    static QPoint titleBarPoint(QMdiSubWindow* w, QStyle::SubControl part)
    {
        QStyleOptionTitleBar o;
        o.initFrom(w);
        o.subControls = QStyle::SC_All;
        o.titleBarFlags = w->windowFlags();
        o.titleBarState = static_cast<int>(w->windowState());
        o.text = w->windowTitle();
        const int border = w->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, w);
        o.rect =
            QRect(border, border, w->width() - 2 * border, w->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, w));
        const QPoint at = w->style()->subControlRect(QStyle::CC_TitleBar, &o, part, w).center();
        QTest::mouseMove(w, at); // the frame takes the part under the mouse as it moves
        QCoreApplication::processEvents();
        return at;
    }
    static void typeInto(Procedure* p, const QString& control, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(p->window()->control(control));
        ASSERT_TRUE(e) << control.toStdString();
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    QMdiArea area;
};

// A bracket form's look-ups in a row over a maximised list: the "..." picker, then the picker the cursor's arrival
// in the next looked-up field opens.
TEST_F(MaximisedWindows, EachPickerOfAMaximisedFormStandsInFrontAndEscapeClosesIt)
{
    Procedure* list = rt->start(QStringLiteral("BrowseKumiteIndividual"));
    ASSERT_TRUE(list);
    sub(list)->showMaximized();
    click(list, "?INSERT:4");
    Procedure* form = inFront("UpdateKumiteIndividual");
    ASSERT_TRUE(form);

    click(form, "?CALLLOOKUP:2"); // "..." of "Category:"
    Procedure* categories = inFront("SelectCategoria");
    ASSERT_TRUE(categories);
    click(categories, "?SELECT:2");
    ASSERT_TRUE(inFront("UpdateKumiteIndividual")) << "the category picked";
    EXPECT_EQ(rt->openProcedures().size(), 2) << "no picker left behind the form";

    key(Qt::Key_Tab); // into "Division:", blank: its picker opens
    ASSERT_TRUE(inFront("SelectDivisiones"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(rt->find(QStringLiteral("SelectDivisiones")));
    ASSERT_TRUE(inFront("UpdateKumiteIndividual"));
    EXPECT_EQ(QApplication::focusWidget(), form->window()->control(QStringLiteral("?KE24:DIVICION")));

    click(form, "?CANCEL");
    EXPECT_TRUE(inFront("BrowseKumiteIndividual"));
}

// The four-team form set back to normal, two team numbers typed, then maximised by the user with the mouse (its
// title bar's button, a double-click on the title, its window menu): the cursor, which the area passes on while it
// hides the window to maximise it, opens no picker, and the blank member entry clicked next opens its own picker in
// front, which Escape closes.
TEST_F(MaximisedWindows, APickerOpensInFrontOfAFormTheUserMaximised)
{
    for (const auto& [id, name] : {std::pair{1, "Tigers"}, std::pair{2, "Lions"}}) {
        Table& teams = writer->table(t::Equipos);
        teams.rec().clear();
        teams.rec().set(f::EQU::IDNUMERODEEQUIPO, std::int64_t{id});
        teams.rec().set(f::EQU::NOMBREDEEQUIPO, QString::fromLatin1(name));
        ASSERT_TRUE(teams.insert().ok());
    }
    Procedure* list = rt->start(QStringLiteral("BrowseEquipo5"));
    ASSERT_TRUE(list);
    sub(list)->showMaximized();
    for (const char* how : {"button", "double-click", "window menu"}) {
        SCOPED_TRACE(how);
        key(Qt::Key_Insert);
        Procedure* form = inFront("UpdateEquipo5");
        ASSERT_TRUE(form);
        sub(form)->showNormal();
        QCoreApplication::processEvents();
        auto* sheet = form->window()->widget()->findChild<QTabWidget*>();
        ASSERT_TRUE(sheet);
        sheet->setCurrentIndex(1); // "1) Kumite Team 1 Vs Team 2"
        ASSERT_NO_FATAL_FAILURE(typeInto(form, QStringLiteral("?KE212:IDNUMERODEEQUIPO1"), QStringLiteral("1")));
        ASSERT_NO_FATAL_FAILURE(typeInto(form, QStringLiteral("?KE212:IDNUMERODEEQUIPO2"), QStringLiteral("2")));
        ASSERT_EQ(rt->openProcedures().size(), 2) << "both numbers found in the register";

        QMdiSubWindow* frame = sub(form);
        if (QLatin1String(how) == QLatin1String("button")) {
            QTest::mouseClick(frame, Qt::LeftButton, {}, titleBarPoint(frame, QStyle::SC_TitleBarMaxButton));
        } else if (QLatin1String(how) == QLatin1String("double-click")) {
            QTest::mouseDClick(frame, Qt::LeftButton, {}, titleBarPoint(frame, QStyle::SC_TitleBarLabel));
        } else {
            frame->showSystemMenu();
            QMenu* menu = frame->systemMenu();
            ASSERT_TRUE(menu && menu->isVisible());
            QAction* maximise = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().remove(QLatin1Char('&')) == QLatin1String("Maximize"))
                    maximise = a;
            ASSERT_TRUE(maximise);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(maximise).center());
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(inFront("UpdateEquipo5")) << "maximised, and no picker opened behind it";
        EXPECT_EQ(rt->openProcedures().size(), 2);

        auto* name = form->window()->control(QStringLiteral("?KE212:NOMBRECOMPETIDOR1E1R1A"));
        ASSERT_TRUE(name);
        QTest::mouseClick(name, Qt::LeftButton);
        QCoreApplication::processEvents();
        Procedure* picker = inFront("SelectCompetidor");
        ASSERT_TRUE(picker);
        key(Qt::Key_Escape);
        EXPECT_FALSE(rt->find(QStringLiteral("SelectCompetidor")));
        ASSERT_TRUE(inFront("UpdateEquipo5"));
        EXPECT_EQ(QApplication::focusWidget(), name) << "back in the entry the picker was opened for";

        click(form, "?CANCEL");
        QCoreApplication::processEvents();
        ASSERT_FALSE(rt->find(QStringLiteral("UpdateEquipo5")));
    }
}

// A new bout from a maximised bout list: the event picker opens before the bout window shows, over both; once it
// is closed the bout window stands maximised, and the list is maximised again when the bout window closes, unless
// the user tiled the windows meanwhile.
TEST_F(MaximisedWindows, ABoutWindowOpenedOverAMaximisedListStaysMaximised)
{
    Procedure* list = rt->start(QStringLiteral("BrowseScoreBoard"));
    ASSERT_TRUE(list);
    sub(list)->showMaximized();
    for (bool tiled : {false, true}) {
        SCOPED_TRACE(tiled ? "tiled" : "left maximised");
        click(list, "?INSERT:4");
        ASSERT_TRUE(inFront("SelectKumiteIndividual"));
        key(Qt::Key_Escape);
        Procedure* bout = inFront("UpDateScoreBoard2");
        ASSERT_TRUE(bout);
        EXPECT_TRUE(area.viewport()->rect().contains(sub(bout)->geometry())) << "the bottom strip inside the area";
        if (tiled)
            tileWindows(&area);
        click(bout, "?CANCEL");
        ASSERT_FALSE(rt->find(QStringLiteral("UpDateScoreBoard2")));
        EXPECT_EQ(area.activeSubWindow(), sub(list));
        EXPECT_EQ(sub(list)->isMaximized(), !tiled);
    }
}

// A report's preview over a maximised list stands maximised in front of it; closed, it leaves the list maximised.
TEST_F(MaximisedWindows, APreviewOverAMaximisedListLeavesItMaximised)
{
    Table& people = writer->table(t::Competidor);
    people.rec().applyDefaults();
    people.rec().set(f::CM::FULLNAMEC, QStringLiteral("Akira Tanaka"));
    ASSERT_TRUE(people.insert().ok());
    Procedure* list = rt->start(QStringLiteral("BrowseKumiteIndividual"));
    ASSERT_TRUE(list);
    sub(list)->showMaximized();
    Procedure* report = rt->start(QStringLiteral("ReportByCompetitors"));
    ASSERT_TRUE(report);
    if (QWidget* ok = report->window()->control(QStringLiteral("?OK")); ok && ok->isVisible())
        click(report, "?OK"); // "Select the Order": the first order
    ReportPreview* preview = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        preview = area.findChild<ReportPreview*>();
        return preview && preview->isVisible();
    }));
    auto* frame = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
    ASSERT_TRUE(frame);
    EXPECT_EQ(area.activeSubWindow(), frame);
    EXPECT_TRUE(frame->isMaximized());
    frame->close();
    ASSERT_TRUE(test::waitUntil([&] { return !rt->find(QStringLiteral("ReportByCompetitors")); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(inFront("BrowseKumiteIndividual"));
}

// Every way a report run over a maximised list ends ("Select the Order" cancelled or closed, nothing to print, the
// preview closed by its button or its frame, the report called by the list rather than started) leaves the list
// maximised in front; a preview the user set back to normal before closing it leaves the list normal.
TEST_F(MaximisedWindows, EveryEndOfAReportOverAMaximisedListLeavesItAsThePreviewWasLeft)
{
    enum class End { OrderCancel, OrderClosed, NoRecords, PreviewButton, PreviewFrame, CalledPreview, PreviewNormal };
    for (End end : {End::NoRecords, End::OrderCancel, End::OrderClosed, End::PreviewButton, End::PreviewFrame,
                    End::CalledPreview, End::PreviewNormal}) {
        SCOPED_TRACE(static_cast<int>(end));
        Table& people = writer->table(t::Competidor);
        if (end == End::PreviewButton) { // the previews have someone to print
            people.rec().applyDefaults();
            people.rec().set(f::CM::FULLNAMEC, QStringLiteral("Akira Tanaka"));
            ASSERT_TRUE(people.insert().ok());
        }
        Procedure* list = rt->find(QStringLiteral("BrowseKumiteIndividual"));
        if (!list) {
            list = rt->start(QStringLiteral("BrowseKumiteIndividual"));
            ASSERT_TRUE(list);
            sub(list)->showMaximized();
        }
        // "Select the Order" comes first in the five-judge sheets
        const bool ordered = end == End::OrderCancel || end == End::OrderClosed;
        const QString name = ordered ? QStringLiteral("ReportKata5Jueces") : QStringLiteral("ReportByCompetitors");
        // started on a thread of its own, or called by the list (which waits for it, disabled)
        if (end == End::CalledPreview)
            list->call(name, Request::None);
        else
            rt->start(name);
        Procedure* report = rt->find(name);
        ASSERT_TRUE(report);
        QCoreApplication::processEvents();
        if (ordered) {
            ASSERT_TRUE(inFront("ReportKata5Jueces"));
        }
        if (end == End::OrderCancel)
            click(report, "?CANCEL");
        else if (end == End::OrderClosed)
            sub(report)->close();
        if (end == End::PreviewButton || end == End::PreviewFrame || end == End::CalledPreview ||
            end == End::PreviewNormal) {
            ReportPreview* preview = nullptr;
            ASSERT_TRUE(test::waitUntil([&] {
                preview = area.findChild<ReportPreview*>();
                return preview && preview->isVisible();
            }));
            auto* frame = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
            if (end == End::PreviewNormal) { // set back to normal by the user, with its frame's restore button
                QTest::mouseClick(frame, Qt::LeftButton, {}, titleBarPoint(frame, QStyle::SC_TitleBarNormalButton));
                QCoreApplication::processEvents();
                ASSERT_FALSE(frame->isMaximized());
            }
            if (end != End::PreviewButton)
                frame->close();
            else
                for (QToolBar* bar : preview->findChildren<QToolBar*>())
                    for (QAction* a : bar->actions())
                        if (a->text() == QLatin1String("&Close"))
                            QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton);
        }
        ASSERT_TRUE(test::waitUntil([&] { return !rt->find(name); }));
        QCoreApplication::processEvents();
        if (end == End::PreviewNormal) { // a preview the user set back to normal leaves the list normal
            EXPECT_EQ(area.activeSubWindow(), sub(list));
            EXPECT_FALSE(sub(list)->isMaximized());
        } else {
            EXPECT_TRUE(inFront("BrowseKumiteIndividual"));
        }
    }
}

} // namespace
