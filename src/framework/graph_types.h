// What a chart draws: its type, its sets (series) with their names and colours, and the points a load gave.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace qv::fw {

// Chart types. Bar, line and Pareto carry the numbers the forms pass when they set a chart up.
enum class GraphType { Bar = 1, Line = 2, Pie = 3, Gantt = 4, Pareto = 10, Time = 11 };

// Colours are decimal numbers with red in the low byte (0x00BBGGRR), as everywhere in the program.
constexpr int kAutoColour = -1;      // the palette's colour for the set
constexpr int kAutoShade = 0xFFFFFF; // a shade colour of white lets the chart choose
constexpr int decimalColour(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}
// The colour of a decimal number; `automatic` for kAutoColour.
QColor graphColour(int decimal, const QColor& automatic);

// A set's colours in the order the set-colours call takes them: outline (pen), fill, intensity, shade, shadow.
struct SetColours {
    int pen = kAutoColour;
    int fill = kAutoColour;
    int intensity = 0;
    int shade = kAutoShade;
    int shadow = kAutoColour;
    bool operator==(const SetColours&) const = default;
};

// How one set is drawn. A set with an empty description has no legend entry; its values are still drawn.
struct GraphSetStyle {
    QString description;
    SetColours colours;
    bool dataLabels = false; // each point carries its value
    bool operator==(const GraphSetStyle&) const = default;
};

// The points of one load of a chart: positions on the x axis (each with an optional name) and, per set
// (numbered from 1), the value at each position it has a point in.
class GraphData {
public:
    // Adds a point to `set`. A named point takes the first position of that name the set has not filled yet,
    // else the first unnamed position it has not filled (naming it), else a new position; an unnamed point
    // takes the first position the set has not filled, else a new one.
    void addPoint(int set, double value, const QString& pointName = {});

    int pointCount() const { return static_cast<int>(names_.size()); }
    QString pointName(int position) const { return names_.at(static_cast<size_t>(position)); }
    // The label a position shows: its name, else its number counted from 1.
    QString pointLabel(int position) const;
    std::vector<int> sets() const; // the set numbers that have points, ascending
    std::optional<double> value(int set, int position) const;
    double total(int set) const; // the sum of the set's values
    bool isEmpty() const { return names_.empty(); }

    bool operator==(const GraphData&) const = default;

private:
    std::vector<QString> names_;
    std::map<int, std::vector<std::optional<double>>> values_; // per set, one slot per position
};

// Where a chart's points come from: called at every reload of a visible chart.
using GraphSource = std::function<GraphData()>;

} // namespace qv::fw
