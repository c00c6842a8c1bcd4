// The picture view: a photo shown in an image control inside a panel, fitted to the panel less a margin. A picture
// smaller than that space keeps its size, a larger one is scaled down keeping its proportions; either is centred in
// the panel. Without a readable picture the image stays hidden. One view for windows, one for report bands.
#pragma once

#include <QImage>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>

#include "framework/picture_path.h"

class QLabel;
class QWidget;

namespace qv::fw {

// Where a picture of `picture` size goes in `panel` less `margin` on each side; empty when there is no picture or
// no room.
QRectF fitPicture(QSizeF picture, QRectF panel, QMarginsF margin);
QRect fitPicture(QSize picture, QRect panel, int margin);

// A window's picture view (PicViewConstruct / PicViewDestruct are its life).
class PicView : public QObject {
    Q_OBJECT
public:
    PicView() = default;
    ~PicView() override;

    // PicViewInit: the window (whose font turns the margin's dialog units into pixels), the image control and the
    // panel it is fitted into. The picture is fitted again whenever the panel changes size.
    void init(QWidget* window, QLabel* image, QWidget* panel, int marginDialogUnits);

    // Relative names are taken from this folder; with PictureScope::Inside every name is confined to it (see
    // resolvePicturePath).
    void setFolder(const QString& folder, PictureScope scope = PictureScope::Inside)
    {
        folder_ = folder;
        scope_ = scope;
    }

    // PicViewShowFile: loads the named picture and fits it; false (the image hidden) when it cannot be read.
    bool showFile(const QString& fileName);
    // PicViewFit: fits the loaded picture into the panel again; hides the image when there is none.
    void fit();

    bool hasPicture() const { return !picture_.isNull(); }
    QSize pictureSize() const { return picture_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QPointer<QLabel> image_;
    QPointer<QWidget> panel_;
    QMarginsF margin_;
    QString folder_;
    PictureScope scope_ = PictureScope::Inside;
    QImage picture_;
};

// A report's picture view: the photo area of a band in report units (thousandths of an inch); the report draws
// image() into rect() when visible().
class PicViewReport {
public:
    // PicViewReportInit: the photo area of the band and the margin, both in report units.
    void init(QRectF photoArea, qreal margin);
    void setFolder(const QString& folder, PictureScope scope = PictureScope::Inside)
    {
        folder_ = folder;
        scope_ = scope;
    }

    // PicViewReportShowFile: loads the picture of the record about to print; false (hidden) when unreadable.
    bool showFile(const QString& fileName);

    bool visible() const { return !image_.isNull() && !rect_.isEmpty(); }
    const QImage& image() const { return image_; }
    QRectF rect() const { return rect_; }

    // A picture's natural size in thousandths of an inch, from its resolution (96 dots an inch when it has none).
    static QSizeF naturalSize(const QImage& image);

private:
    QRectF area_;
    qreal margin_ = 0;
    QString folder_;
    PictureScope scope_ = PictureScope::Inside;
    QImage image_;
    QRectF rect_;
};

} // namespace qv::fw
