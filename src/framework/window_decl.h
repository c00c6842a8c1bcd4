// Windows declared as data: the window and its controls, with positions in dialog units, fonts, colours,
// flags and the field or variable each control shows. One builder (builder.h) turns a declaration into widgets.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qv::fw {

// A rectangle in dialog units (x: a quarter of the font's average character width, y: an eighth of its
// height). A width or height of 0 means "the control's natural size".
struct At {
    int x = 0, y = 0, w = 0, h = 0;
};

// Colours are decimal numbers with red in the low byte (0x00BBGGRR);
// -1 = the default colour.
constexpr int kNoColor = -1;
// A colour given in red, green, blue order ("FF0000h", "RGB 255, 0, 0") as the decimal form.
constexpr int rgb(int r, int g, int b)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

struct FontDecl {
    QString face;   // "MS Sans Serif", "Microsoft Sans Serif", "Arial" … (mapped to metric-compatible fonts)
    int size = 0;   // points; 0 = the window's
    int weight = 0; // 0 = normal, 700 = bold (CSS-like weights)
    bool italic = false;
    bool underline = false;
    int color = kNoColor;
};

enum class ControlKind {
    Prompt, // a label in front of an entry
    String, // static text
    Entry,  // one-line entry with a picture
    Text,   // multi-line text / memo
    Button,
    Check,
    Option, // option group: its Radio children choose the bound value
    Radio,
    List,     // list box (a list procedure fills it)
    DropList, // drop-down list without typing
    Combo,    // drop-down list with typing
    Spin,
    Sheet, // tab widget; its children are Tab controls
    Tab,
    Group, // titled frame around controls
    Panel, // plain frame
    Box,   // a rectangle drawn with a colour (an ellipse when Round)
    Line,
    Image,
    Region, // an area that reacts to the mouse, or holds a chart
    Progress,
};

enum ControlFlag : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    ReadOnly = 1u << 2,
    Skip = 1u << 3,    // left out of the tab order
    Default = 1u << 4, // the default button (Enter)
    Flat = 1u << 5,
    Transparent = 1u << 6,
    Required = 1u << 7,
    Upper = 1u << 8, // entry turns what is typed to capitals
    Password = 1u << 9,
    NoTabRow = 1u << 10,  // sheet whose tab row is hidden (the program switches tabs)
    Immediate = 1u << 11, // entry/list reports every change, not only when left
    VScroll = 1u << 12,
    HScroll = 1u << 13,
    Boxed = 1u << 14,    // option group drawn with a frame
    Centered = 1u << 15, // text alignment
    RightAligned = 1u << 16,
    Cancel = 1u << 17, // the button that Escape presses
    Round = 1u << 18,  // a box drawn as the ellipse inside its rectangle (a round mark), its colour the border
};

// How a control follows a resizable window made larger than designed. AnchorAuto derives it from where the control
// lies against the window's main growing control (framework/anchoring.h); the others override that.
enum Anchor : unsigned {
    AnchorAuto = 0,
    AnchorStay = 1u << 0, // keeps its design place and size
    MoveRight = 1u << 1,  // moves with the right edge
    MoveDown = 1u << 2,   // moves with the bottom edge
    GrowWidth = 1u << 3,  // its right edge follows the window's
    GrowHeight = 1u << 4, // its bottom edge follows the window's
};

struct ControlDecl {
    ControlKind kind = ControlKind::String;
    QString name; // "?OK", "?KE:NOMBRECOMPETIDOR1"; empty = "?" + use (or unnamed)
    QString text; // caption ("&OK"), prompt text, group title, tab caption
    At at;
    QString picture; // display/entry picture ("@s30", "@n-6.2B")
    QString use;     // the record field ("KE:NOMBRECOMPETIDOR1") or procedure variable the control shows
    QString tip;     // tooltip
    QString msg;     // status-bar message while the control has the focus
    QString icon;    // picture file of a button or image (relative to assets, or a path)
    FontDecl font;
    int color = kNoColor;      // text colour
    int background = kNoColor; // fill colour
    unsigned flags = 0;
    QString from;       // list / drop list / combo items, "One|Two|Three"; "Text|#value" pairs give stored values
    QString value;      // the value a Radio stores, or a Check's value when checked ("1")
    QString falseValue; // a Check's value when unchecked ("0")
    int low = 0, high = 0, step = 1; // spin range
    // An entry's range of numbers, "lowest:highest" ("0:10"): a number outside it is refused like one that its
    // picture or field cannot hold, and a refused text gives way to the field's value again. Empty: no range.
    QString range;
    unsigned anchor = AnchorAuto;      // Anchor flags
    std::vector<ControlDecl> children; // Sheet → Tab → controls; Group / Option / Panel → controls

    ControlDecl& with(unsigned f)
    {
        flags |= f;
        return *this;
    }
};

enum WindowFlag : unsigned {
    Resizable = 1u << 0,
    Maximizable = 1u << 1,
    Center = 1u << 2,
    SystemMenu = 1u << 3,
    Gray = 1u << 4,
    MdiChild = 1u << 5, // opens inside the frame
    ToolWindow = 1u << 6,
    Maximized = 1u << 7,
    NoFrame = 1u << 8,
    // Opens at the top left corner of the frame's area (a window of its own: of the screen) where no place is saved,
    // whatever other window stands there.
    AtOrigin = 1u << 9,
};

// How a form's caption follows the request it works under: the action message alone ("Record Will Be Added"), the
// action message with the record's number ("Record Will Be Added  (New)", "Record Will Be Changed  (17)"), or the
// designed caption with the number (the action message then shows elsewhere, in the status bar).
enum class CaptionRule { Action, ActionAndNumber, DesignedAndNumber };

struct WindowDecl {
    QString procedure; // the procedure's name: the error handler's name and the settings section
    QString caption;
    QString icon;
    At at; // size (and position when not centred) in dialog units
    FontDecl font;
    int background = kNoColor;
    unsigned flags = SystemMenu | MdiChild;
    int timer = 0;            // hundredths of a second; 0 = no timer
    bool savePosition = true; // restore and save XPos/YPos/Width/Height/Maximize/Minimize
    std::vector<ControlDecl> controls;
};

// Builders that keep declarations short.
inline ControlDecl control(ControlKind kind, const QString& name, const QString& text, At at)
{
    ControlDecl c;
    c.kind = kind;
    c.name = name;
    c.text = text;
    c.at = at;
    return c;
}
inline ControlDecl prompt(const QString& text, At at)
{
    return control(ControlKind::Prompt, {}, text, at);
}
inline ControlDecl button(const QString& name, const QString& text, At at)
{
    return control(ControlKind::Button, name, text, at);
}
inline ControlDecl entry(const QString& use, const QString& picture, At at)
{
    ControlDecl c = control(ControlKind::Entry, {}, {}, at);
    c.use = use;
    c.picture = picture;
    return c;
}
// A check box bound to `use` that stores "1" when ticked and "0" when not.
inline ControlDecl checkBox(const QString& use, const QString& text, At at, const QString& name = {})
{
    ControlDecl c = control(ControlKind::Check, name, text, at);
    c.use = use;
    c.value = QStringLiteral("1");
    c.falseValue = QStringLiteral("0");
    return c;
}

} // namespace qv::fw
