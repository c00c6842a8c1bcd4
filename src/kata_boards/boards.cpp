#include "kata_boards/boards.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>

#include "database/fields/KataEvent.h"
#include "framework/centred_display.h"
#include "framework/window_head.h"
#include "kata_boards/layouts.h"
#include "kata_rules/draw_results.h"

namespace qv::kata_boards {

using namespace qv::db;
using namespace qv::fw;

namespace {

DisplaySource sourceOf(const Board& b)
{
    const TableDef& events = dictionary().tables()[static_cast<size_t>(t::KataEvent.index)];
    DisplaySource s{t::KataEvent, k::KE::KEYNUMERODECOMPETENCIA, {}, f::KE::CERRAR.index};
    for (const std::string& name : shownFields(b)) {
        const int f = events.fieldIndex(name);
        if (f < 0)
            throw std::logic_error("a kata board shows a field the event does not have: " + name);
        if (std::find(s.fields.begin(), s.fields.end(), f) == s.fields.end())
            s.fields.push_back(f);
    }
    return s;
}

// One board: the event that the caller's buffer holds, read into the board's own buffer on every tick.
class KataBoard : public CentredDisplay {
public:
    KataBoard(Runtime& rt, ThreadContext& ctx, const Board& b) : CentredDisplay(rt, ctx, sourceOf(b)), b_(b)
    {
        setScrollBars(b.scrollBars);
    }
    QString name() const override { return b_.name; }

protected:
    WindowDecl declaration() const override
    {
        // a window of its own (not inside the frame), so that it can be moved to the public screen
        WindowDecl w = windowHead(b_.name, caption(), {0, 0, b_.width, b_.height},
                                  SystemMenu | Resizable | Maximizable | (b_.centred ? Center : AtOrigin));
        w.font = b_.font;
        w.background = b_.background;
        w.timer = 1;
        // a board with scroll bars: the panel covers every control, those past the window's edge too
        int width = b_.width, height = b_.height;
        for (const ControlDecl& c : b_.controls)
            if (b_.scrollBars) {
                width = std::max(width, c.at.x + c.at.w);
                height = std::max(height, c.at.y + c.at.h);
            }
        ControlDecl layout = control(ControlKind::Panel, kLayout, {}, {0, 0, width, height});
        layout.background = b_.background;
        layout.anchor = AnchorStay;
        if (b_.cancelAt.w > 0) {
            ControlDecl cancel = tipped(button(kCancel, {}, b_.cancelAt), QStringLiteral("Cancel operation"), true);
            cancel.icon = QStringLiteral("CANCEL.ICO");
            layout.children.push_back(cancel.with(Cancel));
        } else { // the hidden Cancel: most boards have no visible buttons
            ControlDecl cancel = button(kCancel, QStringLiteral("Cancel"), {0, 0, 20, 14});
            layout.children.push_back(cancel.with(Cancel | Hidden));
        }
        layout.children.insert(layout.children.end(), b_.controls.begin(), b_.controls.end());
        w.controls.push_back(std::move(layout));
        return w;
    }

    Value shownValue(const Record& rec, int field) const override
    {
        if (b_.placesAfterDraw) {
            const kata::KataLayout& layout = kata::KataLayout::get();
            for (int p = 1; p <= kata::kPlaces; ++p)
                if (field == layout.place(kata::PlaceGroup::Event, p).name)
                    return kata::placeNamesAfterDraw(rec)[static_cast<size_t>(p - 1)];
        }
        return CentredDisplay::shownValue(rec, field);
    }

    void init() override
    {
        if (b_.centred)
            centreOnScreen(); // the first time; a saved position replaces it
        CentredDisplay::init();
    }

private:
    // The designed caption, or the form's action message for the boards that are forms opened to view.
    QString caption() const
    {
        if (b_.captionKind == Caption::Designed)
            return b_.caption;
        auto& self = const_cast<KataBoard&>(*this);
        const QString number = self.ctx().rec(t::KataEvent).str(f::KE::NUMERODECOMPETICION).trimmed();
        switch (request()) {
        case Request::View:
            return QStringLiteral("View Record");
        case Request::Insert:
            return QStringLiteral("Record Will Be Added  (New)");
        case Request::Change:
            return QStringLiteral("Record Will Be Changed  (%1)").arg(number);
        default:
            return b_.caption;
        }
    }

    void centreOnScreen()
    {
        QWidget* w = frameWidget();
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!w || !screen)
            return;
        const QRect area = screen->availableGeometry();
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }

    const Board& b_;
};

} // namespace

void registerKataBoards(Runtime& rt, Program program)
{
    // a name and a factory each: the boards are built when the first of them opens
    for (const char* name : boardNames(program)) {
        const QString board = QString::fromLatin1(name);
        fw::registerProcedure(rt, board, [program, board](Runtime& r, ThreadContext& c) {
            return std::make_unique<KataBoard>(r, c, *findBoard(program, board));
        });
    }
}

} // namespace qv::kata_boards
