#include "framework/centred_display.h"

#include <QFrame>
#include <algorithm>

namespace qv::fw {

const QString CentredDisplay::kLayout = QStringLiteral("?LAYOUT");
const QString CentredDisplay::kCancel = QStringLiteral("?CANCEL");

void CentredDisplay::init()
{
    if (auto* frame = qobject_cast<QFrame*>(window()->control(kLayout)))
        frame->setFrameStyle(QFrame::NoFrame);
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
    QWidget* layout = window()->control(kLayout);
    QWidget* root = window()->widget();
    if (layout && root)
        layout->move(std::max(0, (root->width() - layout->width()) / 2),
                     std::max(0, (root->height() - layout->height()) / 2));
}

} // namespace qv::fw
