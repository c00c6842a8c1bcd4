// Windows of a maximised area as the user drives them with the mouse and the keys: a picker is always the active,
// visible, topmost window of the area, maximised as the window it opened over was, and Escape closes it; the window
// it covered takes the maximised state back as it closes, and a window the user set back to normal stays normal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest/QTest>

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

    QMdiArea area;
};

// A bracket form's look-ups in a row over a maximised list: the "..." picker, then the picker the cursor's arrival
// in the next looked-up field opens.
TEST_F(MaximisedWindows, EachPickerOfAMaximisedFormStandsInFrontAndEscapeClosesIt)
{
    Procedure* list = rt->start(QStringLiteral("BrowseKumiteIndividual"));
    ASSERT_TRUE(list);
    sub(list)->showMaximized();
    click(list, "?Insert");
    Procedure* form = inFront("UpdateKumiteIndividual");
    ASSERT_TRUE(form);

    click(form, "?CALLLOOKUP:2"); // "..." of "Category:"
    Procedure* categories = inFront("SelectCategoria");
    ASSERT_TRUE(categories);
    click(categories, "?Select");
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
        click(list, "?Insert");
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

} // namespace
