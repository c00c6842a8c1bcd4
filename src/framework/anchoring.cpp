#include "framework/anchoring.h"

#include <algorithm>
#include <vector>

namespace qv::fw {

namespace {

constexpr unsigned kGrow = GrowWidth | GrowHeight;

// A control's box in dialog units, normalised (a line may be declared with a negative width or height).
struct Box {
    long l = 0, t = 0, r = 0, b = 0;
    long area() const { return (r - l) * (b - t); }
    bool inside(const Box& o) const { return l >= o.l && t >= o.t && r <= o.r && b <= o.b; }
};

Box boxOf(const At& at)
{
    return {std::min(at.x, at.x + at.w), std::min(at.y, at.y + at.h), std::max(at.x, at.x + at.w),
            std::max(at.y, at.y + at.h)};
}

bool growable(ControlKind k)
{
    return k == ControlKind::List || k == ControlKind::Sheet || k == ControlKind::Region || k == ControlKind::Image;
}

bool isContainer(ControlKind k)
{
    return k == ControlKind::Group || k == ControlKind::Option || k == ControlKind::Panel;
}

// The controls that share one parent widget: a level's own, the ordinary controls declared inside a sheet (they
// lie over it, not on its pages) and the children of controls that hold no others.
void collectLevel(const std::vector<ControlDecl>& list, std::vector<const ControlDecl*>& out)
{
    for (const ControlDecl& c : list) {
        out.push_back(&c);
        if (c.kind == ControlKind::Sheet) {
            for (const ControlDecl& t : c.children)
                if (t.kind != ControlKind::Tab) {
                    out.push_back(&t);
                    collectLevel(t.children, out);
                }
        } else if (!isContainer(c.kind)) {
            collectLevel(c.children, out);
        }
    }
}

// The directions of `room` (GrowWidth, GrowHeight) that the flags may use.
unsigned within(unsigned flags, unsigned room)
{
    unsigned allowed = 0;
    if (room & GrowWidth)
        allowed |= MoveRight | GrowWidth;
    if (room & GrowHeight)
        allowed |= MoveDown | GrowHeight;
    return flags & allowed;
}

class Planner {
public:
    std::unordered_map<const ControlDecl*, unsigned> plan;

    // `container`: the level's box in window dialog units; `room`: the directions in which it grows.
    void level(const std::vector<ControlDecl>& list, const Box& container, unsigned room)
    {
        if (!room)
            return;
        std::vector<const ControlDecl*> members;
        collectLevel(list, members);

        const ControlDecl* main = nullptr;
        for (const ControlDecl* c : members)
            if (c->anchor & kGrow) {
                main = c;
                break;
            }
        if (!main) {
            long best = container.area() / 4;
            for (const ControlDecl* c : members)
                if (c->anchor == AnchorAuto && growable(c->kind) && boxOf(c->at).area() >= best &&
                    boxOf(c->at).area() > 0) {
                    best = boxOf(c->at).area() + 1;
                    main = c;
                }
        }

        // The growing controls: the main one and the lists, regions and pictures inside it.
        struct Growing {
            Box box;
            bool main;
        };
        std::vector<Growing> growing;
        const unsigned mainFlags = main ? (main->anchor == AnchorAuto ? kGrow : main->anchor & kGrow) : 0;
        const Box mainBox = main ? boxOf(main->at) : Box{};
        for (const ControlDecl* c : members) {
            if (c == main) {
                plan[c] = within(c->anchor == AnchorAuto ? kGrow : c->anchor, room);
                growing.push_back({mainBox, true});
            } else if (main && c->anchor == AnchorAuto && growable(c->kind) && boxOf(c->at).area() > 0 &&
                       boxOf(c->at).inside(mainBox)) {
                plan[c] = within(mainFlags, room);
                growing.push_back({boxOf(c->at), false});
            }
        }

        for (const ControlDecl* c : members) {
            if (plan.contains(c))
                continue;
            unsigned f = 0;
            if (c->anchor != AnchorAuto) {
                f = (c->anchor & AnchorStay) ? 0u : c->anchor;
            } else {
                const Box b = boxOf(c->at);
                for (const Growing& g : growing) {
                    // Below or right of a control inside the main one counts only for controls inside it too.
                    if (!g.main && !b.inside(mainBox))
                        continue;
                    if ((mainFlags & GrowHeight) && b.t >= g.box.b)
                        f |= MoveDown;
                    if ((mainFlags & GrowWidth) && b.l >= g.box.r)
                        f |= MoveRight;
                }
            }
            plan[c] = within(f, room);
        }

        for (const ControlDecl* c : members) {
            const unsigned grows = plan[c] & kGrow;
            if (c->kind == ControlKind::Sheet) {
                for (const ControlDecl& t : c->children)
                    if (t.kind == ControlKind::Tab)
                        level(t.children, boxOf(c->at), grows);
            } else if (isContainer(c->kind)) {
                level(c->children, boxOf(c->at), grows);
            }
        }
    }
};

} // namespace

std::unordered_map<const ControlDecl*, unsigned> planAnchors(const WindowDecl& window)
{
    if (!(window.flags & (Resizable | Maximizable | Maximized)))
        return {};
    Planner p;
    p.level(window.controls, {0, 0, window.at.w, window.at.h}, kGrow);
    std::erase_if(p.plan, [](const auto& entry) { return entry.second == 0; });
    return std::move(p.plan);
}

} // namespace qv::fw
