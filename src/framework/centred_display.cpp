#include "framework/centred_display.h"

#include <QFrame>
#include <algorithm>

namespace qv::fw {

const QString CentredDisplay::kLayout = QStringLiteral("?LAYOUT");
const QString CentredDisplay::kCancel = QStringLiteral("?CANCEL");

void plainLayout(BuiltWindow& w, const QString& layout)
{
    if (auto* frame = qobject_cast<QFrame*>(w.control(layout)))
        frame->setFrameStyle(QFrame::NoFrame);
}

void centreLayout(BuiltWindow& w, const QString& layout)
{
    QWidget* panel = w.control(layout);
    QWidget* root = w.widget();
    if (panel && root)
        panel->move(std::max(0, (root->width() - panel->width()) / 2),
                    std::max(0, (root->height() - panel->height()) / 2));
}

void CentredDisplay::init()
{
    plainLayout(*window(), kLayout);
    DisplayProcedure::init();
}

void CentredDisplay::takeAccepted(const QString& control)
{
    if (control.compare(kCancel, Qt::CaseInsensitive) == 0)
        finish(db::Response::Cancelled);
}

void CentredDisplay::takeEvent(const Event& e)
{
    if (e.kind == EventKind::Resized)
        centreLayout();
    DisplayProcedure::takeEvent(e);
}

void CentredDisplay::centreLayout()
{
    fw::centreLayout(*window(), kLayout);
}

} // namespace qv::fw
