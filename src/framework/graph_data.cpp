/*
 * Keeps the points of a chart as one list of position names shared by the sets and, for each set,
 * a row of optional values indexed by the same positions. addPoint finds or creates the position,
 * and the read methods report a slot without a value as absent or count it as zero.
 */
#include "framework/graph_types.h"

namespace qv::fw {

QColor graphColour(int decimal, const QColor& automatic)
{
    if (decimal < 0)
        return automatic;
    // Red is the low byte: 255 gives pure red and 65280 pure green.
    return QColor(decimal & 0xFF, (decimal >> 8) & 0xFF, (decimal >> 16) & 0xFF);
}

void GraphData::addPoint(int set, double value, const QString& pointName)
{
    auto& setValues = values_[set];
    // A set's first point gives it empty slots for the existing positions, so the searches below
    // stay in range.
    setValues.resize(names_.size());
    const auto isFree = [&](size_t i) { return !setValues[i].has_value(); };
    std::optional<size_t> at;
    if (!pointName.isEmpty()) {
        // A name used twice in one set finds its slot taken the second time and moves on to an
        // unnamed or new position.
        for (size_t i = 0; i < names_.size() && !at; ++i)
            if (isFree(i) && names_[i] == pointName)
                at = i;
        for (size_t i = 0; i < names_.size() && !at; ++i)
            if (isFree(i) && names_[i].isEmpty())
                at = i;
    } else {
        for (size_t i = 0; i < names_.size() && !at; ++i)
            if (isFree(i))
                at = i;
    }
    if (!at) {
        names_.emplace_back();
        for (auto& [s, v] : values_)
            v.resize(names_.size());
        at = names_.size() - 1;
    }
    if (names_[*at].isEmpty())
        names_[*at] = pointName;
    setValues[*at] = value;
}

QString GraphData::pointLabel(int position) const
{
    const QString& name = names_.at(static_cast<size_t>(position));
    return name.isEmpty() ? QString::number(position + 1) : name;
}

std::vector<int> GraphData::sets() const
{
    std::vector<int> out;
    for (const auto& [s, v] : values_)
        out.push_back(s);
    return out;
}

std::optional<double> GraphData::value(int set, int position) const
{
    auto it = values_.find(set);
    if (it == values_.end() || position < 0 || static_cast<size_t>(position) >= it->second.size())
        return std::nullopt;
    return it->second[static_cast<size_t>(position)];
}

double GraphData::total(int set) const
{
    double sum = 0;
    if (auto it = values_.find(set); it != values_.end())
        for (const auto& v : it->second)
            sum += v.value_or(0.0);
    return sum;
}

} // namespace qv::fw
