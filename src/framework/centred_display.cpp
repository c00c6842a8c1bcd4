#include "framework/centred_display.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

namespace qv::fw {

const QString CentredDisplay::kLayout = QStringLiteral("?LAYOUT");
const QString CentredDisplay::kCancel = QStringLiteral("?CANCEL");

namespace {

// Keeps a window's panel in place, watching the window itself rather than waiting for the procedure's resize
// event: the procedure hears of a resize only when the window had a valid size before it, and not at all while
// it is suspended, so a window maximised inside a frame before it settled (or while a call of its own was open)
// would keep its panel at the top left corner.
class Centring : public QObject {
public:
    Centring(QWidget* root, QWidget* panel, QScrollArea* scroll)
        : QObject(root), root_(root), panel_(panel), scroll_(scroll), designed_(panel->size())
    {
        root->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == root_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
            place();
        return false;
    }

private:
    void place()
    {
        if (!root_ || !panel_)
            return;
        if (!scroll_) {
            panel_->move(std::max(0, (root_->width() - panel_->width()) / 2),
                         std::max(0, (root_->height() - panel_->height()) / 2));
            return;
        }
        // the scrolled area covers every control, also one that reaches past the designed size
        QRect covered(QPoint(0, 0), designed_);
        for (QObject* o : panel_->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && !c->isHidden())
                covered = covered.united(c->geometry());
        const QSize size(covered.right() + 1, covered.bottom() + 1);
        if (panel_->size() != size)
            panel_->resize(size);
        scroll_->setGeometry(root_->rect());
    }

    QPointer<QWidget> root_, panel_;
    QPointer<QScrollArea> scroll_;
    QSize designed_;
};

void follow(BuiltWindow& w, const QString& layout, bool scrollBars)
{
    QWidget* panel = w.control(layout);
    QWidget* root = w.widget();
    const char* const followed = "qvCentredPanel"; // set once: a second call keeps the first set-up
    if (!panel || !root || root->property(followed).toBool())
        return;
    root->setProperty(followed, true);
    QScrollArea* scroll = nullptr;
    if (scrollBars) {
        scroll = new QScrollArea(root);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setAlignment(Qt::AlignCenter); // in the middle where the window is larger
        scroll->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false); // the window's own colour around the panel
        scroll->setGeometry(root->rect());
        scroll->lower();
        scroll->setWidget(panel);
        scroll->show();
    }
    new Centring(root, panel, scroll);
}

} // namespace

void plainLayout(BuiltWindow& w, const QString& layout)
{
    if (auto* frame = qobject_cast<QFrame*>(w.control(layout)))
        frame->setFrameStyle(QFrame::NoFrame);
}

void centreLayout(BuiltWindow& w, const QString& layout)
{
    follow(w, layout, false);
}

void scrollLayout(BuiltWindow& w, const QString& layout)
{
    follow(w, layout, true);
}

void fitTextToWidth(QWidget* entry)
{
    auto* edit = qobject_cast<QLineEdit*>(entry);
    auto* label = qobject_cast<QLabel*>(entry);
    if (!edit && !label)
        return;
    const char* const designedFont = "qvDesignedFont";
    const bool first = !entry->property(designedFont).isValid();
    if (first)
        entry->setProperty(designedFont, entry->font());
    const QFont designed = entry->property(designedFont).value<QFont>();
    int room = entry->contentsRect().width();
    QString text;
    if (edit) {
        const int frame =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
        const QMargins m = edit->textMargins();
        room -= 2 * frame + 4 + m.left() + m.right(); // the entry keeps 2 pixels a side inside its frame
        text = edit->text();
    } else {
        room -= 2 * label->margin() + std::max(0, label->indent());
        text = label->text();
    }
    QFont f = designed;
    const qreal smallest = std::min<qreal>(6, designed.pointSizeF());
    while (f.pointSizeF() > smallest && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPointSizeF(std::max(smallest, f.pointSizeF() - 1));
    if (f != entry->font())
        entry->setFont(f);
    if (first && edit)
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { fitTextToWidth(edit); });
}

void CentredDisplay::init()
{
    plainLayout(*window(), kLayout);
    if (scrollBars_)
        scrollLayout(*window(), kLayout);
    else
        centreLayout(*window(), kLayout);
    DisplayProcedure::init();
}

void CentredDisplay::takeAccepted(const QString& control)
{
    if (control.compare(kCancel, Qt::CaseInsensitive) == 0)
        finish(db::Response::Cancelled);
}

} // namespace qv::fw
