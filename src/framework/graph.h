// The program's chart: a widget that fills a Region control of a window and draws bar, line, pie and Pareto
// charts of numbered sets, with the right-click menu (zoom, sets, graph type, copy, save as, print).
//
// A chart is set up once (GraphDefaultsInit, then its own texts, sets and colours), fed by a data source and
// reloaded by reset(): a chart whose region is not visible (its tab is not shown) only notes the reset and
// carries it out when it is shown or drawn again.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "framework/graph_defaults.h"
#include "framework/graph_menu.h"
#include "framework/graph_render.h"
#include "framework/graph_types.h"

class QChart;
class QChartView;
class QGraphicsRectItem;
class QMenu;
class QPainter;
class QPrinter;

namespace qv::fw {

class ProgramGraph : public QWidget {
    Q_OBJECT
public:
    explicit ProgramGraph(QWidget* parent = nullptr);
    ~ProgramGraph() override;

    // Set-up: the chart's type and the program's fixed options (text sizes 12 and 8 in the window's font, legend
    // below the plot in one row, palette 1, axis style 29, the fifteen menu texts, the full menu, zoom steps of
    // 25 per cent, the save dialog's title). `points` is kept for the chart's own use. True when the chart
    // stands in a region.
    bool GraphDefaultsInit(GraphType type, double points = 1.0);
    double points() const { return points_; }

    // Texts.
    void setHeader(const QString& text);
    void setXAxisTitle(const QString& text);
    void setYAxisTitle(const QString& text);
    QString header() const { return content_.header; }
    QString xAxisTitle() const { return content_.xTitle; }
    QString yAxisTitle() const { return content_.yTitle; }

    // Type, look and sets (numbered from 1). Changes redraw a visible chart once control returns to the loop.
    void setType(GraphType type);
    GraphType type() const { return content_.type; }
    const GraphLook& look() const { return look_; }
    void setLegendPosition(int keypad); // see GraphLook
    void setAxisStyle(int style);
    void setShadeBack(bool shaded); // whether the wall shades as the axis style says
    void setDataStyle(int style);
    // A set's colours (decimal, red in the low byte; kAutoColour = the palette's).
    void SetSetColours(int set, int pen, int fill, int intensity = 0, int shade = kAutoShade, int shadow = kAutoColour);
    void setSetDescription(int set, const QString& text); // the legend entry; empty = none
    void setSetDataLabels(int set, bool shown);
    GraphSetStyle setStyle(int set) const;

    // Data.
    void setSource(GraphSource source);
    // Points given directly (a chart without a source); drawn at the next draw.
    void setData(GraphData data);
    const GraphData& data() const { return content_.data; }
    // Reloads from the source and redraws when the data changed (always with `force`). A chart that is not
    // visible only notes the reset (forced when any noted reset was) and runs it when it is shown or drawn.
    void reset(bool force = false);
    bool isResetPending() const { return pending_; }
    // Draws a visible chart now, after a noted reset if there is one (the form's accepted event).
    void draw();

    // The menu: texts from the defaults; items as the chart chooses (the full menu unless it sets another).
    const GraphMenuTexts& menuTexts() const { return menuTexts_; }
    void setMenu(GraphMenu items);
    const GraphMenu& menuItems() const { return menuItems_; }
    QMenu* contextMenu(); // the menu as it pops up now (type items checked by the current type)
    void run(const GraphMenuItem& item);
    void setSaveAsTitle(const QString& title) { saveAsTitle_ = title; }
    QString saveAsTitle() const { return saveAsTitle_; }
    void setZoomStep(int percent) { zoomStep_ = percent; }

    // Commands of the menu.
    void zoomIn();
    void zoomOut();
    double zoom() const { return zoom_; }
    void cycleSets();                                 // all sets, then each alone in turn, then all again
    int shownSet() const { return content_.onlySet; } // 0 = all
    QImage picture();                                 // the chart as it looks at its current size
    void copy();                                      // the picture to the clipboard
    // Writes the picture: ".bmp" as a Windows bitmap, ".png" as PNG; a name without any '.' gets ".png".
    // Other names write nothing. False when nothing was written.
    bool saveAs(const QString& path);
    void askSaveAs();              // the save dialog (non-blocking); a failed write is reported
    bool print(QPrinter& printer); // the chart fitted to the page
    void askPrint();               // the output window (a printer or a PDF file; non-blocking), landscape

    // The last point pressed with the mouse.
    struct Clicked {
        int set = 0;
        double point = 0; // position from 1
        QString name;
    };
    const Clicked& clicked() const { return clicked_; }

    QChart* chart() const { return chart_; }
    QChartView* view() const { return view_; }

signals:
    void pointPressed(int set, int point, const QString& name);
    void drawn(); // after every rebuild of the chart

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void load(bool force);
    void render();
    void changed(); // the chart needs drawing again
    // Sets a part of what the chart shows; only a real change makes the chart draw again (forms set their
    // texts before every reset).
    template <class T> void update(T& part, const T& value)
    {
        if (part == value)
            return;
        part = value;
        changed();
    }
    void applyZoom();
    void placeSideLegend(); // a legend beside the plot, wide enough for its names (sideLegend_)
    void paint(QPainter& painter, const QRectF& target);
    void tell(const QString& title, const QString& text); // a message that does not block
    GraphSetStyle& style(int set);                        // a new set counts as a change

    QChartView* view_ = nullptr;
    QChart* chart_ = nullptr;
    QGraphicsRectItem* sideLegend_ = nullptr; // in the chart
    QGraphicsRectItem* sideWall_ = nullptr;   // the plot's background beside such a legend
    QPointer<QMenu> menu_;
    GraphContent content_;
    GraphContent drawn_; // what the chart drew when it was last built
    GraphLook look_;
    GraphMenuTexts menuTexts_;
    GraphMenu menuItems_;
    GraphSource source_;
    Clicked clicked_;
    QString saveAsTitle_;
    QString lastSaveName_;
    double points_ = 1.0;
    double zoom_ = 1.0;
    int zoomStep_ = 25;
    bool pending_ = false;
    bool pendingForce_ = false;
    bool dirty_ = true;
    bool scheduled_ = false;
};

// The chart of a Region control: made on first use, filling the region; the same chart afterwards.
ProgramGraph* attachGraph(QWidget* region);

} // namespace qv::fw
