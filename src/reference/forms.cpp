/*
 * Builds plain edit forms from the table definitions instead of laying out each window by hand.
 * registerPlainForms lists the setups, formDecl turns a setup into a laid-out declaration, and
 * PlainForm runs it. The lookup buttons tie layout and behaviour together: formDecl names them
 * with lookupButton, and PlainForm recognises a press by the same name.
 */
#include "reference/forms.h"

#include <algorithm>

#include "reference/texts.h"
#include "database/fields/Categoria.h"
#include "database/fields/Colores.h"
#include "database/fields/Divisiones.h"
#include "database/fields/Dojo.h"
#include "database/fields/Equipos.h"
#include "database/fields/KataType.h"
#include "database/fields/Katas.h"
#include "database/fields/ListaResultados.h"
#include "database/fields/Modalidades.h"
#include "database/fields/States.h"
#include "database/fields/TatamiMats.h"
#include "database/fields/TournamentInfo.h"
#include "database/fields/TournamentList.h"
#include "framework/frames.h"
#include "framework/picture.h"

namespace qv::reference {

using namespace qv::db;
using namespace qv::fw;

namespace {

// The prompt column ends at 94, which leaves a gap of 4 before the entries at 98.
constexpr int kPromptX = 10;
constexpr int kPromptW = 84;
constexpr int kEntryX = 98;
constexpr int kLookupW = 12;

int entryWidth(const QString& picture)
{
    const int chars = Picture::parse(picture).width();
    // Four units a character plus 8, held between 40 and 200: 20 characters give 88, 5 give 40
    // instead of 28, and 60 give 200 instead of 248. A picture without a width gets 100.
    return chars <= 0 ? 100 : std::clamp(chars * 4 + 8, 40, 200);
}

QString groupTitle(const std::string& group)
{
    // Only the part after the last slash is shown, so "A/MEDALS" becomes "Medals".
    QString g = QString::fromStdString(group).section(QLatin1Char('/'), -1).toLower();
    if (!g.isEmpty())
        g[0] = g[0].toUpper();
    return g;
}

// How far apart the rows stand and how high their entries are.
struct Rows {
    int pitch = 14, entry = 12;
    int spare = 10; // under the last row, within the sheet
};

struct Page {
    QString title;
    std::vector<Field> fields;                                  // rows of the page itself
    std::vector<std::pair<QString, std::vector<Field>>> panels; // titled panels below them
    int height(const Rows& rows) const
    {
        // The 18 for each panel is the 12 above its rows and the 6 below them in formDecl; change
        // them together. Three plain rows and a panel of two at pitch 14 make 42 + 18 + 28 = 88.
        int h = static_cast<int>(fields.size()) * rows.pitch;
        for (const auto& p : panels)
            h += 18 + static_cast<int>(p.second.size()) * rows.pitch;
        return h;
    }
};

} // namespace

QString lookupButton(Field target)
{
    // A field named EQU:COLOR gives ?LOOKUP:COLOR.
    return QStringLiteral("?LOOKUP:") + fieldName(target).section(QLatin1Char(':'), 1);
}

// Works in two passes: the first sorts the fields into pages and measures them, the second places
// the rows once the window size is known and the frame exists.
FormDecl formDecl(const FormSetup& plan)
{
    const TableDef& def = dictionary().tables()[static_cast<size_t>(plan.table.index)];
    auto hasLookup = [&](Field f) {
        return std::any_of(plan.lookups.begin(), plan.lookups.end(), [&](const Lookup& l) { return l.target == f; });
    };

    // the pages: the ungrouped fields first, then one page (or panel) per group, in the table's order
    std::vector<Page> pages(1);
    pages[0].title = QStringLiteral("General");
    std::vector<std::string> groups;
    int right = 0;
    for (int i = 0; i < static_cast<int>(def.fields().size()); ++i) {
        const Field f{plan.table.index, i};
        // A field without a text gets no row, and a group whose fields all lack one gets no page
        // or panel.
        const FieldText* text = fieldText(f);
        if (!text)
            continue;
        // Tracks the right edge of the widest row. A 20-character entry with a lookup ends at 98 +
        // 88 + 14 = 200, the 14 being the gap of 2 and the button.
        right = std::max(right, kEntryX + entryWidth(pictureText(*text)) + (hasLookup(f) ? kLookupW + 2 : 0));
        const std::string& g = def.fields()[static_cast<size_t>(i)].group;
        if (g.empty()) {
            pages[0].fields.push_back(f);
            continue;
        }
        // Groups are numbered by first appearance, and fields of one group need not be adjacent in
        // the table. A new group gets n equal to the old count, which is how the code below knows
        // to add its page or panel.
        auto at = std::find(groups.begin(), groups.end(), g);
        const size_t n = static_cast<size_t>(at - groups.begin());
        if (at == groups.end())
            groups.push_back(g);
        if (plan.panel) {
            // The group has already been added to the list, so a size of 1 means the first panel;
            // that one takes the plan's title and later ones their group's.
            if (n == pages[0].panels.size())
                pages[0].panels.push_back({groups.size() == 1 ? QString::fromUtf8(plan.panel) : groupTitle(g), {}});
            pages[0].panels[n].second.push_back(f);
        } else {
            // Page 0 is the General page, so group n lives on page n + 1.
            if (n + 1 == pages.size())
                pages.push_back({groupTitle(g), {}, {}});
            pages[n + 1].fields.push_back(f);
        }
    }
    const Rows rows = plan.dense ? Rows{11, 10, 4} : Rows{};
    int tallest = 0;
    for (const Page& p : pages)
        tallest = std::max(tallest, p.height(rows));

    // The plan's size can only enlarge the window: a planned width of 173 still comes out as at
    // least 180.
    const int w = std::max({plan.size.w, right + 14, 180});
    const int sheetY = plan.top + 4;
    // the tab row, the rows, the spare under them and the buttons' row under the sheet
    const int h = std::max(plan.size.h, sheetY + 18 + tallest + rows.spare + 24);

    // the frame: its pages are the field groups; OK and Cancel say their tips in the status bar too
    FormFrame frame(QString::fromUtf8(plan.name), QString::fromUtf8(plan.caption), w, h);
    frame.top = plan.top;
    frame.inStatusBar = true;
    // All captions are built before a pointer into them is taken, and the vector stays unchanged
    // through formFrame, so those pointers are valid while it runs.
    std::vector<QByteArray> captions;
    for (size_t n = 0; n < pages.size(); ++n)
        captions.push_back(QStringLiteral("&%1) %2").arg(n + 1).arg(pages[n].title).toLatin1());
    for (const QByteArray& caption : captions)
        frame.pages.push_back({caption.constData(), {}});
    FormDecl d = formFrame(plan.table, frame);

    // Needs `d` to exist already, since it also lists each lookup button among the controls
    // disabled in view mode.
    auto addRow = [&](std::vector<ControlDecl>& into, Field f, int y) {
        const FieldText& text = *fieldText(f);
        // Centres a text height of 8 on the entry: 2 down for entries of 12, 1 down for dense ones
        // of 10.
        into.push_back(prompt(promptText(text), {kPromptX, y + (rows.entry - 8) / 2, kPromptW, 10}));
        const QString picture = pictureText(text);
        const int ew = entryWidth(picture);
        ControlDecl e = entry(fieldName(f), picture, {kEntryX, y, ew, rows.entry});
        if (text.tip)
            e = tipped(e, QString::fromUtf8(text.tip), true);
        if (text.readOnly)
            e.flags |= ReadOnly | Skip;
        into.push_back(e);
        if (hasLookup(f)) {
            into.push_back(button(lookupButton(f), QStringLiteral("..."), {kEntryX + ew + 2, y, kLookupW, rows.entry}));
            d.viewDisabled << lookupButton(f);
        }
    };

    for (size_t n = 0; n < pages.size(); ++n) {
        const Page& p = pages[n];
        ControlDecl& tab = formPage(d, static_cast<int>(n));
        int y = sheetY + 18;
        for (Field f : p.fields) {
            addRow(tab.children, f, y);
            y += rows.pitch;
        }
        for (const auto& [title, fields] : p.panels) {
            // The box is 14 plus its rows high while y moves on by 18 plus the rows, so the next
            // box starts 4 below this one.
            ControlDecl group = control(ControlKind::Group, {}, title,
                                        {8, y, w - 16, 14 + static_cast<int>(fields.size()) * rows.pitch});
            y += 12;
            for (Field f : fields) {
                addRow(group.children, f, y);
                y += rows.pitch;
            }
            y += 6;
            // Added only after its rows are in, because push_back stores a copy.
            tab.children.push_back(group);
        }
    }
    return d;
}

PlainForm::PlainForm(Runtime& rt, ThreadContext& ctx, FormDecl decl, std::vector<Lookup> lookups)
    : FormProcedure(rt, ctx, std::move(decl)), lookups_(std::move(lookups))
{
}

FormProcedure::Accept PlainForm::acceptControl(const QString& control)
{
    for (const Lookup& l : lookups_) {
        if (control.compare(lookupButton(l.target), Qt::CaseInsensitive) != 0)
            continue;
        // A view-only form swallows the press, so a lookup cannot change the record.
        if (isViewOnly())
            return Accept::Done;
        window()->update();
        // the picker opens on the value the field holds now
        Record& source = ctx().rec(TableId{l.source.table});
        // Cleared first so that a value the source field refuses leaves the picker a blank record,
        // not one from an earlier use.
        source.clear();
        try {
            source.set(l.source, table().rec().value(l.target));
        } catch (const ValueError&) {
        }
        // The callback holds its own copy of the lookup but uses the form through `this`, so the
        // form must still exist when the picker answers. The picked row is read from this
        // context's record of the source table. Any response but Completed leaves the field as it
        // was.
        callPicker(QString::fromUtf8(l.picker), [this, l](Response r) {
            if (r != Response::Completed)
                return;
            try {
                table().rec().set(l.target, ctx().rec(TableId{l.source.table}).value(l.source));
            } catch (const ValueError&) {
                // A picked value that the target refuses is dropped without a message or a
                // refresh.
                return;
            }
            refresh();
        });
        return Accept::Done;
    }
    return Accept::Done;
}

// Each lookup gives the field to fill, the picker procedure to call and the field of the picker's
// table to take the value from.
void registerPlainForms(Runtime& rt)
{
    // clang-format off
    const FormSetup forms[] = {
        {"UpdateTatamiMats", t::TatamiMats, "Form TatamiMats", {}},
        {"UpdateTournamentInfo", t::TournamentInfo, "Form TournamentInfo", {}},
        {"UpdateCategoria", t::Categoria, "Form Categoria", {}},
        {"UpdateDivisiones", t::Divisiones, "Form Divisiones", {}},
        {"UpdateModalidades", t::Modalidades, "Form Modalidades", {}},
        {"UpdateKatas", t::Katas, "Form Katas", {{f::KN::TIPODEKATAS, "BrowseKataType", f::KT::TIPODEKATAS}}},
        {"UpdateKataType", t::KataType, "Form KataType", {}},
        {"UpdateColores", t::Colores, "Form Colores", {}},
        {"UpdateEquipos", t::Equipos, "Form Equipos",
         {{f::EQU::MUNICIPIOEQUIPO, "SelectState", f::STA::NAME},
          {f::EQU::NOMBREDOJO, "SelectDojo", f::DOJ::NOMBREESCUELA},
          {f::EQU::COLOR, "SelectColores", f::COL::COLORES},
          {f::EQU::CODIGODEEVENTO, "SelectTournamentList", f::TOL::CODIGODEEVENTO}}},
        {"UpdateDojo", t::Dojo, "Form Dojo", {{f::DOJ::PAIS, "SelectState", f::STA::NAME}}},
        {"UpdateStates", t::States, "Form States", {}, {0, 0, 173, 126}},
        {"UpdateListaResultados", t::ListaResultados, "Form ListaResultados", {}},
    };
    // clang-format on
    for (const FormSetup& plan : forms) {
        // `forms` is local to this function, so the closures capture their setup by value to
        // outlive it.
        const LazyDecl<FormDecl> decl([plan] { return formDecl(plan); });
        fw::registerProcedure(rt, QString::fromUtf8(plan.name),
                              [decl, lookups = plan.lookups](Runtime& r, ThreadContext& c) {
                                  // PlainForm takes the declaration by value, so each opened form
                                  // works on its own copy.
                                  return std::make_unique<PlainForm>(r, c, *decl, lookups);
                              });
    }
}

} // namespace qv::reference
