/*
 * Loads a picture, works out where it fits and, for a window, puts it into a label. Both views
 * share the same fitting arithmetic, in pixels for the window and in thousandths of an inch for
 * the report. The window view keeps the picture at full size and fits it again when its panel
 * moves or is resized; the report view only computes a rectangle. Each needs init() before
 * showFile(), since without a panel or an area there is no room and nothing is shown.
 */
#include "framework/picture_view.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

#include "framework/picture_path.h"

namespace qv::fw {

namespace {

// A 400 x 300 picture in a 200 x 200 panel with a margin of 10 has 180 x 180 of room, so it
// becomes 180 x 135 and lands at (10, 32) in whole pixels. Centring uses the whole panel, which
// agrees with the room because callers here give opposite sides equal margins.
template <class Size, class Rect, class Margins> Rect fitInto(Size picture, Rect panel, Margins margin)
{
    const Rect room = panel.marginsRemoved(margin);
    if (picture.isEmpty() || room.isEmpty())
        return {};
    Size size = picture;
    if (size.width() > room.width() || size.height() > room.height())
        size = size.scaled(room.size(), Qt::KeepAspectRatio);
    return Rect(panel.x() + (panel.width() - size.width()) / 2, panel.y() + (panel.height() - size.height()) / 2,
                size.width(), size.height());
}

} // namespace

QRectF fitPicture(QSizeF picture, QRectF panel, QMarginsF margin)
{
    return fitInto(picture, panel, margin);
}

QRect fitPicture(QSize picture, QRect panel, int margin)
{
    return fitInto(picture, panel, QMargins(margin, margin, margin, margin));
}

// PicView ---------------------------------------------------------------------------------------------------------

PicView::~PicView() = default;

void PicView::init(QWidget* window, QLabel* image, QWidget* panel, int marginDialogUnits)
{
    // A second init() may name another panel; the old one must stop triggering fits.
    if (panel_)
        panel_->removeEventFilter(this);
    window_ = window;
    image_ = image;
    panel_ = panel;
    const QWidget* fontSource = window ? window : image;
    const QFontMetrics fm(fontSource ? fontSource->font() : QFont());
    // A dialog unit is a quarter of the average character width across and an eighth of the font
    // height down: 4 units with a 6 x 16 font give 6 and 8 pixels.
    const qreal x = marginDialogUnits * fm.averageCharWidth() / 4.0;
    const qreal y = marginDialogUnits * fm.height() / 8.0;
    margin_ = QMarginsF(x, y, x, y);
    if (panel_)
        panel_->installEventFilter(this);
    fit();
}

bool PicView::showFile(const QString& fileName)
{
    picture_ = loadPicture(fileName, folder_, scope_);
    fit();
    return hasPicture();
}

void PicView::fit()
{
    if (!image_)
        return;
    QRectF target;
    if (!picture_.isNull() && panel_) {
        // the panel in the coordinates of the image control's parent (the image may sit inside it or beside it)
        QRect panelRect = panel_->rect();
        QWidget* parent = image_->parentWidget();
        // When the panel is the image's own parent its rectangle already starts at the right
        // origin; otherwise it is mapped through screen coordinates.
        if (parent && parent != panel_)
            panelRect.moveTopLeft(parent->mapFromGlobal(panel_->mapToGlobal(QPoint(0, 0))));
        target = fitPicture(QSizeF(picture_.size()), QRectF(panelRect), margin_);
    }
    const QRect r = target.toRect();
    if (r.isEmpty()) {
        image_->clear();
        image_->hide();
        return;
    }
    // Scaling starts from the full-size picture, so repeated resizing does not blur it further.
    // The proportions are already in r, hence IgnoreAspectRatio.
    image_->setPixmap(QPixmap::fromImage(
        r.size() == picture_.size() ? picture_
                                    : picture_.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    image_->setGeometry(r);
    image_->show();
    image_->raise();
}

bool PicView::eventFilter(QObject* watched, QEvent* event)
{
    // A move matters too, because an image beside the panel does not move along with it.
    if (watched == panel_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        fit();
    return QObject::eventFilter(watched, event);
}

// PicViewReport ---------------------------------------------------------------------------------------------------

void PicViewReport::init(QRectF photoArea, qreal margin)
{
    // The folder and scope survive a new init(); the picture does not.
    area_ = photoArea;
    margin_ = margin;
    image_ = {};
    rect_ = {};
}

bool PicViewReport::showFile(const QString& fileName)
{
    image_ = loadPicture(fileName, folder_, scope_);
    rect_ = image_.isNull() ? QRectF() : fitPicture(naturalSize(image_), area_, {margin_, margin_, margin_, margin_});
    return visible();
}

QSizeF PicViewReport::naturalSize(const QImage& image)
{
    // A metre holds 1/0.0254 inches. Without a resolution, 960 pixels at 96 dots give 10000 units,
    // ten inches.
    const qreal dotsPerInchX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    const qreal dotsPerInchY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
    return {image.width() * 1000.0 / dotsPerInchX, image.height() * 1000.0 / dotsPerInchY};
}

} // namespace qv::fw
