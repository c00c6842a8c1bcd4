// The texts of a declared window, each with the group it stands in, so that a test can hold a form's layout against
// its design: which groups it has, which prompts each group holds, and where its buttons stand.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "framework/window_decl.h"

namespace qv::test {

struct DeclaredText {
    QString group; // the title of the innermost group around the control; empty outside every group
    fw::ControlKind kind;
    QString text;
    QString name;
    fw::At at;
};

inline void collectTexts(const std::vector<fw::ControlDecl>& controls, const QString& group,
                         std::vector<DeclaredText>& out)
{
    for (const fw::ControlDecl& c : controls) {
        if (!c.text.isEmpty())
            out.push_back({group, c.kind, c.text, c.name, c.at});
        collectTexts(c.children, c.kind == fw::ControlKind::Group ? c.text : group, out);
    }
}

inline std::vector<DeclaredText> declaredTexts(const fw::WindowDecl& w)
{
    std::vector<DeclaredText> out;
    collectTexts(w.controls, {}, out);
    return out;
}

// The titles of the window's groups, in declaration order.
inline QStringList groupTitles(const fw::WindowDecl& w)
{
    QStringList out;
    for (const DeclaredText& t : declaredTexts(w))
        if (t.kind == fw::ControlKind::Group)
            out << t.text;
    return out;
}

// The texts of one kind (prompts, strings, check boxes …) that stand in `group`.
inline QStringList textsIn(const fw::WindowDecl& w, const QString& group, std::vector<fw::ControlKind> kinds)
{
    QStringList out;
    for (const DeclaredText& t : declaredTexts(w))
        if (t.group == group && std::find(kinds.begin(), kinds.end(), t.kind) != kinds.end())
            out << t.text;
    return out;
}

// The declared control named `name` (nullptr when none); a control without a name of its own is named "?" and the
// field it shows.
inline const fw::ControlDecl* declaredControl(const std::vector<fw::ControlDecl>& controls, const QString& name)
{
    for (const fw::ControlDecl& c : controls) {
        const QString own = c.name.isEmpty() && !c.use.isEmpty() ? QLatin1Char('?') + c.use : c.name;
        if (own.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
        if (const fw::ControlDecl* inside = declaredControl(c.children, name))
            return inside;
    }
    return nullptr;
}

// The declared controls whose text is `text`, at any depth, in declaration order.
inline void collectWithText(const std::vector<fw::ControlDecl>& controls, const QString& text,
                            std::vector<const fw::ControlDecl*>& out)
{
    for (const fw::ControlDecl& c : controls) {
        if (c.text == text)
            out.push_back(&c);
        collectWithText(c.children, text, out);
    }
}

inline std::vector<const fw::ControlDecl*> controlsWithText(const fw::WindowDecl& w, const QString& text)
{
    std::vector<const fw::ControlDecl*> out;
    collectWithText(w.controls, text, out);
    return out;
}

} // namespace qv::test
