/*
 * Sets the background of an MDI area, either as one centred picture drawn into a canvas of the
 * viewport's size, or as a tiled brush set once. A null area, or a name that gives no file, leaves
 * the background as it was.
 */
#include "shell/frame_picture.h"

#include <QEvent>
#include <QIcon>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "framework/builder.h"

namespace qv::shell {

namespace {

// Draws the picture in the middle of the area again whenever the area changes its size.
class CentredPicture final : public QObject {
public:
    // The area is the parent and so deletes this object; nobody else needs to keep it.
    CentredPicture(QMdiArea* area, const QString& file) : QObject(area), area_(area), picture_(QIcon(file))
    {
        area->viewport()->installEventFilter(this);
        paint();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == area_->viewport() && e->type() == QEvent::Resize)
            paint();
        return false;
    }

private:
    void paint()
    {
        // At least 1 by 1, since a painter cannot draw on an empty pixmap.
        const QSize size = area_->viewport()->size().expandedTo({1, 1});
        QPixmap canvas(size);
        canvas.fill(area_->palette().color(QPalette::Dark));
        // At most 256 and two thirds of either dimension: a viewport of 300 by 240 gives min(256,
        // 200, 160) = 160, drawn from (70, 40).
        const int side = std::min({256, size.width() * 2 / 3, size.height() * 2 / 3});
        if (side > 0) {
            QPainter p(&canvas);
            picture_.paint(&p, QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side));
        }
        area_->setBackground(canvas);
    }

    QMdiArea* area_;
    QIcon picture_;
};

} // namespace

void showFramePicture(QMdiArea* area, const QString& picture, FramePicture fit)
{
    const QString file = fw::WindowBuilder::assetPath(picture);
    if (!area || file.isEmpty())
        return;
    if (fit == FramePicture::Centred) {
        new CentredPicture(area, file);
        return;
    }
    const QPixmap tile(file);
    if (!tile.isNull())
        area->setBackground(QBrush(tile)); // a brush of a picture repeats it
}

} // namespace qv::shell
